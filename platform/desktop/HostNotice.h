// HostNotice: a short line on the running scene where a host service the game offers does nothing on
// the desktop (sharing, rating), so that a child who pressed the button sees an answer: a dark band
// across the lower part of the screen with the text in the game's font, faded in, shown for a moment and
// faded out. It takes no touches; a newer notice replaces one still showing; it leaves with its scene.
// Uses: the engine's stage, scene nodes, labels and actions.
#pragma once

#include <string>

namespace desktop {

class HostNotice {
public:
    // The notice's node on the scene.
    static constexpr const char* kNodeName = "host_notice";
    static constexpr const char* kFont = "fonts/Quicksand-Bold.ttf";
    // How long the notice is fully shown, in seconds (its fades come on top).
    static constexpr float kShownSeconds = 2.5f;

    // Shows `text` on the running scene; false (logged) when there is no scene or the font cannot be read.
    static bool show(const std::string& text);
};

} // namespace desktop
