// Skeleton: the node of one skeletal figure, made by name from the skeletons of the registered files
// (SkeletonLibrary). It builds the tree of bones below itself, owns the player of its movements and
// steps it once per frame while it is on stage, so the animation waits while the node is off stage.
#pragma once

#include "base/RefPtr.h"
#include "scene/Node.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/SkeletonPlayer.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Bone;

class Skeleton : public Node {
public:
    // Null (with a log line) when no registered file holds a skeleton of that name.
    static Skeleton* create(const std::string& name);
    // A skeleton of `data`, which it retains.
    static Skeleton* createWithData(SkeletonData* data);
    ~Skeleton() override;
    const char* getTypeName() const override { return "Skeleton"; }

    SkeletonPlayer* getPlayer() const { return player_.get(); }
    // Null when the skeleton has no bone of that name.
    Bone* getBone(const std::string& name) const;
    // Every bone, in the order of the skeleton's data (parents before children).
    const std::vector<Bone*>& getBones() const { return bones_; }
    const SkeletonData* getSkeletonData() const { return data_.get(); }
    const std::string& getSkeletonName() const { return data_->getName(); }

    void onEnter() override;
    void update(float dt) override;

protected:
    Skeleton() = default;
    bool initWithData(SkeletonData* data);

private:
    RefPtr<SkeletonData> data_;
    std::vector<Bone*> bones_;
    std::unordered_map<std::string, Bone*> bonesByName_;
    std::unique_ptr<SkeletonPlayer> player_;
};

} // namespace engine
