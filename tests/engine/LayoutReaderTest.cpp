// Layout files: the documented example read back through every widget class, copies of the tree,
// editor animations by name, and malformed files refused with one line.
#include "platform/FileUtils.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrameCache.h"
#include "scene/TextureCache.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/Pictures.h"
#include "support/TempDir.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "ui/Text.h"
#include "ui/UIAnimationManager.h"
#include "ui/UIReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

using namespace engine;
using testing_support::LogCapture;

namespace {

constexpr const char* kExample = "layout-example.json";

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LayoutReaderTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        FileUtils* files = FileUtils::getInstance();
        savedRoot_ = files->getAssetRoot();
        savedPaths_ = files->getSearchPaths();
        files->setAssetRoot(assets_.path());
        files->setSearchPaths({VANTREL_ASSET_DIR});
        // The pictures and frames the example names.
        testing_support::writeSolidPicture(assets_, "ui/bg.png", 64, 48);
        testing_support::writeSolidPicture(assets_, "ui/card.png", 10, 10);
        testing_support::writeSolidSheet(assets_, "ui/buttons.plist",
                                         {{"btn_yes.png", {120, 50}},
                                          {"btn_yes_down.png", {120, 50}},
                                          {"btn_off.png", {120, 50}},
                                          {"btn_no.png", {100, 40}},
                                          {"tool.png", {30, 20}},
                                          {"row.png", {20, 20}}});
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/buttons.plist"));
        assets_.write(kExample, readWhole(std::string(VANTREL_DOCS_DIR) + "/examples/" + kExample));
    }

    void TearDown() override {
        UIAnimationManager::destroyInstance();
        UIReader::destroyInstance();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        FileUtils::getInstance()->setAssetRoot(savedRoot_);
        FileUtils::getInstance()->setSearchPaths(savedPaths_);
        EngineFixture::TearDown();
    }

    template <typename W>
    W* find(Widget* root, const std::string& name) {
        auto* widget = dynamic_cast<W*>(root->seekWidgetByName(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    testing_support::TempDir assets_;
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

// The properties a layout file can set, one line per widget, children indented.
void describe(const Widget* widget, std::ostream& out, int depth) {
    out << std::string(depth * 2, ' ') << widget->getTypeName() << " '" << widget->getName() << "' tag "
        << widget->getTag() << " pos " << widget->getPositionX() << "," << widget->getPositionY()
        << " anchor " << widget->getAnchorPoint().x << "," << widget->getAnchorPoint().y << " size "
        << widget->getContentSize().width << "x" << widget->getContentSize().height << " scale "
        << widget->getScaleX() << "," << widget->getScaleY() << " rot " << widget->getRotation()
        << " visible " << widget->isVisible() << " opacity " << int(widget->getOpacity()) << " color "
        << int(widget->getColor().r) << "," << int(widget->getColor().g) << "," << int(widget->getColor().b)
        << " z " << widget->getLocalZOrder() << " touch " << widget->isTouchEnabled();
    if (auto* image = dynamic_cast<const ImageView*>(widget)) {
        out << " image " << image->getTextureFile() << "/" << int(image->getTextureResType());
    }
    if (auto* button = dynamic_cast<const Button*>(widget)) {
        for (auto look : {Button::Look::NORMAL, Button::Look::PRESSED, Button::Look::DISABLED}) {
            out << " picture " << button->getTextureFile(look);
        }
        out << " zoom " << button->getZoomScale() << " title " << button->getTitleText() << "/"
            << button->getTitleFontName() << "/" << button->getTitleFontSize();
    }
    if (auto* text = dynamic_cast<const Text*>(widget)) {
        out << " text " << text->getString() << "/" << text->getFontName() << "/" << text->getFontSize()
            << "/" << int(text->getTextHorizontalAlignment()) << int(text->getTextVerticalAlignment());
    }
    if (auto* panel = dynamic_cast<const Layout*>(widget)) {
        out << " panel " << int(panel->getBackGroundColorType()) << " " << int(panel->getBackGroundColor().r)
            << " " << int(panel->getBackGroundColorOpacity()) << " " << panel->getBackGroundImageFile()
            << " clip " << panel->isClippingEnabled();
    }
    if (auto* scroll = dynamic_cast<const ScrollView*>(widget)) {
        out << " scroll " << int(scroll->getDirection()) << " " << scroll->getInnerContainerSize().width
            << "x" << scroll->getInnerContainerSize().height;
    }
    out << "\n";
    for (const Node* child : widget->getWidgetChildren()) {
        if (auto* w = dynamic_cast<const Widget*>(child)) {
            describe(w, out, depth + 1);
        }
    }
}

std::string describe(const Widget* widget) {
    std::ostringstream out;
    describe(widget, out, 0);
    return out.str();
}

TEST_F(LayoutReaderTest, ExampleFileBuildsEveryWidgetClassWithItsProperties) {
    LogCapture log;
    Layout* root = UIReader::getInstance()->widgetFromFile(kExample);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(log.errorCount(), 0) << (log.lines().empty() ? "" : log.lines().front());

    EXPECT_EQ(root->getName(), "Panel_root");
    EXPECT_EQ(root->getContentSize(), Size(640, 960));
    EXPECT_EQ(root->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(root->getBackGroundColorType(), Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(root->getBackGroundColor(), (Color3B{20, 40, 80}));
    EXPECT_EQ(root->getBackGroundColorOpacity(), 128);
    EXPECT_EQ(root->getOpacity(), 255);

    auto* bg = find<ImageView>(root, "ImageView_bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getParent(), root);
    EXPECT_EQ(bg->getLocalZOrder(), -1);
    EXPECT_EQ(bg->getPosition(), Vec2(320, 480));
    EXPECT_EQ(bg->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // No size in the file: the picture's.
    EXPECT_EQ(bg->getContentSize(), Size(64, 48));
    ASSERT_NE(bg->getVirtualRenderer(), nullptr);
    EXPECT_FALSE(bg->isTouchEnabled());

    auto* card = find<Layout>(root, "Panel_card");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(root->getChildByTag(12), card);
    EXPECT_EQ(card->getOpacity(), 230);
    EXPECT_EQ(card->getColor(), (Color3B{255, 240, 220}));
    EXPECT_TRUE(card->isClippingEnabled());
    EXPECT_EQ(card->getBackGroundImageFile(), "ui/card.png");
    ASSERT_NE(card->getBackGroundImageRenderer(), nullptr);
    // The 10 × 10 picture is stretched over the 400 × 360 panel.
    EXPECT_FLOAT_EQ(card->getBackGroundImageRenderer()->getScaleX(), 40.0f);
    EXPECT_FLOAT_EQ(card->getBackGroundImageRenderer()->getScaleY(), 36.0f);

    auto* label = find<Text>(root, "Label_text");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), card);
    EXPECT_EQ(label->getString(), "Ready for the doctor?");
    EXPECT_EQ(label->getFontName(), "fonts/Quicksand-Bold.ttf");
    EXPECT_EQ(label->getFontSize(), 28.0f);
    EXPECT_EQ(label->getTextHorizontalAlignment(), TextHAlignment::CENTER);
    EXPECT_EQ(label->getTextVerticalAlignment(), TextVAlignment::CENTER);
    EXPECT_EQ(label->getContentSize(), Size(360, 80));
    ASSERT_NE(label->getVirtualRenderer(), nullptr);
    EXPECT_EQ(label->getVirtualRenderer()->getString(), "Ready for the doctor?");
    // Opacity and colour cascade from the card.
    EXPECT_EQ(label->getDisplayedOpacity(), 230);
    EXPECT_EQ(label->getDisplayedColor(), (Color3B{60, 28, 8}));

    auto* yes = find<Button>(root, "Button_yes");
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(card->getChildByTag(1), yes);
    EXPECT_EQ(yes->getTextureFile(Button::Look::PRESSED), "btn_yes_down.png");
    EXPECT_EQ(yes->getTextureResType(Button::Look::DISABLED), Widget::TextureResType::PLIST);
    EXPECT_EQ(yes->getContentSize(), Size(120, 50));
    EXPECT_TRUE(yes->isTouchEnabled());
    EXPECT_FLOAT_EQ(yes->getZoomScale(), 0.1f);
    EXPECT_EQ(yes->getTitleText(), "Yes");
    ASSERT_NE(yes->getTitleRenderer(), nullptr);
    EXPECT_EQ(yes->getTitleRenderer()->getString(), "Yes");

    auto* no = find<Button>(root, "Button_no");
    ASSERT_NE(no, nullptr);
    EXPECT_EQ(card->getChildByName("Button_no"), no);
    EXPECT_EQ(no->getRotation(), 5.0f);
    EXPECT_EQ(no->getPictureRenderer(Button::Look::PRESSED), nullptr);
    EXPECT_EQ(no->getTitleRenderer(), nullptr);

    auto* scroll = find<ScrollView>(root, "ScrollView_tools");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getDirection(), ScrollView::Direction::HORIZONTAL);
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(1280, 200));
    auto* tool = find<ImageView>(root, "Image_tool");
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->getParent(), scroll->getInnerContainer());
    EXPECT_EQ(tool->getScaleX(), 0.8f);
    EXPECT_TRUE(tool->isTouchEnabled());

    auto* list = find<ListView>(root, "ListView_patients");
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isVisible());
    ASSERT_EQ(list->getItemCount(), 2u);
    EXPECT_EQ(list->getItem(1)->getName(), "Button_patient2");
    EXPECT_FLOAT_EQ(list->getItemsMargin(), 10.0f);
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(100, 210));
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(100, 140));

    UIAnimation* in = UIAnimationManager::getInstance()->getAnimation(kExample, "card_in");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->getFrameRate(), 30.0f);
    EXPECT_EQ(in->getLastFrame(), 20);
    EXPECT_EQ(UIAnimationManager::getInstance()->getAnimationNames(kExample),
              (std::vector<std::string>{"card_in", "card_out"}));
    EXPECT_EQ(UIAnimationManager::getInstance()->getAnimation(kExample, "nothing"), nullptr);
    EXPECT_EQ(UIAnimationManager::getInstance()->getAnimation("other.json", "card_in"), nullptr);
}

