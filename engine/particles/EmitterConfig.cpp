#include "particles/EmitterConfig.h"

#include "base/Log.h"
#include "platform/PropertyList.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

// Reads the values of one emitter file; the first fault is logged and sticks.
class EmitterFields {
public:
    EmitterFields(const PropertyList& root, const std::string& description)
        : root_(root)
        , description_(description) {}

    bool ok() const { return fault_.empty(); }
    void fail(const std::string& fault) {
        if (ok()) {
            fault_ = fault;
            ENGINE_LOG_ERROR("%s: emitter %s", description_.c_str(), fault.c_str());
        }
    }
    bool has(const char* key) const { return root_.find(key) != nullptr; }

    // A finite number; `fallback` when the key is absent.
    float number(const char* key, float fallback = 0.0f) {
        const PropertyList* value = root_.find(key);
        if (!value || !ok()) {
            return fallback;
        }
        double parsed = 0.0;
        if (!parse(*value, parsed)) {
            fail(std::string("value of \"") + key + "\" is not a number");
            return fallback;
        }
        if (!std::isfinite(parsed) || std::fabs(parsed) > std::numeric_limits<float>::max()) {
            fail(std::string("value of \"") + key + "\" is not a finite number");
            return fallback;
        }
        return static_cast<float>(parsed);
    }

    // A whole number from `low` to `high`.
    int whole(const char* key, int fallback, int low, int high) {
        const float value = number(key, static_cast<float>(fallback));
        if (ok() && (value != std::floor(value) || value < low || value > high)) {
            fail(stringf("value of \"%s\" (%g) is not a whole number from %d to %d", key, value, low, high));
            return fallback;
        }
        return ok() ? static_cast<int>(value) : fallback;
    }

    // A boolean, a number (non-zero is true) or one of the words true, false, YES, NO.
    bool flag(const char* key) {
        const PropertyList* value = root_.find(key);
        if (value && value->getType() == PropertyList::Type::String) {
            const std::string& word = value->asString();
            if (word == "true" || word == "YES") {
                return true;
            }
            if (word == "false" || word == "NO") {
                return false;
            }
        }
        return number(key) != 0.0f;
    }

    std::string text(const char* key) {
        const PropertyList* value = root_.find(key);
        if (!value || !ok()) {
            return std::string();
        }
        if (value->getType() != PropertyList::Type::String) {
            fail(std::string("value of \"") + key + "\" is not a string");
            return std::string();
        }
        return value->asString();
    }

    Color4F color(const char* prefix, const Color4F& fallback) {
        const std::string p(prefix);
        return {number((p + "Red").c_str(), fallback.r), number((p + "Green").c_str(), fallback.g),
                number((p + "Blue").c_str(), fallback.b), number((p + "Alpha").c_str(), fallback.a)};
    }

    unsigned int blendFactor(const char* key, unsigned int fallback) {
        const int value = whole(key, static_cast<int>(fallback), 0, 0xFFFF);
        const bool known = value == static_cast<int>(BlendFactor::ZERO) ||
                           value == static_cast<int>(BlendFactor::ONE) ||
                           (value >= static_cast<int>(BlendFactor::SRC_COLOR) &&
                            value <= static_cast<int>(BlendFactor::ONE_MINUS_DST_COLOR));
        if (ok() && !known) {
            fail(stringf("value of \"%s\" (%d) is no blend factor", key, value));
            return fallback;
        }
        return static_cast<unsigned int>(value);
    }

private:
    // Numbers, booleans, and strings that hold nothing but a number (some tools write those).
    static bool parse(const PropertyList& value, double& out) {
        switch (value.getType()) {
        case PropertyList::Type::Boolean:
            out = value.asBool() ? 1.0 : 0.0;
            return true;
        case PropertyList::Type::Integer:
        case PropertyList::Type::Real:
        case PropertyList::Type::String: {
            const std::string& text = value.asString();
            const char* begin = text.c_str();
            char* end = nullptr;
            errno = 0;
            out = std::strtod(begin, &end);
            while (end != begin && (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r')) {
                ++end;
            }
            return end != begin && *end == '\0' && errno != ERANGE;
        }
        default:
            return false;
        }
    }

    const PropertyList& root_;
    const std::string& description_;
    std::string fault_;
};

} // namespace

float EmitterConfig::emissionRate() const {
    if (maxParticles <= 0) {
        return 0.0f;
    }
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
    if (!f.has("maxParticles")) {
        f.fail("has no \"maxParticles\"");
    }
    c.maxParticles = f.whole("maxParticles", 0, 1, kMaxParticlesLimit);
    c.duration = f.number("duration", kDurationInfinity);
    c.mode = static_cast<EmitterMode>(f.whole("emitterType", 0, 0, 1));
    c.positionType = static_cast<ParticlePositionType>(f.whole("positionType", 0, 0, 2));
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
    c.endSize = f.number("finishParticleSize", kSizeSameAsStart);
    c.endSizeVariance = f.number("finishParticleSizeVariance");
    c.startSpin = f.number("rotationStart");
    c.startSpinVariance = f.number("rotationStartVariance");
    c.endSpin = f.number("rotationEnd");
    c.endSpinVariance = f.number("rotationEndVariance");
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
    r.startRadius = f.number("maxRadius");
    r.startRadiusVariance = f.number("maxRadiusVariance");
    r.endRadius = f.number("minRadius");
    r.endRadiusVariance = f.number("minRadiusVariance");
    r.rotatePerSecond = f.number("rotatePerSecond");
    r.rotatePerSecondVariance = f.number("rotatePerSecondVariance");

    // 4. The picture.
    c.textureFileName = f.text("textureFileName");
    c.textureImageData = f.text("textureImageData");
    if (!f.ok()) {
        return std::nullopt;
    }
    return c;
}

} // namespace engine
