// NamedEvent: an event of the game known by its name, with optional user data.
#pragma once

#include "events/Event.h"

#include <string>

namespace engine {

class NamedEvent : public Event {
public:
    explicit NamedEvent(std::string name, void* userData = nullptr)
        : Event(Type::Custom)
        , name_(std::move(name))
        , userData_(userData) {}

    const std::string& getName() const { return name_; }
    void* getUserData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }

private:
    std::string name_;
    void* userData_;
};

} // namespace engine
