// PlayTables: what the autoplayer knows of the game before it looks at the screen, as a player who has
// read the box would: the patients (the picture each shows on the carousel, the tools of each of its
// pages), the tools (which ailments each can treat, how it is used, where on its picture it works) and
// the names the game menu and the game content give the pictures of tools and ailments. The tables are
// read from the asset root's data folder.
#pragma once

#include "base/Rect.h"

#include <map>
#include <string>
#include <vector>

namespace desktop {

struct PatientRow {
    int id = 0;
    std::string checkImage;
    // The tool types of the three outer pages and the inner page.
    std::vector<int> pageTools[4];
};

struct ToolRow {
    int type = 0;
    std::string name;
    // Ailment types (class id - 1) the tool can treat.
    std::vector<int> targets;
    // The item machine events its row takes part in.
    std::vector<int> events;
    // Where the tool works, from its picture's lower left corner, before scaling.
    engine::Rect trigger;

    bool handles(int event) const;
};

// The picture of a tool or an ailment and the panel it is found in ("" for the layout's root).
struct PictureName {
    int type = 0;
    const char* picture = "";
    const char* panel = "";
};

class PlayTables {
public:
    static constexpr int kToolCount = 17;
    static constexpr int kAilmentCount = 32;
    // The upper tongue, which the endoscopes are guided onto.
    static constexpr int kUpperTongue = 31;

    // False, with `error` saying which file and what, when a table cannot be read.
    bool load(std::string& error);

    const PatientRow* patient(int id) const;
    const ToolRow* tool(int type) const;
    static const PictureName (&toolPictures())[kToolCount];
    static const PictureName (&ailmentPictures())[kAilmentCount];

private:
    std::map<int, PatientRow> patients_;
    std::map<int, ToolRow> tools_;
};

} // namespace desktop
