#include "skeleton/Armature.h"

#include "base/Log.h"
#include "skeleton/Bone.h"
#include "skeleton/SkeletonDataManager.h"

namespace engine {

Armature* Armature::create(const std::string& name) {
    ArmatureData* data = SkeletonDataManager::getInstance()->getArmatureData(name);
    if (!data) {
        ENGINE_LOG_ERROR("armature %s: no registered skeleton file holds it", name.c_str());
        return nullptr;
    }
    return createWithData(data);
}

Armature* Armature::createWithData(ArmatureData* data) {
    if (!ENGINE_ASSERT(data, "no armature data")) {
        return nullptr;
    }
    auto* armature = new Armature();
    armature->initWithData(data);
    armature->autorelease();
    return armature;
}

Armature::~Armature() = default;

bool Armature::initWithData(ArmatureData* data) {
    init();
    data_ = data;
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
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
    player_ = std::make_unique<ArmaturePlayer>(this);
    return true;
}

Bone* Armature::getBone(const std::string& name) const {
    auto found = bonesByName_.find(name);
    return found == bonesByName_.end() ? nullptr : found->second;
}

void Armature::onEnter() {
    Node::onEnter();
    // Removing a node with cleanup drops its update, so it is asked for again at every entry.
    scheduleUpdate();
}

void Armature::update(float dt) {
    // A callback may remove this armature from its parent; it lives until the step is over.
    RefPtr<Armature> guard(this);
    player_->update(dt);
}

} // namespace engine
