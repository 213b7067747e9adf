// The layout logic's lifecycle and delayed calls, frame by frame on a running scene world: when Open,
// Close and the completion callbacks run (and that they run once), what negative durations skip, what
// each delayed-call form hands its target, touch registration made anew, Dispose when the registry lets a
// layout go, and delayed calls dropped by the scene manager's Clear.
#include "ScreenFixture.h"

#include "PSScene/PSSceneWorld.h"

#include "base/RefPtr.h"
#include "support/StageTouches.h"
#include "ui/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A logic with durations of the test's choosing that notes each step with the frame it ran in.
class TimedLogic : public PSLayoutLogic {
public:
    explicit TimedLogic(const int* frame)
        : PSLayoutLogic(kLayoutHomePage)
        , frame_(frame) {}
    void RefreshData() override { Note("refresh"); }
    float ActionInReturnDuration() override { return in_duration; }
    float ActionOutReturnDuration() override { return out_duration; }
    void Open() override { Note("open"); }
    void Close() override { Note("close"); }
    void Finished() { Note("finished"); }
    void GotNode(engine::Node* node) {
        node_ = node;
        Note("node");
    }
    void GotData(engine::Node* node, void* data) {
        data_node_ = node;
        data_ = data;
        Note("data");
    }
    void GotObject(engine::Ref* object) {
        object_ = object;
        Note("object");
    }

    int CountOf(const std::string& step) const {
        int count = 0;
        for (const auto& [name, frame] : notes_) {
            count += name == step ? 1 : 0;
        }
        return count;
    }
    // The frame the step first ran in, or -1.
    int FrameOf(const std::string& step) const {
        for (const auto& [name, frame] : notes_) {
            if (name == step) {
                return frame;
            }
        }
        return -1;
    }

    float in_duration = 0.0f;
    float out_duration = 0.0f;
    engine::Node* node_ = nullptr;
    engine::Node* data_node_ = nullptr;
    void* data_ = nullptr;
    engine::Ref* object_ = nullptr;

private:
    void Note(const char* step) { notes_.emplace_back(step, *frame_); }

    const int* frame_;
    std::vector<std::pair<std::string, int>> notes_;
};

class LayoutLifecycleTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        manager()->GoToLogoScreen();
        step();
        logic_ = new TimedLogic(&frame_);
        logic_->release();
    }
    // The tests hand the logic its own completion; a plain enter drops that reference to itself.
    void TearDown() override {
        logic_->Enter(nullptr, nullptr);
        ScreenFixture::TearDown();
    }
    // Runs frames, counting them from the test's start.
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++frame_;
            step();
        }
    }
    MemberFunc finished_ = AsMember(&TimedLogic::Finished);
    int frame_ = 0;
    engine::RefPtr<TimedLogic> logic_;
};

TEST_F(LayoutLifecycleTest, EnterRefreshesAtOnceThenOpensAndCompletesOnceAfterTheEnterDuration) {
    logic_->in_duration = 0.5f;
    logic_->Enter(logic_, finished_);
    EXPECT_EQ(logic_->FrameOf("refresh"), 0);
    // EnterTranslate comes on the next frame; the half second counts from there.
    Frames(30);
    EXPECT_EQ(logic_->CountOf("open"), 0);
    EXPECT_EQ(logic_->CountOf("finished"), 0);
    Frames(1);
    EXPECT_EQ(logic_->FrameOf("open"), 31);
    EXPECT_EQ(logic_->FrameOf("finished"), 31);
    Frames(60);
    EXPECT_EQ(logic_->CountOf("finished"), 1);

    // Entering again without a callback replaces the stored one: it is not called a second time.
    logic_->Enter(nullptr, nullptr);
    Frames(60);
    EXPECT_EQ(logic_->CountOf("refresh"), 2);
    EXPECT_EQ(logic_->CountOf("open"), 2);
    EXPECT_EQ(logic_->CountOf("finished"), 1);
}

TEST_F(LayoutLifecycleTest, ExitClosesAndCompletesOnceAfterTheExitDurationWithoutRefreshing) {
    logic_->out_duration = 0.25f;
    logic_->Exit(logic_, finished_);
    Frames(14);
    EXPECT_EQ(logic_->CountOf("close"), 0);
    EXPECT_EQ(logic_->CountOf("finished"), 0);
    Frames(1);
    EXPECT_EQ(logic_->FrameOf("close"), 15);
    EXPECT_EQ(logic_->FrameOf("finished"), 15);
    // Without a target or without a function there is no completion call, only Close.
    logic_->Exit(nullptr, finished_);
    logic_->Exit(logic_, nullptr);
    Frames(60);
    EXPECT_EQ(logic_->CountOf("close"), 3);
    EXPECT_EQ(logic_->CountOf("finished"), 1);
    EXPECT_EQ(logic_->CountOf("refresh"), 0);
}

TEST_F(LayoutLifecycleTest, NegativeDurationsSkipOpenAndCloseButTheCallbacksRunAtOnce) {
    logic_->in_duration = -1.0f;
    logic_->out_duration = -1.0f;
    logic_->Enter(logic_, finished_);
    Frames(2);
    EXPECT_EQ(logic_->CountOf("finished"), 1);
    logic_->Exit(logic_, finished_);
    Frames(1);
    EXPECT_EQ(logic_->CountOf("finished"), 2);
    Frames(120);
    EXPECT_EQ(logic_->CountOf("open"), 0);
    EXPECT_EQ(logic_->CountOf("close"), 0);
    EXPECT_EQ(logic_->CountOf("finished"), 2);
}

