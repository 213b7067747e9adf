// NotificationCenter: named notifications from anywhere in the engine or the game to the member
// functions of whoever observes that name. Observers are not retained: an observer removes itself before
// it goes. An observer registered with a sender hears only posts that carry that object. Observers may
// be added or removed while a notification is being posted: removals take effect at once, additions
// hear from the next post on.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
public:
    // The stage's one NotificationCenter (core/Stage.h); only the stage makes and ends it.
    static NotificationCenter* getInstance();

    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // `selector` of `target` is called with the posted object for every post of `name` (only those
    // carrying `sender` when it is not null). Registering the same target, name and sender again
    // changes nothing.
    void addObserver(Ref* target, std::function<void(Ref*)> callback, const std::string& name, Ref* sender);
    // Every registration of `target` for `name`, whatever its sender.
    void removeObserver(Ref* target, const std::string& name);
    // Every registration of `target`; returns how many there were.
    int removeAllObservers(Ref* target);

    void postNotification(const std::string& name);
    // The object is kept alive until every observer has been called.
    void postNotification(const std::string& name, Ref* object);

private:
    struct Observer {
        Ref* target;
        std::function<void(Ref*)> callback;
        std::string name;
        Ref* sender;
        // Removed while a post was running; dropped once the outermost post ends.
        bool removed;
    };

    friend class Stage;
    NotificationCenter() = default;
    // Removes the registrations that `matches` accepts; returns how many.
    template <typename Predicate>
    int removeWhere(Predicate matches);
    void dropRemoved();

    std::vector<Observer> observers_;
    // Nesting depth of posts in progress (an observer may post in turn).
    int posting_ = 0;
};

} // namespace engine
