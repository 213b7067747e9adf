// Fuzz target for the layout reader: any bytes either give a tree or exactly one error line naming the
// fault; a tree can be copied, and its animations can be played to the end and stopped.
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "core/Stage.h"
#include "ui/EditorAnimationLibrary.h"
#include "ui/LayoutFileReader.h"
#include "ui/Panel.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kFile = "fuzz.json";

int faultLines = 0;

// Only the reader's own lines start so; other lines (a missing picture) may quote names from the file.
void countFaults(engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Error && line.rfind("layout file 'fuzz.json': ", 0) == 0) {
        ++faultLines;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::Stage::getInstance();
        engine::setLogSink(countFaults);
        return true;
    }();
    (void)ready;
    faultLines = 0;

    std::string text(reinterpret_cast<const char*>(data), size);
    engine::Panel* root = engine::LayoutFileReader::getInstance()->readText(text, kFile);
    if (!root) {
        if (faultLines != 1) {
            std::abort();
        }
    } else {
        if (faultLines != 0 || !root->clone()) {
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