TEST_F(LayoutReaderTest, CloneOfTheExampleTreeHasTheSameProperties) {
    Layout* root = UIReader::getInstance()->widgetFromFile(kExample);
    ASSERT_NE(root, nullptr);
    Widget* copy = root->clone();
    EXPECT_EQ(describe(copy), describe(root));
    auto* copiedYes = dynamic_cast<Button*>(copy->seekWidgetByName("Button_yes"));
    ASSERT_NE(copiedYes, nullptr);
    EXPECT_NE(copiedYes, root->seekWidgetByName("Button_yes"));
    EXPECT_NE(copiedYes->getPictureRenderer(Button::Look::NORMAL), nullptr);
}

TEST_F(LayoutReaderTest, DocumentedExampleIsTheExampleFile) {
    std::string doc = readWhole(std::string(VANTREL_DOCS_DIR) + "/formats.md");
    std::size_t section = doc.find("## Layout files");
    ASSERT_NE(section, std::string::npos);
    std::size_t start = doc.find("```json\n", section);
    std::size_t end = doc.find("```\n", start + 8);
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(doc.substr(start + 8, end - start - 8),
              readWhole(std::string(VANTREL_DOCS_DIR) + "/examples/" + kExample));
}

TEST_F(LayoutReaderTest, EditorAnimationPosesKeyFramesAndCallsBackOnceAtTheEnd) {
    Layout* root = UIReader::getInstance()->widgetFromFile(kExample);
    ASSERT_NE(root, nullptr);
    Widget* card = root->seekWidgetByName("Panel_card");
    Widget* yes = root->seekWidgetByName("Button_yes");
    UIAnimationManager* animations = UIAnimationManager::getInstance();
    int ends = 0;
    ASSERT_TRUE(animations->playAnimation(kExample, "card_in", [&ends] { ++ends; }));
    // Frame 0 is posed at once.
    EXPECT_EQ(card->getPosition(), Vec2(120, -400));
    EXPECT_EQ(card->getOpacity(), 0);

    step(15); // 0.25 s: frame 7.5 of 30 per second
    EXPECT_TRUE(card->getPosition().fuzzyEquals({120, -50}, 0.01f));
    EXPECT_EQ(card->getOpacity(), 115);
    EXPECT_EQ(yes->getScaleX(), 1.0f); // its first key frame (10) is still ahead: left alone

    step(15); // frame 15
    EXPECT_TRUE(card->getPosition().fuzzyEquals({120, 300}, 0.01f));
    EXPECT_NEAR(yes->getScaleX(), 0.6f, 1e-4f);
    EXPECT_EQ(ends, 0);

    step(8); // frame 19
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(animations->getAnimation(kExample, "card_in")->isPlaying());
    step(3); // past frame 20
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(animations->getAnimation(kExample, "card_in")->isPlaying());
    EXPECT_EQ(yes->getScaleX(), 1.0f);
    EXPECT_EQ(card->getOpacity(), 230);
    step(30);
    EXPECT_EQ(ends, 1);

    // Playing again starts over.
    ASSERT_TRUE(animations->playAnimation(kExample, "card_in", [&ends] { ++ends; }));
    EXPECT_EQ(card->getPositionY(), -400.0f);
    advance(1.0f);
    EXPECT_EQ(ends, 2);
}

