// PreviewOptions: the command line of layout_preview, read into plain values. A bad line yields no
// options and one message saying what is wrong.
#pragma once

#include "base/Vec2.h"

#include <optional>
#include <string>
#include <vector>

namespace preview {

// A node the preview adds to the layout before it draws: a skeletal animation or a particle system.
struct AddedNode {
    std::string file;
    std::string armature;                 // skeletons only
    std::string movement;                 // skeletons only
    std::string parent;                   // widget name; empty: the layout's root
    std::optional<engine::Vec2> position; // none: the parent's anchor point
};

struct PreviewOptions {
    std::string assets = "assets";
    std::string layout;
    std::string out = "preview.png";
    int width = 640;
    int height = 960;
    int frames = 1;
    int shots = 1;
    bool printTree = false;
    std::vector<std::string> hide;
    std::vector<std::string> show;
    // NAME=STRING: the text of a TextWidget.
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::string> sheets;
    std::vector<AddedNode> armatures;
    std::vector<AddedNode> particles;
};

// Parses argv; on failure returns nothing and fills `error`.
std::optional<PreviewOptions> parseOptions(int argc, char** argv, std::string& error);
const char* usage();

} // namespace preview
