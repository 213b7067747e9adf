/*
 * Turns the engine's drawing calls into OpenGL ES 2 calls on the current context. A colour texture
 * made without pixels is only an entry in unstoredTextures_; its framebuffer is linked to that
 * entry, and clears are recorded there until a bind, draw, stencil mark or read makes storeTexture
 * give it real storage. Draws go through uploadVertices and then an index buffer, the caller's or
 * the shared one for quads. Texture calls rely on unit 0 being the active unit, which bindTexture
 * restores after using another. After a lost context, restartOnNewContext must run before anything
 * else here, since the ids and records held belong to the old one.
 */
#include "render/GlesRenderDevice.h"

#include "base/Log.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// Attribute locations bound before linking, in the order of a Vertex's fields.
constexpr GLuint kPositionAttrib = 0;
// These numbers are used twice, in createProgram to bind the shader names and in uploadVertices to
// set the pointers, so one upload serves whichever program is current.
constexpr GLuint kColorAttrib = 1;
constexpr GLuint kTexCoordAttrib = 2;

// Returns 0 on failure after logging the GL's own message; otherwise the caller owns the shader
// and must delete it.
GLuint compileShader(GLenum type, const std::string& source, const std::string& description) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length counts the closing zero. A driver that reports 0 still gets a buffer
        // of one zero byte, so the log line prints an empty string.
        std::vector<char> info(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(info.size()), nullptr, info.data());
        ENGINE_LOG_ERROR("%s: %s shader does not compile: %s", description.c_str(),
                         type == GL_VERTEX_SHADER ? "vertex" : "fragment", info.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Whether the space-separated `extensions` name `name` whole (a name that only begins with it is another).
bool hasExtension(const std::string& extensions, const char* name) {
    const std::size_t length = std::strlen(name);
    for (std::size_t at = extensions.find(name); at != std::string::npos;
         at = extensions.find(name, at + 1)) {
        const bool starts = at == 0 || extensions[at - 1] == ' ';
        const bool ends = at + length == extensions.size() || extensions[at + length] == ' ';
        if (starts && ends) {
            return true;
        }
    }
    return false;
}

// Meant for block-compressed formats only: a format that is neither DXT kind comes out as ASTC, so
// createTexture checks isBlockCompressed first.
GLenum blockInternalFormat(PixelFormat format) {
    switch (format) {
    case PixelFormat::Dxt1:
        return GL_COMPRESSED_RGB_S3TC_DXT1_EXT;
    case PixelFormat::Dxt5:
        return GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
    default:
        return GL_COMPRESSED_RGBA_ASTC_4x4_KHR;
    }
}

const char* blockName(PixelFormat format) {
    return isS3tc(format) ? "S3TC" : "ASTC";
}

// GL's default minifying filter reads mipmaps, and a texture without them would count as
// incomplete, so both filters are set to kinds that use the base level alone. The texture stays
// bound on the active unit.
void applyFilter(GLuint texture, GLint filter) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

} // namespace

// uploadVertices makes the vertex and index buffers as a pair, so one test covers both. The quad
// indices are made separately, on the first drawQuads. Textures, framebuffers and programs are
// left to the callers that asked for them.
GlesRenderDevice::~GlesRenderDevice() {
    if (vertexBuffer_) {
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
    }
    if (quadIndexBuffer_) {
        glDeleteBuffers(1, &quadIndexBuffer_);
    }
}

// --- Textures ------------------------------------------------------------------------------------------

void GlesRenderDevice::restartOnNewContext() {
    // The buffers are made again on first use.
    vertexBuffer_ = 0;
    // Ids are set to 0 without a delete call, because on the new context the same number may
    // already name another object.
    indexBuffer_ = 0;
    quadIndexBuffer_ = 0;
    framebuffers_.clear();
    unstoredTextures_.clear();
    boundUnstored_ = 0;
    // The new context may take other kinds of blocks, so its extensions are asked for again. A
    // list set by useExtensionList stays in force.
    blockKinds_ = BlockKinds();
}

