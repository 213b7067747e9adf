// The ids of the game's layouts (screens and overlays) and of the two kinds of queued layout
// transition. Each layout id always gets the same logic class and the same z-order in the game layer.
#pragma once

enum ELayoutId : int {
    kLayoutNone = 0,           // no layout
    kLayoutLogo = 1,           // loading and waiting screen, z 3
    kLayoutHomePage = 2,       // home page, z 3
    kLayoutRoleSelect = 3,     // patient selection, z 3
    kLayoutMenuFrame = 4,      // in-game menu frame, z 7
    kLayoutGameBackground = 5, // game background, z 2
    kLayoutGameContent = 6,    // tongue and ailments, z 3
    kLayoutGameMenu = 7,       // tools and trays, z 7
    kLayoutMessageBox = 8,     // modal message box, z 1000
    kLayoutSnapshot = 9,       // photo overlay, z 8
    kLayoutGamePass = 10,      // level-complete overlay, z 8
};
inline constexpr int kLayoutIdFirst = kLayoutLogo;
inline constexpr int kLayoutIdLast = kLayoutGamePass;

enum EHandleType : int {
    kHandleOpen = 0,  // the layout enters
    kHandleClose = 1, // the layout exits
};
