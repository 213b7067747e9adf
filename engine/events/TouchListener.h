// TouchListener: gets touches one at a time. Returning true from onTouchBegan claims the
// touch: its moves, end and cancellation then go to this listener; with swallowing on, a claimed touch
// reaches no listener behind this one.
#pragma once

#include "events/Listener.h"

#include <functional>
#include <vector>

namespace engine {

class Event;
class Touch;

class TouchListener : public Listener {
public:
    static constexpr const char* LISTENER_ID =
        "input.touch"; // apart from named events, which use their names

    static TouchListener* create();

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }
    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }

    bool hasClaimed(const Touch* touch) const;
    void claim(Touch* touch);
    void releaseClaim(const Touch* touch);

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    TouchListener()
        : Listener(Type::TouchOneByOne, LISTENER_ID) {}

    bool swallowTouches_ = false;
    std::vector<const Touch*> claimedTouches_;
};

} // namespace engine
