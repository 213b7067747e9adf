#include "skeleton/Bone.h"

#include "base/Log.h"
#include "scene/Sprite.h"
#include "skeleton/BoneData.h"

#include <cmath>

namespace engine {

Bone* Bone::create(const BoneData& data) {
    auto* bone = new Bone();
    bone->initWithData(data);
    bone->autorelease();
    return bone;
}

bool Bone::initWithData(const BoneData& data) {
    init();
    setName(data.name);
    setOpacityCascades(true);
    setColorCascades(true);
    poseNode_ = Node::create();
    poseNode_->setOpacityCascades(true);
    poseNode_->setColorCascades(true);
    addChild(poseNode_);
    setPose(data.pose);
    for (const std::string& frameName : data.displays) {
        addDisplay(createFrameDisplay(frameName), -1);
    }
    changeDisplayWithIndex(data.displayIndex);
    return true;
}

Node* Bone::createFrameDisplay(const std::string& frameName) {
    // A frame that is not loaded (logged by the sprite) leaves an empty node in its place, so that the
    // display indexes still match the file.
    Node* display = Sprite::createFromFrameName(frameName);
    if (!display) {
        display = Node::create();
    }
    display->setName(frameName);
    return display;
}

void Bone::addChildBone(Bone* child, int zOrder) {
    poseNode_->addChild(child, zOrder);
    child->parentBone_ = this;
    childBones_.push_back(child);
}

void Bone::setPose(const BonePose& pose) {
    placePose(pose);
    passPoseOpacityDown();
}

void Bone::placePose(const BonePose& pose) {
    // Most bones of a playing movement hold still between key frames: nothing to mark dirty then.
    if (pose == pose_) {
        return;
    }
    pose_ = pose;
    poseNode_->setPosition(pose.x, pose.y);
    poseNode_->setRotation(pose.rotation);
    poseNode_->setScale(pose.scaleX, pose.scaleY);
    const auto opacity = static_cast<std::uint8_t>(std::lround(pose.opacity));
    if (opacity != poseNode_->getOpacity()) {
        poseNode_->setOpacityHeld(opacity);
        opacityHeld_ = true;
    }
}

void Bone::passPoseOpacityDown() {
    // Without a held value the pose node is up to date: whatever reached the bone went on to it at once.
    if (!opacityHeld_) {
        return;
    }
    opacityHeld_ = false;
    poseNode_->updateDisplayedOpacity(isOpacityCascading() ? getDisplayedOpacity() : 255);
}

Node* Bone::getDisplay(int index) const {
    if (index < 0 || index >= static_cast<int>(displays_.size())) {
        return nullptr;
    }
    return displays_[static_cast<std::size_t>(index)].get();
}

void Bone::addDisplay(Node* display, int index) {
    if (!ENGINE_ASSERT(display, "no display node to add")) {
        return;
    }
    if (index < 0 || index >= static_cast<int>(displays_.size())) {
        displays_.emplace_back(display);
        return;
    }
    RefPtr<Node>& slot = displays_[static_cast<std::size_t>(index)];
    bool shown = index == displayIndex_;
    if (shown) {
        hide(slot);
    }
    slot = display;
    if (shown) {
        show(display);
    }
}

bool Bone::changeDisplayWithIndex(int index) {
    if (index < -1 || index >= static_cast<int>(displays_.size())) {
        ENGINE_LOG_WARN("bone %s: no display %d to show", getName().c_str(), index);
        return false;
    }
    if (index == displayIndex_) {
        return true;
    }
    hide(getDisplayNode());
    displayIndex_ = index;
    if (Node* next = getDisplayNode()) {
        show(next);
    }
    return true;
}

bool Bone::changeDisplayWithName(const std::string& name) {
    for (std::size_t i = 0; i < displays_.size(); ++i) {
        if (displays_[i]->getName() == name) {
            return changeDisplayWithIndex(static_cast<int>(i));
        }
    }
    return false;
}

bool Bone::removeDisplay(int index) {
    if (index < 0 || index >= static_cast<int>(displays_.size())) {
        ENGINE_LOG_WARN("bone %s: no display %d to remove", getName().c_str(), index);
        return false;
    }
    if (index == displayIndex_) {
        hide(getDisplayNode());
        displayIndex_ = -1;
    } else if (index < displayIndex_) {
        --displayIndex_;
    }
    displays_.erase(displays_.begin() + index);
    return true;
}

// A display that another bone has taken over since is left where it is.
void Bone::hide(Node* display) {
    if (display && display->getParent() == poseNode_) {
        poseNode_->removeChild(display, false);
    }
}

void Bone::show(Node* display) {
    // A node can hang from one parent only: a display taken from elsewhere moves here. The display stands
    // at z-order 0 under the child bones of that order, however often it is swapped: child bones with a
    // negative z-order draw under it, the others over it.
    if (display->getParent() != poseNode_) {
        display->removeFromParent(false);
        poseNode_->addChildUnderSiblings(display, 0);
    }
}

} // namespace engine
