// PSLayoutLogicFactory: which logic class and which z-order each layout id gets. The table is fixed by
// the game; a creator can be put in place of an id's class (tests stand in for screens that way) and
// taken out again.
// Uses: the screens' logic classes.
#pragma once

#include "PSScene/PSLayoutIds.h"

#include <functional>

class PSLayoutLogic;

class PSLayoutLogicFactory {
public:
    // Makes an autoreleased logic for the id.
    using Creator = std::function<PSLayoutLogic*(ELayoutId)>;

    // The logic of the id (autoreleased), or null (asserted) for an id outside 1 to 10.
    static PSLayoutLogic* CreateLogic(ELayoutId id);
    // The z-order of the id in the game layer; 0 for an id outside the table.
    static int ZOrder(ELayoutId id);

    // Makes the id's logic with `creator` until ResetCreators; an empty creator restores the game's class.
    static void SetCreator(ELayoutId id, Creator creator);
    static void ResetCreators();
};
