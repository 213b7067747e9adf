/*
 * Hands out GL programs by key and keeps them in one map, so that later requests for a key get the
 * same object. getGLProgram looks there first and falls back to createBuiltIn, which joins the
 * shared vertex shader to one of the fragment shaders below. Programs made from files go into the
 * same map. A program that could not be made is not stored, so the next request tries again.
 */
#include "render/GLProgramCache.h"

#include "base/Log.h"

namespace engine {

namespace {

// Returned by reference, so that getInstance and destroyInstance can change the pointer itself.
GLProgramCache*& instancePointer() {
    static GLProgramCache* instance = nullptr;
    return instance;
}

// The attribute names must match those that GlesRenderDevice::createProgram binds to its fixed
// locations, or the vertex data would not reach them.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

constexpr const char* kTextureColorFragmentShader = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// The vertex colour's alpha counts too: texture alpha 0.8 under vertex alpha 0.5 gives 0.4, which
// is discarded at u_alphaValue 0.4 or more. A discarded fragment also leaves the stencil buffer
// untouched.
constexpr const char* kAlphaTestFragmentShader = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaValue;
void main() {
    vec4 color = v_color * texture2D(u_texture, v_texCoord);
    if (color.a <= u_alphaValue) {
        discard;
    }
    gl_FragColor = color;
}
)";

// Draws a disc without a texture: the texture coordinate is the offset from the centre in radii.
// (0.6, 0.6) gives 0.72 and keeps its colour, (1, 1) gives 2 and is multiplied by 0, alpha
// included.
constexpr const char* kDotFragmentShader = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = v_color * step(dot(v_texCoord, v_texCoord), 1.0);
}
)";

} // namespace

GLProgramCache* GLProgramCache::getInstance() {
    GLProgramCache*& instance = instancePointer();
    if (!instance) {
        instance = new GLProgramCache();
    }
    return instance;
}

void GLProgramCache::destroyInstance() {
    GLProgramCache*& instance = instancePointer();
    delete instance;
    instance = nullptr;
}

GLProgram* GLProgramCache::getGLProgram(const std::string& key) {
    auto found = programs_.find(key);
    if (found != programs_.end()) {
        return found->second.get();
    }
    return createBuiltIn(key);
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key) {
    if (!ENGINE_ASSERT(program, "no program to add")) {
        return;
    }
    // Replaces a program already held under the key, a built-in one included.
    programs_[key] = program;
}

GLProgram* GLProgramCache::getGLProgramFromFiles(const std::string& vertexFile,
                                                 const std::string& fragmentFile) {
    const std::string key = vertexFile + "+" + fragmentFile;
    auto found = programs_.find(key);
    if (found != programs_.end()) {
        return found->second.get();
    }
    GLProgram* program = GLProgram::createWithFilenames(vertexFile, fragmentFile);
    if (program) {
        programs_[key] = program;
    }
    return program;
}

void GLProgramCache::clear() {
    programs_.clear();
}

// Returns null for a key that names no built-in program, so getGLProgram does the same.
GLProgram* GLProgramCache::createBuiltIn(const std::string& key) {
    const char* fragmentSource = nullptr;
    if (key == GLProgram::SHADER_POSITION_TEXTURE_COLOR) {
        fragmentSource = kTextureColorFragmentShader;
    } else if (key == GLProgram::SHADER_POSITION_TEXTURE_COLOR_ALPHA_TEST) {
        fragmentSource = kAlphaTestFragmentShader;
    } else if (key == GLProgram::SHADER_DOT) {
        fragmentSource = kDotFragmentShader;
    } else {
        return nullptr;
    }
    GLProgram* program = GLProgram::createWithSources(kVertexShader, fragmentSource, key);
    if (program) {
        programs_[key] = program;
    }
    return program;
}

} // namespace engine
