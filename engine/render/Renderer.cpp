/*
 * Gathers quads and triangles in one vertex buffer and passes them to the device in batches. A
 * batch is flushed when the draw state changes, when the buffer is full, and before a change of
 * target or clipping, a clear or a read-back, so that draws keep their order. It starts as quads
 * alone, drawn with the device's own indices, and gets indices here once triangles join it. Render
 * targets and clip layers are stacks, so their begin and end calls must pair up. init() must
 * succeed before anything is drawn.
 */
#include "render/Renderer.h"

#include "base/Log.h"
#include "render/Bitmap.h"
#include "render/RenderDevice.h"
#include "render/Shader.h"
#include "render/ShaderLibrary.h"

#include <algorithm>
#include <atomic>
#include <cstddef>

namespace engine {

namespace {

// Programs remember the projection they last loaded by this number, shared by every renderer.
std::uint64_t nextProjectionVersion() {
    // Atomic, so renderers on different threads never get the same number; the first is 1.
    static std::atomic<std::uint64_t> version{0};
    return ++version;
}

// Column-major orthographic projection of (0..width, 0..height) onto clip space.
std::array<float, 16> orthographic(const Size& size) {
    // x becomes 2x / width - 1: at width 800, x = 0, 400 and 800 give -1, 0 and 1. Neither side of
    // the size may be zero.
    std::array<float, 16> m{};
    m[0] = 2.0f / size.width;
    m[5] = 2.0f / size.height;
    m[10] = -1.0f;
    m[12] = -1.0f;
    m[13] = -1.0f;
    m[15] = 1.0f;
    return m;
}

// As many vertices as a 16-bit index can address, 0 to 65535.
constexpr std::size_t kMaxBatchVertices = 65536;
constexpr std::size_t kMaxBatchQuads = RenderDevice::kMaxQuadsPerDraw;
static_assert(kMaxBatchQuads * 4 <= kMaxBatchVertices, "a batch of quads fits the vertex buffer");
static_assert(sizeof(Quad) == 4 * sizeof(Vertex), "quads are copied as their four vertices");

// The corners of quad q, as two triangles: bl-br-tl and tl-br-tr.
void appendQuadIndices(std::vector<std::uint16_t>& indices, std::size_t firstVertex) {
    // The second quad starts at vertex 4 and gives 4, 5, 6, 6, 5, 7. Batches stop at 65536
    // vertices, so base + 3 still fits 16 bits.
    const auto base = static_cast<std::uint16_t>(firstVertex);
    indices.insert(indices.end(),
                   {base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2),
                    static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 1),
                    static_cast<std::uint16_t>(base + 3)});
}
// Each layer owns one stencil bit, so eight layers use the bits of 0xFF.
constexpr std::size_t kMaxClipLayers = 8;

} // namespace

Renderer::Renderer(RenderDevice& device)
    : device_(device) {}

Renderer::~Renderer() = default;

bool Renderer::init(ShaderLibrary& shaders) {
    // Programs and textures are made on the installed device but drawn on device_; ids of one mean
    // nothing to the other.
    if (!ENGINE_ASSERT(RenderDevice::installed() == &device_,
                       "renderer initialised on a device not installed")) {
        return false;
    }
    defaultProgram_ = shaders.getShader(Shader::SHADER_POSITION_TEXTURE_COLOR);
    alphaTestProgram_ = shaders.getShader(Shader::SHADER_POSITION_TEXTURE_COLOR_ALPHA_TEST);
    if (!defaultProgram_ || !alphaTestProgram_) {
        ENGINE_LOG_ERROR("renderer: the built-in programs cannot be built");
        return false;
    }
    stencilOverride_ = ShaderBinding::create(alphaTestProgram_.get());
    const std::uint8_t white[4] = {255, 255, 255, 255};
    whiteTexture_ = Texture::createWithData(white, 1, 1, true);
    if (!whiteTexture_) {
        return false;
    }
    whiteTexture_->setAliasTexParameters();
    device_.resetState();
    // Sized once: vertexData_, vertexEnd_ and quadEnd_ point into this storage and would dangle if
    // it were reallocated.
    vertices_.resize(kMaxBatchVertices);
    vertexData_ = vertices_.data();
    vertexEnd_ = vertexData_;
    quadEnd_ = vertexData_;
    indices_.reserve(6144);
    return true;
}

void Renderer::setWindowTarget(unsigned int framebuffer, const Rect& viewport, const Size& designSize) {
    windowTarget_ = Target{framebuffer, viewport, designSize};
}

void Renderer::beginFrame() {
    drawCalls_ = 0;
    drawnQuads_ = 0;
    targets_.clear();
    clipLayers_.clear();
    // Bound before the clear, which acts on whichever framebuffer is bound.
    bindTarget(windowTarget_);
    device_.resetState();
    // The stencil needs no clearing: every clip layer clears its own bit before marking it.
    device_.clear(clearColor_);
}

