// PSParticle: one row of the particle table: a particle effect file and the name its node gets.
// Uses: engine/base (Ref).
#pragma once

#include "base/Ref.h"

#include <string>

class PSParticle : public engine::Ref {
public:
    // A new empty row (id 0); autoreleased.
    static PSParticle* Create();

    int id() const { return id_; }
    const std::string& name() const { return name_; }
    const std::string& res_file_path() const { return res_file_path_; }

private:
    friend class PSParticleTbl;
    PSParticle() = default;

    int id_ = 0;
    std::string name_;
    std::string res_file_path_;
};
