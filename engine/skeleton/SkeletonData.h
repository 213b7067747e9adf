// SkeletonData: everything a skeletal animation file says about one skeleton: its bones (each parent
// listed before its children) and its movements. Shared, unchanged, by the data manager and every
// skeleton node made from it, so a node keeps working after its file is unregistered.
#pragma once

#include "base/Ref.h"
#include "skeleton/BoneData.h"
#include "skeleton/MovementData.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class SkeletonData : public Ref {
public:
    // A new object holding one reference, which the caller owns (nothing is autoreleased, so readers can
    // run outside a frame).
    SkeletonData(std::string name, std::vector<BoneData> bones, std::vector<MovementData> movements);

    const std::string& getName() const { return name_; }
    const std::vector<BoneData>& getBones() const { return bones_; }
    // -1 when the skeleton has no bone of that name.
    int getBoneIndex(const std::string& name) const;
    const std::vector<MovementData>& getMovements() const { return movements_; }
    std::size_t getMovementCount() const { return movements_.size(); }
    // -1 / null when the skeleton has no movement of that name.
    int getMovementIndex(const std::string& name) const;
    const MovementData* getMovement(const std::string& name) const;

private:
    std::string name_;
    std::vector<BoneData> bones_;
    std::vector<MovementData> movements_;
};

} // namespace engine
