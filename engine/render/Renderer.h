// Renderer: draws the scene's quads and triangles in batches on a render device. Nodes hand over
// vertices already transformed to design coordinates; consecutive submissions share one draw call while
// the texture, the blend function, the program and its uniform values stay the same. Clipping stencils
// and render targets flush the batch when they change. The renderer counts draw calls and quads per
// frame, whichever device it draws on (the null device counts what it would have drawn).
// Depends on: base/, render/ (the device, programs).
#pragma once

#include "base/Color.h"
#include "base/Rect.h"
#include "base/RefPtr.h"
#include "base/Size.h"
#include "render/BlendFunc.h"
#include "render/Quad.h"
#include "render/ShaderBinding.h"
#include "render/Texture.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

class Shader;
class ShaderLibrary;
class Bitmap;
class RenderDevice;

// What a submission is drawn with. A null program means the standard textured, coloured program; a
// program state, when given, brings its own program and uniforms.
struct DrawState {
    unsigned int texture = 0;
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
    Shader* program = nullptr;
    const ShaderBinding* programState = nullptr;

    // The state in one word, as a batch of quads compares it: the texture's name in the low half, the
    // blend factors above. A state with a program or program state of its own has no such word: its key
    // is NO_KEY, which no batch holds, and each of its quads is compared in full.
    static constexpr std::uint64_t NO_KEY = ~std::uint64_t{0};
    std::uint64_t key() const { return keyWithoutTexture() | texture; }
    // The key with the texture left out, for a drawable that keeps it and adds its texture's name at
    // each draw (a texture made again on a new context has a new one).
    std::uint64_t keyWithoutTexture() const {
        if (program || programState || blend.src > 0x7fff || blend.dst > 0x7fff) {
            return NO_KEY;
        }
        return std::uint64_t{blend.src} << 32 | std::uint64_t{blend.dst} << 48;
    }
};

