/*
 * Binds one tool widget to each row of a fixed picture table, then re-arms and re-places them at
 * every refresh. InitUI has to run first, since it fills the widgets and the touch panel that
 * RefreshData works on. Ailment calls pass through to the tools' own trigger lists, while finger
 * moves go past the tools to the patient figure of the game content.
 */
#include "PSScene/PSPlay/PSGameMenu.h"

#include "PSScene/PSLayoutManager.h"
#include "PSScene/PSPlay/GameRoleWidget.h"
#include "PSScene/PSPlay/PSGameContent.h"
#include "PSScene/PSWidgetLookup.h"

#include "base/Log.h"
#include "events/Touch.h"
#include "events/TouchListener.h"
#include "scene/NodeServices.h"
#include "ui/ImageWidget.h"
#include "ui/Panel.h"

namespace {

// The values index the parents array in InitUI, so both must keep the same order.
enum ToolParent { kRoot, kItemsOut, kItemsIn };
struct ToolPicture {
    const char* name;
    ToolParent parent;
    // Laid out for 640 x 960 and moved onto the design area by the tool widget.
    bool fit_position;
};
// A row's position is its EGameItemType value, so rows can't be reordered alone. "Image_yaogao" is
// both row 10 in the outer tray and row 12 in the inner one, which is why each lookup starts from
// its own tray.
constexpr ToolPicture kTools[kGameItemTypeCount] = {
    {"Image_penshuiqi", kRoot, false},        {"Image_xishuiqi", kRoot, false},
    {"Image_baitaiyaoshui", kItemsOut, true}, {"Image_penhu", kItemsOut, true},
    {"Image_wannengxi", kItemsOut, true},     {"Image_yaoshui", kItemsOut, true},
    {"Image_penwu", kItemsOut, true},         {"Image_zhentong", kItemsOut, true},
    {"Image_kuiyang", kItemsOut, true},       {"Image_diguan", kItemsOut, true},
    {"Image_yaogao", kItemsOut, true},        {"Image_jiguang", kItemsIn, true},
    {"Image_yaogao", kItemsIn, true},         {"Image_shajunpenhu", kItemsIn, true},
    {"Image_wannengxi", kItemsIn, true},      {"Image_neikuijing_free", kRoot, false},
    {"Image_neikuijing_pay", kRoot, false},
};

// The patient figure of the game content, looked up at each use.
GameRoleWidget* ContentRole() {
    auto* content = PSLayoutManager::SharedLayoutManager()->GetLogicOf<PSGameContent>(kLayoutGameContent);
    if (!ENGINE_ASSERT(content, "no game content logic for the patient's eyes")) {
        return nullptr;
    }
    // May itself be null, so callers test the result.
    return content->role();
}

// How far a finger must move before the eyes follow it.
constexpr float kEyeFollowDistance = 20.0f;

} // namespace

PSGameMenu::PSGameMenu(ELayoutId id)
    : PSLayoutLogic(id) {}

void PSGameMenu::InitUI(engine::Panel* root) {
    if (!ENGINE_ASSERT(root, "no game menu layout")) {
        return;
    }
    engine::Widget* parents[] = {root, PSFindWidget<engine::Panel>(root, "Panel_items_out"),
                                 PSFindWidget<engine::Panel>(root, "Panel_items_in")};
    for (int type = 0; type < kGameItemTypeCount; ++type) {
        const ToolPicture& tool = kTools[type];
        auto* picture = PSFindWidget<engine::ImageWidget>(parents[tool.parent], tool.name);
        if (picture) {
            picture->setTag(type);
        }
        items_[static_cast<std::size_t>(type)].Init(this, static_cast<EGameItemType>(type), picture, true,
                                                    tool.fit_position);
    }
    touch_panel_ = PSFindWidget<engine::Panel>(root, "Panel_touch");
}

void PSGameMenu::RefreshData() {
    FollowFingerWithEyes();
    // Covers all 17 tools, endoscopes included, unlike the two trigger methods below.
    for (GameItemWidget& tool : items_) {
        tool.InitTriggerTarget();
        tool.GoInitialPos();
    }
}

void PSGameMenu::FollowFingerWithEyes() {
    if (!ENGINE_ASSERT(touch_panel_, "no touch panel for the patient's eyes")) {
        return;
    }
    // Added at every entry, the listener would pile up: each touch would move the eyes once per visit.
    if (eye_listener_ && eye_listener_->isRegistered()) {
        return;
    }
    eye_listener_ = engine::TouchListener::create();
    eye_listener_->setSwallowTouches(false);
    // Claiming the touch here is what brings the later move and end calls.
    eye_listener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    eye_listener_->onTouchMoved = [](engine::Touch* touch, engine::Event*) {
        // Measured from where the finger went down, not from the last move: 12 across and 16 up
        // gives exactly 20 and moves the eyes, 12 and 15 gives about 19.2 and leaves them as they
        // are.
        const engine::Vec2 offset = touch->getLocation() - touch->getStartLocation();
        if (offset.length() < kEyeFollowDistance) {
            return;
        }
        if (GameRoleWidget* role = ContentRole()) {
            role->MoveRoleEye(offset);
        }
    };
    eye_listener_->onTouchEnded = [](engine::Touch*, engine::Event*) {
        if (GameRoleWidget* role = ContentRole()) {
            role->MoveRoleEye(engine::Vec2::ZERO);
        }
    };
    touch_panel_->services()->addNodeListener(eye_listener_.get(), touch_panel_);
}

GameItemWidget* PSGameMenu::item(EGameItemType type) {
    // Tested before the cast below, which would turn a negative type into a huge index.
    const bool known = type >= 0 && type < kGameItemTypeCount;
    if (!ENGINE_ASSERT(known, "no tool widget of this type")) {
        return nullptr;
    }
    return &items_[static_cast<std::size_t>(type)];
}

void PSGameMenu::ResetItemTrigger(EGameMonsterType type) {
    // Stops after row 14; the endoscopes are rows 15 and 16, so a new tracked tool must go before
    // them and raise the count.
    for (int i = 0; i < kTrackedToolCount; ++i) {
        items_[static_cast<std::size_t>(i)].ResetTriggerTarget(type);
    }
}

void PSGameMenu::RemoveItemTrigger(EGameMonsterType type) {
    for (int i = 0; i < kTrackedToolCount; ++i) {
        items_[static_cast<std::size_t>(i)].RemoveTrigger(type);
    }
}
