/*
 * Collects polygons and dots as coloured triangles in the node's own space and draws them in the
 * order they were added. drawPolygon and drawDot build vertices and indices, and addTriangles
 * appends them to shared arrays, split into runs that each become one draw call. draw transforms
 * every vertex and premultiplies its colour into scratch_ on each call, so the stored shapes stay
 * untouched and follow changes of transform and opacity. Shapes stay until clear is called.
 */
#include "scene/ShapeNode.h"

#include "base/Log.h"
#include "render/Renderer.h"
#include "render/ShaderLibrary.h"
#include "scene/NodeServices.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Indices are 16-bit, so a run can address vertices 0 to 65535 and no more.
constexpr std::size_t kMaxRunVertices = 65536;
// Sharp corners would make the mitred border spike; beyond this length the miter is cut.
constexpr float kMaxMiter = 4.0f;

// The outward unit normal of edge a → b of a polygon of the given winding.
Vec2 outwardNormal(const Vec2& a, const Vec2& b, bool counterClockwise) {
    // For a counter-clockwise shape the inside lies to the left of each edge, so outward is to the
    // right: an edge along (1, 0) gives (0, -1).
    const Vec2 d = (b - a).normalized();
    return counterClockwise ? Vec2(d.y, -d.x) : Vec2(-d.y, d.x);
}

} // namespace

ShapeNode* ShapeNode::create(float lineWidth) {
    auto* node = new ShapeNode();
    node->init();
    node->lineWidth_ = lineWidth;
    node->autorelease();
    return node;
}

void ShapeNode::addTriangles(bool dots, const std::vector<LocalVertex>& vertices,
                             const std::vector<std::uint16_t>& indices) {
    // Only the last run is ever extended. Joining an earlier run of the same kind would save a
    // draw call but change which shape covers which.
    if (runs_.empty() || runs_.back().dots != dots ||
        runs_.back().vertexCount + vertices.size() > kMaxRunVertices) {
        runs_.push_back(Run{dots, vertices_.size(), 0, indices_.size(), 0});
    }
    Run& run = runs_.back();
    // Indices count from the run's first vertex, not from the start of vertices_: when the run
    // already holds 4 vertices, 0, 1, 2 are stored as 4, 5, 6. draw offsets the vertex pointer to
    // match.
    const auto base = static_cast<std::uint16_t>(run.vertexCount);
    for (std::uint16_t index : indices) {
        indices_.push_back(static_cast<std::uint16_t>(base + index));
    }
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    run.vertexCount += vertices.size();
    run.indexCount += indices.size();
}

