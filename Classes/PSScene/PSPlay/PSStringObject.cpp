/*
 * Creates autoreleased text objects; a holder must retain one to keep it.
 */
#include "PSScene/PSPlay/PSStringObject.h"

PSStringObject* PSStringObject::Create(const std::string& text) {
    auto* object = new PSStringObject(text);
    object->autorelease();
    return object;
}