TEST_F(LayoutReaderTest, CompletionCallbackMayPlayTheAnimationAgain) {
    ASSERT_NE(UIReader::getInstance()->widgetFromFile(kExample), nullptr);
    UIAnimationManager* animations = UIAnimationManager::getInstance();
    int ends = 0;
    std::function<void()> again = [&] {
        if (++ends < 3) {
            animations->playAnimation(kExample, "card_out", again);
        }
    };
    ASSERT_TRUE(animations->playAnimation(kExample, "card_out", again));
    advance(2.0f); // 10 frames at 30 per second take a third of a second each round
    EXPECT_EQ(ends, 3);
    EXPECT_FALSE(animations->getAnimation(kExample, "card_out")->isPlaying());
}

TEST_F(LayoutReaderTest, StoppedAnimationStaysWhereItIsAndNeverCallsBack) {
    Layout* root = UIReader::getInstance()->widgetFromFile(kExample);
    ASSERT_NE(root, nullptr);
    Widget* card = root->seekWidgetByName("Panel_card");
    UIAnimationManager* animations = UIAnimationManager::getInstance();
    bool ended = false;
    ASSERT_TRUE(animations->playAnimation(kExample, "card_out", [&ended] { ended = true; }));
    step(6); // frame 3 of 9
    animations->stopAnimation(kExample, "card_out");
    std::uint8_t opacity = card->getOpacity();
    EXPECT_NEAR(opacity, 153, 1);
    advance(1.0f);
    EXPECT_FALSE(ended);
    EXPECT_EQ(card->getOpacity(), opacity);
    EXPECT_TRUE(card->isVisible());

    // Run to the end: the visibility key frame hides the card.
    ASSERT_TRUE(animations->playAnimation(kExample, "card_out"));
    advance(1.0f);
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(card->getRotation(), 10.0f);

    LogCapture log;
    EXPECT_FALSE(animations->playAnimation(kExample, "no_such"));
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_TRUE(log.contains("no_such"));
    animations->stopAnimation(kExample, "no_such");
}

