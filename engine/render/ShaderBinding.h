// ShaderBinding: a program together with the values of its own uniforms, held by a node. Extra
// textures are bound to named sampler uniforms on texture units 1, 2, … (unit 0 is the node's own
// texture), for example a paint layer bound to "u_texture1". The renderer batches two nodes together
// only when their program states are the same object or hold equal values.
#pragma once

#include "base/Color.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/Vec2.h"
#include "render/Shader.h"

#include <map>
#include <string>
#include <variant>

namespace engine {

class Texture;

class ShaderBinding : public Ref {
public:
    static ShaderBinding* create(Shader* program);

    Shader* getShader() const { return program_.get(); }
    void setUniformInt(const std::string& name, int value);
    void setUniformFloat(const std::string& name, float value);
    void setUniformVec2(const std::string& name, const Vec2& value);
    void setUniformVec4(const std::string& name, const Color4F& value);
    // Retains the texture while it is bound.
    void setUniformTexture(const std::string& name, Texture* texture);

    // Loads the uniform values and binds the extra textures; the program must be current. Leaves
    // texture unit 0 active.
    void applyUniforms() const;
    bool hasSameValues(const ShaderBinding& other) const;

private:
    explicit ShaderBinding(Shader* program);

    using Value = std::variant<int, float, Vec2, Color4F, RefPtr<Texture>>;
    RefPtr<Shader> program_;
    std::map<std::string, Value> uniforms_;
};

} // namespace engine
