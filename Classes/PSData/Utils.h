// Utils: readers of the text-encoded values in the game's tables: lists written {a,b,c}, points {x,y}
// and rectangles {x,y,w,h}.
// Uses: engine/base (Vec2, Rect).
#pragma once

#include "base/Rect.h"
#include "base/Vec2.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Utils {

// The pieces between "{" and the first "}" (or the end of the text), split at every separator. Empty
// pieces are kept ({1,,2} has three, {a,b,} ends with an empty one) and so is whitespace inside a piece.
// A text that does not begin with "{", or has nothing after it, gives an empty list.
std::vector<std::string> SplitString(std::string text, std::string separator);
// Each piece read as a decimal integer after leading whitespace; a piece that is not a number reads as
// 0 and one beyond the 32-bit range as the nearest limit.
std::vector<std::int32_t> SplitStringToInt(std::string text, std::string separator);
// Each piece read as a float after leading whitespace; a piece that is not a number reads as 0.
std::vector<float> SplitStringToFloat(std::string text, std::string separator);

// "{x,y}" and "{x,y,w,h}" read like the scanf patterns "{%g,%g}" and "{%g,%g,%g,%g}": reading stops at
// the first mismatch and the values not reached stay 0.
engine::Vec2 ParsePoint(const std::string& text);
engine::Rect ParseRect(const std::string& text);

} // namespace Utils
