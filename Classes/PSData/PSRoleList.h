// PSRoleList: the 6 patient records, indexed by EGameRoleType.
// Uses: PSRecordList, PSRoleInfo.
#pragma once

#include "PSData/PSGameIds.h"
#include "PSData/PSRecordList.h"
#include "PSData/PSRoleInfo.h"

class PSRoleList : public PSRecordList<PSRoleInfo, kGameRoleTypeCount> {
public:
    PSRoleInfo* role(EGameRoleType type) const { return record(type); }
};
