#include "skeleton/Skeleton.h"

#include "base/Log.h"
#include "scene/NodeServices.h"
#include "skeleton/Bone.h"
#include "skeleton/SkeletonLibrary.h"

namespace engine {

Skeleton* Skeleton::create(const std::string& name) {
    SkeletonLibrary* skeletons = NodeServices::skeletons();
    SkeletonData* data = skeletons ? skeletons->getSkeletonData(name) : nullptr;
    if (!data) {
        ENGINE_LOG_ERROR("armature %s: no registered skeleton file holds it", name.c_str());
        return nullptr;
    }
    return createWithData(data);
}

Skeleton* Skeleton::createWithData(SkeletonData* data) {
    if (!ENGINE_ASSERT(data, "no armature data")) {
        return nullptr;
    }
    auto* armature = new Skeleton();
    armature->initWithData(data);
    armature->autorelease();
    return armature;
}

Skeleton::~Skeleton() = default;

bool Skeleton::initWithData(SkeletonData* data) {
    init();
    data_ = data;
    setOpacityCascades(true);
    setColorCascades(true);
    // Bones come parent first, so every parent exists when its children are hung from it.
    for (const BoneData& boneData : data->getBones()) {
        Bone* bone = Bone::create(boneData);
        bone->armature_ = this;
        if (boneData.parentIndex < 0) {
            addChild(bone, boneData.zOrder);
        } else {
            bones_[static_cast<std::size_t>(boneData.parentIndex)]->addChildBone(bone, boneData.zOrder);
        }
        bones_.push_back(bone);
        bonesByName_[boneData.name] = bone;
    }
    player_ = std::make_unique<SkeletonPlayer>(this);
    return true;
}

Bone* Skeleton::getBone(const std::string& name) const {
    auto found = bonesByName_.find(name);
    return found == bonesByName_.end() ? nullptr : found->second;
}

void Skeleton::onEnter() {
    Node::onEnter();
    // Removing a node with cleanup drops its update, so it is asked for again at every entry.
    scheduleUpdate();
}

void Skeleton::update(float dt) {
    // A callback may remove this skeleton from its parent; it lives until the step is over.
    RefPtr<Skeleton> guard(this);
    player_->update(dt);
}

} // namespace engine
