/*
 * Counts the owners of an object and deletes it when the last one lets go.
 */
#include "base/Ref.h"

#include "base/AutoreleasePool.h"
#include "base/Log.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    ENGINE_ASSERT(referenceCount_ > 0, "retain of an object that is already being destroyed");
    ++referenceCount_;
}

void Ref::release() {
    if (!ENGINE_ASSERT(referenceCount_ > 0, "release of an object without references")) {
        return;
    }
    --referenceCount_;
    if (referenceCount_ == 0) {
        // Requires an object allocated with new; no member may be touched afterwards.
        delete this;
    }
}

Ref* Ref::autorelease() {
    // The count stays unchanged; the pool's later release() balances it.
    AutoreleasePool::current().addObject(this);
    return this;
}

} // namespace engine
