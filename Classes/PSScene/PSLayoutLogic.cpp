#include "PSScene/PSLayoutLogic.h"

#include "PSData/PSAniTbl.h"
#include "PSData/PSParticleTbl.h"
#include "PSScene/PSLayoutManager.h"
#include "PSScene/PSSceneManager.h"
#include "PSScene/PSSceneWorld.h"
#include "PSTrace.h"

#include "actions/CallFunc.h"
#include "actions/CallFuncN.h"
#include "actions/CallFuncND.h"
#include "actions/CallFuncO.h"
#include "actions/DelayTime.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "core/Director.h"
#include "particles/ParticleSystemQuad.h"
#include "platform/GLView.h"
#include "skeleton/Armature.h"
#include "skeleton/SkeletonDataManager.h"
#include "ui/UIAnimationManager.h"
#include "ui/Widget.h"

#include <algorithm>

PSLayoutLogic::PSLayoutLogic(ELayoutId id)
    : id_(id) {}

PSLayoutLogic::~PSLayoutLogic() = default;

void PSLayoutLogic::InitUI(engine::Layout*) {}

void PSLayoutLogic::RefreshData() {}

float PSLayoutLogic::ActionInReturnDuration() {
    return 0.0f;
}

float PSLayoutLogic::ActionOutReturnDuration() {
    return 0.0f;
}

void PSLayoutLogic::Open() {}

void PSLayoutLogic::Close() {}

void PSLayoutLogic::Dispose() {}

void PSLayoutLogic::initialize() {
    engine::Director* director = engine::Director::getInstance();
    design_size_ = director->getWinSize();
    visible_size_ = director->getVisibleSize();
    origin_position_ = director->getVisibleOrigin();
    const engine::GLView* view = director->getOpenGLView();
    frame_size_ = view ? view->getFrameSize() : engine::Size::ZERO;
}

void PSLayoutLogic::Enter(engine::Ref* target, engine::SEL_CallFunc function) {
    PSTrace::Layout(id_, "enter");
    enter_target_ = target;
    enter_function_ = function;
    RefreshData();
    // Open must not run inside the world's enter processing: it comes on a later frame.
    DelayTimeFunc(0.0f, this, callfunc_selector(PSLayoutLogic::EnterTranslate));
}

void PSLayoutLogic::EnterTranslate() {
    const float d = ActionInReturnDuration();
    if (d >= 0.0f) {
        DelayTimeFunc(d, this, callfunc_selector(PSLayoutLogic::HandleOpen));
    }
    if (enter_target_ && enter_function_) {
        DelayTimeFunc(std::max(d, 0.0f), enter_target_.get(), enter_function_);
    }
}

void PSLayoutLogic::Exit(engine::Ref* target, engine::SEL_CallFunc function) {
    PSTrace::Layout(id_, "exit");
    const float d = ActionOutReturnDuration();
    if (d >= 0.0f) {
        DelayTimeFunc(d, this, callfunc_selector(PSLayoutLogic::HandleClose));
    }
    if (target && function) {
        DelayTimeFunc(std::max(d, 0.0f), target, function);
    }
}

void PSLayoutLogic::HandleOpen() {
    PSTrace::Layout(id_, "open");
    Open();
}

void PSLayoutLogic::HandleClose() {
    PSTrace::Layout(id_, "close");
    Close();
}

void PSLayoutLogic::RunDelayed(float t, engine::FiniteTimeAction* callback) {
    PSSceneWorld* world = PSSceneManager::SharedSceneManager()->current_scene();
    if (!ENGINE_ASSERT(world, "no scene world to run a delayed call on") || !callback) {
        return;
    }
    world->runAction(engine::Sequence::create({engine::DelayTime::create(t), callback}));
}

void PSLayoutLogic::DelayTimeFunc(float t, engine::FiniteTimeAction* callback) {
    RunDelayed(t, callback);
}

void PSLayoutLogic::DelayTimeFunc(float t, engine::Ref* target, engine::SEL_CallFunc function) {
    RunDelayed(t, engine::CallFunc::create(target, function));
}