void ShapeNode::drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth,
                            const Color4F& border) {
    // A bordered polygon uses three vertices a point, one for the fill and two for the ring, so
    // this limit keeps it within a single run. A refused polygon adds nothing.
    if (!ENGINE_ASSERT(points && count >= 3, "polygon needs at least three points") ||
        !ENGINE_ASSERT(count * 5 < static_cast<int>(kMaxRunVertices), "polygon has too many points")) {
        return;
    }
    const auto n = static_cast<std::size_t>(count);
    std::vector<LocalVertex> vertices;
    std::vector<std::uint16_t> indices;
    // 1. The fill as a fan around the first point.
    for (std::size_t i = 0; i < n; ++i) {
        vertices.push_back({points[i], fill, Vec2::ZERO});
    }
    // Four points give the triangles 0 1 2 and 0 2 3. The fan fits the outline when the whole
    // shape can be seen from the first point, as in any convex polygon.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        indices.insert(indices.end(), {0, static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i + 1)});
    }
    // 2. The border: a mitred ring straddling the outline.
    if (borderWidth > 0.0f) {
        // The cross products sum to twice the signed area; only the sign matters, and it is
        // positive for counter-clockwise points. Without it the normals of a clockwise polygon
        // would point inwards.
        float area = 0.0f;
        for (std::size_t i = 0; i < n; ++i) {
            area += points[i].cross(points[(i + 1) % n]);
        }
        const bool ccw = area > 0.0f;
        const float half = borderWidth * 0.5f;
        const auto ringStart = static_cast<std::uint16_t>(vertices.size());
        for (std::size_t i = 0; i < n; ++i) {
            const Vec2& previous = points[(i + n - 1) % n];
            const Vec2& next = points[(i + 1) % n];
            const Vec2 n1 = outwardNormal(previous, points[i], ccw);
            const Vec2 n2 = outwardNormal(points[i], next, ccw);
            const Vec2 sum = n1 + n2;
            // This is the cosine of half the angle between the two normals. Dividing by it keeps
            // the border's width constant around a corner: at a right angle it is about 0.707, so
            // a half width of 1 gives a miter of 1.414. The lower bound of 1/4 holds the miter to
            // four half widths.
            const float cosine = std::max(sum.normalized().dot(n2), 1.0f / kMaxMiter);
            const Vec2 miter = sum.normalized() * (half / cosine);
            vertices.push_back({points[i] - miter, border, Vec2::ZERO});
            vertices.push_back({points[i] + miter, border, Vec2::ZERO});
        }
        for (std::size_t i = 0; i < n; ++i) {
            // Each corner has its inner vertex first and its outer one next. With four points the
            // ring starts at 4, so the last corner uses 10 and 11 and the modulo joins it back to
            // 4 and 5.
            const auto inner = static_cast<std::uint16_t>(ringStart + 2 * i);
            const auto nextInner = static_cast<std::uint16_t>(ringStart + 2 * ((i + 1) % n));
            indices.insert(indices.end(), {inner, static_cast<std::uint16_t>(inner + 1), nextInner, nextInner,
                                           static_cast<std::uint16_t>(inner + 1),
                                           static_cast<std::uint16_t>(nextInner + 1)});
        }
    }
    addTriangles(false, vertices, indices);
}

void ShapeNode::drawDot(const Vec2& center, float radius, const Color4F& color) {
    // A square around the dot, whose texture coordinates run from -1 to 1 whatever the radius, so
    // their distance from zero reaches 1 exactly at the dot's edge.
    const std::vector<LocalVertex> vertices = {
        {center + Vec2(-radius, -radius), color, Vec2(-1, -1)},
        {center + Vec2(radius, -radius), color, Vec2(1, -1)},
        {center + Vec2(-radius, radius), color, Vec2(-1, 1)},
        {center + Vec2(radius, radius), color, Vec2(1, 1)},
    };
    addTriangles(true, vertices, {0, 1, 2, 2, 1, 3});
}

// All three go together, since the runs hold positions in the other two arrays.
void ShapeNode::clear() {
    vertices_.clear();
    indices_.clear();
    runs_.clear();
}

void ShapeNode::draw(Renderer* renderer, const AffineTransform& worldTransform) {
    if (!renderer || runs_.empty()) {
        return;
    }
    // Colours are premultiplied here, with the node's displayed opacity.
    const float opacity = getDisplayedOpacity() / 255.0f;
    scratch_.resize(vertices_.size());
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        const LocalVertex& v = vertices_[i];
        const float a = v.color.a * opacity;
        auto channel = [](float value) {
            // Clamping comes first because a value outside 0 to 1 would not fit the byte. Red 0.5
            // with alpha 1 at opacity 128 gives a red byte of 64 and an alpha byte of 128.
            return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
        };
        scratch_[i] = Vertex{
            worldTransform.apply(v.position),
            Color4B(channel(v.color.r * a), channel(v.color.g * a), channel(v.color.b * a), channel(a)),
            v.texCoord};
    }
    ShaderLibrary* shaders = NodeServices::shaders();
    // Fetched once for all runs; only dot runs use it, and it stays null when there is no shader
    // library.
    Shader* dotProgram = shaders ? shaders->getShader(Shader::SHADER_DOT) : nullptr;
    for (const Run& run : runs_) {
        DrawState state;
        state.texture = renderer->getWhiteTexture();
        state.blend = blend_;
        state.program = run.dots ? dotProgram : nullptr;
        renderer->drawTriangles(scratch_.data() + run.firstVertex, run.vertexCount,
                                indices_.data() + run.firstIndex, run.indexCount, state);
    }
}

} // namespace engine
