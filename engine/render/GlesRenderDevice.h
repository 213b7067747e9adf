// GlesRenderDevice: the render device on OpenGL ES 2.0. It draws on the context that is current when
// its calls are made (the host makes the context: a window's, or the headless one); it keeps one vertex
// and one index buffer for every batch, made on the first draw. The context must still be current when
// the device and the objects made on it end.
// Depends on: render/RenderDevice, GLES 2.
#pragma once

#include "render/RenderDevice.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

class GlesRenderDevice final : public RenderDevice {
public:
    GlesRenderDevice() = default;
    ~GlesRenderDevice() override;
    void restartOnNewContext() override;
    GlesRenderDevice(const GlesRenderDevice&) = delete;
    GlesRenderDevice& operator=(const GlesRenderDevice&) = delete;

    bool draws() const override { return true; }
    // True when the context reports GL_EXT_texture_compression_s3tc (asked once).
    bool acceptsBlocks(PixelFormat format) override;
    // The extensions to go by instead of the GL's (tests hide or claim some with it); none: the GL's.
    void useExtensionList(std::optional<std::string> extensions);

    unsigned int createTexture(const std::uint8_t* pixels, int width, int height,
                               PixelFormat format) override;
    void setTextureFilter(unsigned int texture, TextureFilter filter) override;
    void deleteTexture(unsigned int texture) override;

    unsigned int createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                               const std::string& description) override;
    void deleteProgram(unsigned int program) override;
    int getUniformLocation(unsigned int program, const std::string& name) override;
    void useProgram(unsigned int program) override;
    void setUniformInt(int location, int value) override;
    void setUniformFloat(int location, float value) override;
    void setUniformVec2(int location, float x, float y) override;
    void setUniformVec4(int location, const Color4F& value) override;
    void setUniformMatrix4(int location, const float* matrix) override;
    void bindTexture(int unit, unsigned int texture) override;

    unsigned int createFramebuffer(unsigned int texture, int width, int height) override;
    void deleteFramebuffer(unsigned int framebuffer) override;
    void bindFramebuffer(unsigned int framebuffer, const Rect& viewport) override;

    void resetState() override;
    void clear(const Color4F& color) override;
    void setBlendFunc(const BlendFunc& blend) override;
    void drawTriangles(const Vertex* vertices, std::size_t vertexCount, const std::uint16_t* indices,
                       std::size_t indexCount) override;
    void drawQuads(const Vertex* vertices, std::size_t quadCount) override;

    void markStencil(unsigned int bit) override;
    void testStencil(unsigned int mask, unsigned int reference) override;
    void stopStencil() override;
    void setColorWrites(bool on) override;

    bool readPixels(int x, int y, int width, int height, std::uint8_t* out) override;
    void finish() override;

private:
    // Uploads the vertices and points the attributes at them.
    void uploadVertices(const Vertex* vertices, std::size_t vertexCount);

    // The kinds of blocks the context takes, read from its extensions (whole names) when first asked; a
    // kind whose upload the GL refused is dropped.
    struct BlockKinds {
        bool known = false;
        bool s3tc = false;
        bool astc = false;
    };
    BlockKinds blockKinds_;
    std::optional<std::string> extensionList_;
    unsigned int vertexBuffer_ = 0;
    unsigned int indexBuffer_ = 0;
    // The indices of kMaxQuadsPerDraw quads, uploaded once.
    unsigned int quadIndexBuffer_ = 0;
    // A framebuffer made here: its size, its texture, and its depth and stencil renderbuffer once a stencil
    // mark has asked for one (0 until then), deleted with it.
    struct Framebuffer {
        int width = 0;
        int height = 0;
        unsigned int texture = 0;
        unsigned int depthStencil = 0;
    };
    // Makes and attaches the depth and stencil renderbuffer of the bound framebuffer.
    void attachDepthStencil(unsigned int framebuffer, Framebuffer& target);
    std::unordered_map<unsigned int, Framebuffer> framebuffers_;

    // A texture made without pixels has no storage until it is first used: bound for a draw, drawn into
    // or read from. Clearing its render target until then only records the colour it will start with,
    // so a target made in advance (a screen's layout made at loading) takes no memory while it waits.
    struct UnstoredTexture {
        int width = 0;
        int height = 0;
        // The framebuffer drawing into it, 0 while none.
        unsigned int framebuffer = 0;
        bool cleared = false;
        Color4F clearColor;
    };
    std::unordered_map<unsigned int, UnstoredTexture> unstoredTextures_;
    // The bound framebuffer's texture while that texture has no storage (0 otherwise).
    unsigned int boundUnstored_ = 0;
    // Gives the texture its storage and the colour it was cleared to, attaches it to its framebuffer and
    // leaves the bindings as they were.
    void storeTexture(unsigned int texture);
    // The bound framebuffer is about to be drawn into or read.
    void storeBoundTarget() {
        if (boundUnstored_) {
            storeTexture(boundUnstored_);
        }
    }
};

} // namespace engine
