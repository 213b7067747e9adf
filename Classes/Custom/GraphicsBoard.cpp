/*
 * Paints brush and eraser strokes into an off-screen layer, render_texture_, which native_sprite_
 * shows through its shader. Whether a stroke paints or erases is state kept on graphics_sprite_:
 * SetBrush and SetEraser choose its blend function, and MakeStamp copies that to each stamp. Long
 * moves are queued in pending_segments_ and handed piece by piece to BrushMove, which draws
 * through renderBrush. Calls to renderBrush belong between begin and end of the layer. Whenever
 * render_texture_ is replaced, SetShader has to run again, because the shader binding was given
 * the old layer's texture.
 */
#include "Custom/GraphicsBoard.h"

#include "base/Log.h"
#include "render/BlendFunc.h"
#include "render/ShaderBinding.h"
#include "render/ShaderLibrary.h"
#include "render/Texture.h"
#include "scene/RenderTexture.h"
#include "scene/ShapeNode.h"
#include "scene/Sprite.h"
#include "system/Files.h"

#include <algorithm>
#include <cmath>

namespace {

// The slow clear is scheduled and later unscheduled under the same key, so both calls must go on
// using this one constant.
constexpr const char* kIntelligentStepKey = "GraphicsBoard.BrushMoveIntelligentUpdate";
constexpr const char* kSlowClearKey = "GraphicsBoard.ClearRenderScheduleCallback";
constexpr const char* kPaintLayerUniform = "u_texture1";
// A file the board writes, not an asset: the name's stem and extension stand apart so that the asset
// check does not look for it.
constexpr const char* kBlendTexStem = "graphics_board_paint";

// The result is source times the first factor plus layer times the second. A stamp texel of alpha
// 0.25 therefore adds its colour as it is and keeps 0.75 of the paint below, which expects colours
// already multiplied by alpha.
constexpr engine::BlendFunc kBrushBlend{engine::BlendFactor::ONE, engine::BlendFactor::ONE_MINUS_SRC_ALPHA};
// Nothing of the stamp is added; its alpha only says how much paint goes. Alpha 1 removes the
// paint, alpha 0.25 leaves 0.75 of it.
constexpr engine::BlendFunc kEraserBlend{engine::BlendFactor::ZERO, engine::BlendFactor::ONE_MINUS_SRC_ALPHA};
// The reverse of the eraser: the drawn alpha is the share of paint that stays, so 0.9 keeps nine
// tenths and 0 wipes.
constexpr engine::BlendFunc kSlowClearBlend{engine::BlendFactor::ZERO, engine::BlendFactor::SRC_ALPHA};
constexpr engine::BlendFunc kUndoBlend{engine::BlendFactor::ONE, engine::BlendFactor::SRC_ALPHA};

struct ShaderFiles {
    const char* vertex;
    const char* fragment;
};

// The program files of each mode.
ShaderFiles ShaderFilesOf(EGraphicsBoardMode mode) {
    switch (mode) {
    case kGraphicsBoardModeColor:
        return {"Shaders/GraphicsBoard_Color.vsh", "Shaders/GraphicsBoard_Color.fsh"};
    case kGraphicsBoardModeColorWithPalette:
        return {"Shaders/GraphicsBoard_ColorWithPalette.vsh", "Shaders/GraphicsBoard_ColorWithPalette.fsh"};
    case kGraphicsBoardModeColorWithStencil:
        return {"Shaders/GraphicsBoard_ColorWithStencil.vsh", "Shaders/GraphicsBoard_ColorWithStencil.fsh"};
    case kGraphicsBoardModeStencil:
        return {"Shaders/GraphicsBoard_Stencil.vsh", "Shaders/GraphicsBoard_Stencil.fsh"};
    }
    // Reached only for a value outside the four enumerators, such as an integer cast to the enum.
    return {"", ""};
}

// Settles ownership for both Create functions. A failed init releases the new board and gives
// null; a good one goes to the autorelease pool, so a caller that wants to keep it must retain it
// or add it to a parent.
template <typename Init>
GraphicsBoard* Made(GraphicsBoard* board, Init init) {
    if (!init(board)) {
        board->release();
        return nullptr;
    }
    board->autorelease();
    return board;
}

} // namespace

