// Cost of running actions: 10,000 nodes on a running scene, each repeating for ever a sequence of an
// eased move and a scale, advanced frame by frame through Stage::runFrame without a renderer.
// Reports ns_per_action, nanoseconds per running action per frame, next to a reference that sets the
// same two properties on every node directly (the least any action system must do).
#include "actions/Eased.h"
#include "actions/MoveBy.h"
#include "actions/RepeatForever.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "base/AutoreleasePool.h"
#include "core/Stage.h"
#include "scene/Node.h"
#include "scene/Scene.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

constexpr int kNodes = 10000;
constexpr float kFrame = 1.0f / 60.0f;

Scene* startStage() {
    Scene* scene = Scene::create();
    Stage::getInstance()->startWithScene(scene);
    Stage::getInstance()->runFrame(kFrame);
    return scene;
}

void stopStage() {
    AutoreleasePool::framePool().clear();
    engine::shutdown();
}

void reportPerNode(benchmark::State& state, const char* name) {
    // Nodes per frame as a rate, inverted: the time per node and frame.
    state.counters[name] = benchmark::Counter(static_cast<double>(state.iterations()) * kNodes,
                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RunningActions(benchmark::State& state) {
    Scene* scene = startStage();
    for (int i = 0; i < kNodes; ++i) {
        Node* node = Node::create();
        scene->addChild(node);
        // Start each node at another point of its round so that the rounds do not all end together.
        node->setPosition(static_cast<float>(i % 640), static_cast<float>(i % 1066));
        node->runAction(RepeatForever::create(Sequence::create(
            {Eased::create(Curve::SineInOut, MoveBy::create(0.5f + 0.01f * (i % 7), {40.0f, -20.0f})),
             ScaleTo::create(0.25f, 1.0f + 0.1f * (i % 5))})));
    }
    Stage* director = Stage::getInstance();
    director->runFrame(kFrame);
    for (auto _ : state) {
        director->runFrame(kFrame);
    }
    reportPerNode(state, "ns_per_action");
    stopStage();
}
BENCHMARK(BM_RunningActions)->Unit(benchmark::kMicrosecond);

void BM_ReferenceDirectSetters(benchmark::State& state) {
    Scene* scene = startStage();
    std::vector<Node*> nodes;
    for (int i = 0; i < kNodes; ++i) {
        Node* node = Node::create();
        scene->addChild(node);
        nodes.push_back(node);
    }
    Stage* director = Stage::getInstance();
    float t = 0.0f;
    for (auto _ : state) {
        t += kFrame;
        for (Node* node : nodes) {
            node->setPosition(t, -t);
            node->setScale(1.0f + t);
        }
        director->runFrame(kFrame);
    }
    reportPerNode(state, "ns_per_node");
    stopStage();
}
BENCHMARK(BM_ReferenceDirectSetters)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
