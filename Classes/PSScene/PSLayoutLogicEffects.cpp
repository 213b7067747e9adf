// The node effects of PSLayoutLogic: each builds one composite action with fixed durations, scales and
// easings and runs it on the node itself, so that stopping the node's actions cancels the effect and
// its completion call.
#include "PSScene/PSLayoutLogic.h"

#include "actions/Blink.h"
#include "actions/Call.h"
#include "actions/Delay.h"
#include "actions/Eased.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/JumpBy.h"
#include "actions/MoveBy.h"
#include "actions/MoveTo.h"
#include "actions/Place.h"
#include "actions/RepeatForever.h"
#include "actions/RotateBy.h"
#include "actions/RotateTo.h"
#include "actions/RotateYBy.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "base/Log.h"
#include "scene/Node.h"

#include <cmath>
#include <cstdlib>
#include <vector>

using engine::FiniteAction;
using engine::Node;
using engine::TimedAction;
using engine::Vec2;

namespace {

// Runs the action as it is, or repeated for ever.
void RunMaybeForever(Node* node, TimedAction* action, bool forever) {
    // A repeated action has no end, so nothing placed after it would run. The callers hand over
    // the whole cycle, waits included, and take no completion call.
    if (forever) {
        node->runAction(engine::RepeatForever::create(action));
    } else {
        node->runAction(action);
    }
}

// Rotations to 4, -4, 3, -3, 2, -2, 1, -1 and 0, 0.1 s each.
TimedAction* Wobble() {
    // The angles are absolute, so the wobble ends at rotation 0 whatever the node's angle was
    // before. Four pairs and the closing step make nine rotations, 0.9 s in all, which is longer
    // than the 0.5 s moves it is spawned with.
    std::vector<FiniteAction*> steps;
    for (int a = 4; a > 0; --a) {
        steps.push_back(engine::RotateTo::create(0.1f, static_cast<float>(a)));
        steps.push_back(engine::RotateTo::create(0.1f, static_cast<float>(-a)));
    }
    steps.push_back(engine::RotateTo::create(0.1f, 0.0f));
    return engine::Sequence::create(steps);
}

// A hop: up by `up` with exponential in, down again with bounce out, each in `duration`.
TimedAction* Hop(float delay, float height, float duration) {
    // The two moves are relative and opposite, so a full run brings the node back to its starting
    // height without storing a position. The wait is part of the returned action: when repeated,
    // it comes before each hop and not just the first.
    return engine::Sequence::create({
        engine::Delay::create(delay),
        engine::Eased::create(engine::Curve::ExponentialIn,
                              engine::MoveBy::create(duration, Vec2(0.0f, height))),
        engine::Eased::create(engine::Curve::BounceOut,
                              engine::MoveBy::create(duration, Vec2(0.0f, -height))),
    });
}

// Squash to (sx + 0.2, sy - 0.2) and back, 0.3 s each, then `then` when given.
TimedAction* Cute(float sx, float sy, float by, FiniteAction* then) {
    // Widens the node by `by` and flattens it by the same amount: a rest scale of (1, 1) with 0.05
    // gives (1.05, 0.95). The second step returns to exactly (sx, sy), so the caller's sx and sy
    // decide the scale the node is left at.
    std::vector<FiniteAction*> steps = {
        engine::Eased::create(engine::Curve::BackIn, engine::ScaleTo::create(0.3f, sx + by, sy - by)),
        engine::Eased::create(engine::Curve::BackOut, engine::ScaleTo::create(0.3f, sx, sy)),
    };
    if (then) {
        steps.push_back(then);
    }
    return engine::Sequence::create(steps);
}

// Null for an empty callable, so that the caller can leave the step out of its sequence.
FiniteAction* CallableAction(const PSLayoutLogic::Callable& callable) {
    return callable ? engine::Call::create(callable) : nullptr;
}

} // namespace

FiniteAction* PSLayoutLogic::MemberCall(MemberFunc callback) {
    if (!callback) {
        return nullptr;
    }
    // The lambda holds a counted reference to this logic, so the logic lives at least as long as
    // the action and the callback finds its object. Without a callback the result is null, and the
    // effects then add no call step.
    return engine::Call::create(
        [keep = engine::RefPtr<engine::Ref>(this), callback] { (keep.get()->*callback)(); });
}

