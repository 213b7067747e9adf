/*
 * Keeps uniform values by name on the CPU and sends them to the device only when applyUniforms
 * runs. The setters just overwrite map entries, so a name keeps its last value and that value's
 * type. Locations are looked up at apply time, and the sorted map lets hasSameValues walk two
 * bindings side by side.
 */
#include "render/ShaderBinding.h"

#include "base/Log.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"

namespace engine {

ShaderBinding::ShaderBinding(Shader* program)
    : program_(program) {}

ShaderBinding* ShaderBinding::create(Shader* program) {
    if (!ENGINE_ASSERT(program, "program state without a program")) {
        return nullptr;
    }
    auto* state = new ShaderBinding(program);
    state->autorelease();
    return state;
}

void ShaderBinding::setUniformInt(const std::string& name, int value) {
    uniforms_[name] = value;
}

void ShaderBinding::setUniformFloat(const std::string& name, float value) {
    uniforms_[name] = value;
}

void ShaderBinding::setUniformVec2(const std::string& name, const Vec2& value) {
    uniforms_[name] = value;
}

void ShaderBinding::setUniformVec4(const std::string& name, const Color4F& value) {
    uniforms_[name] = value;
}

void ShaderBinding::setUniformTexture(const std::string& name, Texture* texture) {
    if (!ENGINE_ASSERT(texture, "no texture for a sampler uniform")) {
        return;
    }
    uniforms_[name] = RefPtr<Texture>(texture);
}

void ShaderBinding::applyUniforms() const {
    RenderDevice* device = program_->getDevice();
    // Units go to textures in name order: of two samplers the program has, the first by name gets
    // 1 and the second 2. A name without a location is skipped before it can use up a unit.
    int unit = 1;
    for (const auto& [name, value] : uniforms_) {
        const int location = program_->getUniformLocation(name);
        if (location < 0) {
            continue;
        }
        if (const int* i = std::get_if<int>(&value)) {
            device->setUniformInt(location, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            device->setUniformFloat(location, *f);
        } else if (const Vec2* v = std::get_if<Vec2>(&value)) {
            device->setUniformVec2(location, v->x, v->y);
        } else if (const Color4F* c = std::get_if<Color4F>(&value)) {
            device->setUniformVec4(location, *c);
        } else if (const auto* texture = std::get_if<RefPtr<Texture>>(&value)) {
            device->bindTexture(unit, (*texture)->getName());
            device->setUniformInt(location, unit);
            ++unit;
        }
    }
}

bool ShaderBinding::hasSameValues(const ShaderBinding& other) const {
    if (program_.get() != other.program_.get() || uniforms_.size() != other.uniforms_.size()) {
        return false;
    }
    // Sizes are equal here, so testing the end of one map also keeps the other iterator in range.
    for (auto a = uniforms_.begin(), b = other.uniforms_.begin(); a != uniforms_.end(); ++a, ++b) {
        if (a->first != b->first) {
            return false;
        }
        // Variants holding different types are unequal, so int 1 does not match float 1.0.
        if (a->second != b->second) {
            return false;
        }
    }
    return true;
}

} // namespace engine
