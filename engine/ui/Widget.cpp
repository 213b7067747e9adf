/*
 * Turns raw touches into highlight changes, touch phases and callbacks, and gives widgets look-up,
 * copying and drawing of renderer nodes kept outside the child list. A touch that began inside a
 * reachable widget goes through report, first to the widget's own hook and callback, then up
 * through its widget ancestors. An ancestor can claim the touch with takeOverTouch; the widget's
 * own reports then stop, while the ancestors still get each phase. Opacity, colour and visits are
 * forwarded to the renderer nodes by hand, beside what Node does.
 */
#include "ui/Widget.h"

#include "events/EventDispatcher.h"
#include "events/Touch.h"
#include "events/TouchListener.h"
#include "scene/Sprite.h"

#include <algorithm>

namespace engine {

Widget* Widget::create() {
    auto* widget = new Widget();
    widget->init();
    widget->autorelease();
    return widget;
}

Widget::Widget() = default;

Widget::~Widget() {
    // The listener holds a callback into this widget; it must not fire after the widget is gone.
    NodeServices* services = NodeServices::current();
    // The services can already be gone when a widget dies late, so they are fetched as a pointer
    // and tested here, unlike in unregisterTouchListener.
    if (touchListener_ && services) {
        services->removeListener(touchListener_);
    }
}

bool Widget::init() {
    Node::init();
    setAnchorPoint({0.5f, 0.5f});
    setOpacityCascades(true);
    setColorCascades(true);
    return true;
}

// --- Touch --------------------------------------------------------------------------------------

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) {
        return;
    }
    touchEnabled_ = enabled;
    if (enabled) {
        registerTouchListener();
    } else {
        unregisterTouchListener();
    }
}

void Widget::onEnter() {
    Node::onEnter();
    // Registers again when the widget enters with touch on but its listener was never made or has
    // since been dropped by the dispatcher; a listener still registered is kept.
    if (touchEnabled_ && (!touchListener_ || !touchListener_->isRegistered())) {
        registerTouchListener();
    }
}

void Widget::registerTouchListener() {
    // Dropping the old listener first keeps one listener per widget, so a touch is not handled
    // twice.
    unregisterTouchListener();
    TouchListener* listener = TouchListener::create();
    listener->setSwallowTouches(swallowTouches_);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    touchListener_ = listener;
    services()->addNodeListener(listener, this);
}

void Widget::unregisterTouchListener() {
    if (touchListener_) {
        services()->removeListener(touchListener_);
        touchListener_.reset();
    }
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    // The flag is kept for listeners registered later; one already live has to be told as well.
    if (touchListener_) {
        touchListener_->setSwallowTouches(swallow);
    }
}

void Widget::setEnabled(bool enabled) {
    // Both flags must match before the call is skipped: after setBright(false) on an enabled
    // widget, setEnabled(true) still goes on and makes it bright again.
    if (enabled == enabled_ && enabled == bright_) {
        return;
    }
    enabled_ = enabled;
    bright_ = enabled;
    if (!enabled) {
        // Written directly instead of through setHighlighted, so onStateChanged runs once for the
        // whole change.
        highlighted_ = false;
    }
    onStateChanged();
}

void Widget::setBright(bool bright) {
    if (bright == bright_) {
        return;
    }
    bright_ = bright;
    onStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) {
        return;
    }
    highlighted_ = highlighted;
    onStateChanged();
}

// The point is tested in the widget's own space, against a box from (0, 0) to the content size, so
// position, scale and rotation are accounted for. A part cut off by a clipping ancestor does not
// count as hit.
bool Widget::hitTest(const Vec2& worldPoint) const {
    Vec2 local = toLocal(worldPoint);
    Rect box(Vec2::ZERO, getContentSize());
    return box.containsPoint(local) && isClippingParentContainsPoint(worldPoint);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    // Clipping boxes can be nested, so the point must lie in the box of every clipping ancestor,
    // each tested in its own space.
    for (Node* node = getParent(); node; node = node->getParent()) {
        auto* widget = dynamic_cast<Widget*>(node);
        if (widget && widget->isClippingEnabled()) {
            Rect box(Vec2::ZERO, widget->getContentSize());
            if (!box.containsPoint(widget->toLocal(worldPoint))) {
                return false;
            }
        }
    }
    return true;
}

