/*
 * Keeps the scene tree: who owns whom, the drawing order, transforms, inherited opacity and
 * colour, and the entering and leaving of a running scene. A parent holds a reference to each
 * child, while the child's pointer back holds none. Transform setters mark matrices stale down the
 * tree, and drawing or a query computes them again; opacity and colour are pushed down at once.
 * Drawing walks from parent to child, with children of negative z-order before their parent.
 * Actions, callbacks and listeners are passed on to NodeServices, with the node as their target.
 */
#include "scene/Node.h"

#include "base/Log.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

namespace {

// One counter serves all nodes, so a later arrival has the larger number under whichever parent.
// It starts by handing out 1, which leaves 0 free for addChildUnderSiblings.
std::uint64_t nextOrderOfArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

std::uint8_t multiplyOpacity(std::uint8_t a, std::uint8_t b) {
    // The product is formed as int, so it cannot overflow. 255 leaves the other value unchanged;
    // fractions are dropped, so 128 and 128 give 64.
    return static_cast<std::uint8_t>(a * b / 255);
}

Color3B multiplyColor(const Color3B& a, const Color3B& b) {
    return {static_cast<std::uint8_t>(a.r * b.r / 255), static_cast<std::uint8_t>(a.g * b.g / 255),
            static_cast<std::uint8_t>(a.b * b.b / 255)};
}

// Runs `f` on each child of a snapshot taken first, so that children added or removed by `f` neither
// invalidate the loop nor get visited twice; the snapshot keeps each child alive while it runs.
template <typename F>
void forEachChildSafely(const std::vector<Node*>& children, F&& f) {
    std::vector<Node*> snapshot = children;
    // All are retained before the first call, because `f` on one child may remove a later one and
    // drop its last reference.
    for (Node* child : snapshot) {
        child->retain();
    }
    for (Node* child : snapshot) {
        f(child);
        child->release();
    }
}

} // namespace

Node::Node() = default;

Node* Node::create() {
    auto* node = new Node();
    node->init();
    node->autorelease();
    return node;
}

Node::~Node() {
    // A child can live on through other references, so it must lose its pointer to this node, and
    // its world transform, which included this node's, goes stale.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->markWorldTransformDirty();
        child->release();
    }
    for (Node* node : unlisted_) {
        node->parent_ = nullptr;
        node->markWorldTransformDirty();
        node->release();
    }
    if (userObject_) {
        userObject_->release();
    }
    // Nothing that outlives the node may still point at it.
    if (NodeServices* services = NodeServices::current()) {
        // The services are fetched without the assertion in services(), so a node can also be
        // destroyed when no stage is live.
        services->forgetTarget(this);
    }
}

bool Node::init() {
    return true;
}

// --- Children ---------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // The test only avoids reading through a null pointer; the overload called here reports it.
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!ENGINE_ASSERT(child, "child must not be null")) {
        return;
    }
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!ENGINE_ASSERT(child, "child must not be null")) {
        return;
    }
    // Set before the insertion, because entry callbacks may already look the child up by its tag.
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!ENGINE_ASSERT(child, "child must not be null")) {
        return;
    }
    child->name_ = name;
    insertChild(child, localZOrder);
}

void Node::addChildUnderSiblings(Node* child, int localZOrder) {
    if (!ENGINE_ASSERT(child, "child must not be null")) {
        return;
    }
    // Noted before the insertion, which refuses a child that has a parent. Without it, a child
    // already in this node would pass the parent test below and lose its place.
    const bool free = child->parent_ == nullptr;
    insertChild(child, localZOrder);
    // Counted arrivals start at 1. The child's entry callbacks may have taken it away again.
    if (free && child->parent_ == this) {
        // 0 sorts before every counted arrival of the same z-order. Several such children tie, and
        // the stable sort keeps them in list order.
        child->orderOfArrival_ = 0;
    }
}

void Node::insertChild(Node* child, int localZOrder) {
    if (!ENGINE_ASSERT(child->parent_ == nullptr, "child already has a parent")) {
        return;
    }
    if (!ENGINE_ASSERT(child != this, "a node cannot be its own child")) {
        return;
    }
    // The list's own reference, given back in detachChild or in the destructor.
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    // A matrix cached before now was computed without this parent.
    child->markWorldTransformDirty();
    children_.push_back(child);
    noteDependents();
    flags_.reorderChildDirty = true;
    // Pushed down before the entry callbacks, so that they already see the inherited opacity and
    // colour.
    if (cascadeOpacity_) {
        child->updateDisplayedOpacity(displayedOpacity_);
    }
    if (cascadeColor_) {
        child->updateDisplayedColor(displayedColor_);
    }
    // Under a node that is not running the child stays idle, and this node's own onEnter reaches
    // it later. The child's whole subtree gets onEnter before any of it gets onEntered.
    if (running_) {
        child->onEnter();
        child->onEntered();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) {
        return;
    }
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        detachChild(child, static_cast<std::size_t>(it - children_.begin()), cleanup);
    }
}

