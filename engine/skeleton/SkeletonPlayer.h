// SkeletonPlayer: plays the movements of one skeleton. The skeleton steps it once per frame while it is
// on stage; it moves the play head at the movement's frame rate, tweens every bone between its key frames,
// raises each frame event once every time the play head passes its frame (in frame order, however many
// frames one step covers) and raises the movement events: start, complete (a movement that does not loop
// has left its last frame, after that frame's events) and loop complete. Callbacks may pause, stop or
// start movements; the step then ends where the callback left the play head. Callback targets are not
// retained: a skeleton is usually a child of its listener, and retaining would keep both alive.
#pragma once

#include "base/Ref.h"
#include "skeleton/BonePose.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Skeleton;
class Bone;
struct MovementData;

enum class MovementEventType : int {
    Start = 0,        // a movement began to play (raised at its first step)
    Complete = 1,     // a movement that does not loop passed its last frame
    LoopComplete = 2, // a looping movement passed its last frame and starts again
};

class SkeletonPlayer {
public:
    // (skeleton, event type, movement name)
    using MovementEventCallback = std::function<void(Skeleton*, MovementEventType, const std::string&)>;
    // (bone, event name, the event's frame, the frame the play head reached in this step)
    using FrameEventCallback = std::function<void(Bone*, const std::string&, int, int)>;

    explicit SkeletonPlayer(Skeleton* armature);
    SkeletonPlayer(const SkeletonPlayer&) = delete;
    SkeletonPlayer& operator=(const SkeletonPlayer&) = delete;

    // --- Playing --------------------------------------------------------------------------------
    // Starts a movement from frame 0. `blendFrames` is how many frames (at the movement's rate) the
    // pose fades from where the bones stand into the movement; `loop` is 0 for once, above 0 for looping;
    // -1 for either takes the movement's own setting. False (with a log line) for an unknown movement.
    bool play(const std::string& movementName, int blendFrames = -1, int loop = -1);
    bool playIndex(int movementIndex, int blendFrames = -1, int loop = -1);
    // Moves the play head of the current movement to `frame` (held within the movement) and plays on
    // from there; that frame's events are raised at the next step.
    void playFromFrame(int frame);
    // The same, paused there.
    void pauseAtFrame(int frame);
    // Holds the play head; resume() goes on from the same frame.
    void pause();
    void resume();
    // Ends the movement where it is: no more events, the bones keep their pose.
    void stop();
    // A movement is running and not paused.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    // The last movement that did not loop has played to its end.
    bool isComplete() const { return complete_; }

    // --- State of the current movement ----------------------------------------------------------
    // The frame the play head is on, or -1 when no movement was played.
    int getCurrentFrameIndex() const;
    // The frame count of the current movement, or 0.
    int getRawDuration() const;
    // "" when no movement was played.
    std::string getCurrentMovementName() const;
    std::size_t getMovementCount() const;
    // The frame count of a movement of the skeleton, or 0 when there is none of that name.
    int getMovementFrameCount(const std::string& movementName) const;

    // --- Callbacks ------------------------------------------------------------------------------
    // An empty callback removes the one set before.
    void setMovementEventCallback(MovementEventCallback callback) { movementCallback_ = std::move(callback); }
    void setFrameEventCallback(FrameEventCallback callback) { frameCallback_ = std::move(callback); }

    // Advances the play head by dt seconds; called by the skeleton once per frame.
    void update(float dt);

private:
    void start(std::size_t movementIndex, int blendFrames, int loop);
    void placeHead(int frame, bool paused);
    // Raises the events not yet raised in this pass whose frame is at most `reached`; false when a
    // callback changed what plays.
    bool raiseFrameEventsUpTo(int reached, std::uint64_t generation);
    void applyPose();
    void raiseMovementEvent(MovementEventType type);
    int frameIndexOfHead() const;

    Skeleton* armature_;
    const MovementData* movement_ = nullptr;
    // In frames since the movement's frame 0.
    double head_ = 0.0;
    // The first event of the movement not yet raised in this pass.
    std::size_t nextEvent_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool complete_ = false;
    bool startPending_ = false;
    float blendSeconds_ = 0.0f;
    float blendElapsed_ = 0.0f;
    std::vector<BonePose> blendFrom_;
    // Per bone, kept side by side because every step reads and writes both: the key frame in force at the
    // head when the pose was last applied, and the key frame whose display was applied last (-1: none), so
    // that a display the game chose by hand stays until the movement reaches another key frame.
    struct BoneCursor {
        int headKey = -1;
        int displayKey = -1;
    };
    std::vector<BoneCursor> cursors_;
    // Grows with every play, go-to, pause, resume and stop, so a step notices what its callbacks did.
    std::uint64_t generation_ = 0;
    MovementEventCallback movementCallback_;
    FrameEventCallback frameCallback_;
};

} // namespace engine