void Renderer::endFrame() {
    // Comes before the counts are saved, so the last batch is included in them.
    flush();
    if (!targets_.empty()) {
        ENGINE_LOG_WARN("renderer: %zu render target(s) still open at the end of the frame", targets_.size());
        targets_.clear();
        bindTarget(windowTarget_);
    }
    lastDrawCalls_ = drawCalls_;
    lastDrawnQuads_ = drawnQuads_;
}

void Renderer::pushRenderTarget(unsigned int framebuffer, int width, int height) {
    // Pending draws belong to the target still bound.
    flush();
    // Clip layers belong to the target they were marked in; the new target starts unclipped.
    device_.stopStencil();
    const Size size(static_cast<float>(width), static_cast<float>(height));
    targets_.push_back(Target{framebuffer, Rect(Vec2::ZERO, size), size});
    bindTarget(targets_.back());
}

void Renderer::popRenderTarget() {
    flush();
    if (!ENGINE_ASSERT(!targets_.empty(), "render target popped without a push")) {
        return;
    }
    targets_.pop_back();
    bindTarget(targets_.empty() ? windowTarget_ : targets_.back());
    // pushRenderTarget() switched the stencil test off, so it is set again for the layers still
    // open.
    if (!clipLayers_.empty() && !writingStencil_) {
        applyStencilTest();
    }
}

void Renderer::bindTarget(const Target& target) {
    device_.bindFramebuffer(target.framebuffer, target.viewport);
    projection_ = orthographic(target.projectionSize);
    // A new number makes programs load this projection instead of keeping the previous target's.
    projectionVersion_ = nextProjectionVersion();
}

void Renderer::clearTarget(const Color4F& color) {
    flush();
    device_.clear(color);
}

