// Ref: the intrusive reference count that every engine and game object shares.
// A new object starts with one reference owned by its creator; `autorelease` hands that reference to the
// current autorelease pool, which drops it at the end of the frame.
#pragma once

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Drops one reference; the object deletes itself when the last one goes.
    void release();
    // Hands one reference to the current autorelease pool and returns this object.
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    unsigned int referenceCount_ = 1;
};

// Retains `incoming` before releasing `held`, so that assigning an object to itself is safe.
template <typename T>
void assignRetained(T*& held, T* incoming) {
    if (held == incoming) {
        return;
    }
    if (incoming) {
        incoming->retain();
    }
    if (held) {
        held->release();
    }
    held = incoming;
}

} // namespace engine
