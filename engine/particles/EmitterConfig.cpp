/*
 * Builds an emitter's settings from the root dictionary of a property list, or yields nothing when
 * a field is at fault. A local helper ties one record to one reader, so the reads for a file share
 * a single fault state and list of notes. The read function takes the fields first, asks once
 * whether a fault was recorded, and only then clamps places, sizes and radii and logs the notes.
 * The birth rate is not stored; it is worked out on demand from the particle limit and the
 * lifespan.
 */
#include "particles/EmitterConfig.h"

#include "base/FieldReader.h"
#include "base/Log.h"
#include "system/PropertyList.h"
#include "system/PropertyListRecord.h"

#include <limits>

namespace engine {

namespace {

const std::string kPlace = "emitter";

// The fields of one emitter file: the shared reader with the emitter's own compound values.
class EmitterFields {
public:
    EmitterFields(const PropertyList& root, const std::string& description)
        : record_(root, kPlace)
        , reader_(description) {}

    FieldReader& reader() { return reader_; }
    const PropertyListRecord& record() const { return record_; }

    float number(const char* key, float fallback = 0.0f) { return reader_.real(record_, key, fallback); }
    int whole(const char* key, int fallback, int low, int high) {
        return reader_.integer(record_, key, fallback, low, high);
    }

    // A boolean, a number (non-zero is true) or one of the words true, false, YES, NO.
    bool flag(const char* key) {
        const FieldValue value = reader_.value(record_, key);
        if (value.kind == FieldValue::Kind::Text) {
            if (value.text == "true" || value.text == "YES") {
                return true;
            }
            if (value.text == "false" || value.text == "NO") {
                return false;
            }
        }
        // Anything but the four exact words ends up here, so a word in another spelling, such as
        // "yes", is judged by the numeric read. An absent key takes the fallback of 0 and gives
        // false.
        return number(key) != 0.0f;
    }

    std::string text(const char* key) { return reader_.text(record_, key); }

    // Brings a number read under `key` within ±limit, with a note when it was beyond.
    void bound(const char* key, float& value, float limit) {
        // The reader takes a pointer and a count; one float is passed as an array of one.
        reader_.bound(record_.place(), key, &value, 1, -limit, limit);
    }

    // The prefix is completed per channel, so "startColor" reads startColorRed, startColorGreen
    // and so on. Each channel falls back by itself: a file that gives only the red one keeps the
    // other three from the fallback.
    Color4F color(const char* prefix, const Color4F& fallback) {
        const std::string p(prefix);
        return {number((p + "Red").c_str(), fallback.r), number((p + "Green").c_str(), fallback.g),
                number((p + "Blue").c_str(), fallback.b), number((p + "Alpha").c_str(), fallback.a)};
    }

