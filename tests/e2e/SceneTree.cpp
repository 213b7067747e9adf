/*
 * Turns the JSON text of a scene dump into a tree of nodes and searches it by name. Loading parses
 * the whole file, checks and copies it node by node, and installs the tree only once every node
 * has been accepted. Parents own their children, while the pointer back to the parent and the
 * pointers that searches return are borrowed: they dangle once the tree is loaded again or
 * destroyed.
 */
#include "SceneTree.h"

#include <rapidjson/document.h>

#include <fstream>
#include <sstream>

namespace e2e {

namespace {

// The value must already be known to be an object, since RapidJSON's member lookup requires one.
bool IsPair(const rapidjson::Value& value, const char* key) {
    if (!value.HasMember(key)) {
        return false;
    }
    const rapidjson::Value& pair = value[key];
    return pair.IsArray() && pair.Size() == 2 && pair[0].IsNumber() && pair[1].IsNumber();
}

// False when `value` is not a node of the dump.
bool ReadNode(const rapidjson::Value& value, SceneNode& node) {
    // The order matters: the object check guards the lookups, and each lookup guards the read
    // after it.
    if (!value.IsObject() || !value.HasMember("type") || !value["type"].IsString() ||
        !IsPair(value, "world") || !IsPair(value, "size")) {
        return false;
    }
    node.type = value["type"].GetString();
    if (value.HasMember("name") && value["name"].IsString()) {
        node.name = value["name"].GetString();
    }
    if (value.HasMember("tag") && value["tag"].IsInt()) {
        node.tag = value["tag"].GetInt();
    }
    if (value.HasMember("visible") && value["visible"].IsBool()) {
        node.visible = value["visible"].GetBool();
    }
    // An optional member of the wrong kind counts as absent: an opacity of 127.5 is no integer, so
    // the node stays at 255.
    if (value.HasMember("opacity") && value["opacity"].IsInt()) {
        node.opacity = value["opacity"].GetInt();
    }
    if (value.HasMember("texture") && value["texture"].IsString()) {
        node.texture = value["texture"].GetString();
    }
    node.worldX = value["world"][0].GetFloat();
    node.worldY = value["world"][1].GetFloat();
    node.width = value["size"][0].GetFloat();
    node.height = value["size"][1].GetFloat();
    if (IsPair(value, "scale")) {
        node.scaleX = value["scale"][0].GetFloat();
        node.scaleY = value["scale"][1].GetFloat();
    }
    if (value.HasMember("children") && value["children"].IsArray()) {
        for (const rapidjson::Value& childValue : value["children"].GetArray()) {
            auto child = std::make_unique<SceneNode>();
            // The address stays good because each node lives in its own heap allocation; moving
            // the owning pointer does not move the node.
            child->parent = &node;
            if (!ReadNode(childValue, *child)) {
                // One bad descendant rejects the whole dump.
                return false;
            }
            node.children.push_back(std::move(child));
        }
    }
    return true;
}

void Collect(const SceneNode& node, const std::string& name, std::vector<const SceneNode*>& found) {
    if (node.name == name) {
        found.push_back(&node);
    }
    for (const auto& child : node.children) {
        Collect(*child, name, found);
    }
}

} // namespace

bool SceneNode::shown() const {
    // Opacity plays no part: a node at opacity 0 can still count as shown.
    for (const SceneNode* node = this; node; node = node->parent) {
        if (!node->visible) {
            return false;
        }
    }
    return true;
}

const SceneNode* SceneNode::find(const std::string& childName) const {
    for (const auto& child : children) {
        if (child->name == childName) {
            return child.get();
        }
        // A child's whole subtree comes before its next sibling, so a deeper match can win over a
        // direct child further on.
        if (const SceneNode* below = child->find(childName)) {
            return below;
        }
    }
    return nullptr;
}

bool SceneTree::load(const std::string& path, std::string& error) {
    // Dropped before anything can fail, so a failed load leaves an empty tree, not the previous
    // one.
    root_.reset();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": no such file";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    rapidjson::Document document;
    document.Parse(text.str().c_str());
    if (document.HasParseError()) {
        error = path + ": not JSON";
        return false;
    }
    auto root = std::make_unique<SceneNode>();
    if (!ReadNode(document, *root)) {
        error = path + ": not a scene dump";
        return false;
    }
    root_ = std::move(root);
    return true;
}

const SceneNode* SceneTree::find(const std::string& name) const {
    if (!root_) {
        return nullptr;
    }
    // The node search looks only below its start, so the root's own name is compared here.
    return root_->name == name ? root_.get() : root_->find(name);
}

std::vector<const SceneNode*> SceneTree::findAll(const std::string& name) const {
    std::vector<const SceneNode*> found;
    if (root_) {
        Collect(*root_, name, found);
    }
    return found;
}

} // namespace e2e
