// StaticUI: one row of the UI table, the layout file of one screen or overlay.
// Uses: engine/base (Ref).
#pragma once

#include "base/Ref.h"

#include <string>

class StaticUI : public engine::Ref {
public:
    // A new empty row; autoreleased.
    static StaticUI* Create();

    int id() const { return id_; }
    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }
    const std::string& background_file() const { return background_file_; }

private:
    friend class PSStaticUITbl;
    StaticUI() = default;

    int id_ = 0;
    std::string name_;
    std::string file_;
    std::string background_file_;
};
