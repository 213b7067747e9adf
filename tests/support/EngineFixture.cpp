#include "support/EngineFixture.h"

#include "base/AutoreleasePool.h"
#include "core/Director.h"

#include <cmath>

namespace testing_support {

void EngineFixture::SetUp() {
    engine::Director::getInstance();
}

void EngineFixture::TearDown() {
    engine::AutoreleasePool::framePool().clear();
    engine::Director::destroyInstance();
}

void EngineFixture::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        engine::Director::getInstance()->mainLoop(dt);
    }
}

void EngineFixture::advance(float seconds) {
    step(static_cast<int>(std::ceil(seconds / kFrame - 1e-3f)));
}

} // namespace testing_support