void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    // Keep the child alive through its exit callbacks, which may run arbitrary code.
    child->retain();
    if (running_) {
        // The exit callbacks run while the child is still listed and still has its parent, so they
        // can use both.
        child->onExiting();
        child->onExit();
    }
    if (cleanup) {
        // Without cleanup the child keeps its actions and callbacks, paused by onExit, and they go
        // on when it enters again.
        child->cleanup();
    }
    // The exit callbacks may have reordered the children: find the child again.
    if (index >= children_.size() || children_[index] != child) {
        auto it = std::find(children_.begin(), children_.end(), child);
        // A callback has removed the child already, and that removal gave up the list's reference;
        // the guard is all that is left to release.
        if (it == children_.end()) {
            child->release();
            return;
        }
        index = static_cast<std::size_t>(it - children_.begin());
    }
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    noteDependents();
    child->parent_ = nullptr;
    child->markWorldTransformDirty();
    child->release(); // the reference of the children list
    child->release(); // the guard above
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) {
        // This may drop the last reference to the node, so nothing of it may be touched
        // afterwards.
        parent_->removeChild(this, cleanup);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren(bool cleanup) {
    // The list is looked at afresh on each round, because exit callbacks may change it; children
    // they add are removed too. Taking the last child first spares moving the others.
    while (!children_.empty()) {
        detachChild(children_.back(), children_.size() - 1, cleanup);
    }
}

// Searches direct children only, in list order, which is drawing order once sorted; of several
// with the same tag the first is returned.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

// Orders by z-order, then by arrival: children given as (z 0, arrival 7), (z -1, arrival 9) and (z
// 0, arrival 3) end up with arrivals 9, 3, 7. The flag makes the call cheap while nothing has
// moved.
void Node::sortAllChildren() {
    if (!flags_.reorderChildDirty) {
        return;
    }
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->localZOrder_ < b->localZOrder_ ||
               (a->localZOrder_ == b->localZOrder_ && a->orderOfArrival_ < b->orderOfArrival_);
    });
    flags_.reorderChildDirty = false;
}

void Node::setLocalZOrder(int z) {
    // Setting the same z-order again keeps the node's place among its equals, since no new arrival
    // number is taken.
    if (localZOrder_ == z) {
        return;
    }
    localZOrder_ = z;
    if (parent_) {
        // A reordered child goes behind the siblings that share its new z-order.
        orderOfArrival_ = nextOrderOfArrival();
        parent_->flags_.reorderChildDirty = true;
    }
}

void Node::setUserObject(Ref* object) {
    assignRetained(userObject_, object);
}

// --- Transform --------------------------------------------------------------------------------------

void Node::markWorldTransformDirty() {
    // A stale node's descendants are stale already: the walk stops there.
    if (flags_.worldState == WorldState::Stale) {
        return;
    }
    // The early return above relies on one rule: no node may be current below a stale one. It
    // holds because a world transform is built from the parent's, so the ancestors are brought up
    // to date first.
    flags_.worldState = WorldState::Stale;
    markChildrenWorldTransformDirty();
}

void Node::markChildrenWorldTransformDirty() {
    for (Node* child : children_) {
        child->markWorldTransformDirty();
    }
    for (Node* node : unlisted_) {
        node->markWorldTransformDirty();
    }
}

// An unlisted node is owned like a child and follows this node's transform, but it is not in
// children_: this node does not draw or sort it, pass it entry, exit or cleanup, or push opacity
// and colour down to it.
void Node::adoptUnlisted(Node* node) {
    if (!ENGINE_ASSERT(node && node != this && node->parent_ == nullptr,
                       "an unlisted node needs no parent")) {
        return;
    }
    node->retain();
    node->parent_ = this;
    node->markWorldTransformDirty();
    unlisted_.push_back(node);
    noteDependents();
}

void Node::dropUnlisted(Node* node) {
    auto it = std::find(unlisted_.begin(), unlisted_.end(), node);
    if (it == unlisted_.end()) {
        return;
    }
    unlisted_.erase(it);
    noteDependents();
    // The pointer is cleared and the transform marked while the reference is still held, because
    // the release may destroy the node.
    node->parent_ = nullptr;
    node->markWorldTransformDirty();
    node->release();
}

