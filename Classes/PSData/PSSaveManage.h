// PSSaveManage: the game's only door to the engine's settings store. Every value is addressed by a
// PS_SAVE_ID (PSSaveMapping gives the key) and every write is flushed at once, so a change is on disk
// before the setter returns.
// Uses: PSSaveMapping, engine/storage (Settings).
#pragma once

#include "PSData/PSSaveMapping.h"

#include "base/Ref.h"

class PSSaveManage : public engine::Ref {
public:
    // Creates the singleton unless there is one.
    static void createInstance();
    // The singleton, created if needed.
    static PSSaveManage* sharedInstance();
    static void deleteInstance();

    int getIntSave(PS_SAVE_ID id, int defaultValue);
    void setIntSave(PS_SAVE_ID id, int value);
    float getFloatSave(PS_SAVE_ID id, float defaultValue);
    void setFloatSave(PS_SAVE_ID id, float value);
    bool getBoolSave(PS_SAVE_ID id, bool defaultValue);
    void setBoolSave(PS_SAVE_ID id, bool value);

private:
    PSSaveManage() = default;

    static PSSaveManage* _currInstance;
};