bool Widget::isReachable() const {
    if (!enabled_ || !isVisible()) {
        return false;
    }
    // Plain nodes on the way up can hide the widget, but only widgets can disable it.
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
        auto* widget = dynamic_cast<Widget*>(node);
        if (widget && !widget->isEnabled()) {
            return false;
        }
    }
    return true;
}

bool Widget::onTouchBegan(Touch* touch, Event* /*event*/) {
    Vec2 location = touch->getLocation();
    if (!touchEnabled_ || !isReachable() || !hitTest(location)) {
        return false;
    }
    // State is reset before report, because an ancestor may take the touch over during that very
    // call.
    touchTakenOver_ = false;
    touchBeganPosition_ = location;
    touchMovePosition_ = location;
    setHighlighted(true);
    report(TouchEventType::BEGAN, touch);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event* /*event*/) {
    touchMovePosition_ = touch->getLocation();
    // Once the touch is taken over the highlight stays off, even with the finger still inside; the
    // move is reported all the same, for the ancestors.
    if (!touchTakenOver_) {
        setHighlighted(enabled_ && hitTest(touchMovePosition_));
    }
    report(TouchEventType::MOVED, touch);
}

void Widget::onTouchEnded(Touch* touch, Event* /*event*/) {
    // Needed besides the reference inside report, which ends when report returns: touchTakenOver_
    // is still written after that.
    RefPtr<Widget> keep(this);
    touchEndPosition_ = touch->getLocation();
    bool inside = hitTest(touchEndPosition_);
    setHighlighted(false);
    // A finger lifted outside gives no tap: with a 100 x 40 box, lifting at local (120, 20)
    // reports CANCELLED.
    report(inside ? TouchEventType::ENDED : TouchEventType::CANCELLED, touch);
    touchTakenOver_ = false;
}

void Widget::onTouchCancelled(Touch* touch, Event* /*event*/) {
    RefPtr<Widget> keep(this);
    touchEndPosition_ = touch->getLocation();
    setHighlighted(false);
    report(TouchEventType::CANCELLED, touch);
    touchTakenOver_ = false;
}

void Widget::onTouchPhase(TouchEventType /*type*/) {}

void Widget::report(TouchEventType type, Touch* touch) {
    // The callback may release the last reference the scene holds (a screen switch); stay alive.
    RefPtr<Widget> keep(this);
    if (!touchTakenOver_) {
        onTouchPhase(type);
        if (touchCallback_) {
            // Calls a copy, since the callback may set another one on this widget while it runs.
            TouchCallback callback = touchCallback_;
            callback(this, type);
        }
    }
    // The parent is looked up after the callback, so a widget the callback detached no longer
    // reports to its former ancestors.
    if (Widget* parent = getParentWidget()) {
        parent->interceptTouchEvent(type, this, touch);
    }
}

// Passes the event upwards with the original sender; a subclass overrides this to watch touches
// that began on its descendants.
void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (Widget* parent = getParentWidget()) {
        parent->interceptTouchEvent(type, sender, touch);
    }
}

// Ends the touch for this widget alone. If an ancestor calls this during the first move, the
// callback sees BEGAN, MOVED, CANCELLED and nothing more; the later lift reaches only the
// ancestors and clears the flag.
void Widget::takeOverTouch() {
    if (touchTakenOver_) {
        return;
    }
    setHighlighted(false);
    onTouchPhase(TouchEventType::CANCELLED);
    if (touchCallback_) {
        RefPtr<Widget> keep(this);
        TouchCallback callback = touchCallback_;
        callback(this, TouchEventType::CANCELLED);
    }
    touchTakenOver_ = true;
}

Widget* Widget::getParentWidget() const {
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) {
            return widget;
        }
    }
    return nullptr;
}

// --- Look-up ------------------------------------------------------------------------------------

Widget* Widget::findWidget(const std::string& name) {
    if (getName() == name) {
        return this;
    }
    for (Node* child : getWidgetChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(child)) {
            if (Widget* found = widget->findWidget(name)) {
                return found;
            }
        }
    }
    return nullptr;
}

Widget* Widget::findWidgetByTag(int tag) {
    if (getTag() == tag) {
        return this;
    }
    for (Node* child : getWidgetChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(child)) {
            if (Widget* found = widget->findWidgetByTag(tag)) {
                return found;
            }
        }
    }
    return nullptr;
}

