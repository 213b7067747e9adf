// Layout files: the documented example read back through every widget class, copies of the tree,
// editor animations by name, and malformed files refused with one line.
#include "render/Texture.h"
#include "render/TextureLibrary.h"
#include "scene/Label.h"
#include "scene/SheetLibrary.h"
#include "scene/Sprite.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/Pictures.h"
#include "support/TempDir.h"
#include "system/Files.h"
#include "ui/Button.h"
#include "ui/EditorAnimationLibrary.h"
#include "ui/ImageWidget.h"
#include "ui/LayoutFileReader.h"
#include "ui/ListPanel.h"
#include "ui/TextWidget.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

using namespace engine;
using testing_support::LogCapture;

namespace {

// One name with three uses: the file under the docs' examples, the asset path it is copied to, and
// the key under which its animations are found.
constexpr const char* kExample = "layout-example.json";

// Opened in binary so that bytes are compared without newline translation. A file that can't be
// opened gives an empty string rather than an error.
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
        Files* files = Files::getInstance();
        // Files is a singleton that outlasts the test, so its root and search paths are saved here
        // and put back in TearDown.
        savedRoot_ = files->getAssetRoot();
        savedPaths_ = files->getSearchPaths();
        files->setAssetRoot(assets_.path());
        // The temporary root holds just what is written below. Other assets, such as the fonts,
        // have to be found through this search path.
        files->setSearchPaths({VANTREL_ASSET_DIR});
        // The pictures and frames the example names.
        testing_support::writeSolidPicture(assets_, "ui/bg.png", 64, 48);
        // The size matters: the example test expects this 10 x 10 picture to be scaled by 40 and
        // 36.
        testing_support::writeSolidPicture(assets_, "ui/card.png", 10, 10);
        testing_support::writeSolidSheet(assets_, "ui/buttons.plist",
                                         {{"btn_yes.png", {120, 50}},
                                          {"btn_yes_down.png", {120, 50}},
                                          {"btn_off.png", {120, 50}},
                                          {"btn_no.png", {100, 40}},
                                          {"tool.png", {30, 20}},
                                          {"row.png", {20, 20}}});
        // Frames are referred to by bare names such as btn_yes.png, so the sheet is registered
        // before a layout is read. If this assertion fails, gtest skips the test body but still
        // runs TearDown, which restores the paths.
        ASSERT_TRUE(SheetLibrary::getInstance()->addSheet("ui/buttons.plist"));
        assets_.write(kExample, readWhole(std::string(VANTREL_DOCS_DIR) + "/examples/" + kExample));
    }

    void TearDown() override {
        Files::getInstance()->setAssetRoot(savedRoot_);
        Files::getInstance()->setSearchPaths(savedPaths_);
        EngineFixture::TearDown();
    }

    template <typename W>
    W* find(Widget* root, const std::string& name) {
        // The cast gives null both for a name that is not in the tree and for a widget of another
        // class. An ASSERT macro can't be used in a function that returns a value, so this records
        // a failure and callers assert on the pointer before using it.
        auto* widget = dynamic_cast<W*>(root->findWidget(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    testing_support::TempDir assets_;
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

// The properties a layout file can set, one line per widget, children indented.
void describe(const Widget* widget, std::ostream& out, int depth) {
    // Opacity and colour channels are converted to int because a byte-sized value would be
    // streamed as a character. Floats use the stream's default of six significant digits, so
    // smaller differences don't show up in a comparison.
    out << std::string(depth * 2, ' ') << widget->getTypeName() << " '" << widget->getName() << "' tag "
        << widget->getTag() << " pos " << widget->getPositionX() << "," << widget->getPositionY()
        << " anchor " << widget->getAnchorPoint().x << "," << widget->getAnchorPoint().y << " size "
        << widget->getContentSize().width << "x" << widget->getContentSize().height << " scale "
        << widget->getScaleX() << "," << widget->getScaleY() << " rot " << widget->getRotation()
        << " visible " << widget->isVisible() << " opacity " << int(widget->getOpacity()) << " color "
        << int(widget->getColor().r) << "," << int(widget->getColor().g) << "," << int(widget->getColor().b)
        << " z " << widget->getLocalZOrder() << " touch " << widget->isTouchEnabled();
    // The class checks are independent ifs rather than an else chain, so a widget that matches
    // several classes gets the part of each one.
    if (auto* image = dynamic_cast<const ImageWidget*>(widget)) {
        out << " image " << image->getTextureFile() << "/" << int(image->getTextureResType());
    }
    if (auto* button = dynamic_cast<const Button*>(widget)) {
        for (auto look : {Button::Look::NORMAL, Button::Look::PRESSED, Button::Look::DISABLED}) {
            out << " picture " << button->getTextureFile(look);
        }
        out << " zoom " << button->getZoomScale() << " title " << button->getTitleText() << "/"
            << button->getTitleFontName() << "/" << button->getTitleFontSize();
    }
    if (auto* text = dynamic_cast<const TextWidget*>(widget)) {
        out << " text " << text->getString() << "/" << text->getFontName() << "/" << text->getFontSize()
            << "/" << int(text->getTextHorizontalAlignment()) << int(text->getTextVerticalAlignment());
    }
    if (auto* panel = dynamic_cast<const Panel*>(widget)) {
        out << " panel " << int(panel->getBackgroundKind()) << " " << int(panel->getBackgroundColor().r)
            << " " << int(panel->getBackgroundOpacity()) << " " << panel->getBackGroundImageFile() << " clip "
            << panel->isClippingEnabled();
    }
    if (auto* scroll = dynamic_cast<const ScrollPanel*>(widget)) {
        out << " scroll " << int(scroll->getDirection()) << " " << scroll->getInnerContainerSize().width
            << "x" << scroll->getInnerContainerSize().height;
    }
    out << "\n";
    // Children are written in list order, so two trees whose children differ only in order give
    // different text. The depth sets the indentation, which keeps the parent of each line visible.
    for (const Node* child : widget->getWidgetChildren()) {
        if (auto* w = dynamic_cast<const Widget*>(child)) {
            describe(w, out, depth + 1);
        }
    }
}

// Starts the recursion at depth 0 and returns one string, so that whole trees can be compared with
// a single EXPECT_EQ and a failure shows the differing lines.
std::string describe(const Widget* widget) {
    std::ostringstream out;
    describe(widget, out, 0);
    return out.str();
}

TEST_F(LayoutReaderTest, ExampleFileBuildsEveryWidgetClassWithItsProperties) {
    // Created before the read so that errors logged while the tree is built are counted.
    LogCapture log;
    Panel* root = LayoutFileReader::getInstance()->readFile(kExample);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(log.errorCount(), 0) << (log.lines().empty() ? "" : log.lines().front());

    EXPECT_EQ(root->getName(), "Panel_root");
    EXPECT_EQ(root->getContentSize(), Size(640, 960));
    EXPECT_EQ(root->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(root->getBackgroundKind(), Panel::BackgroundKind::SOLID);
    EXPECT_EQ(root->getBackgroundColor(), (Color3B{20, 40, 80}));
    // The background's opacity is separate from the widget's own: half-transparent paint at 128
    // leaves the panel itself at 255.
    EXPECT_EQ(root->getBackgroundOpacity(), 128);
    EXPECT_EQ(root->getOpacity(), 255);

    auto* bg = find<ImageWidget>(root, "ImageView_bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getParent(), root);
    EXPECT_EQ(bg->getLocalZOrder(), -1);
    EXPECT_EQ(bg->getPosition(), Vec2(320, 480));
    EXPECT_EQ(bg->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // No size in the file: the picture's.
    EXPECT_EQ(bg->getContentSize(), Size(64, 48));
    ASSERT_NE(bg->getVirtualRenderer(), nullptr);
    EXPECT_FALSE(bg->isTouchEnabled());

    auto* card = find<Panel>(root, "Panel_card");
    ASSERT_NE(card, nullptr);
    // Tags are looked up among the direct children, and the same widget must come back as from the
    // search by name.
    EXPECT_EQ(root->getChildByTag(12), card);
    EXPECT_EQ(card->getOpacity(), 230);
    EXPECT_EQ(card->getColor(), (Color3B{255, 240, 220}));
    EXPECT_TRUE(card->isClippingEnabled());
    EXPECT_EQ(card->getBackGroundImageFile(), "ui/card.png");
    ASSERT_NE(card->getBackGroundImageRenderer(), nullptr);
    // The 10 × 10 picture is stretched over the 400 × 360 panel.
    EXPECT_FLOAT_EQ(card->getBackGroundImageRenderer()->getScaleX(), 40.0f);
    EXPECT_FLOAT_EQ(card->getBackGroundImageRenderer()->getScaleY(), 36.0f);

    auto* label = find<TextWidget>(root, "Label_text");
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
    // The displayed colour is the one after the card's (255, 240, 220) has been applied, not the
    // colour set on the label itself.
    EXPECT_EQ(label->getDisplayedColor(), (Color3B{60, 28, 8}));

    auto* yes = find<Button>(root, "Button_yes");
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(card->getChildByTag(1), yes);
    EXPECT_EQ(yes->getTextureFile(Button::Look::PRESSED), "btn_yes_down.png");
    // PLIST marks a picture that is a frame of a sheet rather than a file of its own.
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
    // A look without a picture has no renderer, and a button without a title has no title
    // renderer. Both getters return null then, so code that uses them must check.
    EXPECT_EQ(no->getPictureRenderer(Button::Look::PRESSED), nullptr);
    EXPECT_EQ(no->getTitleRenderer(), nullptr);

    auto* scroll = find<ScrollPanel>(root, "ScrollView_tools");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getDirection(), ScrollPanel::Direction::HORIZONTAL);
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(1280, 200));
    auto* tool = find<ImageWidget>(root, "Image_tool");
    ASSERT_NE(tool, nullptr);
    // Children listed under a scroll panel are placed in its inner container, so their parent is
    // not the scroll panel itself. The search by name from the root still reaches them.
    EXPECT_EQ(tool->getParent(), scroll->getInnerContainer());
    EXPECT_EQ(tool->getScaleX(), 0.8f);
    EXPECT_TRUE(tool->isTouchEnabled());

    auto* list = find<ListPanel>(root, "ListView_patients");
    ASSERT_NE(list, nullptr);
    // The list is hidden, yet its items are expected to be laid out below.
    EXPECT_FALSE(list->isVisible());
    ASSERT_EQ(list->getItemCount(), 2u);
    EXPECT_EQ(list->getItem(1)->getName(), "Button_patient2");
    EXPECT_FLOAT_EQ(list->getItemsMargin(), 10.0f);
    // Items run downward from the top, so y falls from 210 to 140. Of that step of 70, 10 is the
    // margin between items.
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(100, 210));
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(100, 140));

    // Reading the layout has also registered its animations. They are found by file name and
    // animation name together, so the same name under another file gives null.
    EditorAnimation* in = EditorAnimationLibrary::getInstance()->getAnimation(kExample, "card_in");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->getFrameRate(), 30.0f);
    // Frame 20 at 30 frames per second puts the end at two thirds of a second, which the playback
    // tests rely on.
    EXPECT_EQ(in->getLastFrame(), 20);
    EXPECT_EQ(EditorAnimationLibrary::getInstance()->getAnimationNames(kExample),
              (std::vector<std::string>{"card_in", "card_out"}));
    EXPECT_EQ(EditorAnimationLibrary::getInstance()->getAnimation(kExample, "nothing"), nullptr);
    EXPECT_EQ(EditorAnimationLibrary::getInstance()->getAnimation("other.json", "card_in"), nullptr);
}

TEST_F(LayoutReaderTest, CloneOfTheExampleTreeHasTheSameProperties) {
    Panel* root = LayoutFileReader::getInstance()->readFile(kExample);
    ASSERT_NE(root, nullptr);
    Widget* copy = root->clone();
    // The description covers settable properties and the shape of the tree, but not renderers or
    // object identity. Those are checked separately below on one button.
    EXPECT_EQ(describe(copy), describe(root));
    auto* copiedYes = dynamic_cast<Button*>(copy->findWidget("Button_yes"));
    ASSERT_NE(copiedYes, nullptr);
    // Guards against a clone that shares its children with the original, which would pass the
    // comparison of descriptions.
    EXPECT_NE(copiedYes, root->findWidget("Button_yes"));
    EXPECT_NE(copiedYes->getPictureRenderer(Button::Look::NORMAL), nullptr);
}

TEST_F(LayoutReaderTest, DocumentedExampleIsTheExampleFile) {
    std::string doc = readWhole(std::string(VANTREL_DOCS_DIR) + "/formats.md");
    // Searching from the section's heading keeps a JSON block in an earlier section from being
    // taken by mistake.
    std::size_t section = doc.find("## Layout files");
    ASSERT_NE(section, std::string::npos);
    std::size_t start = doc.find("```json\n", section);
    // The 8 is the length of the opening fence with its newline. If no fence was found, start + 8
    // wraps round to 7 and this search may still succeed, but the assertion on start then ends the
    // test before either value is used.
    std::size_t end = doc.find("```\n", start + 8);
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    // The newline before the closing fence belongs to the compared text, so the example file has
    // to end with a newline. Editing either copy without the other fails here.
    EXPECT_EQ(doc.substr(start + 8, end - start - 8),
              readWhole(std::string(VANTREL_DOCS_DIR) + "/examples/" + kExample));
}

TEST_F(LayoutReaderTest, EditorAnimationPosesKeyFramesAndCallsBackOnceAtTheEnd) {
    Panel* root = LayoutFileReader::getInstance()->readFile(kExample);
    ASSERT_NE(root, nullptr);
    Widget* card = root->findWidget("Panel_card");
    Widget* yes = root->findWidget("Button_yes");
    EditorAnimationLibrary* animations = EditorAnimationLibrary::getInstance();
    int ends = 0;
    // The callback refers to a local counter, so it must not be called after this test has
    // returned.
    ASSERT_TRUE(animations->playAnimation(kExample, "card_in", [&ends] { ++ends; }));
    // Frame 0 is posed at once.
    EXPECT_EQ(card->getPosition(), Vec2(120, -400));
    EXPECT_EQ(card->getOpacity(), 0);

    step(15); // 0.25 s: frame 7.5 of 30 per second
    // Halfway from frame 0 to frame 15, y is halfway from -400 to 300, which is -50, and the
    // opacity is half of 230, which is 115.
    EXPECT_TRUE(card->getPosition().fuzzyEquals({120, -50}, 0.01f));
    EXPECT_EQ(card->getOpacity(), 115);
    EXPECT_EQ(yes->getScaleX(), 1.0f); // its first key frame (10) is still ahead: left alone

    step(15); // frame 15
    EXPECT_TRUE(card->getPosition().fuzzyEquals({120, 300}, 0.01f));
    // The button's first key frame has been passed by now, so its scale is driven by the animation
    // and no longer the 1.0 it started with.
    EXPECT_NEAR(yes->getScaleX(), 0.6f, 1e-4f);
    EXPECT_EQ(ends, 0);

    // 38 steps so far make 19 frames at half a frame per step, one short of the end.
    step(8); // frame 19
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(animations->getAnimation(kExample, "card_in")->isPlaying());
    // 41 steps make frame 20.5. The pose must still be exactly that of the last key frame, as the
    // checks on scale and opacity below show, without running beyond it.
    step(3); // past frame 20
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(animations->getAnimation(kExample, "card_in")->isPlaying());
    EXPECT_EQ(yes->getScaleX(), 1.0f);
    EXPECT_EQ(card->getOpacity(), 230);
    // Another half second shows that a finished animation does not repeat its callback.
    step(30);
    EXPECT_EQ(ends, 1);

    // Playing again starts over.
    ASSERT_TRUE(animations->playAnimation(kExample, "card_in", [&ends] { ++ends; }));
    EXPECT_EQ(card->getPositionY(), -400.0f);
    // One second is 30 frames, enough for the 20 of this animation, so the second run adds one
    // more call.
    advance(1.0f);
    EXPECT_EQ(ends, 2);
}

TEST_F(LayoutReaderTest, CompletionCallbackMayPlayTheAnimationAgain) {
    ASSERT_NE(LayoutFileReader::getInstance()->readFile(kExample), nullptr);
    EditorAnimationLibrary* animations = EditorAnimationLibrary::getInstance();
    int ends = 0;
    // Needs a named std::function because the lambda passes itself on, which a variable declared
    // with auto could not do in its own initializer. It captures the locals by reference, so the
    // last round has to finish before the test returns.
    std::function<void()> again = [&] {
        // The first and second ends start another round and the third does not. That makes three
        // rounds in all, about one second of the two advanced below.
        if (++ends < 3) {
            animations->playAnimation(kExample, "card_out", again);
        }
    };
    ASSERT_TRUE(animations->playAnimation(kExample, "card_out", again));
    advance(2.0f); // 10 frames at 30 per second take a third of a second each round
    EXPECT_EQ(ends, 3);
    // A replay started from inside the callback must survive the end of the round before it, and
    // the last round must still leave the animation stopped.
    EXPECT_FALSE(animations->getAnimation(kExample, "card_out")->isPlaying());
}

TEST_F(LayoutReaderTest, StoppedAnimationStaysWhereItIsAndNeverCallsBack) {
    Panel* root = LayoutFileReader::getInstance()->readFile(kExample);
    ASSERT_NE(root, nullptr);
    Widget* card = root->findWidget("Panel_card");
    EditorAnimationLibrary* animations = EditorAnimationLibrary::getInstance();
    bool ended = false;
    ASSERT_TRUE(animations->playAnimation(kExample, "card_out", [&ended] { ended = true; }));
    step(6); // frame 3 of 9
    animations->stopAnimation(kExample, "card_out");
    std::uint8_t opacity = card->getOpacity();
    // After 3 of 9 frames two thirds of the fade are left: 230 * 6 / 9 is 153.3. The tolerance of
    // 1 allows for either way of rounding.
    EXPECT_NEAR(opacity, 153, 1);
    advance(1.0f);
    // Stopping is not finishing: the callback is dropped, and the opacity stays as it was when the
    // animation was stopped.
    EXPECT_FALSE(ended);
    EXPECT_EQ(card->getOpacity(), opacity);
    EXPECT_TRUE(card->isVisible());

    // Run to the end: the visibility key frame hides the card.
    ASSERT_TRUE(animations->playAnimation(kExample, "card_out"));
    advance(1.0f);
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(card->getRotation(), 10.0f);

    LogCapture log;
    // An unknown name is an ordinary failure: playAnimation returns false and logs one error that
    // contains the name.
    EXPECT_FALSE(animations->playAnimation(kExample, "no_such"));
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_TRUE(log.contains("no_such"));
    // Stopping an unknown name just has to return.
    animations->stopAnimation(kExample, "no_such");
}

TEST_F(LayoutReaderTest, MissingPictureIsLoggedAndTheTreeIsStillBuilt) {
    LogCapture log;
    // The second argument takes the place of a file name; the other tests here look for it in log
    // lines and as the key of the animations.
    Panel* root = LayoutFileReader::getInstance()->readText(
        R"({"version": 1, "root": {"class": "Panel", "children": [
              {"class": "ImageWidget", "name": "Image_gone", "size": [5, 5], "image": {"file": "ui/gone.png"}}]}})",
        "pictures.json");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.contains("ui/gone.png"));
    auto* image = dynamic_cast<ImageWidget*>(root->findWidget("Image_gone"));
    ASSERT_NE(image, nullptr);
    // The widget is there without a renderer and keeps the size given in the file. Without a size
    // there would be no picture to take one from, which is why the test sets one.
    EXPECT_EQ(image->getVirtualRenderer(), nullptr);
    EXPECT_EQ(image->getContentSize(), Size(5, 5));
}

