// PSSoundMapping: the game's sounds by id and the asset file of each. Id 0 is the background music,
// ids 1 to 27 are effects; the item table names effects by these ids.
#pragma once

#include <string>

enum PS_RES_SOUND_ID : int {
    kSoundBgMusic = 0,         // background music
    kSoundBrush = 1,           // brush
    kSoundButton = 2,          // nearly every button
    kSoundCamera = 3,          // photograph buttons
    kSoundCatch = 4,           // catch
    kSoundClick = 5,           // click
    kSoundCut = 6,             // cut
    kSoundDrop = 7,            // drop
    kSoundGuide1 = 8,          // guide, first
    kSoundGuide2 = 9,          // guide, second
    kSoundInjection = 10,      // injection
    kSoundItemComplete = 11,   // an ailment cured
    kSoundKnife = 12,          // knife
    kSoundLaser = 13,          // laser
    kSoundMachine = 14,        // the light button
    kSoundMenuComplete = 15,   // a tool's use completed
    kSoundPull = 16,           // pull
    kSoundRound = 17,          // round
    kSoundSelectRole = 18,     // a patient chosen; the level-complete overlay
    kSoundShower1 = 19,        // shower, first
    kSoundShower2 = 20,        // shower, second
    kSoundUnguent = 21,        // unguent
    kSoundWash1 = 22,          // wash, first
    kSoundWash2 = 23,          // wash, second
    kSoundHuasaBegin = 24,     // a tool picked up
    kSoundToushijingMove = 25, // magnifier or endoscope moved
    kSoundHuasaEnd = 26,       // a tool released
    kSoundYaopian = 27,        // tablet
};
inline constexpr int kSoundLastEffect = kSoundYaopian;

class PSSoundMapping {
public:
    // The asset path of an id; "" (asserted) for a value outside the table.
    static std::string getSoundPath(PS_RES_SOUND_ID id);
};
