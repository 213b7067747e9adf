/*
 * Checks which observers a post reaches, judged by name and sender, and what happens when
 * observers are added, removed or post again while a post is under way. Watchers registered on the
 * shared center append to one journal in the order they are called, and the tests compare what has
 * gathered there since the last look. The fixture calls endEngine before and after a test and
 * releases its watchers last.
 */
#include "events/NotificationCenter.h"
#include "base/Ref.h"
#include "support/EndEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

class Payload : public Ref {
public:
    Payload() = default;
};

// Writes "<name>:<object index>" into the shared journal for each call, then runs its reaction.
class Watcher : public Ref {
public:
    // The journal and the object list are kept by reference, so both must outlive the watcher; the
    // fixture owns them and releases its watchers in TearDown, before its own members are
    // destroyed.
    Watcher(std::string name, std::vector<std::string>& journal, const std::vector<Ref*>& objects)
        : name_(std::move(name))
        , journal_(journal)
        , objects_(objects) {}

    void onNotice(Ref* object) {
        // Stays -1 for a pointer outside the list, while a null object finds slot 0.
        int index = -1;
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            if (objects_[i] == object) {
                index = static_cast<int>(i);
            }
        }
        journal_.push_back(name_ + ":" + std::to_string(index));
        // Runs after the entry is written, so the entries of a nested post follow that of the
        // watcher that caused it.
        if (reaction) {
            reaction();
        }
    }

    std::function<void()> reaction;

private:
    std::string name_;
    std::vector<std::string>& journal_;
    const std::vector<Ref*>& objects_;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::endEngine(); }
    void TearDown() override {
        // The callbacks hold raw Watcher pointers, so the references are given up only after
        // endEngine.
        testing_support::endEngine();
        for (Watcher* l : listeners_) {
            l->release();
        }
    }

    Watcher* listener(const std::string& name) {
        listeners_.push_back(new Watcher(name, journal_, objects_));
        return listeners_.back();
    }
    void observe(Watcher* l, const std::string& name, Ref* sender = nullptr) {
        center()->addObserver(
            l, [l](Ref* object) { l->onNotice(object); }, name, sender);
    }
    static NotificationCenter* center() { return NotificationCenter::getInstance(); }
    // The journal since the last call.
    std::vector<std::string> take() { return std::exchange(journal_, {}); }

    Payload first_;
    Payload second_;
    // Index 0 is "no object".
    std::vector<Ref*> objects_{nullptr, &first_, &second_};
    std::vector<std::string> journal_;
    std::vector<Watcher*> listeners_;
};

using Journal = std::vector<std::string>;

} // namespace

TEST_F(NotificationCenterTest, SenderFilterMatchesOnlyPostsCarryingThatObject) {
    Watcher* any = listener("any");
    Watcher* fromFirst = listener("first");
    observe(any, "MonsterComplete");
    observe(any, "MonsterComplete"); // a second identical registration changes nothing
    observe(fromFirst, "MonsterComplete", &first_);

    center()->postNotification("MonsterComplete");
    EXPECT_EQ(take(), (Journal{"any:0"}));
    center()->postNotification("MonsterComplete", &first_);
    EXPECT_EQ(take(), (Journal{"any:1", "first:1"}));
    center()->postNotification("MonsterComplete", &second_);
    EXPECT_EQ(take(), (Journal{"any:2"}));
    center()->postNotification("Other", &first_);
    EXPECT_EQ(take(), Journal{});

    center()->removeObserver(any, "MonsterComplete");
    center()->postNotification("MonsterComplete", &first_);
    EXPECT_EQ(take(), (Journal{"first:1"}));
    // Delivery must leave no reference behind: the count is still the one the payload started
    // with.
    EXPECT_EQ(first_.getReferenceCount(), 1u);
}

TEST_F(NotificationCenterTest, ObserversChangedDuringAPostTakeEffectSafely) {
    Watcher* a = listener("a");
    Watcher* b = listener("b");
    Watcher* c = listener("c");
    Watcher* late = listener("late");
    observe(a, "tick");
    observe(b, "tick");
    observe(c, "tick");
    observe(c, "tock");

    // a removes b, which has not been called yet, and adds a new observer; c removes itself entirely.
    a->reaction = [&] {
        center()->removeObserver(b, "tick");
        observe(late, "tick");
        a->reaction = nullptr;
    };
    // c watches both "tick" and "tock", hence two removals.
    c->reaction = [&] { EXPECT_EQ(center()->removeAllObservers(c), 2); };
    center()->postNotification("tick");
    EXPECT_EQ(take(), (Journal{"a:0", "c:0"}));

    center()->postNotification("tick");
    center()->postNotification("tock");
    EXPECT_EQ(take(), (Journal{"a:0", "late:0"}));

    // A post from inside a post reaches everyone, and the outer post goes on afterwards.
    a->reaction = [&] {
        a->reaction = nullptr;
        center()->removeObserver(a, "tick");
        center()->postNotification("tick", &second_);
    };
    center()->postNotification("tick", &first_);
    // The outer post gives a:1. The nested one, sent after a has left, gives late:2, and then the
    // outer post resumes and reaches late with first_.
    EXPECT_EQ(take(), (Journal{"a:1", "late:2", "late:1"}));
}
