/*
 * Stores the accelerometer's enabled flag and interval in one process-wide state that setters
 * write and getters read back; nothing here talks to a sensor, and intervals are kept unchecked.
 */
#include "platform/Device.h"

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

void Device::setAccelerometerEnabled(bool enabled) {
    accelerometer().enabled = enabled;
}

bool Device::isAccelerometerEnabled() {
    return accelerometer().enabled;
}

void Device::setAccelerometerInterval(float interval) {
    accelerometer().interval = interval;
}

float Device::getAccelerometerInterval() {
    return accelerometer().interval;
}

} // namespace engine
