#include "PSScene/PSSceneWorld.h"

#include "PSData/PSDataLevel.h"
#include "PSScene/PSLayout.h"
#include "PSScene/PSLayoutLogic.h"
#include "PSScene/PSLayoutManager.h"
#include "PSScene/PSMsg/PSMessageBoxScreen.h"
#include "PSScene/PSPlay/PSGamePass.h"
#include "PSScene/PSPlay/PSSnapshot.h"
#include "PSScene/PSSceneManager.h"

#include "base/Log.h"
#include "events/EventDispatcher.h"
#include "events/KeyListener.h"
#include "ui/Panel.h"

namespace {

// The logic of a registered layout as `Logic`, or null.
template <typename Logic>
Logic* LogicOf(ELayoutId id) {
    PSLayout* layout = PSLayoutManager::SharedLayoutManager()->GetLayout(id);
    return layout ? dynamic_cast<Logic*>(layout->logic()) : nullptr;
}

} // namespace

PSSceneWorld* PSSceneWorld::create() {
    auto* world = new PSSceneWorld();
    if (!world->init()) {
        delete world;
        return nullptr;
    }
    world->autorelease();
    return world;
}

PSSceneWorld::~PSSceneWorld() {
    // After the engine's shutdown the listener has already gone with its dispatcher.
    engine::NodeServices* services = engine::NodeServices::current();
    if (keyboard_listener_ && services) {
        services->removeListener(keyboard_listener_.get());
    }
}

void PSSceneWorld::TranslateCloseAll() {
    for (ELayoutId id : layouts_) {
        translate_.emplace_back(id, kHandleClose);
    }
}

void PSSceneWorld::SetUiTouchble(ELayoutId id, bool enabled) {
    PSLayout* layout = PSLayoutManager::SharedLayoutManager()->GetLayout(id);
    if (layout && layout->ui()) {
        layout->ui()->setEnabled(enabled);
    }
}

void PSSceneWorld::onEnter() {
    // 1. The engine's own enter work.
    engine::Scene::onEnter();
    // 2. The opened layouts enter and move into this world's game layer.
    engine::Node* game_layer = getChildByTag(game_layer_tag_);
    ENGINE_ASSERT(game_layer, "scene world without its game layer");
    for (const LayoutRecord& record : translate_) {
        if (record.type() != kHandleOpen) {
            continue;
        }
        PSLayout* layout = PSLayoutManager::SharedLayoutManager()->AddLayout(record.id());
        if (layout->logic()) {
            layout->logic()->Enter(nullptr, nullptr);
        }
        engine::Panel* ui = layout->ui();
        if (!ui || !game_layer) {
            continue;
        }
        // Still in an older world's game layer: taking it out stops whatever runs in that tree.
        if (ui->getParent()) {
            ui->removeFromParent(true);
        }
        game_layer->addChild(ui, layout->zorder());
    }
    // 3. The back key listens on this world from now on.
    if (keyboard_listener_) {
        services()->removeListener(keyboard_listener_.get());
    }
    keyboard_listener_ = engine::KeyListener::create();
    keyboard_listener_->onKeyPressed = [](engine::KeyEvent::KeyCode, engine::Event*) {};
    keyboard_listener_->onKeyReleased = [this](engine::KeyEvent::KeyCode key, engine::Event*) {
        OnKeyReleased(static_cast<int>(key));
    };
    services()->addNodeListener(keyboard_listener_.get(), this);
    // 4. Not before the outgoing world has left.
    PSSceneManager::SharedSceneManager()->SetBackKeyEnable(false);
}

void PSSceneWorld::onExit() {
    engine::Scene::onExit();
    for (const LayoutRecord& record : translate_) {
        if (record.type() != kHandleClose) {
            continue;
        }
        PSLayout* layout = PSLayoutManager::SharedLayoutManager()->GetLayout(record.id());
        if (layout && layout->logic()) {
            layout->logic()->Exit(nullptr, nullptr);
        }
    }
    PSSceneManager::SharedSceneManager()->SetBackKeyEnable(true);
}

void PSSceneWorld::OnKeyReleased(int key) {
    PSSceneManager* manager = PSSceneManager::SharedSceneManager();
    if (key != static_cast<int>(engine::KeyEvent::KeyCode::KEY_BACK) || !manager->IsBackKeyEnable() ||
        manager->running_screen() == PSSceneManager::kScreenLogo) {
        return;
    }
    HandleBackKey();
}

void PSSceneWorld::HandleBackKey() {
    PSSceneManager* manager = PSSceneManager::SharedSceneManager();
    // 1. A shown message box takes its default answer.
    PSMessageBoxScreen* message_box = LogicOf<PSMessageBoxScreen>(kLayoutMessageBox);
    ENGINE_ASSERT(message_box, "layout 8 holds no message box");
    if (message_box && message_box->IsShowMsg()) {
        message_box->HandleDefaultBtn();
        return;
    }
    // 2. The level-complete overlay ignores the back key.
    if (PSGamePass* pass = LogicOf<PSGamePass>(kLayoutGamePass); pass && pass->IsOnGamePass()) {
        return;
    }
    // 3. The photo overlay closes.
    PSSnapshot* snapshot = LogicOf<PSSnapshot>(kLayoutSnapshot);
    ENGINE_ASSERT(snapshot, "layout 9 holds no snapshot overlay");
    if (snapshot && snapshot->IsShowSnapShot()) {
        snapshot->HideSnapshotWithAction();
        return;
    }
    // 4. to 6. By screen: ask before leaving a game, go home from patient selection, leave from home.
    switch (manager->running_screen()) {
    case PSSceneManager::kScreenGame:
        if (message_box) {
            message_box->ShowMsgWithYN(
                kLeaveGameQuestion,
                [](engine::NamedEvent*) { PSSceneManager::SharedSceneManager()->GoToRoleSelectScreen(); },
                [](engine::NamedEvent*) {});
        }
        break;
    case PSSceneManager::kScreenRoleSelect:
        manager->GoToHomePageScreen();
        PSDataLevel::sharedInstance()->HideNativeAd();
        break;
    case PSSceneManager::kScreenHomePage:
        PSDataLevel::sharedInstance()->ExitGame();
        break;
    default:
        break;
    }
}