// Forgetting the cached answers makes the next acceptsBlocks read the new list. It also brings
// back a kind that was dropped after a refused upload, if the list names it.
void GlesRenderDevice::useExtensionList(std::optional<std::string> extensions) {
    extensionList_ = std::move(extensions);
    blockKinds_ = BlockKinds();
}

// The extension list is searched once and the answers are kept, until a restart or a new list
// clears them. If the GL reports no string, the list stays empty and no kind is accepted.
bool GlesRenderDevice::acceptsBlocks(PixelFormat format) {
    if (!blockKinds_.known) {
        std::string extensions;
        if (extensionList_) {
            extensions = *extensionList_;
        } else if (const auto* reported = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS))) {
            extensions = reported;
        }
        blockKinds_.known = true;
        blockKinds_.s3tc = hasExtension(extensions, "GL_EXT_texture_compression_s3tc");
        blockKinds_.astc = hasExtension(extensions, "GL_KHR_texture_compression_astc_ldr");
    }
    if (isS3tc(format)) {
        return blockKinds_.s3tc;
    }
    // Formats that are not block-compressed also end here and get false.
    return format == PixelFormat::Astc4x4 && blockKinds_.astc;
}

// Returns 0 when the size is out of range or the GL refuses the blocks. On success the new texture
// is left bound on the active unit, with linear filtering.
unsigned int GlesRenderDevice::createTexture(const std::uint8_t* pixels, int width, int height,
                                             PixelFormat format) {
    // Starting from 0 means that a failed query refuses every size instead of comparing with a
    // random value.
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        ENGINE_LOG_ERROR("texture of %dx%d pixels is outside what GL allows (1 to %d)", width, height,
                         maxSize);
        return 0;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are packed without padding. A row of three RGB 565 pixels is 6 bytes, but GL's default
    // alignment of 4 would step 8 bytes and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row 0 of the picture is its top row and goes to t = 0. RGB 565 stays 16 bits a pixel in the driver.
    if (!pixels && format == PixelFormat::Rgba8888) {
        // Only the size is noted, with no framebuffer and no clear yet; storeTexture allocates
        // from this record. The filter and wrap settings made below belong to the texture object
        // and survive until then.
        unstoredTextures_[texture] = {width, height, 0, false, Color4F()};
    } else if (isBlockCompressed(format)) {
        // A GL that named the kind may still refuse it (or a driver its size): the texture goes, and so
        // does the kind, so that the caller makes the picture from its pixels instead.
        while (glGetError() != GL_NO_ERROR) {
        }
        // GL demands the exact byte count for the size, counting partly filled blocks as whole.
        // DXT1 has 8 bytes for each 4 x 4 block, so 5 x 5 pixels take 2 x 2 blocks, 32 bytes.
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, blockInternalFormat(format), width, height, 0,
                               static_cast<GLsizei>(pixelBytes(format, width, height)), pixels);
        // Older errors were read away before the upload, so an error found here belongs to it.
        const GLenum error = glGetError();
        if (error != GL_NO_ERROR) {
            ENGINE_LOG_ERROR("the GL refused a texture of %s blocks of %dx%d pixels (error 0x%04x); pictures "
                             "are made from their pixels instead",
                             blockName(format), width, height, error);
            glDeleteTextures(1, &texture);
            (isS3tc(format) ? blockKinds_.s3tc : blockKinds_.astc) = false;
            return 0;
        }
    } else if (format == PixelFormat::Rgb565) {
        // Without pixels this format still gets its storage at once; only Rgba8888 can wait.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, pixels);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    // Pictures need not be powers of two: GLES 2 then allows only clamping and no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    // With repeat wrapping, GLES 2 treats a texture whose sides are not powers of two as
    // incomplete, and it samples as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    applyFilter(texture, GL_LINEAR);
    return texture;
}

