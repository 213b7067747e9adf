// Shader: a linked GLSL ES 1.00 program built from a vertex and a fragment shader, either from
// sources or from a `.vsh`/`.fsh` file pair found through the file search paths, on the render device
// installed when it is made (the null device takes any sources whose files read).
// Every program draws the renderer's vertices through the same names:
//   attributes  a_position (vec2, design coordinates), a_color (vec4, premultiplied), a_texCoord (vec2)
//   uniforms    u_MVPMatrix (mat4, design coordinates to clip space), u_texture (sampler2D, unit 0:
//               the node's own texture)
// Further uniforms are set through a ShaderBinding. On a new GL context the program is compiled and
// linked again from the sources it keeps.
#pragma once

#include "base/Ref.h"
#include "render/ContextObject.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

class RenderDevice;

class Shader : public Ref, private ContextObject {
public:
    // Keys of the built-in programs in the ShaderLibrary.
    static constexpr const char* SHADER_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
    // Discards fragments whose alpha is not above u_alphaValue (stencils with an alpha threshold).
    static constexpr const char* SHADER_POSITION_TEXTURE_COLOR_ALPHA_TEST =
        "ShaderPositionTextureColorAlphaTest";
    // A filled disc: a_texCoord runs from -1 to 1 across the quad; outside the unit circle the fragment
    // is transparent black.
    static constexpr const char* SHADER_DOT = "ShaderDot";

    // Attribute locations bound before linking (the render device binds them in this order).
    static constexpr unsigned int ATTRIB_POSITION = 0;
    static constexpr unsigned int ATTRIB_COLOR = 1;
    static constexpr unsigned int ATTRIB_TEXCOORD = 2;

    static Shader* createWithSources(const std::string& vertexSource, const std::string& fragmentSource,
                                     const std::string& description);
    // Reads both files through Files; null (and one log line naming the file and the fault) when a
    // file is missing or a shader does not compile or link.
    static Shader* createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);
    ~Shader() override;

    // The device's id of the program, and the device it was made on.
    unsigned int getProgram() const { return program_; }
    RenderDevice* getDevice() const { return device_; }
    // -1 when the program has no active uniform of that name.
    int getUniformLocation(const std::string& name) const;
    // Makes the program current and loads the projection when it changed since this program last saw it.
    void use(const float* projection, std::uint64_t projectionVersion);

private:
    Shader();
    void rebuild() override;
    bool link(const std::string& vertexSource, const std::string& fragmentSource,
              const std::string& description);

    RenderDevice* device_ = nullptr;
    unsigned int program_ = 0;
    int projectionLocation_ = -1;
    std::uint64_t projectionVersion_ = 0;
    mutable std::unordered_map<std::string, int> uniformLocations_;
    std::string vertexSource_;
    std::string fragmentSource_;
    std::string description_;
};

} // namespace engine
