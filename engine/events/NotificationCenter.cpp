#include "events/NotificationCenter.h"

#include "base/Log.h"
#include "base/Ref.h"
#include "base/RefPtr.h"

#include <algorithm>

namespace engine {

void NotificationCenter::addObserver(Ref* target, std::function<void(Ref*)> callback, const std::string& name,
                                     Ref* sender) {
    if (!ENGINE_ASSERT(target && callback, "observer needs a target and a callback")) {
        return;
    }
    bool known = std::any_of(observers_.begin(), observers_.end(), [&](const Observer& o) {
        return !o.removed && o.target == target && o.name == name && o.sender == sender;
    });
    if (known) {
        return;
    }
    observers_.push_back(Observer{target, std::move(callback), name, sender, false});
}

template <typename Predicate>
int NotificationCenter::removeWhere(Predicate matches) {
    int count = 0;
    for (Observer& observer : observers_) {
        if (!observer.removed && matches(observer)) {
            observer.removed = true;
            ++count;
        }
    }
    // A post in progress walks the list by index; it drops the marked entries when it ends.
    if (posting_ == 0) {
        dropRemoved();
    }
    return count;
}

void NotificationCenter::dropRemoved() {
    std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    removeWhere([&](const Observer& o) { return o.target == target && o.name == name; });
}

int NotificationCenter::removeAllObservers(Ref* target) {
    return removeWhere([&](const Observer& o) { return o.target == target; });
}

void NotificationCenter::postNotification(const std::string& name) {
    postNotification(name, nullptr);
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    RefPtr<Ref> keepAlive(object);
    ++posting_;
    // Observers added by a callback land past `count` and hear from the next post on. The entry is
    // read afresh each time, since an addition may have moved the list.
    const std::size_t count = observers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Observer& observer = observers_[i];
        if (observer.removed || observer.name != name || (observer.sender && observer.sender != object)) {
            continue;
        }
        // A copy: the callback may remove its own observer, or add one that moves the list.
        std::function<void(Ref*)> callback = observer.callback;
        callback(object);
    }
    if (--posting_ == 0) {
        dropRemoved();
    }
}

} // namespace engine
