#include "skeleton/SkeletonPlayer.h"

#include "base/Log.h"
#include "skeleton/Bone.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Frame rates times 1/60 s are not exact in floating point; a head this close to a frame counts as on it.
constexpr double kFrameTolerance = 1e-6;
} // namespace

SkeletonPlayer::SkeletonPlayer(Skeleton* armature)
    : armature_(armature) {}

bool SkeletonPlayer::play(const std::string& movementName, int blendFrames, int loop) {
    int index = armature_->getSkeletonData()->getMovementIndex(movementName);
    // An unknown name returns before start, so whatever is playing goes on untouched.
    if (index < 0) {
        ENGINE_LOG_WARN("armature %s: no movement \"%s\"", armature_->getSkeletonName().c_str(),
                        movementName.c_str());
        return false;
    }
    start(static_cast<std::size_t>(index), blendFrames, loop);
    return true;
}

bool SkeletonPlayer::playIndex(int movementIndex, int blendFrames, int loop) {
    if (movementIndex < 0 || static_cast<std::size_t>(movementIndex) >= getMovementCount()) {
        ENGINE_LOG_WARN("armature %s: no movement %d", armature_->getSkeletonName().c_str(), movementIndex);
        return false;
    }
    start(static_cast<std::size_t>(movementIndex), blendFrames, loop);
    return true;
}

void SkeletonPlayer::start(std::size_t movementIndex, int blendFrames, int loop) {
    const MovementData& movement = armature_->getSkeletonData()->getMovements()[movementIndex];
    const std::vector<Bone*>& bones = armature_->getBones();
    int blend = blendFrames < 0 ? movement.blendFrames : blendFrames;
    blendSeconds_ = static_cast<float>(blend) / movement.frameRate;
    blendElapsed_ = 0.0f;
    blendFrom_.clear();
    if (blend > 0) {
        for (Bone* bone : bones) {
            blendFrom_.push_back(bone->getPose());
        }
    }
    movement_ = &movement;
    loop_ = loop < 0 ? movement.loop : loop > 0;
    startPending_ = true;
    cursors_.assign(bones.size(), BoneCursor{});
    placeHead(0, false);
}

void SkeletonPlayer::placeHead(int frame, bool paused) {
    ++generation_;
    // Needs a movement of at least one frame, as clamp requires an upper bound not below the
    // lower. With 10 frames, 12 becomes 9.
    frame = std::clamp(frame, 0, movement_->frameCount - 1);
    head_ = frame;
    const std::vector<FrameEventData>& events = movement_->events;
    // The search relies on events sorted by frame. It finds the first event at or after the frame:
    // with events at 0, 5, 5 and 9, going to frame 5 gives index 1, so both events of frame 5 are
    // still to come and the one at 0 is skipped.
    nextEvent_ = static_cast<std::size_t>(
        std::lower_bound(events.begin(), events.end(), frame,
                         [](const FrameEventData& event, int value) { return event.frame < value; }) -
        events.begin());
    playing_ = true;
    paused_ = paused;
    complete_ = false;
    applyPose();
}

// Unlike start, this keeps loop_ and the blend, so a fade in progress goes on. It also revives a
// movement that was stopped or has completed.
void SkeletonPlayer::playFromFrame(int frame) {
    if (!ENGINE_ASSERT(movement_, "no movement to go to a frame of")) {
        return;
    }
    placeHead(frame, false);
}

void SkeletonPlayer::pauseAtFrame(int frame) {
    if (!ENGINE_ASSERT(movement_, "no movement to go to a frame of")) {
        return;
    }
    placeHead(frame, true);
}

void SkeletonPlayer::pause() {
    // A pause that changes nothing leaves generation_ alone, so it does not cut short a step in
    // progress.
    if (playing_ && !paused_) {
        paused_ = true;
        ++generation_;
    }
}

void SkeletonPlayer::resume() {
    if (playing_ && paused_) {
        paused_ = false;
        ++generation_;
    }
}

void SkeletonPlayer::stop() {
    if (playing_) {
        playing_ = false;
        paused_ = false;
        // Otherwise a movement stopped before its first step would still raise Start after a later
        // playFromFrame. movement_ stays set, so that call and the getters keep working.
        startPending_ = false;
        ++generation_;
    }
}

int SkeletonPlayer::frameIndexOfHead() const {
    // The floor without a library call: truncation, one down for a negative head with a fraction.
    const double head = head_ + kFrameTolerance;
    int frame = static_cast<int>(head);
    if (frame > head) {
        --frame;
    }
    return std::min(frame, movement_->frameCount - 1);
}

int SkeletonPlayer::getCurrentFrameIndex() const {
    return movement_ ? frameIndexOfHead() : -1;
}

int SkeletonPlayer::getRawDuration() const {
    return movement_ ? movement_->frameCount : 0;
}

std::string SkeletonPlayer::getCurrentMovementName() const {
    return movement_ ? movement_->name : std::string();
}

std::size_t SkeletonPlayer::getMovementCount() const {
    return armature_->getSkeletonData()->getMovementCount();
}

int SkeletonPlayer::getMovementFrameCount(const std::string& movementName) const {
    const MovementData* movement = armature_->getSkeletonData()->getMovement(movementName);
    return movement ? movement->frameCount : 0;
}

