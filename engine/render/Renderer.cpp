#include "render/Renderer.h"

#include "base/Log.h"
#include "render/Bitmap.h"
#include "render/Shader.h"
#include "render/ShaderLibrary.h"

#include <GLES2/gl2.h>

#include <atomic>
#include <cstddef>

namespace engine {

namespace {

// Programs remember the projection they last loaded by this number, shared by every renderer.
std::uint64_t nextProjectionVersion() {
    static std::atomic<std::uint64_t> version{0};
    return ++version;
}

// Column-major orthographic projection of (0..width, 0..height) onto clip space.
std::array<float, 16> orthographic(const Size& size) {
    std::array<float, 16> m{};
    m[0] = 2.0f / size.width;
    m[5] = 2.0f / size.height;
    m[10] = -1.0f;
    m[12] = -1.0f;
    m[13] = -1.0f;
    m[15] = 1.0f;
    return m;
}

constexpr std::size_t kMaxBatchVertices = 65536;
constexpr std::size_t kMaxClipLayers = 8;

} // namespace

Renderer::Renderer() = default;

bool Renderer::hasCurrentContext() {
    // Without a current context GL answers every query with nothing.
    return glGetString(GL_VERSION) != nullptr;
}

Renderer::~Renderer() {
    if (vertexBuffer_) {
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
        glDeleteTextures(1, &whiteTexture_);
    }
}

bool Renderer::init() {
    ShaderLibrary* cache = ShaderLibrary::getInstance();
    defaultProgram_ = cache->getShader(Shader::SHADER_POSITION_TEXTURE_COLOR);
    alphaTestProgram_ = cache->getShader(Shader::SHADER_POSITION_TEXTURE_COLOR_ALPHA_TEST);
    if (!defaultProgram_ || !alphaTestProgram_) {
        ENGINE_LOG_ERROR("renderer: the built-in programs cannot be built");
        return false;
    }
    stencilOverride_ = ShaderBinding::create(alphaTestProgram_.get());
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    vertices_.reserve(4096);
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
    bindTarget(windowTarget_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_BLEND);
    glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    // The stencil needs no clearing: every clip layer clears its own bit before marking it.
    glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::endFrame() {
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
    flush();
    // Clip layers belong to the target they were marked in; the new target starts unclipped.
    glDisable(GL_STENCIL_TEST);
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
    if (!clipLayers_.empty() && !writingStencil_) {
        glEnable(GL_STENCIL_TEST);
        applyStencilTest();
    }
}

void Renderer::bindTarget(const Target& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(static_cast<GLint>(target.viewport.origin.x), static_cast<GLint>(target.viewport.origin.y),
               static_cast<GLsizei>(target.viewport.size.width),
               static_cast<GLsizei>(target.viewport.size.height));
    projection_ = orthographic(target.projectionSize);
    projectionVersion_ = nextProjectionVersion();
}

void Renderer::clearTarget(const Color4F& color) {
    flush();
    glClearColor(color.r, color.g, color.b, color.a);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT);
}

Bitmap* Renderer::readPixels(int x, int y, int width, int height) {
    flush();
    if (!ENGINE_ASSERT(width > 0 && height > 0, "read-back of an empty rectangle")) {
        return nullptr;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Everything the renderer draws is premultiplied; GL hands the bottom row first.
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
    if (state.programState == batch_.programState) {
        return true;
    }
    return state.programState && batch_.programState &&
           state.programState->hasSameValues(*batch_.programState);
}

void Renderer::prepareBatch(const DrawState& state, std::size_t vertexCount) {
    if (!indices_.empty() && (!sameBatch(state) || vertices_.size() + vertexCount > kMaxBatchVertices)) {
        flush();
    }
    batch_ = state;
}

void Renderer::drawQuads(const Quad* quads, std::size_t count, const DrawState& state) {
    // A single submission larger than one batch is split.
    const std::size_t maxQuads = kMaxBatchVertices / 4;
    while (count > 0) {
        const std::size_t take = count < maxQuads ? count : maxQuads;
        prepareBatch(state, take * 4);
        for (std::size_t i = 0; i < take; ++i) {
            const auto base = static_cast<std::uint16_t>(vertices_.size());
            const Quad& q = quads[i];
            vertices_.insert(vertices_.end(), {q.bl, q.br, q.tl, q.tr});
            indices_.insert(indices_.end(),
                            {base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2),
                             static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 1),
                             static_cast<std::uint16_t>(base + 3)});
        }
        quads += take;
        count -= take;
    }
}