// Binds the texture to change it, so a caller about to draw with another one must bind that again.
void GlesRenderDevice::setTextureFilter(unsigned int texture, TextureFilter filter) {
    applyFilter(texture, filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR);
}

// Does nothing for a texture that already has storage, so callers need not check.
void GlesRenderDevice::storeTexture(unsigned int texture) {
    auto found = unstoredTextures_.find(texture);
    if (found == unstoredTextures_.end()) {
        return;
    }
    // Copied before the erase, which destroys the record that found points to.
    const UnstoredTexture unstored = found->second;
    unstoredTextures_.erase(found);
    // From here on clears must reach the GL instead of being recorded, and storeBoundTarget has
    // nothing left to do.
    if (boundUnstored_ == texture) {
        boundUnstored_ = 0;
    }
    // 1. The storage, and the framebuffer's attachment.
    GLint previousTexture = 0;
    GLint previousFramebuffer = 0;
    // The caller may be in the middle of setting up a draw, so the bindings changed below are read
    // first and put back.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The memory has no defined content until it is cleared or drawn into.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, unstored.width, unstored.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    if (!unstored.framebuffer) {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, unstored.framebuffer);
    // Attachment waits until now because a texture without storage would make the framebuffer
    // incomplete.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        ENGINE_LOG_ERROR("render target of %dx%d pixels is incomplete (0x%x)", unstored.width,
                         unstored.height, status);
    } else if (unstored.cleared) {
        // 2. The colour it was cleared to, with every channel written and nothing cut away.
        GLboolean writes[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
        // glClear obeys both the colour mask and the scissor, so the caller's settings are saved
        // here and restored after the clear. The clear colour is not restored, as clear() sets its
        // own before each real clear.
        glGetBooleanv(GL_COLOR_WRITEMASK, writes);
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(unstored.clearColor.r, unstored.clearColor.g, unstored.clearColor.b,
                     unstored.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT);
        glColorMask(writes[0], writes[1], writes[2], writes[3]);
        if (scissor) {
            glEnable(GL_SCISSOR_TEST);
        }
    }
    // Reached after an incomplete status too, so the caller's framebuffer comes back either way.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
}

void GlesRenderDevice::deleteTexture(unsigned int texture) {
    // The record must go with the texture: GL may hand the same id to a later one, which would
    // then be taken for a texture still waiting for storage.
    unstoredTextures_.erase(texture);
    if (boundUnstored_ == texture) {
        boundUnstored_ = 0;
    }
    glDeleteTextures(1, &texture);
}

// --- Programs ------------------------------------------------------------------------------------------

unsigned int GlesRenderDevice::createProgram(const std::string& vertexSource,
                                             const std::string& fragmentSource,
                                             const std::string& description) {
    // Both shaders are compiled before either result is tested, so one run logs the errors of
    // both.
    GLuint vertexShader = compileShader(GL_VERTEX_SHADER, vertexSource, description);
    GLuint fragmentShader = compileShader(GL_FRAGMENT_SHADER, fragmentSource, description);
    if (!vertexShader || !fragmentShader) {
        // GL ignores a delete of shader 0, so the one that failed needs no test.
        glDeleteShader(vertexShader);
        glDeleteShader(fragmentShader);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    // Locations bound by name take effect at the next link, so these calls must come before
    // glLinkProgram.
    glBindAttribLocation(program, kPositionAttrib, "a_position");
    glBindAttribLocation(program, kColorAttrib, "a_color");
    glBindAttribLocation(program, kTexCoordAttrib, "a_texCoord");
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them when the program is
    // deleted.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> info(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(program, static_cast<GLsizei>(info.size()), nullptr, info.data());
        ENGINE_LOG_ERROR("%s: program does not link: %s", description.c_str(), info.data());
        glDeleteProgram(program);
        return 0;
    }
    // The node's own texture always sits on unit 0.
    GLint textureLocation = glGetUniformLocation(program, "u_texture");
    // The location is -1 when the program does not use the uniform.
    if (textureLocation >= 0) {
        // glUniform1i acts on the current program, so this one is made current and stays so after
        // the call.
        glUseProgram(program);
        glUniform1i(textureLocation, 0);
    }
    return program;
}