void SkeletonPlayer::update(float dt) {
    if (!movement_ || !playing_ || paused_) {
        return;
    }
    std::uint64_t generation = generation_;
    if (startPending_) {
        // Cleared before the callback: if that plays another movement, start sets the flag again,
        // and clearing it afterwards would lose the new Start event.
        startPending_ = false;
        raiseMovementEvent(MovementEventType::Start);
        if (generation != generation_) {
            return;
        }
    }
    blendElapsed_ += dt;
    head_ += static_cast<double>(dt) * movement_->frameRate;
    const int frameCount = movement_->frameCount;
    // Each turn covers one pass over the movement; a long step may make several passes of a loop.
    while (true) {
        // In a loop of 10 frames, a step from 8.5 to 12.5 first reaches frame 9 and raises what is
        // left of this pass, then wraps to 2.5 and raises the events of frames 0 to 2 in a second
        // turn.
        int reached = frameIndexOfHead();
        if (!raiseFrameEventsUpTo(reached, generation)) {
            return;
        }
        // The end is frameCount, not the last index, so the last frame is held for its full
        // duration.
        if (head_ + kFrameTolerance < frameCount) {
            break;
        }
        if (!loop_) {
            // The final state is complete before the callback runs, so the callback can start
            // another movement and nothing here overwrites it.
            head_ = frameCount - 1;
            playing_ = false;
            complete_ = true;
            applyPose();
            raiseMovementEvent(MovementEventType::Complete);
            return;
        }
        // A head at 9.9999995 already counts as 10 and would wrap to just below zero without the
        // max. Head and event index are reset before the callback so that a go-to made there
        // stands.
        head_ = std::max(0.0, head_ - frameCount);
        nextEvent_ = 0;
        raiseMovementEvent(MovementEventType::LoopComplete);
        if (generation != generation_) {
            return;
        }
    }
    applyPose();
}

bool SkeletonPlayer::raiseFrameEventsUpTo(int reached, std::uint64_t generation) {
    // The movement data outlives this loop even when a callback plays another movement: the skeleton
    // holds its data.
    const std::vector<FrameEventData>& events = movement_->events;
    const double advanced = head_;
    while (nextEvent_ < events.size() && events[nextEvent_].frame <= reached) {
        // The index moves on before the callback, so a pause here does not raise this event again;
        // a second event on the same frame follows after resume.
        const FrameEventData& event = events[nextEvent_++];
        // Callbacks see the bones as they stand at the event's frame, and a pause keeps the head there.
        if (head_ != event.frame) {
            head_ = event.frame;
            applyPose();
        }
        if (frameCallback_) {
            // A copy, because the callback may replace frameCallback_ while it is still running.
            FrameEventCallback callback = frameCallback_;
            callback(armature_->getBones()[static_cast<std::size_t>(event.boneIndex)], event.name,
                     event.frame, reached);
        }
        if (generation != generation_) {
            return false;
        }
    }
    // Reached only when no callback changed the playback; the early return above leaves the head
    // on the event's frame. The caller applies the pose for the restored head.
    head_ = advanced;
    return true;
}

void SkeletonPlayer::applyPose() {
    // What the loop reads is taken out of the vectors once: the bones, the skeleton's data and the cursors
    // keep their storage while the skeleton lives (every play assigns as many cursors as there are bones),
    // and a movement's data outlives a play that a display's entry starts.
    const std::vector<Bone*>& boneList = armature_->getBones();
    Bone* const* bones = boneList.data();
    const std::size_t boneCount = boneList.size();
    const BoneData* data = armature_->getSkeletonData()->getBones().data();
    const std::vector<KeyFrameData>* tracks = movement_->tracks.data();
    const std::size_t trackCount = movement_->tracks.size();
    BoneCursor* cursors = cursors_.data();
    const float weight = blendSeconds_ > 0.0f ? std::min(1.0f, blendElapsed_ / blendSeconds_) : 1.0f;
    const bool blending = weight < 1.0f;
    const int frame = frameIndexOfHead();
    for (std::size_t i = 0; i < boneCount; ++i) {
        const KeyFrameData* keys = nullptr;
        int count = 0;
        if (i < trackCount) {
            keys = tracks[i].data();
            count = static_cast<int>(tracks[i].size());
        }
        BoneCursor& cursor = cursors[i];
        // One walk from the last key in force finds the key at the head.
        const int headKey = MovementData::keyIndexNear(keys, count, head_, cursor.headKey);
        cursor.headKey = headKey;
        BonePose pose = MovementData::poseAtKey(keys, count, headKey, head_, data[i].pose);
        if (blending && i < blendFrom_.size()) {
            pose = blendFrom_[i].lerp(pose, weight);
        }
        bones[i]->placePose(pose);
        // The frame index is the head's whole frame or the next, never earlier than the head's key.
        int key = headKey;
        while (key + 1 < count && keys[key + 1].frame <= frame) {
            ++key;
        }
        if (key != cursor.displayKey) {
            cursor.displayKey = key;
            int display = key < 0 ? KeyFrameData::KEEP_DISPLAY : keys[key].displayIndex;
            if (display != KeyFrameData::KEEP_DISPLAY) {
                bones[i]->changeDisplayWithIndex(display);
            }
        }
    }
    // Bones come parent first: each pose node takes the opacity of a bone already passed on.
    for (std::size_t i = 0; i < boneCount; ++i) {
        bones[i]->passPoseOpacityDown();
    }
}

void SkeletonPlayer::raiseMovementEvent(MovementEventType type) {
    if (movementCallback_) {
        // The function and the name are copied so that both last through the call, whatever the
        // callback sets or starts.
        MovementEventCallback callback = movementCallback_;
        std::string name = movement_->name;
        callback(armature_, type, name);
    }
}

} // namespace engine
