/*
 * Fills a LaunchOptions from the command line and checks the files it names. parse sorts each
 * switch into one of three groups, flags, texts and numbers, and tests combinations after the last
 * argument, so the order of the switches does not matter. It looks at no file; checkFiles does
 * that afterwards on the filled options. Both stop at the first problem and leave its reason in
 * the error string.
 */
#include "LaunchOptions.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <utility>

#include <unistd.h>

namespace desktop {

namespace {

// Accepts a decimal number that fills the whole text and lies within both limits; out is left
// alone on failure. "10x" fails because end stops at the x, and an empty text because end never
// moves.
bool parseNumber(const char* text, long minimum, long maximum, long& out) {
    // strtol reports overflow through errno but never clears it, so an old error would otherwise
    // look like a failure here.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < minimum || value > maximum) {
        return false;
    }
    out = value;
    return true;
}

// The screenshot is written as PNG or JPEG by the name's extension, in any letter case.
bool isPictureName(const std::string& name) {
    // A bare ".png" counts as a name without an extension and is refused. For "a.b.PNG" the
    // extension is the last part, ".PNG".
    std::string extension = std::filesystem::path(name).extension().string();
    for (char& c : extension) {
        // tolower needs a value in the range of unsigned char; a plain char may be negative for
        // letters outside ASCII.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

// Why `path` cannot be written as an output file, or "" when it can: it must not be a folder, and either it
// is writable or it does not exist yet in a folder that takes new files.
std::string outputProblem(const std::string& path) {
    // With an error code given, status does not throw. A missing file then counts as neither a
    // folder nor existing, and falls through to the checks of its folder.
    std::error_code ec;
    const std::filesystem::path file(path);
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    // status follows symbolic links, so a link to a folder is refused as a folder too.
    if (std::filesystem::is_directory(status)) {
        return "is a folder";
    }
    if (std::filesystem::exists(status)) {
        // access asks for the permission without opening the file, so what it holds now is left as
        // it is.
        return ::access(path.c_str(), W_OK) == 0
                   ? ""
                   : std::string("cannot be written (") + std::strerror(errno) + ")";
    }
    // A plain name such as "out.png" has no parent path, so the current folder is the one to
    // check.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const std::filesystem::file_status folderStatus = std::filesystem::status(folder, ec);
    if (!std::filesystem::exists(folderStatus)) {
        return "cannot be written (no folder " + folder.string() + ")";
    }
    if (!std::filesystem::is_directory(folderStatus)) {
        return "cannot be written (" + folder.string() + " is not a folder)";
    }
    // Creating a file takes both permissions on its folder: write to add the name and execute to
    // reach it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return "cannot be written in " + folder.string() + " (" + std::strerror(errno) + ")";
    }
    return "";
}

} // namespace

// VANTREL_VERSION has to be a string literal, because the compiler joins it to the text before it.
// The result is static, so the caller frees nothing.
const char* LaunchOptions::versionLine() {
    return "vantrel " VANTREL_VERSION;
}

// Written by hand, apart from parse: a switch added there has to be added here and in helpText as
// well.
const char* LaunchOptions::usage() {
    return "usage: vantrel [--help] [--version] [--assets DIR] [--data-dir DIR] [--headless | --no-render]\n"
           "               [--frames N] [--input FILE] [--record FILE]\n"
           "               [--autoplay [--autoplay-patient N] [--autoplay-levels N] [--autoplay-back-key]]\n"
           "               [--screenshot FILE] [--dump-tree FILE] [--frame-times FILE] [--trace] [--seed N]\n"
           "       vantrel --help  tells what each switch does\n";
}

// The ranges in this text, such as patients 1 to 6 and seeds up to 4294967295, are not tied to the
// limits parse checks. Changing a limit means changing both places.
const char* LaunchOptions::helpText() {
    return "vantrel " VANTREL_VERSION
           ": a children's game in which the player treats a patient's tongue and\n"
           "mouth.\n"
           "Playable today: the whole game. Pick a patient, switch the lamp on, treat the tongue page by\n"
           "page with the tools, guide the endoscope into the throat and treat it under the magnifier;\n"
           "then replay, or draw on the tongue and take a photo.\n"
           "\n"
           "usage: vantrel [switches]  (a switch's value follows it, or comes after '=': --frames=10)\n"
           "  -h, --help         print this help and exit\n"
           "  --version          print the game's version and exit\n"
           "  --assets DIR       the game's assets (the folder holding data/config.json); default: the\n"
           "                     assets beside the program, of the tree it was built from, or ./assets\n"
           "  --data-dir DIR     keep settings and saved pictures in DIR instead of the usual folders\n"
           "  --headless         no window: draw offscreen (no display needed)\n"
           "  --no-render        no drawing at all: the game's logic only\n"
           "  --frames N         run N frames of 1/60 s (N at least 1), then exit; default: until closed\n"
           "  --input FILE       play timed input from FILE: lines \"T tap X Y\", \"T down|move|up X Y\",\n"
           "                     \"T key back\", \"T shake\", \"T background\", \"T foreground\" (T in "
           "seconds,\n"
           "                     X Y in design points of 640 x 1066 from the lower left, # comments)\n"
           "  --record FILE      write every input the game receives (yours, a script's) to FILE as\n"
           "                     --input lines, with the seed to replay it: --input FILE --seed N\n"
           "  --autoplay         let the game play itself: every patient from the home page to the photo,\n"
           "                     through the same input as yours; exit 0 when done, 1 when it is stuck\n"
           "  --autoplay-patient N  with --autoplay, play only patient N (1 to 6)\n"
           "  --autoplay-levels N   with --autoplay, play N levels, the patients in turn (a soak)\n"
           "  --autoplay-back-key   with --autoplay, try the back key once at every stage of a level\n"
           "  --screenshot FILE  save the last frame to FILE at exit, PNG or JPEG by its extension\n"
           "                     (.png, .jpg, .jpeg)\n"
           "  --dump-tree FILE   write the scene tree at exit to FILE as JSON\n"
           "  --frame-times FILE  write one line per frame to FILE: the frame number, the main thread's\n"
           "                     CPU time and the wall time of its work in milliseconds (the wait\n"
           "                     that keeps a window at 60 frames a second left out)\n"
           "  --trace            print one line per event worth following (screens, layouts, machines,\n"
           "                     sounds, host calls) on standard output\n"
           "  --seed N           seed the random generator with N (0 to 4294967295) for a repeatable run\n"
           "\n"
           "Controls:\n"
           "  mouse              your finger: press, drag and release\n"
           "  Escape             leave fullscreen; in a window, the back key\n"
           "  Backspace          the back key\n"
           "  S                  shake the device\n"
           "  F11                fullscreen on and off\n"
           "\n"
           "Where things go:\n"
           "  settings           $XDG_DATA_HOME/vantrel/settings.json (default ~/.local/share/vantrel/)\n"
           "  pictures           the photos the game saves: $XDG_PICTURES_DIR/Vantrel (from\n"
           "                     ~/.config/user-dirs.dirs; default ~/Pictures/Vantrel)\n"
           "  with --data-dir    DIR/settings.json and DIR/pictures/\n"
           "\n"
           "Exit status: 0 when the game ends normally or is ended by SIGTERM, 130 when it is ended by\n"
           "SIGINT (Ctrl+C), 1 when it cannot start or an output fails at the end, 2 for a mistake in\n"
           "the switches or an output that cannot be written where it is named.\n";
}

// Fields are written as the switches are met, so out should start with its defaults, and after a
// failure it may hold the switches before the bad one. When a switch is repeated, the last value
// stays. argv[0], the program's name, is skipped.
bool LaunchOptions::parse(int argc, const char* const* argv, LaunchOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        // "--switch=value" is the same as "--switch value".
        std::optional<std::string> attached;
        // The split is at the first '=', so "--input=a=b" names the file "a=b". Short switches are
        // not split: "-h=1" ends up as an unknown switch.
        if (const std::size_t equals = name.find('=');
            name.starts_with("--") && equals != std::string::npos) {
            // The value is copied out before the name is cut, since both come from the same
            // string.
            attached = name.substr(equals + 1);
            name.resize(equals);
        }
        // Flags without a value.
        bool* flag = nullptr;
        // The chain picks the field to set, and the shared code below it sets that field and
        // refuses a value.
        if (name == "--help" || name == "-h") {
            flag = &out.help;
        } else if (name == "--version") {
            flag = &out.version;
        } else if (name == "--headless") {
            flag = &out.headless;
        } else if (name == "--no-render") {
            flag = &out.noRender;
        } else if (name == "--trace") {
            flag = &out.trace;
        } else if (name == "--autoplay") {
            flag = &out.autoplay;
        } else if (name == "--autoplay-back-key") {
            flag = &out.autoplayBackKey;
        }
        if (flag) {
            // "--trace=yes" is refused here. With "--trace yes" the flag is set, and then "yes" is
            // refused as an unknown switch in the next round.
            if (attached) {
                error = name + " takes no value";
                return false;
            }
            *flag = true;
            continue;
        }
        // Switches with one value.
        std::string* text = nullptr;
        // text stays null for the four number switches, and that is how they reach the number
        // parsing further down. A new number switch has to be named in the last condition of this
        // chain, or it is reported as unknown.
        if (name == "--assets") {
            text = &out.assets;
        } else if (name == "--data-dir") {
            text = &out.dataDir;
        } else if (name == "--input") {
            text = &out.inputFile;
        } else if (name == "--record") {
            text = &out.recordFile;
        } else if (name == "--screenshot") {
            text = &out.screenshotFile;
        } else if (name == "--dump-tree") {
            text = &out.dumpTreeFile;
        } else if (name == "--frame-times") {
            text = &out.frameTimesFile;
        } else if (name != "--frames" && name != "--seed" && name != "--autoplay-patient" &&
                   name != "--autoplay-levels") {
            error = "unknown switch " + name;
            return false;
        }
        // The next argument is taken as it stands, even when it begins with a dash, and stepping i
        // keeps the loop from reading it again as a switch. A value after '=' comes first and
        // leaves the next argument alone.
        if (!attached && i + 1 < argc) {
            attached = argv[++i];
        }
        // Covers both a switch at the end of the line and an empty value, as in "--frames=" or an
        // empty quoted argument.
        if (!attached || attached->empty()) {
            error = name + " needs a value";
            return false;
        }
        // Points into attached, which lives until the end of this round; the text fields take a
        // copy.
        const char* value = attached->c_str();
        if (text) {
            *text = value;
            continue;
        }
        long number = 0;
        if (name == "--frames") {
            // No frames at all would leave nothing to see and nothing drawn for a screenshot.
            if (!parseNumber(value, 1, std::numeric_limits<long>::max(), number)) {
                error = "--frames needs a whole number of frames, at least 1, not " + std::string(value);
                return false;
            }
            out.frames = number;
        } else if (name == "--autoplay-patient") {
            // The patient's range is a fixed number here, so it has to follow any change in the
            // number of patients. The check also makes the narrowing to int below lossless.
            if (!parseNumber(value, 1, 6, number)) {
                error = "--autoplay-patient needs a patient from 1 to 6, not " + std::string(value);
                return false;
            }
            out.autoplayPatient = static_cast<int>(number);
        } else if (name == "--autoplay-levels") {
            if (!parseNumber(value, 1, 100000, number)) {
                error =
                    "--autoplay-levels needs a number of levels from 1 to 100000, not " + std::string(value);
                return false;
            }
            out.autoplayLevels = number;
        } else {
            // Only --seed can get here, as other names were handled or refused above. The upper
            // limit is passed as a long, which therefore has to be wider than 32 bits.
            if (!parseNumber(value, 0, std::numeric_limits<unsigned int>::max(), number)) {
                error = "--seed needs a whole number from 0 to 4294967295, not " + std::string(value);
                return false;
            }
            out.seed = static_cast<unsigned int>(number);
        }
    }
    // Tested after the loop, so "--autoplay-patient 2 --autoplay" is as good as the other way
    // round. For the two optional numbers the test is whether a value was given.
    if ((out.autoplayPatient || out.autoplayLevels || out.autoplayBackKey) && !out.autoplay) {
        error = "--autoplay-patient, --autoplay-levels and --autoplay-back-key go with --autoplay";
        return false;
    }
    if (out.headless && out.noRender) {
        error = "--headless and --no-render exclude each other";
        return false;
    }
    // --headless is no obstacle to a screenshot, because it still draws, just without a window.
    if (!out.screenshotFile.empty() && out.noRender) {
        error = "--screenshot needs drawing: it does not go with --no-render";
        return false;
    }
    // Refused at the start, since the extension decides the picture format.
    if (!out.screenshotFile.empty() && !isPictureName(out.screenshotFile)) {
        error = "--screenshot " + out.screenshotFile + ": the name must end in .png, .jpg or .jpeg";
        return false;
    }
    return true;
}

