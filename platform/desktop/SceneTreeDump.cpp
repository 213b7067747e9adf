/*
 * Writes a scene graph as indented JSON by walking it depth first, one object per node with its
 * children nested inside. The text is built in memory, and writeFile hands the finished string to
 * the file system in one call. The walk sorts the children of the nodes it visits, so a dump acts
 * on the live scene and is not a pure read.
 */
#include "SceneTreeDump.h"

#include "base/Log.h"
#include "scene/Node.h"
#include "system/Files.h"
#include "ui/ImageWidget.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cmath>

namespace desktop {

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

void writePair(Writer& writer, const char* key, double a, double b) {
    writer.Key(key);
    writer.StartArray();
    writer.Double(a);
    writer.Double(b);
    writer.EndArray();
}

void writeNode(Writer& writer, engine::Node* node) {
    // Children come in drawing order, which sorting settles.
    node->sortAllChildren();
    const engine::AffineTransform world = node->getWorldTransform();
    // The anchor is a point in the node's own space; taking it through the world transform gives
    // the position that is written.
    const engine::Vec2 anchor = world.apply(node->getAnchorPointInPoints());
    writer.StartObject();
    writer.Key("type");
    writer.String(node->getTypeName());
    writer.Key("name");
    writer.String(node->getName().c_str());
    writer.Key("tag");
    writer.Int(node->getTag());
    writer.Key("visible");
    writer.Bool(node->isVisible());
    writer.Key("opacity");
    writer.Int(node->getOpacity());
    writePair(writer, "world", anchor.x, anchor.y);
    writePair(writer, "size", node->getContentSize().width, node->getContentSize().height);
    // These are the lengths of the transformed x and y axes, so rotation does not disturb them: a
    // quarter turn at scale 2 has a = 0, b = 2 and still gives 2. A mirrored axis comes out
    // positive too.
    writePair(writer, "scale", std::hypot(world.a, world.b), std::hypot(world.c, world.d));
    // Which picture an image shows: the file or sheet frame name it was given.
    if (const auto* image = dynamic_cast<const engine::ImageWidget*>(node)) {
        writer.Key("texture");
        writer.String(image->getTextureFile().c_str());
    }
    writer.Key("children");
    writer.StartArray();
    // Relies on the sort above: without it the list could still be in an order that drawing would
    // change.
    for (engine::Node* child : node->getChildren()) {
        writeNode(writer, child);
    }
    writer.EndArray();
    writer.EndObject();
}

} // namespace

std::string SceneTreeDump::toJson(engine::Node* root) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    // Three decimals at most keep the dump short and free of float noise in the last digits.
    writer.SetMaxDecimalPlaces(3);
    if (root) {
        writeNode(writer, root);
    } else {
        writer.Null();
    }
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

bool SceneTreeDump::writeFile(engine::Node* root, const std::string& path) {
    // On failure the path is logged here, so a caller needs only the result.
    if (!engine::Files::writeFileAtomically(path, toJson(root))) {
        ENGINE_LOG_ERROR("%s: scene tree cannot be written", path.c_str());
        return false;
    }
    return true;
}

} // namespace desktop