void PSLayoutLogic::MoveTo(Node* node, const Vec2& point, float delay) {
    if (!node) {
        return;
    }
    // Stopping first keeps an earlier move from pulling the node towards another target at the
    // same time. The node stands still for `delay` seconds, then BackIn draws it back a little
    // before it sets off, and it arrives 0.5 s later.
    node->stopAllActions();
    node->runAction(engine::Sequence::create(
        {engine::Delay::create(delay),
         engine::Eased::create(engine::Curve::BackIn, engine::MoveTo::create(0.5f, point))}));
}

void PSLayoutLogic::MoveTo2(Node* node, const Vec2& point, float delay) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    // Differs from MoveTo in the curve alone: ExponentialOut starts fast and slows down into the
    // point.
    node->runAction(engine::Sequence::create(
        {engine::Delay::create(delay),
         engine::Eased::create(engine::Curve::ExponentialOut, engine::MoveTo::create(0.5f, point))}));
}

void PSLayoutLogic::MoveTo3(Node* node, const Vec2& point, float delay) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    // BackOut carries the node a little past the point before it settles there, so leave some room
    // beyond the target.
    node->runAction(engine::Sequence::create(
        {engine::Delay::create(delay),
         engine::Eased::create(engine::Curve::BackOut, engine::MoveTo::create(0.5f, point))}));
}

void PSLayoutLogic::NodeIn(Node* node, const Vec2& from, const Vec2& to, float delay) {
    if (!node) {
        return;
    }
    // Nothing is stopped here, so actions already on the node run on beside this one. The node
    // keeps its present place during the wait and then jumps to `from`; a caller that wants it out
    // of sight until then has to see to that beforehand.
    node->runAction(engine::Sequence::create(
        {engine::Delay::create(delay), engine::Place::create(from),
         engine::Eased::create(engine::Curve::ExponentialOut, engine::MoveTo::create(0.5f, to))}));
}

void PSLayoutLogic::NodeOut(Node* node, const Vec2& to) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    // ExponentialIn starts slowly and is fastest on arrival. The node is only moved: its visible
    // flag and its parent stay as they are.
    node->runAction(engine::Eased::create(engine::Curve::ExponentialIn, engine::MoveTo::create(0.5f, to)));
}

void PSLayoutLogic::VibrateNode(Node* node, const Vec2& home) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    // Two small jumps shift the node by 4 along x in 0.1 s, then Place puts it on `home` in one
    // step. The caller supplies `home` because a node stopped in the middle of an earlier
    // vibration is no longer at its resting position.
    node->runAction(engine::Sequence::create(
        {engine::JumpBy::create(0.1f, Vec2(4.0f, 0.0f), 6.0f, 2), engine::Place::create(home)}));
}

void PSLayoutLogic::JeteNode(Node* node, bool forever, float delay) {
    JeteNode3(node, 25.0f, 0.24f, forever, delay);
}

void PSLayoutLogic::JeteNode3(Node* node, float height, float duration, bool forever, float delay) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    // With JeteNode's 0.24 s each way and a delay of 1, a repeated cycle lasts 1.48 s.
    RunMaybeForever(node, Hop(delay, height, duration), forever);
}

void PSLayoutLogic::JeteNode3Scale(Node* node, float base, float peak, float duration, bool forever,
                                   float delay) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    // Applied at once, so that the node already shows `base` during the wait and each repeat
    // starts and ends at the same scale.
    node->setScale(base);
    RunMaybeForever(
        node,
        engine::Sequence::create({
            engine::Delay::create(delay),
            engine::Eased::create(engine::Curve::ExponentialIn, engine::ScaleTo::create(duration, peak)),
            engine::Eased::create(engine::Curve::BounceOut, engine::ScaleTo::create(duration, base)),
        }),
        forever);
}

