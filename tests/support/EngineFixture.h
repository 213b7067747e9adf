// EngineFixture: a fresh stage for every test, ended with all its services afterwards (endEngine), with
// helpers that advance whole frames of 1/60 s.
#pragma once

#include <gtest/gtest.h>

namespace testing_support {

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;
    // Runs `frames` frames of kFrame seconds (or of dt).
    void step(int frames = 1, float dt = kFrame);
    // Runs enough frames to cover `seconds`.
    void advance(float seconds);
};

} // namespace testing_support