// Outputs are checked before the input, and the first problem found is the one reported. Nothing
// is created or changed, so the answer holds for the moment of the call.
bool LaunchOptions::checkFiles(std::string& error) const {
    // The table holds pointers to the members, so nothing is copied. A new output switch needs a
    // row here to be checked before the run.
    const std::pair<const char*, const std::string*> outputs[] = {
        {"--screenshot", &screenshotFile},
        {"--dump-tree", &dumpTreeFile},
        {"--frame-times", &frameTimesFile},
        {"--record", &recordFile},
    };
    for (const auto& [name, path] : outputs) {
        if (path->empty()) {
            continue;
        }
        if (const std::string problem = outputProblem(*path); !problem.empty()) {
            error = std::string(name) + " " + *path + ": " + problem;
            return false;
        }
    }
    // With no script named there is nothing left to check.
    if (inputFile.empty()) {
        return true;
    }
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(inputFile, ec);
    // Tested before ec, because a missing file can set ec as well and would then get the less
    // plain message below.
    if (status.type() == std::filesystem::file_type::not_found) {
        error = "--input " + inputFile + ": no such file";
        return false;
    }
    if (ec) {
        error = "--input " + inputFile + ": cannot be read (" + ec.message() + ")";
        return false;
    }
    // Refuses folders, pipes and devices; a link to a regular file passes, since status follows
    // it.
    if (!std::filesystem::is_regular_file(status)) {
        error = "--input " + inputFile + ": not a regular file";
        return false;
    }
    // Opening the file is the real test of whether it can be read. The stream is a temporary and
    // closes again at once.
    if (!std::ifstream(inputFile, std::ios::binary)) {
        error = "--input " + inputFile + ": cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

} // namespace desktop
