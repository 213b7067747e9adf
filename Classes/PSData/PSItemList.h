// PSItemList: the 17 tool records, indexed by EGameItemType.
// Uses: PSRecordList, PSItemInfo.
#pragma once

#include "PSData/PSGameIds.h"
#include "PSData/PSItemInfo.h"
#include "PSData/PSRecordList.h"

class PSItemList : public PSRecordList<PSItemInfo, kGameItemTypeCount> {
public:
    PSItemInfo* item(EGameItemType type) const { return record(type); }
};
