// Node: the element of the scene graph. Owns its children (retained), its transform relative to its
// parent, visibility, opacity and colour (optionally cascading to the children), and the lifecycle that
// starts and stops its actions, scheduled callbacks and event listeners as it enters and leaves the stage.
// Reaches the actions, the scheduler and the listeners through NodeServices, which the stage provides.
// Uses base/ and scene/NodeServices.
#pragma once

#include "base/AffineTransform.h"
#include "base/Color.h"
#include "base/Rect.h"
#include "base/Ref.h"
#include "scene/NodeServices.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;

class alignas(64) Node : public Ref {
public:
    // Tag of a node that has none.
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    ~Node() override;
    virtual bool init();
    virtual const char* getTypeName() const { return "Node"; }

    // --- Children -------------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Adds `child` at `localZOrder` under the siblings that share that z-order, however late it comes: it
    // draws first among them, as if it had arrived before them.
    void addChildUnderSiblings(Node* child, int localZOrder);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Children in drawing order (local z-order, then arrival) once sorted.
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // Brings the children into drawing order; done lazily before drawing and dispatching.
    void sortAllChildren();

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    // Arrival order among siblings, used to keep equal z-orders stable.
    std::uint64_t getArrivalOrder() const { return orderOfArrival_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    // An object kept with the node (retained).
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }

    // --- Transform ------------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    const Vec2& getAnchorPointInPoints() const { return anchorPointInPoints_; }
    // Nodes ignoring the anchor for their position are placed by their lower-left corner (scenes).
    void setPlacedByCorner(bool ignore);
    bool isPlacedByCorner() const { return flags_.placedByCorner; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
    void setScaleY(float scaleY) { setScale(scaleX_, scaleY); }
    // The x scale; callers that need both use getScaleX/getScaleY.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    // Turn about the vertical axis in degrees, seen without perspective (x shrinks by the cosine).
    void setRotationY(float degrees);
    float getRotationY() const { return rotationY_; }

    const AffineTransform& getLocalTransform() const;
    AffineTransform getInverseLocalTransform() const { return getLocalTransform().inverted(); }
    // Node to world: kept until the node or one of its ancestors changes its transform or its parent.
    const AffineTransform& getWorldTransform() const {
        return flags_.worldState != WorldState::Current ? updateWorldTransform() : worldTransform_;
    }
    AffineTransform getInverseWorldTransform() const { return getWorldTransform().inverted(); }
    Vec2 toLocal(const Vec2& worldPoint) const;
    Vec2 toWorld(const Vec2& nodePoint) const;
    // Variants relative to the anchor point instead of the lower-left corner.
    Vec2 toLocalAnchored(const Vec2& worldPoint) const;
    Vec2 toWorldAnchored(const Vec2& nodePoint) const;
    // The node's box in its parent's space.
    Rect getBoundingBox() const;

    // --- Visibility, opacity and colour ---------------------------------------------------------
    virtual void setVisible(bool visible);
    bool isVisible() const { return flags_.visible; }
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return realOpacity_; }
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    void setOpacityCascades(bool enabled);
    bool isOpacityCascading() const { return cascadeOpacity_; }
    void setColorCascades(bool enabled);
    bool isColorCascading() const { return cascadeColor_; }
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    // Sets the node's own opacity without passing it on: what it displays stays as it was until
    // updateDisplayedOpacity is called with its parent's displayed opacity. For code that sets the
    // opacities of many nodes of one tree and then passes them down once, from the top.
    void setOpacityHeld(std::uint8_t opacity) { realOpacity_ = opacity; }
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- Lifecycle ------------------------------------------------------------------------------
    // Called when the node (or an ancestor) is added to the running scene; resumes what it runs.
    virtual void onEnter();
    virtual void onEntered();
    virtual void onExiting();
    // Called when it leaves the running scene; pauses what it runs.
    virtual void onExit();
    // Stops every action, scheduled callback and event listener of the node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- Actions --------------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getRunningActionCount() const;

    // --- Scheduling -----------------------------------------------------------------------------
    // Calls update(dt) every frame while the node runs.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    void schedule(std::function<void(float)> callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    // Pauses / resumes this node's actions, scheduled callbacks and event listeners.
    void pause();
    void resume();

    // --- Drawing --------------------------------------------------------------------------------
    // Skips invisible nodes; draws children with negative z-order, then itself, then the others.
    // With `parentDirty` false the node is drawn in its place in the tree: `parentTransform` is its
    // parent's world transform (the identity for a root), and the subtree draws with its cached world
    // transforms, recomputed only where a node or an ancestor changed since. With `parentDirty` true
    // `parentTransform` is some other transform (a render texture's, a widget renderer's): the subtree's
    // transforms are computed from it afresh and the cached ones are left alone. Visits and draws add,
    // remove and reorder no children anywhere in the tree: a parent runs over its list as it stands.
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform, bool parentDirty);
    // Draws this node alone with its node-to-world transform. Nothing for a plain node.
    virtual void draw(Renderer* renderer, const AffineTransform& worldTransform);

    // The services of the stage the node lives on (asserted to exist).
    NodeServices* services() const;

