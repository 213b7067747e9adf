/*
 * Hands out ids from one counter shared by textures, programs and framebuffers, starting at 1 so
 * that 0 can mean failure. A create raises the live count of its kind and a delete of a non-zero
 * id lowers it. Ids are not recorded, so the counts hold only while each id is deleted once, by
 * the method of its own kind.
 */
#include "render/NullRenderDevice.h"

#include "base/Log.h"

#include <cstring>

namespace engine {

unsigned int NullRenderDevice::createTexture(const std::uint8_t* /*pixels*/, int width, int height,
                                             PixelFormat /*format*/) {
    if (width <= 0 || height <= 0) {
        ENGINE_LOG_ERROR("texture of %dx%d pixels: the size must be positive", width, height);
        return 0;
    }
    ++liveTextures_;
    return ++nextId_;
}

void NullRenderDevice::deleteTexture(unsigned int texture) {
    // Id 0 is what a refused create returned; it was never counted, so it must not lower the
    // count.
    if (texture) {
        --liveTextures_;
    }
}

unsigned int NullRenderDevice::createProgram(const std::string& /*vertexSource*/,
                                             const std::string& /*fragmentSource*/,
                                             const std::string& /*description*/) {
    ++livePrograms_;
    return ++nextId_;
}

void NullRenderDevice::deleteProgram(unsigned int program) {
    if (program) {
        --livePrograms_;
    }
}

unsigned int NullRenderDevice::createFramebuffer(unsigned int texture, int width, int height) {
    if (!ENGINE_ASSERT(texture && width > 0 && height > 0, "framebuffer without a texture")) {
        return 0;
    }
    ++liveFramebuffers_;
    return ++nextId_;
}

void NullRenderDevice::deleteFramebuffer(unsigned int framebuffer) {
    if (framebuffer) {
        --liveFramebuffers_;
    }
}

void NullRenderDevice::drawTriangles(const Vertex* /*vertices*/, std::size_t /*vertexCount*/,
                                     const std::uint16_t* /*indices*/, std::size_t indexCount) {
    // Seven indices count as two triangles; a remainder of one or two is dropped.
    submittedTriangles_ += indexCount / 3;
}

bool NullRenderDevice::readPixels(int /*x*/, int /*y*/, int width, int height, std::uint8_t* out) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    // Widening before the product keeps it out of int range trouble: 30000 x 30000 x 4 exceeds a
    // 32-bit int.
    std::memset(out, 0, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    return true;
}

} // namespace engine