GraphicsBoard* GraphicsBoard::Create(const engine::Rect& rect, const char* brush_file,
                                     const engine::Color4B& color) {
    return Made(new GraphicsBoard(),
                [&](GraphicsBoard* b) { return b->InitWithFile(rect, brush_file, color); });
}

GraphicsBoard* GraphicsBoard::Create(const char* native_file, const char* brush_file,
                                     const EGraphicsBoardMode& mode, const engine::Color4B& color) {
    return Made(new GraphicsBoard(),
                [&](GraphicsBoard* b) { return b->InitWithFile(native_file, brush_file, mode, color); });
}

// The node's own teardown drops the per-frame steps and the children; it needs no live stage, so a board
// may outlast the engine (the game's layouts are cleared last).
GraphicsBoard::~GraphicsBoard() = default;

bool GraphicsBoard::InitWithFile(const engine::Rect& rect, const char* brush_file,
                                 const engine::Color4B& color) {
    // 1. A blank picture: an opaque black texture of the rectangle's size.
    engine::Sprite* native = nullptr;
    // The casts drop fractions: a rectangle 100.7 wide gives a texture 100 wide.
    engine::RenderTexture* blank =
        engine::RenderTexture::create(static_cast<int>(rect.size.width), static_cast<int>(rect.size.height));
    // On failure native stays null, and the common InitWithFile then returns false.
    if (blank) {
        blank->clear(0, 0, 0, 1);
        native = engine::Sprite::createWithTexture(blank->getTexture());
    }
    // 2. and 3. The brush, then the common initialisation.
    engine::Sprite* brush = brush_file ? engine::Sprite::create(brush_file) : nullptr;
    return InitWithFile(native, brush, kGraphicsBoardModeColor, color);
}

// The two files are not equally needed: without a picture the initialisation fails, while without
// a brush the board is still made and refuses strokes until SetBrush or SetEraser supplies a
// stamp.
bool GraphicsBoard::InitWithFile(const char* native_file, const char* brush_file,
                                 const EGraphicsBoardMode& mode, const engine::Color4B& color) {
    engine::Sprite* native = native_file ? engine::Sprite::create(native_file) : nullptr;
    engine::Sprite* brush = brush_file ? engine::Sprite::create(brush_file) : nullptr;
    return InitWithFile(native, brush, mode, color);
}

// The order of the steps matters: the paint layer takes its size from the picture, and SetShader
// returns without binding anything unless both the picture and the layer exist.
bool GraphicsBoard::InitWithFile(engine::Sprite* native, engine::Sprite* brush,
                                 const EGraphicsBoardMode& mode, const engine::Color4B& color) {
    Node::init();
    // 1. The displayed picture and the mode.
    mode_ = mode;
    if (!native) {
        ENGINE_LOG_ERROR("graphics board: no picture to show");
        return false;
    }
    native_sprite_ = native;
    // 2. The picture, anchored like the board (the board itself has no size: the picture's anchor
    //    places it).
    native->setAnchorPoint(getAnchorPoint());
    native->setPosition(engine::Vec2::ZERO);
    native->setBlendFunc(kBrushBlend);
    addChild(native);
    // 3. The brush.
    if (brush) {
        brush->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        brush->setPosition(engine::Vec2::ZERO);
    }
    SetBrush(brush, color);
    // 4. The paint layer, of the picture's size, transparent.
    const engine::Size size = native->getContentSize();
    render_texture_ =
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!render_texture_) {
        return false;
    }
    render_texture_->clear(0, 0, 0, 0);
    // 5. The program that shows the paint layer.
    SetShader(mode);
    return true;
}

