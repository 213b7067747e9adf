// SceneTree: the scene graph a game run dumped at exit (--dump-tree), read back for checks: nodes by
// name, their world positions (anchor points in design coordinates), sizes and whether they are on
// screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace e2e {

struct SceneNode {
    std::string type;
    std::string name;
    int tag = -1;
    bool visible = true;
    int opacity = 255;
    float worldX = 0.0f;
    float worldY = 0.0f;
    // Unscaled; the node's own scale apart.
    float width = 0.0f;
    float height = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // The picture an image widget was given; empty for other nodes.
    std::string texture;
    const SceneNode* parent = nullptr;
    std::vector<std::unique_ptr<SceneNode>> children;

    // Visible itself and every ancestor visible.
    bool shown() const;
    // The first node named `childName` below this one, depth first; null when there is none.
    const SceneNode* find(const std::string& childName) const;
};

class SceneTree {
public:
    // False, with `error` saying why, when the file is missing or not a dump.
    bool load(const std::string& path, std::string& error);
    const SceneNode* root() const { return root_.get(); }
    // The first node named `name`, depth first; null when the tree is empty or has none.
    const SceneNode* find(const std::string& name) const;
    // Every node named `name`.
    std::vector<const SceneNode*> findAll(const std::string& name) const;

private:
    std::unique_ptr<SceneNode> root_;
};

} // namespace e2e
