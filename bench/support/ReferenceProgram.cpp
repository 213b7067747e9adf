/*
 * Compiles the two given shaders and links them into one program, which the caller owns.
 */
#include "ReferenceProgram.h"

#include <utility>

namespace bench {

GLuint buildReferenceProgram(const char* vertexSource, const char* fragmentSource) {
    GLuint program = glCreateProgram();
    for (auto [type, source] : {std::pair<GLenum, const char*>{GL_VERTEX_SHADER, vertexSource},
                                {GL_FRAGMENT_SHADER, fragmentSource}}) {
        GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        // Only marks the shader for deletion: it lives on while attached to the program.
        glDeleteShader(shader);
    }
    // Bindings take effect at link time, so they must precede glLinkProgram.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_color");
    glBindAttribLocation(program, 2, "a_texCoord");
    glLinkProgram(program);
    return program;
}

} // namespace bench
