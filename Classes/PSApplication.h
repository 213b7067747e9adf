// PSApplication: the game's application object. Launching sets up the view (640 × 1066 design area,
// stretched to the frame) and shows the logo picture; the frame after, the start-up callback adds the
// search paths, creates the host services, loads the configuration, starts the global tick and opens
// the logo screen. Its destructor tears the game down in a fixed order.
// Uses: PS, GlobalSchedule, PSConfigManager, PSSceneManager, PSSoundManage, the tables and registries
// it clears, engine/system, engine/core.
#pragma once

#include "system/Application.h"

class PSApplication : public engine::Application {
public:
    // The view the application makes when the host has made none.
    static constexpr const char* kViewName = "Vantrel";
    static constexpr float kViewWidth = 480.0f;
    static constexpr float kViewHeight = 800.0f;
    static constexpr float kDesignWidth = 640.0f;
    static constexpr float kDesignHeight = 1066.0f;

    PSApplication() = default;
    ~PSApplication() override;

    void contextAttributes() override;
    bool onLaunch() override;
    void onBackground() override;
    void onForeground() override;

    // The one-time start-up sequence, run on the frame after the logo picture first shows.
    static void StartUp();
};
