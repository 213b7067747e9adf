/*
 * Runs a particle node from settings to screen. Creation reads an emitter file or takes ready
 * settings, finds the picture and fixes the blend function. Each update then emits new particles,
 * advances the live ones, erases the dead and may take a finished node off its parent. Drawing
 * changes no particle: it turns each one with a visible size into a quad and hands the whole batch
 * to the renderer. The position type links both ends, since an origin stored at birth must be read
 * back in the same space when drawn.
 */
#include "particles/ParticleEmitter.h"

#include "base/Log.h"
#include "particles/EmbeddedImageData.h"
#include "render/Bitmap.h"
#include "render/Renderer.h"
#include "render/TextureLibrary.h"
#include "scene/NodeServices.h"
#include "system/Files.h"
#include "system/PropertyList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>

namespace engine {

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

// Uniform in [-1, 1], from the standard generator so that a seed repeats a run.
float randomMinus1To1() {
    return static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX) * 2.0f - 1.0f;
}

// The result lies within `variance` on either side of `base`: 10 with variance 3 gives 7 to 13.
// Nothing is clamped here, so callers that need a range, such as lifetimes and sizes, apply it
// themselves.
float vary(float base, float variance) {
    return base + variance * randomMinus1To1();
}

float clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

Color4F varyColor(const Color4F& base, const Color4F& variance) {
    return {clamp01(vary(base.r, variance.r)), clamp01(vary(base.g, variance.g)),
            clamp01(vary(base.b, variance.b)), clamp01(vary(base.a, variance.a))};
}

// Rounds a colour channel to a byte; anything that is not a number in [0, 1] is held at the nearest end.
std::uint8_t toByte(float value) {
    // Written as a negated test so that NaN, which fails every comparison, also ends here;
    // converting it to an integer would be undefined.
    if (!(value > 0.0f)) {
        return 0;
    }
    if (value >= 1.0f) {
        return 255;
    }
    // Adding a half before the cast rounds instead of truncating: 0.5 becomes 127.5 + 0.5 = 128.
    return static_cast<std::uint8_t>(value * 255.0f + 0.5f);
}

std::string directoryOf(const std::string& path) {
    // The slash is kept so that a file name can be appended directly: "fx/smoke.plist" gives
    // "fx/", and a bare name gives an empty string.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The picture of an emitter file: embedded data when the file carries it (kept in the texture library under
// the emitter file's path), else the named picture beside the file or through the search paths. Null
// `texture` with true when the file names no picture at all.
bool loadTexture(const EmitterConfig& config, const std::string& path, Texture*& texture) {
    TextureLibrary* cache = NodeServices::textures();
    if (!cache) {
        return false;
    }
    if (!config.textureImageData.empty()) {
        // The picture's name is joined to the emitter's path, so equal picture names embedded in
        // different emitter files do not share an entry. A second emitter from the same file finds
        // the texture here and skips decoding.
        const std::string key = path + "#" + config.textureFileName;
        texture = cache->find(key);
        if (texture) {
            return true;
        }
        Bitmap* image = EmbeddedImageData::decode(config.textureImageData, path);
        if (!image) {
            return false;
        }
        texture = cache->load(image, key);
        if (!texture) {
            ENGINE_LOG_ERROR("%s: embedded picture cannot become a texture", path.c_str());
        }
        return texture != nullptr;
    }
    if (config.textureFileName.empty()) {
        return true;
    }
    Files* files = Files::getInstance();
    std::string picture = directoryOf(path) + config.textureFileName;
    // The emitter's own folder comes first, so a picture beside the file wins over one of the same
    // name elsewhere.
    if (!files->exists(picture)) {
        picture = config.textureFileName;
    }
    if (!files->exists(picture)) {
        ENGINE_LOG_ERROR("%s: emitter picture %s not found", path.c_str(), config.textureFileName.c_str());
        return false;
    }
    texture = cache->load(picture);
    if (!texture) {
        ENGINE_LOG_ERROR("%s: emitter picture %s cannot be loaded", path.c_str(), picture.c_str());
    }
    return texture != nullptr;
}

} // namespace

ParticleEmitter* ParticleEmitter::create(const std::string& file) {
    const std::string path = Files::getInstance()->resolvePath(file);
    if (path.empty()) {
        ENGINE_LOG_ERROR("%s: particle file not found", file.c_str());
        return nullptr;
    }
    std::optional<PropertyList> root = PropertyList::loadFile(path);
    if (!root) {
        return nullptr;
    }
    std::optional<EmitterConfig> config = EmitterConfig::read(*root, path);
    if (!config) {
        return nullptr;
    }
    // Must start as null: loadTexture leaves it untouched when the file names no picture, and null
    // is what later selects plain squares.
    Texture* texture = nullptr;
    if (!loadTexture(*config, path, texture)) {
        return nullptr;
    }
    return createWithConfig(*config, texture);
}

