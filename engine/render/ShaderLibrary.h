// ShaderLibrary: the programs of the running GL context by key. The built-in programs (the keys in
// Shader) are made on first request; programs from file pairs are keyed by "<vsh>+<fsh>" so that a
// pair is compiled once.
#pragma once

#include "base/RefPtr.h"
#include "render/Shader.h"

#include <string>
#include <unordered_map>

namespace engine {

class ShaderLibrary {
public:
    // The stage's one ShaderLibrary (core/Stage.h); only the stage makes and ends it.
    static ShaderLibrary* getInstance();

    // A built-in or added program; null when the key is unknown.
    Shader* getShader(const std::string& key);
    void addShader(Shader* program, const std::string& key);
    // The program of a `.vsh`/`.fsh` file pair, compiled on first use; null when it cannot be built.
    Shader* getShaderFromFiles(const std::string& vertexFile, const std::string& fragmentFile);
    // Drops every program (for example before the GL context goes away).
    void clear();

private:
    friend class Stage;
    ShaderLibrary() = default;
    Shader* createBuiltIn(const std::string& key);

    std::unordered_map<std::string, RefPtr<Shader>> programs_;
};

} // namespace engine
