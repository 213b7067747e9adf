// Device: what the game may ask of the device itself — for now, whether it wants accelerometer samples
// and how often. The host reads these and feeds samples to the event dispatcher.
#pragma once

namespace engine {

class Device {
public:
    static void setTiltEnabled(bool enabled);
    static bool isTiltEnabled();
    // Seconds between samples.
    static void setTiltInterval(float interval);
    static float getTiltInterval();
};

} // namespace engine
