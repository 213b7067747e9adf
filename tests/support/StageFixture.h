// StageFixture: an engine fixture with a running scene and one node on it, so that actions run on the
// node advance with the frames.
#pragma once

#include "support/EngineFixture.h"

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace testing_support {

class StageFixture : public EngineFixture {
protected:
    void SetUp() override;

    engine::Scene* scene_ = nullptr;
    engine::Node* node_ = nullptr;
};

} // namespace testing_support
