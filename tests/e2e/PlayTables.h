// PlayTables: what the end-to-end play tests read of the shipped play data: the ailment and tool pictures
// the game looks up (the "ailment" and "tool" lines of tools/asset-names.txt) and the rows of the shipped
// tables, so that a test finds what to touch and what to expect by name and row rather than by number.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace e2e {

struct FixedPicture {
    int type = 0;
    std::string name;
    // The panel the picture is looked up in ("root" for a layout's root).
    std::string parent;
};

// The "ailment" or "tool" lines of tools/asset-names.txt, in file order.
std::vector<FixedPicture> FixedPictures(const std::string& kind);

// The rows of data/<table> by "ClassID": every member as text (numbers in decimal).
std::map<int, std::map<std::string, std::string>> TableRows(const std::string& table);

// The numbers of a list value such as "{1,2.5,3}"; an empty list for "{}".
std::vector<float> NumberList(const std::string& text);

} // namespace e2e
