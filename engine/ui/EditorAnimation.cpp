/*
 * Plays key-framed poses on widgets. The scheduler hands each frame's time to update, which turns
 * the elapsed seconds into a frame number and passes it to applyFrame; that samples each property
 * of each timeline and sets those that have a value. The play, stop and destructor paths share
 * playing_, which says whether this object is scheduled, so scheduling and unscheduling stay
 * paired.
 */
#include "ui/EditorAnimation.h"

#include "scene/NodeServices.h"

#include <cmath>

namespace engine {

namespace {

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

Vec2 lerp(const Vec2& a, const Vec2& b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}

// The value of one property at `frame`, or nothing before the first key frame that sets it.
template <typename T, typename Blend>
std::optional<T> sample(const std::vector<EditorAnimation::KeyFrame>& frames,
                        std::optional<T> EditorAnimation::KeyFrame::*field, float frame, Blend blend) {
    // The latest key so far that sets the property and is not after `frame`. Keys without the
    // property are skipped, so a blend may span several of them.
    const EditorAnimation::KeyFrame* before = nullptr;
    for (const EditorAnimation::KeyFrame& key : frames) {
        if (!(key.*field)) {
            continue;
        }
        if (static_cast<float>(key.frame) > frame) {
            if (!before) {
                return std::nullopt;
            }
            // Here before->frame <= frame < key.frame, so the divisor is above zero. With keys at
            // 10 and 30, frame 15 gives t = 5 / 20 = 0.25.
            float t =
                (frame - static_cast<float>(before->frame)) / static_cast<float>(key.frame - before->frame);
            return blend(*(before->*field), *(key.*field), t);
        }
        before = &key;
    }
    if (!before) {
        return std::nullopt;
    }
    return *(before->*field);
}

} // namespace

EditorAnimation* EditorAnimation::create(const std::string& name, float framesPerSecond,
                                         std::vector<Timeline> timelines) {
    auto* animation = new EditorAnimation(name, framesPerSecond, std::move(timelines));
    animation->autorelease();
    return animation;
}

EditorAnimation::EditorAnimation(std::string name, float framesPerSecond, std::vector<Timeline> timelines)
    : name_(std::move(name))
    , framesPerSecond_(framesPerSecond)
    , timelines_(std::move(timelines)) {
    // Key frames are in increasing order, so the last of a timeline is its highest; without key
    // frames lastFrame_ stays 0.
    for (const Timeline& timeline : timelines_) {
        if (!timeline.frames.empty()) {
            lastFrame_ = std::max(lastFrame_, timeline.frames.back().frame);
        }
    }
}

EditorAnimation::~EditorAnimation() {
    // The scheduled callback holds a plain `this`, so it must not outlive the object.
    NodeServices* services = NodeServices::current();
    if (playing_ && services) {
        services->unscheduleUpdate(this);
    }
}

void EditorAnimation::play(std::function<void()> onComplete) {
    onComplete_ = std::move(onComplete);
    elapsed_ = 0.0f;
    applyFrame(0.0f);
    // A running animation is already scheduled; resetting elapsed_ is enough to restart it, and a
    // second scheduling is avoided.
    if (!playing_) {
        playing_ = true;
        if (NodeServices* services = NodeServices::current()) {
            services->scheduleUpdate(this, 0, false, [this](float dt) { update(dt); });
        }
    }
}

void EditorAnimation::stop() {
    if (!playing_) {
        return;
    }
    playing_ = false;
    onComplete_ = nullptr;
    if (NodeServices* services = NodeServices::current()) {
        services->unscheduleUpdate(this);
    }
}

void EditorAnimation::update(float dt) {
    elapsed_ += dt;
    // At 30 frames per second, 0.5 s elapsed is frame 15.
    float frame = elapsed_ * framesPerSecond_;
    if (frame < static_cast<float>(lastFrame_)) {
        applyFrame(frame);
        return;
    }
    // The end: pose the last frame, stop, then tell (the callback may play this animation again).
    RefPtr<EditorAnimation> keep(this);
    applyFrame(static_cast<float>(lastFrame_));
    // Taken out before stop(), which clears onComplete_.
    std::function<void()> done = std::move(onComplete_);
    stop();
    if (done) {
        done();
    }
}

void EditorAnimation::applyFrame(float frame) const {
    auto lerpVec = [](const Vec2& a, const Vec2& b, float t) { return lerp(a, b, t); };
    auto lerpFloat = [](float a, float b, float t) { return lerp(a, b, t); };
    auto lerpOpacity = [](std::uint8_t a, std::uint8_t b, float t) {
        // Rounded to the nearest step: halfway from 0 to 255 is 127.5, which gives 128.
        return static_cast<std::uint8_t>(std::lround(lerp(a, b, t)));
    };
    // A switch has no value in between, so the earlier key's value holds until the next key's
    // frame.
    auto hold = [](bool a, bool /*b*/, float /*t*/) { return a; };
    for (const Timeline& timeline : timelines_) {
        Widget* target = timeline.target.get();
        if (auto position = sample(timeline.frames, &KeyFrame::position, frame, lerpVec)) {
            target->setPosition(*position);
        }
        if (auto scale = sample(timeline.frames, &KeyFrame::scale, frame, lerpVec)) {
            target->setScale(scale->x, scale->y);
        }
        if (auto rotation = sample(timeline.frames, &KeyFrame::rotation, frame, lerpFloat)) {
            target->setRotation(*rotation);
        }
        if (auto opacity = sample(timeline.frames, &KeyFrame::opacity, frame, lerpOpacity)) {
            target->setOpacity(*opacity);
        }
        if (auto visible = sample(timeline.frames, &KeyFrame::visible, frame, hold)) {
            target->setVisible(*visible);
        }
    }
}

} // namespace engine
