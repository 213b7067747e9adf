/*
 * Creates blank UI rows, which PSStaticUITbl fills as a friend.
 */
#include "PSData/StaticUI.h"

StaticUI* StaticUI::Create() {
    auto* row = new StaticUI();
    row->autorelease();
    return row;
}
