/*
 * Keeps an ordered list of widgets inside a scroll panel's inner container and places them end to
 * end. Widgets enter through the two addChild overrides, which record them in items_ and call
 * refreshView; removals drop the entry, let the base remove the child and lay out again. The order
 * of items_ decides the positions, not the z-order.
 */
#include "ui/ListPanel.h"

#include <algorithm>

namespace engine {

ListPanel* ListPanel::create() {
    auto* list = new ListPanel();
    list->init();
    list->autorelease();
    return list;
}

void ListPanel::addChild(Node* child, int localZOrder, int tag) {
    ScrollPanel::addChild(child, localZOrder, tag);
    // The parent check confirms that the base put the child into the inner container. A node that
    // is not a Widget still scrolls with the content but gets no place in the layout.
    if (auto* item = dynamic_cast<Widget*>(child); item && item->getParent() == getInnerContainer()) {
        items_.push_back(item);
        refreshView();
    }
}

void ListPanel::addChild(Node* child, int localZOrder, const std::string& name) {
    ScrollPanel::addChild(child, localZOrder, name);
    if (auto* item = dynamic_cast<Widget*>(child); item && item->getParent() == getInnerContainer()) {
        items_.push_back(item);
        refreshView();
    }
}

void ListPanel::removeChild(Node* child, bool cleanup) {
    // Erased first, because the base call may release the last reference and items_ holds plain
    // pointers.
    std::erase(items_, child);
    ScrollPanel::removeChild(child, cleanup);
    refreshView();
}

void ListPanel::removeAllChildren(bool cleanup) {
    items_.clear();
    ScrollPanel::removeAllChildren(cleanup);
    refreshView();
}

void ListPanel::appendItem(Widget* item) {
    addChild(item);
}

void ListPanel::insertItem(Widget* item, std::size_t index) {
    addChild(item);
    // addChild put the item last, so only the order is left to change. Inserting d at 1 into a, b,
    // c gives a, b, c, d here and a, d, b, c below; index 3 or more leaves d last.
    if (items_.empty() || items_.back() != item || index >= items_.size() - 1) {
        return;
    }
    items_.pop_back();
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), item);
    refreshView();
}

void ListPanel::removeItem(std::size_t index) {
    if (Widget* item = getItem(index)) {
        removeChild(item);
    }
}

void ListPanel::removeAllItems() {
    removeAllChildren();
}

Widget* ListPanel::getItem(std::size_t index) const {
    return index < items_.size() ? items_[index] : nullptr;
}

std::vector<Widget*> ListPanel::getItems() const {
    return items_;
}

long ListPanel::getIndex(const Widget* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
}

void ListPanel::setDirection(Direction direction) {
    ScrollPanel::setDirection(direction);
    refreshView();
}

void ListPanel::setItemsMargin(float margin) {
    margin_ = margin;
    refreshView();
}

void ListPanel::refreshView() {
    // Only HORIZONTAL makes a row; NONE and BOTH are laid out as a column.
    bool horizontal = getDirection() == Direction::HORIZONTAL;
    float length = 0.0f;
    for (const Widget* item : items_) {
        const Size& size = item->getContentSize();
        length += (horizontal ? size.width * item->getScaleX() : size.height * item->getScaleY());
    }
    if (!items_.empty()) {
        length += margin_ * static_cast<float>(items_.size() - 1);
    }
    const Size& view = getContentSize();
    setInnerContainerSize(horizontal ? Size(length, view.height) : Size(view.width, length));
    // Read back after resizing, as the container is never smaller than the view. Three items 40
    // high with margin 10 need 140; with anchor y 0.5 in a view 100 high they sit at y 120, 70 and
    // 20.
    float contentHeight = getInnerContainerSize().height;

    // Each item's box starts where the previous one ended, plus the margin.
    float cursor = 0.0f;
    for (Widget* item : items_) {
        Size size(item->getContentSize().width * item->getScaleX(),
                  item->getContentSize().height * item->getScaleY());
        const Vec2& anchor = item->getAnchorPoint();
        if (horizontal) {
            item->setPosition(cursor + size.width * anchor.x, size.height * anchor.y);
            cursor += size.width + margin_;
        } else {
            item->setPosition(size.width * anchor.x,
                              contentHeight - cursor - size.height * (1.0f - anchor.y));
            cursor += size.height + margin_;
        }
    }
}

Widget* ListPanel::createCloneInstance() const {
    return ListPanel::create();
}

void ListPanel::copySpecialProperties(const Widget* model) {
    ScrollPanel::copySpecialProperties(model);
    margin_ = static_cast<const ListPanel*>(model)->margin_;
}

} // namespace engine
