/*
 * Shows part of an inner panel through a clipped view and moves that panel when a finger drags.
 * Child calls are forwarded to inner_, while touches on the view itself and on its items both
 * arrive in drag. Dragging, jumping and resizing all go through setInnerPosition, which holds the
 * content within its limits. init has to run before children are added, because it creates inner_.
 */
#include "ui/ScrollPanel.h"

#include <algorithm>

namespace engine {

ScrollPanel* ScrollPanel::create() {
    auto* view = new ScrollPanel();
    view->init();
    view->autorelease();
    return view;
}

bool ScrollPanel::init() {
    Panel::init();
    inner_ = Panel::create();
    // The call names Panel because this class's own addChild forwards to inner_, which would add
    // the container to itself.
    Panel::addChild(inner_, 0, INVALID_TAG);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ScrollPanel::addChild(Node* child) {
    addChild(child, child ? child->getLocalZOrder() : 0);
}

void ScrollPanel::addChild(Node* child, int localZOrder) {
    // The shorter overloads end in the virtual overload with a tag, so a subclass that overrides
    // that one, as ListPanel does, also sees children added through them. A null child is passed
    // on with default values instead of being read here.
    addChild(child, localZOrder, child ? child->getTag() : INVALID_TAG);
}

void ScrollPanel::addChild(Node* child, int localZOrder, int tag) {
    inner_->addChild(child, localZOrder, tag);
}

void ScrollPanel::addChild(Node* child, int localZOrder, const std::string& name) {
    inner_->addChild(child, localZOrder, name);
}

void ScrollPanel::removeChild(Node* child, bool cleanup) {
    if (child == inner_) {
        return;
    }
    inner_->removeChild(child, cleanup);
}

void ScrollPanel::removeAllChildren(bool cleanup) {
    inner_->removeAllChildren(cleanup);
}

const std::vector<Node*>& ScrollPanel::getWidgetChildren() const {
    return inner_->getChildren();
}

void ScrollPanel::setContentSize(const Size& size) {
    Panel::setContentSize(size);
    // inner_ is null until init has created it. Passing its current size again makes it grow if
    // the view is now larger, and puts its position back within the limits.
    if (inner_) {
        setInnerContainerSize(inner_->getContentSize());
    }
}

void ScrollPanel::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    // Copied before the resize, because size may refer to the container's own content size, as it
    // does when called from setContentSize.
    Size fitted(std::max(size.width, view.width), std::max(size.height, view.height));
    // Keep the top edge of the content where it is.
    float top = inner_->getPositionY() + inner_->getContentSize().height;
    inner_->setContentSize(fitted);
    // The y axis points up, so a taller container must move down to keep its top in place. With y
    // -40 and height 140 the top is at 100; growing to 240 gives y -140.
    setInnerPosition({inner_->getPositionX(), top - fitted.height});
}

const Size& ScrollPanel::getInnerContainerSize() const {
    return inner_->getContentSize();
}

void ScrollPanel::setInnerPosition(Vec2 position) {
    const Size& view = getContentSize();
    const Size& content = inner_->getContentSize();
    // std::clamp needs its lower bound not to exceed the upper one, which std::min ensures. In a
    // view 100 high, content 240 high may have y from -140, showing its top, to 0, showing its
    // bottom.
    position.x = std::clamp(position.x, std::min(0.0f, view.width - content.width), 0.0f);
    position.y = std::clamp(position.y, std::min(0.0f, view.height - content.height), 0.0f);
    inner_->setPosition(position);
}

void ScrollPanel::jumpToTop() {
    setInnerPosition({inner_->getPositionX(), getContentSize().height - inner_->getContentSize().height});
}

void ScrollPanel::jumpToBottom() {
    setInnerPosition({inner_->getPositionX(), 0.0f});
}

void ScrollPanel::jumpToLeft() {
    setInnerPosition({0.0f, inner_->getPositionY()});
}

void ScrollPanel::jumpToRight() {
    setInnerPosition({getContentSize().width - inner_->getContentSize().width, inner_->getPositionY()});
}

void ScrollPanel::scrollBy(const Vec2& delta) {
    Vec2 allowed(direction_ == Direction::HORIZONTAL || direction_ == Direction::BOTH ? delta.x : 0.0f,
                 direction_ == Direction::VERTICAL || direction_ == Direction::BOTH ? delta.y : 0.0f);
    setInnerPosition(inner_->getPosition() + allowed);
}

void ScrollPanel::onTouchPhase(TouchEventType type) {
    drag(type, this);
}

void ScrollPanel::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // A touch that began on an item can also scroll the view; it is then passed on to the base as
    // usual.
    drag(type, sender);
    Panel::interceptTouchEvent(type, sender, touch);
}

void ScrollPanel::drag(TouchEventType type, Widget* sender) {
    switch (type) {
    case TouchEventType::BEGAN:
        dragging_ = false;
        lastDragPoint_ = toLocal(sender->getTouchBeganPosition());
        break;
    case TouchEventType::MOVED: {
        Vec2 point = toLocal(sender->getTouchMovePosition());
        if (!dragging_) {
            Vec2 moved = point - toLocal(sender->getTouchBeganPosition());
            float along = direction_ == Direction::VERTICAL     ? std::abs(moved.y)
                          : direction_ == Direction::HORIZONTAL ? std::abs(moved.x)
                          : direction_ == Direction::BOTH       ? moved.length()
                                                                : 0.0f;
            // With direction NONE the distance stays 0, so the view never starts dragging or takes
            // a touch from an item.
            if (along <= DRAG_THRESHOLD) {
                break;
            }
            dragging_ = true;
            if (sender != this) {
                sender->takeOverTouch();
            }
        }
        // lastDragPoint_ is still the starting point on the first step past the threshold, so the
        // content catches up: a vertical move of 6 does nothing, and 14 then scrolls by 14.
        scrollBy(point - lastDragPoint_);
        lastDragPoint_ = point;
        break;
    }
    case TouchEventType::ENDED:
    case TouchEventType::CANCELLED:
        dragging_ = false;
        break;
    }
}

Widget* ScrollPanel::createCloneInstance() const {
    return ScrollPanel::create();
}

void ScrollPanel::copySpecialProperties(const Widget* model) {
    Panel::copySpecialProperties(model);
    const auto* view = static_cast<const ScrollPanel*>(model);
    direction_ = view->direction_;
    setInnerContainerSize(view->getInnerContainerSize());
    // Set last, because resizing the container moves it.
    inner_->setPosition(view->inner_->getPosition());
}

} // namespace engine
