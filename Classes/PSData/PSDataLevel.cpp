#include "PSData/PSDataLevel.h"

#include "host/HostCalls.h"
#include "host/HostClass.h"

#include <algorithm>

PSDataLevel* PSDataLevel::_currInstance = nullptr;

void PSDataLevel::createInstance() {
    deleteInstance();
    _currInstance = new PSDataLevel();
}

PSDataLevel* PSDataLevel::sharedInstance() {
    if (!_currInstance) {
        _currInstance = new PSDataLevel();
    }
    return _currInstance;
}

void PSDataLevel::deleteInstance() {
    if (_currInstance) {
        _currInstance->release();
        _currInstance = nullptr;
    }
}

void PSDataLevel::Tick(float dt) {
    pop_up_timer_ = std::min(pop_up_timer_ + dt, kPopTimerCap);
}

void PSDataLevel::ExitGame() {
    engine::HostCalls::getInstance()->callVoid(engine::kHostActivityClass, "ExitGame", "()V");
}

void PSDataLevel::HideNativeAd() {
    engine::HostCalls::getInstance()->callVoid(engine::kHostActivityClass, "hideNativeAd", "()V");
}