void PSLayoutLogic::JeteNode2(Node* node, bool forever, float delay) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    // The wobble swings around 0, so the node starts upright; a tilt left by a stopped effect
    // would otherwise stay through the wait and the rise.
    node->setRotation(0.0f);
    auto* up =
        engine::Eased::create(engine::Curve::ExponentialIn, engine::MoveBy::create(0.5f, Vec2(0.0f, 25.0f)));
    auto* down =
        engine::Eased::create(engine::Curve::BounceOut, engine::MoveBy::create(0.5f, Vec2(0.0f, -25.0f)));
    // Only the repeated form wobbles. The fall (0.5 s) and the wobble (0.9 s) start together and
    // the spawn lasts as long as the longer one, so a cycle with a delay of 1 takes 1 + 0.5 + 0.9
    // = 2.4 s. The single hop takes delay + 1 s.
    if (forever) {
        node->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::Delay::create(delay), up, engine::Spawn::create({down, Wobble()})})));
    } else {
        node->runAction(engine::Sequence::create({engine::Delay::create(delay), up, down}));
    }
}

void PSLayoutLogic::RockNode(Node* node, float angle, bool forever) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    node->setRotation(0.0f);
    if (forever) {
        // A cycle is one swing to each side with no step back to 0, so stopping it leaves the node
        // at whatever angle it has reached.
        node->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::RotateTo::create(0.1f, angle), engine::RotateTo::create(0.1f, -angle)})));
        return;
    }
    // Each swing one degree smaller than the last, then back to rest.
    std::vector<FiniteAction*> steps;
    // An angle of 3 gives 3, -3, 2, -2, 1, -1 and then 0: seven steps, 0.7 s. A fraction is kept,
    // so 2.5 goes through 2.5, 1.5 and 0.5 with their negatives. An angle of 0 or below skips the
    // loop and leaves just the turn to 0.
    for (float a = angle; a > 0.0f; a -= 1.0f) {
        steps.push_back(engine::RotateTo::create(0.1f, a));
        steps.push_back(engine::RotateTo::create(0.1f, -a));
    }
    steps.push_back(engine::RotateTo::create(0.1f, 0.0f));
    node->runAction(engine::Sequence::create(steps));
}

void PSLayoutLogic::PingpongNode(Node* node, const Vec2& point) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    // BounceOut makes the node rebound on reaching `point` and come to rest there; it does not
    // travel back to its start.
    node->runAction(engine::Eased::create(engine::Curve::BounceOut, engine::MoveTo::create(0.5f, point)));
}

void PSLayoutLogic::BlinkNode(Node* node, int times, bool forever) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    // The blinks share the 0.5 s, so a higher count means faster ones: 5 blinks get 0.1 s each.
    RunMaybeForever(node, engine::Blink::create(0.5f, times), forever);
}

void PSLayoutLogic::PulseNode(Node* node, float scale_a, float scale_b, float duration, bool forever,
                              bool stop) {
    if (!node) {
        return;
    }
    // With `stop` false the pulse joins what is already running, such as a move. Another scaling
    // action left running would compete with it for the node's scale.
    if (stop) {
        node->stopAllActions();
    }
    // No starting scale is set: the first leg runs from the node's present scale to scale_a. When
    // repeated, the node then swings between scale_b and scale_a, 2 * duration per cycle.
    RunMaybeForever(
        node,
        engine::Sequence::create({
            engine::Eased::create(engine::Curve::ExponentialIn, engine::ScaleTo::create(duration, scale_a)),
            engine::Eased::create(engine::Curve::ExponentialOut, engine::ScaleTo::create(duration, scale_b)),
        }),
        forever);
}

void PSLayoutLogic::SwapSlot(Node* node, Node* other, MemberFunc callback) {
    if (!node || !other) {
        return;
    }
    node->stopAllActions();
    other->stopAllActions();
    // Both positions are read after both nodes have stopped and before either gets its action, so
    // each target is a fixed point.
    const Vec2 here = node->getPosition();
    const Vec2 there = other->getPosition();
    node->runAction(engine::Spawn::create(
        {engine::Eased::create(engine::Curve::BackInOut, engine::MoveTo::create(0.5f, there)), Wobble()}));
    std::vector<FiniteAction*> steps = {engine::Spawn::create(
        {engine::Eased::create(engine::Curve::BackInOut, engine::MoveTo::create(0.5f, here)), Wobble()})};
    // The callback hangs on `other` alone, so it runs once for the pair. Both spawns last 0.9 s,
    // the length of the wobble, so the 0.5 s moves are over by then. Stopping the actions of
    // `other` drops the callback; stopping those of `node` does not.
    if (FiniteAction* call = MemberCall(callback)) {
        steps.push_back(call);
    }
    other->runAction(engine::Sequence::create(steps));
}

