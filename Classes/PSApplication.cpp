#include "PSApplication.h"

#include "GlobalSchedule.h"
#include "PS.h"
#include "PSData/PSAniTbl.h"
#include "PSData/PSConfigManager.h"
#include "PSData/PSCoreFiles.h"
#include "PSData/PSSoundManage.h"
#include "PSData/PSStaticItemTbl.h"
#include "PSData/PSStaticMonsterTbl.h"
#include "PSData/PSStaticRoleTbl.h"
#include "PSData/PSStaticUITbl.h"
#include "PSData/PSUserInfo.h"
#include "PSScene/FitResolution.h"
#include "PSScene/PSLayoutManager.h"
#include "PSScene/PSSceneManager.h"
#include "PSTrace.h"
#include "StateMachine/FsmScheduler.h"

#include "actions/Call.h"
#include "actions/Delay.h"
#include "actions/Sequence.h"
#include "audio/Audio.h"
#include "core/Stage.h"
#include "host/HostCalls.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "system/Files.h"
#include "system/View.h"

void PSApplication::contextAttributes() {
    engine::ContextAttributes attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    setContextAttributes(attrs);
}

bool PSApplication::onLaunch() {
    engine::Stage* director = engine::Stage::getInstance();
    // 1. The host usually brings its view; otherwise ask it for a window.
    if (!director->getView()) {
        engine::View* view =
            engine::View::createWithFrame(kViewName, engine::Rect(0, 0, kViewWidth, kViewHeight), 1.0f);
        if (!view) {
            return false;
        }
        director->setView(view);
    }
    // 2. and 3. The whole design area stretched to the frame, nothing cropped.
    engine::View* view = director->getView();
    view->setDesignResolution(kDesignWidth, kDesignHeight, engine::FitPolicy::Stretch);
    view->setContentScaleFactor(1.0f);
    // 4. The 640 × 1136 backgrounds come first in the search order; every host call is traced.
    engine::Files::getInstance()->addSearchPath("ui/bg640x1136");
    engine::HostCalls::getInstance()->setCallObserver(
        [](const std::string& method) { PSTrace::Host(method); });
    // 5. The logo picture, on screen while the start-up work runs.
    engine::Scene* scene = engine::Scene::create();
    if (engine::Sprite* logo = engine::Sprite::create("logo.jpg")) {
        const engine::Size size = director->getDesignSize();
        logo->setPosition(size.width * 0.5f, size.height * 0.5f);
        scene->addChild(logo);
    }
    director->startWithScene(scene);
    // 6. The start-up work waits for the next frame.
    scene->runAction(engine::Sequence::create({engine::Delay::create(0.0f), engine::Call::create(&StartUp)}));
    return true;
}

void PSApplication::StartUp() {
    // 1. The search order after the asset root: ui/bg640x1136, ani, ui, data.
    engine::Files* files = engine::Files::getInstance();
    files->addSearchPath("ani");
    files->addSearchPath("ui");
    files->addSearchPath("data");
    // 2. to 6. Sixty frames a second, the game's managers, the tables, the global tick, the logo screen.
    engine::Stage::getInstance()->setFrameInterval(1.0f / 60.0f);
    PS::appStart();
    // Without its configuration the game has nothing to show: the run ends (refused, logged once).
    if (!PSConfigManager::SharedConfigManager()->LoadConfig()) {
        return;
    }
    GlobalSchedule::Start(0.0f, 0.0f);
    PSSceneManager::SharedSceneManager()->GoToLogoScreen();
}

void PSApplication::onBackground() {
    engine::Stage::getInstance()->pauseFrames();
    PSSoundManage::sharedInstance()->pauseMusic();
}

void PSApplication::onForeground() {
    engine::Stage::getInstance()->resumeFrames();
    // The music paused on the way out would otherwise stay silent for the rest of the run.
    PSSoundManage::sharedInstance()->resumeMusic();
}

PSApplication::~PSApplication() {
    // 1. Silence first.
    PSSoundManage::sharedInstance()->stopMusic();
    engine::Audio::getInstance()->end();
    // 2. to 5. The game's managers, resolution fitting, the machines' scheduler, the global tick.
    PS::appEnd();
    FitResolution::SharedFitResolution();
    FitResolution::PurgeFitResolution();
    FsmScheduler::SharedFsmScheduler()->Clear();
    GlobalSchedule::Stop();
    // 6. and 7. Tables and runtime lists.
    PSAniTbl::SharedAniTbl()->Clear();
    PSStaticItemTbl::SharedStaticItemTbl()->Clear();
    PSStaticMonsterTbl::SharedStaticMonsterTbl()->Clear();
    PSStaticRoleTbl::SharedStaticRoleTbl()->Clear();
    PSStaticUITbl::SharedStaticUITbl()->Clear();
    PSUserInfo::SharedUserInfo()->Clear();
    PSCoreFiles::Forget();
    // 8. Layouts, then the scene manager's world.
    PSLayoutManager::SharedLayoutManager()->Clear();
    PSSceneManager::SharedSceneManager()->Clear();
    // 9. The engine: the stage ends its scenes, then its layout reader, animation data, frames, pictures,
    // shaders, audio, settings and host calls, in the reverse order of making them.
    engine::shutdown();
}
