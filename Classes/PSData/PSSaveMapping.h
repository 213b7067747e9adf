// PSSaveMapping: the ids of the saved settings and the fixed key under which each is stored. The key
// strings are the stored format: changing one loses what players saved under it.
#pragma once

#include <string>

// Saved settings. Only the sound switch is read and written during play.
enum PS_SAVE_ID : int {
    kSaveSoundOn = 1,   // "IS_SOUND_ON", bool, default true
    kSaveFirstRun = 2,  // "IS_FRIST_RUN", no reader or writer
    kSaveHair = 3,      // "WHICH_OF_HAIR", int, default 3
    kSaveEye = 4,       // "WHICH_OF_EYE", int, default 2
    kSaveLiner = 5,     // "WHICH_OF_LINER", int, default 3
    kSaveShadow = 6,    // "WHICH_OF_SHADOW", int, default 3
    kSaveMascara = 7,   // "WHICH_OF_MASCARA", int, default 1
    kSaveLash = 8,      // "WHICH_OF_LASH", int, default 1
    kSaveBlusher = 9,   // "WHICH_OF_BLUSHER", int, default 1
    kSaveLip1 = 10,     // "WHICH_OF_LIP1", int, default 1
    kSaveLip2 = 11,     // "WHICH_OF_LIP2", int, default 1
    kSaveEarring = 12,  // "WHICH_OF_EARRING", int, default 4
    kSaveNecklace = 13, // "WHICH_OF_NECKLACE", int, default 4
    kSaveDress = 14,    // "WHICH_OF_DRESS", int, default 3
    kSaveTiara = 15,    // "WHICH_OF_TIARA", int, default 4
    kSaveShoes = 16,    // "WHICH_OF_SHOES", int, default 4
    kSaveBag = 17,      // "WHICH_OF_BAG", int, default 4
};

class PSSaveMapping {
public:
    // The stored key of an id; "" (asserted) for a value outside the table.
    static std::string getSaveKey(PS_SAVE_ID id);
};
