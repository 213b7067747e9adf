// WindowStateStore: the desktop window's place, size and fullscreen state, kept in the engine's settings
// store under keys of the desktop's own ("desktop.window.*", see docs/formats.md) beside the game's, so
// that the next run opens the window where this one closed it.
// Uses: engine/storage Settings.
#pragma once

#include "WindowPlacer.h"

#include <optional>

namespace desktop {

class WindowStateStore {
public:
    static constexpr const char* kX = "desktop.window.x";
    static constexpr const char* kY = "desktop.window.y";
    static constexpr const char* kWidth = "desktop.window.width";
    static constexpr const char* kHeight = "desktop.window.height";
    static constexpr const char* kFullscreen = "desktop.window.fullscreen";
    static constexpr const char* kScreen = "desktop.window.screen";

    // The placement kept by an earlier run; null when there is none or its size is not a real one.
    static std::optional<WindowPlacement> load();
    // Keeps `placement` and flushes the store at once. False (logged by the store) when it cannot be
    // written.
    static bool save(const WindowPlacement& placement);
};

} // namespace desktop
