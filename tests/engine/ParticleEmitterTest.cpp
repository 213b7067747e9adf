/*
 * Runs particle systems frame by frame on a live scene and compares particle counts and positions
 * with values worked out by hand from the settings. The fixture writes each emitter file from a
 * set of default fields plus the changes a test names, loads it back by name and adds the system
 * to the running scene, so file reading, emission and motion are exercised together. Other tests
 * hand text straight to the configuration reader or the picture decoder and need neither files nor
 * a scene. Input that must be refused is checked through the captured log as well as the null
 * result. Frames and the standard random generator are shared by the systems on the scene, so
 * several tests depend on what has been removed or seeded before they step.
 */
#include "particles/ParticleEmitter.h"
#include "base/RefPtr.h"
#include "core/Stage.h"
#include "particles/EmbeddedImageData.h"
#include "render/Bitmap.h"
#include "scene/Scene.h"
#include "support/EmitterFiles.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "system/Files.h"
#include "system/PropertyList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

using namespace engine;
using namespace testing_support;

namespace {

// For the tests that need files or running frames. The configuration and picture tests further
// down use plain TEST, since their input is text held in memory.
class ParticleEmitterTest : public EngineFixture {
protected:
    // The base fixture comes first, since the rest works on the engine it prepares. The asset root
    // is the temporary directory, which lets a test load what it has just written by its bare file
    // name.
    void SetUp() override {
        EngineFixture::SetUp();
        Files::getInstance()->setAssetRoot(assets_.path());
        Files::getInstance()->setSearchPaths({});
        scene_ = Scene::create();
        Stage::getInstance()->startWithScene(scene_);
        // A scene handed to the stage starts running at the next frame. Without this step the
        // first frame of a test would go into starting the scene, and systems added before it
        // would not yet be on a running scene.
        step();
        // The variances draw on the standard generator, so a fixed seed gives a test the same
        // particles whichever tests ran before it.
        std::srand(1);
    }

    // A system from an emitter file with the default fields changed by `changes`, on the running scene.
    ParticleEmitter* addSystem(const EmitterFields& changes, Node* parent = nullptr) {
        // The changes are laid over a fresh copy of the defaults: a key already there gets the new
        // value, a key not there is added.
        EmitterFields fields = defaultEmitterFields();
        for (const auto& [key, value] : changes) {
            fields[key] = value;
        }
        // The same file name is written over at each call, so systems made one after another can
        // have different settings. This works because each system is created from the file as it
        // stands at that moment.
        assets_.write("effect.plist", emitterPlist(fields));
        ParticleEmitter* system = ParticleEmitter::create("effect.plist");
        // A refused file gives null, which is passed back for the caller to assert on.
        if (system) {
            (parent ? parent : scene_.get())->addChild(system);
        }
        return system;
    }

    // Steps until the system's first particle is born (a system emits one particle per interval).
    void stepUntilBorn(ParticleEmitter* system) {
        // The bound of 600 frames, 10 s at 1/60 s each, ends the wait for a system that does not
        // emit. One particle living 1 s is born after about 60 of them.
        for (int i = 0; i < 600 && system->getParticleCount() == 0; ++i) {
            step();
        }
        // Exactly one, so that index 0 of the positions is the particle the caller means. A fatal
        // failure here leaves this helper but not the test that called it.
        ASSERT_EQ(system->getParticleCount(), 1u);
    }

    // Holds the emitter files for the length of one test, so a file left by one test is not found
    // by the next.
    TempDir assets_;
    // A counted reference of the fixture's own, which keeps the pointer valid for the tests across
    // frames, whatever the stage does with its own.
    RefPtr<Scene> scene_;
};

// The rate is the particle limit divided by the lifespan, so a system fills up just as its first
// particles begin to die.
TEST_F(ParticleEmitterTest, EmitsMaxParticlesPerLifespanAndNeverMore) {
    // 100 particles living 2 s: 50 born per second.
    ParticleEmitter* system = addSystem({{"particleLifespan", real(2)}});
    ASSERT_NE(system, nullptr);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 50.0f);
    advance(1.0f);
    // Births fall on whole frames, so the count may be one off the exact product of rate and time.
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 50.0, 1.0);
    // The highest count over the run is kept, not the last one, because the limit has to hold in
    // each frame.
    std::size_t most = 0;
    // 240 frames are 4 s. With the second already run that makes 5 s, well past the 2 s the system
    // needs to fill.
    for (int frame = 0; frame < 240; ++frame) {
        step();
        most = std::max(most, system->getParticleCount());
    }
    EXPECT_LE(most, 100u);
    EXPECT_GE(most, 99u);
    // Reaching the limit does not end emission; this system has no duration to end it.
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleEmitterTest, SystemOffStageDoesNotRun) {
    ParticleEmitter* system = addSystem({{"particleLifespan", real(1)}});
    ASSERT_NE(system, nullptr);
    // Leaving the scene gives up the parent's reference. This one keeps the system alive until it
    // is added again.
    RefPtr<ParticleEmitter> held(system);
    system->removeFromParent(false);
    advance(1.0f);
    EXPECT_EQ(system->getParticleCount(), 0u);
    scene_->addChild(system);
    advance(0.5f);
    // The default 100 particles living 1 s give 100 births per second, so 0.5 s gives 50. A system
    // that made up for its second off stage would be full at 100 instead.
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 50.0, 1.0);
}