struct Malformed {
    const char* what;
    std::string text;
    // A fragment that the log line must contain, not the whole line, so a case pins down the fault
    // without fixing the full wording.
    const char* fault;
};

// The argument is pasted into the array as it stands, so it may hold several objects separated by
// commas. The first one is then reported as root/children[0].
std::string inRoot(const std::string& child) {
    return R"({"version": 1, "root": {"class": "Panel", "children": [)" + child + "]}}";
}

// The tree has a single named child, Panel_a. A timeline aimed at it gets past the target check,
// while Panel_b has nothing to match.
std::string withAnimation(const std::string& animation) {
    return R"({"version": 1, "root": {"class": "Panel", "children": [{"class": "Panel", "name": "Panel_a"}]},
               "animations": [)" +
           animation + "]}";
}

// Builds panels nested to the given depth, counting the root. The depth must be at least 1. The
// tests call it with MAX_DEPTH and with one more, to check both sides of the limit.
std::string nested(int depth) {
    std::string text = R"({"version": 1, "root": )";
    for (int i = 0; i < depth; ++i) {
        text += R"({"class": "Panel", "children": [)";
    }
    // Closes the innermost panel, whose list of children stays empty. The loop after it closes the
    // depth - 1 panels around it: for a depth of 2 that is one here and one in the loop, and the
    // last brace ends the file's object.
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
        {"no version", R"({"root": {"class": "Panel"}})", "\"version\" is missing"},
        {"other version", R"({"version": 2, "root": {"class": "Panel"}})", "\"version\""},
        {"no root", R"({"version": 1})", "\"root\" is missing"},
        {"unknown top key", R"({"version": 1, "root": {"class": "Panel"}, "extra": 1})",
         "unknown key \"extra\""},
        {"root not a panel", R"({"version": 1, "root": {"class": "Button"}})",
         "root: is a Button, not a panel"},
        {"root not an object", R"({"version": 1, "root": 5})", "root: must be an object"},
        {"no class", inRoot(R"({"name": "x"})"), "root/children[0]: \"class\" is missing"},
        {"unknown class", inRoot(R"({"class": "Slider"})"), "unknown class \"Slider\""},
        {"fault after a missing picture and font",
         inRoot(R"({"class": "ImageWidget", "image": {"file": "ui/gone.png"}},
                   {"class": "TextWidget", "text": {"font": "fonts/gone.ttf"}}, {"class": "Slider"})"),
         "root/children[2]: unknown class"},
        {"key of another class", inRoot(R"({"class": "ImageWidget", "title": {}})"), "unknown key \"title\""},
        {"position type", inRoot(R"({"class": "Panel", "position": [1]})"),
         "\"position\" must be an array of two"},
        {"position text", inRoot(R"({"class": "Panel", "position": ["a", 2]})"), "\"position\""},
        {"negative size", inRoot(R"({"class": "Panel", "size": [-1, 2]})"), "at least 0"},
        {"huge number", inRoot(R"({"class": "Panel", "rotation": 1e300})"), "\"rotation\" is out of range"},
        {"opacity range", inRoot(R"({"class": "Panel", "opacity": 256})"),
         "\"opacity\" is 256, not within 0 to 255"},
        {"tag fraction", inRoot(R"({"class": "Panel", "tag": 1.5})"), "\"tag\""},
        {"colour channel", inRoot(R"({"class": "Panel", "color": [0, 0, 300]})"), "\"color\""},
        {"visible type", inRoot(R"({"class": "Panel", "visible": 1})"), "\"visible\" is not true or false"},
        {"name type", inRoot(R"({"class": "Panel", "name": 3})"), "\"name\" is not a string"},
        {"children type", inRoot(R"({"class": "Panel", "children": {}})"), "\"children\" must be an array"},
        {"picture both", inRoot(R"({"class": "ImageWidget", "image": {"file": "a", "frame": "b"}})"),
         "exactly one"},
        {"picture empty", inRoot(R"({"class": "ImageWidget", "image": {"file": ""}})"), "must not be empty"},
        {"picture key", inRoot(R"({"class": "ImageWidget", "image": {"path": "a"}})"),
         "unknown key \"path\""},
        {"alignment", inRoot(R"({"class": "TextWidget", "text": {"hAlign": "middle"}})"),
         "\"hAlign\" must be one of"},
        {"press zoom", inRoot(R"({"class": "Button", "pressZoom": 3})"), "\"pressZoom\""},
        {"panel key", inRoot(R"({"class": "Panel", "panel": {"clip": true}})"), "unknown key \"clip\""},
        {"scroll direction", inRoot(R"({"class": "ScrollPanel", "scroll": {"direction": "up"}})"),
         "\"direction\""},
        {"list type", inRoot(R"({"class": "ListPanel", "list": []})"), "must be an object"},
        {"too deep", nested(LayoutFileReader::MAX_DEPTH + 1), "nested deeper than 64"},
        {"animations type", R"({"version": 1, "root": {"class": "Panel"}, "animations": {}})",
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
        // A fresh capture for each case, so that the count of one line below belongs to this case
        // alone.
        LogCapture log;
        EXPECT_EQ(LayoutFileReader::getInstance()->readText(c.text, "bad.json"), nullptr);
        // One line is a strong demand for the case that has a missing picture and a missing font
        // ahead of its unknown class: those two must not be logged when the file is refused for
        // its structure. An assertion is used because the lines below index the first entry.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.errorCount(), 1);
        EXPECT_NE(log.lines()[0].find("layout file 'bad.json': "), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.fault), std::string::npos) << log.lines()[0];
        // The reader keeps the fault with the same wording as the log line, including the prefix
        // with the file name.
        EXPECT_EQ(LayoutFileReader::getInstance()->getLastFault(), log.lines()[0]);
        // Some cases hold a valid animation "a" before the fault, such as the one with two of the
        // same name. A refused file must leave none of them registered.
        EXPECT_EQ(EditorAnimationLibrary::getInstance()->getAnimation("bad.json", "a"), nullptr);
    }
    // A missing frame whose name reads like the reader's own fault is only the picture's line: the tree is
    // built and the reader has no fault.
    LogCapture log;
    // The last case above left a fault behind, so this also shows that a successful read sets it
    // back to empty.
    EXPECT_NE(
        LayoutFileReader::getInstance()->readText(
            inRoot(R"({"class": "ImageWidget", "image": {"frame": "layout file 'bad.json': root: x"}})"),
            "bad.json"),
        nullptr);
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_EQ(LayoutFileReader::getInstance()->getLastFault(), "");
    // The deepest tree allowed is read.
    EXPECT_NE(LayoutFileReader::getInstance()->readText(nested(LayoutFileReader::MAX_DEPTH), "deep.json"),
              nullptr);
}

