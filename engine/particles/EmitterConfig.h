// EmitterConfig: the settings of one particle emitter as an emitter file in the common property-list
// format states them (rates, lifetimes, speeds, angles, colours and sizes with their variances, the
// gravity or radial motion, blend factors, duration, the picture). Reading checks every value it takes;
// it needs no GL. Uses: base/ (FieldReader), platform/PropertyList, render/BlendFunc.
#pragma once

#include "base/Color.h"
#include "base/Vec2.h"
#include "render/BlendFunc.h"

#include <optional>
#include <string>

namespace engine {

class PropertyList;

// How particles move, the file's `emitterType`.
enum class EmitterMode : int {
    Gravity = 0, // a start velocity, then gravity and radial and tangential acceleration
    Radius = 1,  // circling the emitter while the radius runs from the start radius to the end radius
};

// Which moves of the emitter take its living particles along, the file's `positionType`.
enum class ParticlePositionType : int {
    Free = 0,     // none: particles stay where they are in the world
    Relative = 1, // the moves of the emitter's parent, not the emitter's own
    Grouped = 2,  // every move: particles are drawn in the emitter's own space
};

struct EmitterConfig {
    // Largest number of live particles; a file may not ask for more.
    static constexpr int kMaxParticlesLimit = 10000;
    // Duration of an emitter that never stops by itself.
    static constexpr float kDurationInfinity = -1.0f;
    // Bound of the places, particle sizes and radii a file gives, in points (their variances too).
    static constexpr float kMaxExtent = 16384.0f;

    struct GravityMotion {
        Vec2 gravity;
        float speed = 0.0f, speedVariance = 0.0f;
        float radialAccel = 0.0f, radialAccelVariance = 0.0f;
        float tangentialAccel = 0.0f, tangentialAccelVariance = 0.0f;
        // The particle's picture turns with its start direction.
        bool rotationIsDir = false;
    };
    struct RadiusMotion {
        float startRadius = 0.0f, startRadiusVariance = 0.0f;
        float endRadius = 0.0f, endRadiusVariance = 0.0f;
        // Degrees per second, counter-clockwise.
        float rotatePerSecond = 0.0f, rotatePerSecondVariance = 0.0f;
    };

    int maxParticles = 0;
    // Seconds of emission; negative (kDurationInfinity in files) for ever.
    float duration = kDurationInfinity;
    EmitterMode mode = EmitterMode::Gravity;
    ParticlePositionType positionType = ParticlePositionType::Free;
    // The emitter's place as the file gives it; it becomes the system's position.
    Vec2 position;
    Vec2 positionVariance;
    // Degrees, counter-clockwise from the x axis.
    float angle = 0.0f, angleVariance = 0.0f;
    float lifespan = 0.0f, lifespanVariance = 0.0f;
    float startSize = 0.0f, startSizeVariance = 0.0f;
    // kSizeSameAsStart keeps each particle at its start size.
    float endSize = 0.0f, endSizeVariance = 0.0f;
    static constexpr float kSizeSameAsStart = -1.0f;
    // Degrees, clockwise like node rotation.
    float startSpin = 0.0f, startSpinVariance = 0.0f;
    float endSpin = 0.0f, endSpinVariance = 0.0f;
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F endColor, endColorVariance{0, 0, 0, 0};
    // The factors as the file names them, for colours that are not premultiplied.
    BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    // The file was made with y pointing down: motion is mirrored vertically when drawn.
    bool yFlipped = false;
    GravityMotion gravityMotion;
    RadiusMotion radiusMotion;
    // The picture: a file name (relative to the emitter file's folder or found through the search paths)
    // and, when present, the picture itself as base64 text of PNG bytes, optionally gzip or zlib packed.
    std::string textureFileName;
    std::string textureImageData;

    // Particles born per second: all particles live once per lifespan.
    float emissionRate() const;

    // Reads the settings of an emitter file's root dictionary; nothing, with one log line naming
    // `description` and the fault, when a value is missing where it is needed, of the wrong kind or out
    // of range.
    static std::optional<EmitterConfig> read(const PropertyList& root, const std::string& description);
};

} // namespace engine
