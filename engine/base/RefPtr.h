// RefPtr: a smart pointer that holds one reference of a Ref-derived object.
#pragma once

#include <utility>

namespace engine {

template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    // Takes a new reference of `object` (it stays owned by whoever owned it before, too).
    RefPtr(T* object)
        : object_(object) { // NOLINT(google-explicit-constructor)
        if (object_) {
            object_->retain();
        }
    }
    RefPtr(const RefPtr& other)
        : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept
        : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other) {
        RefPtr(other).swap(*this);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        RefPtr(std::move(other)).swap(*this);
        return *this;
    }
    RefPtr& operator=(T* object) {
        RefPtr(object).swap(*this);
        return *this;
    }

    void reset() {
        if (object_) {
            std::exchange(object_, nullptr)->release();
        }
    }
    void swap(RefPtr& other) noexcept { std::swap(object_, other.object_); }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    operator T*() const { return object_; } // NOLINT(google-explicit-constructor)

private:
    T* object_ = nullptr;
};

} // namespace engine
