/*
 * Hands out shaders from one map that holds a reference to each, filling it on demand. On a miss
 * getShader turns to createBuiltIn, which joins the shared vertex shader to one of three fragment
 * shaders, while getShaderFromFiles builds from a file pair. A failed build is not stored, so the
 * next request tries again.
 */
#include "render/ShaderLibrary.h"

#include "base/Log.h"

namespace engine {

namespace {

// Shared by the built-in programs, so its varyings must keep the names and types the fragment
// shaders below declare.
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

// Alpha is tested after the vertex colour is multiplied in, and a pixel exactly at the limit goes
// too: with u_alphaValue 0.5, alpha 0.5 is discarded and 0.6 is kept.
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

// The texture coordinate serves as an offset from the centre of a unit circle: (0.6, 0.6) gives
// 0.72 and is drawn, (0.8, 0.8) gives 1.28 and is multiplied to zero.
constexpr const char* kDotFragmentShader = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = v_color * step(dot(v_texCoord, v_texCoord), 1.0);
}
)";

} // namespace

Shader* ShaderLibrary::getShader(const std::string& key) {
    auto found = programs_.find(key);
    if (found != programs_.end()) {
        return found->second.get();
    }
    return createBuiltIn(key);
}

void ShaderLibrary::addShader(Shader* program, const std::string& key) {
    if (!ENGINE_ASSERT(program, "no program to add")) {
        return;
    }
    // Replaces a program already under this key; as getShader searches the map first, this also
    // overrides a built-in one.
    programs_[key] = program;
}

Shader* ShaderLibrary::getShaderFromFiles(const std::string& vertexFile, const std::string& fragmentFile) {
    const std::string key = vertexFile + "+" + fragmentFile;
    auto found = programs_.find(key);
    if (found != programs_.end()) {
        return found->second.get();
    }
    Shader* program = Shader::createWithFilenames(vertexFile, fragmentFile);
    if (program) {
        programs_[key] = program;
    }
    return program;
}

void ShaderLibrary::clear() {
    programs_.clear();
}

Shader* ShaderLibrary::createBuiltIn(const std::string& key) {
    const char* fragmentSource = nullptr;
    if (key == Shader::SHADER_POSITION_TEXTURE_COLOR) {
        fragmentSource = kTextureColorFragmentShader;
    } else if (key == Shader::SHADER_POSITION_TEXTURE_COLOR_ALPHA_TEST) {
        fragmentSource = kAlphaTestFragmentShader;
    } else if (key == Shader::SHADER_DOT) {
        fragmentSource = kDotFragmentShader;
    } else {
        return nullptr;
    }
    Shader* program = Shader::createWithSources(kVertexShader, fragmentSource, key);
    if (program) {
        programs_[key] = program;
    }
    return program;
}

} // namespace engine
