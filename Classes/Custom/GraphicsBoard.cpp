#include "Custom/GraphicsBoard.h"

GraphicsBoard* GraphicsBoard::Create(const engine::Rect&, const char*, const engine::Color4B&) {
    return nullptr;
}

void GraphicsBoard::SetBrush(engine::Sprite*, const engine::Color4B&) {}

void GraphicsBoard::SetEraser(engine::Sprite*, bool) {}

void GraphicsBoard::BrushMoveIntelligent(const engine::Vec2&, const engine::Vec2&) {}

bool GraphicsBoard::IsBrushIntelligentDone() const {
    return true;
}

void GraphicsBoard::ClearRenderTexture() {}

engine::RenderTexture* GraphicsBoard::render_texture() const {
    return nullptr;
}