// Both systems emit 100 particles per second that live 1 s, so the brief one stops at 0.5 s and
// its last particle dies at about 1.5 s.
TEST_F(ParticleEmitterTest, DurationEndsEmissionAndParticlesLiveOut) {
    // Endless systems go on; a 0.5 s system stops and its particles live their last second.
    ParticleEmitter* endless = addSystem({});
    ParticleEmitter* brief = addSystem({{"duration", real(0.5)}});
    ASSERT_NE(endless, nullptr);
    ASSERT_NE(brief, nullptr);
    advance(0.6f);
    EXPECT_TRUE(endless->isActive());
    EXPECT_FALSE(brief->isActive());
    // At 0.6 s none of the particles is 1 s old yet, so this is still the full number born, about
    // 0.5 × 100.
    const std::size_t atStop = brief->getParticleCount();
    EXPECT_NEAR(static_cast<double>(atStop), 51.0, 2.0);
    // Now at 0.9 s: the count may not grow after the stop, yet the particles must not vanish with
    // it.
    advance(0.3f);
    EXPECT_LE(brief->getParticleCount(), atStop);
    EXPECT_GT(brief->getParticleCount(), 0u);
    // Now at 1.6 s, past the 1.5 s at which the last particle dies. Finished means both stopped
    // and empty.
    advance(0.7f);
    EXPECT_TRUE(brief->isFinished());
    // Without auto-removal a finished system stays where it is.
    EXPECT_EQ(brief->getParent(), scene_.get());
    advance(5.0f);
    EXPECT_TRUE(endless->isActive());
    // Full: each frame's births replace the particles that died in the frame before.
    EXPECT_GE(endless->getParticleCount(), 97u);
    EXPECT_LE(endless->getParticleCount(), 100u);
}

// Removal waits for the last particle, not for the end of emission: 0.2 s of emission and 1 s of
// life put it at about 1.2 s, between the checks at 1.0 s and 1.3 s.
TEST_F(ParticleEmitterTest, FinishedSystemRemovesItselfWhenAsked) {
    ParticleEmitter* brief = addSystem({{"duration", real(0.2)}});
    ParticleEmitter* endless = addSystem({});
    ASSERT_NE(brief, nullptr);
    ASSERT_NE(endless, nullptr);
    brief->setName("spark");
    brief->setRemoveWhenDone(true);
    endless->setName("glow");
    endless->setRemoveWhenDone(true);
    advance(1.0f);
    // The lookup goes by name because a system that has removed itself may be destroyed, which
    // would leave the pointer dangling.
    EXPECT_NE(scene_->getChildByName("spark"), nullptr);
    advance(0.3f);
    EXPECT_EQ(scene_->getChildByName("spark"), nullptr);
    // An endless system finishes once it is stopped and its particles are gone.
    EXPECT_NE(scene_->getChildByName("glow"), nullptr);
    // Particles born just before the stop live 1 s more, so the system is still there 0.5 s later
    // and gone after 1.1 s.
    endless->stopEmitting();
    advance(0.5f);
    EXPECT_NE(scene_->getChildByName("glow"), nullptr);
    advance(0.6f);
    EXPECT_EQ(scene_->getChildByName("glow"), nullptr);
    // Two more frames pass with both systems gone, so that a call still made to a removed one has
    // the chance to show.
    step(2);
}

