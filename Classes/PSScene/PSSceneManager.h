// PSSceneManager: switches between the four screen families by building a new scene world from the
// screen's fixed list of layout ids and letting the engine replace the running scene with it (a 0.2 s
// fade for every switch but the first). Holds the back-key flag.
// Uses: PSSceneWorld, PSLayoutManager, engine/core (Stage), engine/actions (FadeTransition).
#pragma once

#include "PSScene/PSLayoutIds.h"

#include "base/Ref.h"
#include "base/Singleton.h"

#include <initializer_list>

class PSSceneWorld;

class PSSceneManager : public engine::Ref {
public:
    // Which screen family was last asked for.
    enum RunningScreen : int {
        kScreenLogo = 0,       // logo, loading and waiting
        kScreenHomePage = 1,   // home page
        kScreenRoleSelect = 2, // patient selection
        kScreenGame = 3,       // the game
    };
    // The tag of a world's game layer.
    static constexpr int kGameLayerTag = 1;
    // Seconds of the fade between two worlds.
    static constexpr float kFadeSeconds = 0.2f;

    static PSSceneManager* SharedSceneManager();

    // The world that is, or is about to be, the running scene; null before the first switch.
    PSSceneWorld* current_scene() const { return current_world_; }
    PSSceneWorld* next_scene() const { return next_world_; }
    int running_screen() const { return running_screen_; }

    void GoToLogoScreen();
    void GoToHomePageScreen();
    void GoToRoleSelectScreen();
    void GoToGameScreen();

    // Builds the next world with its game layer; false (logged) when no world can be made.
    bool Begin();
    // Hands the next world to the engine and makes it current.
    void End();
    void OpenLayout(ELayoutId id);
    void CloseLayout(ELayoutId id);
    void CloseRunningLayouts();

    // Disable / enable touches on the game's layouts 6, 7, 4 and 10.
    void CloseTouchble();
    void OpenTouchble();

    void SetBackKeyEnable(bool enabled) { back_key_enabled_ = enabled; }
    bool IsBackKeyEnable() const { return back_key_enabled_; }

    // Stops and empties the current world and lets it go.
    void Clear();

private:
    friend class engine::Singleton<PSSceneManager>;
    PSSceneManager() = default;
    ~PSSceneManager() override;
    void SwitchTo(RunningScreen screen, const char* name, std::initializer_list<ELayoutId> ids);
    void SetGameTouchble(bool enabled);

    int running_screen_ = kScreenLogo;
    PSSceneWorld* current_world_ = nullptr;
    PSSceneWorld* next_world_ = nullptr;
    bool back_key_enabled_ = true;
};
