#include "WindowPlacer.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

// The part of a screen a window's inside may take: the title bar above it and the borders around it
// left free.
engine::Size roomOn(const ScreenArea& screen) {
    return {static_cast<float>(std::max(1, screen.width - 2 * WindowPlacer::kBorderAllowance)),
            static_cast<float>(std::max(1, screen.height - WindowPlacer::kTitleBarAllowance -
                                               WindowPlacer::kBorderAllowance))};
}

bool contains(const ScreenArea& screen, int x, int y) {
    return x >= screen.x && x < screen.x + screen.width && y >= screen.y && y < screen.y + screen.height;
}

} // namespace

engine::Size WindowPlacer::fit(const engine::Size& asked, const engine::Size& room) {
    if (asked.width <= 0.0f || asked.height <= 0.0f) {
        return {std::max(1.0f, room.width), std::max(1.0f, room.height)};
    }
    float scale = std::min(room.width / asked.width, room.height / asked.height);
    // A whole multiple keeps every pixel of the design the same size.
    if (scale >= 1.0f) {
        scale = std::floor(scale);
    }
    return {std::max(1.0f, std::floor(asked.width * scale)),
            std::max(1.0f, std::floor(asked.height * scale))};
}

WindowPlacement WindowPlacer::first(const ScreenArea& screen, const engine::Size& asked) {
    const engine::Size room = roomOn(screen);
    const engine::Size size = fit(asked, room);
    WindowPlacement placement;
    placement.width = static_cast<int>(size.width);
    placement.height = static_cast<int>(size.height);
    placement.x = screen.x + (screen.width - placement.width) / 2;
    placement.y = screen.y + kTitleBarAllowance + (static_cast<int>(room.height) - placement.height) / 2;
    placement.screen = screen.name;
    return placement;
}

std::optional<WindowPlacement> WindowPlacer::restore(const WindowPlacement& saved,
                                                     const std::vector<ScreenArea>& screens,
                                                     const engine::Size& asked) {
    if (saved.width <= 0 || saved.height <= 0) {
        return std::nullopt;
    }
    // The screen under the top left of the window, where its title bar is grabbed, is the one it was on;
    // none there means that screen is gone.
    const int grabX = saved.x + std::min(saved.width / 2, kGrabInset);
    const int grabY = saved.y;
    const auto screen = std::find_if(screens.begin(), screens.end(),
                                     [&](const ScreenArea& area) { return contains(area, grabX, grabY); });
    if (screen == screens.end()) {
        return std::nullopt;
    }
    WindowPlacement placement = saved;
    placement.screen = screen->name;
    // 1. Too large for the screen now: the largest size of the game's shape that fits.
    const engine::Size room = roomOn(*screen);
    if (static_cast<float>(saved.width) > room.width || static_cast<float>(saved.height) > room.height) {
        const engine::Size size = fit(asked, room);
        placement.width = static_cast<int>(size.width);
        placement.height = static_cast<int>(size.height);
    }
    // 2. Wholly on the screen, its title bar included.
    const int left = screen->x + kBorderAllowance;
    const int top = screen->y + kTitleBarAllowance;
    placement.x = std::clamp(placement.x, left,
                             std::max(left, screen->x + screen->width - kBorderAllowance - placement.width));
    placement.y = std::clamp(placement.y, top,
                             std::max(top, screen->y + screen->height - kBorderAllowance - placement.height));
    return placement;
}

} // namespace desktop