// Emission ended at 0.3 s, but at 0.5 s its particles, living 1 s, are still there; the restart
// therefore has something to drop.
TEST_F(ParticleEmitterTest, ResetDropsParticlesAndEmitsAgain) {
    ParticleEmitter* system = addSystem({{"duration", real(0.3)}});
    ASSERT_NE(system, nullptr);
    advance(0.5f);
    ASSERT_FALSE(system->isActive());
    system->restart();
    EXPECT_TRUE(system->isActive());
    // Read without a step in between: the particles go within the call itself, not at the next
    // frame.
    EXPECT_EQ(system->getParticleCount(), 0u);
    advance(0.2f);
    // 0.2 s at 100 per second. Particles kept from before would raise the count to about 50, and a
    // duration clock not set back would have given none.
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 20.0, 1.0);
}

// One row of the motion table. The fields are laid over the defaults, and the name labels a
// failure.
struct MotionCase {
    const char* name;
    EmitterFields fields;
    // Where the particle is after 31 advances of 1/60 s (its birth frame and 30 more).
    float x, y;
};

TEST_F(ParticleEmitterTest, GravityAndRadialMotionFollowTheirSettings) {
    // One particle living 1 s, so that the first is born after 1 s and alone.
    const float t = 31.0f / 60.0f;
    // Summed by frames: after n steps the speed is n·g·dt, and 1 + 2 + … + 31 = 496, which gives
    // -13.78. The smooth formula g·t²/2 gives -13.35, further off than the 0.3 allowed, so the
    // order of the two updates matters here.
    const float fallen = -100.0f / 3600.0f * 31.0f * 32.0f / 2.0f; // v += g·dt, then p += v·dt
    // 180° per second for 31/60 s is 93°.
    const float turned = 93.0f * std::numbers::pi_v<float> / 180.0f;
    // The radius runs evenly from 100 to 0 over the particle's life of 1 s, so 48.33 is left after
    // 31/60 s.
    const float radius = 100.0f - 100.0f * t;
    // A setting that a row leaves out keeps its default, under which a particle rests at the
    // emitter. In the radial row the speed gives 5.17 and the push, summed over 30 frames, 7.75,
    // so x is 12.92.
    const MotionCase cases[] = {
        {"speed along the angle", {{"speed", real(60)}, {"angle", real(90)}}, 0.0f, 60.0f * t},
        {"made with y pointing down",
         {{"speed", real(60)}, {"angle", real(90)}, {"yCoordFlipped", integer(-1)}},
         0.0f,
         -60.0f * t},
        {"gravity from rest", {{"gravityy", real(-100)}}, 0.0f, fallen},
        {"radial acceleration",
         {{"speed", real(10)}, {"radialAcceleration", real(60)}},
         // No push on the birth frame: the particle starts on the emitter itself.
         10.0f * t + 60.0f / 3600.0f * 30.0f * 31.0f / 2.0f,
         0.0f},
        {"circling inwards",
         {{"emitterType", integer(1)},
          {"maxRadius", real(100)},
          {"minRadius", real(0)},
          {"rotatePerSecond", real(180)}},
         radius * std::cos(turned),
         radius * std::sin(turned)},
    };
    for (const MotionCase& c : cases) {
        EmitterFields fields = c.fields;
        // With a limit of one, the next birth is a full second after the first. The 30 steps below
        // end before it, so the particle measured is the first one.
        fields["maxParticles"] = integer(1);
        ParticleEmitter* system = addSystem(fields);
        ASSERT_NE(system, nullptr) << c.name;
        // Ends on the birth frame, which already moves the particle; that is the first of the 31
        // advances.
        stepUntilBorn(system);
        step(30);
        const Vec2 at = system->getParticlePositions().at(0);
        EXPECT_NEAR(at.x, c.x, 0.3f) << c.name;
        EXPECT_NEAR(at.y, c.y, 0.3f) << c.name;
        system->removeFromParent();
    }
}

