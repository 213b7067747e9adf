// PSLayoutLogic: the base of every screen's logic. A layout's logic is created once with its layout; its
// lifecycle is InitUI once, then at every visit Enter (RefreshData at once, Open on a later frame) and
// Exit (Close), and Dispose at teardown. Delayed calls run as actions of the scene world that is current
// when they are scheduled, so they stop with that world. It also offers the helpers the screens share:
// particles and skeletal animations by table id, the layout file's editor animations, and the node
// effects (canned moves, hops, wobbles, squashes, bulges, fades and elastic pops with fixed durations).
// Uses: PSSceneManager (current world), PSLayoutManager (layout files), PSAniTbl and PSParticleTbl,
// engine/actions, engine/skeleton, engine/particles, engine/ui.
#pragma once

#include "PSData/PSGameIds.h"
#include "PSMemberCall.h"
#include "PSScene/PSLayoutIds.h"

#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/Size.h"
#include "base/Vec2.h"

#include <functional>
#include <string>

namespace engine {
class Skeleton;
class TimedAction;
class FiniteAction;
class Panel;
class Node;
class ParticleEmitter;
class EditorAnimation;
class Widget;
} // namespace engine

class PSLayoutLogic : public engine::Ref {
public:
    using Callable = std::function<void()>;

    explicit PSLayoutLogic(ELayoutId id);
    ~PSLayoutLogic() override;

    // --- Lifecycle (overridden by the screens) ---------------------------------------------------
    virtual void InitUI(engine::Panel* root);
    virtual void RefreshData();
    // Seconds from Enter to Open and from Exit to Close; a negative value skips Open or Close.
    virtual float ActionInReturnDuration();
    virtual float ActionOutReturnDuration();
    virtual void Open();
    virtual void Close();
    virtual void Dispose();
    // The back key, asked of the overlays in a fixed order before the running screen's own rule: true
    // when this layout took the key, and nothing after it is asked. The base takes nothing.
    virtual bool HandleBackKey();

    ELayoutId id() const { return id_; }
    // Captures the design size, visible size and origin and frame size of the engine's view.
    void initialize();
    const engine::Size& design_size() const { return design_size_; }
    const engine::Size& visible_size() const { return visible_size_; }
    const engine::Vec2& origin_position() const { return origin_position_; }
    const engine::Size& frame_size() const { return frame_size_; }

    // RefreshData now; on a later frame EnterTranslate, which opens after the enter duration and then
    // calls target's function when one is given.
    void Enter(engine::Ref* target, MemberFunc function);
    void EnterTranslate();
    // Closes after the exit duration and then calls target's function when one is given.
    void Exit(engine::Ref* target, MemberFunc function);

    // --- Delayed calls on the current scene world ------------------------------------------------
    void DelayTimeFunc(float t, engine::FiniteAction* callback);
    void DelayTimeFunc(float t, engine::Ref* target, MemberFunc function);
    void DelayTimeFuncN(float t, engine::Ref* target, MemberFuncN function);
    void DelayTimeFuncND(float t, engine::Ref* target, MemberFuncND function, void* data);
    void DelayTimeFuncO(float t, engine::Ref* target, MemberFuncO function, engine::Ref* object);

    // Turns the widget's touch handling off and on, which registers it anew.
    void OpenWidgetTouchEventDispatcher(engine::Widget* widget);
    // Stops the node's actions, then places it.
    void SetNodePostion(engine::Node* node, const engine::Vec2& position);

    // --- Particles and skeletal animations -------------------------------------------------------
    // A particle system of the type's file named after the type; with replace, one of that name on the
    // parent goes first.
    engine::ParticleEmitter* AddParticle(EParticleType type, engine::Node* parent,
                                         const engine::Vec2& position, bool replace);
    void RemoveParticle(EParticleType type, engine::Node* parent);

    void PlayAnimation(engine::Skeleton* node, const std::string& movement);
    void PlayAnimation(engine::Skeleton* node, int animation_id);
    // These make the node visible too.
    bool IsAnimationPlay(engine::Skeleton* node);
    void PauseAnimation(engine::Skeleton* node);
    void ResumeAnimation(engine::Skeleton* node);
    bool IsAnimationPause(engine::Skeleton* node);
    void StopAnimation(engine::Skeleton* node);
    // A hidden skeletal node on the parent: at the position, or at the parent's anchor point for (0, 0).
    engine::Skeleton* AddAnimation(int animation_id, engine::Node* parent, const engine::Vec2& position);
    engine::Skeleton* AddAnimation(const std::string& file, const std::string& armature, engine::Node* parent,
                                   int tag, const engine::Vec2& position);
    engine::Skeleton* AddAnimationAndPlay(int animation_id, engine::Node* parent,
                                          const engine::Vec2& position);
    engine::Skeleton* AddAnimationAndPlay(const std::string& file, const std::string& armature,
                                          const std::string& movement, engine::Node* parent, int tag,
                                          const engine::Vec2& position);

