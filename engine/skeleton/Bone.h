// Bone: one bone of a skeleton, a node of the scene graph. Its own node transform, visibility and
// opacity belong to whoever holds the bone (the game may move a bone directly); the pose that movements
// give it sits on an inner node below, which carries the bone's current display and its child bones, so
// both add up. A bone holds a list of displays (nodes, sheet frames among them) of which at most one,
// the current display index, is shown.
#pragma once

#include "base/RefPtr.h"
#include "scene/Node.h"
#include "skeleton/BonePose.h"

#include <string>
#include <vector>

namespace engine {

class Skeleton;
struct BoneData;

class Bone : public Node {
public:
    // A bone at the rest pose of `data`, with a sprite of each of its sheet frames as displays (named
    // after the frame), showing the display the data names.
    static Bone* create(const BoneData& data);
    const char* getTypeName() const override { return "Bone"; }

    // --- Tree -----------------------------------------------------------------------------------
    Skeleton* getSkeleton() const { return armature_; }
    // Null for a bone that hangs from the skeleton.
    Bone* getParentBone() const { return parentBone_; }
    const std::vector<Bone*>& getChildBones() const { return childBones_; }
    // Hangs `child` from this bone's pose, ordered among its siblings by `zOrder`.
    void addChildBone(Bone* child, int zOrder);

    // --- Pose -----------------------------------------------------------------------------------
    const BonePose& getPose() const { return pose_; }
    // Moves the inner pose node; opacity reaches the displays and the child bones.
    void setPose(const BonePose& pose);
    // setPose in two halves, for a whole skeleton posed at once: placePose moves the pose node and holds
    // its opacity; passPoseOpacityDown, called for every bone after every bone was placed, parent bones
    // first, passes it on. The pass stops wherever a value stays, so each node below takes its new value
    // once instead of once for every bone above it.
    void placePose(const BonePose& pose);
    void passPoseOpacityDown();

    // --- Displays -------------------------------------------------------------------------------
    // Puts `display` (retained) at `index`: it replaces the display there, or goes at the end when the
    // index is negative or past the end. The current index does not change, but a replaced current display
    // is swapped on screen at once.
    void addDisplay(Node* display, int index);
    // Shows display `index`, or none for -1. False (logged, no change) for an index out of range.
    bool changeDisplayWithIndex(int index);
    // Shows the first display whose node's name is `name` (a display from the file is named after its
    // sheet frame); false when there is none.
    bool changeDisplayWithName(const std::string& name);
    // Drops display `index`. The display shown stays shown (its index moves down when it comes later);
    // dropping the shown display leaves none shown. False (logged) for an index out of range.
    bool removeDisplay(int index);
    std::size_t getDisplayCount() const { return displays_.size(); }
    // -1 when no display is shown.
    int getDisplayIndex() const { return displayIndex_; }
    // The display at `index`, or null.
    Node* getDisplay(int index) const;
    // The display shown, or null.
    Node* getDisplayNode() const { return getDisplay(displayIndex_); }

protected:
    friend class Skeleton;
    Bone() = default;
    bool initWithData(const BoneData& data);

private:
    static Node* createFrameDisplay(const std::string& frameName);
    void show(Node* display);
    void hide(Node* display);

    // What every frame of a playing movement reads and writes comes first, next to the node's own
    // opacity, so that a posed bone touches as few cache lines as it can.
    // placePose set an opacity on the pose node that is not passed down yet.
    bool opacityHeld_ = false;
    Node* poseNode_ = nullptr;
    BonePose pose_;
    Skeleton* armature_ = nullptr;
    Bone* parentBone_ = nullptr;
    std::vector<Bone*> childBones_;
    std::vector<RefPtr<Node>> displays_;
    int displayIndex_ = -1;
};

} // namespace engine
