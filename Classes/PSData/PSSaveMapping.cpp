/*
 * Looks up a setting's storage key by using its id as an index into a fixed array, so the array
 * order must match the enumeration.
 */
#include "PSData/PSSaveMapping.h"

#include "base/Log.h"

#include <array>

namespace {

// Indexed by id; id 0 has no key.
constexpr std::array<const char*, 18> kKeys = {
    "",
    "IS_SOUND_ON",
    "IS_FRIST_RUN",
    "WHICH_OF_HAIR",
    "WHICH_OF_EYE",
    "WHICH_OF_LINER",
    "WHICH_OF_SHADOW",
    "WHICH_OF_MASCARA",
    "WHICH_OF_LASH",
    "WHICH_OF_BLUSHER",
    "WHICH_OF_LIP1",
    "WHICH_OF_LIP2",
    "WHICH_OF_EARRING",
    "WHICH_OF_NECKLACE",
    "WHICH_OF_DRESS",
    "WHICH_OF_TIARA",
    "WHICH_OF_SHOES",
    "WHICH_OF_BAG",
};

} // namespace

std::string PSSaveMapping::getSaveKey(PS_SAVE_ID id) {
    const int index = static_cast<int>(id);
    if (!ENGINE_ASSERT(index >= kSaveSoundOn && index <= kSaveBag, "no saved setting has this id")) {
        return {};
    }
    // The empty entry at index 0 lets ids index directly: kSaveLip1 is 10 and gives
    // "WHICH_OF_LIP1".
    return kKeys[static_cast<std::size_t>(index)];
}
