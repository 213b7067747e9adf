/*
 * Holds the wish for tilt samples and their interval in one static that all four accessors share:
 * off, at 60 samples a second, until set.
 */
#include "system/Device.h"

namespace engine {

namespace {

struct AccelerometerState {
    bool enabled = false;
    float interval = 1.0f / 60.0f;
};

AccelerometerState& accelerometer() {
    static AccelerometerState state;
    return state;
}

} // namespace

void Device::setTiltEnabled(bool enabled) {
    accelerometer().enabled = enabled;
}

bool Device::isTiltEnabled() {
    return accelerometer().enabled;
}

void Device::setTiltInterval(float interval) {
    accelerometer().interval = interval;
}

float Device::getTiltInterval() {
    return accelerometer().interval;
}

} // namespace engine
