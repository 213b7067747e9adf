/*
 * Moves a window placement to and from the engine's settings, one key per field; load checks the
 * numbers before they reach the window code, and save writes the fields and then flushes.
 */
#include "WindowStateStore.h"

#include "storage/Settings.h"

namespace desktop {

namespace {

// Larger than any screen: a value beyond it was not written by the game.
constexpr int kLargestSide = 1 << 15;

} // namespace

std::optional<WindowPlacement> WindowStateStore::load() {
    engine::Settings* settings = engine::Settings::getInstance();
    WindowPlacement placement;
    placement.width = settings->getInt(kWidth, 0);
    placement.height = settings->getInt(kHeight, 0);
    // A missing size reads as 0 and is turned down here, which is how a first run yields null.
    if (placement.width <= 0 || placement.height <= 0 || placement.width > kLargestSide ||
        placement.height > kLargestSide) {
        return std::nullopt;
    }
    placement.x = settings->getInt(kX, 0);
    placement.y = settings->getInt(kY, 0);
    // Negative positions are valid, since a screen can lie left of or above the primary one; the
    // limit is 32768 either way.
    if (placement.x < -kLargestSide || placement.x > kLargestSide || placement.y < -kLargestSide ||
        placement.y > kLargestSide) {
        return std::nullopt;
    }
    placement.fullscreen = settings->getBool(kFullscreen, false);
    placement.screen = settings->getString(kScreen, "");
    return placement;
}

bool WindowStateStore::save(const WindowPlacement& placement) {
    engine::Settings* settings = engine::Settings::getInstance();
    settings->setInt(kX, placement.x);
    settings->setInt(kY, placement.y);
    settings->setInt(kWidth, placement.width);
    settings->setInt(kHeight, placement.height);
    settings->setBool(kFullscreen, placement.fullscreen);
    settings->setString(kScreen, placement.screen);
    return settings->flush();
}

} // namespace desktop
