/*
 * Keeps the list of live objects, filled by the constructor and emptied by the destructor, and
 * walks copies of it around a context loss: keepContentOfAll while the old context is current,
 * rebuildAll on the new one.
 */
#include "render/ContextObject.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// A static inside a function, so the list exists before the first constructor needs it, whatever
// the order of static initialisation.
std::vector<ContextObject*>& liveObjects() {
    static std::vector<ContextObject*> objects;
    return objects;
}

} // namespace

ContextObject::ContextObject(Kind kind)
    : kind_(kind) {
    liveObjects().push_back(this);
}

ContextObject::~ContextObject() {
    std::vector<ContextObject*>& objects = liveObjects();
    objects.erase(std::remove(objects.begin(), objects.end(), this), objects.end());
}

void ContextObject::keepContentOfAll() {
    // A copy: keeping content makes and drops objects of its own (the read-back's picture).
    const std::vector<ContextObject*> objects = liveObjects();
    for (ContextObject* object : objects) {
        object->keepContent();
    }
}

void ContextObject::rebuildAll() {
    std::vector<ContextObject*> objects = liveObjects();
    // Stable, so objects of the same kind are rebuilt in the order they were made.
    std::stable_sort(objects.begin(), objects.end(), [](const ContextObject* a, const ContextObject* b) {
        return static_cast<int>(a->kind_) < static_cast<int>(b->kind_);
    });
    for (ContextObject* object : objects) {
        object->rebuild();
    }
}

std::size_t ContextObject::liveCount() {
    return liveObjects().size();
}

} // namespace engine
