// PSAni: one row of the animation table: an exported skeletal animation file, the figure inside it and
// the movement to play.
// Uses: engine/base (Ref).
#pragma once

#include "base/Ref.h"

#include <string>

class PSAni : public engine::Ref {
public:
    // A new row with that id and empty strings; autoreleased.
    static PSAni* Create(int id);

    int id() const { return id_; }
    const std::string& name() const { return name_; }
    const std::string& file_path() const { return file_path_; }
    const std::string& file_name() const { return file_name_; }
    const std::string& ani_name() const { return ani_name_; }

private:
    friend class PSAniTbl;
    explicit PSAni(int id)
        : id_(id) {}

    int id_;
    std::string name_;
    std::string file_path_;
    std::string file_name_;
    std::string ani_name_;
};
