/*
 * Saves a widget's position on request and puts the widget back there later, doing neither while
 * the widget is null.
 */
#include "PSScene/PSWidget.h"

#include "ui/Widget.h"

void PSWidget::set_widget(engine::Widget* widget, bool remember) {
    widget_ = widget;
    if (remember && widget_) {
        initial_pos_ = widget_->getPosition();
    }
}

void PSWidget::GoInitialPos() {
    if (widget_) {
        widget_->setPosition(initial_pos_);
    }
}
