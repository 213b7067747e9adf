// ShippedScreenFixture: the scene framework of ScreenFixture on the shipped assets: the real
// configuration, UI table and layout files, the game's search order, and the real logic for the loading
// screen and the home page (every other layout keeps its recording stand-in). Sounds go to the recording
// audio back-end, settings to a temporary store, and every host method asked for is noted by name.
#pragma once

#include "ScreenFixture.h"

#include "PSData/PSAniTbl.h"
#include "PSData/PSConfigManager.h"
#include "PSData/PSConfigTbl.h"
#include "PSData/PSParticleTbl.h"
#include "PSData/PSRuntimeInfo.h"
#include "PSData/PSSaveManage.h"
#include "PSData/PSSoundManage.h"
#include "PSData/PSStaticItemTbl.h"
#include "PSData/PSStaticMonsterTbl.h"
#include "PSData/PSStaticRoleTbl.h"
#include "PSData/PSUserInfo.h"
#include "PSScene/FitResolution.h"
#include "PSScene/PSLogo/PSLogoScreen.h"
#include "PSScene/PSMenu/PSHomePageScreen.h"
#include "StateMachine/FsmScheduler.h"

#include "audio/Audio.h"
#include "audio/RecordingAudioBackend.h"
#include "host/HostCalls.h"
#include "scene/SheetLibrary.h"
#include "storage/Settings.h"
#include "system/View.h"
#include "ui/Panel.h"

#include <memory>
#include <string>
#include <vector>

class ShippedScreenFixture : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        view_.setFrameSize(480, 800);
        view_.setDesignResolution(640, 1066, engine::FitPolicy::Stretch);
        engine::Stage::getInstance()->setView(&view_);
        auto* files = engine::Files::getInstance();
        files->setAssetRoot(VANTREL_SOURCE_DIR "/assets");
        files->setSearchPaths({"ui/bg640x1136", "ani", "ui", "data"});
        ASSERT_TRUE(PSConfigManager::SharedConfigManager()->LoadConfig());
        PSLayoutLogicFactory::SetCreator(kLayoutLogo,
                                         [](ELayoutId id) { return Autoreleased(new PSLogoScreen(id)); });
        PSLayoutLogicFactory::SetCreator(kLayoutHomePage,
                                         [](ELayoutId id) { return Autoreleased(new PSHomePageScreen(id)); });
        engine::Settings::getInstance()->setFilePath(data_.path() + "settings.json");
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        audio = backend.get();
        engine::Audio::getInstance()->setBackend(std::move(backend));
        engine::HostCalls::getInstance()->setCallObserver(
            [this](const std::string& method) { host_calls.push_back(method); });
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        PSUserInfo::SharedUserInfo()->Clear();
        PSAniTbl::SharedAniTbl()->Clear();
        PSParticleTbl::SharedParticalTbl()->Clear();
        PSStaticItemTbl::SharedStaticItemTbl()->Clear();
        PSStaticMonsterTbl::SharedStaticMonsterTbl()->Clear();
        PSStaticRoleTbl::SharedStaticRoleTbl()->Clear();
        PSRuntimeInfo::SharedRuntimeInfo()->set_is_first_load(true);
        FsmScheduler::SharedFsmScheduler()->Clear();
        FitResolution::PurgeFitResolution();
        PSSoundManage::deleteInstance();
        PSSaveManage::deleteInstance();
    }

    // The first start: the loading screen's steps, then the home page, open and past its fade.
    void LoadTheGame() {
        manager()->GoToLogoScreen();
        advance(0.6f + 15 * kFrame + PSSceneManager::kFadeSeconds + 0.1f);
        ASSERT_EQ(manager()->running_screen(), PSSceneManager::kScreenHomePage);
        ASSERT_FALSE(PSRuntimeInfo::SharedRuntimeInfo()->is_first_load());
        // The message box's stand-in leaves the box's modal panel up, which would take every touch; the
        // box itself is hidden until it is asked to show.
        if (engine::Panel* box = RootOf(kLayoutMessageBox)) {
            box->setVisible(false);
        }
    }
    // The sound switch as a new run of the application finds it in the store.
    void StartWithSound(bool on) {
        PSSaveManage::sharedInstance()->setBoolSave(kSaveSoundOn, on);
        PSSoundManage::deleteInstance();
        PSSoundManage::createInstance();
        audio->clearCalls();
    }
    std::vector<engine::RecordingAudioBackend::Call> Plays(const std::string& name) const {
        using Kind = engine::RecordingAudioBackend::Call::Kind;
        return audio->callsOf(name == "sound/android/bg.mp3" ? Kind::PlayMusic : Kind::PlayEffect, name);
    }
    engine::Panel* RootOf(ELayoutId id) const {
        PSLayout* layout = PSLayoutManager::SharedLayoutManager()->GetLayout(id);
        return layout ? layout->ui() : nullptr;
    }
    template <typename WidgetType>
    WidgetType* Find(ELayoutId id, const std::string& name) const {
        engine::Panel* root = RootOf(id);
        return root ? dynamic_cast<WidgetType*>(root->findWidget(name)) : nullptr;
    }

    engine::RecordingAudioBackend* audio = nullptr;
    std::vector<std::string> host_calls;

private:
    static PSLayoutLogic* Autoreleased(PSLayoutLogic* logic) {
        logic->autorelease();
        return logic;
    }

    engine::View view_;
    testing_support::TempDir data_;
};
