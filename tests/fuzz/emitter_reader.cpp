// Fuzz target for emitter files: any bytes are either refused with a logged fault (as a property list,
// as emitter settings or as embedded picture data) or give a particle system that then runs for a few
// frames without a fault and never holds more particles than the file allows.
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "particles/EmbeddedImageData.h"
#include "particles/EmitterConfig.h"
#include "particles/ParticleEmitter.h"
#include "system/PropertyList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

int& errorCount() {
    static int errors = 0;
    return errors;
}

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Simulates a second of the system, without drawing, and checks its bound on particles.
void runSystem(const engine::EmitterConfig& config) {
    engine::ParticleEmitter* system = engine::ParticleEmitter::createWithConfig(config, nullptr);
    check(system != nullptr);
    for (int frame = 0; frame < 20; ++frame) {
        system->update(frame == 10 ? 0.5f : 1.0f / 60.0f);
        check(system->getParticleCount() <= static_cast<std::size_t>(config.maxParticles));
        if (frame == 15) {
            system->stopEmitting();
        }
    }
    system->getParticlePositions();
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
    errorCount() = 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<engine::PropertyList> root = engine::PropertyList::parse(text, "fuzz.plist");
    if (!root) {
        check(errorCount() == 1);
        return 0;
    }
    std::optional<engine::EmitterConfig> config = engine::EmitterConfig::read(*root, "fuzz.plist");
    if (!config) {
        check(errorCount() == 1);
        return 0;
    }
    check(errorCount() == 0);
    if (!config->textureImageData.empty() &&
        !engine::EmbeddedImageData::decode(config->textureImageData, "fuzz.plist")) {
        check(errorCount() == 1);
    }
    runSystem(*config);
    engine::AutoreleasePool::framePool().clear();
    return 0;
}
