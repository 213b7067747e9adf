// Vertex: one corner as the renderer's batches hold it: a position in design coordinates (already
// transformed to world space), a colour (premultiplied by its alpha) and a texture coordinate.
#pragma once

#include "base/Color.h"
#include "base/Vec2.h"

namespace engine {

struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

static_assert(sizeof(Vertex) == 20, "vertices are uploaded as they are");

} // namespace engine