TEST_F(ParticleEmitterTest, PositionTypeDecidesWhichMovesTakeParticlesAlong) {
    struct Case {
        ParticlePositionType type;
        // World-space shift of a resting particle when the system, then its parent, move by (10, 0).
        float afterSystemMove, afterParentMove;
    };
    // Both columns count from the same starting point, so the second includes the first move: a
    // grouped particle shifts by 10 with the system and by 10 more with the parent.
    const Case cases[] = {
        {ParticlePositionType::Free, 0.0f, 0.0f},
        {ParticlePositionType::Relative, 0.0f, 10.0f},
        {ParticlePositionType::Grouped, 10.0f, 20.0f},
    };
    for (const Case& c : cases) {
        Node* parent = Node::create();
        scene_->addChild(parent);
        ParticleEmitter* system = addSystem({{"maxParticles", integer(1)}}, parent);
        ASSERT_NE(system, nullptr);
        // Set before the first birth, so that the particle is born under the type being tested.
        system->setPositionType(c.type);
        system->setPosition(50, 50);
        stepUntilBorn(system);
        // Particle positions are given in the system's own space. For a particle to stay put in
        // the world while its system moves by 10, its local x must change by -10, so the positions
        // are fetched again at each call.
        auto worldX = [system] { return system->toWorld(system->getParticlePositions().at(0)).x; };
        const float before = worldX();
        EXPECT_FLOAT_EQ(before, 50.0f);
        // No frame is stepped between a move and its reading: the positions have to be right at
        // once, not after the next update.
        system->setPosition(60, 50);
        EXPECT_FLOAT_EQ(worldX() - before, c.afterSystemMove) << static_cast<int>(c.type);
        parent->setPosition(10, 0);
        EXPECT_FLOAT_EQ(worldX() - before, c.afterParentMove) << static_cast<int>(c.type);
        parent->removeFromParent();
    }
}

TEST_F(ParticleEmitterTest, SeedOfTheStandardGeneratorRepeatsARun) {
    const EmitterFields varied = {{"speed", real(50)},
                                  {"speedVariance", real(40)},
                                  {"angleVariance", real(180)},
                                  {"particleLifespanVariance", real(0.5)}};
    auto run = [&](unsigned seed) {
        // Seeded before the system exists, so that whatever it draws comes from the start of the
        // sequence.
        std::srand(seed);
        ParticleEmitter* system = addSystem(varied);
        advance(0.5f);
        std::vector<Vec2> positions = system->getParticlePositions();
        // A system left on the scene would go on drawing from the same generator and shift the
        // numbers the next run gets.
        system->removeFromParent();
        return positions;
    };
    const std::vector<Vec2> first = run(42);
    // Two empty runs would also compare equal and prove nothing.
    ASSERT_FALSE(first.empty());
    // Compared exactly, without a tolerance: the same draws over the same frames must give the
    // same floats.
    EXPECT_EQ(run(42), first);
    EXPECT_NE(run(43), first);
}

