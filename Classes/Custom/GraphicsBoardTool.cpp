/*
 * Provides undo for a board by reading its paint layer back into sprites and handing the newest to
 * GraphicsBoard::ReplaceDisplay. A pop restores the paint as it was at the matching push, so the
 * push belongs before the stroke to be undone. Create refuses a null board, and the other methods
 * rely on that.
 */
#include "Custom/GraphicsBoardTool.h"

#include "Custom/GraphicsBoard.h"
#include "base/Log.h"
#include "render/Bitmap.h"
#include "render/Texture.h"
#include "scene/RenderTexture.h"
#include "scene/Sprite.h"

GraphicsBoardTool* GraphicsBoardTool::Create(GraphicsBoard* board) {
    auto* tool = new GraphicsBoardTool();
    if (!tool->Init(board)) {
        tool->release();
        return nullptr;
    }
    tool->autorelease();
    return tool;
}

GraphicsBoardTool::~GraphicsBoardTool() = default;

bool GraphicsBoardTool::Init(GraphicsBoard* board) {
    if (!ENGINE_ASSERT(board, "graphics board tool without a board")) {
        return false;
    }
    render_sprites_.clear();
    board_ = board;
    return true;
}

void GraphicsBoardTool::PushRender() {
    engine::RenderTexture* layer = board_->render_texture();
    if (!ENGINE_ASSERT(layer, "graphics board tool: the board has no paint layer")) {
        return;
    }
    engine::Bitmap* image = layer->newImage(true);
    engine::Texture* texture = image ? engine::Texture::createWithImage(image) : nullptr;
    if (!texture) {
        ENGINE_LOG_ERROR("graphics board tool: the paint layer could not be read back; no snapshot taken");
        return;
    }
    // Reached only with a texture in hand, so a failed read-back leaves the stack unchanged.
    render_sprites_.emplace_back(engine::Sprite::createWithTexture(texture));
}

void GraphicsBoardTool::PopRender() {
    if (render_sprites_.empty()) {
        return;
    }
    // The stack lets go of the picture as it is drawn; the pool keeps it until the frame ends.
    engine::Sprite* newest = render_sprites_.back().get();
    if (ENGINE_ASSERT(newest, "graphics board tool: empty snapshot")) {
        newest->retain();
        newest->autorelease();
        board_->ReplaceDisplay(newest);
    }
    render_sprites_.pop_back();
}

void GraphicsBoardTool::ClearRenders(bool clear_board) {
    render_sprites_.clear();
    if (clear_board && board_->render_texture()) {
        board_->ClearRenderTexture();
    }
}

float GraphicsBoardTool::CountDrawRate() {
    engine::RenderTexture* layer = board_->render_texture();
    engine::Bitmap* image = layer ? layer->newImage(false) : nullptr;
    // Without readable pixels the last known rate is returned.
    if (!image || image->getDataLength() == 0) {
        return last_draw_rate_;
    }
    const std::uint8_t* pixels = image->getData();
    std::size_t painted = 0;
    const std::size_t count = image->getDataLength() / 4;
    for (std::size_t i = 0; i < count; ++i) {
        // The fourth byte of each pixel is its alpha, and the comparison adds 1 or 0. With 250 of
        // 1000 pixels above zero the rate is 0.25; the faintest paint counts as much as opaque
        // paint.
        painted += pixels[i * 4 + 3] != 0;
    }
    last_draw_rate_ = static_cast<float>(painted) / static_cast<float>(count);
    return last_draw_rate_;
}