// Values beyond their bounds build the widget with the nearest bound and log one warning naming the file,
// the place and the bound; the rest of the file is read as usual.
TEST_F(LayoutReaderTest, ValuesBeyondTheirBoundsAreBuiltWithTheNearestBound) {
    // The check receives the widget that was built, and line is a fragment of the expected
    // warning. Values here still fit a float: a size of 3e38 is cut to its bound, whereas the
    // rotation of 1e300 in the malformed cases doesn't fit and gets the file refused.
    struct Bounded {
        const char* what;
        std::string widget;
        const char* line;
        std::function<void(Widget*)> check;
    };
    // Gives null for a widget of another class. The checks that use it capture it by reference,
    // which holds because they run in the loop below while it is in scope.
    auto text = [](Widget* w) { return dynamic_cast<TextWidget*>(w); };
    const Bounded cases[] = {
        {"huge text size",
         R"({"class": "TextWidget", "size": [100000, 100000],
             "text": {"string": "Hi", "font": "fonts/Quicksand-Bold.ttf"}})",
         R"(root/children[0]: "size" is [100000, 100000], outside 0 to 2048; [2048, 2048] is used)",
         [&](Widget* w) {
             // Text boxes have a smaller bound, 2048, than the 16384 that applies to a panel's
             // size in a later case.
             EXPECT_EQ(w->getContentSize().width, LayoutFileReader::MAX_TEXT_BOX);
             EXPECT_EQ(w->getContentSize().height, LayoutFileReader::MAX_TEXT_BOX);
             // The label's picture is no larger than the box.
             ASSERT_NE(text(w)->getVirtualRenderer(), nullptr);
             ASSERT_NE(text(w)->getVirtualRenderer()->getTexture(), nullptr);
             EXPECT_EQ(text(w)->getVirtualRenderer()->getTexture()->getPixelsWide(), 2048);
         }},
        {"text size beyond int and float", R"({"class": "TextWidget", "size": [3e38, 1e10]})",
         R"("size" is [3e+38, 1e+10], outside 0 to 2048)",
         [](Widget* w) { EXPECT_EQ(w->getContentSize().width, 2048.0f); }},
        {"huge panel size", R"({"class": "Panel", "size": [100000, 20]})",
         R"("size" is [100000, 20], outside 0 to 16384; [16384, 20] is used)",
         [](Widget* w) { EXPECT_EQ(w->getContentSize().width, 16384.0f); }},
        {"far position", R"({"class": "Panel", "position": [-1e6, 20]})",
         R"("position" is [-1e+06, 20], outside -16384 to 16384; [-16384, 20] is used)",
         [](Widget* w) {
             // Each coordinate is cut on its own: x moves to the bound while y, already within it,
             // keeps its 20.
             EXPECT_EQ(w->getPositionX(), -16384.0f);
             EXPECT_EQ(w->getPositionY(), 20.0f);
         }},
        {"huge scale", R"({"class": "Panel", "scale": [5000, -5000]})",
         R"("scale" is [5000, -5000], outside -1000 to 1000; [1000, -1000] is used)",
         [](Widget* w) {
             // The bound applies to the magnitude and the sign stays, so a mirrored widget remains
             // mirrored.
             EXPECT_EQ(w->getScaleX(), 1000.0f);
             EXPECT_EQ(w->getScaleY(), -1000.0f);
         }},
        {"large font", R"({"class": "TextWidget", "text": {"fontSize": 100000}})",
         R"(root/children[0] "text": "fontSize" is 100000, outside 1 to 512; 512 is used)",
         [&](Widget* w) { EXPECT_EQ(text(w)->getFontSize(), 512.0f); }},
        {"font size 0", R"({"class": "TextWidget", "text": {"fontSize": 0}})",
         R"("fontSize" is 0, outside 1 to 512; 1 is used)",
         [&](Widget* w) { EXPECT_EQ(text(w)->getFontSize(), 1.0f); }},
        {"title font", R"({"class": "Button", "title": {"string": "Go", "fontSize": -3}})",
         R"("fontSize" is -3, outside 1 to 512)",
         [](Widget* w) { EXPECT_EQ(dynamic_cast<Button*>(w)->getTitleFontSize(), 1.0f); }},
        {"inner size", R"({"class": "ScrollPanel", "scroll": {"innerSize": [10, 1e9]}})",
         R"(root/children[0] "scroll": "innerSize" is [10, 1e+09])",
         [](Widget* w) {
             // Only the height is out of bounds here. The warning still prints both values, the 10
             // included.
             EXPECT_EQ(dynamic_cast<ScrollPanel*>(w)->getInnerContainerSize().height, 16384.0f);
         }},
        {"list margin", R"({"class": "ListPanel", "list": {"itemsMargin": -20000}})",
         R"("itemsMargin" is -20000, outside -16384 to 16384)",
         [](Widget* w) { EXPECT_EQ(dynamic_cast<ListPanel*>(w)->getItemsMargin(), -16384.0f); }},
    };
    for (const Bounded& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        Panel* root = LayoutFileReader::getInstance()->readText(inRoot(c.widget), "big.json");
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(log.lines().size(), 1u) << log.lines()[0];
        // The one line is a warning, so it must not count as an error. This is what tells a
        // bounded value from a malformed one.
        EXPECT_EQ(log.errorCount(), 0);
        EXPECT_NE(log.lines()[0].find("layout file 'big.json': "), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.line), std::string::npos) << log.lines()[0];
        ASSERT_EQ(root->getWidgetChildren().size(), 1u);
        // inRoot places the widget as the root's only child, so the front of the list is the one
        // the case describes.
        c.check(dynamic_cast<Widget*>(root->getWidgetChildren().front()));
    }
    // A key frame is bounded like the widget it moves.
    LogCapture log;
    ASSERT_NE(LayoutFileReader::getInstance()->readText(
                  withAnimation(R"({"name": "a", "fps": 30, "timelines": [{"target": "",
                                    "frames": [{"frame": 0, "position": [0, 99999]}]}]})"),
                  "moves.json"),
              nullptr);
    // The place names the indices of the animation, the timeline and the frame, since a key frame
    // has no name of its own to report.
    EXPECT_EQ(log.count("animations[0].timelines[0].frames[0]: \"position\" is [0, 99999]"), 1);
}