class Renderer {
public:
    // The device must outlive the renderer and be the installed one while the renderer is initialised
    // (its built-in programs and white texture are made there).
    explicit Renderer(RenderDevice& device);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Creates the built-in programs (taken from `shaders`, which the host hands over: the stage's) and
    // the white texture. False when a built-in program fails.
    bool init(ShaderLibrary& shaders);
    RenderDevice& getDevice() const { return device_; }

    // The framebuffer frames go to (0 for a window, the offscreen framebuffer when headless), the part
    // of it the design area maps to (in framebuffer pixels) and the design size.
    void setWindowTarget(unsigned int framebuffer, const Rect& viewport, const Size& designSize);
    void setClearColor(const Color4F& color) { clearColor_ = color; }

    // Binds the window target and clears it; resets the frame's counters.
    void beginFrame();
    // Flushes and records the frame's counters.
    void endFrame();
    // Draw calls and quads of the last finished frame.
    int getDrawCalls() const { return lastDrawCalls_; }
    int getDrawnQuads() const { return lastDrawnQuads_; }
    // Draw calls and quads issued since the current frame began.
    int getPendingDrawCalls() const { return drawCalls_; }
    int getPendingDrawnQuads() const { return drawnQuads_; }

    // Render targets (render textures): draws after a push go into the framebuffer of width × height
    // pixels, mapped 1:1 from design coordinates, until the matching pop.
    void pushRenderTarget(unsigned int framebuffer, int width, int height);
    void popRenderTarget();
    // Clears the colour of the current target.
    void clearTarget(const Color4F& color);
    // The current target's pixels in the given rectangle (in framebuffer pixels from the bottom left) as
    // a picture, top row first; null for an empty rectangle.
    Bitmap* readPixels(int x, int y, int width, int height);

    void drawQuads(const Quad* quads, std::size_t count, const DrawState& state);
    // One quad (bottom-left, bottom-right, top-left, top-right), as drawQuads with a count of 1; `key` is
    // `state.key()`, kept by the caller beside its state.
    void addQuad(const DrawState& state, std::uint64_t key, const Quad& quad) {
        if (!joinBatch(key, quad)) {
            drawQuads(&quad, 1, state);
        }
    }
    // The common case of addQuad inline: one more quad for the batch of quads being filled with the state
    // whose key is `key` (one word compared), copied straight into the batch's buffer. False, and nothing
    // done, when the quad needs addQuad or drawQuads with its state.
    bool joinBatch(std::uint64_t key, const Quad& quad) {
        if (key == batchKey_ && vertexEnd_ < quadEnd_) {
            std::memcpy(static_cast<void*>(vertexEnd_), &quad, sizeof(Quad));
            vertexEnd_ += 4;
            return true;
        }
        return false;
    }
    // Indices refer to `vertices`.
    void drawTriangles(const Vertex* vertices, std::size_t vertexCount, const std::uint16_t* indices,
                       std::size_t indexCount, const DrawState& state);
    void flush();

    // Clipping. Between beginStencil and beginClippedContent, draws mark the stencil of a new clip
    // layer instead of colour (fragments with alpha not above `alphaThreshold` do not mark when it is
    // below 1); after beginClippedContent, draws land only inside the marked area (outside when
    // inverted) and inside every enclosing layer; endClipping drops the layer. Up to 8 layers nest.
    bool beginStencil(bool inverted, float alphaThreshold);
    void beginClippedContent();
    void endClipping();

    // A 1 × 1 opaque white texture for untextured shapes.
    unsigned int getWhiteTexture() const { return whiteTexture_ ? whiteTexture_->getName() : 0; }

private:
    struct Target {
        unsigned int framebuffer;
        Rect viewport;
        Size projectionSize;
    };
    struct ClipLayer {
        unsigned int bit;
        bool inverted;
    };

    bool sameBatch(const DrawState& state) const;
    void prepareBatch(const DrawState& state, std::size_t vertexCount);
    // Indices of the batch's quads written out, so that triangles can follow them in the same batch.
    void writeQuadIndices();
    // Empties the batch after it was drawn (or dropped).
    void endBatch();
    void bindTarget(const Target& target);
    void applyStencilTest() const;

    RenderDevice& device_;
    Target windowTarget_{0, Rect(0, 0, 1, 1), Size(1, 1)};
    std::vector<Target> targets_;
    std::array<float, 16> projection_{};
    std::uint64_t projectionVersion_ = 0;
    Color4F clearColor_{0, 0, 0, 1};

    std::size_t vertexCount() const { return static_cast<std::size_t>(vertexEnd_ - vertexData_); }

    // The batch: vertices in a buffer sized once for the largest batch, and the end of those in use. While
    // the batch holds quads alone it needs no indices (the device has them); the first triangles write
    // the quads' indices out and indices follow from there.
    std::vector<Vertex> vertices_;
    Vertex* vertexData_ = nullptr;
    Vertex* vertexEnd_ = nullptr;
    // While the batch holds quads alone, is not empty and has a one-word key, the end of the batch's
    // room for quads, up to which quads with that key may join it inline; the buffer's start otherwise.
    Vertex* quadEnd_ = nullptr;
    std::uint64_t batchKey_ = DrawState::NO_KEY;
    bool quadsOnly_ = true;
    std::vector<std::uint16_t> indices_;
    DrawState batch_;
    RefPtr<Shader> defaultProgram_;
    RefPtr<Shader> alphaTestProgram_;
    RefPtr<ShaderBinding> stencilOverride_;
    std::vector<ClipLayer> clipLayers_;
    bool writingStencil_ = false;
    bool stencilAlphaTest_ = false;

    RefPtr<Texture> whiteTexture_;
    int drawCalls_ = 0;
    int drawnQuads_ = 0;
    int lastDrawCalls_ = 0;
    int lastDrawnQuads_ = 0;
};

} // namespace engine
