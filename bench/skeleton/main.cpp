// skeleton: what one frame of skeletal animation costs on the CPU.
//   armatures/N   N figures of 8 bones (a three-level tree, every bone keyed every 10 frames, one frame
//                 event), each stepped by 1/60 s through its player
//   reference/N   the same 8·N poses set straight on plain nodes from precomputed values: the floor of
//                 pushing poses into the scene graph
//   read          reading a file of 16 such skeletons with 4 movements each
// After the runs it prints the ratio armatures/reference for each N.
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "core/Stage.h"
#include "scene/Node.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonFileReader.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kBones = 8;
constexpr int kFrames = 60;

std::string keyFrames(int bone) {
    std::string keys;
    for (int frame = 0; frame < kFrames; frame += 10) {
        keys += (frame ? ", " : "") + std::string("{\"frame\": ") + std::to_string(frame) +
                ", \"x\": " + std::to_string((frame + bone) % 7) +
                ", \"rotation\": " + std::to_string(frame) +
                ", \"scaleX\": 1.1, \"opacity\": " + std::to_string(200 + frame % 50) + "}";
    }
    return "\"b" + std::to_string(bone) + "\": [" + keys + "]";
}

std::string armatureJson(const std::string& name, int movements) {
    std::string bones;
    for (int b = 0; b < kBones; ++b) {
        // Bone b hangs from bone (b - 1) / 2: a tree three levels deep.
        bones += (b ? ", " : "") + std::string("{\"name\": \"b") + std::to_string(b) + "\"" +
                 (b ? ", \"parent\": \"b" + std::to_string((b - 1) / 2) + "\"" : "") + ", \"y\": 10}";
    }
    std::string tracks;
    for (int b = 0; b < kBones; ++b) {
        tracks += (b ? ", " : "") + keyFrames(b);
    }
    std::string list;
    for (int m = 0; m < movements; ++m) {
        list += (m ? ", " : "") + std::string("{\"name\": \"m") + std::to_string(m) +
                "\", \"frames\": " + std::to_string(kFrames) + ", \"loop\": true, \"bones\": {" + tracks +
                "}, \"events\": [{\"frame\": 30, \"bone\": \"b0\", \"name\": \"half\"}]}";
    }
    return "{\"name\": \"" + name + "\", \"bones\": [" + bones + "], \"movements\": [" + list + "]}";
}

std::string fileJson(int armatures, int movements) {
    std::string list;
    for (int a = 0; a < armatures; ++a) {
        list += (a ? ", " : "") + armatureJson("fig" + std::to_string(a), movements);
    }
    return "{\"format\": \"vantrel-skeleton\", \"version\": 1, \"armatures\": [" + list + "]}";
}

engine::RefPtr<engine::SkeletonData> figure() {
    std::vector<engine::RefPtr<engine::SkeletonData>> armatures;
    std::string fault;
    if (!engine::SkeletonFileReader::parse(fileJson(1, 1), armatures, fault)) {
        std::fprintf(stderr, "bench figure: %s\n", fault.c_str());
        std::abort();
    }
    return armatures[0];
}

void armatures(benchmark::State& state) {
    engine::Stage::getInstance();
    engine::RefPtr<engine::SkeletonData> data = figure();
    std::vector<engine::RefPtr<engine::Skeleton>> figures;
    int events = 0;
    for (int i = 0; i < state.range(0); ++i) {
        engine::Skeleton* armature = engine::Skeleton::createWithData(data.get());
        armature->getPlayer()->setFrameEventCallback(
            [&events](engine::Bone*, const std::string&, int, int) { ++events; });
        armature->getPlayer()->play("m0");
        armature->getPlayer()->playFromFrame(i % kFrames);
        figures.emplace_back(armature);
    }
    engine::AutoreleasePool::framePool().clear();
    for (auto _ : state) {
        for (const engine::RefPtr<engine::Skeleton>& armature : figures) {
            armature->update(1.0f / 60.0f);
        }
    }
    benchmark::DoNotOptimize(events);
    state.SetItemsProcessed(state.iterations() * state.range(0) * kBones);
}

void reference(benchmark::State& state) {
    engine::Stage::getInstance();
    std::vector<engine::RefPtr<engine::Node>> nodes;
    for (int i = 0; i < state.range(0) * kBones; ++i) {
        nodes.emplace_back(engine::Node::create());
    }
    engine::AutoreleasePool::framePool().clear();
    // The poses of a whole loop, computed once: only the setters are left in the timed loop.
    std::vector<float> values(kFrames);
    for (int f = 0; f < kFrames; ++f) {
        values[static_cast<std::size_t>(f)] = std::sin(static_cast<float>(f));
    }
    int frame = 0;
    for (auto _ : state) {
        float v = values[static_cast<std::size_t>(frame)];
        for (const engine::RefPtr<engine::Node>& node : nodes) {
            node->setPosition(v, v);
            node->setRotation(v);
            node->setScale(v, v);
            node->setOpacity(static_cast<std::uint8_t>(200 + frame % 50));
        }
        frame = (frame + 1) % kFrames;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kBones);
}

void read(benchmark::State& state) {
    const std::string text = fileJson(16, 4);
    for (auto _ : state) {
        std::vector<engine::RefPtr<engine::SkeletonData>> armatures;
        std::string fault;
        benchmark::DoNotOptimize(engine::SkeletonFileReader::parse(text, armatures, fault));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

BENCHMARK(armatures)->Name("armatures")->Arg(1)->Arg(32)->Arg(128);
BENCHMARK(reference)->Name("reference")->Arg(1)->Arg(32)->Arg(128);
BENCHMARK(read)->Name("read");

// Keeps the time per iteration of every run so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* n : {"1", "32", "128"}) {
        auto armature = reporter.times.find(std::string("armatures/") + n);
        auto plain = reporter.times.find(std::string("reference/") + n);
        if (armature != reporter.times.end() && plain != reporter.times.end() && plain->second > 0) {
            std::printf("armatures/%s against reference/%s: %.2f times\n", n, n,
                        armature->second / plain->second);
        }
    }
    benchmark::Shutdown();
    return 0;
}
