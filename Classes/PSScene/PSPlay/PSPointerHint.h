// PSPointerHint: a pointing hand that shows a child the one thing to touch where play would otherwise
// stall (the lamp before a level starts, the way back out of the throat). It points at a widget from one
// side, nudging towards it, until the widget is used; from then on, for the rest of the run, it is not
// shown again. A game addition: the game menu's flow is the same with or without it.
// Uses: engine/scene (Sprite, sheet frames), engine/actions.
#pragma once

#include "base/RefPtr.h"
#include "base/Vec2.h"

namespace engine {
class Node;
class Sprite;
} // namespace engine

class PSPointerHint {
public:
    // The hand's picture; its fingertip is the middle of its left edge.
    static constexpr const char* kHandFrame = "game_hint_hand.png";
    // How far the fingertip stays from the widget's edge, and how far and how often it nudges.
    static constexpr float kGap = 6.0f;
    static constexpr float kNudge = 16.0f;
    static constexpr float kNudgeSeconds = 0.45f;
    static constexpr float kAppearSeconds = 0.3f;
    static constexpr int kZOrder = 900;

    // The hand is made under `layer` (the game menu's root); false, after a log line, when its picture is
    // missing (the game plays on without the hint).
    bool Init(engine::Node* layer);
    // Points at `target` from `side` (a unit vector from the target's centre to the hand), unless the
    // hint has been used. The fingertip sits kGap beyond the target's box on that side.
    void PointAt(engine::Node* target, const engine::Vec2& side);
    // Hides the hand; it may point again.
    void Hide();
    // The target was used: the hand goes and does not come back.
    void Used();

    bool shown() const;
    bool used() const { return used_; }
    engine::Sprite* hand() const { return hand_.get(); }

private:
    engine::RefPtr<engine::Sprite> hand_;
    engine::Node* layer_ = nullptr;
    bool used_ = false;
};
