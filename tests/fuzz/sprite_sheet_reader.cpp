// Fuzz target for sprite sheets: any bytes, read as a sheet over a fixed 32 × 32 picture, either are
// refused with a logged fault or load; every frame that loads lies inside the picture, and a frame left
// out is logged. The sheet's picture gets its texture from the null render device: this target draws
// nothing and needs no GL.
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "core/Stage.h"
#include "render/Bitmap.h"
#include "render/RenderDevice.h"
#include "render/TextureLibrary.h"
#include "scene/SheetLibrary.h"
#include "system/Files.h"
#include "system/PropertyList.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kPictureSize = 32;

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

int& errorCount() {
    static int errors = 0;
    return errors;
}

// The run's folder with the sheet's picture and its texture; removed at exit.
struct Fixture {
    Fixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-fuzz-XXXXXX").string();
        check(::mkdtemp(pattern.data()) != nullptr);
        folder = pattern + "/";
        engine::RenderDevice::install(nullptr);
        const std::vector<std::uint8_t> pixels(kPictureSize * kPictureSize * 4, 255);
        engine::Bitmap* image = engine::Bitmap::create();
        check(image->initWithRawData(pixels.data(), kPictureSize, kPictureSize, false));
        picture = folder + "sheet.png";
        check(image->saveToFile(picture));
        check(engine::TextureLibrary::getInstance()->load(picture) != nullptr);
        sheet = folder + "sheet.plist";
        engine::AutoreleasePool::framePool().clear();
    }
    ~Fixture() {
        engine::shutdown();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::string folder;
    std::string picture;
    std::string sheet;
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

// Every frame of the sheet's "frames" dictionary that loaded lies inside the picture; the others were
// logged.
void checkFrames(const engine::PropertyList& sheet) {
    const engine::PropertyList* frames = sheet.find("frames");
    check(frames != nullptr);
    const engine::Rect bounds(0, 0, kPictureSize, kPictureSize);
    int missing = 0;
    for (const auto& entry : frames->asDictionary()) {
        engine::SheetFrame* frame = engine::SheetLibrary::getInstance()->findFrame(entry.first);
        if (!frame) {
            ++missing;
            continue;
        }
        const engine::Rect& rect = frame->getRect();
        const engine::Size stored =
            frame->isRotated() ? engine::Size(rect.size.height, rect.size.width) : rect.size;
        check(stored.width > 0 && stored.height > 0);
        check(rect.origin.x >= 0 && rect.origin.y >= 0);
        check(rect.origin.x + stored.width <= bounds.size.width);
        check(rect.origin.y + stored.height <= bounds.size.height);
    }
    check(errorCount() >= missing);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::setLogSink([](engine::LogLevel level, const std::string&) {
            if (level == engine::LogLevel::Error) {
                ++errorCount();
            }
        });
        return true;
    }();
    (void)quiet;
    Fixture& f = fixture();
    {
        std::ofstream out(f.sheet, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    errorCount() = 0;
    engine::SheetLibrary* cache = engine::SheetLibrary::getInstance();
    const bool loaded = cache->addSheet(f.sheet, f.picture);
    if (!loaded) {
        check(errorCount() >= 1);
    } else {
        const std::string text(reinterpret_cast<const char*>(data), size);
        std::optional<engine::PropertyList> sheet = engine::PropertyList::parse(text, "fuzz.plist");
        check(sheet.has_value());
        checkFrames(*sheet);
    }
    cache->removeSheet(f.sheet);
    engine::AutoreleasePool::framePool().clear();
    return 0;
}
