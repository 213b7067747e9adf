// ParticleEmitter: a node that emits, moves and draws particles as an emitter file describes them
// (gravity or radial motion, colours, sizes and spins that run from start to end values, a duration or
// none). It is advanced by the scheduler while it is on stage, so it pauses with its node; a stopped
// system lets its particles live out and can remove itself when the last one is gone. All particles of
// a system share one picture, blend function and program and are drawn in one batch.
// Randomness comes from std::rand, so that seeding the standard generator repeats a run.
// Uses: base/, platform/ (files, property lists), scene/ (Node, textures), render/ (the renderer).
#pragma once

#include "base/RefPtr.h"
#include "particles/EmitterConfig.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "scene/Node.h"

#include <string>
#include <vector>

namespace engine {

class ParticleEmitter : public Node {
public:
    // A system from an emitter file found through the search paths; null with one log line naming the
    // file and the fault when it is missing or malformed or its picture cannot be had.
    static ParticleEmitter* create(const std::string& file);
    // A system from settings already read; without a texture the particles are plain squares.
    static ParticleEmitter* createWithConfig(const EmitterConfig& config, Texture* texture);
    const char* getTypeName() const override { return "ParticleEmitter"; }

    // --- Running --------------------------------------------------------------------------------
    // Ends emission; live particles go on until their lifetime is over.
    void stopEmitting();
    // Drops every particle and emits again from the start of the duration.
    void restart();
    // True while emitting.
    bool isActive() const { return active_; }
    // Not emitting and no particle left.
    bool isFinished() const { return !active_ && particles_.empty(); }
    // A finished system removes itself from its parent.
    void setRemoveWhenDone(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isRemovedWhenDone() const { return autoRemoveOnFinish_; }
    std::size_t getParticleCount() const { return particles_.size(); }
    int getTotalParticles() const { return config_.maxParticles; }
    float getEmissionRate() const { return emissionRate_; }
    float getDuration() const { return config_.duration; }
    void setPositionType(ParticlePositionType type) { config_.positionType = type; }
    ParticlePositionType getPositionType() const { return config_.positionType; }
    EmitterMode getEmitterMode() const { return config_.mode; }

    // --- Drawing --------------------------------------------------------------------------------
    Texture* getTexture() const { return texture_.get(); }
    // The blend function drawn with: the file's, adapted to premultiplied colours where they are used.
    const BlendFunc& getBlendFunc() const { return blend_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    // Where each live particle is drawn now, in the system's own space.
    std::vector<Vec2> getParticlePositions() const;

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;

protected:
    ParticleEmitter() = default;
    bool initWithConfig(const EmitterConfig& config, Texture* texture);

private:
    struct Particle {
        // Where the emitter stood at birth: in world space (free), in the parent's space (relative).
        Vec2 origin;
        // Offset from the origin, in the system's own space.
        Vec2 position;
        Color4F color;
        Color4F colorDelta;
        float size = 0.0f;
        float sizeDelta = 0.0f;
        float spin = 0.0f;
        float spinDelta = 0.0f;
        float timeToLive = 0.0f;
        // Gravity mode.
        Vec2 velocity;
        float radialAccel = 0.0f;
        float tangentialAccel = 0.0f;
        // Radius mode: the birth offset circled, the angle in radians and the radius.
        Vec2 center;
        float angle = 0.0f;
        float angleDelta = 0.0f;
        float radius = 0.0f;
        float radiusDelta = 0.0f;
    };

    void emit(float dt);
    // Where the emitter stands in the space its position type keeps particles in.
    Vec2 birthOrigin() const;
    void addParticle(const Vec2& origin);
    void initGravityMotion(Particle& p) const;
    void initRadiusMotion(Particle& p) const;
    void advance(Particle& p, float dt) const;
    void finishIfDone();
    Vec2 drawnPosition(const Particle& p, const AffineTransform& worldToNode,
                       const AffineTransform& parentToNode) const;
    Quad makeQuad(const Particle& p, const Vec2& center, const AffineTransform& worldTransform) const;

    EmitterConfig config_;
    RefPtr<Texture> texture_;
    BlendFunc blend_;
    bool premultiplied_ = true;
    std::vector<Particle> particles_;
    std::vector<Quad> quads_;
    float emissionRate_ = 0.0f;
    float emitCounter_ = 0.0f;
    float elapsed_ = 0.0f;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
};

} // namespace engine
