// PSParticleTbl: the particle table, particle row id (EParticleType + 1) -> PSParticle.
// Uses: PStaticData, PSParticle, PSGameIds.
#pragma once

#include "PSData/PSGameIds.h"
#include "PSData/PSParticle.h"
#include "PSData/PStaticData.h"

#include "base/RefPtr.h"
#include "base/Singleton.h"

#include <map>
#include <string>

class PSParticleTbl : public PStaticData {
public:
    using Rows = std::map<int, engine::RefPtr<PSParticle>>;

    static PSParticleTbl* SharedParticalTbl();

    // Adds the file's rows; a row whose id is already present takes the old row's place.
    bool Load(const std::string& path);
    // The row with that id, or null; id 0 names no particle and asserts.
    PSParticle* particle(int id) const;
    // The row of a particle type: id type + 1.
    PSParticle* particle(const EParticleType& type) const { return particle(static_cast<int>(type) + 1); }
    const Rows& particles() const { return rows_; }
    void Clear() { rows_.clear(); }

private:
    friend class engine::Singleton<PSParticleTbl>;
    PSParticleTbl() = default;

    Rows rows_;
};
