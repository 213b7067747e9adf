/*
 * Parses the brace-wrapped text values of the tables. Lists are cut into pieces by SplitString and
 * each piece is converted on its own, while points and rectangles are scanned in place into a
 * zeroed array. Bad input raises no error: it yields an empty list, a zero or a partly filled
 * result.
 */
#include "PSData/Utils.h"

#include <cstdlib>
#include <limits>

namespace Utils {

namespace {

std::int32_t readInt(const std::string& piece) {
    const char* begin = piece.c_str();
    char* end = nullptr;
    // strtoll skips leading whitespace and stops at the first non-digit, so "12abc" reads as 12.
    // On overflow it returns its own limit, which the checks below bring down to the 32-bit one.
    long long value = std::strtoll(begin, &end, 10);
    if (end == begin) {
        return 0;
    }
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

// Reads a float at `pos` (after whitespace, as "%g" does); false when there is no number there.
bool readFloat(const std::string& text, std::size_t& pos, float& out) {
    const char* begin = text.c_str() + pos;
    char* end = nullptr;
    float value = std::strtof(begin, &end);
    // On failure neither `out` nor `pos` changes, so the caller's default stands.
    if (end == begin) {
        return false;
    }
    out = value;
    pos += static_cast<std::size_t>(end - begin);
    return true;
}

// Reads "{v0,v1,...}" into values[0..count), stopping at the first mismatch.
void scanBraced(const std::string& text, float* values, int count) {
    if (text.empty() || text[0] != '{') {
        return;
    }
    std::size_t pos = 1;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            // No whitespace is allowed before a comma: "{1 ,2}" yields 1 and leaves the second
            // value as it was. The closing brace is not checked, so "{1,2" reads both.
            if (pos >= text.size() || text[pos] != ',') {
                return;
            }
            ++pos;
        }
        if (!readFloat(text, pos, values[i])) {
            return;
        }
    }
}

} // namespace

std::vector<std::string> SplitString(std::string text, std::string separator) {
    std::vector<std::string> pieces;
    if (text.empty() || text[0] != '{') {
        return pieces;
    }
    const std::size_t close = text.find('}');
    // For "{7,8}" the brace is at 4, so 3 characters, "7,8", are taken. Without a closing brace
    // the rest of the text is used; anything after the first one is dropped.
    std::string inner = text.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    if (inner.empty()) {
        return pieces;
    }
    // An empty separator would be found at `start` each time without moving it, and the loop below
    // would not end.
    if (separator.empty()) {
        pieces.push_back(inner);
        return pieces;
    }
    std::size_t start = 0;
    for (;;) {
        std::size_t found = inner.find(separator, start);
        if (found == std::string::npos) {
            // Empty pieces are kept: "{a,,b}" gives three pieces and "{a,}" two.
            pieces.push_back(inner.substr(start));
            return pieces;
        }
        pieces.push_back(inner.substr(start, found - start));
        start = found + separator.size();
    }
}

std::vector<std::int32_t> SplitStringToInt(std::string text, std::string separator) {
    std::vector<std::int32_t> values;
    for (const std::string& piece : SplitString(std::move(text), std::move(separator))) {
        // A piece that is not a number becomes 0 instead of being dropped, so later values keep
        // their index: "{1,x,3}" gives 1, 0, 3.
        values.push_back(readInt(piece));
    }
    return values;
}

std::vector<float> SplitStringToFloat(std::string text, std::string separator) {
    std::vector<float> values;
    for (const std::string& piece : SplitString(std::move(text), std::move(separator))) {
        std::size_t pos = 0;
        float value = 0.0f;
        // The result can be ignored because `value` already holds the 0 wanted for an unreadable
        // piece.
        readFloat(piece, pos, value);
        values.push_back(value);
    }
    return values;
}

engine::Vec2 ParsePoint(const std::string& text) {
    float v[2] = {0.0f, 0.0f};
    scanBraced(text, v, 2);
    return {v[0], v[1]};
}

engine::Rect ParseRect(const std::string& text) {
    // Values not reached stay 0: "{5,6,7}" leaves the fourth at 0. PSStaticItemTbl tests for such
    // zero edges when it widens a move range.
    float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    scanBraced(text, v, 4);
    return {v[0], v[1], v[2], v[3]};
}

} // namespace Utils
