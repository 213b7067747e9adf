// PSLoadingStep: the loading screen's steps as one table, indexed by the step counter. The loading screen
// runs one row per frame; the layout previewer registers the same sprite sheets, and the tests check the
// screen against the same rows, so the order and the content live here only.
// Uses: PSLayoutIds only, so that the tools outside the game can read the table too.
#pragma once

#include "PSScene/PSLayoutIds.h"

#include <array>
#include <string>
#include <vector>

enum EPSLoadingWork : int {
    kLoadingNothing = 0,  // the first call and the one after the last: only the screen and the dots
    kLoadingGameData = 1, // the game tables, the play machines and the runtime lists
    kLoadingSheets = 2,   // sprite sheets the layouts and the animations take their frames from
    kLoadingLayouts = 3,  // layouts created in advance
    kLoadingHomePage = 4, // loading is done: the home page, and the first start is over
};

struct PSLoadingStep {
    static constexpr int kMaxSheets = 4;
    static constexpr int kMaxLayouts = 2;

    EPSLoadingWork work = kLoadingNothing;
    // Unused places are null and kLayoutNone.
    std::array<const char*, kMaxSheets> sheets{};
    std::array<ELayoutId, kMaxLayouts> layouts{};
};

// Row n is what the call with step counter n does. Each creation of layouts has a frame of its own.
inline constexpr std::array<PSLoadingStep, 15> kLoadingSteps = {{
    {kLoadingNothing},
    {kLoadingGameData},
    {kLoadingSheets, {"ani/GameAnimation/GameAnimation0.plist"}},
    {kLoadingSheets,
     {"ani/ItemAnimation/ItemAnimation0.plist", "ani/MonsterAnimation/MonsterAnimation0.plist",
      "ani/MonsterAnimation/MonsterAnimation1.plist"}},
    {kLoadingSheets, {"ui/ad.plist", "ui/role.plist", "ui/ui_sheet_1.plist", "ui/ui_sheet_2.plist"}},
    {kLoadingSheets, {"ui/ui_sheet_3.plist", "ui/ui_sheet_4.plist"}},
    {kLoadingSheets, {"ui/ui_sheet_5.plist", "ui/ui_sheet_6.plist"}},
    {kLoadingLayouts, {}, {kLayoutGameBackground}},
    {kLoadingLayouts, {}, {kLayoutMenuFrame, kLayoutSnapshot}},
    {kLoadingLayouts, {}, {kLayoutMessageBox}},
    {kLoadingLayouts, {}, {kLayoutRoleSelect}},
    {kLoadingLayouts, {}, {kLayoutGameMenu}},
    {kLoadingLayouts, {}, {kLayoutGameContent}},
    {kLoadingHomePage},
    {kLoadingNothing},
}};

// Every sprite sheet of the table, in the order the steps register them.
inline std::vector<std::string> PSLoadingSheets() {
    std::vector<std::string> sheets;
    for (const PSLoadingStep& step : kLoadingSteps) {
        for (const char* sheet : step.sheets) {
            if (sheet) {
                sheets.emplace_back(sheet);
            }
        }
    }
    return sheets;
}
