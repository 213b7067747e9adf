// ScreenReader: what a player sees on one frame, read from the running scene: every node with its name,
// tag, picture, world box and centre in design points, and whether it is on screen (it and all its
// ancestors visible, drawn with some opacity). The nodes are the live ones of that frame; a reading is
// good until the next frame changes the scene.
#pragma once

#include "base/Rect.h"
#include "base/Vec2.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace desktop {

struct SeenNode {
    engine::Node* node = nullptr;
    std::string name;
    // The node's kind, as the engine names it ("Skeleton", "ImageWidget", ...).
    std::string type;
    int tag = -1;
    // The file or sheet frame an image widget shows; empty for other nodes.
    std::string texture;
    engine::Rect box;
    engine::Vec2 centre;
    // Where it stands in its parent.
    engine::Vec2 position;
    bool shown = false;
    // Index of the parent in the reading; -1 for the root.
    int parent = -1;
};

class ScreenReader {
public:
    // Reads the tree below `root` (nothing for null).
    void read(engine::Node* root);

    const std::vector<SeenNode>& nodes() const { return nodes_; }
    // The first node of the name that is on screen; null when none is.
    const SeenNode* shown(const std::string& name) const;
    // The first node of the name, on screen or not; null when there is none.
    const SeenNode* any(const std::string& name) const;
    // The first node of the name whose ancestors include one named `ancestor`, on screen or not.
    const SeenNode* below(const std::string& ancestor, const std::string& name) const;
    const SeenNode* parentOf(const SeenNode& node) const;
    // The nodes with the same parent, the node itself left out.
    std::vector<const SeenNode*> siblingsOf(const SeenNode& node) const;
    bool isBelow(const SeenNode& node, const std::string& ancestor) const;

private:
    void visit(engine::Node* node, int parent, bool parentShown);

    std::vector<SeenNode> nodes_;
};

} // namespace desktop
