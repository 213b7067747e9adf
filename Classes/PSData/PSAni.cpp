/*
 * Makes rows that last only if the caller retains them.
 */
#include "PSData/PSAni.h"

PSAni* PSAni::Create(int id) {
    auto* row = new PSAni(id);
    row->autorelease();
    return row;
}
