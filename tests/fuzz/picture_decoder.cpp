// Fuzz target for the picture decoder: any bytes either decode to a picture within the decode budget and
// the largest side, with exactly its pixels and no error line, or are refused with exactly one error line.
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "render/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

int errorLines = 0;

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::setLogSink([](engine::LogLevel level, const std::string&) {
            errorLines += level == engine::LogLevel::Error ? 1 : 0;
        });
        // Small enough that the budget is met often, large enough for the seeds.
        engine::Bitmap::setDecodeBudget(std::size_t{4} << 20);
        return true;
    }();
    (void)ready;
    errorLines = 0;
    engine::Bitmap* picture = engine::Bitmap::create();
    if (picture->initWithImageData(data, size, "fuzz.png")) {
        check(errorLines == 0);
        check(picture->getWidth() > 0 && picture->getHeight() > 0);
        check(picture->getWidth() <= engine::Bitmap::MAX_SIDE &&
              picture->getHeight() <= engine::Bitmap::MAX_SIDE);
        const std::size_t bytes = static_cast<std::size_t>(picture->getWidth()) * picture->getHeight() * 4;
        check(picture->getDataLength() == bytes && bytes <= engine::Bitmap::getDecodeBudget());
        check(picture->hasPremultipliedAlpha());
        // Premultiplied: no colour channel above its alpha.
        const std::uint8_t* p = picture->getData();
        for (std::size_t i = 0; i < bytes; i += 4) {
            check(p[i] <= p[i + 3] && p[i + 1] <= p[i + 3] && p[i + 2] <= p[i + 3]);
        }
    } else {
        check(errorLines == 1);
        check(picture->getDataLength() == 0);
    }
    engine::AutoreleasePool::framePool().clear();
    return 0;
}
