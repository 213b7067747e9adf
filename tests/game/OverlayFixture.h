// OverlayFixture: the game screen's overlays as the game builds them: the real menu frame, photo overlay
// and level-complete overlay (with the real message box) on their shipped layout files, over the shipped
// front screens, loaded by the real loading screen and shown by a switch to the game screen (the game's
// own background, content and menu keep their recording stand-ins). The host answers as a test host:
// saving allowed unless told otherwise, capture paths handed out from a list (or a fresh file in a
// temporary folder), and the album and e-mail hand-overs recorded by path.
#pragma once

#include "FrontScreensFixture.h"

#include "PSScene/PSMenu/PSMenuFrame.h"
#include "PSScene/PSPlay/PSGamePass.h"
#include "PSScene/PSPlay/PSSnapshot.h"

#include "events/EventDispatcher.h"
#include "events/KeyEvent.h"
#include "host/FunctionTableHostBackend.h"
#include "host/HostCalls.h"
#include "host/HostClass.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class OverlayFixture : public FrontScreensFixture {
protected:
    void SetUp() override {
        FrontScreensFixture::SetUp();
        auto backend = std::make_unique<engine::FunctionTableHostBackend>();
        host = backend.get();
        engine::HostCalls::getInstance()->setBackend(std::move(backend));
        const std::string activity = engine::kHostActivityClass;
        host->registerMethod(activity, "checkCanSaveImg", "()Z", [this](const auto&) {
            engine::HostResult result;
            result.boolValue = can_save;
            return result;
        });
        host->registerMethod(activity, "getCaptureImgPath", "()Ljava/lang/String;", [this](const auto&) {
            engine::HostResult result;
            if (!capture_paths.empty()) {
                result.stringValue = capture_paths.front();
                capture_paths.pop_front();
            } else {
                result.stringValue = pictures.path() + "photo_" + std::to_string(++pictures_given) + ".png";
            }
            return result;
        });
        const auto record = [](std::vector<std::string>* into) {
            return [into](const std::vector<engine::HostArgument>& arguments) {
                into->push_back(arguments.empty() ? "" : std::get<std::string>(arguments[0]));
                return engine::HostResult{};
            };
        };
        host->registerMethod(activity, "flushCameraEnviroment", "(Ljava/lang/String;)V", record(&album));
        host->registerMethod(activity, "sendEmail", "(Ljava/lang/String;)V", record(&emails));
        manager()->GoToGameScreen();
        advance(PSSceneManager::kFadeSeconds + 0.1f);
        ASSERT_EQ(manager()->running_screen(), PSSceneManager::kScreenGame);
    }

    PSMenuFrame* frame() const { return LogicOf<PSMenuFrame>(kLayoutMenuFrame); }
    PSSnapshot* snapshot() const { return LogicOf<PSSnapshot>(kLayoutSnapshot); }
    PSGamePass* game_pass() const { return LogicOf<PSGamePass>(kLayoutGamePass); }
    template <typename WidgetType = engine::Widget>
    WidgetType* In(ELayoutId id, const char* name) const {
        WidgetType* widget = Find<WidgetType>(id, name);
        EXPECT_NE(widget, nullptr) << "layout " << id << " has no " << name;
        return widget;
    }
    // Whether the game's layouts below the overlays take touches.
    bool GameTouchable() const {
        for (ELayoutId id : {kLayoutGameContent, kLayoutGameMenu, kLayoutMenuFrame}) {
            if (!RootOf(id)->isEnabled()) {
                return false;
            }
        }
        return true;
    }
    bool Called(const std::string& method) const {
        return std::find(host_calls.begin(), host_calls.end(), method) != host_calls.end();
    }
    void BackKey() {
        engine::KeyEvent back(engine::KeyEvent::KeyCode::KEY_BACK, false);
        engine::Stage::getInstance()->getEventDispatcher()->dispatchEvent(&back);
        step();
    }

    engine::FunctionTableHostBackend* host = nullptr;
    bool can_save = true;
    // Paths the host hands out first; then fresh files in `pictures`.
    std::deque<std::string> capture_paths;
    testing_support::TempDir pictures;
    int pictures_given = 0;
    std::vector<std::string> album;
    std::vector<std::string> emails;

private:
    template <typename Logic>
    static void Real(ELayoutId id) {
        PSLayoutLogicFactory::SetCreator(id, [](ELayoutId layout) {
            auto* logic = new Logic(layout);
            logic->autorelease();
            return logic;
        });
    }
    void SetCreators() override {
        Real<PSMenuFrame>(kLayoutMenuFrame);
        Real<PSSnapshot>(kLayoutSnapshot);
        Real<PSGamePass>(kLayoutGamePass);
    }
};