// Changes the shared brush sprite, not stamps already drawn. Queued pieces hold only their end
// points, so they are drawn with whatever brush and colour are set when their turn comes.
void GraphicsBoard::SetBrush(engine::Sprite* brush, const engine::Color4B& color) {
    if (brush) {
        graphics_sprite_ = brush;
    }
    if (!ENGINE_ASSERT(graphics_sprite_, "graphics board: no brush picture")) {
        return;
    }
    graphics_sprite_->setBlendFunc(kBrushBlend);
    graphics_sprite_->setColor(engine::Color3B{color.r, color.g, color.b});
    graphics_sprite_->setOpacity(color.a);
}

// Colour and opacity stay as they were on the sprite. The eraser blend ignores the colour, but a
// lower opacity makes the eraser weaker.
void GraphicsBoard::SetEraser(engine::Sprite* eraser, bool clear) {
    if (eraser) {
        graphics_sprite_ = eraser;
    }
    if (ENGINE_ASSERT(graphics_sprite_, "graphics board: no eraser picture")) {
        graphics_sprite_->setBlendFunc(kEraserBlend);
    }
    // Independent of the stamp: the layer is filled even when there is no eraser picture.
    if (clear && render_texture_) {
        render_texture_->clear(0, 0, 0, 1);
    }
}

void GraphicsBoard::SetShader(const EGraphicsBoardMode& mode) {
    // Stored before the checks, so the requested mode is remembered even when no program can be
    // applied yet, and listenBackToForeground can apply it later.
    mode_ = mode;
    if (!native_sprite_ || !render_texture_) {
        return;
    }
    const ShaderFiles files = ShaderFilesOf(mode);
    engine::Shader* program =
        engine::ShaderLibrary::getInstance()->getShaderFromFiles(files.vertex, files.fragment);
    if (!program) {
        ENGINE_LOG_ERROR("graphics board: no program for mode %d; the picture keeps its program",
                         static_cast<int>(mode));
        return;
    }
    // The binding gets the texture the layer has at this moment, which is why CopyFrom calls
    // SetShader after it may have made a new layer.
    engine::ShaderBinding* binding = engine::ShaderBinding::create(program);
    binding->setUniformTexture(kPaintLayerUniform, render_texture_->getTexture());
    native_sprite_->setShaderBinding(binding);
}

// Takes the board's position as the layer's lower left corner and mirrors y. With the board at
// (100, 50) and a layer 400 high, the point (130, 80) becomes (30, 370). Anchor, scale and
// rotation do not enter. The layer must exist; the stroke methods make sure of it with CanStroke.
engine::Vec2 GraphicsBoard::PaintPoint(const engine::Vec2& point) const {
    const float height = static_cast<float>(render_texture_->getPixelsHigh());
    return engine::Vec2(point.x - getPosition().x, height - (point.y - getPosition().y));
}

// Working on a copy leaves the position of graphics_sprite_ alone while the stamp is moved along a
// stroke. The brush must exist, and its rotation is not carried over.
engine::Sprite* GraphicsBoard::MakeStamp() const {
    engine::Sprite* stamp =
        engine::Sprite::createWithTexture(graphics_sprite_->getTexture(), graphics_sprite_->getTextureRect(),
                                          graphics_sprite_->isTextureRectRotated());
    stamp->setColor(graphics_sprite_->getColor());
    stamp->setOpacity(graphics_sprite_->getOpacity());
    stamp->setBlendFunc(graphics_sprite_->getBlendFunc());
    stamp->setScaleX(graphics_sprite_->getScaleX());
    stamp->setScaleY(graphics_sprite_->getScaleY());
    // PaintPoint mirrors only the place of the stamp; this mirrors its picture, without which an
    // asymmetric brush would appear upside down on the board.
    stamp->setFlippedY(true);
    return stamp;
}

// The guard for the stroke methods, since PaintPoint and MakeStamp use these pointers unchecked. A
// missing layer is reported first, and the brush is then not looked at.
bool GraphicsBoard::CanStroke() const {
    return ENGINE_ASSERT(render_texture_, "graphics board: no paint layer") &&
           ENGINE_ASSERT(graphics_sprite_, "graphics board: no brush");
}