void Node::setPosition(const Vec2& position) {
    // Unchanged when the same bits are set again, in one comparison (a zero of the other sign or a NaN
    // counts as a change).
    if (std::bit_cast<std::uint64_t>(position_) == std::bit_cast<std::uint64_t>(position)) {
        return;
    }
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (anchorPoint_ == anchor) {
        return;
    }
    anchorPoint_ = anchor;
    // The anchor in points depends on both the anchor and the content size, so setContentSize
    // renews it as well. Half and half of a 100x50 node is (50, 25).
    anchorPointInPoints_ = {contentSize_.width * anchor.x, contentSize_.height * anchor.y};
    updatePlacementOffset();
    markTransformDirty();
}

void Node::setPlacedByCorner(bool ignore) {
    if (flags_.placedByCorner == ignore) {
        return;
    }
    flags_.placedByCorner = ignore;
    updatePlacementOffset();
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    if (contentSize_ == size) {
        return;
    }
    contentSize_ = size;
    anchorPointInPoints_ = {size.width * anchorPoint_.x, size.height * anchorPoint_.y};
    updatePlacementOffset();
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY) {
    if (scaleX_ == scaleX && scaleY_ == scaleY) {
        return;
    }
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    // The placement offset includes the scale, because scaling is centred on the anchor point.
    updatePlacementOffset();
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    if (rotation_ == degrees) {
        return;
    }
    rotation_ = degrees;
    // Derived from both angles, so that clearing one does not hide the other. The placement offset
    // needs no update here: the turned path works from the anchor point itself.
    flags_.turned = rotation_ != 0.0f || rotationY_ != 0.0f;
    markTransformDirty();
}

void Node::setRotationY(float degrees) {
    if (rotationY_ == degrees) {
        return;
    }
    rotationY_ = degrees;
    flags_.turned = rotation_ != 0.0f || rotationY_ != 0.0f;
    markTransformDirty();
}

// Unturned (the common case) inline; a turn takes the trigonometry out of line.
inline void Node::computeLocalTransform() const {
    // Both paths must agree when the angles are zero, or a node would jump as it starts to turn.
    // With position 200, scale 2 and an anchor 50 points in, each has to give an x translation of
    // 200 - 2 * 50 = 100.
    if (flags_.turned) {
        computeTurnedLocalTransform();
        return;
    }
    // Scale alone: the position moved by the placement offset.
    transform_ = {
        scaleX_, 0.0f, 0.0f, scaleY_, position_.x + placementOffset_.x, position_.y + placementOffset_.y};
    flags_.transformDirty = false;
}

void Node::computeTurnedLocalTransform() const {
    Vec2 translation = position_;
    if (flags_.placedByCorner) {
        // Shifts the pivot so that the position names the lower-left corner: for position (200,
        // 100) and anchor (50, 25) the pivot lands on (250, 125), and at scale 1 without rotation
        // the corner is at (200, 100).
        translation += anchorPointInPoints_;
    }
    constexpr float degToRad = std::numbers::pi_v<float> / 180.0f;
    float sx = scaleX_;
    if (rotationY_ != 0.0f) {
        // A turn about the vertical axis is shown flat, by narrowing the width: 60 degrees halves
        // it, and 180 degrees mirrors the node.
        sx *= std::cos(rotationY_ * degToRad);
    }
    float sy = scaleY_;
    // Positive rotation turns clockwise on screen, where y grows upwards.
    float radians = -rotation_ * degToRad;
    // Without a rotation in the plane these are exactly 1 and 0, so no rounding creeps in. At 90
    // degrees c is about 0 and s is -1, so the node's x axis points down, which is clockwise.
    float c = rotation_ != 0.0f ? std::cos(radians) : 1.0f;
    float s = rotation_ != 0.0f ? std::sin(radians) : 0.0f;
    AffineTransform t;
    t.a = c * sx;
    t.b = s * sx;
    t.c = -s * sy;
    t.d = c * sy;
    // The anchor point is the centre of scaling and rotation and lands on the translation.
    t.tx = translation.x - (t.a * anchorPointInPoints_.x + t.c * anchorPointInPoints_.y);
    t.ty = translation.y - (t.b * anchorPointInPoints_.x + t.d * anchorPointInPoints_.y);
    transform_ = t;
    flags_.transformDirty = false;
}

const AffineTransform& Node::getLocalTransform() const {
    if (flags_.transformDirty) {
        computeLocalTransform();
    }
    return transform_;
}

