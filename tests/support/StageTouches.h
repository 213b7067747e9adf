// StageTouches: fingers for tests, handed at once to the dispatcher of the stage that is running at the
// time of each call (no queue, no frame in between), so a fixture may keep one across stages.
#pragma once

#include "base/Vec2.h"
#include "events/TouchInput.h"

namespace testing_support {

class StageTouches {
public:
    void down(int id, const engine::Vec2& location);
    void move(int id, const engine::Vec2& location);
    void up(int id, const engine::Vec2& location);
    void cancelAll();
    bool isDown(int id) const { return touches_.isDown(id); }

private:
    engine::TouchInput touches_;
};

} // namespace testing_support
