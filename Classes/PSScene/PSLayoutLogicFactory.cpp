/*
 * Turns a layout id into a new logic object: CreateLogic checks the range, looks for a replacement
 * creator and otherwise takes the one in the fixed table, passing it the id. ZOrder reads the
 * table alone, so a replaced class keeps its id's z-order. Replacements are shared by the whole
 * program and last until they are erased or reset.
 */
#include "PSScene/PSLayoutLogicFactory.h"

#include "PSScene/PSLogo/PSLogoScreen.h"
#include "PSScene/PSMenu/PSHomePageScreen.h"
#include "PSScene/PSMenu/PSMenuFrame.h"
#include "PSScene/PSMenu/PSRoleSelectScreen.h"
#include "PSScene/PSMsg/PSMessageBoxScreen.h"
#include "PSScene/PSPlay/PSGameBackground.h"
#include "PSScene/PSPlay/PSGameContent.h"
#include "PSScene/PSPlay/PSGameMenu.h"
#include "PSScene/PSPlay/PSGamePass.h"
#include "PSScene/PSPlay/PSSnapshot.h"

#include "base/Log.h"

#include <array>
#include <map>

namespace {

template <typename Logic>
PSLayoutLogic* Make(ELayoutId id) {
    // The caller has to retain the result to keep it beyond the autorelease.
    auto* logic = new Logic(id);
    logic->autorelease();
    return logic;
}

struct Entry {
    PSLayoutLogicFactory::Creator create;
    int zorder;
};

// Indexed by id; id 0 is no layout.
const std::array<Entry, kLayoutIdLast + 1>& Table() {
    // The position in the list is the id, so the order must follow ELayoutId: entry 4 is
    // PSMenuFrame with z-order 7. A new id needs its entry at the matching place.
    static const std::array<Entry, kLayoutIdLast + 1> table = {{
        {nullptr, 0},
        {Make<PSLogoScreen>, 3},
        {Make<PSHomePageScreen>, 3},
        {Make<PSRoleSelectScreen>, 3},
        {Make<PSMenuFrame>, 7},
        {Make<PSGameBackground>, 2},
        {Make<PSGameContent>, 3},
        {Make<PSGameMenu>, 7},
        {Make<PSMessageBoxScreen>, 1000},
        {Make<PSSnapshot>, 8},
        {Make<PSGamePass>, 8},
    }};
    return table;
}

std::map<ELayoutId, PSLayoutLogicFactory::Creator>& Replacements() {
    static std::map<ELayoutId, PSLayoutLogicFactory::Creator> replacements;
    return replacements;
}

bool InTable(ELayoutId id) {
    return id >= kLayoutIdFirst && id <= kLayoutIdLast;
}

} // namespace

PSLayoutLogic* PSLayoutLogicFactory::CreateLogic(ELayoutId id) {
    if (!ENGINE_ASSERT(InTable(id),
                       engine::stringf("layout id %d has no logic class", static_cast<int>(id)))) {
        return nullptr;
    }
    // Looked up after the range check, so a replacement set for an id outside the table is not
    // used.
    const auto replaced = Replacements().find(id);
    if (replaced != Replacements().end()) {
        return replaced->second(id);
    }
    return Table()[static_cast<std::size_t>(id)].create(id);
}

int PSLayoutLogicFactory::ZOrder(ELayoutId id) {
    return InTable(id) ? Table()[static_cast<std::size_t>(id)].zorder : 0;
}

void PSLayoutLogicFactory::SetCreator(ELayoutId id, Creator creator) {
    if (creator) {
        Replacements()[id] = std::move(creator);
    } else {
        Replacements().erase(id);
    }
}

void PSLayoutLogicFactory::ResetCreators() {
    Replacements().clear();
}