const AffineTransform& Node::updateWorldTransform() const {
    // Both paths build on the parent's world transform. A node that is not turned skips the
    // general matrix product; a root falls through, and its local transform is its world
    // transform.
    if (parent_ && !flags_.turned) {
        placeUnturned(parent_->getWorldTransform());
        return worldTransform_;
    }
    const AffineTransform& local = getLocalTransform();
    // The node's own transform applies first and the parent's after it; swapping the two would
    // scale and turn the node about the wrong origin.
    worldTransform_ = parent_ ? local.concat(parent_->getWorldTransform()) : local;
    flags_.worldState = WorldState::Current;
    flags_.worldUnturned = worldTransform_.isUnturned();
    ++worldTransformStamp_;
    return worldTransform_;
}

Vec2 Node::toLocal(const Vec2& worldPoint) const {
    return getInverseWorldTransform().apply(worldPoint);
}

Vec2 Node::toWorld(const Vec2& nodePoint) const {
    return getWorldTransform().apply(nodePoint);
}

Vec2 Node::toLocalAnchored(const Vec2& worldPoint) const {
    // Measures from the anchor point instead of the lower-left corner: in a 100x50 node anchored
    // at its middle, the middle is (0, 0) here and (50, 25) in toLocal.
    return toLocal(worldPoint) - anchorPointInPoints_;
}

Vec2 Node::toWorldAnchored(const Vec2& nodePoint) const {
    return toWorld(nodePoint + anchorPointInPoints_);
}

Rect Node::getBoundingBox() const {
    // The result is in the parent's coordinates and covers this node's content size alone, not its
    // children.
    return getLocalTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- Visibility, opacity and colour -----------------------------------------------------------------

void Node::setVisible(bool visible) {
    // Just a flag that `visit` reads: a hidden node is skipped with all its children, but its
    // actions and callbacks are not paused.
    flags_.visible = visible;
}

void Node::setOpacity(std::uint8_t opacity) {
    bool inherit = parent_ && parent_->cascadeOpacity_;
    // 255 stands for no influence when the parent does not pass its opacity on. An own opacity of
    // 200 under a parent showing 128 is displayed as 100.
    const std::uint8_t parentOpacity = inherit ? parent_->displayedOpacity_ : 255;
    if (realOpacity_ == opacity && displayedOpacity_ == multiplyOpacity(opacity, parentOpacity)) {
        return;
    }
    realOpacity_ = opacity;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    // Children that follow this node's opacity already follow its present value: when the value stays,
    // nothing below changes either.
    const std::uint8_t displayed = multiplyOpacity(realOpacity_, parentOpacity);
    if (displayed == displayedOpacity_) {
        return;
    }
    displayedOpacity_ = displayed;
    updateColor();
    if (cascadeOpacity_) {
        for (Node* child : children_) {
            child->updateDisplayedOpacity(displayedOpacity_);
        }
    }
}

void Node::setColor(const Color3B& color) {
    bool inherit = parent_ && parent_->cascadeColor_;
    const Color3B parentColor = inherit ? parent_->displayedColor_ : Color3B::WHITE;
    if (realColor_ == color && displayedColor_ == multiplyColor(color, parentColor)) {
        return;
    }
    realColor_ = color;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    const Color3B displayed = multiplyColor(realColor_, parentColor);
    if (displayed == displayedColor_) {
        return;
    }
    displayedColor_ = displayed;
    updateColor();
    if (cascadeColor_) {
        for (Node* child : children_) {
            child->updateDisplayedColor(displayedColor_);
        }
    }
}

void Node::setOpacityCascades(bool enabled) {
    if (cascadeOpacity_ == enabled) {
        return;
    }
    cascadeOpacity_ = enabled;
    // With the cascade off, the children are given 255 and return to their own opacity, which is
    // kept apart in realOpacity_ and so was not lost.
    for (Node* child : children_) {
        child->updateDisplayedOpacity(enabled ? displayedOpacity_ : 255);
    }
}

void Node::setColorCascades(bool enabled) {
    if (cascadeColor_ == enabled) {
        return;
    }
    cascadeColor_ = enabled;
    // White plays the part that 255 plays for opacity: it leaves the children's own colours as
    // they are.
    for (Node* child : children_) {
        child->updateDisplayedColor(enabled ? displayedColor_ : Color3B::WHITE);
    }
}

// --- Lifecycle --------------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are entered: a child added by one of their callbacks is then entered
    // by insertChild, and the snapshot does not enter it a second time.
    running_ = true;
    // Sets going the actions and callbacks that were added, paused, before the node ran.
    resume();
    forEachChildSafely(children_, [](Node* child) { child->onEnter(); });
}

