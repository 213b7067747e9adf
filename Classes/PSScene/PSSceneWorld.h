// PSSceneWorld: the one engine scene the game shows at a time. It holds the ids of the layouts it shows
// and a queue of open and close records: when it enters the stage it enters and places its opened
// layouts in its game layer; when it leaves, it exits the layouts it closed. It also owns the game's
// keyboard listener and the rules of the back key: the overlays are asked through the layout logic's
// back-key hook in a fixed order, then the running screen decides.
// Uses: PSLayoutManager, PSSceneManager, PSLayoutLogic, the message box (to ask), PSDataLevel,
// engine/scene (Scene, Layer), engine/events (keyboard listener).
#pragma once

#include "PSScene/LayoutRecord.h"
#include "PSScene/PSLayoutIds.h"

#include "base/RefPtr.h"
#include "scene/Scene.h"

#include <vector>

namespace engine {
class KeyListener;
}

class PSSceneWorld : public engine::Scene {
public:
    // The text of the question asked before leaving a game.
    static constexpr const char* kLeaveGameQuestion =
        "Are you sure you want to start over? All changes will be lost.";

    static PSSceneWorld* create();
    ~PSSceneWorld() override;
    const char* getTypeName() const override { return "PSSceneWorld"; }

    void AddLayout(ELayoutId id) { layouts_.push_back(id); }
    void ClearLayouts() { layouts_.clear(); }
    const std::vector<ELayoutId>& layouts() const { return layouts_; }
    void AddTranslate(const LayoutRecord& record) { translate_.push_back(record); }
    void ClearTranslate() { translate_.clear(); }
    const std::vector<LayoutRecord>& translate_queue() const { return translate_; }
    // A close record for every layout this world shows, in order.
    void TranslateCloseAll();
    // Enables or disables the root widget of a registered layout (a disabled root takes no touches).
    void SetUiTouchble(ELayoutId id, bool enabled);

    void set_game_layer_tag(int tag) { game_layer_tag_ = tag; }
    int game_layer_tag() const { return game_layer_tag_; }

    void onEnter() override;
    void onExit() override;

private:
    PSSceneWorld() = default;
    void OnKeyReleased(int key);
    // The back key's rules, first match wins.
    void HandleBackKey();

    std::vector<LayoutRecord> translate_;
    std::vector<ELayoutId> layouts_;
    int game_layer_tag_ = 0;
    engine::RefPtr<engine::KeyListener> keyboard_listener_;
};
