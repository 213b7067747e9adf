// PSRuntimeInfo: the state of play that outlives a screen: the game flow and item machines, the patient
// being treated, and the accelerometer reference against which a shake is detected.
// Uses: FsmScheduler, PSUserInfo (patient list), PSRoleInfo.
#pragma once

#include "PSData/PSGameIds.h"
#include "PSData/PSRoleInfo.h"

#include "base/Singleton.h"

class Fsm;

class PSRuntimeInfo {
public:
    // One accelerometer sample: acceleration in units of g, and its time stamp in seconds.
    struct AccSample {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        double timestamp = 0.0;
    };

    static PSRuntimeInfo* SharedRuntimeInfo();

    // Creates both machines through the machine scheduler: the game flow machine (states 0 to 8,
    // inactive until the game screen activates it) and the item machine (states 0 to 4, active), each
    // with current state 0.
    bool Initialize();
    // Owned by the machine scheduler; null before Initialize.
    Fsm* game_fsm() const { return game_fsm_; }
    Fsm* item_fsm() const { return item_fsm_; }
    // Back to state 0 at the machine's next tick.
    void reset_game_fsm();
    void reset_item_fsm();

    bool is_first_load() const { return is_first_load_; }
    void set_is_first_load(bool first) { is_first_load_ = first; }

    void set_current_role(EGameRoleType type);
    void set_current_role(PSRoleInfo* role) { current_role_ = role; }
    PSRoleInfo* current_role() const { return current_role_; }

    // Shake detection. The first sample after a stop becomes the reference and stays it; a sample is a
    // shake when its y differs from the reference's by more than 0.9 g. The accelerometer listener feeds
    // every sample to use_acc and then asks is_shake with the same sample.
    void use_acc(const AccSample& sample);
    void stop_acc() { acc_reference_time_ = -1.0; }
    bool is_shake(const AccSample& sample) const;

private:
    friend class engine::Singleton<PSRuntimeInfo>;
    PSRuntimeInfo() = default;

    Fsm* game_fsm_ = nullptr;
    Fsm* item_fsm_ = nullptr;
    bool is_first_load_ = true;
    // Not owned: the patient list keeps its records for the whole run.
    PSRoleInfo* current_role_ = nullptr;
    AccSample acc_reference_;
    // -1: no reference held; otherwise the time stamp of the reference.
    double acc_reference_time_ = -1.0;
};
