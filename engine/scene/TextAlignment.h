// How text sits in its box: the horizontal place of each line and the vertical place of the block.
#pragma once

namespace engine {

enum class TextHAlignment : int {
    LEFT = 0,   // lines start at the left edge
    CENTER = 1, // lines are centred
    RIGHT = 2,  // lines end at the right edge
};

enum class TextVAlignment : int {
    TOP = 0,    // the text starts at the top of the dimensions
    CENTER = 1, // the text is centred vertically
    BOTTOM = 2, // the text ends at the bottom
};

} // namespace engine
