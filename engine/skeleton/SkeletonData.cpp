/*
 * Takes over the bone and movement lists it is given and finds entries by a linear scan over their
 * names; the index returned is the entry's position in the file's order.
 */
#include "skeleton/SkeletonData.h"

#include <utility>

namespace engine {

SkeletonData::SkeletonData(std::string name, std::vector<BoneData> bones, std::vector<MovementData> movements)
    : name_(std::move(name))
    , bones_(std::move(bones))
    , movements_(std::move(movements)) {}

int SkeletonData::getBoneIndex(const std::string& name) const {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        if (bones_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int SkeletonData::getMovementIndex(const std::string& name) const {
    for (std::size_t i = 0; i < movements_.size(); ++i) {
        if (movements_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Points into this object's own movement list, so the result is usable only while the SkeletonData
// is alive.
const MovementData* SkeletonData::getMovement(const std::string& name) const {
    int index = getMovementIndex(name);
    return index < 0 ? nullptr : &movements_[static_cast<std::size_t>(index)];
}

} // namespace engine