ParticleEmitter* ParticleEmitter::createWithConfig(const EmitterConfig& config, Texture* texture) {
    auto* system = new ParticleEmitter();
    if (!system->initWithConfig(config, texture)) {
        // A failed system gives up its reference at once; a good one is handed to the autorelease
        // pool, so the caller does not own what it gets.
        system->release();
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool ParticleEmitter::initWithConfig(const EmitterConfig& config, Texture* texture) {
    // Checked before anything else because the count is later cast to an unsigned size, where a
    // negative value would turn into a huge capacity.
    if (!ENGINE_ASSERT(config.maxParticles > 0 && config.maxParticles <= EmitterConfig::kMaxParticlesLimit,
                       "particle system without a valid particle count")) {
        return false;
    }
    Node::init();
    config_ = config;
    texture_ = texture;
    // Pictures are premultiplied when loaded; so are the particles' colours then, and a source factor
    // meant for straight colours becomes ONE.
    premultiplied_ = !texture || texture->hasPremultipliedAlpha();
    blend_ = config.blend;
    // makeQuad already multiplies the colour by alpha in this case. With alpha 0.5, SRC_ALPHA
    // would halve it a second time and leave a quarter.
    if (premultiplied_ && blend_.src == BlendFactor::SRC_ALPHA) {
        blend_.src = BlendFactor::ONE;
    }
    emissionRate_ = config.emissionRate();
    // emit never goes beyond this count, so adding particles does not reallocate the vector while
    // running.
    particles_.reserve(static_cast<std::size_t>(config.maxParticles));
    setPosition(config.position);
    return true;
}

// Dropping the counter discards the fraction of a birth saved so far. The elapsed time stays, and
// only restart makes the system active again.
void ParticleEmitter::stopEmitting() {
    active_ = false;
    emitCounter_ = 0.0f;
}

void ParticleEmitter::restart() {
    active_ = true;
    elapsed_ = 0.0f;
    emitCounter_ = 0.0f;
    particles_.clear();
}

void ParticleEmitter::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Births come before the advance, so a new particle already moves by the full `dt` in its first
// update, and one whose lifetime is no longer than `dt` is erased without being drawn. The finish
// check stays last because it needs the count after erasing and may detach this node.
void ParticleEmitter::update(float dt) {
    if (active_) {
        emit(dt);
    }
    for (Particle& p : particles_) {
        advance(p, dt);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= 0.0f; });
    finishIfDone();
}

void ParticleEmitter::emit(float dt) {
    const std::size_t capacity = static_cast<std::size_t>(config_.maxParticles);
    if (particles_.size() < capacity) {
        emitCounter_ += dt;
    }
    // 1. How many are due: an interval of 0 (no lifespan) fills the system at once.
    const float interval = 1.0f / emissionRate_;
    std::size_t due = capacity - particles_.size();
    if (interval > 0.0f) {
        // With 40 births a second the interval is 0.025. A counter of 0.06 holds 2.4 intervals, so
        // 2 particles are born and 0.01 stays for the next frame, which keeps the average rate
        // independent of the frame rate.
        const float births = std::floor(emitCounter_ / interval);
        // Compared as floats before the cast, so a huge number of births after a long frame is
        // never converted to an integer. `due` still holds the free room in the other branch.
        if (births < static_cast<float>(due)) {
            due = static_cast<std::size_t>(births);
            emitCounter_ -= births * interval;
        } else {
            // A full system does not save births for later.
            emitCounter_ = 0.0f;
        }
    }
    // 2. Birth where the emitter stands now, then the end of the duration.
    if (due > 0) {
        // Taken once, so all births of one update share the same origin.
        const Vec2 origin = birthOrigin();
        for (std::size_t i = 0; i < due; ++i) {
            addParticle(origin);
        }
    }
    elapsed_ += dt;
    // A negative duration never ends. The test follows the births, so the frame that passes the
    // end still emits; a duration of 0 therefore gives a single frame of births.
    if (config_.duration >= 0.0f && elapsed_ > config_.duration) {
        stopEmitting();
    }
}

// Free particles remember a world position and stay behind when the node moves; relative ones
// remember a position in the parent and follow only the parent; grouped ones keep no origin and
// move with the node. Each case needs its counterpart in drawnPosition.
Vec2 ParticleEmitter::birthOrigin() const {
    switch (config_.positionType) {
    case ParticlePositionType::Free:
        return toWorld(Vec2::ZERO);
    case ParticlePositionType::Relative:
        return getPosition();
    case ParticlePositionType::Grouped:
        break;
    }
    return Vec2::ZERO;
}

void ParticleEmitter::addParticle(const Vec2& origin) {
    Particle p;
    p.origin = origin;
    p.timeToLive = std::max(0.0f, vary(config_.lifespan, config_.lifespanVariance));
    // Stands in as a divisor for a zero lifetime, so the rates below stay finite. Such a particle
    // is gone by the end of the same update.
    const float life = p.timeToLive > 0.0f ? p.timeToLive : 1.0f;
    p.position =
        Vec2(config_.positionVariance.x * randomMinus1To1(), config_.positionVariance.y * randomMinus1To1());
    // Start and end values, and what a second of life changes.
    p.color = varyColor(config_.startColor, config_.startColorVariance);
    const Color4F end = varyColor(config_.endColor, config_.endColorVariance);
    // A rate per second: red going from 1 to 0.25 over 3 seconds changes by -0.25 each second.
    p.colorDelta = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                    (end.a - p.color.a) / life};
    p.size = std::max(0.0f, vary(config_.startSize, config_.startSizeVariance));
    // With the special end size no rate is set, and `sizeDelta` keeps its default of 0, so the
    // size stays constant.
    if (config_.endSize != EmitterConfig::kSizeSameAsStart) {
        const float endSize = std::max(0.0f, vary(config_.endSize, config_.endSizeVariance));
        p.sizeDelta = (endSize - p.size) / life;
    }
    p.spin = vary(config_.startSpin, config_.startSpinVariance);
    p.spinDelta = (vary(config_.endSpin, config_.endSpinVariance) - p.spin) / life;
    // The motion setup has to come last: it reads the lifetime and position chosen above and may
    // replace the spin.
    if (config_.mode == EmitterMode::Gravity) {
        initGravityMotion(p);
    } else {
        initRadiusMotion(p);
    }
    particles_.push_back(p);
}