void PSLayoutLogic::BulgeNode(Node* node, float scale) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    // Starts from the scale the node has now, while the forms with a start value set it first.
    // BackOut overshoots `scale` before settling on it.
    node->runAction(
        engine::Eased::create(engine::Curve::BackOut, engine::ScaleTo::create(0.5f, scale, scale)));
}

void PSLayoutLogic::BulgeNode(Node* node, float start, float end, MemberFunc callback) {
    BulgeNode(node, Vec2(start, start), Vec2(end, end), callback);
}

void PSLayoutLogic::BulgeNode(Node* node, const Vec2& start, const Vec2& end, MemberFunc callback) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    // Set outside the action, so the node has the start scale as soon as the method returns.
    node->setScale(start.x, start.y);
    std::vector<FiniteAction*> steps = {
        engine::Eased::create(engine::Curve::BackOut, engine::ScaleTo::create(0.5f, end.x, end.y))};
    if (FiniteAction* call = MemberCall(callback)) {
        steps.push_back(call);
    }
    node->runAction(engine::Sequence::create(steps));
}

void PSLayoutLogic::BulgeNodeReverse(Node* node, float end, float start, MemberFunc callback) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    // `end` comes before `start` in the parameters, the reverse of BulgeNode:
    // BulgeNodeReverse(node, 0, 1, callback) shrinks the node from 1 to 0. BackIn first takes the
    // scale slightly the other way, here above 1.
    node->setScale(start);
    std::vector<FiniteAction*> steps = {
        engine::Eased::create(engine::Curve::BackIn, engine::ScaleTo::create(0.4f, end))};
    if (FiniteAction* call = MemberCall(callback)) {
        steps.push_back(call);
    }
    node->runAction(engine::Sequence::create(steps));
}

void PSLayoutLogic::FadeInNode(Node* node, bool from_zero, float duration) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    // A hidden node would fade in unseen without this. With `from_zero` false the opacity is not
    // reset, which avoids a jump to transparent when a fade-out was cut short.
    node->setVisible(true);
    if (from_zero) {
        node->setOpacity(0);
    }
    node->runAction(engine::FadeIn::create(duration));
}

void PSLayoutLogic::FadeOutNode(Node* node, float duration, MemberFunc callback) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    // Changes the opacity and not the visible flag; a caller that wants the node hidden or removed
    // afterwards can do it in the callback.
    std::vector<FiniteAction*> steps = {engine::FadeOut::create(duration)};
    if (FiniteAction* call = MemberCall(callback)) {
        steps.push_back(call);
    }
    node->runAction(engine::Sequence::create(steps));
}

void PSLayoutLogic::NodeCute(Node* node, MemberFunc callback) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    // The rest scale is 1 on both axes whatever the node had, so interrupted squashes do not add
    // up. A node normally shown at another scale ends at 1 as well.
    node->runAction(Cute(1.0f, 1.0f, 0.2f, MemberCall(callback)));
}

void PSLayoutLogic::NodeCute(Node* node, const Callable& callable, bool stop, bool from_one) {
    if (!node) {
        return;
    }
    if (stop) {
        node->stopAllActions();
    }
    // With `from_one` false the scale at the time of the call becomes the rest scale: (0.5, 0.5)
    // squashes to (0.7, 0.3) and returns. The 0.2 is added, not multiplied, so small nodes are
    // distorted more in proportion.
    const float sx = from_one ? 1.0f : node->getScaleX();
    const float sy = from_one ? 1.0f : node->getScaleY();
    // The callable is appended even when empty: the call then does nothing.
    node->runAction(Cute(sx, sy, 0.2f, engine::Call::create(callable)));
}

void PSLayoutLogic::NodeCute(Node* node, float delay, const Callable& callable) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    // The squash is nested as one step after the wait, so the callable runs at delay + 0.6 s.
    node->runAction(engine::Sequence::create(
        {engine::Delay::create(delay), Cute(1.0f, 1.0f, 0.2f, engine::Call::create(callable))}));
}

void PSLayoutLogic::NodeCuteLightly(Node* node, MemberFunc callback) {
    if (!node) {
        return;
    }
    // The scale at the time of the call is the one the node returns to, so nodes with a scale
    // other than 1 keep it.
    const float sx = node->getScaleX();
    const float sy = node->getScaleY();
    node->stopAllActions();
    node->runAction(Cute(sx, sy, 0.05f, MemberCall(callback)));
}

