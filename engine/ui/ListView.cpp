/*
 * Keeps an ordered list of widgets inside a scroll view's inner container and places them in a row
 * or a column. Both addChild overrides add through the base first, then record the widget in
 * items_ and call refreshView, which sizes the container and positions each item. Changes of
 * order, direction or margin end in the same refreshView, so positions are recomputed from items_
 * rather than adjusted piecemeal.
 */
#include "ui/ListView.h"

#include <algorithm>

namespace engine {

ListView* ListView::create() {
    auto* list = new ListView();
    list->init();
    list->autorelease();
    return list;
}

void ListView::addChild(Node* child, int localZOrder, int tag) {
    ScrollView::addChild(child, localZOrder, tag);
    // Only widgets that ended up in the inner container become items; other nodes are added as
    // plain children and take no room in the row or column.
    if (auto* item = dynamic_cast<Widget*>(child); item && item->getParent() == getInnerContainer()) {
        items_.push_back(item);
        refreshView();
    }
}

void ListView::addChild(Node* child, int localZOrder, const std::string& name) {
    ScrollView::addChild(child, localZOrder, name);
    if (auto* item = dynamic_cast<Widget*>(child); item && item->getParent() == getInnerContainer()) {
        items_.push_back(item);
        refreshView();
    }
}

void ListView::removeChild(Node* child, bool cleanup) {
    // The entry goes before the base call, since that call may destroy the child and the layout
    // that follows walks items_.
    std::erase(items_, child);
    ScrollView::removeChild(child, cleanup);
    refreshView();
}

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
    items_.clear();
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    refreshView();
}

void ListView::pushBackCustomItem(Widget* item) {
    addChild(item);
}

void ListView::insertCustomItem(Widget* item, std::size_t index) {
    addChild(item);
    // The new item is last at this point, so size() - 1 is the count before the insert. With two
    // items already there, index 0 moves the new one to the front, while 2 or more keeps it at the
    // end. If the add did not record the item, the order stays as it was.
    if (items_.empty() || items_.back() != item || index >= items_.size() - 1) {
        return;
    }
    items_.pop_back();
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), item);
    refreshView();
}

void ListView::removeItem(std::size_t index) {
    if (Widget* item = getItem(index)) {
        removeChild(item);
    }
}

void ListView::removeAllItems() {
    removeAllChildren();
}

Widget* ListView::getItem(std::size_t index) const {
    return index < items_.size() ? items_[index] : nullptr;
}

std::vector<Widget*> ListView::getItems() const {
    return items_;
}

long ListView::getIndex(const Widget* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
}

void ListView::setDirection(Direction direction) {
    ScrollView::setDirection(direction);
    refreshView();
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    refreshView();
}

void ListView::refreshView() {
    bool horizontal = getDirection() == Direction::HORIZONTAL;
    float length = 0.0f;
    for (const Widget* item : items_) {
        const Size& size = item->getContentSize();
        length += (horizontal ? size.width * item->getScaleX() : size.height * item->getScaleY());
    }
    if (!items_.empty()) {
        // Margins lie only between neighbours: two items 30 long with margin 5 make 65. The guard
        // keeps size() - 1 from wrapping around on an empty list.
        length += margin_ * static_cast<float>(items_.size() - 1);
    }
    const Size& view = getContentSize();
    setInnerContainerSize(horizontal ? Size(length, view.height) : Size(view.width, length));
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
            // The y axis points up, so a column is measured down from the container's top edge.
            // The anchor term turns the box's top into the position of the anchor point: for
            // height 30 and anchor y 0 it subtracts the full 30, for anchor y 1 nothing.
            item->setPosition(size.width * anchor.x,
                              contentHeight - cursor - size.height * (1.0f - anchor.y));
            cursor += size.height + margin_;
        }
    }
}

Widget* ListView::createCloneInstance() const {
    return ListView::create();
}

void ListView::copySpecialProperties(const Widget* model) {
    ScrollView::copySpecialProperties(model);
    margin_ = static_cast<const ListView*>(model)->margin_;
}

} // namespace engine
