/*
 * Carries a screen's logic through its visits and gives it common tools for timing and animation.
 * Enter refreshes the data and schedules EnterTranslate, which schedules the opening and the
 * caller's completion call; Exit schedules the closing and its completion call directly. These
 * waits, like the public delay helpers, end in RunDelayed, so a current scene world must exist
 * before a visit starts. The particle and skeletal helpers turn a table id into files and names
 * and attach the result to a parent node, while the editor animations are found through the layout
 * file of this logic's own id.
 */
#include "PSScene/PSLayoutLogic.h"

#include "PSData/PSAniTbl.h"
#include "PSData/PSParticleTbl.h"
#include "PSScene/PSLayoutManager.h"
#include "PSScene/PSSceneManager.h"
#include "PSScene/PSSceneWorld.h"
#include "PSTrace.h"

#include "actions/Call.h"
#include "actions/Delay.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "core/Stage.h"
#include "particles/ParticleEmitter.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonLibrary.h"
#include "system/View.h"
#include "ui/EditorAnimationLibrary.h"
#include "ui/Widget.h"

#include <algorithm>

PSLayoutLogic::PSLayoutLogic(ELayoutId id)
    : id_(id) {}

PSLayoutLogic::~PSLayoutLogic() = default;

void PSLayoutLogic::InitUI(engine::Panel*) {}

void PSLayoutLogic::RefreshData() {}

// Zero is not negative, so a screen that leaves this alone still gets its Open; only a negative
// override suppresses it.
float PSLayoutLogic::ActionInReturnDuration() {
    return 0.0f;
}

float PSLayoutLogic::ActionOutReturnDuration() {
    return 0.0f;
}

void PSLayoutLogic::Open() {}

void PSLayoutLogic::Close() {}

void PSLayoutLogic::Dispose() {}

bool PSLayoutLogic::HandleBackKey() {
    return false;
}

// Takes a snapshot: a later change of the view shows in these fields only after another call. The
// constructor does not call it, so until then they hold their defaults.
void PSLayoutLogic::initialize() {
    engine::Stage* director = engine::Stage::getInstance();
    design_size_ = director->getDesignSize();
    visible_size_ = director->getVisibleSize();
    origin_position_ = director->getVisibleOrigin();
    const engine::View* view = director->getView();
    // The frame size is zero while the stage has no view, so check it before dividing by it.
    frame_size_ = view ? view->getFrameSize() : engine::Size::ZERO;
}

// There is one stored target and function per logic, so a second Enter before EnterTranslate has
// run replaces the first caller's pair.
void PSLayoutLogic::Enter(engine::Ref* target, MemberFunc function) {
    PSTrace::Layout(id_, "enter");
    enter_target_ = target;
    enter_function_ = function;
    RefreshData();
    // Open must not run inside the world's enter processing: it comes on a later frame.
    DelayTimeFunc(0.0f, this, AsMember(&PSLayoutLogic::EnterTranslate));
}

void PSLayoutLogic::EnterTranslate() {
    // Asked only after RefreshData has run, so an override may base its duration on the refreshed
    // data. With 0.5, the open and the caller's function are both scheduled for 0.5 s; with -1,
    // the open is dropped and the function is scheduled with delay 0.
    const float d = ActionInReturnDuration();
    if (d >= 0.0f) {
        // Scheduled ahead of the completion call, which has the same delay; keep this order, as
        // the caller expects the screen to be open when its function runs.
        DelayTimeFunc(d, this, AsMember(&PSLayoutLogic::HandleOpen));
    }
    if (enter_target_ && enter_function_) {
        // A negative duration means "no open" and is no real delay, so it is raised to 0 and the
        // caller is still told.
        DelayTimeFunc(std::max(d, 0.0f), enter_target_.get(), enter_function_);
    }
}

