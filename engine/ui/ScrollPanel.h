// ScrollPanel: a clipping panel whose children live in an inner container that can be larger than the
// view and is dragged by the finger along the allowed direction, never past its edges. A drag that
// begins on an item (a button in the list) takes the touch over from the item once the finger has moved
// more than a few points, so the item reports cancelled instead of a tap.
// Uses: ui/Panel.
#pragma once

#include "ui/Panel.h"

namespace engine {

class ScrollPanel : public Panel {
public:
    enum class Direction : int {
        NONE = 0,       // the content does not move
        VERTICAL = 1,   // up and down
        HORIZONTAL = 2, // left and right
        BOTH = 3,       // any way
    };
    // How far (points) a finger must move before the view starts dragging.
    static constexpr float DRAG_THRESHOLD = 10.0f;

    static ScrollPanel* create();
    bool init() override;
    const char* getTypeName() const override { return "ScrollPanel"; }

    // Children go into the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    Panel* getInnerContainer() const { return inner_; }
    // Never smaller than the view; the content's top-left corner stays where it was.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setContentSize(const Size& size) override;

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // Moves the inner container by `delta` (view space), kept inside its limits.
    void scrollBy(const Vec2& delta);

    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    const std::vector<Node*>& getWidgetChildren() const override;

protected:
    ScrollPanel() = default;
    void onTouchPhase(TouchEventType type) override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    void drag(TouchEventType type, Widget* sender);
    void setInnerPosition(Vec2 position);

    Panel* inner_ = nullptr;
    Direction direction_ = Direction::VERTICAL;
    bool dragging_ = false;
    Vec2 lastDragPoint_;
};

} // namespace engine