void PSLayoutLogic::NodeCuteForever(Node* node) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    // A cycle lasts 2.8 s: 0.4 s of squash, 0.6 s of bouncing back and 1.8 s of rest. The targets
    // are absolute, so the node settles at 1 even if it began at another scale.
    node->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::Eased::create(engine::Curve::BackIn, engine::ScaleTo::create(0.4f, 1.2f, 0.8f)),
        engine::Eased::create(engine::Curve::BounceOut, engine::ScaleTo::create(0.6f, 1.0f, 1.0f)),
        engine::Delay::create(1.8f),
    })));
}

void PSLayoutLogic::RotateScaleOut(Node* node, const Callable& callable) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    // The turn is relative, so it starts from a known angle: from 0 it ends at 360, which looks
    // the same. The node stays at scale 0 afterwards, and the callable runs at that point.
    node->setRotation(0.0f);
    node->setScale(1.0f);
    std::vector<FiniteAction*> steps = {
        engine::Spawn::create({engine::RotateBy::create(0.5f, 360.0f), engine::ScaleTo::create(0.5f, 0.0f)})};
    if (FiniteAction* call = CallableAction(callable)) {
        steps.push_back(call);
    }
    node->runAction(engine::Sequence::create(steps));
}

void PSLayoutLogic::RotateScaleIn(Node* node, const Callable& callable) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    node->setRotation(0.0f);
    // Zero scale from the first moment, so the node does not flash at full size before it grows.
    // It turns the opposite way to RotateScaleOut.
    node->setScale(0.0f);
    std::vector<FiniteAction*> steps = {engine::Spawn::create(
        {engine::RotateBy::create(0.5f, -360.0f), engine::ScaleTo::create(0.5f, 1.0f)})};
    if (FiniteAction* call = CallableAction(callable)) {
        steps.push_back(call);
    }
    node->runAction(engine::Sequence::create(steps));
}

void PSLayoutLogic::RotateScale(Node* node, const Callable& callable) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    node->setRotation(0.0f);
    node->setScale(1.0f);
    // The same motion as RotateScaleOut, but the call step is present even for an empty callable.
    node->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::RotateBy::create(0.5f, 360.0f), engine::ScaleTo::create(0.5f, 0.0f)}),
         engine::Call::create(callable)}));
}

void PSLayoutLogic::NodeRotate3D(Node* node, float duration, int count, float delay) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    node->setRotation(0.0f);
    if (count == -1) {
        // A sequence steps only parts of finite length, so the endless turn starts from the wait's end.
        node->runAction(engine::Sequence::create(
            {engine::Delay::create(delay), engine::Call::create([duration](Node* n) {
                 // The endless turn becomes an action of its own on the node. Stopping the node's
                 // actions during the wait removes the call, and stopping them later removes the
                 // turn, so the effect can be ended at either stage.
                 n->runAction(engine::RepeatForever::create(engine::RotateYBy::create(duration, -360.0f)));
             })}));
        return;
    }
    std::vector<FiniteAction*> steps = {engine::Delay::create(delay)};
    // A count of 0, or a negative one other than -1, adds no turn and leaves just the wait. Three
    // turns of 0.5 s after a delay of 1 take 2.5 s.
    for (int i = 0; i < count; ++i) {
        steps.push_back(engine::RotateYBy::create(duration, -360.0f));
    }
    node->runAction(engine::Sequence::create(steps));
}

void PSLayoutLogic::NodeArrow(Node* node, const Vec2& offset, float base, float peak, bool forever) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    node->setScale(base);
    // Place returns the node to exactly this point after each trip, so repeats do not add up the
    // offset. The scale follows the same pattern: 0.5 s to `peak`, then a step of zero length back
    // to `base`.
    const Vec2 home = node->getPosition();
    RunMaybeForever(
        node,
        engine::Spawn::create({
            engine::Sequence::create({engine::MoveBy::create(0.5f, offset), engine::Place::create(home)}),
            engine::Sequence::create(
                {engine::ScaleTo::create(0.5f, peak), engine::ScaleTo::create(0.0f, base)}),
        }),
        forever);
}