// Text beyond its length limit is cut at a character boundary with one warning naming the file and the
// widget, and never copied whole into the log.
TEST_F(LayoutReaderTest, LongTextIsCutWithOneWarning) {
    const struct {
        const char* what;
        std::string string;
        // Counted in bytes, while the reader's limit counts characters. For the two-byte case 4096
        // characters are 8192 bytes, and a cut after 4096 bytes would keep only half of the
        // allowed text.
        std::size_t keptBytes;
        const char* line;
    } cases[] = {
        {"1 MB string", std::string(1 << 20, 'a'), LayoutFileReader::MAX_TEXT_LENGTH,
         R"(root/children[0] "text": "string" of widget "story" is 1048576 characters long, cut to the first 4096)"},
        {"two-byte characters",
         [] {
             std::string s;
             // 5000 characters are over the limit of 4096 and take 10000 bytes. The expected
             // warning says 5000, which shows that characters are counted.
             for (int i = 0; i < 5000; ++i) {
                 s += "\xc3\xa9";
             }
             return s;
         }(),
         2 * LayoutFileReader::MAX_TEXT_LENGTH, R"("string" of widget "story" is 5000 characters long)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        Panel* root = LayoutFileReader::getInstance()->readText(
            inRoot(R"({"class": "TextWidget", "name": "story", "text": {"string": ")" + c.string + R"("}})"),
            "story.json");
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.errorCount(), 0);
        EXPECT_NE(log.lines()[0].find("layout file 'story.json': "), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.line), std::string::npos) << log.lines()[0];
        // The 1 MB text would push the line far beyond this, so the bound proves that it was not
        // copied into the log.
        EXPECT_LT(log.lines()[0].size(), 300u);
        auto* text = find<TextWidget>(root, "story");
        ASSERT_NE(text, nullptr);
        // Compares the whole kept text and not just its length, so a character split at the cut
        // would be noticed.
        EXPECT_EQ(text->getString(), c.string.substr(0, c.keptBytes));
    }
    // A title is cut the same way; the text at the limit is kept whole.
    LogCapture log;
    ASSERT_NE(LayoutFileReader::getInstance()->readText(
                  inRoot(R"({"class": "Button", "title": {"string": ")" + std::string(5000, 'b') +
                         R"("}}, {"class": "TextWidget", "text": {"string": ")" +
                         std::string(LayoutFileReader::MAX_TEXT_LENGTH, 'c') + R"("}})"),
                  "title.json"),
              nullptr);
    // Two widgets but one line: the title of 5000 is cut, while the text of exactly 4096 is within
    // the limit and gives no warning.
    ASSERT_EQ(log.lines().size(), 1u);
    // The button has no name, so the line gives just its place, without the "of widget" part seen
    // above.
    EXPECT_TRUE(log.contains("root/children[0] \"title\": \"string\" is 5000 characters long"));
}

