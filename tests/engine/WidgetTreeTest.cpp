// Widget trees: look-ups by name and tag, copies, cascading opacity and colour, list layout.
#include "support/EngineFixture.h"
#include "ui/Button.h"
#include "ui/ImageWidget.h"
#include "ui/ListPanel.h"
#include "ui/Panel.h"
#include "ui/TextWidget.h"

#include <gtest/gtest.h>

using namespace engine;

using WidgetTreeTest = testing_support::EngineFixture;

// Each test builds a small tree by hand, changes it through the public widget calls and compares
// what the widgets then report with fixed values. Nothing is drawn and no frame is run, so
// look-ups, cascaded opacity and colour, and list positions have to be right as soon as the call
// that changes them returns. In this first test two widgets share a name at different depths, so
// the result shows which search order was used.
TEST_F(WidgetTreeTest, DescendantLookUpIsDepthFirstAndChildLookUpIsOneLevel) {
    Panel* root = Panel::create();
    Panel* panel = Panel::create();
    panel->setName("Panel_a");
    ImageWidget* deep = ImageWidget::create();
    deep->setName("Image_x");
    deep->setTag(7);
    ImageWidget* shallow = ImageWidget::create();
    shallow->setName("Image_x");
    root->addChild(panel);
    panel->addChild(deep);
    root->addChild(shallow);

    EXPECT_EQ(root->findWidget("Image_x"), deep); // first in depth-first order
    EXPECT_EQ(root->findWidgetByTag(7), deep);
    EXPECT_EQ(root->getChildByName("Image_x"), shallow);
    EXPECT_EQ(panel->getChildByTag(7), deep);
    EXPECT_EQ(root->findWidget("nothing"), nullptr);
}

TEST_F(WidgetTreeTest, CloneCopiesPropertiesAndChildrenButNotTheParent) {
    Panel* parent = Panel::create();
    ImageWidget* image = ImageWidget::create("ui/tool.png", Widget::TextureResType::PLIST);
    image->setName("Image_tool");
    image->setTag(3);
    image->setPosition(40, 50);
    // The two factors differ, so a copy that put the x scale on both axes would fail the getScaleY
    // check.
    image->setScale(2.0f, 0.5f);
    image->setOpacity(100);
    image->setColor({1, 2, 3});
    image->setTouchEnabled(true);
    TextWidget* label = TextWidget::create("hello", "fonts/a.ttf", 20);
    label->setName("Label_x");
    image->addChild(label, 4);
    parent->addChild(image);

    auto* copy = dynamic_cast<ImageWidget*>(image->clone());
    // An assertion that ends the test, since the lines below dereference the copy.
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, image);
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_EQ(copy->getName(), "Image_tool");
    EXPECT_EQ(copy->getTag(), 3);
    EXPECT_EQ(copy->getPosition(), Vec2(40, 50));
    EXPECT_EQ(copy->getScaleY(), 0.5f);
    EXPECT_EQ(copy->getOpacity(), 100);
    EXPECT_EQ(copy->getColor(), (Color3B{1, 2, 3}));
    EXPECT_EQ(copy->getTextureFile(), "ui/tool.png");
    EXPECT_EQ(copy->getTextureResType(), Widget::TextureResType::PLIST);
    EXPECT_TRUE(copy->isTouchEnabled());
    auto* copiedLabel = dynamic_cast<TextWidget*>(copy->getChildByName("Label_x"));
    ASSERT_NE(copiedLabel, nullptr);
    EXPECT_NE(copiedLabel, label);
    EXPECT_EQ(copiedLabel->getString(), "hello");
    // The order was given to addChild, not set on the label, so the copy has to carry it over when
    // it attaches the child.
    EXPECT_EQ(copiedLabel->getLocalZOrder(), 4);
    // Changing the copy leaves the model alone.
    copiedLabel->setString("bye");
    EXPECT_EQ(label->getString(), "hello");
}

TEST_F(WidgetTreeTest, FadingAPanelFadesAndTintsItsContent) {
    Panel* panel = Panel::create();
    Button* button = Button::create("a.png");
    TextWidget* title = TextWidget::create("t", "f.ttf", 10);
    panel->addChild(button);
    button->addChild(title);
    // Set after the children are attached, so the value has to travel down to existing
    // descendants, here two levels to the title.
    panel->setOpacity(128);
    panel->setColor({255, 0, 255});
    EXPECT_EQ(title->getDisplayedOpacity(), 128);
    EXPECT_EQ(button->getDisplayedColor(), (Color3B{255, 0, 255}));
    // The button's inner renderer node has to receive the cascade as well as the button itself.
    EXPECT_EQ(button->getRendererHolder()->getDisplayedOpacity(), 128);
}

TEST_F(WidgetTreeTest, ListItemsStackFromTheTopWithMargins) {
    ListPanel* list = ListPanel::create();
    list->setContentSize({100, 300});
    list->setItemsMargin(10);
    Panel* a = Panel::create();
    a->setContentSize({100, 50});
    Button* b = Button::create();
    b->setContentSize({60, 40}); // anchored at its centre
    list->appendItem(a);
    list->appendItem(b);
    EXPECT_EQ(a->getPosition(), Vec2(0, 250));
    // Item a and the margin use 60 of the 300, so b's top edge is at 240; its centre lies half its
    // size in, at x 30 and y 240 - 20 = 220.
    EXPECT_EQ(b->getPosition(), Vec2(30, 300 - 60 - 20));
    Panel* first = Panel::create();
    first->setContentSize({100, 20});
    list->insertItem(first, 0);
    EXPECT_EQ(list->getItem(0), first);
    EXPECT_EQ(list->getIndex(a), 1);
    // The new first item takes 20 plus a margin of 10, which moves a down from 250 to 220.
    EXPECT_EQ(a->getPosition(), Vec2(0, 300 - 30 - 50));
    list->removeItem(0);
    EXPECT_EQ(list->getItemCount(), 2u);
    EXPECT_EQ(a->getPosition(), Vec2(0, 250));
    // An index past the end gives null.
    EXPECT_EQ(list->getItem(5), nullptr);
}
