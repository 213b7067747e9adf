/*
 * Creates blank particle rows, which the particle table then fills in.
 */
#include "PSData/PSParticle.h"

PSParticle* PSParticle::Create() {
    auto* row = new PSParticle();
    row->autorelease();
    return row;
}