TEST_F(LayoutReaderTest, MissingPictureIsLoggedAndTheTreeIsStillBuilt) {
    LogCapture log;
    Layout* root = UIReader::getInstance()->widgetFromText(
        R"({"version": 1, "root": {"class": "Layout", "children": [
              {"class": "ImageView", "name": "Image_gone", "size": [5, 5], "image": {"file": "ui/gone.png"}}]}})",
        "pictures.json");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.contains("ui/gone.png"));
    auto* image = dynamic_cast<ImageView*>(root->seekWidgetByName("Image_gone"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getVirtualRenderer(), nullptr);
    EXPECT_EQ(image->getContentSize(), Size(5, 5));
}

struct Malformed {
    const char* what;
    std::string text;
    const char* fault;
};

std::string inRoot(const std::string& child) {
    return R"({"version": 1, "root": {"class": "Layout", "children": [)" + child + "]}}";
}

std::string withAnimation(const std::string& animation) {
    return R"({"version": 1, "root": {"class": "Layout", "children": [{"class": "Layout", "name": "Panel_a"}]},
               "animations": [)" +
           animation + "]}";
}

std::string nested(int depth) {
    std::string text = R"({"version": 1, "root": )";
    for (int i = 0; i < depth; ++i) {
        text += R"({"class": "Layout", "children": [)";
    }
    text += "]}";
    for (int i = 1; i < depth; ++i) {
        text += "]}";
    }
    return text + "}";
}

