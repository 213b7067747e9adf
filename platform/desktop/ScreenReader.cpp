/*
 * Flattens the scene graph into one list, a parent before its children, and answers questions by
 * name or kinship from that list. Entries refer to their parent by index, so the lookups climb
 * indices and do not touch the scene again. They return pointers into the list, which the next
 * read clears, so a caller must not keep them across readings.
 */
#include "ScreenReader.h"

#include "scene/Node.h"
#include "ui/ImageWidget.h"

namespace desktop {

void ScreenReader::read(engine::Node* root) {
    nodes_.clear();
    if (root) {
        visit(root, -1, true);
    }
}

void ScreenReader::visit(engine::Node* node, int parent, bool parentShown) {
    SeenNode seen;
    seen.node = node;
    seen.name = node->getName();
    seen.type = node->getTypeName();
    seen.tag = node->getTag();
    seen.position = node->getPosition();
    if (const auto* image = dynamic_cast<const engine::ImageWidget*>(node)) {
        seen.texture = image->getTextureFile();
    }
    const engine::AffineTransform& world = node->getWorldTransform();
    const engine::Size& size = node->getContentSize();
    // Box and centre are both taken from the content size through the world transform; `position`
    // above stays in the parent's space.
    seen.box = world.apply(engine::Rect(0, 0, size.width, size.height));
    seen.centre = world.apply(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    // One hidden ancestor hides the whole subtree, because the result is passed down as
    // `parentShown`. Hidden nodes are recorded all the same, for the lookups that accept them.
    seen.shown = parentShown && node->isVisible() && node->getDisplayedOpacity() > 0;
    seen.parent = parent;
    // The index is fixed before the push and the children get it instead of a reference, since
    // their own pushes may move the list's storage.
    const int index = static_cast<int>(nodes_.size());
    const bool shown = seen.shown;
    nodes_.push_back(std::move(seen));
    for (engine::Node* child : node->getChildren()) {
        visit(child, index, shown);
    }
}

const SeenNode* ScreenReader::shown(const std::string& name) const {
    // List order decides between equal names: a parent wins over its descendants, and an earlier
    // sibling's subtree over a later one's.
    for (const SeenNode& node : nodes_) {
        if (node.shown && node.name == name) {
            return &node;
        }
    }
    return nullptr;
}

const SeenNode* ScreenReader::any(const std::string& name) const {
    for (const SeenNode& node : nodes_) {
        if (node.name == name) {
            return &node;
        }
    }
    return nullptr;
}

const SeenNode* ScreenReader::parentOf(const SeenNode& node) const {
    return node.parent >= 0 ? &nodes_[static_cast<std::size_t>(node.parent)] : nullptr;
}

std::vector<const SeenNode*> ScreenReader::siblingsOf(const SeenNode& node) const {
    std::vector<const SeenNode*> out;
    for (const SeenNode& other : nodes_) {
        // The node is recognised by its address, so it must be an entry of this reading; a copy
        // would find its own original among the siblings.
        if (other.parent == node.parent && &other != &node) {
            out.push_back(&other);
        }
    }
    return out;
}

bool ScreenReader::isBelow(const SeenNode& node, const std::string& ancestor) const {
    // The climb starts at the parent, so a node is not below itself, and it ends after the root,
    // whose parent index is -1.
    for (const SeenNode* up = parentOf(node); up; up = parentOf(*up)) {
        if (up->name == ancestor) {
            return true;
        }
    }
    return false;
}

const SeenNode* ScreenReader::below(const std::string& ancestor, const std::string& name) const {
    for (const SeenNode& node : nodes_) {
        // The name is compared first, which spares the climb for nodes that cannot match.
        if (node.name == name && isBelow(node, ancestor)) {
            return &node;
        }
    }
    return nullptr;
}

} // namespace desktop
