// AutoreleasePool: holds references handed over by `Ref::autorelease` and drops them when cleared.
// Pools form a stack; the bottom pool is drained by the stage at the end of every frame.
#pragma once

#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    // Pushes a new pool on the stack; the destructor clears it and pops it again.
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    // The pool on top of the stack (the frame pool when no other pool is pushed).
    static AutoreleasePool& current();
    // The bottom pool, which the stage drains at the end of every frame.
    static AutoreleasePool& framePool();

    void addObject(Ref* object);
    // Releases every held reference; objects autoreleased while clearing are kept for the next clear.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    struct FrameTag {};
    explicit AutoreleasePool(FrameTag);

    std::vector<Ref*> objects_;
    bool clearing_ = false;
};

} // namespace engine