TEST_F(LayoutReaderTest, MalformedFilesAreRefusedWithOneLineNamingFileAndFault) {
    const Malformed cases[] = {
        {"empty", "", "not JSON"},
        {"truncated", R"({"version": 1, "root": {"class": )", "not JSON"},
        {"not an object", "[1, 2]", "must be an object"},
        {"no version", R"({"root": {"class": "Layout"}})", "\"version\" is missing"},
        {"other version", R"({"version": 2, "root": {"class": "Layout"}})", "\"version\""},
        {"no root", R"({"version": 1})", "\"root\" is missing"},
        {"unknown top key", R"({"version": 1, "root": {"class": "Layout"}, "extra": 1})",
         "unknown key \"extra\""},
        {"root not a panel", R"({"version": 1, "root": {"class": "Button"}})",
         "root: is a Button, not a panel"},
        {"root not an object", R"({"version": 1, "root": 5})", "root: must be an object"},
        {"no class", inRoot(R"({"name": "x"})"), "root/children[0]: \"class\" is missing"},
        {"unknown class", inRoot(R"({"class": "Slider"})"), "unknown class \"Slider\""},
        {"fault after a missing picture and font",
         inRoot(R"({"class": "ImageView", "image": {"file": "ui/gone.png"}},
                   {"class": "Text", "text": {"font": "fonts/gone.ttf"}}, {"class": "Slider"})"),
         "root/children[2]: unknown class"},
        {"key of another class", inRoot(R"({"class": "ImageView", "title": {}})"), "unknown key \"title\""},
        {"position type", inRoot(R"({"class": "Layout", "position": [1]})"),
         "\"position\" must be an array of two"},
        {"position text", inRoot(R"({"class": "Layout", "position": ["a", 2]})"), "\"position\""},
        {"negative size", inRoot(R"({"class": "Layout", "size": [-1, 2]})"), "at least 0"},
        {"huge number", inRoot(R"({"class": "Layout", "rotation": 1e300})"), "\"rotation\" must be a number"},
        {"opacity range", inRoot(R"({"class": "Layout", "opacity": 256})"),
         "\"opacity\" must be a whole number"},
        {"tag fraction", inRoot(R"({"class": "Layout", "tag": 1.5})"), "\"tag\""},
        {"colour channel", inRoot(R"({"class": "Layout", "color": [0, 0, 300]})"), "\"color\""},
        {"visible type", inRoot(R"({"class": "Layout", "visible": 1})"), "\"visible\" must be true or false"},
        {"name type", inRoot(R"({"class": "Layout", "name": 3})"), "\"name\" must be a string"},
        {"children type", inRoot(R"({"class": "Layout", "children": {}})"), "\"children\" must be an array"},
        {"picture both", inRoot(R"({"class": "ImageView", "image": {"file": "a", "frame": "b"}})"),
         "exactly one"},
        {"picture empty", inRoot(R"({"class": "ImageView", "image": {"file": ""}})"), "must not be empty"},
        {"picture key", inRoot(R"({"class": "ImageView", "image": {"path": "a"}})"), "unknown key \"path\""},
        {"font size", inRoot(R"({"class": "Text", "text": {"fontSize": 0}})"),
         "\"fontSize\" must be above 0"},
        {"alignment", inRoot(R"({"class": "Text", "text": {"hAlign": "middle"}})"),
         "\"hAlign\" must be one of"},
        {"press zoom", inRoot(R"({"class": "Button", "pressZoom": 3})"), "\"pressZoom\""},
        {"panel key", inRoot(R"({"class": "Layout", "panel": {"clip": true}})"), "unknown key \"clip\""},
        {"scroll direction", inRoot(R"({"class": "ScrollView", "scroll": {"direction": "up"}})"),
         "\"direction\""},
        {"list type", inRoot(R"({"class": "ListView", "list": []})"), "must be an object"},
        {"too deep", nested(UIReader::MAX_DEPTH + 1), "nested deeper than 64"},
        {"animations type", R"({"version": 1, "root": {"class": "Layout"}, "animations": {}})",
         "\"animations\" must be an array"},
        {"animation without name", withAnimation(R"({"fps": 30, "timelines": []})"), "\"name\" is missing"},
        {"animation fps", withAnimation(R"({"name": "a", "fps": 0, "timelines": []})"), "\"fps\""},
        {"two of a name",
         withAnimation(
             R"({"name": "a", "fps": 30, "timelines": []}, {"name": "a", "fps": 30, "timelines": []})"),
         "a second animation is called \"a\""},
        {"no timelines", withAnimation(R"({"name": "a", "fps": 30})"), "\"timelines\" must be an array"},
        {"unknown target",
         withAnimation(
             R"({"name": "a", "fps": 30, "timelines": [{"target": "Panel_b", "frames": [{"frame": 0}]}]})"),
         "no widget at \"Panel_b\""},
        {"trailing slash",
         withAnimation(
             R"({"name": "a", "fps": 30, "timelines": [{"target": "Panel_a/", "frames": [{"frame": 0}]}]})"),
         "no widget at"},
        {"no frames",
         withAnimation(R"({"name": "a", "fps": 30, "timelines": [{"target": "Panel_a", "frames": []}]})"),
         "\"frames\" must be a non-empty array"},
        {"frames out of order",
         withAnimation(
             R"({"name": "a", "fps": 30, "timelines": [{"target": "", "frames": [{"frame": 5}, {"frame": 5}]}]})"),
         "greater than the previous"},
        {"negative frame",
         withAnimation(
             R"({"name": "a", "fps": 30, "timelines": [{"target": "", "frames": [{"frame": -1}]}]})"),
         "\"frame\""},
        {"key frame key",
         withAnimation(
             R"({"name": "a", "fps": 30, "timelines": [{"target": "", "frames": [{"frame": 0, "color": [1,2,3]}]}]})"),
         "unknown key \"color\""},
    };
    for (const Malformed& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_EQ(UIReader::getInstance()->widgetFromText(c.text, "bad.json"), nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.errorCount(), 1);
        EXPECT_NE(log.lines()[0].find("layout file 'bad.json': "), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.fault), std::string::npos) << log.lines()[0];
        EXPECT_EQ(UIAnimationManager::getInstance()->getAnimation("bad.json", "a"), nullptr);
    }
    // The deepest tree allowed is read.
    EXPECT_NE(UIReader::getInstance()->widgetFromText(nested(UIReader::MAX_DEPTH), "deep.json"), nullptr);
}

TEST_F(LayoutReaderTest, MissingFileIsOneLineAndNoRoot) {
    LogCapture log;
    EXPECT_EQ(UIReader::getInstance()->widgetFromFile("ui/none.json"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("layout file 'ui/none.json': not found"), std::string::npos);
}

TEST_F(LayoutReaderTest, ReadingAFileAgainReplacesItsAnimations) {
    ASSERT_NE(UIReader::getInstance()->widgetFromFile(kExample), nullptr);
    UIAnimation* first = UIAnimationManager::getInstance()->getAnimation(kExample, "card_in");
    first->retain();
    ASSERT_TRUE(UIAnimationManager::getInstance()->playAnimation(kExample, "card_in"));
    ASSERT_NE(UIReader::getInstance()->widgetFromFile(kExample), nullptr);
    UIAnimation* second = UIAnimationManager::getInstance()->getAnimation(kExample, "card_in");
    EXPECT_NE(second, first);
    // The replaced animation was stopped; it no longer moves the old tree.
    EXPECT_FALSE(first->isPlaying());
    first->release();
}

} // namespace