void GlesRenderDevice::deleteProgram(unsigned int program) {
    glDeleteProgram(program);
}

int GlesRenderDevice::getUniformLocation(unsigned int program, const std::string& name) {
    return glGetUniformLocation(program, name.c_str());
}

void GlesRenderDevice::useProgram(unsigned int program) {
    glUseProgram(program);
}

// Like the other uniform setters, this acts on the program last given to useProgram. GL silently
// ignores location -1, so a uniform missing from a program does no harm.
void GlesRenderDevice::setUniformInt(int location, int value) {
    glUniform1i(location, value);
}

void GlesRenderDevice::setUniformFloat(int location, float value) {
    glUniform1f(location, value);
}

void GlesRenderDevice::setUniformVec2(int location, float x, float y) {
    glUniform2f(location, x, y);
}

void GlesRenderDevice::setUniformVec4(int location, const Color4F& value) {
    glUniform4f(location, value.r, value.g, value.b, value.a);
}

void GlesRenderDevice::setUniformMatrix4(int location, const float* matrix) {
    // GLES 2 allows no transposing, so the 16 floats must already be in column order.
    glUniformMatrix4fv(location, 1, GL_FALSE, matrix);
}

void GlesRenderDevice::bindTexture(int unit, unsigned int texture) {
    // A texture about to be sampled needs storage now. The test for an empty map spares the lookup
    // on most binds once nothing is waiting.
    if (!unstoredTextures_.empty()) {
        storeTexture(texture);
    }
    if (unit == 0) {
        glBindTexture(GL_TEXTURE_2D, texture);
        return;
    }
    // Unit 0 is made active again afterwards, because the short path above and the other texture
    // calls bind on the active unit without choosing one.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, texture);
    glActiveTexture(GL_TEXTURE0);
}

// --- Framebuffers --------------------------------------------------------------------------------------

unsigned int GlesRenderDevice::createFramebuffer(unsigned int texture, int width, int height) {
    GLuint framebuffer = 0;
    auto unstored = unstoredTextures_.find(texture);
    if (unstored != unstoredTextures_.end()) {
        // Attached, and checked, when the texture gets its storage.
        glGenFramebuffers(1, &framebuffer);
        // This link is how storeTexture finds the framebuffer to attach and clear.
        unstored->second.framebuffer = framebuffer;
        framebuffers_[framebuffer] = {width, height, texture, 0};
        return framebuffer;
    }
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Making a target leaves the one being drawn into bound.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        ENGINE_LOG_ERROR("render target of %dx%d pixels is incomplete (0x%x)", width, height, status);
        glDeleteFramebuffers(1, &framebuffer);
        return 0;
    }
    framebuffers_[framebuffer] = {width, height, texture, 0};
    return framebuffer;
}

// The framebuffer must be bound already, since the GL calls here act on the binding; the id is
// used for the log alone.
void GlesRenderDevice::attachDepthStencil(unsigned int framebuffer, Framebuffer& target) {
    glGenRenderbuffers(1, &target.depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, target.width, target.height);
    // One packed buffer, 24 bits of depth and 8 of stencil, is attached at both points, as GLES 2
    // has no joint attachment point.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depthStencil);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.depthStencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        ENGINE_LOG_ERROR("render target %u of %dx%d pixels takes no stencil buffer; it is drawn unclipped",
                         framebuffer, target.width, target.height);
    }
}

