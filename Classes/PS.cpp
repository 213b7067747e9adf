#include "PS.h"

#include "PSData/PSDataLevel.h"
#include "PSData/PSSaveManage.h"
#include "PSData/PSSoundManage.h"

void PS::appStart() {
    // The sound manager reads the sound switch from the settings.
    PSSaveManage::createInstance();
    PSSoundManage::createInstance();
    PSDataLevel::createInstance();
}

void PS::appEnd() {
    PSDataLevel::deleteInstance();
    PSSoundManage::deleteInstance();
    PSSaveManage::deleteInstance();
}
