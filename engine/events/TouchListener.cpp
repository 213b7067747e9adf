/*
 * Creates touch listeners and keeps the touches each one has claimed, as plain pointers compared
 * by address and not retained, so a claim has to be released before its Touch goes away.
 */
#include "events/TouchListener.h"

#include <algorithm>

namespace engine {

TouchListener* TouchListener::create() {
    auto* listener = new TouchListener();
    listener->autorelease();
    return listener;
}

bool TouchListener::hasClaimed(const Touch* touch) const {
    return std::find(claimedTouches_.begin(), claimedTouches_.end(), touch) != claimedTouches_.end();
}

void TouchListener::claim(Touch* touch) {
    if (!hasClaimed(touch)) {
        claimedTouches_.push_back(touch);
    }
}

void TouchListener::releaseClaim(const Touch* touch) {
    std::erase(claimedTouches_, touch);
}

} // namespace engine
