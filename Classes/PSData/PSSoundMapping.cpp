/*
 * Turns a sound id into an asset path by using the id itself as an index into a constant array,
 * with no state to set up first.
 */
#include "PSData/PSSoundMapping.h"

#include "base/Log.h"

#include <array>

namespace {

// Position is the id: entry 0 belongs to kSoundBgMusic, entry 27 to kSoundYaopian. An entry
// inserted in the middle would shift the later ones off their enumerators, and kSoundLastEffect
// must keep naming the last index.
constexpr std::array<const char*, 28> kFiles = {
    "sound/android/bg.mp3",
    "sound/android/brush.ogg",
    "sound/android/button.ogg",
    "sound/android/camera.ogg",
    "sound/android/catch.ogg",
    "sound/android/click.ogg",
    "sound/android/cut.ogg",
    "sound/android/drop.ogg",
    "sound/android/guide1.ogg",
    "sound/android/guide2.ogg",
    "sound/android/injection.ogg",
    "sound/android/item_complete.ogg",
    "sound/android/knife.ogg",
    "sound/android/laser.ogg",
    "sound/android/machine.ogg",
    "sound/android/menu_complete.ogg",
    "sound/android/pull.ogg",
    "sound/android/round.ogg",
    "sound/android/select_role.ogg",
    "sound/android/shower1.ogg",
    "sound/android/shower2.ogg",
    "sound/android/unguent.ogg",
    "sound/android/wash1.ogg",
    "sound/android/wash2.ogg",
    "sound/android/item-huasa-begin.ogg",
    "sound/android/effect-toushijing-move.ogg",
    "sound/android/item-huasa-end.ogg",
    "sound/android/effect-yaopian.ogg",
};

} // namespace

std::string PSSoundMapping::getSoundPath(PS_RES_SOUND_ID id) {
    const int index = static_cast<int>(id);
    // The enum's underlying type is int, so a value cast from table data can lie outside 0 to 27.
    if (!ENGINE_ASSERT(index >= kSoundBgMusic && index <= kSoundLastEffect, "no sound has this id")) {
        return {};
    }
    return kFiles[static_cast<std::size_t>(index)];
}
