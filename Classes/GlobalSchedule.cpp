#include "GlobalSchedule.h"

#include "PSData/PSDataLevel.h"
#include "StateMachine/FsmScheduler.h"

#include "core/Director.h"
#include "core/Scheduler.h"

GlobalSchedule* GlobalSchedule::p_schedule_instance_ = nullptr;

GlobalSchedule::~GlobalSchedule() = default;

void GlobalSchedule::Start(float interval, float delay) {
    auto* instance = new GlobalSchedule();
    engine::Director::getInstance()->getScheduler()->schedule(
        schedule_selector(GlobalSchedule::globalUpdate), instance, interval,
        engine::Scheduler::REPEAT_FOREVER, delay, false);
    p_schedule_instance_ = instance;
}

void GlobalSchedule::Stop() {
    if (!p_schedule_instance_) {
        return;
    }
    if (engine::Director::hasInstance()) {
        engine::Director::getInstance()->getScheduler()->unschedule(
            schedule_selector(GlobalSchedule::globalUpdate), p_schedule_instance_);
    }
    p_schedule_instance_->release();
    p_schedule_instance_ = nullptr;
}

void GlobalSchedule::Pause() {
    if (p_schedule_instance_) {
        engine::Director::getInstance()->getScheduler()->pauseTarget(p_schedule_instance_);
    }
}

void GlobalSchedule::Resume() {
    if (p_schedule_instance_) {
        engine::Director::getInstance()->getScheduler()->resumeTarget(p_schedule_instance_);
    }
}

void GlobalSchedule::globalUpdate(float dt) {
    FsmScheduler::SharedFsmScheduler()->Tick(dt);
    PSDataLevel::sharedInstance()->Tick(dt);
}
