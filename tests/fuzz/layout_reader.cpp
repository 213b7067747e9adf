// Fuzz target for the layout reader: any bytes either give a tree, or no tree and exactly one error line,
// the reader's own fault; a tree can be copied, and its animations can be played to the end and stopped.
// The asset root holds a font, a picture and a sprite sheet under the names the seeds use, so that the
// widgets' pictures and text are built too.
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "core/Stage.h"
#include "render/Bitmap.h"
#include "scene/SheetLibrary.h"
#include "system/Files.h"
#include "ui/EditorAnimationLibrary.h"
#include "ui/LayoutFileReader.h"
#include "ui/Panel.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kFile = "fuzz.json";

int errorLines = 0;
std::string lastError;

void countErrors(engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Error) {
        ++errorLines;
        lastError = line;
    }
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string encodedPicture(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 255);
    engine::Bitmap* picture = engine::Bitmap::create();
    picture->initWithRawData(pixels.data(), width, height, false);
    const std::vector<std::uint8_t> png = picture->encodePNG();
    return std::string(png.begin(), png.end());
}

// A temporary asset root: fonts/Quicksand-Bold.ttf (the shipped font), ui/bg.png and ui/card.png, and the
// sheet ui/buttons.plist with the frames the documented example names.
void makeAssetRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::abort();
    }
    const std::filesystem::path root(pattern);
    std::filesystem::create_directories(root / "fonts");
    std::filesystem::copy_file(std::filesystem::path(VANTREL_ASSET_DIR) / "fonts/Quicksand-Bold.ttf",
                               root / "fonts/Quicksand-Bold.ttf");
    writeFile(root / "ui/bg.png", encodedPicture(64, 48));
    writeFile(root / "ui/card.png", encodedPicture(10, 10));
    writeFile(root / "ui/buttons.png", encodedPicture(128, 64));
    std::string frames;
    for (const char* name :
         {"btn_yes.png", "btn_yes_down.png", "btn_off.png", "btn_no.png", "tool.png", "row.png"}) {
        frames += std::string("<key>") + name +
                  "</key><dict><key>frame</key><string>{{0,0},{60,30}}</string><key>offset</key>"
                  "<string>{0,0}</string><key>rotated</key><false/><key>sourceColorRect</key>"
                  "<string>{{0,0},{60,30}}</string><key>sourceSize</key>"
                  "<string>{60,30}</string></dict>";
    }
    writeFile(
        root / "ui/buttons.plist",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" +
            frames +
            "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
            "<key>textureFileName</key><string>buttons.png</string></dict></dict></plist>");
    engine::Files::getInstance()->setAssetRoot(root.string() + "/");
    engine::SheetLibrary::getInstance()->addSheet("ui/buttons.plist");
    // The folder is small and left for the system's temporary cleaning: libFuzzer ends with exit().
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::Stage::getInstance();
        makeAssetRoot();
        engine::setLogSink(countErrors);
        return true;
    }();
    (void)ready;
    errorLines = 0;
    lastError.clear();

    std::string text(reinterpret_cast<const char*>(data), size);
    engine::LayoutFileReader* reader = engine::LayoutFileReader::getInstance();
    engine::Panel* root = reader->readText(text, kFile);
    if (!root) {
        // Refused: one error line, and it is the reader's fault.
        if (reader->getLastFault().empty() || errorLines != 1 || lastError != reader->getLastFault()) {
            std::abort();
        }
    } else {
        // Built: no fault; pictures, frames and fonts the file names but the root lacks may log errors.
        if (!reader->getLastFault().empty() || !root->clone()) {
            std::abort();
        }
        // The frames below drain the pool that holds the tree.
        root->retain();
        engine::EditorAnimationLibrary* animations = engine::EditorAnimationLibrary::getInstance();
        for (const std::string& name : animations->getAnimationNames(kFile)) {
            animations->playAnimation(kFile, name);
        }
        // Far enough for animations of a few hundred frames; longer ones are stopped below.
        for (int frame = 0; frame < 30; ++frame) {
            engine::Stage::getInstance()->runFrame(0.25f);
        }
        for (const std::string& name : animations->getAnimationNames(kFile)) {
            animations->stopAnimation(kFile, name);
        }
        animations->removeAnimations(kFile);
        root->release();
    }
    engine::AutoreleasePool::framePool().clear();
    return 0;
}
