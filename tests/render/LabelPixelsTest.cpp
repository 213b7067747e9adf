// Labels on real pixels against reference pictures: the message box's texts as the game shows them, and
// labels that use what text can do (lines, wrapping, alignment, accents and dashes, small and large
// sizes, kerned pairs). Each label is drawn alone over an opaque backdrop of its own size and read back.
#include "base/AutoreleasePool.h"
#include "render/Bitmap.h"
#include "scene/Label.h"
#include "scene/SolidLayer.h"
#include "support/HeadlessGL.h"
#include "support/LogCapture.h"
#include "system/Files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

using namespace engine;

namespace {

constexpr const char* kFont = VANTREL_ASSET_DIR "/fonts/Quicksand-Bold.ttf";
constexpr const char* kReferences = VANTREL_TESTS_DIR "/render/labels/";
constexpr Color4B kBackdrop{250, 240, 220, 255};
// The message box's text colour.
constexpr Color4B kInk{70, 60, 110, 255};

struct LabelCase {
    const char* name;
    const char* text;
    float fontSize;
    Size box;
    TextHAlignment hAlign;
    TextVAlignment vAlign;
    Color4B color;
};

const LabelCase kCases[] = {
    // The message box: 34 points in a box of 440 × 190, centred both ways.
    {"message_start_over",
     "Are you sure to start over? All changes will be lost.",
     34,
     {440, 190},
     TextHAlignment::CENTER,
     TextVAlignment::CENTER,
     kInk},
    {"message_photo_saved",
     "Success! The picture you made has been saved in your Photos album!",
     34,
     {440, 190},
     TextHAlignment::CENTER,
     TextVAlignment::CENTER,
     kInk},
    {"lines_left",
     "Ready, doctor?\n\xC3\x84h\xC3\xB6 12:30 \xE2\x80\x94 say aah.",
     24,
     {0, 0},
     TextHAlignment::LEFT,
     TextVAlignment::TOP,
     {20, 20, 20, 255}},
    {"wrap_right_bottom",
     "Open wide and say aah! The lamp shines on the tongue.",
     20,
     {200, 140},
     TextHAlignment::RIGHT,
     TextVAlignment::BOTTOM,
     {200, 30, 60, 255}},
    {"small",
     "Tap the tool, then the tongue.",
     12,
     {0, 0},
     TextHAlignment::LEFT,
     TextVAlignment::TOP,
     {0, 0, 0, 255}},
    {"kerned_large",
     "AVAWAY To Ty",
     64,
     {0, 0},
     TextHAlignment::CENTER,
     TextVAlignment::TOP,
     {30, 90, 200, 255}},
};

// Peak signal-to-noise ratio over the colour channels, in dB; infinity for identical pictures.
double psnr(const Bitmap& a, const Bitmap& b) {
    double squares = 0.0;
    for (int y = 0; y < a.getHeight(); ++y) {
        for (int x = 0; x < a.getWidth(); ++x) {
            const Color4B p = a.getPixel(x, y);
            const Color4B q = b.getPixel(x, y);
            for (const auto& [u, v] : {std::pair{p.r, q.r}, std::pair{p.g, q.g}, std::pair{p.b, q.b}}) {
                squares += (u - v) * (u - v);
            }
        }
    }
    const double mean = squares / (3.0 * a.getWidth() * a.getHeight());
    return mean == 0.0 ? INFINITY : 10.0 * std::log10(255.0 * 255.0 / mean);
}

class LabelPixelsTest : public testing_support::RenderTest, public ::testing::WithParamInterface<LabelCase> {
protected:
    // The label over the backdrop, in a frame of the label's size.
    Bitmap* draw(const LabelCase& c) {
        Label* label = Label::createWithTTF(c.text, kFont, c.fontSize, c.box, c.hAlign, c.vAlign);
        EXPECT_NE(label, nullptr);
        if (!label) {
            return nullptr;
        }
        label->setTextColor(c.color);
        label->setAnchorPoint(Vec2::ZERO);
        const Size size = label->getContentSize();
        SolidLayer* backdrop = SolidLayer::create(kBackdrop, size.width, size.height);
        backdrop->addChild(label);
        gl_->reset(static_cast<int>(size.width), static_cast<int>(size.height));
        return gl_->drawFrame(backdrop);
    }
};

TEST_P(LabelPixelsTest, LooksLikeItsReference) {
    const LabelCase& c = GetParam();
    Bitmap* drawn = draw(c);
    ASSERT_NE(drawn, nullptr);
    Bitmap* reference = Bitmap::create();
    ASSERT_TRUE(reference->initWithImageFile(std::string(kReferences) + c.name + ".png"));
    ASSERT_EQ(drawn->getWidth(), reference->getWidth());
    ASSERT_EQ(drawn->getHeight(), reference->getHeight());
    const double measured = psnr(*drawn, *reference);
    RecordProperty("psnr", std::to_string(measured));
    // Every case measured identical pixels (no pixel differs); text moved by one pixel measures 22 to
    // 24 dB, so the bar sits well above that and below any figure that would be seen.
    EXPECT_GE(measured, 45.0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Labels, LabelPixelsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

using LabelFaultTest = testing_support::RenderTest;

// Bytes that are not UTF-8 are one line when the text is set, and each bad run is drawn as the
// replacement character, as that character written out would be.
TEST_F(LabelFaultTest, TextThatIsNotUtf8IsOneLineAndDrawnWithReplacementCharacters) {
    testing_support::LogCapture quiet;
    Bitmap* expected = nullptr;
    {
        Label* label = Label::createWithTTF("Caf\xEF\xBF\xBD ok \xEF\xBF\xBD!", kFont, 24);
        ASSERT_NE(label, nullptr);
        label->setAnchorPoint(Vec2::ZERO);
        gl_->reset(static_cast<int>(label->getContentSize().width),
                   static_cast<int>(label->getContentSize().height));
        expected = gl_->drawFrame(label);
        expected->retain();
    }
    EXPECT_TRUE(quiet.lines().empty());
    for (const char* bad :
         {"Caf\xC3 ok \xFF\xFE!", "Caf\xED\xA0\x80 ok \xC0\xAF!", "Caf\xF4\x90\x80\x80 ok \x80!"}) {
        testing_support::LogCapture log;
        Label* label = Label::createWithTTF(bad, kFont, 24);
        ASSERT_NE(label, nullptr);
        ASSERT_EQ(log.lines().size(), 1u) << bad;
        EXPECT_TRUE(log.contains("is not all UTF-8")) << log.lines()[0];
        label->setAnchorPoint(Vec2::ZERO);
        Bitmap* drawn = gl_->drawFrame(label);
        ASSERT_EQ(drawn->getWidth(), expected->getWidth());
        EXPECT_TRUE(std::isinf(psnr(*drawn, *expected))) << bad;
        // Restyling draws the same text again without another line.
        label->setTextColor({10, 10, 10, 255});
        EXPECT_EQ(log.lines().size(), 1u);
    }
    expected->release();
}

// A file that is not a font, an empty one, one cut short or one too large to read is one line naming it:
// no label is made from it, or one with what could be drawn.
TEST_F(LabelFaultTest, BadFontDataIsOneLineNamingTheFile) {
    const std::string shipped = Files::getInstance()->readText(kFont);
    struct FontCase {
        const char* name;
        std::string bytes;
        // Made this large, sparse, when not 0.
        std::uintmax_t size;
    };
    const FontCase cases[] = {
        {"text.ttf", "this is not a font at all", 0},
        {"empty.ttf", "", 0},
        {"cut.ttf", shipped.substr(0, 2000), 0},
        {"half.ttf", shipped.substr(0, shipped.size() / 2), 0},
        {"huge.ttf", "", Files::MAX_TEXT_FILE_BYTES + 1},
    };
    for (const auto& [name, bytes, size] : cases) {
        ASSERT_TRUE(Files::writeFileAtomically(assets_.path() + name, bytes));
        if (size > 0) {
            std::filesystem::resize_file(assets_.path() + name, size);
        }
        testing_support::LogCapture log;
        Label* label = Label::createWithTTF("Open wide!", name, 24, Size(100, 0), TextHAlignment::CENTER);
        ASSERT_EQ(log.lines().size(), 1u) << name;
        EXPECT_EQ(log.errorCount(), 1) << name;
        EXPECT_TRUE(log.contains(name)) << log.lines()[0];
        if (label) {
            EXPECT_LE(label->getContentSize().width, Label::MAX_TEXTURE_SIDE);
            label->setString("Say aah");
            EXPECT_EQ(log.errorCount(), 1) << name;
        }
    }
}

} // namespace
