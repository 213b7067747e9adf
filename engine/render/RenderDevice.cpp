#include "render/RenderDevice.h"

#include "render/NullRenderDevice.h"

namespace engine {

namespace {

RenderDevice*& installedPointer() {
    static RenderDevice* device = nullptr;
    return device;
}

// Objects made before any device is installed live as long as the program, and so does this device.
RenderDevice& fallbackDevice() {
    static NullRenderDevice* device = new NullRenderDevice();
    return *device;
}

} // namespace

RenderDevice* RenderDevice::installed() {
    RenderDevice* device = installedPointer();
    return device ? device : &fallbackDevice();
}

void RenderDevice::install(RenderDevice* device) {
    installedPointer() = device;
}

} // namespace engine
