// GraphicsBoardTool: undo for a drawing board. It keeps a stack of snapshots of the board's paint layer
// (pictures read back from it, newest last) and puts the newest back on request. It can also say how
// much of the paint layer is painted.
// Uses: Custom/GraphicsBoard, engine/scene (Sprite, RenderTexture), engine/render (pictures, textures).
#pragma once

#include "base/Ref.h"
#include "base/RefPtr.h"

#include <vector>

namespace engine {
class Sprite;
} // namespace engine

class GraphicsBoard;

class GraphicsBoardTool : public engine::Ref {
public:
    // Null when there is no board.
    static GraphicsBoardTool* Create(GraphicsBoard* board);
    ~GraphicsBoardTool() override;

    // Drops every snapshot and holds the board; false without one.
    bool Init(GraphicsBoard* board);
    // A snapshot of the paint layer on the stack.
    void PushRender();
    // The newest snapshot back on the board, and off the stack; nothing on an empty stack.
    void PopRender();
    // Drops every snapshot; with clear_board the paint layer is cleared too.
    void ClearRenders(bool clear_board);
    // The share of the paint layer's pixels that hold any paint (0 to 1), read back now and kept.
    float CountDrawRate();
    float last_draw_rate() const { return last_draw_rate_; }
    const std::vector<engine::RefPtr<engine::Sprite>>& render_sprites() const { return render_sprites_; }

private:
    GraphicsBoardTool() = default;

    engine::RefPtr<GraphicsBoard> board_;
    std::vector<engine::RefPtr<engine::Sprite>> render_sprites_;
    float last_draw_rate_ = 0.0f;
};