void PSLayoutLogic::DelayTimeFuncN(float t, engine::Ref* target, engine::SEL_CallFuncN function) {
    RunDelayed(t, engine::CallFuncN::create(target, function));
}

void PSLayoutLogic::DelayTimeFuncND(float t, engine::Ref* target, engine::SEL_CallFuncND function,
                                    void* data) {
    RunDelayed(t, engine::CallFuncND::create(target, function, data));
}

void PSLayoutLogic::DelayTimeFuncO(float t, engine::Ref* target, engine::SEL_CallFuncO function,
                                   engine::Ref* object) {
    RunDelayed(t, engine::CallFuncO::create(target, function, object));
}

void PSLayoutLogic::OpenWidgetTouchEventDispatcher(engine::Widget* widget) {
    if (widget) {
        widget->setTouchEnabled(false);
        widget->setTouchEnabled(true);
    }
}

void PSLayoutLogic::SetNodePostion(engine::Node* node, const engine::Vec2& position) {
    if (node) {
        node->stopAllActions();
        node->setPosition(position);
    }
}

namespace {

// The particle row of a type; null (asserted) when the table has none.
PSParticle* ParticleRow(EParticleType type) {
    PSParticle* row = PSParticleTbl::SharedParticalTbl()->particle(type);
    ENGINE_ASSERT(row, "no particle row for this type");
    return row;
}

// Removes the parent's child named after the particle, if there is one.
void RemoveNamedParticle(const PSParticle* row, engine::Node* parent) {
    if (!row || !parent) {
        return;
    }
    if (engine::Node* old = parent->getChildByName(row->name())) {
        parent->removeChild(old, true);
    }
}

} // namespace

engine::ParticleSystemQuad* PSLayoutLogic::AddParticle(EParticleType type, engine::Node* parent,
                                                       const engine::Vec2& position, bool replace) {
    PSParticle* row = ParticleRow(type);
    // Identified by name among the parent's children, so a replacing call does not stack emitters.
    if (replace) {
        RemoveNamedParticle(row, parent);
    }
    // A type without a row has no file to make an emitter from.
    if (!row || !ENGINE_ASSERT(parent, "no parent for the particle system")) {
        return nullptr;
    }
    engine::ParticleSystemQuad* particle = engine::ParticleSystemQuad::create(row->res_file_path());
    if (!particle) {
        return nullptr;
    }
    particle->setName(row->name());
    parent->addChild(particle);
    particle->setPosition(position);
    return particle;
}

void PSLayoutLogic::RemoveParticle(EParticleType type, engine::Node* parent) {
    RemoveNamedParticle(ParticleRow(type), parent);
}

namespace {

// The node's player, made visible first; null (asserted) without node or player.
engine::ArmaturePlayer* VisiblePlayer(engine::Armature* node) {
    if (!ENGINE_ASSERT(node, "no skeletal node")) {
        return nullptr;
    }
    node->setVisible(true);
    engine::ArmaturePlayer* player = node->getAnimation();
    ENGINE_ASSERT(player, "skeletal node without an animation player");
    return player;
}

} // namespace

void PSLayoutLogic::PlayAnimation(engine::Armature* node, const std::string& movement) {
    if (engine::ArmaturePlayer* player = VisiblePlayer(node)) {
        player->stop();
        player->play(movement, -1, -1);
    }
}

void PSLayoutLogic::PlayAnimation(engine::Armature* node, int animation_id) {
    PSAni* row = PSAniTbl::SharedAniTbl()->ani(animation_id);
    if (ENGINE_ASSERT(row, "no animation row for this id")) {
        PlayAnimation(node, row->ani_name());
    }
}

bool PSLayoutLogic::IsAnimationPlay(engine::Armature* node) {
    engine::ArmaturePlayer* player = VisiblePlayer(node);
    return player && player->isPlaying();
}

void PSLayoutLogic::PauseAnimation(engine::Armature* node) {
    if (engine::ArmaturePlayer* player = VisiblePlayer(node)) {
        player->pause();
    }
}

