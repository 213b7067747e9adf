// skeleton: what one frame of skeletal animation costs on the CPU.
//   armatures/N   N figures of 8 bones (a three-level tree, every bone keyed every 10 frames, one frame
//                 event), each stepped by 1/60 s through its player
//   reference/N   the same N figures written plainly (a play head, the frame event, each bone's keys
//                 with a cursor, the tween, the same setters on plain nodes in the same tree, opacity
//                 passed down it): the same
//                 work as armatures/N without the player
//   read          reading a file of 16 such skeletons with 4 movements each
// After the runs it prints the ratio armatures/reference of the wall times for each N (of the medians
// when the cases are repeated).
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
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kBones = 8;

// Frames stepped by every run of each case, the runs that size a case included (for counting
// instructions per frame: bench/skeleton/instructions).
std::map<std::string, long long> framesRun;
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

// One frame of every figure (bench/skeleton/instructions counts inside this function alone).
__attribute__((noinline)) void stepArmatures(const std::vector<engine::RefPtr<engine::Skeleton>>& figures) {
    for (const engine::RefPtr<engine::Skeleton>& armature : figures) {
        armature->update(1.0f / 60.0f);
    }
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
        stepArmatures(figures);
    }
    benchmark::DoNotOptimize(events);
    state.SetItemsProcessed(state.iterations() * state.range(0) * kBones);
    framesRun["armatures/" + std::to_string(state.range(0))] += static_cast<long long>(state.iterations());
}

// The reference: the same figures written plainly. Per figure a play head and the event's frame; per
// bone its key frames in an array and a cursor on the key in force; every frame the head advances and
// wraps, the event fires when the head passes frame 30, and each bone's pose is tweened between its two
// keys and set on a plain node of the same three-level tree: the same work as the player, without it.
struct PlainKey {
    int frame;
    float x, y, rotation, scaleX, scaleY, opacity;
};

struct PlainFigure {
    std::vector<engine::RefPtr<engine::Node>> nodes;
    double head = 0.0;
    std::size_t nextEvent = 0;
    int cursor[kBones] = {};
};

// One frame of every plain figure (bench/skeleton/instructions counts inside this function alone).
__attribute__((noinline)) void stepReference(const std::vector<std::vector<PlainKey>>& keys,
                                             std::vector<PlainFigure>& figures, int& events) {
    for (PlainFigure& figure : figures) {
        figure.head += 1.0;
        if (figure.nextEvent == 0 && figure.head >= 30.0) {
            figure.nextEvent = 1;
            ++events;
        }
        if (figure.head >= kFrames) {
            figure.head -= kFrames;
            figure.nextEvent = 0;
        }
        for (int b = 0; b < kBones; ++b) {
            const std::vector<PlainKey>& track = keys[static_cast<std::size_t>(b)];
            int& cursor = figure.cursor[b];
            if (track[static_cast<std::size_t>(cursor)].frame > figure.head) {
                cursor = 0;
            }
            while (cursor + 1 < static_cast<int>(track.size()) &&
                   track[static_cast<std::size_t>(cursor + 1)].frame <= figure.head) {
                ++cursor;
            }
            const PlainKey& from = track[static_cast<std::size_t>(cursor)];
            PlainKey pose = from;
            if (cursor + 1 < static_cast<int>(track.size())) {
                const PlainKey& to = track[static_cast<std::size_t>(cursor + 1)];
                const auto t = static_cast<float>((figure.head - from.frame) / (to.frame - from.frame));
                pose = PlainKey{0,
                                from.x + (to.x - from.x) * t,
                                from.y + (to.y - from.y) * t,
                                from.rotation + (to.rotation - from.rotation) * t,
                                from.scaleX + (to.scaleX - from.scaleX) * t,
                                from.scaleY + (to.scaleY - from.scaleY) * t,
                                from.opacity + (to.opacity - from.opacity) * t};
            }
            engine::Node* node = figure.nodes[static_cast<std::size_t>(b)].get();
            node->setPosition(pose.x, pose.y);
            node->setRotation(pose.rotation);
            node->setScale(pose.scaleX, pose.scaleY);
            node->setOpacity(static_cast<std::uint8_t>(std::lround(pose.opacity)));
        }
    }
}

void reference(benchmark::State& state) {
    engine::Stage::getInstance();
    // The key frames of the file above: every 10 frames, y and scaleY at their rest values.
    std::vector<std::vector<PlainKey>> keys(kBones);
    for (int b = 0; b < kBones; ++b) {
        for (int frame = 0; frame < kFrames; frame += 10) {
            keys[static_cast<std::size_t>(b)].push_back(PlainKey{frame, static_cast<float>((frame + b) % 7),
                                                                 10.0f, static_cast<float>(frame), 1.1f, 1.0f,
                                                                 static_cast<float>(200 + frame % 50)});
        }
    }
    std::vector<PlainFigure> figures(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < figures.size(); ++i) {
        PlainFigure& figure = figures[i];
        // Opacity passes down the tree, as it does from bone to bone.
        engine::Node* root = engine::Node::create();
        root->setOpacityCascades(true);
        figure.nodes.emplace_back(root);
        for (int b = 1; b < kBones; ++b) {
            engine::Node* node = engine::Node::create();
            node->setOpacityCascades(true);
            figure.nodes[static_cast<std::size_t>((b - 1) / 2)]->addChild(node);
            figure.nodes.emplace_back(node);
        }
        figure.head = static_cast<double>(static_cast<int>(i) % kFrames);
        figure.nextEvent = figure.head > 30 ? 1 : 0;
    }
    engine::AutoreleasePool::framePool().clear();
    int events = 0;
    for (auto _ : state) {
        stepReference(keys, figures, events);
    }
    benchmark::DoNotOptimize(events);
    state.SetItemsProcessed(state.iterations() * state.range(0) * kBones);
    framesRun["reference/" + std::to_string(state.range(0))] += static_cast<long long>(state.iterations());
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

// Keeps the time per iteration of every case so that the ratios can be printed at the end: with
// --benchmark_repetitions the median of the repetitions, otherwise the one run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians.insert(name);
                times[name] = run.GetAdjustedRealTime();
            } else if (run.run_type == Run::RT_Iteration && !medians.count(name)) {
                times[name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;

private:
    std::set<std::string> medians;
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
    for (const auto& [name, frames] : framesRun) {
        std::printf("frames run: %s %lld\n", name.c_str(), frames);
    }
    benchmark::Shutdown();
    return 0;
}
