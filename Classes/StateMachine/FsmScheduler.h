// FsmScheduler: the process-wide list of live machines, ticked once per frame by the global tick. The
// list owns its machines; game objects keep plain pointers to the ones they registered.
// Uses: Fsm, engine/base (RefPtr).
#pragma once

#include "StateMachine/Fsm.h"

#include "base/RefPtr.h"
#include "base/Singleton.h"

#include <vector>

class FsmScheduler {
public:
    static FsmScheduler* SharedFsmScheduler();

    // Creates an active machine, keeps it and returns it.
    Fsm* AddFsm();
    // Drops the machine; false when it is not listed.
    bool RemoveFsm(Fsm* fsm);
    bool ExistFsm(const Fsm* fsm) const;
    // Ticks, in list order, the machines listed when the pass begins that are still listed when their
    // turn comes: a machine removed by a callback during the pass is not ticked after its removal, and a
    // machine added during the pass is first ticked in the next pass. Inactive machines return at once.
    void Tick(float dt);
    void Clear();

    std::size_t size() const { return fsms_.size(); }

private:
    friend class engine::Singleton<FsmScheduler>;
    FsmScheduler() = default;

    std::vector<engine::RefPtr<Fsm>> fsms_;
};
