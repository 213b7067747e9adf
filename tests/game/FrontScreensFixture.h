// FrontScreensFixture: the shipped front screens as the game reaches them: ShippedScreenFixture with the
// real patient selection logic too, started by the real loading screen, which loads the tables, registers
// the sprite sheets, creates the game's layouts (the real message box among them) and opens the home
// page. The game screen's own layouts keep their recording stand-ins.
#pragma once

#include "ShippedScreenFixture.h"

#include "PSData/PSRoleInfo.h"
#include "PSData/PSRuntimeInfo.h"
#include "PSScene/PSMenu/PSRoleSelectScreen.h"
#include "PSScene/PSMsg/PSMessageBoxScreen.h"

#include "support/StageTouches.h"

#include <vector>

class FrontScreensFixture : public ShippedScreenFixture {
protected:
    void SetUp() override {
        ShippedScreenFixture::SetUp();
        PSLayoutLogicFactory::SetCreator(kLayoutRoleSelect, [](ELayoutId id) {
            auto* logic = new PSRoleSelectScreen(id);
            logic->autorelease();
            return logic;
        });
        SetCreators();
        // Loading, then the home page, opened.
        manager()->GoToLogoScreen();
        for (int frame = 0; frame < 120 && manager()->running_screen() != PSSceneManager::kScreenHomePage;
             ++frame) {
            step();
        }
        ASSERT_EQ(manager()->running_screen(), PSSceneManager::kScreenHomePage);
        step(20);
    }
    void TearDown() override {
        // The patient records go with the fixture's lists; a patient chosen here must not outlive them.
        PSRuntimeInfo::SharedRuntimeInfo()->set_current_role(static_cast<PSRoleInfo*>(nullptr));
        ShippedScreenFixture::TearDown();
    }

    // Where a fixture gives more layouts their real logic, before loading creates them.
    virtual void SetCreators() {}

    PSMessageBoxScreen* box() const { return LogicOf<PSMessageBoxScreen>(kLayoutMessageBox); }
    static engine::Vec2 WorldOf(engine::Node* node) {
        return node->getParent()->toWorld(node->getPosition());
    }
    // A finger that goes down on one point, moves to the others one frame apart, and lifts.
    void Drag(const std::vector<engine::Vec2>& points) {
        input.down(0, points.front());
        step();
        for (std::size_t i = 1; i < points.size(); ++i) {
            input.move(0, points[i]);
            step();
        }
        input.up(0, points.back());
        step();
    }
    void Tap(const engine::Vec2& point) { Drag({point}); }
    void Tap(engine::Node* node) { Tap(WorldOf(node)); }
    int SoundsOf(const char* file) const { return static_cast<int>(Plays(file).size()); }

    testing_support::StageTouches input;
};
