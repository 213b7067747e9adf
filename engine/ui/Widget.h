// Widget: the base of every UI element. Adds to a node the touch handling of the UI: a widget with touch
// enabled registers a touch listener that claims (and swallows) a touch that begins inside the
// widget's box, reports the phases began, moved, ended and cancelled to its touch-event callback, and
// remembers where the touch began, last moved and ended. Ended is reported only when the finger is lifted
// inside the widget; lifted elsewhere, the touch is reported as cancelled. A disabled or hidden widget, or
// one inside a disabled or hidden widget, takes no touch. Widgets cascade opacity and colour to their
// children. Pictures and text are drawn by renderer nodes that the widget owns apart from its children.
// Uses: scene/ (Node), events/ (dispatcher, touch listener, touches).
#pragma once

#include "base/RefPtr.h"
#include "scene/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Event;
class TouchListener;
class Sprite;
class Touch;

class Widget : public Node {
public:
    enum class TouchEventType : int {
        BEGAN = 0,     // a finger went down inside the widget
        MOVED = 1,     // the claimed finger moved (inside or outside)
        ENDED = 2,     // the claimed finger was lifted inside the widget
        CANCELLED = 3, // lifted outside the widget, or the touch was cancelled
    };
    // Where a picture comes from.
    enum class TextureResType : int {
        LOCAL = 0, // a picture file found through the search paths
        PLIST = 1, // a frame of a loaded sheet, by name
    };
    // The widget that reported the touch, and the phase.
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    static Widget* create();
    ~Widget() override;
    bool init() override;
    const char* getTypeName() const override { return "Widget"; }

    // --- Touch ----------------------------------------------------------------------------------
    // Turning touch on registers a new listener (with the widget's scene-graph priority); turning it off
    // removes it. Setting the value it already has does nothing, so off-then-on re-creates the listener.
    // A widget taken out of its tree with a clean-up loses its listener; when it enters the stage again
    // with its touch still on, it registers a new one.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled widget and everything inside it ignore touches; disabling also drops the bright look and
    // enabling brings it back.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // A widget that is not bright shows its disabled look (buttons show their disabled picture).
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    // True while a claimed finger is down inside the widget.
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    // Whether a claimed touch reaches no listener behind this widget (default true).
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }

    const Vec2& getTouchBeganPosition() const { return touchBeganPosition_; }
    const Vec2& getTouchMovePosition() const { return touchMovePosition_; }
    const Vec2& getTouchEndPosition() const { return touchEndPosition_; }

    // Whether a world point lies in the widget's box (its content rectangle) and inside every clipping
    // ancestor.
    virtual bool hitTest(const Vec2& worldPoint) const;
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // Visible, enabled and touchable right now: this widget and every ancestor visible, every ancestor
    // widget enabled.
    bool isReachable() const;

    // Clips the drawing and the hit tests of the widget's children to its box (panels offer it).
    virtual bool isClippingEnabled() const { return false; }
    // Every phase a widget reports is also shown to its widget ancestors, nearest first; a scroll view
    // uses this to drag its content under a finger that began on one of its items.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // Ends the sender's part in its current touch: it reports cancelled now and stays silent until the
    // finger is lifted, while its ancestors go on seeing the touch.
    void takeOverTouch();

    // --- Look-up --------------------------------------------------------------------------------
    // The first descendant widget (depth first, this widget included) with that name or tag.
    Widget* findWidget(const std::string& name);
    Widget* findWidgetByTag(int tag);

    // The children that copies copy and look-ups search (a scroll view's are in its inner container).
    virtual const std::vector<Node*>& getWidgetChildren() const { return getChildren(); }

    // --- Copies ---------------------------------------------------------------------------------
    // A new widget of the same class with the same properties and copies of the widget children; the
    // touch callback is shared, running actions are not copied. Autoreleased.
    Widget* clone() const;

    void onEnter() override;

    // --- Drawing --------------------------------------------------------------------------------
    void visit(Renderer* renderer, const AffineTransform& parentTransform, bool parentDirty) override;
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;

protected:
    Widget();
    // Renderer nodes are drawn before the children with the widget's transform and take its displayed
    // opacity and colour; they are not children (look-ups and copies never see them).
    void addProtectedRenderer(Node* renderer, bool behindOthers = false);
    void removeProtectedRenderer(Node* renderer);
    // A sprite showing the picture, or null (logged by the sprite, naming the picture) when it cannot be
    // loaded.
    static Sprite* createPicture(const std::string& name, TextureResType type);

    // The look of the widget changed: enabled, bright or highlighted.
    virtual void onStateChanged() {}
    // A touch that the widget claimed reports its phase (subclasses may react before the callback runs).
    virtual void onTouchPhase(TouchEventType type);

    virtual Widget* createCloneInstance() const;
    // Copies what is special to the subclass from `model` (a widget of the same class).
    virtual void copySpecialProperties(const Widget* model);

private:
    // Listener callbacks.
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);
    void copyProperties(const Widget* model);
    void report(TouchEventType type, Touch* touch);
    Widget* getParentWidget() const;
    void registerTouchListener();
    void unregisterTouchListener();

    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool swallowTouches_ = true;
    bool touchTakenOver_ = false;
    TouchCallback touchCallback_;
    RefPtr<TouchListener> touchListener_;
    Vec2 touchBeganPosition_;
    Vec2 touchMovePosition_;
    Vec2 touchEndPosition_;
    std::vector<RefPtr<Node>> renderers_;
};

} // namespace engine
