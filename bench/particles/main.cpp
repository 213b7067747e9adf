// Cost of particle systems: one endless gravity system, kept full (N live particles), advanced by frames
// of 1/60 s. Reports ns_per_particle, nanoseconds per live particle per frame, for
//   Simulate            update(dt) alone (birth, motion, colour, size and spin, death)
//   SimulateAndDraw     update(dt), then the frame drawn on the headless GLES 2 context (one draw call)
//                       and waited for: dominated by Mesa's software rasteriser, which fills 16-pixel
//                       blended quads on the CPU
//   Reference           the same system written plainly: the same births, motion, colour, size, spin,
//                       ageing and deaths as update(dt), in a bare array
//   ReferenceAndDraw    Reference, then its quads built and drawn straight on the device in one draw
//                       call and waited for: the same work as SimulateAndDraw without the engine
// All figures are wall time (a drawn frame counts until the GL driver has finished it).
#include "HeadlessGLContext.h"
#include "base/AutoreleasePool.h"
#include "particles/ParticleEmitter.h"
#include "render/GlesRenderDevice.h"
#include "render/Renderer.h"
#include "render/Shader.h"
#include "render/ShaderLibrary.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

using namespace engine;
using desktop::HeadlessGLContext;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Untimed frames before each case's timed ones (caches, the driver's first draws, the CPU's clock), so that
// the case the run starts with is not the one that pays for them.
constexpr int kWarmUpFrames = 60;

EmitterConfig fullSystem(int particles) {
    EmitterConfig c;
    c.maxParticles = particles;
    c.lifespan = 2.0f;
    c.lifespanVariance = 0.5f;
    c.angle = 90.0f;
    c.angleVariance = 30.0f;
    c.positionVariance = Vec2(100.0f, 20.0f);
    c.startSize = 16.0f;
    c.startSizeVariance = 4.0f;
    c.endSize = 4.0f;
    c.startSpinVariance = 90.0f;
    c.endSpin = 180.0f;
    c.startColor = Color4F(1.0f, 0.8f, 0.2f, 1.0f);
    c.endColor = Color4F(1.0f, 0.2f, 0.0f, 0.0f);
    c.gravityMotion.gravity = Vec2(0.0f, -60.0f);
    c.gravityMotion.speed = 120.0f;
    c.gravityMotion.speedVariance = 30.0f;
    c.gravityMotion.radialAccel = 10.0f;
    c.gravityMotion.tangentialAccel = 5.0f;
    return c;
}

// A system of N particles, run until it has been full for a while.
RefPtr<ParticleEmitter> makeFullSystem(int particles) {
    std::srand(7);
    RefPtr<ParticleEmitter> system = ParticleEmitter::createWithConfig(fullSystem(particles), nullptr);
    system->setPosition(320, 300);
    for (int frame = 0; frame < 300; ++frame) {
        system->update(kFrame);
    }
    AutoreleasePool::framePool().clear();
    return system;
}

void reportPerParticle(benchmark::State& state, std::size_t live) {
    state.counters["ns_per_particle"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(live),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Simulate(benchmark::State& state) {
    RefPtr<ParticleEmitter> system = makeFullSystem(static_cast<int>(state.range(0)));
    for (int i = 0; i < kWarmUpFrames; ++i) {
        system->update(kFrame);
    }
    for (auto _ : state) {
        system->update(kFrame);
    }
    reportPerParticle(state, system->getParticleCount());
}

// One headless context and GLES 2 device for every drawing case of the run.
HeadlessGLContext* sharedContext() {
    static HeadlessGLContext* context = [] {
        auto* c = new HeadlessGLContext();
        return c->create(640, 1066) ? c : nullptr;
    }();
    return context;
}

GlesRenderDevice& sharedDevice() {
    static GlesRenderDevice* device = [] {
        auto* d = new GlesRenderDevice();
        RenderDevice::install(d);
        return d;
    }();
    return *device;
}

// Pixels of the last frame that are not the clear colour: both drawing cases must cover alike.
double litPixels(GlesRenderDevice& device) {
    std::vector<std::uint8_t> pixels(640 * 1066 * 4);
    device.readPixels(0, 0, 640, 1066, pixels.data());
    std::size_t lit = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        lit += (pixels[i] | pixels[i + 1] | pixels[i + 2]) != 0;
    }
    return static_cast<double>(lit);
}

void BM_SimulateAndDraw(benchmark::State& state) {
    HeadlessGLContext* context = sharedContext();
    if (!context) {
        state.SkipWithError("no headless GLES 2 context");
        return;
    }
    GlesRenderDevice& device = sharedDevice();
    Renderer renderer(device);
    renderer.init(*engine::ShaderLibrary::getInstance());
    renderer.setWindowTarget(context->getFramebuffer(), Rect(0, 0, 640, 1066), Size(640, 1066));
    RefPtr<ParticleEmitter> system = makeFullSystem(static_cast<int>(state.range(0)));
    const auto frame = [&] {
        system->update(kFrame);
        renderer.beginFrame();
        system->visit(&renderer, AffineTransform::IDENTITY, false);
        renderer.endFrame();
        device.finish();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) {
        frame();
    }
    for (auto _ : state) {
        frame();
    }
    state.counters["draw_calls"] = renderer.getDrawCalls();
    state.counters["lit_pixels"] = litPixels(device);
    reportPerParticle(state, system->getParticleCount());
}

// The reference: the same system written as plainly as it can be, doing the same work per frame as
// the engine's emitter with this configuration: births at the emission rate with the same random
// variations (start and end colour, size, spin, angle, speed, accelerations), motion under gravity with
// radial and tangential acceleration, colour, size and spin toward their end values, ageing and deaths;
// and, for drawing, one turned, tinted quad per particle handed to the device in one draw.
struct Point {
    Vec2 position, velocity;
    Color4F color, colorDelta;
    float size, sizeDelta, spin, spinDelta, life, radialAccel, tangentialAccel;
};

float random11() {
    return static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX) * 2.0f - 1.0f;
}

