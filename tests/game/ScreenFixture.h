// ScreenFixture: a stage without a view, an asset root of its own with a UI table naming one tiny
// layout file per layout id, and logics that record their lifecycle for every id: stand-ins for most,
// the real message box (on a tiny layout with its widgets) for id 8. The snapshot and level-complete
// stand-ins can be told to be showing. Everything the scene framework keeps is cleared afterwards.
#pragma once

#include "PSData/PSCoreFiles.h"
#include "PSData/PSStaticUITbl.h"
#include "PSScene/PSLayout.h"
#include "PSScene/PSLayoutLogicFactory.h"
#include "PSScene/PSLayoutManager.h"
#include "PSScene/PSMsg/PSMessageBoxScreen.h"
#include "PSScene/PSPlay/PSGamePass.h"
#include "PSScene/PSPlay/PSSnapshot.h"
#include "PSScene/PSSceneManager.h"

#include "base/AutoreleasePool.h"
#include "core/Stage.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "system/Files.h"

#include <algorithm>
#include <string>
#include <vector>

// "<id> <step>" lines, in the order the steps ran.
using LifecycleLog = std::vector<std::string>;

// Derives from the logic it records, so the base's own behaviour still runs. A lifecycle line is
// written after the base has done its step and therefore means that the step is finished; the back
// key is the exception. Base needs a constructor that takes the layout id.
template <typename Base>
class RecordingLogic : public Base {
public:
    RecordingLogic(ELayoutId id, LifecycleLog* log)
        : Base(id)
        , log_(log) {}
    void InitUI(engine::Panel* root) override {
        // Kept for tests that look up widgets. It stays null for a layout whose logic is never
        // wired.
        root_ = root;
        Base::InitUI(root);
        Note("init");
    }
    void RefreshData() override {
        Base::RefreshData();
        Note("refresh");
    }
    void Open() override {
        Base::Open();
        Note("open");
    }
    void Close() override {
        Base::Close();
        Note("close");
    }
    void Dispose() override {
        Base::Dispose();
        Note("dispose");
    }
    bool HandleBackKey() override {
        // Noted before the base decides, so the line tells that the logic was asked, even when it
        // declines the key.
        Note("back");
        return Base::HandleBackKey();
    }
    // Lets a test set the time between entering and opening: with 0.5 the layout has refreshed
    // after two frames but is not yet open.
    float ActionInReturnDuration() override { return in_duration; }
    // A member callback for the logic's helpers.
    void Finished() { Note("finished"); }

    engine::Panel* root_ = nullptr;
    float in_duration = 0.0f;

private:
    void Note(const char* step) {
        // The cast makes the line carry the id as a number, as in "8 open". Since Base is a
        // template parameter, id() is found only through this.
        log_->push_back(std::to_string(static_cast<int>(this->id())) + " " + step);
    }
    // Borrowed from the fixture and shared by all logics, so it must outlive them.
    LifecycleLog* log_;
};

using RecordingMessageBox = RecordingLogic<PSMessageBoxScreen>;

class StandInSnapshot : public RecordingLogic<PSSnapshot> {
public:
    using RecordingLogic::RecordingLogic;
    bool IsShowSnapShot() const override { return shown; }
    // Only counts. The shown flag stays as it was, so a test that wants the photo gone has to
    // clear it itself.
    void HideSnapshotWithAction() override { ++hides; }
    bool shown = false;
    int hides = 0;
};

class StandInGamePass : public RecordingLogic<PSGamePass> {
public:
    using RecordingLogic::RecordingLogic;
    // Sets the inherited flag and overrides no query, so the answer to the back key comes from the
    // real class.
    void set_on_game_pass(bool on) { is_on_game_pass_ = on; }
};

