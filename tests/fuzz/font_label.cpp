// Fuzz target for font files through the label path: the bytes are the font file, and a label of a short
// fixed text is made from it at a size and box taken from the last bytes, restyled and drawn into its
// texture; then the first bytes, as text (mostly not UTF-8), are drawn with it. Any bytes either give a
// label whose texture stays within the largest side, or no label and exactly one error line naming the
// font file. Every font is closed after each input.
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "core/Stage.h"
#include "scene/Label.h"
#include "system/Files.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr const char* kFont = "fuzz.ttf";
// Latin, accents, digits, punctuation and a line break, short enough that measuring stays quick.
constexpr const char* kText = "Ready, doctor? \xC3\x84h\xC3\xB6 12:30!\nOpen wide \xE2\x80\x94 say aah.";

int errorLines = 0;
std::string lastError;

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::string& folder() {
    static std::string path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-fuzz-XXXXXX").string();
        check(::mkdtemp(pattern.data()) != nullptr);
        return pattern + "/";
    }();
    return path;
}

void checkSize(const engine::Label* label) {
    const engine::Size size = label->getContentSize();
    check(size.width >= 0.0f && size.width <= engine::Label::MAX_TEXTURE_SIDE);
    check(size.height >= 0.0f && size.height <= engine::Label::MAX_TEXTURE_SIDE);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::Stage::getInstance();
        engine::Files::getInstance()->setAssetRoot(folder());
        engine::setLogSink([](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Error) {
                ++errorLines;
                lastError = line;
            }
        });
        return true;
    }();
    (void)ready;
    errorLines = 0;
    lastError.clear();
    // Size 1 to 64 points and a box 0 to 1020 points wide (0: as wide as the text), from the last two
    // bytes, which in a font file are padding or the end of its last table.
    const float fontSize = 1.0f + static_cast<float>(size > 0 ? data[size - 1] % 64 : 24);
    const float width = static_cast<float>(size > 1 ? data[size - 2] * 4 : 0);
    {
        std::ofstream out(folder() + kFont, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Label* label = engine::Label::createWithTTF(kText, kFont, fontSize, engine::Size(width, 0.0f),
                                                        engine::TextHAlignment::CENTER);
    if (!label) {
        check(errorLines == 1 && lastError.find(kFont) != std::string::npos);
    } else {
        checkSize(label);
        label->setAlignment(engine::TextHAlignment::RIGHT, engine::TextVAlignment::BOTTOM);
        label->setString("A");
        checkSize(label);
        label->setDimensions(0.0f, 0.0f);
        label->setString(kText);
        checkSize(label);
        label->setDimensions(width, 0.0f);
        label->setString(std::string(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 48)));
        checkSize(label);
    }
    engine::AutoreleasePool::framePool().clear();
    engine::Label::closeFonts();
    return 0;
}
