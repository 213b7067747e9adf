// EditorAnimation: one editor animation of a layout file: named timelines of key frames for widgets of the
// tree, at a frame rate. Each key frame may set position, scale, rotation, opacity and visibility;
// between two key frames that set a property it changes linearly (visibility switches at the key
// frame); before the first key frame that sets it the property is left alone, after the last one it
// keeps the last value. Playing poses frame 0 at once and then advances with the scheduler every frame;
// when the last key frame is reached the completion callback runs once. The targets are retained.
// Uses: ui/Widget, core/ (stage, scheduler).
#pragma once

#include "base/RefPtr.h"
#include "base/Vec2.h"
#include "ui/Widget.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class EditorAnimation : public Ref {
public:
    struct KeyFrame {
        int frame = 0;
        std::optional<Vec2> position;
        std::optional<Vec2> scale;
        std::optional<float> rotation;
        std::optional<std::uint8_t> opacity;
        std::optional<bool> visible;
    };
    // Key frames of one widget, in increasing frame order.
    struct Timeline {
        RefPtr<Widget> target;
        std::vector<KeyFrame> frames;
    };

    static EditorAnimation* create(const std::string& name, float framesPerSecond,
                                   std::vector<Timeline> timelines);
    ~EditorAnimation() override;

    const std::string& getName() const { return name_; }
    float getFrameRate() const { return framesPerSecond_; }
    // The last key frame of all timelines.
    int getLastFrame() const { return lastFrame_; }

    // Starts from frame 0 (again, when it is playing); the callback replaces any earlier one.
    void play(std::function<void()> onComplete = {});
    // Stops where it is; the completion callback does not run.
    void stop();
    bool isPlaying() const { return playing_; }
    // Poses every target as at `frame` (fractions between key frames interpolate).
    void applyFrame(float frame) const;

private:
    EditorAnimation(std::string name, float framesPerSecond, std::vector<Timeline> timelines);
    void update(float dt);

    std::string name_;
    float framesPerSecond_;
    std::vector<Timeline> timelines_;
    int lastFrame_ = 0;
    bool playing_ = false;
    float elapsed_ = 0.0f;
    std::function<void()> onComplete_;
};

} // namespace engine