// Does not open the layer itself, so that BrushMove can draw a whole line between one begin and
// one end. The picture's position is overwritten, and has to be set before renderNode because the
// same stamp is moved from call to call.
void GraphicsBoard::renderBrush(engine::Sprite* picture, const engine::Vec2& point) {
    if (!ENGINE_ASSERT(picture, "graphics board: no picture to draw") || !render_texture_) {
        return;
    }
    renderBrushBefore();
    picture->setPosition(point);
    render_texture_->renderNode(picture);
    renderBrushAfter();
}

void GraphicsBoard::BrushClick(const engine::Vec2& point) {
    if (!CanStroke()) {
        return;
    }
    render_texture_->begin();
    const engine::Rect area(getPosition().x, getPosition().y,
                            static_cast<float>(render_texture_->getPixelsWide()),
                            static_cast<float>(render_texture_->getPixelsHigh()));
    // Tests the point alone, not the extent of the stamp, so a stamp near the edge may reach past
    // it. Outside the area the layer is opened and closed with nothing drawn.
    if (area.containsPoint(point)) {
        renderBrush(MakeStamp(), PaintPoint(point));
    }
    render_texture_->end();
}

void GraphicsBoard::BrushMove(const engine::Vec2& from, const engine::Vec2& to) {
    if (!CanStroke()) {
        return;
    }
    render_texture_->begin();
    const float distance = from.distance(to);
    // A line of one point or less leaves no stamp. Above that, count is at least 1, so the
    // division below never meets zero.
    if (distance > 1.0f) {
        // One stamp serves every point of the line: the points share its texture, colour and blend
        // function, so the renderer draws them as one batch.
        const int count = static_cast<int>(distance);
        engine::Sprite* stamp = MakeStamp();
        for (int i = 0; i < count; ++i) {
            // Runs from 0 to just under 1. A distance of 10.5 gives 10 stamps 1.05 apart, the
            // first at from and the last 9.45 along; leaving out the end keeps joined lines from
            // stamping the joint twice.
            const float t = static_cast<float>(i) / static_cast<float>(count);
            renderBrush(stamp, PaintPoint(from + (to - from) * t));
        }
    }
    render_texture_->end();
}

// Draws a short move at once if nothing is waiting, and otherwise only queues; the drawing then
// happens in BrushMoveIntelligentUpdate.
void GraphicsBoard::BrushMoveIntelligent(const engine::Vec2& from, const engine::Vec2& to) {
    if (!CanStroke()) {
        return;
    }
    float distance = from.distance(to);
    if (distance < 1.0f) {
        return;
    }
    if (distance <= kPieceLength && pending_segments_.empty()) {
        BrushMove(from, to);
        return;
    }
    // Pieces of 200 points, oldest first; a short move waits behind the pieces already pending so that
    // strokes are drawn in the order they were made.
    engine::Vec2 start = from;
    // The distance left is also the length from start to the end, so the fraction always yields a
    // 200 point step. A move of 450 gives pieces of 200, 200 and 50; one of exactly 400 gives two
    // of 200, the second pushed after the loop.
    while (distance > kPieceLength) {
        const engine::Vec2 next = start + (to - start) * (kPieceLength / distance);
        pending_segments_.push_back({start, next});
        start = next;
        distance -= kPieceLength;
    }
    if (distance > 0.0f) {
        pending_segments_.push_back({start, to});
    }
    // The step is registered once per board and stays registered, idling while the queue is empty.
    if (!intelligent_scheduled_) {
        schedule([this](float dt) { BrushMoveIntelligentUpdate(dt); }, 0.0f, kIntelligentStepKey);
        intelligent_scheduled_ = true;
    }
}

void GraphicsBoard::BrushMoveIntelligentUpdate(float /*dt*/) {
    if (pending_segments_.empty()) {
        return;
    }
    // Copied, not referenced, because pop_front destroys the element before BrushMove uses its
    // points.
    const Segment piece = pending_segments_.front();
    pending_segments_.pop_front();
    BrushMove(piece.from, piece.to);
}

