// Widget trees: look-ups by name and tag, copies, cascading opacity and colour, list layout.
#include "support/EngineFixture.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/ListView.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

using namespace engine;

using WidgetTreeTest = testing_support::EngineFixture;

TEST_F(WidgetTreeTest, DescendantLookUpIsDepthFirstAndChildLookUpIsOneLevel) {
    Layout* root = Layout::create();
    Layout* panel = Layout::create();
    panel->setName("Panel_a");
    ImageView* deep = ImageView::create();
    deep->setName("Image_x");
    deep->setTag(7);
    ImageView* shallow = ImageView::create();
    shallow->setName("Image_x");
    root->addChild(panel);
    panel->addChild(deep);
    root->addChild(shallow);

    EXPECT_EQ(root->seekWidgetByName("Image_x"), deep); // first in depth-first order
    EXPECT_EQ(root->seekWidgetByTag(7), deep);
    EXPECT_EQ(root->getChildByName("Image_x"), shallow);
    EXPECT_EQ(panel->getChildByTag(7), deep);
    EXPECT_EQ(root->seekWidgetByName("nothing"), nullptr);
}

TEST_F(WidgetTreeTest, CloneCopiesPropertiesAndChildrenButNotTheParent) {
    Layout* parent = Layout::create();
    ImageView* image = ImageView::create("ui/tool.png", Widget::TextureResType::PLIST);
    image->setName("Image_tool");
    image->setTag(3);
    image->setPosition(40, 50);
    image->setScale(2.0f, 0.5f);
    image->setOpacity(100);
    image->setColor({1, 2, 3});
    image->setTouchEnabled(true);
    Text* label = Text::create("hello", "fonts/a.ttf", 20);
    label->setName("Label_x");
    image->addChild(label, 4);
    parent->addChild(image);

    auto* copy = dynamic_cast<ImageView*>(image->clone());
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
    auto* copiedLabel = dynamic_cast<Text*>(copy->getChildByName("Label_x"));
    ASSERT_NE(copiedLabel, nullptr);
    EXPECT_NE(copiedLabel, label);
    EXPECT_EQ(copiedLabel->getString(), "hello");
    EXPECT_EQ(copiedLabel->getLocalZOrder(), 4);
    // Changing the copy leaves the model alone.
    copiedLabel->setString("bye");
    EXPECT_EQ(label->getString(), "hello");
}

TEST_F(WidgetTreeTest, FadingAPanelFadesAndTintsItsContent) {
    Layout* panel = Layout::create();
    Button* button = Button::create("a.png");
    Text* title = Text::create("t", "f.ttf", 10);
    panel->addChild(button);
    button->addChild(title);
    panel->setOpacity(128);
    panel->setColor({255, 0, 255});
    EXPECT_EQ(title->getDisplayedOpacity(), 128);
    EXPECT_EQ(button->getDisplayedColor(), (Color3B{255, 0, 255}));
    EXPECT_EQ(button->getRendererHolder()->getDisplayedOpacity(), 128);
}

TEST_F(WidgetTreeTest, ListItemsStackFromTheTopWithMargins) {
    ListView* list = ListView::create();
    list->setContentSize({100, 300});
    list->setItemsMargin(10);
    Layout* a = Layout::create();
    a->setContentSize({100, 50});
    Button* b = Button::create();
    b->setContentSize({60, 40}); // anchored at its centre
    list->pushBackCustomItem(a);
    list->pushBackCustomItem(b);
    EXPECT_EQ(a->getPosition(), Vec2(0, 250));
    EXPECT_EQ(b->getPosition(), Vec2(30, 300 - 60 - 20));
    Layout* first = Layout::create();
    first->setContentSize({100, 20});
    list->insertCustomItem(first, 0);
    EXPECT_EQ(list->getItem(0), first);
    EXPECT_EQ(list->getIndex(a), 1);
    EXPECT_EQ(a->getPosition(), Vec2(0, 300 - 30 - 50));
    list->removeItem(0);
    EXPECT_EQ(list->getItemCount(), 2u);
    EXPECT_EQ(a->getPosition(), Vec2(0, 250));
    EXPECT_EQ(list->getItem(5), nullptr);
}