protected:
    Node();
    // The displayed colour or opacity changed (sprites rebuild their vertex colours here).
    virtual void updateColor() {}
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, std::size_t index, bool cleanup);
    void markTransformDirty() {
        flags_.transformDirty = true;
        if (flags_.worldState != WorldState::Stale) {
            flags_.worldState = WorldState::Stale;
            if (flags_.hasDependents) {
                markChildrenWorldTransformDirty();
            }
        }
    }
    // Marks the world transform of this node and of its whole subtree stale.
    void markWorldTransformDirty();
    // Marks the world transforms below this node stale: the children's and the unlisted nodes'.
    void markChildrenWorldTransformDirty();
    // A node drawn with this node's transform that is not among its children (a widget's picture): it
    // takes this node as its parent for its world transform and cascades alone, so that drawn in its
    // place it keeps its world transform like a child; look-ups, copies, the lifecycle and the drawing of
    // the children never see it. Retained until dropped or until this node ends; the owner draws it (in
    // its place: `visit` with `parentDirty` false). A node that has a parent cannot be adopted.
    void adoptUnlisted(Node* node);
    void dropUnlisted(Node* node);
    // Whether children or unlisted nodes hang on this node.
    bool hasDependents() const { return flags_.hasDependents; }
    // Whether `transform` is this node's cached world transform (the node is drawn in its place), and a
    // number that changes whenever that transform is computed again: what a node drawing the same
    // vertices every frame compares to see whether they moved.
    bool isCachedWorldTransform(const AffineTransform& transform) const {
        return &transform == &worldTransform_;
    }
    std::uint64_t getWorldTransformStamp() const { return worldTransformStamp_; }
    // For a node that draws itself in its place in one step (a leaf sprite): brings its world transform up
    // to date, the unturned case inline, and returns it. Drawn in its place, the parent's is up to date.
    const AffineTransform& refreshWorldTransform() const {
        if (flags_.worldState != WorldState::Current) {
            if (flags_.turned || !parent_) {
                return updateWorldTransform();
            }
            placeUnturned(parent_->getWorldTransform());
        }
        return worldTransform_;
    }

    // What a leaf that draws itself in its place in one step finds at its visit, from one test of the
    // flags: visible, unturned, nothing hanging on it, and either moved since its last draw (its world
    // transform stale: placeUnstored may place it) or placed by placeUnstored and not moved since (its
    // drawing stands); anything else needs the general visit.
    enum class LeafVisit : std::uint8_t { Moved, Unmoved, Other };
    LeafVisit leafVisit() const;
    // For a moved leaf (leafVisit): where its parent's world transform is up to date and unturned, hands
    // `place` the leaf's world transform's x scale, y scale and translation (a, d, tx, ty) straight from
    // the parent's, its position, scale and anchor, and leaves the transform unstored: it is made when
    // asked for. False otherwise.
    template <typename Place>
    bool placeUnstored(Place place) const;
    // The drawing placed by placeUnstored no longer stands (the leaf placed it again otherwise).
    void dropUnstoredPlacement() const {
        if (flags_.worldState == WorldState::Unstored) {
            flags_.worldState = WorldState::Stale;
        }
    }

