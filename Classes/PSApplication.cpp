#include "PSApplication.h"

#include "GlobalSchedule.h"
#include "PS.h"
#include "PSData/PSAniTbl.h"
#include "PSData/PSConfigManager.h"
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

#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/Sequence.h"
#include "audio/SimpleAudioEngine.h"
#include "core/Director.h"
#include "host/HostCalls.h"
#include "platform/FileUtils.h"
#include "platform/GLView.h"
#include "render/GLProgramCache.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrameCache.h"
#include "scene/TextureCache.h"
#include "skeleton/SkeletonDataManager.h"
#include "ui/UIAnimationManager.h"
#include "ui/UIReader.h"

void PSApplication::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    setGLContextAttrs(attrs);
}

bool PSApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // 1. The host usually brings its view; otherwise ask it for a window.
    if (!director->getOpenGLView()) {
        engine::GLView* view =
            engine::GLView::createWithRect(kViewName, engine::Rect(0, 0, kViewWidth, kViewHeight), 1.0f);
        if (!view) {
            return false;
        }
        director->setOpenGLView(view);
    }
    // 2. and 3. The whole design area stretched to the frame, nothing cropped.
    engine::GLView* view = director->getOpenGLView();
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::EXACT_FIT);
    view->setContentScaleFactor(1.0f);
    // 4.
    engine::FileUtils::getInstance()->addSearchPath("ui/bg640x1136");
    engine::HostCalls::getInstance()->setCallObserver(
        [](const std::string& method) { PSTrace::Host(method); });
    // 5. The logo picture, on screen while the start-up work runs.
    engine::Scene* scene = engine::Scene::create();
    if (engine::Sprite* logo = engine::Sprite::create("logo.jpg")) {
        const engine::Size size = director->getWinSize();
        logo->setPosition(size.width * 0.5f, size.height * 0.5f);
        scene->addChild(logo);
    }
    director->runWithScene(scene);
    // 6. The start-up work waits for the next frame.
    scene->runAction(
        engine::Sequence::create({engine::DelayTime::create(0.0f), engine::CallFunc::create(&StartUp)}));
    return true;
}

void PSApplication::StartUp() {
    // 1. The search order after the asset root: ui/bg640x1136, ani, ui, data.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->addSearchPath("ani");
    files->addSearchPath("ui");
    files->addSearchPath("data");
    // 2. to 6.
    engine::Director::getInstance()->setAnimationInterval(1.0f / 60.0f);
    PS::appStart();
    PSConfigManager::SharedConfigManager()->LoadConfig();
    GlobalSchedule::Start(0.0f, 0.0f);
    PSSceneManager::SharedSceneManager()->GoToLogoScreen();
}

void PSApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    PSSoundManage::sharedInstance()->pauseMusic();
}

void PSApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    // The music paused on the way out would otherwise stay silent for the rest of the run.
    PSSoundManage::sharedInstance()->resumeMusic();
}

PSApplication::~PSApplication() {
    // 1. Silence first.
    PSSoundManage::sharedInstance()->stopMusic();
    engine::SimpleAudioEngine::end();
    // 2. to 5.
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
    // 8. The engine's readers and animation data.
    engine::UIReader::destroyInstance();
    engine::SkeletonDataManager::destroyInstance();
    engine::UIAnimationManager::destroyInstance();
    // 9. Layouts, then the scene manager's world.
    PSLayoutManager::SharedLayoutManager()->Clear();
    PSSceneManager::SharedSceneManager()->Clear();
    // 10. and 11. Caches of pictures, frames and shaders.
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::GLProgramCache::destroyInstance();
    engine::HostCalls::getInstance()->setCallObserver(nullptr);
}
