/*
 * Passes each touch to one TouchInput, together with the dispatcher of the current stage.
 */
#include "support/StageTouches.h"

#include "core/Stage.h"

namespace testing_support {

namespace {

// Looked up on each call and not kept, since a stored reference could outlive its stage.
engine::EventDispatcher& dispatcher() {
    return *engine::Stage::getInstance()->getEventDispatcher();
}

} // namespace

void StageTouches::down(int id, const engine::Vec2& location) {
    touches_.down(dispatcher(), id, location);
}

void StageTouches::move(int id, const engine::Vec2& location) {
    touches_.move(dispatcher(), id, location);
}

void StageTouches::up(int id, const engine::Vec2& location) {
    touches_.up(dispatcher(), id, location);
}

void StageTouches::cancelAll() {
    touches_.cancelAll(dispatcher());
}

} // namespace testing_support
