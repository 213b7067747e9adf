/*
 * Keeps one hand sprite under a layer and moves it beside whichever widget is to be touched. Init
 * must succeed first; without a hand, the other calls show nothing. PointAt and Hide may alternate
 * freely until Used sets a flag that makes further PointAt calls return at once.
 */
#include "PSScene/PSPlay/PSPointerHint.h"

#include "actions/Eased.h"
#include "actions/FadeIn.h"
#include "actions/MoveBy.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <limits>

bool PSPointerHint::Init(engine::Node* layer) {
    layer_ = layer;
    hand_ = engine::Sprite::createFromFrameName(kHandFrame);
    if (!hand_ || !layer_) {
        ENGINE_LOG_ERROR("hint: no picture \"%s\" or no layer for it; play goes on without the hint",
                         kHandFrame);
        hand_ = nullptr;
        return false;
    }
    // The anchor is the fingertip, so setting the position places the fingertip and rotation turns
    // the hand about it.
    hand_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    hand_->setVisible(false);
    layer_->addChild(hand_.get(), kZOrder);
    return true;
}

void PSPointerHint::PointAt(engine::Node* target, const engine::Vec2& side) {
    if (used_ || !hand_ || !target) {
        return;
    }
    // The target's box in the world, and the point beyond its edge on the given side.
    const engine::Size& size = target->getContentSize();
    const engine::Vec2 low = target->toWorld(engine::Vec2::ZERO);
    const engine::Vec2 high = target->toWorld(engine::Vec2(size.width, size.height));
    const engine::Vec2 centre = (low + high) * 0.5f;
    const float half_w = std::fabs(high.x - low.x) * 0.5f;
    const float half_h = std::fabs(high.y - low.y) * 0.5f;
    const float inf = std::numeric_limits<float>::infinity();
    // The nearer edge along `side` wins, and infinity rules out an axis with no component. For a
    // 100 x 60 box and side (0.6, 0.8), min(83.3, 37.5) gives 37.5, so the tip lies 43.5 from the
    // centre. A zero `side` has no edge to reach and must not be passed.
    const float to_edge = std::min(side.x != 0.0f ? half_w / std::fabs(side.x) : inf,
                                   side.y != 0.0f ? half_h / std::fabs(side.y) : inf);
    const engine::Vec2 tip = centre + side * (to_edge + kGap);

    // Ends the earlier fade and endless nudge; otherwise a second call would stack another loop on
    // top of them.
    hand_->stopAllActions();
    hand_->setPosition(layer_->toLocal(tip));
    // The picture points left, so its right is turned to face `side` (rotations are clockwise).
    hand_->setRotation(-std::atan2(side.y, side.x) * 180.0f / 3.14159265f);
    hand_->setVisible(true);
    hand_->setOpacity(0);
    hand_->runAction(engine::FadeIn::create(kAppearSeconds));
    // Side (1, 0) gives a move of -16 in x and then +16 back, so each 0.9 s cycle ends where it
    // started.
    const engine::Vec2 nudge = side * -kNudge;
    hand_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::Eased::create(engine::Curve::SineInOut, engine::MoveBy::create(kNudgeSeconds, nudge)),
         engine::Eased::create(engine::Curve::SineInOut,
                               engine::MoveBy::create(kNudgeSeconds, nudge * -1.0f))})));
}

void PSPointerHint::Hide() {
    if (hand_) {
        hand_->stopAllActions();
        hand_->setVisible(false);
    }
}

void PSPointerHint::Used() {
    used_ = true;
    Hide();
}

// Already true during the fade-in, since visibility is set before the opacity rises.
bool PSPointerHint::shown() const {
    return hand_ && hand_->isVisible();
}
