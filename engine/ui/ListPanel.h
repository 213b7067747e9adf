// ListPanel: a scroll view whose items are laid out one after the other from the top (vertical) or from
// the left (horizontal), with a margin between neighbours; the inner container grows to hold them all.
// Uses: ui/ScrollPanel.
#pragma once

#include "ui/ScrollPanel.h"

#include <cstddef>
#include <vector>

namespace engine {

class ListPanel : public ScrollPanel {
public:
    static ListPanel* create();
    const char* getTypeName() const override { return "ListPanel"; }

    void appendItem(Widget* item);
    // An index past the end appends.
    void insertItem(Widget* item, std::size_t index);
    void removeItem(std::size_t index);
    void removeAllItems();
    // Null past the end.
    Widget* getItem(std::size_t index) const;
    std::vector<Widget*> getItems() const;
    // The item's index, or -1 when it is not an item of this list.
    long getIndex(const Widget* item) const;
    std::size_t getItemCount() const { return items_.size(); }

    // Lays the items out along the new direction.
    void setDirection(Direction direction);
    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    // Lays the items out again (after an item changed size).
    void refreshView();

    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    using ScrollPanel::addChild;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;

protected:
    ListPanel() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    std::vector<Widget*> items_;
    float margin_ = 0.0f;
};

} // namespace engine
