/*
 * Turns the command line into a PreviewOptions, starting from its defaults and stopping at the
 * first error. parseOptions() walks the switches in pairs of name and value, --tree alone having
 * no value, and hands numbers and comma lists to the small parsers above it. Only the form of the
 * values is checked here; whether files, widgets or movements exist shows when the layout is
 * drawn.
 */
#include "PreviewOptions.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace preview {

namespace {

// Empty pieces in the middle are kept but one after a final comma is not: `a,,b` gives three
// pieces, `a,` gives one and an empty text gives none.
std::vector<std::string> splitCommas(const std::string& text) {
    std::vector<std::string> pieces;
    std::stringstream stream(text);
    std::string piece;
    while (std::getline(stream, piece, ',')) {
        pieces.push_back(piece);
    }
    return pieces;
}

bool parseInt(const std::string& text, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number from 1 to 100000: `12px` stops at 'p' and fails. A number
    // too long for strtol() comes back as the largest or smallest long, so the range check refuses
    // it as well. `out` is left alone on failure.
    if (text.empty() || *end != '\0' || value <= 0 || value > 100000) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

bool parseFloat(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // Like parseInt(), refuses trailing characters, but takes zero and negative numbers, which are
    // valid positions. `out` is written even on failure.
    return !text.empty() && *end == '\0';
}

// PARENT[,X,Y] after the leading pieces that `first` counts.
bool parsePlacement(const std::vector<std::string>& pieces, std::size_t first, AddedNode& node) {
    // `-` or an empty piece means the layout's root, so a position can be given without naming a
    // widget.
    if (pieces.size() > first) {
        node.parent = pieces[first] == "-" ? "" : pieces[first];
    }
    if (pieces.size() == first + 3) {
        engine::Vec2 at;
        if (!parseFloat(pieces[first + 1], at.x) || !parseFloat(pieces[first + 2], at.y)) {
            return false;
        }
        node.position = at;
        return true;
    }
    // Without a full X,Y pair, at most the parent may follow. For --particle, where `first` is 1,
    // `p,box` passes, `p,box,10,20` has returned above, and `p,box,10` or a fifth piece is
    // refused.
    return pieces.size() <= first + 1;
}

} // namespace

const char* usage() {
    return "usage: layout_preview [--assets DIR] [--layout FILE] [--out PNG] [--size WxH]\n"
           "                      [--frames N] [--shots K] [--tree]\n"
           "                      [--hide NAME]... [--show NAME]... [--text NAME=STRING]...\n"
           "                      [--sheet PLIST]...\n"
           "                      [--skeleton FILE,SKELETON,MOVEMENT[,PARENT[,X,Y]]]...\n"
           "                      [--particle FILE[,PARENT[,X,Y]]]...\n";
}

std::optional<PreviewOptions> parseOptions(int argc, char** argv, std::string& error) {
    PreviewOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--tree") {
            options.printTree = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = name + " needs a value";
            return std::nullopt;
        }
        // Moves `i` past the value, which is taken as it stands even if it looks like a switch.
        // Repeated switches add to the lists, while for single values the last one wins.
        const std::string value = argv[++i];
        if (name == "--assets") {
            options.assets = value;
        } else if (name == "--layout") {
            options.layout = value;
        } else if (name == "--out") {
            options.out = value;
        } else if (name == "--size") {
            // Splits at the first 'x': 640x960 gives 640 and 960, while 640x960x2 leaves `960x2`,
            // which parseInt() refuses.
            const std::size_t x = value.find('x');
            if (x == std::string::npos || !parseInt(value.substr(0, x), options.width) ||
                !parseInt(value.substr(x + 1), options.height)) {
                error = "--size wants WxH, not '" + value + "'";
                return std::nullopt;
            }
        } else if (name == "--frames" || name == "--shots") {
            if (!parseInt(value, name == "--frames" ? options.frames : options.shots)) {
                error = name + " wants a whole number from 1, not '" + value + "'";
                return std::nullopt;
            }
        } else if (name == "--hide") {
            options.hide.push_back(value);
        } else if (name == "--show") {
            options.show.push_back(value);
        } else if (name == "--text") {
            // Only the first '=' separates, so the text may contain more: `title=a=b` sets `a=b`,
            // and `title=` sets an empty text.
            const std::size_t eq = value.find('=');
            if (eq == std::string::npos) {
                error = "--text wants NAME=STRING, not '" + value + "'";
                return std::nullopt;
            }
            options.texts.emplace_back(value.substr(0, eq), value.substr(eq + 1));
        } else if (name == "--sheet") {
            options.sheets.push_back(value);
        } else if (name == "--skeleton") {
            const std::vector<std::string> pieces = splitCommas(value);
            AddedNode node;
            // The three leading pieces are required, and the optional placement starts at index 3.
            if (pieces.size() < 3 || !parsePlacement(pieces, 3, node)) {
                error = "--skeleton wants FILE,ARMATURE,MOVEMENT[,PARENT[,X,Y]], not '" + value + "'";
                return std::nullopt;
            }
            node.file = pieces[0];
            node.armature = pieces[1];
            node.movement = pieces[2];
            options.armatures.push_back(node);
        } else if (name == "--particle") {
            const std::vector<std::string> pieces = splitCommas(value);
            AddedNode node;
            if (pieces.empty() || !parsePlacement(pieces, 1, node)) {
                error = "--particle wants FILE[,PARENT[,X,Y]], not '" + value + "'";
                return std::nullopt;
            }
            node.file = pieces[0];
            options.particles.push_back(node);
        } else {
            error = "unknown switch " + name;
            return std::nullopt;
        }
    }
    // Compared after the loop because the two switches may come in either order. At most one
    // picture is taken per frame, so more shots than frames cannot be met; `--shots 3` alone
    // fails, as frames defaults to 1.
    if (options.shots > options.frames) {
        error = "--shots cannot exceed --frames";
        return std::nullopt;
    }
    return options;
}

} // namespace preview