void PSLayoutLogic::NodeFlutter(Node* node, const Vec2& centre, const engine::Size& area, bool stop) {
    if (!node) {
        return;
    }
    if (stop) {
        node->stopAllActions();
    }
    // The remainders need a whole width of at least 1 and a whole half height of at least 1.
    const int width = static_cast<int>(std::floor(area.width));
    const int half_height = static_cast<int>(std::floor(area.height * 0.5f));
    // A remainder by 0 is undefined, so a failed check must also leave the method. An area height
    // of 1.5 fails: its half, 0.75, rounds down to 0.
    if (!ENGINE_ASSERT(width >= 1 && half_height >= 1, "flutter area too small")) {
        return;
    }
    const engine::Size half = area * 0.5f;
    const int r1 = std::rand();
    const int r2 = std::rand();
    const int r3 = std::rand();
    const float x = centre.x - half.width + static_cast<float>(r2 % width);
    // Alternate between the lower and the upper half of the area.
    const float base_y = node->getPositionY() > centre.y ? centre.y - half.height : centre.y;
    const float y = base_y + static_cast<float>(r3 % half_height);
    const float duration = static_cast<float>(r1 % 4 + 3);
    // Each finished leg starts the next through the call, so the flutter goes on until the node's
    // actions are stopped. The follow-up passes false for `stop` to leave other actions on the
    // node alone.
    node->runAction(engine::Sequence::create({
        engine::Eased::create(engine::Curve::QuadraticInOut, engine::MoveTo::create(duration, Vec2(x, y))),
        engine::Call::create([this, node, centre, area] { NodeFlutter(node, centre, area, false); }),
    }));
}

void PSLayoutLogic::NodeElasticAppear(Node* node, const Callable& callable, float delay) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    node->setVisible(true);
    // The show action sets scale 0 itself, but only once the wait is over; without this line the
    // node would stand at its old scale during the delay.
    node->setScale(0.0f);
    std::vector<FiniteAction*> steps;
    if (delay > 0.0f) {
        steps.push_back(engine::Delay::create(delay));
    }
    steps.push_back(genBounceShowAction());
    if (FiniteAction* call = CallableAction(callable)) {
        steps.push_back(call);
    }
    node->runAction(engine::Sequence::create(steps));
}

void PSLayoutLogic::NodeElasticDisAppear(Node* node, const Callable& callable, float delay) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    node->setVisible(true);
    // Full scale from the start, so that the node is shown whole during the wait. At the end it
    // has scale 0 but is still flagged visible.
    node->setScale(1.0f);
    std::vector<FiniteAction*> steps;
    if (delay > 0.0f) {
        steps.push_back(engine::Delay::create(delay));
    }
    steps.push_back(genBounceDisappearAction());
    if (FiniteAction* call = CallableAction(callable)) {
        steps.push_back(call);
    }
    node->runAction(engine::Sequence::create(steps));
}

// Tall and thin, then wide and flat, then an elastic settling at 1, 0.7 s in total. The first step
// has no duration and fixes the start at 0 whatever scale the node has.
TimedAction* PSLayoutLogic::genBounceShowAction() {
    return engine::Sequence::create({
        engine::ScaleTo::create(0.0f, 0.0f),
        engine::Eased::create(engine::Curve::PowerInOut, engine::ScaleTo::create(0.08f, 0.3f, 1.1f), 1.2f),
        engine::Eased::create(engine::Curve::PowerIn, engine::ScaleTo::create(0.08f, 0.8f, 1.1f), 1.3f),
        engine::Eased::create(engine::Curve::PowerInOut, engine::ScaleTo::create(0.14f, 1.1f, 0.6f), 1.3f),
        engine::Eased::create(engine::Curve::ElasticOut, engine::ScaleTo::create(0.4f, 1.0f), 0.3f),
    });
}

// Roughly the reverse of the show action without easing: wide, narrow, narrower, gone, 0.38 s in
// total. The opening step of zero length fixes the start at 1.
TimedAction* PSLayoutLogic::genBounceDisappearAction() {
    return engine::Sequence::create({
        engine::ScaleTo::create(0.0f, 1.0f),
        engine::ScaleTo::create(0.1f, 1.1f, 0.65f),
        engine::ScaleTo::create(0.1f, 0.75f, 1.1f),
        engine::ScaleTo::create(0.1f, 0.3f, 1.1f),
        engine::ScaleTo::create(0.08f, 0.0f),
    });
}
