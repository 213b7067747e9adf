// ReferenceProgram: the GLES 2 program of the benches' raw-GL reference loops, built straight from its two
// sources with the attribute locations the references feed (0 a_position, 1 a_color, 2 a_texCoord).
#pragma once

#include <GLES2/gl2.h>

namespace bench {

GLuint buildReferenceProgram(const char* vertexSource, const char* fragmentSource);

} // namespace bench
