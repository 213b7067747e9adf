// RenderDevice: the drawing calls the renderer, textures, programs and render targets make, behind one
// interface with two back-ends: GlesRenderDevice (OpenGL ES 2.0 on the context current when it is made)
// and NullRenderDevice (no GL at all: objects get ids, nothing is drawn). Which device is installed
// decides whether anything is drawn; no code asks GL whether a context exists. Objects remember the
// device that made them and go back to it when they end, so a device outlives its objects.
// Depends on: base/ (colours, rectangles), render/ (blend functions, vertices).
#pragma once

#include "base/Color.h"
#include "base/Rect.h"
#include "render/BlendFunc.h"
#include "render/PixelFormat.h"
#include "render/Vertex.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// How a texture is sampled between its pixels.
enum class TextureFilter {
    Linear = 0,  // blends neighbouring pixels (the default of every texture)
    Nearest = 1, // takes the nearest pixel
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // The installed device; the null device while none is (so nothing without a device touches GL).
    static RenderDevice* installed();
    // Makes `device` the one new textures, programs and render targets are made on; null installs
    // the null device again. The caller keeps ownership.
    static void install(RenderDevice* device);

    // False for a device that puts no pixels anywhere.
    virtual bool draws() const = 0;
    // The context the device drew on is gone and a new one is current: ids of the old one are dropped
    // (never deleted: the new context may hand out the same ids). Objects made on the device rebuild
    // themselves afterwards (ContextObject).
    virtual void restartOnNewContext() {}

    // --- Textures (RGBA 8888 premultiplied or not as the caller keeps it, opaque RGB 565, blocks) -------
    // Whether textures of compressed blocks in `format` (S3TC, ASTC) can be made.
    virtual bool acceptsBlocks(PixelFormat) { return false; }
    // A texture of width × height pixels in `format`, top row first (`pixels` may be null for an empty
    // one, except in blocks), clamped at its edges and linearly filtered. 0 (logged) when the size is not
    // allowed or the GL refused the upload; blocks of a kind the GL refused are not accepted any more.
    virtual unsigned int createTexture(const std::uint8_t* pixels, int width, int height,
                                       PixelFormat format) = 0;
    virtual void setTextureFilter(unsigned int texture, TextureFilter filter) = 0;
    virtual void deleteTexture(unsigned int texture) = 0;

    // --- Programs -----------------------------------------------------------------------------------
    // A program linked from GLSL ES 1.00 sources, with a_position, a_color and a_texCoord bound to the
    // attribute locations 0, 1 and 2 (the order of a Vertex) and u_texture, when it has one, on unit 0.
    // 0 (logged with `description`) when a shader does not compile or the program does not link.
    virtual unsigned int createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                       const std::string& description) = 0;
    virtual void deleteProgram(unsigned int program) = 0;
    // -1 when the program has no active uniform of that name.
    virtual int getUniformLocation(unsigned int program, const std::string& name) = 0;
    virtual void useProgram(unsigned int program) = 0;
    // Uniforms of the program in use.
    virtual void setUniformInt(int location, int value) = 0;
    virtual void setUniformFloat(int location, float value) = 0;
    virtual void setUniformVec2(int location, float x, float y) = 0;
    virtual void setUniformVec4(int location, const Color4F& value) = 0;
    // A column-major 4 × 4 matrix.
    virtual void setUniformMatrix4(int location, const float* matrix) = 0;
    // Binds the texture to a unit and leaves unit 0 active.
    virtual void bindTexture(int unit, unsigned int texture) = 0;

    // --- Framebuffers -------------------------------------------------------------------------------
    // A framebuffer drawing into the texture (width × height pixels); its depth and stencil buffer is made
    // by the first stencil mark drawn into it, so a target never clipped into takes no memory for one.
    // 0 (logged) when it is incomplete. A device may leave a texture made without pixels without storage
    // until it is first bound for a draw, drawn into or read (clears of its framebuffer until then are
    // remembered and done then); such a framebuffer is checked, and an incomplete one logged, at that point.
    virtual unsigned int createFramebuffer(unsigned int texture, int width, int height) = 0;
    virtual void deleteFramebuffer(unsigned int framebuffer) = 0;
    // Draws go to the framebuffer (0: the context's own), into `viewport` (in its pixels).
    virtual void bindFramebuffer(unsigned int framebuffer, const Rect& viewport) = 0;

    // --- Drawing ------------------------------------------------------------------------------------
    // The state every frame starts from: blending on; depth, stencil and scissor tests off; every
    // colour channel written.
    virtual void resetState() = 0;
    // Clears the colour of the bound framebuffer (every channel written).
    virtual void clear(const Color4F& color) = 0;
    virtual void setBlendFunc(const BlendFunc& blend) = 0;
    // Indexed triangles with the program in use and the texture on unit 0.
    virtual void drawTriangles(const Vertex* vertices, std::size_t vertexCount, const std::uint16_t* indices,
                               std::size_t indexCount) = 0;
    // Quads of four vertices each (bottom-left, bottom-right, top-left, top-right), two triangles a
    // quad, indexed by indices the device makes once. At most kMaxQuadsPerDraw quads.
    static constexpr std::size_t kMaxQuadsPerDraw = 16384;
    virtual void drawQuads(const Vertex* vertices, std::size_t quadCount) = 0;

    // --- Stencil ------------------------------------------------------------------------------------
    // Clears the stencil bit `bit`, then draws mark it wherever they land and write no colour.
    virtual void markStencil(unsigned int bit) = 0;
    // Colour is written again, only where the stencil bits of `mask` equal those of `reference`.
    virtual void testStencil(unsigned int mask, unsigned int reference) = 0;
    // The stencil test off; the colour writes stay as they are.
    virtual void stopStencil() = 0;
    virtual void setColorWrites(bool on) = 0;

    // --- Read-back ----------------------------------------------------------------------------------
    // The bound framebuffer's pixels in the rectangle (from its bottom left), bottom row first, into
    // `out` (width × height × 4 bytes). False when they cannot be read.
    virtual bool readPixels(int x, int y, int width, int height, std::uint8_t* out) = 0;
    // Waits until everything submitted has been drawn.
    virtual void finish() = 0;

protected:
    RenderDevice() = default;
};

} // namespace engine