void GlesRenderDevice::deleteFramebuffer(unsigned int framebuffer) {
    glDeleteFramebuffers(1, &framebuffer);
    auto found = framebuffers_.find(framebuffer);
    if (found != framebuffers_.end()) {
        // The texture may outlive its framebuffer. Its record must forget the id, or storeTexture
        // would later bind a deleted framebuffer.
        auto unstored = unstoredTextures_.find(found->second.texture);
        if (unstored != unstoredTextures_.end() && unstored->second.framebuffer == framebuffer) {
            unstored->second.framebuffer = 0;
        }
        // Deleting the bound framebuffer makes GL fall back to framebuffer 0, so later clears must
        // no longer be recorded for this texture.
        if (boundUnstored_ == found->second.texture) {
            boundUnstored_ = 0;
        }
        if (found->second.depthStencil) {
            glDeleteRenderbuffers(1, &found->second.depthStencil);
        }
        framebuffers_.erase(found);
    }
}

// Notes whether the target still waits for storage, which decides if clear() records or draws.
// Binding alone allocates nothing.
void GlesRenderDevice::bindFramebuffer(unsigned int framebuffer, const Rect& viewport) {
    // Reset first, so that framebuffer 0 and targets with storage leave it at 0.
    boundUnstored_ = 0;
    if (!unstoredTextures_.empty() && framebuffer) {
        auto target = framebuffers_.find(framebuffer);
        if (target != framebuffers_.end() && unstoredTextures_.count(target->second.texture)) {
            boundUnstored_ = target->second.texture;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The casts drop fractions: a width of 100.9 becomes 100.
    glViewport(static_cast<GLint>(viewport.origin.x), static_cast<GLint>(viewport.origin.y),
               static_cast<GLsizei>(viewport.size.width), static_cast<GLsizei>(viewport.size.height));
}

// --- Drawing -------------------------------------------------------------------------------------------

void GlesRenderDevice::resetState() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_BLEND);
}

void GlesRenderDevice::clear(const Color4F& color) {
    // Only the last recorded colour counts, since each clear covers the one before.
    if (boundUnstored_) {
        UnstoredTexture& unstored = unstoredTextures_[boundUnstored_];
        unstored.cleared = true;
        unstored.clearColor = color;
        return;
    }
    glClearColor(color.r, color.g, color.b, color.a);
    // markStencil and setColorWrites may have closed the mask, which would make the clear do
    // nothing. It stays open afterwards.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlesRenderDevice::setBlendFunc(const BlendFunc& blend) {
    glBlendFunc(blend.src, blend.dst);
}

// Leaves the vertex buffer bound and the attributes set for the draw that must follow.
void GlesRenderDevice::uploadVertices(const Vertex* vertices, std::size_t vertexCount) {
    if (!vertexBuffer_) {
        glGenBuffers(1, &vertexBuffer_);
        glGenBuffers(1, &indexBuffer_);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Giving the buffer wholly new data for each draw lets the driver supply fresh memory instead
    // of waiting for an earlier draw that still reads the old.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * sizeof(Vertex)), vertices,
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(kPositionAttrib);
    glEnableVertexAttribArray(kColorAttrib);
    glEnableVertexAttribArray(kTexCoordAttrib);
    glVertexAttribPointer(kPositionAttrib, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    // Colours are four bytes scaled to the range 0 to 1 for the shader, so 255 arrives as 1.0. The
    // pointer arguments are byte offsets into the bound buffer.
    glVertexAttribPointer(kColorAttrib, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(kTexCoordAttrib, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, texCoord)));
}

void GlesRenderDevice::drawTriangles(const Vertex* vertices, std::size_t vertexCount,
                                     const std::uint16_t* indices, std::size_t indexCount) {
    // The target needs its storage, and its recorded clear, before the first triangle lands on it.
    storeBoundTarget();
    uploadVertices(vertices, vertexCount);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(std::uint16_t)),
                 indices, GL_STREAM_DRAW);
    // The null pointer means offset 0 in the bound index buffer. Indices have 16 bits, so one draw
    // can address vertices 0 to 65535.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, nullptr);
}

