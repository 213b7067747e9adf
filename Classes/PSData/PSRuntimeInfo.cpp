/*
 * Builds the two play machines, tracks the current patient and compares accelerometer samples with
 * a held reference. Initialize has to run before the machines can be reset to any effect, and the
 * patient list must be filled before a patient is chosen by type.
 */
#include "PSData/PSRuntimeInfo.h"

#include "PSData/PSUserInfo.h"
#include "PSTrace.h"

#include "StateMachine/FsmScheduler.h"

#include "base/Log.h"

#include <cmath>

namespace {

constexpr int kGameFsmStateCount = 9;
constexpr int kItemFsmStateCount = 5;
constexpr double kShakeThreshold = 0.9;

// A machine of the scheduler with leaf states 0 to count - 1 and current state 0.
Fsm* addPlayMachine(int count) {
    Fsm* fsm = FsmScheduler::SharedFsmScheduler()->AddFsm();
    if (!ENGINE_ASSERT(fsm, "no play machine")) {
        return nullptr;
    }
    for (int id = 0; id < count; ++id) {
        // States get consecutive ids from 0, so a count of 9 gives 0 to 8, and state 0 exists
        // before it is made current.
        fsm->AddNativeState(id);
    }
    fsm->set_current_state_id(0);
    return fsm;
}

} // namespace

PSRuntimeInfo* PSRuntimeInfo::SharedRuntimeInfo() {
    return engine::Singleton<PSRuntimeInfo>::instance();
}

bool PSRuntimeInfo::Initialize() {
    // 1. The game flow machine waits, inactive, for the game screen.
    game_fsm_ = addPlayMachine(kGameFsmStateCount);
    if (game_fsm_) {
        game_fsm_->set_active(false);
        game_fsm_->set_switch_observer([](int from, int to) { PSTrace::Fsm("game", from, to); });
    }
    // 2. The item machine runs from the start.
    item_fsm_ = addPlayMachine(kItemFsmStateCount);
    if (item_fsm_) {
        item_fsm_->set_switch_observer([](int from, int to) { PSTrace::Fsm("item", from, to); });
    }
    return true;
}

void PSRuntimeInfo::reset_game_fsm() {
    if (game_fsm_) {
        game_fsm_->set_current_state_id(0);
    }
}

void PSRuntimeInfo::reset_item_fsm() {
    if (item_fsm_) {
        item_fsm_->set_current_state_id(0);
    }
}

void PSRuntimeInfo::set_current_role(EGameRoleType type) {
    PSRoleInfo* role = PSUserInfo::SharedUserInfo()->GetRoleList()->role(type);
    // A type without a record asserts, and the current patient then becomes null.
    ENGINE_ASSERT(role, "no patient record for this type");
    current_role_ = role;
}

void PSRuntimeInfo::use_acc(const AccSample& sample) {
    // Later samples leave the reference alone until stop_acc puts the -1 mark back.
    if (acc_reference_time_ == -1.0) {
        acc_reference_ = sample;
        acc_reference_time_ = sample.timestamp;
    }
}

bool PSRuntimeInfo::is_shake(const AccSample& sample) const {
    // With a reference y of 0.1, a sample y of 1.1 differs by 1.0 and is a shake, while 0.9
    // differs by 0.8 and is not. The sample that has just become the reference differs by 0.
    return acc_reference_time_ != -1.0 && std::fabs(acc_reference_.y - sample.y) > kShakeThreshold;
}
