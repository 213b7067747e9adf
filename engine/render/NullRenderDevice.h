// NullRenderDevice: the render device of runs that draw nothing (`--no-render`, logic tests). It never
// touches GL: textures, programs and framebuffers get ids of their own (textures keep their sizes in the
// Texture), every program "links" whatever its sources say, draws and clears are dropped and a read-back
// gives transparent black pixels of the size asked for. It keeps count of the objects alive and of the
// triangles it was handed, so that a logic run can still see what it would have drawn.
// Depends on: render/RenderDevice.
#pragma once

#include "render/RenderDevice.h"

namespace engine {

class NullRenderDevice final : public RenderDevice {
public:
    NullRenderDevice() = default;

    bool draws() const override { return false; }

    unsigned int createTexture(const std::uint8_t* pixels, int width, int height,
                               PixelFormat format) override;
    void setTextureFilter(unsigned int /*texture*/, TextureFilter /*filter*/) override {}
    void deleteTexture(unsigned int texture) override;

    unsigned int createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                               const std::string& description) override;
    void deleteProgram(unsigned int program) override;
    int getUniformLocation(unsigned int /*program*/, const std::string& /*name*/) override { return -1; }
    void useProgram(unsigned int /*program*/) override {}
    void setUniformInt(int /*location*/, int /*value*/) override {}
    void setUniformFloat(int /*location*/, float /*value*/) override {}
    void setUniformVec2(int /*location*/, float /*x*/, float /*y*/) override {}
    void setUniformVec4(int /*location*/, const Color4F& /*value*/) override {}
    void setUniformMatrix4(int /*location*/, const float* /*matrix*/) override {}
    void bindTexture(int /*unit*/, unsigned int /*texture*/) override {}

    unsigned int createFramebuffer(unsigned int texture, int width, int height) override;
    void deleteFramebuffer(unsigned int framebuffer) override;
    void bindFramebuffer(unsigned int /*framebuffer*/, const Rect& /*viewport*/) override {}

    void resetState() override {}
    void clear(const Color4F& /*color*/) override {}
    void setBlendFunc(const BlendFunc& /*blend*/) override {}
    void drawTriangles(const Vertex* vertices, std::size_t vertexCount, const std::uint16_t* indices,
                       std::size_t indexCount) override;
    void drawQuads(const Vertex* /*vertices*/, std::size_t quadCount) override {
        submittedTriangles_ += quadCount * 2;
    }

    void markStencil(unsigned int /*bit*/) override {}
    void testStencil(unsigned int /*mask*/, unsigned int /*reference*/) override {}
    void stopStencil() override {}
    void setColorWrites(bool /*on*/) override {}

    bool readPixels(int x, int y, int width, int height, std::uint8_t* out) override;
    void finish() override {}

    // Objects made and not yet deleted.
    int getLiveTextures() const { return liveTextures_; }
    int getLivePrograms() const { return livePrograms_; }
    int getLiveFramebuffers() const { return liveFramebuffers_; }
    // Triangles handed to drawTriangles and drawQuads since the device was made.
    std::size_t getSubmittedTriangles() const { return submittedTriangles_; }

private:
    unsigned int nextId_ = 0;
    int liveTextures_ = 0;
    int livePrograms_ = 0;
    int liveFramebuffers_ = 0;
    std::size_t submittedTriangles_ = 0;
};

} // namespace engine