void ParticleEmitter::initGravityMotion(Particle& p) const {
    const EmitterConfig::GravityMotion& g = config_.gravityMotion;
    const float angle = vary(config_.angle, config_.angleVariance) * kRadiansPerDegree;
    const float speed = vary(g.speed, g.speedVariance);
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = vary(g.radialAccel, g.radialAccelVariance);
    p.tangentialAccel = vary(g.tangentialAccel, g.tangentialAccelVariance);
    // Only the starting spin is replaced. `spinDelta` was worked out in addParticle and still
    // turns the particle afterwards. An angle of 90 degrees gives a spin of -90, which makeQuad
    // negates back to a counter-clockwise quarter turn.
    if (g.rotationIsDir) {
        // Spins turn clockwise, angles counter-clockwise.
        p.spin = -angle / kRadiansPerDegree;
    }
}

void ParticleEmitter::initRadiusMotion(Particle& p) const {
    const EmitterConfig::RadiusMotion& r = config_.radiusMotion;
    const float life = p.timeToLive > 0.0f ? p.timeToLive : 1.0f;
    // The birth offset is saved as the centre before `position` is overwritten with the point on
    // the circle.
    p.center = p.position;
    p.radius = vary(r.startRadius, r.startRadiusVariance);
    // Spread over the lifetime: from 100 to 0 in 2 seconds is -50 a second. The rotation below is
    // already given per second and is not divided.
    p.radiusDelta = (vary(r.endRadius, r.endRadiusVariance) - p.radius) / life;
    p.angle = vary(config_.angle, config_.angleVariance) * kRadiansPerDegree;
    p.angleDelta = vary(r.rotatePerSecond, r.rotatePerSecondVariance) * kRadiansPerDegree;
    p.position = p.center + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
}