void PSLayoutLogic::ResumeAnimation(engine::Armature* node) {
    if (engine::ArmaturePlayer* player = VisiblePlayer(node)) {
        player->resume();
    }
}

bool PSLayoutLogic::IsAnimationPause(engine::Armature* node) {
    engine::ArmaturePlayer* player = VisiblePlayer(node);
    return player && player->isPaused();
}

void PSLayoutLogic::StopAnimation(engine::Armature* node) {
    if (!ENGINE_ASSERT(node, "no skeletal node")) {
        return;
    }
    if (engine::ArmaturePlayer* player = node->getAnimation(); ENGINE_ASSERT(player, "no animation player")) {
        player->stop();
    }
}

engine::Armature* PSLayoutLogic::AddAnimation(int animation_id, engine::Node* parent,
                                              const engine::Vec2& position) {
    PSAni* row = PSAniTbl::SharedAniTbl()->ani(animation_id);
    if (!ENGINE_ASSERT(row, "no animation row for this id")) {
        return nullptr;
    }
    return AddAnimation(row->file_path(), row->file_name(), parent, animation_id, position);
}

engine::Armature* PSLayoutLogic::AddAnimation(const std::string& file, const std::string& armature,
                                              engine::Node* parent, int tag, const engine::Vec2& position) {
    if (!ENGINE_ASSERT(parent, "no parent for the skeletal node")) {
        return nullptr;
    }
    engine::SkeletonDataManager* data = engine::SkeletonDataManager::getInstance();
    if (!data->isArmatureFileAdded(file)) {
        data->addArmatureFile(file);
    }
    engine::Armature* node = engine::Armature::create(armature);
    if (!ENGINE_ASSERT(node, "the skeletal node cannot be made")) {
        return nullptr;
    }
    node->setTag(tag);
    parent->addChild(node);
    if (position == engine::Vec2::ZERO) {
        const engine::Size& size = parent->getContentSize();
        const engine::Vec2& anchor = parent->getAnchorPoint();
        node->setPosition(size.width * anchor.x, size.height * anchor.y);
    } else {
        node->setPosition(position);
    }
    node->setVisible(false);
    return node;
}

engine::Armature* PSLayoutLogic::AddAnimationAndPlay(int animation_id, engine::Node* parent,
                                                     const engine::Vec2& position) {
    PSAni* row = PSAniTbl::SharedAniTbl()->ani(animation_id);
    if (!ENGINE_ASSERT(row, "no animation row for this id")) {
        return nullptr;
    }
    return AddAnimationAndPlay(row->file_path(), row->file_name(), row->ani_name(), parent, animation_id,
                               position);
}

engine::Armature* PSLayoutLogic::AddAnimationAndPlay(const std::string& file, const std::string& armature,
                                                     const std::string& movement, engine::Node* parent,
                                                     int tag, const engine::Vec2& position) {
    engine::Armature* node = AddAnimation(file, armature, parent, tag, position);
    if (node) {
        PlayAnimation(node, movement);
    }
    return node;
}

engine::UIAnimation* PSLayoutLogic::GetUIAnimation(const std::string& name) const {
    const std::string file = PSLayoutManager::SharedLayoutManager()->GetLayerFilePath(id_);
    return engine::UIAnimationManager::getInstance()->getAnimation(file, name);
}

void PSLayoutLogic::StopUIAnimation(const std::string& name) {
    const std::string file = PSLayoutManager::SharedLayoutManager()->GetLayerFilePath(id_);
    engine::UIAnimationManager::getInstance()->stopAnimation(file, name);
}

void PSLayoutLogic::PlayUIAnimation(const std::string& name, engine::SEL_CallFunc on_end) {
    const std::string file = PSLayoutManager::SharedLayoutManager()->GetLayerFilePath(id_);
    std::function<void()> done;
    if (on_end) {
        // Held by the callback, so the logic outlives the animation it waits for.
        engine::RefPtr<PSLayoutLogic> self(this);
        done = [self, on_end] { (self.get()->*on_end)(); };
    }
    engine::UIAnimationManager::getInstance()->playAnimation(file, name, std::move(done));
}
