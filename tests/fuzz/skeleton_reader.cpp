// Fuzz target for the skeletal animation file reader: any bytes either give skeletons or a described
// fault, and every skeleton read can be built and played through each of its movements (long steps,
// loops, go-to-frame) without fault, its poses within the reader's bounds.
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "core/Stage.h"
#include "skeleton/Bone.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonFileReader.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool within(float value, float bound) {
    return std::isfinite(value) && value >= -bound && value <= bound;
}

// Every pose the player makes, tweens and blends included, stays within the reader's bounds.
bool poseIsFinite(const engine::BonePose& pose) {
    using Reader = engine::SkeletonFileReader;
    return within(pose.x, Reader::MAX_POSITION) && within(pose.y, Reader::MAX_POSITION) &&
           within(pose.rotation, Reader::MAX_ROTATION) && within(pose.scaleX, Reader::MAX_SCALE) &&
           within(pose.scaleY, Reader::MAX_SCALE) && pose.opacity >= 0.0f && pose.opacity <= 255.0f;
}

void playThrough(engine::SkeletonData* data) {
    engine::Skeleton* armature = engine::Skeleton::createWithData(data);
    engine::SkeletonPlayer* player = armature->getPlayer();
    int events = 0;
    player->setFrameEventCallback([&events](engine::Bone* bone, const std::string&, int, int) {
        if (!bone) {
            std::abort();
        }
        ++events;
    });
    for (std::size_t m = 0; m < data->getMovementCount(); ++m) {
        player->playIndex(static_cast<int>(m), -1, 1);
        armature->update(1.0f / 60.0f);
        armature->update(0.7f);
        player->playFromFrame(player->getRawDuration() / 2);
        armature->update(0.05f);
        for (engine::Bone* bone : armature->getBones()) {
            if (!poseIsFinite(bone->getPose())) {
                std::abort();
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        // Sheet frames of the inputs are never loaded; their log lines would only slow the run.
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    engine::Stage::getInstance();
    std::vector<engine::RefPtr<engine::SkeletonData>> armatures;
    std::string fault;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!engine::SkeletonFileReader::parse(text, armatures, fault)) {
        if (fault.empty() || !armatures.empty()) {
            std::abort();
        }
        return 0;
    }
    for (const engine::RefPtr<engine::SkeletonData>& armature : armatures) {
        playThrough(armature.get());
    }
    engine::AutoreleasePool::framePool().clear();
    return 0;
}