void ParticleEmitter::advance(Particle& p, float dt) const {
    p.timeToLive -= dt;
    // A dead particle keeps its old values, as update erases it right after the loop.
    if (p.timeToLive <= 0.0f) {
        return;
    }
    if (config_.mode == EmitterMode::Gravity) {
        // Radial acceleration points away from the emitter, tangential acceleration a quarter turn
        // counter-clockwise from it.
        const Vec2 radial = p.position.normalized();
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 accel =
            radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravityMotion.gravity;
        // Velocity changes first and the position then uses the new velocity, so this frame's
        // acceleration already shows in the movement.
        p.velocity += accel * dt;
        p.position += p.velocity * dt;
    } else {
        p.angle += p.angleDelta * dt;
        p.radius += p.radiusDelta * dt;
        // Computed afresh from angle and radius rather than added up, so rounding cannot pull the
        // particle off its circle.
        p.position = p.center + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    // Channels may drift slightly outside 0 to 1 here; makeQuad limits them when it converts to
    // bytes.
    p.color.r += p.colorDelta.r * dt;
    p.color.g += p.colorDelta.g * dt;
    p.color.b += p.colorDelta.b * dt;
    p.color.a += p.colorDelta.a * dt;
    p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
    p.spin += p.spinDelta * dt;
}

void ParticleEmitter::finishIfDone() {
    if (!autoRemoveOnFinish_ || !isFinished()) {
        return;
    }
    // Stops further updates even for a node without a parent. onEnter schedules them again if the
    // node returns to the stage.
    unscheduleUpdate();
    if (parent_) {
        // Removing may drop the last reference; the frame's pool lets this call end first.
        retain();
        removeFromParent(true);
        autorelease();
    }
}

// Brings the stored origin into the node's present space and adds the offset there. For a free
// particle born with the node at world (100, 0), and the node now at (130, 0) without rotation or
// scale, the origin maps to (-30, 0), so it appears to stay where it was born.
Vec2 ParticleEmitter::drawnPosition(const Particle& p, const AffineTransform& worldToNode,
                                    const AffineTransform& parentToNode) const {
    Vec2 offset = p.position;
    if (config_.yFlipped) {
        // Only the movement is mirrored. The origin is a real place of the emitter and must not
        // flip.
        offset.y = -offset.y;
    }
    switch (config_.positionType) {
    case ParticlePositionType::Free:
        return worldToNode.apply(p.origin) + offset;
    case ParticlePositionType::Relative:
        return parentToNode.apply(p.origin) + offset;
    case ParticlePositionType::Grouped:
        break;
    }
    return offset;
}

std::vector<Vec2> ParticleEmitter::getParticlePositions() const {
    const AffineTransform worldToNode = getInverseWorldTransform();
    const AffineTransform parentToNode = getInverseLocalTransform();
    std::vector<Vec2> positions;
    positions.reserve(particles_.size());
    for (const Particle& p : particles_) {
        positions.push_back(drawnPosition(p, worldToNode, parentToNode));
    }
    return positions;
}

Quad ParticleEmitter::makeQuad(const Particle& p, const Vec2& center,
                               const AffineTransform& worldTransform) const {
    // 1. Corners about the centre, turned clockwise by the spin (mirrored with the motion).
    const float half = p.size * 0.5f;
    // Mirroring the vertical axis reverses the sense of rotation, hence the opposite sign.
    const float turn = (config_.yFlipped ? p.spin : -p.spin) * kRadiansPerDegree;
    // The half size is folded into sine and cosine, so corners can be given as plus or minus 1:
    // size 10 without spin puts the bottom left at the centre minus (5, 5).
    const float c = std::cos(turn) * half;
    const float s = std::sin(turn) * half;
    auto corner = [&](float x, float y) {
        return worldTransform.apply(center + Vec2(x * c - y * s, x * s + y * c));
    };
    Quad q;
    q.bl.position = corner(-1, -1);
    q.br.position = corner(1, -1);
    q.tl.position = corner(-1, 1);
    q.tr.position = corner(1, 1);
    // 2. Colour, tinted by the node's displayed colour and opacity.
    const Color3B& tint = getDisplayedColor();
    const float alpha = clamp01(p.color.a) * (getDisplayedOpacity() / 255.0f);
    // Premultiplied colours carry the final alpha, node opacity included. Full red at alpha 0.5
    // becomes 128 in both the red and the alpha byte; straight colours keep red at 255.
    const float scale = premultiplied_ ? alpha : 1.0f;
    const Color4B color(toByte(p.color.r * (tint.r / 255.0f) * scale),
                        toByte(p.color.g * (tint.g / 255.0f) * scale),
                        toByte(p.color.b * (tint.b / 255.0f) * scale), toByte(alpha));
    q.bl.color = q.br.color = q.tl.color = q.tr.color = color;
    // 3. The whole picture; texture row 0 is its top row.
    q.bl.texCoord = Vec2(0, 1);
    q.br.texCoord = Vec2(1, 1);
    q.tl.texCoord = Vec2(0, 0);
    q.tr.texCoord = Vec2(1, 0);
    return q;
}

void ParticleEmitter::draw(Renderer* renderer, const AffineTransform& worldTransform) {
    if (!renderer || particles_.empty()) {
        return;
    }
    // Inverts the very transform that makeQuad applies to the corners, so for free particles the
    // two cancel out and the world origin is preserved.
    const AffineTransform worldToNode = worldTransform.inverted();
    const AffineTransform parentToNode = getInverseLocalTransform();
    // A member rather than a local, so its storage is reused from frame to frame.
    quads_.clear();
    for (const Particle& p : particles_) {
        if (p.size > 0.0f) {
            quads_.push_back(makeQuad(p, drawnPosition(p, worldToNode, parentToNode), worldTransform));
        }
    }
    if (quads_.empty()) {
        return;
    }
    DrawState state;
    // A white texture leaves the vertex colours unchanged, which draws plain coloured squares.
    state.texture = texture_ ? texture_->getName() : renderer->getWhiteTexture();
    state.blend = blend_;
    renderer->drawQuads(quads_.data(), quads_.size(), state);
}

} // namespace engine
