#include "support/StageFixture.h"

#include "core/Stage.h"
#include "scene/Node.h"
#include "scene/Scene.h"

namespace testing_support {

void StageFixture::SetUp() {
    EngineFixture::SetUp();
    scene_ = engine::Scene::create();
    engine::Stage::getInstance()->startWithScene(scene_);
    // The scene becomes the running one at the scene-switch step of a frame.
    step();
    node_ = engine::Node::create();
    scene_->addChild(node_);
}

} // namespace testing_support
