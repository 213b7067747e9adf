// The offset from its start of a node hopping by `delta` in `jumps` parabolic jumps of `height`, at
// progress t: the straight-line share of delta plus the height of the current hop. Shared by JumpBy and
// JumpTo.
#pragma once

#include "base/Vec2.h"

namespace engine {

Vec2 jumpOffset(const Vec2& delta, float height, int jumps, float t);

} // namespace engine