TEST_F(ParticleEmitterTest, BlendFactorsFromTheFileSuitPremultipliedColours) {
    // Straight-alpha source factors become ONE for premultiplied colours; others stay as written.
    ParticleEmitter* additive =
        addSystem({{"blendFuncSource", integer(770)}, {"blendFuncDestination", integer(1)}});
    ParticleEmitter* over =
        addSystem({{"blendFuncSource", integer(1)}, {"blendFuncDestination", integer(771)}});
    ASSERT_NE(additive, nullptr);
    ASSERT_NE(over, nullptr);
    // The change to ONE belongs to the emitter, not to the reading of the file: a configuration
    // read by itself keeps straight-alpha factors, as the bare one in the next test shows.
    EXPECT_EQ(additive->getBlendFunc(), (BlendFunc{BlendFactor::ONE, BlendFactor::ONE}));
    EXPECT_EQ(over->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
}

TEST(EmitterConfigTest, EveryKeyLandsInItsSetting) {
    // Each key with a value of its own, so that a misspelt key shows as the wrong value.
    const struct {
        const char* key;
        float value;
        // Lambdas without captures convert to this plain function pointer, so each row carries its
        // own way to the setting.
        float (*read)(const EmitterConfig&);
    } keys[] = {
        {"duration", 3, [](const EmitterConfig& c) { return c.duration; }},
        {"sourcePositionx", 4, [](const EmitterConfig& c) { return c.position.x; }},
        {"sourcePositiony", 5, [](const EmitterConfig& c) { return c.position.y; }},
        {"sourcePositionVariancex", 6, [](const EmitterConfig& c) { return c.positionVariance.x; }},
        {"sourcePositionVariancey", 7, [](const EmitterConfig& c) { return c.positionVariance.y; }},
        {"angle", 8, [](const EmitterConfig& c) { return c.angle; }},
        {"angleVariance", 9, [](const EmitterConfig& c) { return c.angleVariance; }},
        {"particleLifespan", 10, [](const EmitterConfig& c) { return c.lifespan; }},
        {"particleLifespanVariance", 11, [](const EmitterConfig& c) { return c.lifespanVariance; }},
        {"startParticleSize", 12, [](const EmitterConfig& c) { return c.startSize; }},
        {"startParticleSizeVariance", 13, [](const EmitterConfig& c) { return c.startSizeVariance; }},
        {"finishParticleSize", 14, [](const EmitterConfig& c) { return c.endSize; }},
        {"finishParticleSizeVariance", 15, [](const EmitterConfig& c) { return c.endSizeVariance; }},
        {"rotationStart", 16, [](const EmitterConfig& c) { return c.startSpin; }},
        {"rotationStartVariance", 17, [](const EmitterConfig& c) { return c.startSpinVariance; }},
        {"rotationEnd", 18, [](const EmitterConfig& c) { return c.endSpin; }},
        {"rotationEndVariance", 19, [](const EmitterConfig& c) { return c.endSpinVariance; }},
        {"startColorRed", 0.1f, [](const EmitterConfig& c) { return c.startColor.r; }},
        {"startColorGreen", 0.2f, [](const EmitterConfig& c) { return c.startColor.g; }},
        {"startColorBlue", 0.3f, [](const EmitterConfig& c) { return c.startColor.b; }},
        {"startColorAlpha", 0.4f, [](const EmitterConfig& c) { return c.startColor.a; }},
        {"startColorVarianceRed", 0.5f, [](const EmitterConfig& c) { return c.startColorVariance.r; }},
        {"startColorVarianceGreen", 0.6f, [](const EmitterConfig& c) { return c.startColorVariance.g; }},
        {"startColorVarianceBlue", 0.7f, [](const EmitterConfig& c) { return c.startColorVariance.b; }},
        {"startColorVarianceAlpha", 0.8f, [](const EmitterConfig& c) { return c.startColorVariance.a; }},
        {"finishColorRed", 0.15f, [](const EmitterConfig& c) { return c.endColor.r; }},
        {"finishColorGreen", 0.25f, [](const EmitterConfig& c) { return c.endColor.g; }},
        {"finishColorBlue", 0.35f, [](const EmitterConfig& c) { return c.endColor.b; }},
        {"finishColorAlpha", 0.45f, [](const EmitterConfig& c) { return c.endColor.a; }},
        {"finishColorVarianceRed", 0.55f, [](const EmitterConfig& c) { return c.endColorVariance.r; }},
        {"finishColorVarianceGreen", 0.65f, [](const EmitterConfig& c) { return c.endColorVariance.g; }},
        {"finishColorVarianceBlue", 0.75f, [](const EmitterConfig& c) { return c.endColorVariance.b; }},
        {"finishColorVarianceAlpha", 0.85f, [](const EmitterConfig& c) { return c.endColorVariance.a; }},
        {"gravityx", 20, [](const EmitterConfig& c) { return c.gravityMotion.gravity.x; }},
        {"gravityy", 21, [](const EmitterConfig& c) { return c.gravityMotion.gravity.y; }},
        {"speed", 22, [](const EmitterConfig& c) { return c.gravityMotion.speed; }},
        {"speedVariance", 23, [](const EmitterConfig& c) { return c.gravityMotion.speedVariance; }},
        {"radialAcceleration", 24, [](const EmitterConfig& c) { return c.gravityMotion.radialAccel; }},
        {"radialAccelVariance", 25,
         [](const EmitterConfig& c) { return c.gravityMotion.radialAccelVariance; }},
        {"tangentialAcceleration", 26,
         [](const EmitterConfig& c) { return c.gravityMotion.tangentialAccel; }},
        {"tangentialAccelVariance", 27,
         [](const EmitterConfig& c) { return c.gravityMotion.tangentialAccelVariance; }},
        {"maxRadius", 28, [](const EmitterConfig& c) { return c.radiusMotion.startRadius; }},
        {"maxRadiusVariance", 29, [](const EmitterConfig& c) { return c.radiusMotion.startRadiusVariance; }},
        {"minRadius", 30, [](const EmitterConfig& c) { return c.radiusMotion.endRadius; }},
        {"minRadiusVariance", 31, [](const EmitterConfig& c) { return c.radiusMotion.endRadiusVariance; }},
        {"rotatePerSecond", 32, [](const EmitterConfig& c) { return c.radiusMotion.rotatePerSecond; }},
        {"rotatePerSecondVariance", 33,
         [](const EmitterConfig& c) { return c.radiusMotion.rotatePerSecondVariance; }},
    };
    // Settings that are not plain floats. The modes and the flip differ from what absent keys
    // give, so a key that was ignored would show.
    EmitterFields fields = {{"maxParticles", integer(64)},
                            {"emitterType", integer(1)},
                            {"positionType", integer(2)},
                            {"yCoordFlipped", integer(-1)},
                            {"blendFuncSource", integer(774)},
                            {"blendFuncDestination", integer(0)},
                            {"textureFileName", string("star.png")},
                            {"textureImageData", string("H4sI")}};
    for (const auto& k : keys) {
        fields[k.key] = real(k.value);
    }
    // The text is parsed directly; the file name serves as a label and no such file is written.
    auto read = [](const EmitterFields& f) {
        return EmitterConfig::read(*PropertyList::parse(emitterPlist(f), "test.plist"), "test.plist");
    };
    std::optional<EmitterConfig> config = read(fields);
    ASSERT_TRUE(config.has_value());
    // The emitter type here is radius, yet the gravity keys are checked as well: both groups are
    // read whichever one the type selects.
    for (const auto& k : keys) {
        EXPECT_FLOAT_EQ(k.read(*config), k.value) << k.key;
    }
    EXPECT_EQ(config->maxParticles, 64);
    EXPECT_EQ(config->mode, EmitterMode::Radius);
    EXPECT_EQ(config->positionType, ParticlePositionType::Grouped);
    EXPECT_TRUE(config->yFlipped);
    EXPECT_EQ(config->blend, (BlendFunc{BlendFactor::DST_COLOR, BlendFactor::ZERO}));
    // Reading keeps the picture's name and data as written. Nothing is loaded or unpacked yet, so
    // neither has to be a real picture.
    EXPECT_EQ(config->textureFileName, "star.png");
    EXPECT_EQ(config->textureImageData, "H4sI");

    // Flags in every spelling tools write.
    const std::pair<std::string, bool> flags[] = {{"<true/>", true},     {"<false/>", false},
                                                  {string("YES"), true}, {string("false"), false},
                                                  {integer(1), true},    {real(0), false}};
    // Each value is a whole XML element, so the same flag can come as a boolean, a string or a
    // number. The particle count goes with it because a file without one is refused.
    for (const auto& [value, expected] : flags) {
        EXPECT_EQ(read({{"maxParticles", integer(1)}, {"rotationIsDir", value}})->gravityMotion.rotationIsDir,
                  expected)
            << value;
    }
    // Absent keys: endless, gravity, free, sizes kept, straight-alpha blending.
    const EmitterConfig bare = *read({{"maxParticles", integer(1)}});
    // A negative duration stands for endless emission.
    EXPECT_LT(bare.duration, 0.0f);
    EXPECT_EQ(bare.mode, EmitterMode::Gravity);
    EXPECT_EQ(bare.positionType, ParticlePositionType::Free);
    EXPECT_EQ(bare.endSize, EmitterConfig::kSizeSameAsStart);
    EXPECT_EQ(bare.blend, BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

TEST(EmitterConfigTest, PlacesSizesAndRadiiBeyondTheirBoundTakeItWithOneWarningEach) {
    // A size of 1e30 once made every particle a quad far beyond any texture or screen.
    testing_support::LogCapture log;
    // Three values lie outside the bound. The finish size of -1 lies within it and has a meaning
    // of its own, the same size as at the start, so it must come through without a warning.
    const std::optional<EmitterConfig> config =
        EmitterConfig::read(*PropertyList::parse(emitterPlist({{"maxParticles", integer(5)},
                                                               {"sourcePositionx", real(-100000)},
                                                               {"startParticleSize", real(1e30f)},
                                                               {"minRadius", real(20000)},
                                                               {"finishParticleSize", real(-1)}}),
                                                 "big.plist"),
                            "big.plist");
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->position.x, -16384.0f);
    EXPECT_EQ(config->startSize, 16384.0f);
    EXPECT_EQ(config->radiusMotion.endRadius, 16384.0f);
    EXPECT_EQ(config->endSize, EmitterConfig::kSizeSameAsStart);
    // A value brought within its bound is a warning, not an error, and the configuration is still
    // returned.
    EXPECT_EQ(log.errorCount(), 0);
    // The whole log is compared, so an extra line, or the same lines in another order, would also
    // fail.
    EXPECT_EQ(
        log.lines(),
        (std::vector<std::string>{
            "big.plist: emitter: \"sourcePositionx\" is -100000, outside -16384 to 16384; -16384 is used",
            "big.plist: emitter: \"startParticleSize\" is 1e+30, outside -16384 to 16384; 16384 is used",
            "big.plist: emitter: \"minRadius\" is 20000, outside -16384 to 16384; 16384 is used"}));
    // The system goes on with the bounded values.
    ParticleEmitter* system = ParticleEmitter::createWithConfig(*config, nullptr);
    ASSERT_NE(system, nullptr);
    // Updated by hand, without a scene or a stage to drive it.
    system->update(0.1f);
    EXPECT_LE(system->getParticleCount(), 5u);
}

// One row of the refusal table: what to write and a piece of the message it must cause.
struct MalformedCase {
    const char* name;
    // The file's text, or the changes to the default fields when `text` is empty.
    std::string text;
    // An empty value takes the key out of the file instead of changing it, which is how a missing
    // key is tested.
    EmitterFields changes;
    const char* fault;
};

TEST_F(ParticleEmitterTest, MalformedFilesAreRefusedWithOneLogLine) {
    const std::vector<std::uint8_t> jpegStart = {0xff, 0xd8, 0xff, 0xe0, 0, 16, 'J', 'F', 'I', 'F', 0};
    std::vector<std::uint8_t> gzipPicture = pack(pngBytes(1, 1, {Color4B::WHITE}), Packing::Gzip);
    // Half of a good gzip stream still begins with its header, so it is recognised as gzip and
    // fails only while unpacking.
    gzipPicture.resize(gzipPicture.size() / 2);
    const MalformedCase cases[] = {
        {"not XML", "<plist><dict><key>maxParticles", {}, "not well-formed XML"},
        {"not a property list", "<?xml version=\"1.0\"?><root/>", {}, "no <plist>"},
        {"root is an array",
         "<plist><array><integer>1</integer></array></plist>",
         {},
         "root is not a dictionary"},
        {"no particle count", "", {{"maxParticles", ""}}, "\"maxParticles\" is missing"},
        {"no particles", "", {{"maxParticles", integer(0)}}, "\"maxParticles\" is 0, not within 1 to 10000"},
        {"too many particles",
         "",
         {{"maxParticles", integer(1000000)}},
         "\"maxParticles\" is 1000000, not within"},
        {"fractional count", "", {{"maxParticles", real(2.5)}}, "\"maxParticles\" is not a whole number"},
        {"number is a dictionary", "", {{"speed", "<dict/>"}}, "\"speed\" is not a number"},
        {"number is words", "", {{"angle", string("up")}}, "\"angle\" is not a number"},
        {"flag is another word",
         "",
         {{"rotationIsDir", string("maybe")}},
         "\"rotationIsDir\" is not a number"},
        {"number with trailing text", "", {{"speed", "<real>3 px</real>"}}, "\"speed\" is not a number"},
        {"number out of range", "", {{"gravityx", "<real>1e400</real>"}}, "\"gravityx\" is not a number"},
        {"number is not finite", "", {{"duration", "<real>nan</real>"}}, "\"duration\" is not a finite"},
        {"unknown emitter type",
         "",
         {{"emitterType", integer(2)}},
         "\"emitterType\" is 2, not within 0 to 1"},
        {"unknown position type",
         "",
         {{"positionType", integer(3)}},
         "\"positionType\" is 3, not within 0 to 2"},
        {"unknown blend factor",
         "",
         {{"blendFuncSource", integer(999)}},
         "\"blendFuncSource\" is 999, not a blend factor"},
        {"picture name is a number",
         "",
         {{"textureFileName", integer(3)}},
         "\"textureFileName\" is not a string"},
        {"missing picture", "", {{"textureFileName", string("nowhere.png")}}, "nowhere.png not found"},
        {"picture data not base64", "", {{"textureImageData", string("H4sI*not*base64")}}, "not base64"},
        {"picture data cut short",
         "",
         {{"textureImageData", string(base64(gzipPicture))}},
         "damaged or cut short"},
        {"picture data of another kind", "", {{"textureImageData", string(base64(jpegStart))}}, "JPEG kind"},
    };
    for (const MalformedCase& c : cases) {
        EmitterFields fields = defaultEmitterFields();
        for (const auto& [key, value] : c.changes) {
            if (value.empty()) {
                fields.erase(key);
            } else {
                fields[key] = value;
            }
        }
        // The write returns the path of the file, which the log line is then searched for.
        const std::string path = assets_.write("bad.plist", c.text.empty() ? emitterPlist(fields) : c.text);
        // A new capture for each row, so its counts cover that row's load alone.
        LogCapture log;
        EXPECT_EQ(ParticleEmitter::create("bad.plist"), nullptr) << c.name;
        // Exactly one error: the level that finds the fault reports it, and those above pass on
        // the null without a line of their own.
        EXPECT_EQ(log.errorCount(), 1) << c.name;
        EXPECT_EQ(log.count(path), 1) << c.name;
        EXPECT_TRUE(log.contains(c.fault)) << c.name << ": " << (log.lines().empty() ? "" : log.lines()[0]);
    }
    LogCapture log;
    EXPECT_EQ(ParticleEmitter::create("absent.plist"), nullptr);
    EXPECT_TRUE(log.contains("absent.plist: particle file not found"));
}

TEST(EmbeddedImageDataTest, PngDataIsReadPackedOrNot) {
    // The second pixel is half transparent to make premultiplication visible: its blue becomes 255
    // × 128 / 255 = 128, while the opaque first pixel keeps its values.
    const std::vector<Color4B> pixels = {{255, 0, 0, 255}, {0, 0, 255, 128}};
    const std::vector<std::uint8_t> png = pngBytes(2, 1, pixels);
    for (Packing packing : {Packing::None, Packing::Gzip, Packing::Zlib}) {
        std::string text = base64(pack(png, packing));
        // Exporters break long lines and may drop the padding.
        text.insert(text.size() / 2, "\n  ");
        // Base64 ends in at most two padding signs. The loop takes off however many this length
        // gave, possibly none.
        while (!text.empty() && text.back() == '=') {
            text.pop_back();
        }
        Bitmap* image = EmbeddedImageData::decode(text, "test");
        ASSERT_NE(image, nullptr) << static_cast<int>(packing);
        EXPECT_EQ(image->getWidth(), 2);
        EXPECT_EQ(image->getHeight(), 1);
        EXPECT_EQ(image->getPixel(0, 0), (Color4B{255, 0, 0, 255}));
        // Premultiplied on load.
        EXPECT_EQ(image->getPixel(1, 0), (Color4B{0, 0, 128, 128}));
    }
}

TEST(EmbeddedImageDataTest, DamagedOrHostileDataIsRefused) {
    // One byte more than the limit, the smallest size that must be refused. Equal bytes pack very
    // small, so the limit has to be checked against the unpacked size.
    const std::vector<std::uint8_t> zeros(EmbeddedImageData::kMaxUnpackedBytes + 1, 0);
    const std::vector<std::uint8_t> png = pngBytes(1, 1, {Color4B::WHITE});
    std::vector<std::uint8_t> brokenPng = png;
    // 20 bytes hold the 8-byte signature, the length and type of the first chunk (4 each) and 4
    // bytes of its data. The chunk claims 13, which is the fault expected below.
    brokenPng.resize(20);
    // In the row with text after padding, the single byte 1 encodes as "AQ==", so the added "AA"
    // puts digits behind the end marks.
    struct Case {
        const char* name;
        std::string text;
        const char* fault;
    } cases[] = {
        {"empty", "", "not base64"},
        {"one stray digit", base64(png) + "A", "not base64"},
        {"text after padding", base64({1}) + "AA", "not base64"},
        {"packed bomb", base64(pack(zeros, Packing::Gzip)), "unpacks to more than"},
        {"GIF", base64({'G', 'I', 'F', '8', '9', 'a'}), "GIF kind"},
        {"broken PNG", base64(brokenPng), "PNG chunk \"IHDR\" at byte 8 claims 13 bytes"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // The second argument is just the name the log line must carry; no file is opened for it.
        EXPECT_EQ(EmbeddedImageData::decode(c.text, "effect.plist"), nullptr) << c.name;
        EXPECT_EQ(log.errorCount(), 1) << c.name;
        EXPECT_TRUE(log.contains("effect.plist")) << c.name;
        EXPECT_TRUE(log.contains(c.fault)) << c.name;
    }
}

} // namespace
