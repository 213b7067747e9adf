// Quad: the four corners of a sprite, bottom-left, bottom-right, top-left, top-right.
#pragma once

#include "render/Vertex.h"

namespace engine {

struct Quad {
    Vertex bl;
    Vertex br;
    Vertex tl;
    Vertex tr;
};

} // namespace engine