    // --- Editor animations of this layout's file ------------------------------------------------------
    // Null when the file has no animation of that name.
    engine::EditorAnimation* GetUIAnimation(const std::string& name) const;
    void StopUIAnimation(const std::string& name);
    // Plays it; when a member function is given, it is called on this logic at the animation's end.
    void PlayUIAnimation(const std::string& name, MemberFunc on_end);

    // --- Node effects: each does nothing for a null node ---------------------------------------------
    void MoveTo(engine::Node* node, const engine::Vec2& point, float delay);
    void MoveTo2(engine::Node* node, const engine::Vec2& point, float delay);
    void MoveTo3(engine::Node* node, const engine::Vec2& point, float delay);
    void NodeIn(engine::Node* node, const engine::Vec2& from, const engine::Vec2& to, float delay);
    void NodeOut(engine::Node* node, const engine::Vec2& to);
    void VibrateNode(engine::Node* node, const engine::Vec2& home);
    void JeteNode(engine::Node* node, bool forever, float delay);
    void JeteNode3(engine::Node* node, float height, float duration, bool forever, float delay);
    void JeteNode3Scale(engine::Node* node, float base, float peak, float duration, bool forever,
                        float delay);
    void JeteNode2(engine::Node* node, bool forever, float delay);
    void RockNode(engine::Node* node, float angle, bool forever);
    void PingpongNode(engine::Node* node, const engine::Vec2& point);
    void BlinkNode(engine::Node* node, int times, bool forever);
    void PulseNode(engine::Node* node, float scale_a, float scale_b, float duration, bool forever, bool stop);
    void SwapSlot(engine::Node* node, engine::Node* other, MemberFunc callback);
    void BulgeNode(engine::Node* node, float scale);
    void BulgeNode(engine::Node* node, float start, float end, MemberFunc callback);
    void BulgeNode(engine::Node* node, const engine::Vec2& start, const engine::Vec2& end,
                   MemberFunc callback);
    void BulgeNodeReverse(engine::Node* node, float end, float start, MemberFunc callback);
    void FadeInNode(engine::Node* node, bool from_zero, float duration);
    void FadeOutNode(engine::Node* node, float duration, MemberFunc callback);
    void NodeCute(engine::Node* node, MemberFunc callback);
    void NodeCute(engine::Node* node, const Callable& callable, bool stop, bool from_one);
    void NodeCute(engine::Node* node, float delay, const Callable& callable);
    void NodeCuteLightly(engine::Node* node, MemberFunc callback);
    void NodeCuteForever(engine::Node* node);
    void RotateScaleOut(engine::Node* node, const Callable& callable);
    void RotateScaleIn(engine::Node* node, const Callable& callable);
    void RotateScale(engine::Node* node, const Callable& callable);
    // count -1 turns for ever.
    void NodeRotate3D(engine::Node* node, float duration, int count, float delay);
    void NodeArrow(engine::Node* node, const engine::Vec2& offset, float base, float peak, bool forever);
    // Drifts inside the area until the node's actions are stopped.
    void NodeFlutter(engine::Node* node, const engine::Vec2& centre, const engine::Size& area, bool stop);
    void NodeElasticAppear(engine::Node* node, const Callable& callable, float delay);
    void NodeElasticDisAppear(engine::Node* node, const Callable& callable, float delay);
    // Pops a node in from scale 0 (0.7 s) / squashes it away to scale 0 (0.38 s).
    static engine::TimedAction* genBounceShowAction();
    static engine::TimedAction* genBounceDisappearAction();

private:
    // Open and Close as the delayed calls run them.
    void HandleOpen();
    void HandleClose();
    // The member callback as an action, or null for none.
    engine::FiniteAction* MemberCall(MemberFunc callback);
    void RunDelayed(float t, engine::FiniteAction* callback);

    ELayoutId id_;
    engine::Size design_size_;
    engine::Size visible_size_;
    engine::Vec2 origin_position_;
    engine::Size frame_size_;
    engine::RefPtr<engine::Ref> enter_target_;
    MemberFunc enter_function_ = nullptr;
};
