// ShippedPlayFixture: the game screen as shipped, with the real game content, game menu, menu frame and
// level-complete overlay built by the real loading screen on the shipped tables, layouts and skeletal
// files, the first patient chosen and the game screen shown. Play() runs engine frames and machine ticks
// together, as the global tick does; fingers touch the widgets through the stage's dispatcher.
#pragma once

#include "ShippedScreenFixture.h"

#include "PSData/PSItemInfo.h"
#include "PSData/StaticItem.h"
#include "PSScene/PSMenu/PSMenuFrame.h"
#include "PSScene/PSPlay/GameItemWidget.h"
#include "PSScene/PSPlay/GameMonsterWidget.h"
#include "PSScene/PSPlay/PSGameContent.h"
#include "PSScene/PSPlay/PSGameMenu.h"
#include "PSScene/PSPlay/PSGamePass.h"
#include "StateMachine/Fsm.h"

#include "support/LogCapture.h"
#include "support/StageTouches.h"
#include "ui/ImageWidget.h"

#include <string>

class ShippedPlayFixture : public ShippedScreenFixture {
protected:
    void SetUp() override {
        ShippedScreenFixture::SetUp();
        Use<PSMenuFrame>(kLayoutMenuFrame);
        Use<PSGameContent>(kLayoutGameContent);
        Use<PSGameMenu>(kLayoutGameMenu);
        Use<PSGamePass>(kLayoutGamePass);
        {
            testing_support::LogCapture capture;
            LoadTheGame();
            for (const std::string& line : capture.lines()) {
                loading_errors += line.find("[error]") != std::string::npos ? line + "\n" : "";
            }
        }
        PSRuntimeInfo::SharedRuntimeInfo()->set_current_role(kRolePatient0);
        // On the game screen, so that its animations run with the frames.
        manager()->GoToGameScreen();
        Play(PSSceneManager::kFadeSeconds + 0.1f);
        ASSERT_EQ(manager()->running_screen(), PSSceneManager::kScreenGame);
    }
    void TearDown() override {
        fingers.cancelAll();
        PSRuntimeInfo::SharedRuntimeInfo()->set_current_role(static_cast<PSRoleInfo*>(nullptr));
        // The machines hold the play logics, whose patient figure needs the stage when it goes.
        PSLayoutManager::SharedLayoutManager()->Clear();
        FsmScheduler::SharedFsmScheduler()->Clear();
        ShippedScreenFixture::TearDown();
    }

    PSGameContent* content() const { return LogicOf<PSGameContent>(kLayoutGameContent); }
    PSGameMenu* menu() const { return LogicOf<PSGameMenu>(kLayoutGameMenu); }
    GameMonsterWidget* ailment(int type) const {
        return content()->monster(static_cast<EGameMonsterType>(type));
    }
    GameItemWidget* tool(int type) const { return menu()->item(static_cast<EGameItemType>(type)); }
    Fsm* game_fsm() const { return PSRuntimeInfo::SharedRuntimeInfo()->game_fsm(); }
    Fsm* item_fsm() const { return PSRuntimeInfo::SharedRuntimeInfo()->item_fsm(); }
    int game_state() const { return game_fsm()->current_state_id(); }
    int item_state() const { return item_fsm()->current_state_id(); }

    // Frames of the engine (animations, actions) and of the machines, as the global tick runs them.
    void Play(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            advance(kFrame);
            FsmScheduler::SharedFsmScheduler()->Tick(kFrame);
        }
    }
    // The tool starts working on the ailment, as the item machine has it do.
    void Hit(int tool_type, int ailment_type) {
        tool(tool_type)->set_target_monster(static_cast<EGameMonsterType>(ailment_type));
        tool(tool_type)->HitStart();
        Play(kFrame);
    }
    // Hits until the ailment is cured and its hit movement has ended.
    void Cure(int tool_type, int ailment_type) {
        for (int hit = 0; hit < 8 && !(ailment(ailment_type)->IsMonsterDeath() &&
                                       ailment(ailment_type)->state_id() == GameMonsterWidget::kStateGone);
             ++hit) {
            Hit(tool_type, ailment_type);
            Play(2.5f);
        }
    }

    // The lamp switched on by a touch, and the first page's tray in.
    void LampOn() {
        Tap(menu()->light_off_image());
        Play(1.0f);
    }
    void Tap(const engine::Node* node) {
        const engine::Vec2 at = Centre(node);
        fingers.down(0, at);
        fingers.up(0, at);
    }
    // The world point of a node's anchor.
    static engine::Vec2 Centre(const engine::Node* node) {
        return node->toWorld(node->getAnchorPointInPoints());
    }
    // Where a finger that took the tool at its anchor must be for the tool's working rectangle to be
    // centred on the ailment's picture box (the box the hit test uses).
    engine::Vec2 Aim(int tool_type, int ailment_type) const {
        engine::ImageWidget* picture = tool(tool_type)->image();
        const engine::Rect& trigger = tool(tool_type)->item_info()->static_item()->trigger_rect();
        const engine::Vec2 working =
            picture->toWorld(engine::Vec2::ZERO) +
            engine::Vec2((trigger.origin.x + trigger.size.width / 2) * picture->getScaleX(),
                         (trigger.origin.y + trigger.size.height / 2) * picture->getScaleY());
        engine::ImageWidget* target = ailment(ailment_type)->image();
        const engine::Size& size = target->getContentSize();
        const engine::Vec2 box =
            target->toWorld(engine::Vec2::ZERO) + engine::Vec2(size.width / 2, size.height / 2);
        return box - (working - Centre(picture));
    }
    // A finger takes the tool and moves it onto the ailment in one step, where it moves once more (a tool
    // may look for its ailment before it follows the finger), then the game runs a frame.
    engine::Vec2 Drag(int tool_type, int ailment_type) {
        const engine::Vec2 aim = Aim(tool_type, ailment_type);
        fingers.down(0, Centre(tool(tool_type)->image()));
        fingers.move(0, aim);
        fingers.move(0, aim);
        Play(kFrame);
        return aim;
    }

    testing_support::StageTouches fingers;
    std::string loading_errors;

private:
    template <typename Logic>
    static void Use(ELayoutId id) {
        PSLayoutLogicFactory::SetCreator(id, [](ELayoutId layout) {
            auto* logic = new Logic(layout);
            logic->autorelease();
            return static_cast<PSLayoutLogic*>(logic);
        });
    }
};
