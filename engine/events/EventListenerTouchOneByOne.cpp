/*
 * Creates autoreleased touch listeners and keeps the touches each has claimed. Claims are compared
 * by pointer, so later phases must bring the same Touch object.
 */
#include "events/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::find(claimedTouches_.begin(), claimedTouches_.end(), touch) != claimedTouches_.end();
}

void EventListenerTouchOneByOne::claim(Touch* touch) {
    if (!hasClaimed(touch)) {
        claimedTouches_.push_back(touch);
    }
}

// Does nothing if the touch was not claimed.
void EventListenerTouchOneByOne::releaseClaim(const Touch* touch) {
    std::erase(claimedTouches_, touch);
}

} // namespace engine
