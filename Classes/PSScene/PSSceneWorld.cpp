#include "PSScene/PSSceneWorld.h"

#include "PSData/PSDataLevel.h"
#include "PSScene/PSLayout.h"
#include "PSScene/PSLayoutLogic.h"
#include "PSScene/PSLayoutManager.h"
#include "PSScene/PSMsg/PSMessageBoxScreen.h"
#include "PSScene/PSPlay/PSSnapshot.h"
#include "PSScene/PSSceneManager.h"

#include "base/Log.h"
#include "events/EventDispatcher.h"
#include "events/KeyListener.h"
#include "ui/Panel.h"

namespace {

// The layouts asked for the back key, in this order, before the running screen's own rule: a shown
// message box answers itself, the level-complete overlay swallows the key, the photo overlay closes.
constexpr ELayoutId kBackKeyLayouts[] = {kLayoutMessageBox, kLayoutGamePass, kLayoutSnapshot};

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
    // 1. to 3. The overlays, first taker wins. The message box and the photo overlay exist from loading on;
    //    the level-complete overlay only once a game has been shown.
    ENGINE_ASSERT(LogicOf<PSMessageBoxScreen>(kLayoutMessageBox) && LogicOf<PSSnapshot>(kLayoutSnapshot),
                  "the message box or the photo overlay is not registered with its logic");
    for (ELayoutId id : kBackKeyLayouts) {
        PSLayoutLogic* logic = LogicOf<PSLayoutLogic>(id);
        if (logic && logic->HandleBackKey()) {
            return;
        }
    }
    // 4. to 6. By screen: ask before leaving a game, go home from patient selection, leave from home.
    switch (manager->running_screen()) {
    case PSSceneManager::kScreenGame:
        // The question goes through the message box; without one (asserted above) nobody is asked.
        if (auto* message_box = LogicOf<PSMessageBoxScreen>(kLayoutMessageBox)) {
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