class ScreenFixture : public testing_support::EngineFixture {
protected:
    // The message box's widgets, without pictures: the card at (320, 480), OK in its middle, yes and no
    // at its sides.
    static constexpr const char* kMessageBoxLayout = R"({"version": 1, "root": {
        "class": "Panel", "name": "Panel_8", "size": [640, 1066], "touchEnabled": true, "children": [
        {"class": "ImageWidget", "name": "ImageView_bg", "position": [320, 480], "size": [400, 300], "children": [
            {"class": "TextWidget", "name": "Label_text", "position": [200, 200], "size": [300, 100]},
            {"class": "Button", "name": "Button_ok", "position": [200, 60], "size": [100, 60]},
            {"class": "Button", "name": "Button_yes", "position": [100, 60], "size": [100, 60]},
            {"class": "Button", "name": "Button_no", "position": [300, 60], "size": [100, 60]}]}]}})";

    void SetUp() override {
        EngineFixture::SetUp();
        auto* files = engine::Files::getInstance();
        savedRoot_ = files->getAssetRoot();
        savedPaths_ = files->getSearchPaths();
        // Has to come before the table is loaded, since its path and the layout paths in its rows
        // are relative. The former root and search paths are saved above for TearDown.
        files->setAssetRoot(dir.path());
        files->setSearchPaths({});
        std::string table = "[";
        for (int id = kLayoutIdFirst; id <= kLayoutIdLast; ++id) {
            const std::string file = "ui/l" + std::to_string(id) + ".json";
            // For id 2 this writes ui/l2.json with a root named Panel_2, and the table row {"ID":
            // 2, "File": "ui/l2.json"}. Tests recognise a file by that root name.
            dir.write(file, id == kLayoutMessageBox
                                ? kMessageBoxLayout
                                : R"({"version": 1, "root": {"class": "Panel", "name": "Panel_)" +
                                      std::to_string(id) + R"(", "size": [10, 10]}})");
            table += (id > 1 ? "," : "") + std::string(R"({"ID": )") + std::to_string(id) + R"(, "File": ")" +
                     file + R"("})";
        }
        dir.write("data/ui.json", table + "]");
        PSStaticUITbl::SharedStaticUITbl()->Load("data/ui.json");
        for (int id = kLayoutIdFirst; id <= kLayoutIdLast; ++id) {
            // The creators hold a pointer to this fixture, which is why TearDown has to reset them
            // before it goes away.
            PSLayoutLogicFactory::SetCreator(static_cast<ELayoutId>(id),
                                             [this](ELayoutId layout) { return Make(layout); });
        }
    }
    void TearDown() override {
        PSCoreFiles::Forget();
        // Worlds and layouts are cleared while the log still exists, as their logics write to it.
        // The manager is shared between tests, and a switch may have left the back key off, so it
        // is turned on again.
        PSSceneManager::SharedSceneManager()->Clear();
        PSLayoutManager::SharedLayoutManager()->Clear();
        PSSceneManager::SharedSceneManager()->SetBackKeyEnable(true);
        PSLayoutLogicFactory::ResetCreators();
        PSStaticUITbl::SharedStaticUITbl()->Clear();
        EngineFixture::TearDown();
        auto* files = engine::Files::getInstance();
        files->setAssetRoot(savedRoot_);
        files->setSearchPaths(savedPaths_);
    }

    template <typename Logic>
    Logic* LogicOf(ELayoutId id) const {
        // Logic has to match what Make builds for the id, for example StandInSnapshot for
        // kLayoutSnapshot and RecordingLogic<PSLayoutLogic> for ids without a case of their own.
        return PSLayoutManager::SharedLayoutManager()->GetLogicOf<Logic>(id);
    }
    PSSceneManager* manager() const { return PSSceneManager::SharedSceneManager(); }
    // The position of a line in the log, or -1.
    long IndexOf(const std::string& line) const {
        // Finds the first such line only, so tests that compare orders over several visits clear
        // the log in between.
        const auto it = std::find(log.begin(), log.end(), line);
        return it == log.end() ? -1 : it - log.begin();
    }
    long CountOf(const std::string& line) const { return std::count(log.begin(), log.end(), line); }

    testing_support::TempDir dir;
    // One list for all layouts, which makes the order of steps comparable between them.
    LifecycleLog log;

private:
    PSLayoutLogic* Make(ELayoutId id) {
        PSLayoutLogic* logic = nullptr;
        switch (id) {
        case kLayoutMessageBox:
            logic = new RecordingMessageBox(id, &log);
            break;
        case kLayoutSnapshot:
            logic = new StandInSnapshot(id, &log);
            break;
        case kLayoutGamePass:
            logic = new StandInGamePass(id, &log);
            break;
        default:
            logic = new RecordingLogic<PSLayoutLogic>(id, &log);
            break;
        }
        // The creator keeps no reference of its own: whoever wants the logic beyond the current
        // pool has to retain it.
        logic->autorelease();
        return logic;
    }

    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};
