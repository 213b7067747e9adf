/*
 * Declines the back key here, since the shown test is constantly false and hiding is never
 * reached.
 */
#include "PSScene/PSPlay/PSSnapshot.h"

PSSnapshot::PSSnapshot(ELayoutId id)
    : PSLayoutLogic(id) {}

bool PSSnapshot::IsShowSnapShot() const {
    return false;
}

void PSSnapshot::HideSnapshotWithAction() {}

bool PSSnapshot::HandleBackKey() {
    if (!IsShowSnapShot()) {
        return false;
    }
    HideSnapshotWithAction();
    return true;
}
