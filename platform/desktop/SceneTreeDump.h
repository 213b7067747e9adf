// SceneTreeDump: the scene graph as JSON for `vantrel --dump-tree`: each node an object with "type",
// "name", "tag", "visible", "opacity", "world" ([x, y] of its anchor point in design coordinates), "size"
// ([w, h] content size), "scale" ([sx, sy] world scale) and "children" in drawing order.
#pragma once

#include <string>

namespace engine {
class Node;
}

namespace desktop {

class SceneTreeDump {
public:
    // "null" for no node.
    static std::string toJson(engine::Node* root);
    // True when the file was written.
    static bool writeFile(engine::Node* root, const std::string& path);
};

} // namespace desktop