Bitmap* Renderer::readPixels(int x, int y, int width, int height) {
    flush();
    if (!ENGINE_ASSERT(width > 0 && height > 0, "read-back of an empty rectangle")) {
        return nullptr;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    if (!device_.readPixels(x, y, width, height, pixels.data())) {
        ENGINE_LOG_ERROR("read-back of %dx%d pixels failed", width, height);
        return nullptr;
    }
    // Everything the renderer draws is premultiplied; the device hands the bottom row first.
    Bitmap* image = Bitmap::create();
    image->initWithRawData(pixels.data(), width, height, true);
    image->flipVertically();
    return image;
}

bool Renderer::sameBatch(const DrawState& state) const {
    if (state.texture != batch_.texture || !(state.blend == batch_.blend) ||
        state.program != batch_.program) {
        return false;
    }
    // Covers two null bindings as well. Distinct bindings still share a batch when their values
    // are equal, but a null one never matches a non-null one.
    if (state.programState == batch_.programState) {
        return true;
    }
    return state.programState && batch_.programState &&
           state.programState->hasSameValues(*batch_.programState);
}

void Renderer::prepareBatch(const DrawState& state, std::size_t vertexCount) {
    const std::size_t inBatch = this->vertexCount();
    // An empty batch accepts any state. The flush must precede the assignment below, because it
    // draws with the old batch_.
    if (inBatch > 0 && (inBatch + vertexCount > kMaxBatchVertices || !sameBatch(state))) {
        flush();
    }
    batch_ = state;
    batchKey_ = state.key();
}

// Gives the quads gathered so far explicit indices, 12 for 8 vertices, so that triangles can
// follow them. It reads every four vertices as a quad, so it must run before other shapes are
// added.
void Renderer::writeQuadIndices() {
    indices_.clear();
    for (std::size_t v = 0; v < vertexCount(); v += 4) {
        appendQuadIndices(indices_, v);
    }
    quadsOnly_ = false;
    quadEnd_ = vertexData_;
}

void Renderer::drawQuads(const Quad* quads, std::size_t count, const DrawState& state) {
    // A single submission larger than one batch is split.
    while (count > 0) {
        prepareBatch(state, 4);
        // From an empty batch, 20000 quads go as 16384 and then 3616: on the second pass
        // prepareBatch() finds the buffer full and flushes it.
        const std::size_t room =
            quadsOnly_ ? kMaxBatchQuads - vertexCount() / 4 : (kMaxBatchVertices - vertexCount()) / 4;
        const std::size_t take = count < room ? count : room;
        if (take == 0) {
            flush();
            continue;
        }
        // Done before the copy, while vertexCount() is still the position of the first new vertex.
        if (!quadsOnly_) {
            for (std::size_t i = 0; i < take; ++i) {
                appendQuadIndices(indices_, vertexCount() + i * 4);
            }
        }
        vertexEnd_ = std::copy(&quads[0].bl, &quads[0].bl + take * 4, vertexEnd_);
        quads += take;
        count -= take;
    }
    // quadEnd_ opens to the end of the buffer only for a non-empty batch of quads alone whose
    // state has a key; otherwise it stays at the start.
    quadEnd_ = quadsOnly_ && vertexEnd_ != vertexData_ && batchKey_ != DrawState::NO_KEY
                   ? vertexData_ + kMaxBatchQuads * 4
                   : vertexData_;
}

void Renderer::drawTriangles(const Vertex* vertices, std::size_t vertexCount, const std::uint16_t* indices,
                             std::size_t indexCount, const DrawState& state) {
    // A shape is not split, since its indices may refer to any of its vertices.
    if (!ENGINE_ASSERT(vertexCount <= kMaxBatchVertices, "too many vertices in one shape")) {
        return;
    }
    prepareBatch(state, vertexCount);
    // Checked after prepareBatch(), whose flush may have started a new quads-only batch.
    if (quadsOnly_) {
        writeQuadIndices();
    }
    // Taken before the copy: with 8 vertices in the batch, the shape's index 2 becomes 10.
    const auto base = static_cast<std::uint16_t>(this->vertexCount());
    vertexEnd_ = std::copy(vertices, vertices + vertexCount, vertexEnd_);
    for (std::size_t i = 0; i < indexCount; ++i) {
        indices_.push_back(static_cast<std::uint16_t>(base + indices[i]));
    }
}

void Renderer::flush() {
    if (vertexEnd_ == vertexData_) {
        return;
    }
    // 1. The program: a stencil with an alpha threshold replaces every program by the alpha test.
    const ShaderBinding* state = batch_.programState;
    Shader* program = batch_.program ? batch_.program : defaultProgram_.get();
    // A binding's own shader takes precedence over the program named in the state.
    if (state) {
        program = state->getShader();
    }
    // Applies only while the stencil shape is being marked; the clipped content keeps its own
    // programs.
    const bool alphaTest = !clipLayers_.empty() && writingStencil_ && stencilAlphaTest_;
    if (alphaTest) {
        state = stencilOverride_.get();
        program = alphaTestProgram_.get();
    }
    if (!ENGINE_ASSERT(program->getDevice() == &device_, "a program of another render device")) {
        // The batch is dropped, not left to fail again at the next flush.
        endBatch();
        return;
    }
    // Must come before applyUniforms(), as uniforms go to the program in use.
    program->use(projection_.data(), projectionVersion_);
    if (state) {
        state->applyUniforms();
    }
    // 2. Texture and blend function.
    device_.bindTexture(0, batch_.texture ? batch_.texture : getWhiteTexture());
    device_.setBlendFunc(batch_.blend);
    // 3. Vertices, and indices unless the batch is quads alone.
    if (quadsOnly_) {
        device_.drawQuads(vertices_.data(), vertexCount() / 4);
        drawnQuads_ += static_cast<int>(vertexCount() / 4);
    } else {
        device_.drawTriangles(vertices_.data(), vertexCount(), indices_.data(), indices_.size());
        // Six indices count as one quad, so three loose triangles (9 indices) add 1.
        drawnQuads_ += static_cast<int>(indices_.size() / 6);
    }
    ++drawCalls_;
    endBatch();
}

void Renderer::endBatch() {
    vertexEnd_ = vertexData_;
    quadEnd_ = vertexData_;
    quadsOnly_ = true;
    indices_.clear();
}

bool Renderer::beginStencil(bool inverted, float alphaThreshold) {
    if (!ENGINE_ASSERT(clipLayers_.size() < kMaxClipLayers,
                       "clipping nested deeper than the stencil allows")) {
        return false;
    }
    flush();
    // Nested layers get bits 1, 2, 4 and so on, leaving the marks of outer layers intact.
    const unsigned int bit = 1u << clipLayers_.size();
    clipLayers_.push_back(ClipLayer{bit, inverted});
    writingStencil_ = true;
    // A threshold of 1 or more leaves the alpha test off.
    stencilAlphaTest_ = alphaThreshold < 1.0f;
    if (stencilAlphaTest_) {
        stencilOverride_->setUniformFloat("u_alphaValue", alphaThreshold);
    }
    // Clear this layer's bit, then mark it wherever the stencil draws, writing no colour.
    device_.markStencil(bit);
    return true;
}

void Renderer::beginClippedContent() {
    // Draws the stencil shape while writingStencil_ is still true, which flush() reads to choose
    // the alpha test.
    flush();
    writingStencil_ = false;
    applyStencilTest();
}

void Renderer::endClipping() {
    flush();
    if (!ENGINE_ASSERT(!clipLayers_.empty(), "clipping ended without a layer")) {
        return;
    }
    clipLayers_.pop_back();
    writingStencil_ = false;
    if (clipLayers_.empty()) {
        // stopStencil() leaves colour writes as they are, and markStencil() may have turned them
        // off.
        device_.setColorWrites(true);
        device_.stopStencil();
    } else {
        applyStencilTest();
    }
}

// Combines all open layers into one test: a normal layer on bit 1 and an inverted one on bit 2
// give mask 3 and reference 1, so draws land where the first is marked and the second is not.
void Renderer::applyStencilTest() const {
    unsigned int mask = 0;
    unsigned int reference = 0;
    for (const ClipLayer& layer : clipLayers_) {
        mask |= layer.bit;
        if (!layer.inverted) {
            reference |= layer.bit;
        }
    }
    device_.testStencil(mask, reference);
}

} // namespace engine
