#include "PSScene/PSSceneManager.h"

#include "PSScene/PSSceneWorld.h"
#include "PSTrace.h"

#include "actions/FadeTransition.h"
#include "base/Log.h"
#include "core/Stage.h"
#include "scene/Layer.h"

PSSceneManager* PSSceneManager::SharedSceneManager() {
    return engine::Singleton<PSSceneManager>::instance();
}

PSSceneManager::~PSSceneManager() {
    if (next_world_) {
        next_world_->release();
    }
    if (current_world_) {
        current_world_->release();
    }
}

void PSSceneManager::GoToLogoScreen() {
    SwitchTo(kScreenLogo, "logo", {kLayoutLogo});
}

void PSSceneManager::GoToHomePageScreen() {
    SwitchTo(kScreenHomePage, "home", {kLayoutHomePage, kLayoutMessageBox});
}

void PSSceneManager::GoToRoleSelectScreen() {
    SwitchTo(kScreenRoleSelect, "role-select", {kLayoutRoleSelect, kLayoutMessageBox});
}

void PSSceneManager::GoToGameScreen() {
    SwitchTo(kScreenGame, "game",
             {kLayoutGameBackground, kLayoutGameContent, kLayoutGameMenu, kLayoutMenuFrame, kLayoutMessageBox,
              kLayoutSnapshot, kLayoutGamePass});
}

void PSSceneManager::SwitchTo(RunningScreen screen, const char* name, std::initializer_list<ELayoutId> ids) {
    PSTrace::Screen(name);
    // 1. The new world; without one the current screen goes on.
    if (!Begin()) {
        ENGINE_LOG_ERROR("screen %s: no scene world can be made; the current screen stays", name);
        return;
    }
    // 2. and 3. Everything the current world shows closes; no back key until the old world has left.
    CloseRunningLayouts();
    // 4. The screen's layouts open, in the order given.
    for (ELayoutId id : ids) {
        OpenLayout(id);
    }
    // 5. and 6. The screen is noted, then the new world takes the stage.
    running_screen_ = screen;
    End();
}

bool PSSceneManager::Begin() {
    PSSceneWorld* world = PSSceneWorld::create();
    if (!world) {
        return false;
    }
    engine::assignRetained(next_world_, world);
    next_world_->set_game_layer_tag(kGameLayerTag);
    next_world_->addChild(engine::Layer::create(), 0, kGameLayerTag);
    return true;
}

void PSSceneManager::End() {
    if (!ENGINE_ASSERT(next_world_, "End without a world from Begin")) {
        return;
    }
    engine::Stage* director = engine::Stage::getInstance();
    // 1. A fade from a world; the logo picture (or nothing) is replaced at once.
    if (current_world_) {
        director->switchScene(engine::FadeTransition::create(kFadeSeconds, next_world_));
    } else if (director->getRunningScene() || director->getNextScene()) {
        director->switchScene(next_world_);
    } else {
        director->startWithScene(next_world_);
    }
    // 2. The outgoing world is emptied at once: the first half of the fade shows an empty world.
    if (current_world_) {
        current_world_->removeAllChildren(true);
        current_world_->release();
    }
    // 3. The new world becomes the current one.
    current_world_ = next_world_;
    next_world_ = nullptr;
}

void PSSceneManager::OpenLayout(ELayoutId id) {
    if (next_world_) {
        next_world_->AddLayout(id);
        next_world_->AddTranslate(LayoutRecord(id, kHandleOpen));
    }
}

void PSSceneManager::CloseLayout(ELayoutId id) {
    if (current_world_) {
        current_world_->AddTranslate(LayoutRecord(id, kHandleClose));
    }
}

void PSSceneManager::CloseRunningLayouts() {
    if (current_world_) {
        current_world_->TranslateCloseAll();
    }
    back_key_enabled_ = false;
}

void PSSceneManager::CloseTouchble() {
    SetGameTouchble(false);
}

void PSSceneManager::OpenTouchble() {
    SetGameTouchble(true);
}

void PSSceneManager::SetGameTouchble(bool enabled) {
    if (!current_world_) {
        return;
    }
    for (ELayoutId id : {kLayoutGameContent, kLayoutGameMenu, kLayoutMenuFrame, kLayoutGamePass}) {
        current_world_->SetUiTouchble(id, enabled);
    }
}

void PSSceneManager::Clear() {
    if (!current_world_) {
        return;
    }
    current_world_->stopAllActions();
    current_world_->removeAllChildren(true);
    current_world_->release();
    current_world_ = nullptr;
}