float vary(float base, float variance) {
    return base + variance * random11();
}

float clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

std::uint8_t toByte(float value) {
    return value <= 0.0f ? 0 : value >= 1.0f ? 255 : static_cast<std::uint8_t>(value * 255.0f + 0.5f);
}

class ReferenceSystem {
public:
    explicit ReferenceSystem(const EmitterConfig& config)
        : c_(config) {
        points_.reserve(static_cast<std::size_t>(c_.maxParticles));
        rate_ = static_cast<float>(c_.maxParticles) / c_.lifespan;
        for (int frame = 0; frame < 300; ++frame) {
            update(kFrame);
        }
    }

    void update(float dt) {
        // Births due at the emission rate, up to the capacity.
        const std::size_t capacity = static_cast<std::size_t>(c_.maxParticles);
        if (points_.size() < capacity) {
            counter_ += dt;
        }
        const float interval = 1.0f / rate_;
        const float births = std::floor(counter_ / interval);
        std::size_t due = capacity - points_.size();
        if (births < static_cast<float>(due)) {
            due = static_cast<std::size_t>(births);
            counter_ -= births * interval;
        } else {
            counter_ = 0.0f;
        }
        for (std::size_t i = 0; i < due; ++i) {
            points_.push_back(birth());
        }
        // Motion, colour, size, spin and ageing; then the dead go.
        for (Point& p : points_) {
            p.life -= dt;
            if (p.life <= 0.0f) {
                continue;
            }
            const Vec2 radial = p.position.normalized();
            const Vec2 accel = radial * p.radialAccel + Vec2(-radial.y, radial.x) * p.tangentialAccel +
                               c_.gravityMotion.gravity;
            p.velocity += accel * dt;
            p.position += p.velocity * dt;
            p.color.r += p.colorDelta.r * dt;
            p.color.g += p.colorDelta.g * dt;
            p.color.b += p.colorDelta.b * dt;
            p.color.a += p.colorDelta.a * dt;
            p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
            p.spin += p.spinDelta * dt;
        }
        std::erase_if(points_, [](const Point& p) { return p.life <= 0.0f; });
    }

    // One quad per particle about the system's position, turned by its spin, colour premultiplied.
    void buildQuads(const Vec2& at) {
        quads_.clear();
        for (const Point& p : points_) {
            const float half = p.size * 0.5f;
            const float turn = -p.spin * (3.14159265f / 180.0f);
            const float cs = std::cos(turn) * half;
            const float sn = std::sin(turn) * half;
            const Vec2 center = at + p.position;
            const float alpha = clamp01(p.color.a);
            const Color4B color(toByte(p.color.r * alpha), toByte(p.color.g * alpha),
                                toByte(p.color.b * alpha), toByte(alpha));
            Quad q;
            q.bl = {center + Vec2(-cs + sn, -sn - cs), color, Vec2(0, 1)};
            q.br = {center + Vec2(cs + sn, sn - cs), color, Vec2(1, 1)};
            q.tl = {center + Vec2(-cs - sn, -sn + cs), color, Vec2(0, 0)};
            q.tr = {center + Vec2(cs - sn, sn + cs), color, Vec2(1, 0)};
            quads_.push_back(q);
        }
    }