// --- Copies -------------------------------------------------------------------------------------

Widget* Widget::clone() const {
    Widget* copy = createCloneInstance();
    copy->copyProperties(this);
    for (Node* child : getWidgetChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(child)) {
            copy->addChild(widget->clone(), child->getLocalZOrder(), child->getTag());
        }
    }
    return copy;
}

Widget* Widget::createCloneInstance() const {
    return Widget::create();
}

void Widget::copyProperties(const Widget* model) {
    setName(model->getName());
    setTag(model->getTag());
    setContentSize(model->getContentSize());
    setAnchorPoint(model->getAnchorPoint());
    setPosition(model->getPosition());
    setScale(model->getScaleX(), model->getScaleY());
    setRotation(model->getRotation());
    setRotationY(model->getRotationY());
    setVisible(model->isVisible());
    setOpacity(model->getOpacity());
    setColor(model->getColor());
    setLocalZOrder(model->getLocalZOrder());
    setOpacityCascades(model->isOpacityCascading());
    setColorCascades(model->isColorCascading());
    setSwallowTouches(model->swallowTouches_);
    // Set directly because setEnabled would force both flags to one value, losing a widget that is
    // enabled but not bright.
    enabled_ = model->enabled_;
    bright_ = model->bright_;
    touchCallback_ = model->touchCallback_;
    // Runs before onStateChanged, so the state is applied with the subclass's own properties in
    // place.
    copySpecialProperties(model);
    setTouchEnabled(model->touchEnabled_);
    onStateChanged();
}

void Widget::copySpecialProperties(const Widget* /*model*/) {}

// --- Drawing ------------------------------------------------------------------------------------

void Widget::addProtectedRenderer(Node* renderer, bool behindOthers) {
    if (!renderer) {
        return;
    }
    // The list is in drawing order: the front is visited first and so lies behind the rest.
    renderers_.emplace(behindOthers ? renderers_.begin() : renderers_.end(), renderer);
    adoptUnlisted(renderer);
    // Brings a renderer added late up to the current opacity and colour, without waiting for the
    // next change.
    renderer->updateDisplayedOpacity(getDisplayedOpacity());
    renderer->updateDisplayedColor(getDisplayedColor());
}

Sprite* Widget::createPicture(const std::string& name, TextureResType type) {
    if (name.empty()) {
        return nullptr;
    }
    return type == TextureResType::PLIST ? Sprite::createFromFrameName(name) : Sprite::create(name);
}

void Widget::removeProtectedRenderer(Node* renderer) {
    // Detached before the erase, which may release the last reference to the renderer.
    dropUnlisted(renderer);
    std::erase_if(renderers_, [renderer](const RefPtr<Node>& held) { return held.get() == renderer; });
}

void Widget::visit(Renderer* renderer, const AffineTransform& parentTransform, bool parentDirty) {
    if (!isVisible()) {
        return;
    }
    // In its place the widget's renderer nodes hang under it and keep their world transforms; away from
    // it they are drawn with the transform handed down.
    if (!renderers_.empty() && !parentDirty) {
        const AffineTransform& world = getWorldTransform();
        for (const RefPtr<Node>& node : renderers_) {
            // A renderer that no longer has this widget as its parent is drawn with the transform
            // handed down.
            node->visit(renderer, world, node->getParent() != this);
        }
    } else if (!renderers_.empty()) {
        const AffineTransform world = getLocalTransform().concat(parentTransform);
        for (const RefPtr<Node>& node : renderers_) {
            node->visit(renderer, world, true);
        }
    }
    // Comes after the renderers, so what Node draws lies over them.
    Node::visit(renderer, parentTransform, parentDirty);
}

void Widget::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    // Must run first: it works out this widget's displayed opacity, which the renderers then
    // receive in place of the parent's.
    Node::updateDisplayedOpacity(parentOpacity);
    for (const RefPtr<Node>& node : renderers_) {
        node->updateDisplayedOpacity(getDisplayedOpacity());
    }
}

void Widget::updateDisplayedColor(const Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    for (const RefPtr<Node>& node : renderers_) {
        node->updateDisplayedColor(getDisplayedColor());
    }
}

} // namespace engine
