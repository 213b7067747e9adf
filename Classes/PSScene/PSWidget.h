// PSWidget: a widget (not retained) with the position it should return to.
// Uses: engine/ui (Widget).
#pragma once

#include "base/Vec2.h"

namespace engine {
class Widget;
}

class PSWidget {
public:
    // With remember, the widget's current position becomes the initial position.
    void set_widget(engine::Widget* widget, bool remember);
    engine::Widget* widget() const { return widget_; }
    void set_initial_pos(const engine::Vec2& position) { initial_pos_ = position; }
    const engine::Vec2& initial_pos() const { return initial_pos_; }
    // Puts the widget back at the initial position.
    void GoInitialPos();

private:
    engine::Widget* widget_ = nullptr;
    engine::Vec2 initial_pos_;
};
