// WindowPlacer: where the desktop window opens. The first time, it takes the largest size with the shape
// the game asked for that fits the usable area of the screen it opens on (the desktop's panels and the
// window's title bar left out): a whole multiple of the asked size where the screen has room for one, a
// smaller size of the same shape where it has not. A window placed before opens where it was, as large
// as it was, when its screen is still there; shrunk and moved onto that screen when the screen is now
// smaller; and placed as for the first time when the screen it was on is gone. Pure arithmetic on what
// SDL reports, so that the rules are tested without a display.
#pragma once

#include "base/Size.h"

#include <optional>
#include <string>
#include <vector>

namespace desktop {

// A window's place on the desktop, in window points, as kept between runs. The rectangle is the window
// as it is when not fullscreen.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    // The name of the screen it was on ("" when unknown).
    std::string screen;
};

// One screen: its name and the part of it that windows may cover, in desktop coordinates.
struct ScreenArea {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class WindowPlacer {
public:
    // Room kept free above the window for a title bar (the window manager's frame is not known before
    // the window is shown) and around it for its borders, in window points.
    static constexpr int kTitleBarAllowance = 40;
    static constexpr int kBorderAllowance = 8;
    // How far into the window's top edge the point lies that must be on a screen for the window to open
    // there again.
    static constexpr int kGrabInset = 32;

    // The first window on `screen`: `asked` scaled to fit, centred.
    static WindowPlacement first(const ScreenArea& screen, const engine::Size& asked);
    // Where a window kept as `saved` opens among `screens` (the first is the primary one); null when the
    // screen it was on is gone or it lies on none of them, so that the caller places it anew.
    static std::optional<WindowPlacement>
    restore(const WindowPlacement& saved, const std::vector<ScreenArea>& screens, const engine::Size& asked);
    // The width and height of the largest window of `asked`'s shape within `room`: a whole multiple of
    // `asked` when at least one fits, else `asked` scaled down; never below one point.
    static engine::Size fit(const engine::Size& asked, const engine::Size& room);
};

} // namespace desktop
