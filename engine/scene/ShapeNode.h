// ShapeNode: vector shapes in node space: filled polygons with a border and filled dots. Shapes are kept
// until `clear` and drawn in the order they were added, in the node's displayed opacity, with one blend
// function for the node.
#pragma once

#include "base/Color.h"
#include "render/BlendFunc.h"
#include "render/Vertex.h"
#include "scene/Node.h"

#include <cstdint>
#include <vector>

namespace engine {

class ShapeNode : public Node {
public:
    // `lineWidth` is the default width of lines; dots and polygons take their own sizes.
    static ShapeNode* create(float lineWidth = 2.0f);
    const char* getTypeName() const override { return "ShapeNode"; }

    // A convex polygon filled with `fill`, its outline drawn `borderWidth` wide (centred on the edges,
    // nothing for 0) in `border`.
    void drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth,
                     const Color4F& border);
    // A disc of `radius` around `center`. The square around it is drawn too: outside the disc it carries
    // transparent black, which matters for blend functions that scale the destination.
    void drawDot(const Vec2& center, float radius, const Color4F& color);
    void clear();

    void setLineWidth(float width) { lineWidth_ = width; }
    float getLineWidth() const { return lineWidth_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;

private:
    ShapeNode() = default;

    struct LocalVertex {
        Vec2 position;
        Color4F color;
        Vec2 texCoord;
    };
    // A run of shapes drawn with one program.
    struct Run {
        bool dots;
        std::size_t firstVertex;
        std::size_t vertexCount;
        std::size_t firstIndex;
        std::size_t indexCount;
    };
    void addTriangles(bool dots, const std::vector<LocalVertex>& vertices,
                      const std::vector<std::uint16_t>& indices);

    std::vector<LocalVertex> vertices_;
    std::vector<std::uint16_t> indices_;
    std::vector<Run> runs_;
    std::vector<Vertex> scratch_;
    float lineWidth_ = 2.0f;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

} // namespace engine