    unsigned int blendFactor(const char* key, unsigned int fallback) {
        const int value = whole(key, static_cast<int>(fallback), 0, 0xFFFF);
        // The range in the read above is far wider than the set of factors. This test relies on
        // the enumerators from SRC_COLOR to ONE_MINUS_DST_COLOR forming one unbroken run.
        const bool known = value == static_cast<int>(BlendFactor::ZERO) ||
                           value == static_cast<int>(BlendFactor::ONE) ||
                           (value >= static_cast<int>(BlendFactor::SRC_COLOR) &&
                            value <= static_cast<int>(BlendFactor::ONE_MINUS_DST_COLOR));
        // Once a fault is recorded, the value may be a mere fallback, so it is not judged and the
        // earlier fault stays the one reported.
        if (reader_.ok() && !known) {
            reader_.fail(record_, key, stringf("is %d, not a blend factor", value));
            return fallback;
        }
        return static_cast<unsigned int>(value);
    }

private:
    PropertyListRecord record_;
    FieldReader reader_;
};

} // namespace

float EmitterConfig::emissionRate() const {
    // Tested before the lifespan, so an emitter without particles gives 0 even when its lifespan
    // is 0 too.
    if (maxParticles <= 0) {
        return 0.0f;
    }
    // 100 particles living 2 seconds give 50 births per second. A lifespan of 0, which is also
    // what a file without the key gets, yields infinity, so callers must cope with that before
    // converting to an integer.
    return lifespan > 0.0f ? static_cast<float>(maxParticles) / lifespan
                           : std::numeric_limits<float>::infinity();
}

std::optional<EmitterConfig> EmitterConfig::read(const PropertyList& root, const std::string& description) {
    if (!root.isDictionary()) {
        ENGINE_LOG_ERROR("%s: emitter file's root is not a dictionary", description.c_str());
        return std::nullopt;
    }
    EmitterFields f(root, description);
    EmitterConfig c;
    // 1. Kind and size of the system.
    f.reader().require(f.record(), "maxParticles");
    // The fallback 0 lies outside the accepted range of 1 to 10000, but it cannot reach a caller:
    // a missing key has already failed the requirement above.
    c.maxParticles = f.whole("maxParticles", 0, 1, kMaxParticlesLimit);
    c.duration = f.number("duration", kDurationInfinity);
    // The cast relies on the range matching the enumerators, here and for the position type; a new
    // enumerator needs a higher upper limit.
    c.mode = static_cast<EmitterMode>(f.whole("emitterType", 0, 0, 1));
    c.positionType = static_cast<ParticlePositionType>(f.whole("positionType", 0, 0, 2));
    // Only the sign counts: -1 flips, while an absent key reads as 1 and does not.
    c.yFlipped = f.number("yCoordFlipped", 1.0f) < 0.0f;

    // 2. Where and when particles are born, how they look over their life.
    c.position = Vec2(f.number("sourcePositionx"), f.number("sourcePositiony"));
    c.positionVariance = Vec2(f.number("sourcePositionVariancex"), f.number("sourcePositionVariancey"));
    c.angle = f.number("angle");
    c.angleVariance = f.number("angleVariance");
    c.lifespan = f.number("particleLifespan");
    c.lifespanVariance = f.number("particleLifespanVariance");
    c.startSize = f.number("startParticleSize");
    c.startSizeVariance = f.number("startParticleSizeVariance");
    // Without this key particles keep their start size, unlike the member's own default of 0.
    c.endSize = f.number("finishParticleSize", kSizeSameAsStart);
    c.endSizeVariance = f.number("finishParticleSizeVariance");
    c.startSpin = f.number("rotationStart");
    c.startSpinVariance = f.number("rotationStartVariance");
    c.endSpin = f.number("rotationEnd");
    c.endSpinVariance = f.number("rotationEndVariance");
    // The defaults already held in the config serve as fallbacks for the colours and blend
    // factors.
    c.startColor = f.color("startColor", c.startColor);
    c.startColorVariance = f.color("startColorVariance", c.startColorVariance);
    c.endColor = f.color("finishColor", c.endColor);
    c.endColorVariance = f.color("finishColorVariance", c.endColorVariance);
    c.blend.src = f.blendFactor("blendFuncSource", c.blend.src);
    c.blend.dst = f.blendFactor("blendFuncDestination", c.blend.dst);

    // 3. Motion of either mode (both are read, so that a fault in either is found).
    GravityMotion& g = c.gravityMotion;
    g.gravity = Vec2(f.number("gravityx"), f.number("gravityy"));
    g.speed = f.number("speed");
    g.speedVariance = f.number("speedVariance");
    g.radialAccel = f.number("radialAcceleration");
    g.radialAccelVariance = f.number("radialAccelVariance");
    g.tangentialAccel = f.number("tangentialAcceleration");
    g.tangentialAccelVariance = f.number("tangentialAccelVariance");
    g.rotationIsDir = f.flag("rotationIsDir");
    RadiusMotion& r = c.radiusMotion;
    // maxRadius is where the circling starts and minRadius where it ends, so 100 and 20 make
    // particles spiral inwards.
    r.startRadius = f.number("maxRadius");
    r.startRadiusVariance = f.number("maxRadiusVariance");
    r.endRadius = f.number("minRadius");
    r.endRadiusVariance = f.number("minRadiusVariance");
    r.rotatePerSecond = f.number("rotatePerSecond");
    r.rotatePerSecondVariance = f.number("rotatePerSecondVariance");

    // 4. The picture.
    c.textureFileName = f.text("textureFileName");
    c.textureImageData = f.text("textureImageData");
    // Must come before the clamping: after a fault the fields may hold fallbacks, and the
    // half-read config is dropped whole.
    if (!f.reader().ok()) {
        ENGINE_LOG_ERROR("%s", f.reader().fault().c_str());
        return std::nullopt;
    }

    // 5. Places, sizes and radii within the bound a node's size has; beyond it the nearest bound is used.
    const float limit = kMaxExtent;
    // An excess here is corrected, not refused: 20000 becomes 16384 and -20000 becomes -16384. The
    // key is repeated only to name the field in the note. The same-as-start size of -1 lies within
    // the bound and passes unchanged.
    f.bound("sourcePositionx", c.position.x, limit);
    f.bound("sourcePositiony", c.position.y, limit);
    f.bound("sourcePositionVariancex", c.positionVariance.x, limit);
    f.bound("sourcePositionVariancey", c.positionVariance.y, limit);
    f.bound("startParticleSize", c.startSize, limit);
    f.bound("startParticleSizeVariance", c.startSizeVariance, limit);
    f.bound("finishParticleSize", c.endSize, limit);
    f.bound("finishParticleSizeVariance", c.endSizeVariance, limit);
    f.bound("maxRadius", r.startRadius, limit);
    f.bound("maxRadiusVariance", r.startRadiusVariance, limit);
    f.bound("minRadius", r.endRadius, limit);
    f.bound("minRadiusVariance", r.endRadiusVariance, limit);
    for (const std::string& note : f.reader().notes()) {
        ENGINE_LOG_WARN("%s", note.c_str());
    }
    return c;
}

} // namespace engine