// A piece leaves the queue in the same step that draws it, so an empty queue means no drawing is
// outstanding.
bool GraphicsBoard::IsBrushIntelligentDone() const {
    return pending_segments_.empty();
}

void GraphicsBoard::ClearRenderTexture() {
    if (render_texture_) {
        render_texture_->clear(0, 0, 0, 0);
    }
}

void GraphicsBoard::ClearRenderTextureSlowly() {
    if (!render_texture_) {
        return;
    }
    // Back to full, so that a second slow clear does not start from the zero the last one ended
    // on.
    clear_alpha_ = 1.0f;
    schedule([this](float dt) { ClearRenderScheduleCallback(dt); }, 0.0f, kSlowClearKey);
}

// Each step multiplies what the previous steps left, so the fade is faster than linear. With dt at
// 0.1 the alpha goes 0.95, then 0.90, and after two steps 0.855 of the paint remains.
void GraphicsBoard::ClearRenderScheduleCallback(float dt) {
    if (!render_texture_) {
        return;
    }
    clear_alpha_ -= dt * kSlowClearPerSecond;
    // A dot over the whole layer scales the paint inside its circle by the progress; its square's corners
    // carry transparent black and wipe the paint there at once.
    const float width = static_cast<float>(render_texture_->getPixelsWide());
    const float height = static_cast<float>(render_texture_->getPixelsHigh());
    engine::ShapeNode* dot = engine::ShapeNode::create(2.0f);
    dot->setBlendFunc(kSlowClearBlend);
    // Half the longer side makes the dot's square cover the layer: 600 by 400 gives a radius of
    // 300. The alpha is held at 0 because the last step usually overshoots below it.
    dot->drawDot(engine::Vec2(width * 0.5f, height * 0.5f), std::max(width, height) * 0.5f,
                 engine::Color4F(0, 0, 0, std::max(clear_alpha_, 0.0f)));
    render_texture_->begin();
    render_texture_->renderNode(dot);
    render_texture_->end();
    // Checked after drawing, so that the step with alpha 0 still wipes the last traces before the
    // schedule ends.
    if (clear_alpha_ <= 0.0f) {
        unschedule(kSlowClearKey);
    }
}

void GraphicsBoard::ReplaceDisplay(engine::Sprite* picture) {
    if (!ENGINE_ASSERT(picture, "graphics board: no picture to show") || !render_texture_) {
        return;
    }
    // Has to come first: kUndoBlend adds the picture to what the layer keeps, and only on an empty
    // layer is the result the picture alone.
    render_texture_->clear(0, 0, 0, 0);
    render_texture_->begin();
    // The caller's sprite is altered: blend function, anchor and, through renderBrush, position.
    // It is drawn without a flip or scaling here, so it must already have the layer's size and
    // upside down orientation.
    picture->setBlendFunc(kUndoBlend);
    picture->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    renderBrush(picture, engine::Vec2(static_cast<float>(render_texture_->getPixelsWide()) * 0.5f,
                                      static_cast<float>(render_texture_->getPixelsHigh()) * 0.5f));
    render_texture_->end();
}

