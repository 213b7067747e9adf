#include "render/Shader.h"

#include "base/Log.h"
#include "platform/Files.h"
#include "render/Renderer.h"

#include <GLES2/gl2.h>

#include <vector>

namespace engine {

namespace {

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
        std::vector<char> info(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(info.size()), nullptr, info.data());
        ENGINE_LOG_ERROR("%s: %s shader does not compile: %s", description.c_str(),
                         type == GL_VERTEX_SHADER ? "vertex" : "fragment", info.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

Shader* Shader::createWithSources(const std::string& vertexSource, const std::string& fragmentSource,
                                  const std::string& description) {
    auto* program = new Shader();
    if (!program->link(vertexSource, fragmentSource, description)) {
        program->release();
        return nullptr;
    }
    program->autorelease();
    return program;
}

Shader* Shader::createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile) {
    Files* files = Files::getInstance();
    for (const std::string* name : {&vertexFile, &fragmentFile}) {
        if (name->empty() || !files->exists(*name)) {
            ENGINE_LOG_ERROR("%s: shader file not found", name->c_str());
            return nullptr;
        }
    }
    return createWithSources(files->readText(vertexFile), files->readText(fragmentFile),
                             vertexFile + " + " + fragmentFile);
}

Shader::~Shader() {
    if (program_) {
        glDeleteProgram(program_);
    }
}

bool Shader::link(const std::string& vertexSource, const std::string& fragmentSource,
                  const std::string& description) {
    if (!Renderer::hasCurrentContext()) {
        return true;
    }
    GLuint vertexShader = compileShader(GL_VERTEX_SHADER, vertexSource, description);
    GLuint fragmentShader = compileShader(GL_FRAGMENT_SHADER, fragmentSource, description);
    if (!vertexShader || !fragmentShader) {
        glDeleteShader(vertexShader);
        glDeleteShader(fragmentShader);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertexShader);
    glAttachShader(program_, fragmentShader);
    glBindAttribLocation(program_, ATTRIB_POSITION, "a_position");
    glBindAttribLocation(program_, ATTRIB_COLOR, "a_color");
    glBindAttribLocation(program_, ATTRIB_TEXCOORD, "a_texCoord");
    glLinkProgram(program_);
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> info(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(program_, static_cast<GLsizei>(info.size()), nullptr, info.data());
        ENGINE_LOG_ERROR("%s: program does not link: %s", description.c_str(), info.data());
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    projectionLocation_ = glGetUniformLocation(program_, "u_MVPMatrix");
    // The node's own texture always sits on unit 0.
    GLint textureLocation = glGetUniformLocation(program_, "u_texture");
    if (textureLocation >= 0) {
        glUseProgram(program_);
        glUniform1i(textureLocation, 0);
    }
    return true;
}

int Shader::getUniformLocation(const std::string& name) const {
    auto found = uniformLocations_.find(name);
    if (found != uniformLocations_.end()) {
        return found->second;
    }
    int location = glGetUniformLocation(program_, name.c_str());
    uniformLocations_.emplace(name, location);
    return location;
}

void Shader::use(const float* projection, std::uint64_t projectionVersion) {
    glUseProgram(program_);
    if (projectionVersion != projectionVersion_ && projectionLocation_ >= 0) {
        glUniformMatrix4fv(projectionLocation_, 1, GL_FALSE, projection);
        projectionVersion_ = projectionVersion;
    }
}

} // namespace engine