void Renderer::drawTriangles(const Vertex* vertices, std::size_t vertexCount, const std::uint16_t* indices,
                             std::size_t indexCount, const DrawState& state) {
    if (!ENGINE_ASSERT(vertexCount <= kMaxBatchVertices, "too many vertices in one shape")) {
        return;
    }
    prepareBatch(state, vertexCount);
    const auto base = static_cast<std::uint16_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    for (std::size_t i = 0; i < indexCount; ++i) {
        indices_.push_back(static_cast<std::uint16_t>(base + indices[i]));
    }
}

void Renderer::flush() {
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    // 1. The program: a stencil with an alpha threshold replaces every program by the alpha test.
    const ShaderBinding* state = batch_.programState;
    Shader* program = batch_.program ? batch_.program : defaultProgram_.get();
    if (state) {
        program = state->getShader();
    }
    const bool alphaTest = !clipLayers_.empty() && writingStencil_ && stencilAlphaTest_;
    if (alphaTest) {
        state = stencilOverride_.get();
        program = alphaTestProgram_.get();
    }
    program->use(projection_.data(), projectionVersion_);
    if (state) {
        state->applyUniforms();
    }
    // 2. Texture and blend function.
    glBindTexture(GL_TEXTURE_2D, batch_.texture ? batch_.texture : whiteTexture_);
    glBlendFunc(batch_.blend.src, batch_.blend.dst);
    // 3. Vertices and indices.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(Shader::ATTRIB_POSITION);
    glEnableVertexAttribArray(Shader::ATTRIB_COLOR);
    glEnableVertexAttribArray(Shader::ATTRIB_TEXCOORD);
    glVertexAttribPointer(Shader::ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(Shader::ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(Shader::ATTRIB_TEXCOORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, texCoord)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint16_t)),
                 indices_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    drawnQuads_ += static_cast<int>(indices_.size() / 6);
    vertices_.clear();
    indices_.clear();
}

bool Renderer::beginStencil(bool inverted, float alphaThreshold) {
    if (!ENGINE_ASSERT(clipLayers_.size() < kMaxClipLayers,
                       "clipping nested deeper than the stencil allows")) {
        return false;
    }
    flush();
    const unsigned int bit = 1u << clipLayers_.size();
    clipLayers_.push_back(ClipLayer{bit, inverted});
    writingStencil_ = true;
    stencilAlphaTest_ = alphaThreshold < 1.0f;
    if (stencilAlphaTest_) {
        stencilOverride_->setUniformFloat("u_alphaValue", alphaThreshold);
    }
    // Clear this layer's bit, then mark it wherever the stencil draws, writing no colour.
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_NEVER, static_cast<GLint>(bit), bit);
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    return true;
}

void Renderer::beginClippedContent() {
    flush();
    writingStencil_ = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    applyStencilTest();
}

void Renderer::endClipping() {
    flush();
    if (!ENGINE_ASSERT(!clipLayers_.empty(), "clipping ended without a layer")) {
        return;
    }
    clipLayers_.pop_back();
    writingStencil_ = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (clipLayers_.empty()) {
        glDisable(GL_STENCIL_TEST);
    } else {
        applyStencilTest();
    }
}

void Renderer::applyStencilTest() const {
    unsigned int mask = 0;
    unsigned int reference = 0;
    for (const ClipLayer& layer : clipLayers_) {
        mask |= layer.bit;
        if (!layer.inverted) {
            reference |= layer.bit;
        }
    }
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(reference), mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

} // namespace engine
