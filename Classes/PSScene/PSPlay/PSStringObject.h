// PSStringObject: a counted text, the object a notification carries when its payload is a text (the
// cured ailment's class id of "MonsterComplete").
// Uses: engine/base (Ref).
#pragma once

#include "base/Ref.h"

#include <string>

class PSStringObject : public engine::Ref {
public:
    // Autoreleased.
    static PSStringObject* Create(const std::string& text);
    const std::string& text() const { return text_; }

private:
    explicit PSStringObject(std::string text)
        : text_(std::move(text)) {}
    std::string text_;
};