void Node::onEntered() {
    forEachChildSafely(children_, [](Node* child) { child->onEntered(); });
}

void Node::onExiting() {
    forEachChildSafely(children_, [](Node* child) { child->onExiting(); });
}

void Node::onExit() {
    pause();
    // Cleared before the children leave, so that a child removed by an exit callback is not sent
    // through its exit again by detachChild.
    running_ = false;
    forEachChildSafely(children_, [](Node* child) { child->onExit(); });
}

// Unlike onExit, which only pauses, this drops the actions, callbacks and listeners of the whole
// subtree; a node used again afterwards must set them up anew.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    services()->removeListenersOf(this);
    forEachChildSafely(children_, [](Node* child) { child->cleanup(); });
}

// --- Actions ----------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!ENGINE_ASSERT(action, "action must not be null")) {
        return nullptr;
    }
    // On a node that is not running the action is added paused, and onEnter resumes it.
    services()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    services()->removeAllActionsFrom(this);
}

void Node::stopAction(Action* action) {
    services()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    services()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    services()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return services()->getActionByTag(tag, this);
}

std::size_t Node::getRunningActionCount() const {
    return services()->getRunningActionCount(this);
}

// --- Scheduling -------------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    // The callback holds a plain pointer to this node, so it must not outlive it; the destructor's
    // forgetTarget sees to that.
    services()->scheduleUpdate(this, 0, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    services()->unscheduleUpdate(this);
}

void Node::update(float /*dt*/) {}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    services()->schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, NodeServices::REPEAT_FOREVER, 0.0f, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // A repeat count of 0 asks for no further runs after the first.
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    services()->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    services()->unscheduleAllFor(this);
}

void Node::pause() {
    services()->pauseTarget(this);
}

void Node::resume() {
    services()->resumeTarget(this);
}

// --- Drawing ----------------------------------------------------------------------------------------

inline void Node::visitInPlace(Renderer* renderer) {
    // A node without children has nothing to sort or walk, so it is drawn straight away.
    if (children_.empty()) {
        draw(renderer, worldTransform_);
        return;
    }
    visitChildren(renderer, worldTransform_, false);
}

// `parentDirty` means that the subtree is drawn under a transform other than its parent's own.
// When it is false, `parentTransform` is not read: the node relies on its cached world transform.
void Node::visit(Renderer* renderer, const AffineTransform& parentTransform, bool parentDirty) {
    if (!flags_.visible) {
        return;
    }
    // In its place the node keeps its world transform from frame to frame: only a node that changed, or
    // whose ancestor did, multiplies its matrices again. Away from its place nothing is cached.
    if (parentDirty) {
        visitAway(renderer, parentTransform);
        return;
    }
    // The transform's update out of line, so that a still node draws without a frame of its own.
    if (flags_.worldState != WorldState::Current) {
        visitWithNewWorldTransform(renderer);
        return;
    }
    visitInPlace(renderer);
}

void Node::visitWithNewWorldTransform(Renderer* renderer) {
    updateWorldTransform();
    visitInPlace(renderer);
}

void Node::visitAway(Renderer* renderer, const AffineTransform& parentTransform) {
    // Kept local, so the cached world transform stays right for the next drawing in place. Passing
    // true below keeps the whole subtree away from its caches too.
    const AffineTransform away = getLocalTransform().concat(parentTransform);
    visitChildren(renderer, away, true);
}

void Node::visitChildren(Renderer* renderer, const AffineTransform& world, bool parentDirty) {
    // Must come first: the loop before `draw` stops at the first child whose z-order is not
    // negative, so it needs them in ascending order. With -2, -1, 0 and 5, two children are drawn
    // before the node and two after it.
    sortAllChildren();
    // Drawing changes no node's children, so the list is run over as it stands.
    Node* const* child = children_.data();
    Node* const* const end = child + children_.size();
    for (; child != end && (*child)->localZOrder_ < 0; ++child) {
        (*child)->visit(renderer, world, parentDirty);
    }
    draw(renderer, world);
    for (; child != end; ++child) {
        (*child)->visit(renderer, world, parentDirty);
    }
}

void Node::draw(Renderer* /*renderer*/, const AffineTransform& /*worldTransform*/) {}

NodeServices* Node::services() const {
    NodeServices* services = NodeServices::current();
    ENGINE_ASSERT(services, "a node needs a live stage to run actions, callbacks and listeners");
    return services;
}

} // namespace engine
