// GameRoleWidget: the animated patient behind the tongue. It plays the current patient's figure, opens
// the mouth when told to, blinks every 10 s once the mouth is open, follows the finger with the eye
// bones, plays expressions while idle and random poses for the photo.
// Uses: PSRuntimeInfo (current patient), StaticRole, PSAniTbl, PSGameContent (openMouse),
// engine/skeleton, engine/core (visible size).
#pragma once

#include "PSData/PSGameIds.h"

#include "base/Vec2.h"
#include "scene/Node.h"

#include <string>

namespace engine {
class Bone;
class Skeleton;
enum class MovementEventType : int;
} // namespace engine

class GameRoleWidget : public engine::Node {
public:
    static constexpr float kBlinkInterval = 10.0f;
    static constexpr float kPhotoInterval = 5.0f;
    static constexpr const char* kBlinkKey = "role_close_eye";
    static constexpr const char* kPhotoKey = "role_photo";

    // Null when the figure cannot be built; autoreleased.
    static GameRoleWidget* create();
    ~GameRoleWidget() override;
    bool init() override;
    const char* getTypeName() const override { return "GameRoleWidget"; }

    void RunRoleAnimation(ERoleExpression expression);
    void PlayRoleAnimation(ERoleExpression expression);
    void StopRoleAnimation();
    void playAnimationByName(const std::string& movement);
    void MoveRoleEye(const engine::Vec2& offset);
    void PlayPhotoAnimation();
    void StopPhotoAnimation();
    void scheduleCloseeyeAni(float dt);
    void schedulePhotoAnimation(float dt);
    void AnimationMovementEventListener(engine::Skeleton* node, engine::MovementEventType type,
                                        const std::string& movement);

    bool is_idle() const { return is_idle_; }
    void set_is_idle(bool idle) { is_idle_ = idle; }
    engine::Skeleton* role_node() const { return role_node_; }
    engine::Bone* eye_left() const { return eye_left_; }
    engine::Bone* eye_right() const { return eye_right_; }
    const std::string& ani_file() const { return ani_file_; }

private:
    GameRoleWidget() = default;

    bool is_idle_ = true;
    std::string ani_file_;
    engine::Bone* eye_left_ = nullptr;
    engine::Bone* eye_right_ = nullptr;
    engine::Skeleton* role_node_ = nullptr;
};