// Nothing is stored here, unlike in Enter: the duration is read at once and the target travels
// inside its delayed call. A duration of 0.3 closes and reports after 0.3 s; -1 reports without
// closing.
void PSLayoutLogic::Exit(engine::Ref* target, MemberFunc function) {
    PSTrace::Layout(id_, "exit");
    const float d = ActionOutReturnDuration();
    if (d >= 0.0f) {
        DelayTimeFunc(d, this, AsMember(&PSLayoutLogic::HandleClose));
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

// Puts each wait on the world as a sequence of its own, so several can run side by side. Since the
// world runs them and not the target, stopping a target node's actions does not cancel its delayed
// calls. Without a world the call is dropped with an assertion; a null callback is dropped
// silently.
void PSLayoutLogic::RunDelayed(float t, engine::FiniteAction* callback) {
    PSSceneWorld* world = PSSceneManager::SharedSceneManager()->current_scene();
    if (!ENGINE_ASSERT(world, "no scene world to run a delayed call on") || !callback) {
        return;
    }
    world->runAction(engine::Sequence::create({engine::Delay::create(t), callback}));
}

void PSLayoutLogic::DelayTimeFunc(float t, engine::FiniteAction* callback) {
    RunDelayed(t, callback);
}

void PSLayoutLogic::DelayTimeFunc(float t, engine::Ref* target, MemberFunc function) {
    if (!ENGINE_ASSERT(target && function, "a delayed call needs a target and a member function")) {
        return;
    }
    // The captured reference keeps the target alive until the call has run or its action is
    // discarded.
    RunDelayed(t, engine::Call::create(
                      [keep = engine::RefPtr<engine::Ref>(target), function] { (keep.get()->*function)(); }));
}

void PSLayoutLogic::DelayTimeFuncN(float t, engine::Ref* target, MemberFuncN function) {
    if (!ENGINE_ASSERT(target && function, "a delayed call needs a target and a member function")) {
        return;
    }
    // The node passed on comes from the action, which runs on the scene world, so the function
    // should not expect its own target there.
    RunDelayed(t, engine::Call::create([keep = engine::RefPtr<engine::Ref>(target),
                                        function](engine::Node* node) { (keep.get()->*function)(node); }));
}

void PSLayoutLogic::DelayTimeFuncND(float t, engine::Ref* target, MemberFuncND function, void* data) {
    if (!ENGINE_ASSERT(target && function, "a delayed call needs a target and a member function")) {
        return;
    }
    // Only the target is held. The data pointer is copied as it is, so what it points to must stay
    // valid until the call runs.
    RunDelayed(t, engine::Call::create([keep = engine::RefPtr<engine::Ref>(target), function,
                                        data](engine::Node* node) { (keep.get()->*function)(node, data); }));
}

void PSLayoutLogic::DelayTimeFuncO(float t, engine::Ref* target, MemberFuncO function, engine::Ref* object) {
    if (!ENGINE_ASSERT(target && function, "a delayed call needs a target and a member function")) {
        return;
    }
    // The object is held along with the target. It may be null, in which case the function
    // receives null; only the target and the function are checked.
    RunDelayed(t, engine::Call::create(
                      [keep = engine::RefPtr<engine::Ref>(target), function,
                       held = engine::RefPtr<engine::Ref>(object)] { (keep.get()->*function)(held.get()); }));
}

// A widget that was disabled before the call ends up enabled.
void PSLayoutLogic::OpenWidgetTouchEventDispatcher(engine::Widget* widget) {
    if (widget) {
        widget->setTouchEnabled(false);
        widget->setTouchEnabled(true);
    }
}

void PSLayoutLogic::SetNodePostion(engine::Node* node, const engine::Vec2& position) {
    if (node) {
        // A move still running would overwrite the new position on its next step. This also ends
        // the node's other actions, such as endless effects.
        node->stopAllActions();
        node->setPosition(position);
    }
}

namespace {

// The particle row of a type; null (asserted) when the table has none.
PSParticle* ParticleRow(EParticleType type) {
    PSParticle* row = PSParticleTbl::SharedParticalTbl()->particle(type);
    ENGINE_ASSERT(row, "no particle row for this type");
    // The assertion does not replace the null check: null goes back to the callers, which must
    // cope with it.
    return row;
}

// Removes the parent's child named after the particle, if there is one.
void RemoveNamedParticle(const PSParticle* row, engine::Node* parent) {
    if (!row || !parent) {
        return;
    }
    // Takes away one match per call, so emitters stacked by calls without replace need a removal
    // each.
    if (engine::Node* old = parent->getChildByName(row->name())) {
        parent->removeChild(old, true);
    }
}

} // namespace

engine::ParticleEmitter* PSLayoutLogic::AddParticle(EParticleType type, engine::Node* parent,
                                                    const engine::Vec2& position, bool replace) {
    PSParticle* row = ParticleRow(type);
    // Identified by name among the parent's children, so a replacing call does not stack emitters.
    if (replace) {
        // The old emitter goes before the new one is made, so when creation fails the parent is
        // left with neither.
        RemoveNamedParticle(row, parent);
    }
    // A type without a row has no file to make an emitter from.
    if (!row || !ENGINE_ASSERT(parent, "no parent for the particle system")) {
        return nullptr;
    }
    engine::ParticleEmitter* particle = engine::ParticleEmitter::create(row->res_file_path());
    if (!particle) {
        return nullptr;
    }
    // Later replacing calls and RemoveParticle find the emitter by this name.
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
engine::SkeletonPlayer* VisiblePlayer(engine::Skeleton* node) {
    if (!ENGINE_ASSERT(node, "no skeletal node")) {
        return nullptr;
    }
    // AddAnimation leaves its nodes hidden, so playing has to show them. The state queries pass
    // through here too and therefore also reveal a hidden node.
    node->setVisible(true);
    engine::SkeletonPlayer* player = node->getPlayer();
    ENGINE_ASSERT(player, "skeletal node without an animation player");
    return player;
}

} // namespace

void PSLayoutLogic::PlayAnimation(engine::Skeleton* node, const std::string& movement) {
    if (engine::SkeletonPlayer* player = VisiblePlayer(node)) {
        player->stop();
        player->play(movement, -1, -1);
    }
}

// Takes only the movement name from the row. The node must already be built from an armature that
// has this movement, as the row's file is not loaded here.
void PSLayoutLogic::PlayAnimation(engine::Skeleton* node, int animation_id) {
    PSAni* row = PSAniTbl::SharedAniTbl()->ani(animation_id);
    if (ENGINE_ASSERT(row, "no animation row for this id")) {
        PlayAnimation(node, row->ani_name());
    }
}

bool PSLayoutLogic::IsAnimationPlay(engine::Skeleton* node) {
    engine::SkeletonPlayer* player = VisiblePlayer(node);
    // A missing node or player counts as not playing.
    return player && player->isPlaying();
}

void PSLayoutLogic::PauseAnimation(engine::Skeleton* node) {
    if (engine::SkeletonPlayer* player = VisiblePlayer(node)) {
        player->pause();
    }
}

void PSLayoutLogic::ResumeAnimation(engine::Skeleton* node) {
    if (engine::SkeletonPlayer* player = VisiblePlayer(node)) {
        player->resume();
    }
}

bool PSLayoutLogic::IsAnimationPause(engine::Skeleton* node) {
    engine::SkeletonPlayer* player = VisiblePlayer(node);
    return player && player->isPaused();
}

void PSLayoutLogic::StopAnimation(engine::Skeleton* node) {
    if (!ENGINE_ASSERT(node, "no skeletal node")) {
        return;
    }
    // Gets the player directly and not through VisiblePlayer, so stopping does not reveal a hidden
    // node.
    if (engine::SkeletonPlayer* player = node->getPlayer(); ENGINE_ASSERT(player, "no animation player")) {
        player->stop();
    }
}

engine::Skeleton* PSLayoutLogic::AddAnimation(int animation_id, engine::Node* parent,
                                              const engine::Vec2& position) {
    PSAni* row = PSAniTbl::SharedAniTbl()->ani(animation_id);
    if (!ENGINE_ASSERT(row, "no animation row for this id")) {
        return nullptr;
    }
    // The animation id becomes the node's tag, so the node can later be found among the parent's
    // children by that id.
    return AddAnimation(row->file_path(), row->file_name(), parent, animation_id, position);
}

engine::Skeleton* PSLayoutLogic::AddAnimation(const std::string& file, const std::string& armature,
                                              engine::Node* parent, int tag, const engine::Vec2& position) {
    if (!ENGINE_ASSERT(parent, "no parent for the skeletal node")) {
        return nullptr;
    }
    engine::SkeletonLibrary* data = engine::SkeletonLibrary::getInstance();
    // The library is shared, so a file that an earlier node brought in is not added again. It must
    // be there before the next step, which creates the node by armature name alone.
    if (!data->hasFile(file)) {
        data->addFile(file);
    }
    engine::Skeleton* node = engine::Skeleton::create(armature);
    if (!ENGINE_ASSERT(node, "the skeletal node cannot be made")) {
        return nullptr;
    }
    node->setTag(tag);
    parent->addChild(node);
    // A zero position stands for "no position given". For a parent of 200 by 100 with anchor (0.5,
    // 0.5) the node lands at (100, 50). To place a node at the parent's true origin, set its
    // position after this call.
    if (position == engine::Vec2::ZERO) {
        const engine::Size& size = parent->getContentSize();
        const engine::Vec2& anchor = parent->getAnchorPoint();
        node->setPosition(size.width * anchor.x, size.height * anchor.y);
    } else {
        node->setPosition(position);
    }
    // Keeps the node from showing before a movement is chosen; PlayAnimation makes it visible.
    node->setVisible(false);
    return node;
}

engine::Skeleton* PSLayoutLogic::AddAnimationAndPlay(int animation_id, engine::Node* parent,
                                                     const engine::Vec2& position) {
    // Reads the row here because the movement name is needed as well as the file and armature.
    PSAni* row = PSAniTbl::SharedAniTbl()->ani(animation_id);
    if (!ENGINE_ASSERT(row, "no animation row for this id")) {
        return nullptr;
    }
    return AddAnimationAndPlay(row->file_path(), row->file_name(), row->ani_name(), parent, animation_id,
                               position);
}

engine::Skeleton* PSLayoutLogic::AddAnimationAndPlay(const std::string& file, const std::string& armature,
                                                     const std::string& movement, engine::Node* parent,
                                                     int tag, const engine::Vec2& position) {
    engine::Skeleton* node = AddAnimation(file, armature, parent, tag, position);
    // AddAnimation has already asserted the reason for a null node, so it is just passed on.
    if (node) {
        PlayAnimation(node, movement);
    }
    return node;
}

engine::EditorAnimation* PSLayoutLogic::GetUIAnimation(const std::string& name) const {
    // Animations are looked up by file and name together, so another layout's file may use the
    // same name without a clash.
    const std::string file = PSLayoutManager::SharedLayoutManager()->GetLayerFilePath(id_);
    return engine::EditorAnimationLibrary::getInstance()->getAnimation(file, name);
}

void PSLayoutLogic::StopUIAnimation(const std::string& name) {
    const std::string file = PSLayoutManager::SharedLayoutManager()->GetLayerFilePath(id_);
    engine::EditorAnimationLibrary::getInstance()->stopAnimation(file, name);
}

void PSLayoutLogic::PlayUIAnimation(const std::string& name, MemberFunc on_end) {
    const std::string file = PSLayoutManager::SharedLayoutManager()->GetLayerFilePath(id_);
    std::function<void()> done;
    if (on_end) {
        // Held by the callback, so the logic outlives the animation it waits for.
        engine::RefPtr<PSLayoutLogic> self(this);
        done = [self, on_end] { (self.get()->*on_end)(); };
    }
    // Without an end function the callback stays empty. Otherwise, moving it hands over the
    // reference to this logic as well.
    engine::EditorAnimationLibrary::getInstance()->playAnimation(file, name, std::move(done));
}