// Takes four vertices a quad, in the order bottom left, bottom right, top left, top right. Too
// many quads refuse the whole draw.
void GlesRenderDevice::drawQuads(const Vertex* vertices, std::size_t quadCount) {
    storeBoundTarget();
    if (quadCount > kMaxQuadsPerDraw) {
        ENGINE_LOG_ERROR("GLES 2: %zu quads in one draw, at most %zu", quadCount, kMaxQuadsPerDraw);
        return;
    }
    uploadVertices(vertices, quadCount * 4);
    if (!quadIndexBuffer_) {
        // Two triangles a quad, bl-br-tl and tl-br-tr, for every quad one draw can hold.
        std::vector<std::uint16_t> indices(kMaxQuadsPerDraw * 6);
        for (std::size_t q = 0; q < kMaxQuadsPerDraw; ++q) {
            // For q = 1 the base is 4, giving indices 4, 5, 6, 6, 5, 7 at places 6 to 11. The base
            // must fit 16 bits, so kMaxQuadsPerDraw may be at most 16384, whose last quad ends at
            // index 65535.
            const auto base = static_cast<std::uint16_t>(q * 4);
            const std::uint16_t quad[6] = {base,
                                           static_cast<std::uint16_t>(base + 1),
                                           static_cast<std::uint16_t>(base + 2),
                                           static_cast<std::uint16_t>(base + 2),
                                           static_cast<std::uint16_t>(base + 1),
                                           static_cast<std::uint16_t>(base + 3)};
            std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        glGenBuffers(1, &quadIndexBuffer_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    // Bound on each call, because drawTriangles leaves its own index buffer bound. A smaller draw
    // uses just the front of the list.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadCount * 6), GL_UNSIGNED_SHORT, nullptr);
}

// --- Stencil -------------------------------------------------------------------------------------------

void GlesRenderDevice::markStencil(unsigned int bit) {
    // Storage comes first, so that the colour texture is attached before the stencil buffer joins
    // it.
    storeBoundTarget();
    // A render target gets its stencil buffer when it is first clipped into (most never are).
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    // Framebuffer 0 is not in the map, so there the stencil buffer of the context's own surface is
    // used.
    auto target = framebuffers_.find(static_cast<unsigned int>(bound));
    if (target != framebuffers_.end() && !target->second.depthStencil) {
        attachDepthStencil(target->first, target->second);
    }
    glEnable(GL_STENCIL_TEST);
    // The mask limits the clear as well as the marking. With bit 4, a stencil value of 7 clears to
    // 3, so marks under other bits survive.
    glStencilMask(bit);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Every fragment fails the test, and failing is what writes the bit: with bit 4, a value of 3
    // becomes 7 under the shape. What is drawn next therefore leaves a mark and no colour.
    glStencilFunc(GL_NEVER, static_cast<GLint>(bit), bit);
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
}

// Later draws show only where the stencil value and the reference agree in the bits of the mask.
// With mask 3 and reference 3, a value of 7 passes and 5 does not.
void GlesRenderDevice::testStencil(unsigned int mask, unsigned int reference) {
    glEnable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Draws that are being clipped must not alter the marks, so writing is closed; markStencil
    // opens its own bit again.
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(reference), mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GlesRenderDevice::stopStencil() {
    glDisable(GL_STENCIL_TEST);
}

// The setting lasts until the next real clear, markStencil, testStencil or resetState, each of
// which sets the mask itself.
void GlesRenderDevice::setColorWrites(bool on) {
    const GLboolean write = on ? GL_TRUE : GL_FALSE;
    glColorMask(write, write, write, write);
}

// --- Read-back -----------------------------------------------------------------------------------------

bool GlesRenderDevice::readPixels(int x, int y, int width, int height, std::uint8_t* out) {
    // A target that was only cleared so far has no pixels to read; this makes them, in the
    // recorded colour. The caller's buffer must hold width x height x 4 bytes, and GL fills it
    // from the bottom row up.
    storeBoundTarget();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out);
    return true;
}

void GlesRenderDevice::finish() {
    // Blocks until the GL has carried out all earlier commands.
    glFinish();
}

} // namespace engine