// The picture and brush textures are set from the other board's, but the paint is redrawn into
// this board's own layer, so later strokes on one do not show on the other.
void GraphicsBoard::CopyFrom(const GraphicsBoard* other) {
    if (!ENGINE_ASSERT(other && other->native_sprite_ && other->render_texture_,
                       "graphics board: nothing to copy from") ||
        !native_sprite_) {
        return;
    }
    // 1. The pictures take the other board's textures.
    engine::Texture* picture = other->native_sprite_->getTexture();
    native_sprite_->setTexture(picture);
    native_sprite_->setTextureRect(other->native_sprite_->getTextureRect());
    // Only texture and rectangle are taken; a brush already here keeps its own colour, opacity and
    // blend function.
    if (other->graphics_sprite_) {
        if (!graphics_sprite_) {
            graphics_sprite_ = engine::Sprite::createWithTexture(other->graphics_sprite_->getTexture());
        }
        graphics_sprite_->setTexture(other->graphics_sprite_->getTexture());
        graphics_sprite_->setTextureRect(other->graphics_sprite_->getTextureRect());
    }
    // 2. A paint layer of the other's size with the other's paint in it, texel for texel: its texture
    //    drawn flipped, as its own sprite shows it.
    engine::RenderTexture* source = other->render_texture_.get();
    if (!render_texture_ || render_texture_->getPixelsWide() != source->getPixelsWide() ||
        render_texture_->getPixelsHigh() != source->getPixelsHigh()) {
        // The old layer is let go before the result is known. If creation fails the board has no
        // layer, and CanStroke refuses strokes from then on.
        render_texture_ = engine::RenderTexture::create(source->getPixelsWide(), source->getPixelsHigh());
        if (!render_texture_) {
            return;
        }
    }
    // A reused layer still holds old paint, which would show through wherever the copied paint is
    // transparent.
    render_texture_->clear(0, 0, 0, 0);
    engine::Sprite* paint = engine::Sprite::createWithTexture(source->getTexture());
    paint->setFlippedY(true);
    paint->setBlendFunc(kBrushBlend);
    render_texture_->begin();
    renderBrush(paint, engine::Vec2(static_cast<float>(source->getPixelsWide()) * 0.5f,
                                    static_cast<float>(source->getPixelsHigh()) * 0.5f));
    render_texture_->end();
    // 3. The mode, with the program bound to the new paint layer.
    SetShader(other->mode_);
}

bool GraphicsBoard::SaveBlendTex() {
    if (!ENGINE_ASSERT(render_texture_, "graphics board: no paint layer to save")) {
        return false;
    }
    // The name is fixed, so every save of any board goes to the same path.
    const std::string path = engine::Files::getInstance()->getWritablePath() + kBlendTexStem + ".png";
    const bool saved = render_texture_->saveToFile(path);
    if (saved) {
        ENGINE_LOG_INFO("graphics board: paint layer written to %s", path.c_str());
    }
    return saved;
}

// Fetches the program again and makes a new binding; the paint itself is not redrawn.
void GraphicsBoard::listenBackToForeground(engine::Ref* /*object*/) {
    SetShader(mode_);
}

void GraphicsBoard::listenEnterToBackground(engine::Ref* /*object*/) {}

engine::Size GraphicsBoard::graphics_board_size() const {
    if (!ENGINE_ASSERT(render_texture_, "graphics board: no paint layer")) {
        return engine::Size::ZERO;
    }
    return engine::Size(static_cast<float>(render_texture_->getPixelsWide()),
                        static_cast<float>(render_texture_->getPixelsHigh()));
}

// Null before a successful initialisation. CopyFrom can replace the layer, so fetch the pointer
// anew instead of storing it.
engine::RenderTexture* GraphicsBoard::render_texture() const {
    return render_texture_.get();
}

engine::Sprite* GraphicsBoard::native_sprite() const {
    return native_sprite_.get();
}

engine::Sprite* GraphicsBoard::graphics_sprite() const {
    return graphics_sprite_.get();
}

// The node moves first because the world transform read below must include the new position.
// Strokes do not depend on the layer's position: PaintPoint works from the board's.
void GraphicsBoard::setPosition(const engine::Vec2& position) {
    Node::setPosition(position);
    if (render_texture_) {
        const engine::Size& size = getContentSize();
        render_texture_->setPosition(getWorldTransform().apply(engine::Vec2::ZERO) +
                                     engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    }
}

void GraphicsBoard::setAnchorPoint(const engine::Vec2& anchor) {
    Node::setAnchorPoint(anchor);
    // Before initialisation there is no picture yet; InitWithFile gives it the board's anchor
    // later.
    if (native_sprite_) {
        native_sprite_->setAnchorPoint(anchor);
    }
}