    const std::vector<Quad>& quads() const { return quads_; }
    std::size_t size() const { return points_.size(); }

private:
    Point birth() {
        Point p{};
        p.life = std::max(0.0f, vary(c_.lifespan, c_.lifespanVariance));
        const float life = p.life > 0.0f ? p.life : 1.0f;
        p.position = Vec2(c_.positionVariance.x * random11(), c_.positionVariance.y * random11());
        auto color = [](const Color4F& base, const Color4F& variance) {
            return Color4F(clamp01(vary(base.r, variance.r)), clamp01(vary(base.g, variance.g)),
                           clamp01(vary(base.b, variance.b)), clamp01(vary(base.a, variance.a)));
        };
        p.color = color(c_.startColor, c_.startColorVariance);
        const Color4F end = color(c_.endColor, c_.endColorVariance);
        p.colorDelta = Color4F((end.r - p.color.r) / life, (end.g - p.color.g) / life,
                               (end.b - p.color.b) / life, (end.a - p.color.a) / life);
        p.size = std::max(0.0f, vary(c_.startSize, c_.startSizeVariance));
        p.sizeDelta = (std::max(0.0f, vary(c_.endSize, c_.endSizeVariance)) - p.size) / life;
        p.spin = vary(c_.startSpin, c_.startSpinVariance);
        p.spinDelta = (vary(c_.endSpin, c_.endSpinVariance) - p.spin) / life;
        const float angle = vary(c_.angle, c_.angleVariance) * (3.14159265f / 180.0f);
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) *
                     vary(c_.gravityMotion.speed, c_.gravityMotion.speedVariance);
        p.radialAccel = vary(c_.gravityMotion.radialAccel, c_.gravityMotion.radialAccelVariance);
        p.tangentialAccel = vary(c_.gravityMotion.tangentialAccel, c_.gravityMotion.tangentialAccelVariance);
        return p;
    }

    EmitterConfig c_;
    std::vector<Point> points_;
    std::vector<Quad> quads_;
    float rate_ = 0.0f;
    float counter_ = 0.0f;
};

void BM_Reference(benchmark::State& state) {
    std::srand(7);
    ReferenceSystem system(fullSystem(static_cast<int>(state.range(0))));
    for (int i = 0; i < kWarmUpFrames; ++i) {
        system.update(kFrame);
    }
    for (auto _ : state) {
        system.update(kFrame);
        benchmark::ClobberMemory();
    }
    reportPerParticle(state, system.size());
}

// The reference's frame drawn straight on the device: its quads, indexed, in one draw call.
void BM_ReferenceAndDraw(benchmark::State& state) {
    HeadlessGLContext* context = sharedContext();
    if (!context) {
        state.SkipWithError("no headless GLES 2 context");
        return;
    }
    GlesRenderDevice& device = sharedDevice();
    RefPtr<Shader> program = ShaderLibrary::getInstance()->getShader(Shader::SHADER_POSITION_TEXTURE_COLOR);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    const unsigned int texture = device.createTexture(white, 1, 1, engine::PixelFormat::Rgba8888);
    const Rect viewport(0, 0, 640, 1066);
    const std::array<float, 16> projection = {2.0f / 640, 0, 0,  0, 0,  2.0f / 1066, 0, 0,
                                              0,          0, -1, 0, -1, -1,          0, 1};
    std::srand(7);
    ReferenceSystem system(fullSystem(static_cast<int>(state.range(0))));
    // The quads go through the device's index buffer, made once (as the renderer's do).
    const auto frame = [&] {
        system.update(kFrame);
        system.buildQuads(Vec2(320, 300));
        device.bindFramebuffer(context->getFramebuffer(), viewport);
        device.resetState();
        device.clear(Color4F(0, 0, 0, 1));
        // A version no renderer uses, so the program loads this projection.
        program->use(projection.data(), std::numeric_limits<std::uint64_t>::max());
        device.bindTexture(0, texture);
        device.setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
        device.drawQuads(&system.quads().front().bl, system.quads().size());
        device.finish();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) {
        frame();
    }
    for (auto _ : state) {
        frame();
    }
    device.deleteTexture(texture);
    state.counters["draw_calls"] = 1;
    state.counters["lit_pixels"] = litPixels(device);
    reportPerParticle(state, system.size());
}

} // namespace

// Wall time throughout: a drawn frame counts until the GL driver has finished it, and the rasteriser's
// threads are not the caller's CPU time.
BENCHMARK(BM_Reference)->Arg(1000)->Arg(10000)->UseRealTime();
BENCHMARK(BM_Simulate)->Arg(1000)->Arg(10000)->UseRealTime();
BENCHMARK(BM_ReferenceAndDraw)->Arg(1000)->Arg(10000)->UseRealTime();
BENCHMARK(BM_SimulateAndDraw)->Arg(1000)->Arg(10000)->UseRealTime();
BENCHMARK_MAIN();
