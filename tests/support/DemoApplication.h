// DemoApplication: a small stand-in application for tests that drive a host without the game: it asks
// for a 480 × 800 window, sets the game's design resolution (640 × 1066, stretched) and shows one
// picture (assets/demo/smile.png) and a title. A touch moves the picture there; the back key ends the run.
#pragma once

#include "system/Application.h"

namespace testing_support {

class DemoApplication : public engine::Application {
public:
    bool onLaunch() override;
    void onBackground() override;
    void onForeground() override;
};

} // namespace testing_support
