/*
 * Creates tool rows and answers indexed questions about their lists. The accessors share one
 * bounds check, each passing its own value for "none", so a short row in the table cannot cause a
 * read past the end.
 */
#include "PSData/StaticItem.h"

#include "base/Log.h"

#include <algorithm>

namespace {

// The element at `index`, or `none` (after the assertion) when the index is outside the list.
int elementOr(const std::vector<std::int32_t>& list, int index, int none, const char* what) {
    if (!ENGINE_ASSERT(index >= 0 && index < static_cast<int>(list.size()), what)) {
        return none;
    }
    return list[static_cast<std::size_t>(index)];
}

} // namespace

StaticItem* StaticItem::Create(int class_id) {
    auto* row = new StaticItem(class_id);
    // The caller gets no reference of its own; the item table keeps the row by storing it in a
    // RefPtr.
    row->autorelease();
    return row;
}

int StaticItem::target_cls_id(int index) const {
    return elementOr(targets_, index, 0, "item target index out of range");
}

int StaticItem::sound_id(const EItemSoundType& type) const {
    ENGINE_ASSERT(type <= kItemSoundTrigger, "item sound type above 2");
    // The "none" value is -1 because 0 is a real sound id, the background music. The list's length
    // decides the answer here, whatever the assertion above found.
    return elementOr(sound_ids_, type, -1, "item row has no sound for this type");
}

int StaticItem::ani_id(EItemAniType type) const {
    return elementOr(ani_ids_, type, 0, "item row has no animation for this type");
}

int StaticItem::fsm_event(int index) const {
    return elementOr(fsm_events_, index, -1, "item event index out of range");
}

bool StaticItem::ExistEventId(const EGameItemFsmEventId& event_id) const {
    return std::find(fsm_events_.begin(), fsm_events_.end(), event_id) != fsm_events_.end();
}
