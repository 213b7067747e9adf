// DemoApplication: the application the launcher runs until the game's own arrives: it asks for the
// window the game will ask for, sets the game's design resolution (640 × 1066, exact fit) and shows one
// picture and a title. A touch moves the picture there; the back key ends the run.
#pragma once

#include "platform/Application.h"

namespace desktop {

class DemoApplication : public engine::Application {
public:
    bool onLaunch() override;
    void onBackground() override;
    void onForeground() override;
};

} // namespace desktop