// A label from code is held to the same limits: its box is cut to the largest texture side and text
// whose picture would be larger is not rendered (one line, with only the start of the text).
TEST_F(LayoutReaderTest, LabelNeverAsksForATextureBeyondTheLargestSide) {
    // Font size and box are both absurdly large yet still fit a float. The label must come out
    // with a texture of exactly the largest side both ways.
    Label* boxed = Label::createWithTTF("Hi", "fonts/Quicksand-Bold.ttf", 3e38f, Size(1e10f, 3e38f));
    ASSERT_NE(boxed, nullptr);
    ASSERT_NE(boxed->getTexture(), nullptr);
    EXPECT_EQ(boxed->getTexture()->getPixelsWide(), Label::MAX_TEXTURE_SIDE);
    EXPECT_EQ(boxed->getTexture()->getPixelsHigh(), Label::MAX_TEXTURE_SIDE);

    LogCapture log;
    // No box is given, so the width follows the text, and 100000 letters go far beyond 4096. The
    // label is still created, but with a width of 0 and nothing drawn.
    Label* wide = Label::createWithTTF(std::string(100000, 'w'), "fonts/Quicksand-Bold.ttf", 40);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->getContentSize().width, 0.0f);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("beyond the largest texture side of 4096; it is not drawn"));
    EXPECT_LT(log.lines()[0].size(), 300u);
    // Text that fits is drawn again.
    log.clear();
    // Being too wide is not a lasting state: a shorter string makes the same label measure and
    // draw again, without a new log line.
    wide->setString("www");
    EXPECT_GT(wide->getContentSize().width, 0.0f);
    EXPECT_TRUE(log.lines().empty());

    // A damaged font (a fuzzing find) whose glyphs come out far larger than its line metrics: the text is
    // measured from the glyphs themselves before anything is drawn.
    log.clear();
    const std::string damaged =
        VANTREL_DOCS_DIR "/../tests/fuzz/corpus/font_label/renders-larger-than-measured.ttf";
    // Non-ASCII characters are written as UTF-8 bytes. A hex escape takes in any hex digits that
    // follow it, so the letter after one must not be 0 to 9 or a to f; the h here is fine.
    Label* big = Label::createWithTTF(
        "Ready, doctor? \xC3\x84h\xC3\xB6 12:30!\nOpen wide \xE2\x80\x94 say aah.", damaged, 51);
    ASSERT_NE(big, nullptr);
    // The label is not drawn, so its size has to stay within the limit instead of reporting what
    // the oversized glyphs would need.
    EXPECT_LE(big->getContentSize().width, Label::MAX_TEXTURE_SIDE);
    EXPECT_LE(big->getContentSize().height, Label::MAX_TEXTURE_SIDE);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("beyond the largest texture side of 4096; it is not drawn")) << log.lines()[0];
    // The text's line break is written out, so that the log line stays one line.
    EXPECT_TRUE(log.contains("12:30!\\u000aOpen wide")) << log.lines()[0];
}

