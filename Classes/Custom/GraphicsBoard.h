// GraphicsBoard: a drawing surface in the scene graph. Brush and eraser strokes are stamped into an
// off-screen paint layer (a render texture that is never part of the scene graph), which the displayed
// picture shows through its shader program: the picture's own texture is the program's standard texture
// and the paint layer is bound to "u_texture1". The paint layer holds the strokes upside down (stamps are
// drawn flipped) so that the shader samples it upright with the picture's own texture coordinates.
// A stroke piece is drawn with one stamp reused for every point, so the stamps of a piece share texture,
// colour and blend function and reach the renderer as one batch (one draw call). Long strokes are cut
// into pieces of at most 200 points, drawn one piece per frame.
// Uses: engine/scene (Node, Sprite, RenderTexture, ShapeNode), engine/render (programs and bindings).
#pragma once

#include "base/Color.h"
#include "base/Rect.h"
#include "base/RefPtr.h"
#include "base/Size.h"
#include "base/Vec2.h"
#include "scene/Node.h"

#include <deque>

namespace engine {
class Ref;
class RenderTexture;
class Sprite;
} // namespace engine

enum EGraphicsBoardMode : int {
    kGraphicsBoardModeColor = 0,            // the painted strokes alone
    kGraphicsBoardModeColorWithPalette = 1, // the strokes coloured through the picture's colours
    kGraphicsBoardModeColorWithStencil = 2, // the picture, painted over only where it is opaque
    kGraphicsBoardModeStencil = 3,          // the strokes, masked by the picture's alpha
};

class GraphicsBoard : public engine::Node {
public:
    // Length of the longest stroke piece the intelligent brush draws in one frame.
    static constexpr float kPieceLength = 200.0f;
    // Share of the slow clear's progress that one second takes away (the clear lasts 2 s).
    static constexpr float kSlowClearPerSecond = 0.5f;

    // A blank board of the rectangle's size with the brush picture and colour; null when it cannot be made.
    static GraphicsBoard* Create(const engine::Rect& rect, const char* brush_file,
                                 const engine::Color4B& color);
    // A board showing the picture file through the program of `mode`; null when it cannot be made.
    static GraphicsBoard* Create(const char* native_file, const char* brush_file,
                                 const EGraphicsBoardMode& mode, const engine::Color4B& color);
    ~GraphicsBoard() override;
    const char* getTypeName() const override { return "GraphicsBoard"; }

    // A blank picture (opaque black) of the rectangle's size, mode 0.
    bool InitWithFile(const engine::Rect& rect, const char* brush_file, const engine::Color4B& color);
    bool InitWithFile(const char* native_file, const char* brush_file, const EGraphicsBoardMode& mode,
                      const engine::Color4B& color);
    // False when there is no displayed picture.
    bool InitWithFile(engine::Sprite* native, engine::Sprite* brush, const EGraphicsBoardMode& mode,
                      const engine::Color4B& color);

    // Brush mode with this stamp (the current one is kept for null) and colour.
    void SetBrush(engine::Sprite* brush, const engine::Color4B& color);
    // Eraser mode with this stamp (the current one is kept for null); with clear, the paint layer is
    // filled with opaque black, to be rubbed away.
    void SetEraser(engine::Sprite* eraser, bool clear);
    // The program of the mode on the displayed picture, with the paint layer bound to "u_texture1".
    void SetShader(const EGraphicsBoardMode& mode);

    // Points are in the board's parent's coordinates.
    // One stamp at a point inside the board.
    void BrushClick(const engine::Vec2& point);
    // A line of stamps, one per point of its length, drawn at once; `to` itself is left to the next line.
    void BrushMove(const engine::Vec2& from, const engine::Vec2& to);
    // A line of stamps from `from` towards `to`, cut into pieces of at most 200 drawn one per frame.
    void BrushMoveIntelligent(const engine::Vec2& from, const engine::Vec2& to);
    // The per-frame step of the above: draws the oldest pending piece.
    void BrushMoveIntelligentUpdate(float dt);
    // True when no piece of a stroke is waiting to be drawn.
    bool IsBrushIntelligentDone() const;

    // Clears the paint layer to transparent at once.
    void ClearRenderTexture();
    // Fades the paint out over 2 s, one step a frame; paint outside the layer's inscribed circle goes
    // with the first step.
    void ClearRenderTextureSlowly();
    void ClearRenderScheduleCallback(float dt);

    // The paint layer's content replaced by the picture (undo).
    void ReplaceDisplay(engine::Sprite* picture);
    // Draws the picture into the paint layer at a point of the layer; drawing on the layer is open.
    void renderBrush(engine::Sprite* picture, const engine::Vec2& point);
    // The other board's pictures, paint and mode.
    void CopyFrom(const GraphicsBoard* other);
    // The paint layer as a PNG file in the writable directory (a debugging aid); true when written.
    bool SaveBlendTex();

    // For the application's return to the foreground: the program of the mode applied again. The board
    // does not subscribe these itself.
    void listenBackToForeground(engine::Ref* object);
    void listenEnterToBackground(engine::Ref* object);

    // The paint layer's size (zero, asserted, without one).
    engine::Size graphics_board_size() const;
    engine::RenderTexture* render_texture() const;
    engine::Sprite* native_sprite() const;
    engine::Sprite* graphics_sprite() const;
    EGraphicsBoardMode mode() const { return mode_; }

    // Hooks around every picture renderBrush draws; nothing here.
    virtual void renderBrushBefore() {}
    virtual void renderBrushAfter() {}

    // Moves the board and keeps the (undrawn) paint layer node over it.
    void setPosition(const engine::Vec2& position) override;
    // The anchor of the board and of the displayed picture.
    void setAnchorPoint(const engine::Vec2& anchor) override;

protected:
    GraphicsBoard() = default;

private:
    struct Segment {
        engine::Vec2 from;
        engine::Vec2 to;
    };

    // The paint layer position of a point in the parent's coordinates (upside down).
    engine::Vec2 PaintPoint(const engine::Vec2& point) const;
    // A fresh stamp of the current brush: its texture, colour, opacity, blend and scale, flipped.
    engine::Sprite* MakeStamp() const;
    bool CanStroke() const;

    engine::RefPtr<engine::Sprite> native_sprite_;
    engine::RefPtr<engine::Sprite> graphics_sprite_;
    engine::RefPtr<engine::RenderTexture> render_texture_;
    float clear_alpha_ = 1.0f;
    std::deque<Segment> pending_segments_;
    EGraphicsBoardMode mode_ = static_cast<EGraphicsBoardMode>(-1);
    bool intelligent_scheduled_ = false;
};
