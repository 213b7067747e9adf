/*
 * Compiles programs on the installed render device and keeps their sources, so that rebuild() can
 * make them again on a new context. link() does the device work and looks up the projection
 * uniform; use() then binds the program and uploads the matrix only for a version it has not
 * loaded yet. Uniform locations are cached by name until the next rebuild.
 */
#include "render/Shader.h"

#include "base/Log.h"
#include "render/RenderDevice.h"
#include "system/Files.h"

namespace engine {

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
    // The vertex file is checked first, so with both missing only that one is logged.
    for (const std::string* name : {&vertexFile, &fragmentFile}) {
        if (name->empty() || !files->exists(*name)) {
            ENGINE_LOG_ERROR("%s: shader file not found", name->c_str());
            return nullptr;
        }
    }
    return createWithSources(files->readText(vertexFile), files->readText(fragmentFile),
                             vertexFile + " + " + fragmentFile);
}

Shader::Shader()
    : ContextObject(ContextObject::Kind::Program) {}

Shader::~Shader() {
    // The id is 0 after a failed link, and there is nothing to delete then.
    if (program_) {
        device_->deleteProgram(program_);
    }
}

bool Shader::link(const std::string& vertexSource, const std::string& fragmentSource,
                  const std::string& description) {
    device_ = RenderDevice::installed();
    program_ = device_->createProgram(vertexSource, fragmentSource, description);
    if (!program_) {
        return false;
    }
    projectionLocation_ = device_->getUniformLocation(program_, "u_MVPMatrix");
    vertexSource_ = vertexSource;
    fragmentSource_ = fragmentSource;
    description_ = description;
    return true;
}

void Shader::rebuild() {
    if (!program_) {
        return;
    }
    // Locations and the loaded projection belong to the old program.
    uniformLocations_.clear();
    projectionVersion_ = 0;
    program_ = device_->createProgram(vertexSource_, fragmentSource_, description_);
    projectionLocation_ = program_ ? device_->getUniformLocation(program_, "u_MVPMatrix") : -1;
}

int Shader::getUniformLocation(const std::string& name) const {
    auto found = uniformLocations_.find(name);
    if (found != uniformLocations_.end()) {
        return found->second;
    }
    // A location of -1 is cached too, so an absent uniform costs one device query, not one per
    // call.
    const int location = device_->getUniformLocation(program_, name);
    uniformLocations_.emplace(name, location);
    return location;
}

void Shader::use(const float* projection, std::uint64_t projectionVersion) {
    device_->useProgram(program_);
    // A program starts at version 0, so a first use() with version 3 uploads the matrix and stores
    // 3; a second with 3 only binds. Without the uniform, nothing is uploaded and the stored
    // version stays.
    if (projectionVersion != projectionVersion_ && projectionLocation_ >= 0) {
        device_->setUniformMatrix4(projectionLocation_, projection);
        projectionVersion_ = projectionVersion;
    }
}

} // namespace engine
