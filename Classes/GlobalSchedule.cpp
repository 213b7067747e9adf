/*
 * Drives the game logic from one engine timer whose callback holds a raw pointer to a
 * heap-allocated instance. The static pointer keeps that instance reachable, so Pause, Resume and
 * Stop act on the same scheduler target, and do nothing while it is null.
 */
#include "GlobalSchedule.h"

#include "PSData/PSDataLevel.h"
#include "StateMachine/FsmScheduler.h"

#include "core/Scheduler.h"
#include "core/Stage.h"

namespace {
// The key of the tick's timer on the engine scheduler.
constexpr const char* kTickKey = "global_schedule";
} // namespace

GlobalSchedule* GlobalSchedule::p_schedule_instance_ = nullptr;

GlobalSchedule::~GlobalSchedule() = default;

void GlobalSchedule::Start(float interval, float delay) {
    auto* instance = new GlobalSchedule();
    engine::Stage::getInstance()->getScheduler()->schedule(
        [instance](float dt) { instance->globalUpdate(dt); }, instance, interval,
        engine::Scheduler::REPEAT_FOREVER, delay, false, kTickKey);
    p_schedule_instance_ = instance;
}

void GlobalSchedule::Stop() {
    if (!p_schedule_instance_) {
        return;
    }
    // The timer must go before the release below, or its callback could tick a destroyed instance.
    // The check keeps a late Stop from asking for a stage that is gone.
    if (engine::Stage::hasInstance()) {
        engine::Stage::getInstance()->getScheduler()->unschedule(kTickKey, p_schedule_instance_);
    }
    p_schedule_instance_->release();
    p_schedule_instance_ = nullptr;
}

void GlobalSchedule::Pause() {
    if (p_schedule_instance_) {
        engine::Stage::getInstance()->getScheduler()->pauseTarget(p_schedule_instance_);
    }
}

void GlobalSchedule::Resume() {
    if (p_schedule_instance_) {
        engine::Stage::getInstance()->getScheduler()->resumeTarget(p_schedule_instance_);
    }
}

void GlobalSchedule::globalUpdate(float dt) {
    FsmScheduler::SharedFsmScheduler()->Tick(dt);
    PSDataLevel::sharedInstance()->Tick(dt);
}