private:
    // The cached world transform: up to date; stale (and so are its descendants'); or left unstored by a
    // leaf that drew itself without it (placeUnstored), to be made when asked for.
    enum class WorldState : std::uint8_t { Current, Stale, Unstored };
    // The node's flags, in one word, so that the tests of a frame's common cases are one comparison each.
    struct Flags {
        // A current world transform implies current ones all the way up, so a stale one has stale
        // descendants.
        WorldState worldState = WorldState::Stale;
        // The cached world transform, while current, neither turns nor shears (its b and c are zero).
        bool worldUnturned = true;
        bool visible = true;
        // Either rotation is not zero.
        bool turned = false;
        // There are children or unlisted nodes (whose world transforms hang on this node's).
        bool hasDependents = false;
        bool transformDirty = true;
        bool reorderChildDirty = false;
        bool placedByCorner = false;
    };
    static_assert(sizeof(Flags) == sizeof(std::uint64_t), "the flags are one word");
    // The word of flags with the given fields, the others false.
    static constexpr std::uint64_t flagWord(bool visible, WorldState state, bool worldUnturned, bool turned,
                                            bool dependents) {
        Flags flags;
        flags.visible = visible;
        flags.transformDirty = false;
        flags.worldState = state;
        flags.worldUnturned = worldUnturned;
        flags.turned = turned;
        flags.hasDependents = dependents;
        return std::bit_cast<std::uint64_t>(flags);
    }
    void noteDependents() { flags_.hasDependents = !children_.empty() || !unlisted_.empty(); }
    const AffineTransform& updateWorldTransform() const;
    // The world transform of a node that is not turned under `parentWorld`, straight from its position,
    // scale and anchor (its local transform is neither read nor stored).
    void placeUnturned(const AffineTransform& parentWorld) const {
        // The local transform's translation; its b and c are zero, so concat's terms with them drop out.
        const float tx = position_.x + placementOffset_.x;
        const float ty = position_.y + placementOffset_.y;
        const AffineTransform& o = parentWorld;
        worldTransform_ = {scaleX_ * o.a,
                           scaleX_ * o.b,
                           scaleY_ * o.c,
                           scaleY_ * o.d,
                           tx * o.a + ty * o.c + o.tx,
                           tx * o.b + ty * o.d + o.ty};
        flags_.worldState = WorldState::Current;
        flags_.worldUnturned = worldTransform_.isUnturned();
        ++worldTransformStamp_;
    }
    // Brings placementOffset_ up to date with the anchor, the scale and the placing by the corner.
    void updatePlacementOffset() {
        placementOffset_ = {-scaleX_ * anchorPointInPoints_.x, -scaleY_ * anchorPointInPoints_.y};
        if (flags_.placedByCorner) {
            placementOffset_ += anchorPointInPoints_;
        }
    }
    void computeLocalTransform() const;
    void computeTurnedLocalTransform() const;
    // Draws the node and its children in their place with the cached world transform (up to date).
    void visitInPlace(Renderer* renderer);
    void visitWithNewWorldTransform(Renderer* renderer);
    // Draws the subtree with transforms computed from `parentTransform`, leaving the cached ones alone.
    void visitAway(Renderer* renderer, const AffineTransform& parentTransform);
    // Draws the children in front of and behind this node around its own draw.
    void visitChildren(Renderer* renderer, const AffineTransform& world, bool parentDirty);

    // First in the node after the reference count: a node is aligned to a cache line, and what the frame of
    // a moving leaf reads and writes (the flags, z-order, parent, position, placement offset, scale and
    // stamp) fills its first line. Mutable for the world state and the local transform's mark, which
    // const look-ups bring up to date.
    mutable Flags flags_;
    int localZOrder_ = 0;

protected:
    Node* parent_ = nullptr;

private:
    Vec2 position_;
    // What an unturned node's local transform adds to its position: the anchor in points when the node is
    // placed by its corner, less the scaled anchor (updatePlacementOffset keeps it).
    Vec2 placementOffset_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    mutable std::uint64_t worldTransformStamp_ = 0;
    // The second line: what a parent's or a turned node's visit reads.
    mutable AffineTransform worldTransform_;
    float rotation_ = 0.0f;
    float rotationY_ = 0.0f;

protected:
    std::vector<Node*> children_;

private:
    // What a frame of a moving unturned node does not touch: the unlisted nodes (known to be there from
    // the flags) and the local transform (read only for turned nodes and roots).
    std::vector<Node*> unlisted_;
    mutable AffineTransform transform_;

    // Packed without holes, so that a node takes four cache lines and a sprite's fields start a line.
    std::uint64_t orderOfArrival_ = 0;
    std::string name_;
    Ref* userObject_ = nullptr;
    Vec2 anchorPoint_;
    Vec2 anchorPointInPoints_;
    Size contentSize_;
    int tag_ = INVALID_TAG;
    std::uint8_t realOpacity_ = 255;
    std::uint8_t displayedOpacity_ = 255;
    Color3B realColor_ = Color3B::WHITE;
    Color3B displayedColor_ = Color3B::WHITE;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool running_ = false;
};

inline Node::LeafVisit Node::leafVisit() const {
    constexpr std::uint64_t tested = flagWord(true, WorldState{0xff}, false, true, true);
    constexpr std::uint64_t moved = flagWord(true, WorldState::Stale, false, false, false);
    constexpr std::uint64_t unmoved = flagWord(true, WorldState::Unstored, false, false, false);
    const std::uint64_t word = std::bit_cast<std::uint64_t>(flags_) & tested;
    if (word == moved) {
        return LeafVisit::Moved;
    }
    return word == unmoved ? LeafVisit::Unmoved : LeafVisit::Other;
}

template <typename Place>
bool Node::placeUnstored(Place place) const {
    constexpr std::uint64_t tested = flagWord(false, WorldState{0xff}, true, false, false);
    constexpr std::uint64_t plain = flagWord(false, WorldState::Current, true, false, false);
    if (!parent_ || (std::bit_cast<std::uint64_t>(parent_->flags_) & tested) != plain) {
        return false;
    }
    const AffineTransform& o = parent_->worldTransform_;
    // As placeUnturned without the terms of the parent's b and c: zero, they could change no more than
    // the sign of a zero coordinate (or make a NaN of an infinite one).
    const float tx = position_.x + placementOffset_.x;
    const float ty = position_.y + placementOffset_.y;
    place(scaleX_ * o.a, scaleY_ * o.d, tx * o.a + o.tx, ty * o.d + o.ty);
    flags_.worldState = WorldState::Unstored;
    return true;
}

} // namespace engine
