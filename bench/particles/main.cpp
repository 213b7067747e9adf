// Cost of particle systems: one endless gravity system, kept full (N live particles), advanced by frames
// of 1/60 s. Reports ns_per_particle, nanoseconds per live particle per frame, for
//   Simulate            update(dt) alone (birth, motion, colour, size and spin, death)
//   SimulateAndDraw     update(dt), then the frame drawn on the headless GLES 2 context (one draw call)
//                       and waited for: dominated by Mesa's software rasteriser, which fills 16-pixel
//                       blended quads on the CPU
//   Reference           a plain loop over N points doing the least a system must: velocity and position
//                       under gravity, colour and size toward their end values, ageing
#include "base/AutoreleasePool.h"
#include "particles/ParticleEmitter.h"
#include "platform/HeadlessGLContext.h"
#include "render/GlesRenderDevice.h"
#include "render/Renderer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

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
    for (auto _ : state) {
        system->update(kFrame);
    }
    reportPerParticle(state, system->getParticleCount());
}

void BM_SimulateAndDraw(benchmark::State& state) {
    static HeadlessGLContext* context = [] {
        auto* c = new HeadlessGLContext();
        return c->create(640, 1066) ? c : nullptr;
    }();
    if (!context) {
        state.SkipWithError("no headless GLES 2 context");
        return;
    }
    static GlesRenderDevice device;
    RenderDevice::install(&device);
    Renderer renderer(device);
    renderer.init();
    renderer.setWindowTarget(context->getFramebuffer(), Rect(0, 0, 640, 1066), Size(640, 1066));
    RefPtr<ParticleEmitter> system = makeFullSystem(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        system->update(kFrame);
        renderer.beginFrame();
        system->visit(&renderer, AffineTransform::IDENTITY, false);
        renderer.endFrame();
        device.finish();
    }
    state.counters["draw_calls"] = renderer.getDrawCalls();
    reportPerParticle(state, system->getParticleCount());
}

struct Point {
    Vec2 position, velocity;
    Color4F color, colorDelta;
    float size, sizeDelta, life;
};

void BM_Reference(benchmark::State& state) {
    std::vector<Point> points(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float f = static_cast<float>(i % 97) / 97.0f;
        points[i] = {Vec2(f * 100, 0),
                     Vec2(f * 10, 120),
                     Color4F(1, 0.8f, 0.2f, 1),
                     Color4F(0, -0.3f, -0.1f, -0.5f),
                     16,
                     -6,
                     1e9f};
    }
    const Vec2 gravity(0.0f, -60.0f);
    for (auto _ : state) {
        for (Point& p : points) {
            p.life -= kFrame;
            p.velocity += gravity * kFrame;
            p.position += p.velocity * kFrame;
            p.color.r += p.colorDelta.r * kFrame;
            p.color.g += p.colorDelta.g * kFrame;
            p.color.b += p.colorDelta.b * kFrame;
            p.color.a += p.colorDelta.a * kFrame;
            p.size += p.sizeDelta * kFrame;
        }
        benchmark::DoNotOptimize(points.data());
        benchmark::ClobberMemory();
    }
    reportPerParticle(state, points.size());
}

} // namespace

BENCHMARK(BM_Reference)->Arg(1000)->Arg(10000);
BENCHMARK(BM_Simulate)->Arg(1000)->Arg(10000);
BENCHMARK(BM_SimulateAndDraw)->Arg(1000)->Arg(10000);
BENCHMARK_MAIN();
