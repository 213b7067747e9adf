/*
 * Steps the stage by whole frames between its creation and endEngine().
 */
#include "support/EngineFixture.h"

#include "core/Stage.h"
#include "support/EndEngine.h"

#include <cmath>

namespace testing_support {

void EngineFixture::SetUp() {
    engine::Stage::getInstance();
}

void EngineFixture::TearDown() {
    endEngine();
}

void EngineFixture::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        engine::Stage::getInstance()->runFrame(dt);
    }
}

void EngineFixture::advance(float seconds) {
    // The slack stops rounding from adding a frame: 0.5 s gives about 29.999, so 30.
    step(static_cast<int>(std::ceil(seconds / kFrame - 1e-3f)));
}

} // namespace testing_support