TEST_F(LayoutReaderTest, MissingFileIsOneLineAndNoRoot) {
    LogCapture log;
    // A file that can't be found returns null like a malformed one, with a single line that names
    // the path as it was asked for.
    EXPECT_EQ(LayoutFileReader::getInstance()->readFile("ui/none.json"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("layout file 'ui/none.json': not found"), std::string::npos);
}

TEST_F(LayoutReaderTest, ReadingAFileAgainReplacesItsAnimations) {
    ASSERT_NE(LayoutFileReader::getInstance()->readFile(kExample), nullptr);
    EditorAnimation* first = EditorAnimationLibrary::getInstance()->getAnimation(kExample, "card_in");
    // Reading the file again replaces the library's animations, so the test keeps its own
    // reference. Without it the old object could be gone before the checks below use it, and its
    // address could even be reused by the new one.
    first->retain();
    ASSERT_TRUE(EditorAnimationLibrary::getInstance()->playAnimation(kExample, "card_in"));
    // Read again while the old animation is still playing, which is the case in which a replaced
    // one could go on moving widgets.
    ASSERT_NE(LayoutFileReader::getInstance()->readFile(kExample), nullptr);
    EditorAnimation* second = EditorAnimationLibrary::getInstance()->getAnimation(kExample, "card_in");
    EXPECT_NE(second, first);
    // The replaced animation was stopped; it no longer moves the old tree.
    EXPECT_FALSE(first->isPlaying());
    // Balances the retain above.
    first->release();
}

} // namespace
