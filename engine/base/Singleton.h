// Singleton<T>: the one accessor behind every process-wide object that is made on first use and lives
// until the process exits (a function-local static, so that its creation is thread-safe and it is
// destroyed in the reverse order of creation). A class whose constructor and destructor are private
// declares `friend class engine::Singleton<T>;` and forwards its own accessor to `instance()`.
// Uses: nothing beyond the language.
#pragma once

namespace engine {

template <typename T>
class Singleton {
public:
    Singleton() = delete;

    static T* instance() {
        static T object;
        return &object;
    }
};

} // namespace engine
