#include "StateMachine/FsmScheduler.h"

#include <algorithm>

FsmScheduler* FsmScheduler::SharedFsmScheduler() {
    return engine::Singleton<FsmScheduler>::instance();
}

Fsm* FsmScheduler::AddFsm() {
    Fsm* fsm = Fsm::Create(true);
    fsms_.emplace_back(fsm);
    return fsm;
}

bool FsmScheduler::RemoveFsm(Fsm* fsm) {
    auto it = std::find(fsms_.begin(), fsms_.end(), fsm);
    if (it == fsms_.end()) {
        return false;
    }
    // Out of the list before the release, whose destructors may call back into the scheduler.
    engine::RefPtr<Fsm> removed = std::move(*it);
    fsms_.erase(it);
    return true;
}

bool FsmScheduler::ExistFsm(const Fsm* fsm) const {
    return std::find(fsms_.begin(), fsms_.end(), fsm) != fsms_.end();
}

void FsmScheduler::Tick(float dt) {
    // The pass holds its machines, so that a machine removed from inside its own callbacks lives until
    // its tick has returned.
    const std::vector<engine::RefPtr<Fsm>> pass = fsms_;
    for (const auto& fsm : pass) {
        if (ExistFsm(fsm)) {
            fsm->Tick(dt);
        }
    }
}

void FsmScheduler::Clear() {
    std::vector<engine::RefPtr<Fsm>> removed;
    removed.swap(fsms_);
}
