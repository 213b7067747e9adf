/*
 * Tracks which pool receives autoreleased objects and releases what each pool holds. Constructing
 * a pool pushes it, so later autoreleases reach it through current() until its destructor removes
 * it.
 */
#include "base/AutoreleasePool.h"

#include "base/Ref.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<AutoreleasePool*>& poolStack() {
    static std::vector<AutoreleasePool*> stack;
    return stack;
}

} // namespace

AutoreleasePool::AutoreleasePool() {
    poolStack().push_back(this);
}

// Stays off the stack: current() falls back to the frame pool only when the stack is empty.
AutoreleasePool::AutoreleasePool(FrameTag) {}

AutoreleasePool::~AutoreleasePool() {
    clear();
    auto& stack = poolStack();
    // Searches instead of popping, so a pool destroyed out of order removes only itself.
    auto it = std::find(stack.begin(), stack.end(), this);
    if (it != stack.end()) {
        stack.erase(it);
    }
}

AutoreleasePool& AutoreleasePool::current() {
    auto& stack = poolStack();
    return stack.empty() ? framePool() : *stack.back();
}

AutoreleasePool& AutoreleasePool::framePool() {
    // Lives for the whole process and is never destroyed, so that objects autoreleased during static
    // destruction still have a pool to go to.
    static AutoreleasePool* pool = new AutoreleasePool(FrameTag{});
    return *pool;
}

void AutoreleasePool::addObject(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::clear() {
    if (clearing_) {
        return;
    }
    clearing_ = true;
    std::vector<Ref*> draining;
    // A release may run a destructor that autoreleases into this pool; swapping first keeps that
    // push from invalidating the loop.
    draining.swap(objects_);
    for (Ref* object : draining) {
        object->release();
    }
    clearing_ = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

} // namespace engine