TEST_F(LayoutLifecycleTest, DelayedCallsHandTheWorldTheDataOrTheObjectAfterTheirDelay) {
    int datum = 0;
    engine::RefPtr<engine::Node> object = engine::Node::create();
    logic_->DelayTimeFunc(0.1f, logic_, finished_);
    logic_->DelayTimeFuncN(0.2f, logic_, AsMember(&TimedLogic::GotNode));
    logic_->DelayTimeFuncND(0.3f, logic_, AsMember(&TimedLogic::GotData), &datum);
    logic_->DelayTimeFuncO(0.4f, logic_, AsMember(&TimedLogic::GotObject), object);
    Frames(120);
    EXPECT_EQ(logic_->FrameOf("finished"), 6);
    EXPECT_EQ(logic_->FrameOf("node"), 12);
    EXPECT_EQ(logic_->FrameOf("data"), 18);
    EXPECT_EQ(logic_->FrameOf("object"), 24);
    for (const char* call : {"finished", "node", "data", "object"}) {
        EXPECT_EQ(logic_->CountOf(call), 1) << call;
    }
    // The node that ran the delayed call is the scene world current when it was scheduled.
    EXPECT_EQ(logic_->node_, manager()->current_scene());
    EXPECT_EQ(logic_->data_node_, manager()->current_scene());
    EXPECT_EQ(logic_->data_, &datum);
    EXPECT_EQ(logic_->object_, object.get());
}

TEST_F(LayoutLifecycleTest, ClearOfTheSceneManagerDropsPendingDelayedCalls) {
    int datum = 0;
    logic_->in_duration = 0.2f;
    logic_->Enter(logic_, finished_);
    logic_->DelayTimeFunc(0.2f, logic_, finished_);
    logic_->DelayTimeFuncN(0.2f, logic_, AsMember(&TimedLogic::GotNode));
    logic_->DelayTimeFuncND(0.2f, logic_, AsMember(&TimedLogic::GotData), &datum);
    logic_->DelayTimeFuncO(0.2f, logic_, AsMember(&TimedLogic::GotObject), logic_);
    Frames(1);
    // The world stays the engine's running scene; only its actions stop.
    engine::RefPtr<PSSceneWorld> world = manager()->current_scene();
    manager()->Clear();
    EXPECT_EQ(manager()->current_scene(), nullptr);
    ASSERT_EQ(engine::Stage::getInstance()->getRunningScene(), world.get());
    Frames(120);
    for (const char* call : {"open", "finished", "node", "data", "object"}) {
        EXPECT_EQ(logic_->CountOf(call), 0) << call;
    }
}

TEST_F(LayoutLifecycleTest, OpeningAWidgetsTouchesRegistersThemAnew) {
    std::vector<engine::Widget::TouchEventType> phases;
    engine::RefPtr<engine::Button> button = engine::Button::create();
    button->setContentSize({100, 100});
    button->setAnchorPoint({0, 0});
    button->setPosition(100, 100);
    button->setTouchEnabled(true);
    button->addTouchEventListener(
        [&phases](engine::Ref*, engine::Widget::TouchEventType phase) { phases.push_back(phase); });
    manager()->current_scene()->addChild(button);
    testing_support::StageTouches touches;
    auto tap = [&] {
        phases.clear();
        touches.down(0, {150, 150});
        touches.up(0, {150, 150});
        return phases.size();
    };
    ASSERT_EQ(tap(), 2u);

    // Moving the widget with cleanup (as a layout moves between worlds) keeps it touchable, and opening
    // its touches afterwards leaves it one registration (each phase reported once).
    button->removeFromParent(true);
    manager()->current_scene()->addChild(button);
    ASSERT_EQ(tap(), 2u);
    logic_->OpenWidgetTouchEventDispatcher(button);
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_EQ(tap(), 2u);

    // A widget whose touches were off has them on afterwards; no widget is nothing.
    button->setTouchEnabled(false);
    logic_->OpenWidgetTouchEventDispatcher(button);
    EXPECT_EQ(tap(), 2u);
    logic_->OpenWidgetTouchEventDispatcher(nullptr);
}

TEST_F(LayoutLifecycleTest, DisposeRunsOnceWhenTheRegistryLetsTheLayoutGoNotAtScreenSwitches) {
    manager()->GoToHomePageScreen();
    step(20);
    manager()->GoToRoleSelectScreen();
    step(20);
    for (ELayoutId id : {kLayoutLogo, kLayoutHomePage, kLayoutRoleSelect, kLayoutMessageBox}) {
        EXPECT_EQ(CountOf(std::to_string(id) + " dispose"), 0) << id;
    }
    PSLayoutManager::SharedLayoutManager()->RemoveLayout(kLayoutHomePage);
    step();
    EXPECT_EQ(CountOf("2 dispose"), 1);
    EXPECT_EQ(CountOf("3 dispose"), 0);
    PSLayoutManager::SharedLayoutManager()->Clear();
    step();
    for (ELayoutId id : {kLayoutLogo, kLayoutHomePage, kLayoutRoleSelect, kLayoutMessageBox}) {
        EXPECT_EQ(CountOf(std::to_string(id) + " dispose"), 1) << id;
    }
}

} // namespace
