// GraphicsBoard: a drawing surface in the scene graph. Brush and eraser strokes are stamped into an
// off-screen paint layer, which the displayed picture shows through its shader program.
// (Interface fixed for the game menu; the drawing itself is being built.)
// Uses: engine/scene, engine/render.
#pragma once

#include "base/Color.h"
#include "base/Rect.h"
#include "base/Size.h"
#include "base/Vec2.h"
#include "scene/Node.h"

namespace engine {
class RenderTexture;
class Sprite;
} // namespace engine

enum EGraphicsBoardMode : int {
    kGraphicsBoardModeColor = 0,
    kGraphicsBoardModeColorWithPalette = 1,
    kGraphicsBoardModeColorWithStencil = 2,
    kGraphicsBoardModeStencil = 3,
};

class GraphicsBoard : public engine::Node {
public:
    // A blank board of the rectangle's size with the brush picture and colour; null when it cannot be made.
    static GraphicsBoard* Create(const engine::Rect& rect, const char* brush_file, const engine::Color4B& color);

    // Brush mode with this stamp (the current one is kept for null) and colour.
    void SetBrush(engine::Sprite* brush, const engine::Color4B& color);
    // Eraser mode with this stamp (the current one is kept for null); with clear, the paint goes too.
    void SetEraser(engine::Sprite* eraser, bool clear);
    // A line of stamps from `from` towards `to`, cut into pieces of at most 200 drawn one per frame.
    void BrushMoveIntelligent(const engine::Vec2& from, const engine::Vec2& to);
    // True when no piece of a stroke is waiting to be drawn.
    bool IsBrushIntelligentDone() const;
    // Clears the paint layer to transparent at once.
    void ClearRenderTexture();
    engine::RenderTexture* render_texture() const;

protected:
    GraphicsBoard() = default;
};
