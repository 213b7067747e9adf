/*
 * Builds the current patient's skeletal figure and plays expressions on it by movement name. The
 * patient's row turns an expression into a movement, and the skeleton reports the movement's end
 * to a listener, which puts the normal face back. These paths share one idle flag: while it is
 * false, eye tracking, blinking and expressions asked for through PlayRoleAnimation are refused.
 * When the mouth-opening movement ends, the listener has the game content show the tongue and
 * starts the blink timer.
 */
#include "PSScene/PSPlay/GameRoleWidget.h"

#include "PSData/PSAniTbl.h"
#include "PSData/PSRoleInfo.h"
#include "PSData/PSRuntimeInfo.h"
#include "PSScene/PSLayoutManager.h"
#include "PSScene/PSPlay/PSGameContent.h"

#include "base/Log.h"
#include "core/Stage.h"
#include "skeleton/Bone.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonLibrary.h"
#include "skeleton/SkeletonPlayer.h"

#include <cstdlib>

namespace {

StaticRole* CurrentRow() {
    PSRoleInfo* role = PSRuntimeInfo::SharedRuntimeInfo()->current_role();
    return role ? role->static_role() : nullptr;
}

} // namespace

GameRoleWidget* GameRoleWidget::create() {
    auto* widget = new GameRoleWidget();
    if (widget->init()) {
        widget->autorelease();
        return widget;
    }
    delete widget;
    return nullptr;
}

// The movement callback holds a raw pointer to this widget, so it is cleared before the node is
// let go; a skeleton kept alive elsewhere would otherwise call into a deleted object. The file is
// removed last, after the figure made from it has left the tree.
GameRoleWidget::~GameRoleWidget() {
    unschedule(kPhotoKey);
    unschedule(kBlinkKey);
    if (role_node_) {
        role_node_->getPlayer()->setMovementEventCallback(nullptr);
        role_node_->removeFromParent();
        role_node_ = nullptr;
    }
    if (!ani_file_.empty()) {
        engine::SkeletonLibrary::getInstance()->removeFile(ani_file_);
    }
}

// Fails only when the base node fails or no patient is current. A missing animation row or
// skeleton still returns true and leaves role_node_ null, so code that uses the figure must check
// for it.
bool GameRoleWidget::init() {
    if (!Node::init()) {
        return false;
    }
    // 1. The current patient.
    StaticRole* row = CurrentRow();
    if (!ENGINE_ASSERT(row, "no current patient for the figure")) {
        return false;
    }
    // 2.-3. The figure's file.
    PSAni* ani = PSAniTbl::SharedAniTbl()->ani(row->ani_id(kExpressionNormal));
    if (!ENGINE_ASSERT(ani, "no animation row for the patient's figure")) {
        return true;
    }
    ani_file_ = ani->file_path();
    engine::SkeletonLibrary::getInstance()->addFile(ani_file_);
    // 4. The figure.
    role_node_ = engine::Skeleton::create(ani->file_name());
    if (!ENGINE_ASSERT(role_node_, "the patient's figure cannot be made")) {
        return true;
    }
    role_node_->getPlayer()->setMovementEventCallback(
        [this](engine::Skeleton* node, engine::MovementEventType type, const std::string& movement) {
            AnimationMovementEventListener(node, type, movement);
        });
    addChild(role_node_);
    // 5. The eyes.
    eye_left_ = role_node_->getBone("eyeLeft");
    ENGINE_ASSERT(eye_left_, "the patient's figure has no bone \"eyeLeft\"");
    eye_right_ = role_node_->getBone("eyeRight");
    ENGINE_ASSERT(eye_right_, "the patient's figure has no bone \"eyeRight\"");
    // 6. At rest, mouth closed.
    playAnimationByName("ani_normal_01");
    return true;
}

// Reads the row of whoever is the patient now; an empty movement name leaves the current movement
// running.
void GameRoleWidget::RunRoleAnimation(ERoleExpression expression) {
    StaticRole* row = CurrentRow();
    if (!row) {
        return;
    }
    const std::string movement = row->ani_name(expression);
    if (!movement.empty()) {
        playAnimationByName(movement);
    }
}

void GameRoleWidget::PlayRoleAnimation(ERoleExpression expression) {
    if (!is_idle_) {
        return;
    }
    is_idle_ = false;
    RunRoleAnimation(expression);
}

void GameRoleWidget::StopRoleAnimation() {
    if (role_node_) {
        role_node_->getPlayer()->stop();
    }
    RunRoleAnimation(kExpressionNormal);
    is_idle_ = true;
}

void GameRoleWidget::playAnimationByName(const std::string& movement) {
    if (role_node_) {
        role_node_->getPlayer()->play(movement, -1, -1);
    }
}

void GameRoleWidget::MoveRoleEye(const engine::Vec2& offset) {
    if (!is_idle_) {
        return;
    }
    // Scales a screen offset down to a small eye shift: a full visible width gives 10 units and a
    // full height 3. On a 960 x 640 view, an offset of (480, 320) becomes (5, 1.5).
    const engine::Size visible = engine::Stage::getInstance()->getVisibleSize();
    const engine::Vec2 eye(offset.x / (visible.width / 10.0f), offset.y / (visible.height / 3.0f));
    if (eye_left_) {
        eye_left_->setPosition(eye);
    }
    if (eye_right_) {
        eye_right_->setPosition(eye);
    }
}

void GameRoleWidget::PlayPhotoAnimation() {
    schedule([this](float dt) { schedulePhotoAnimation(dt); }, kPhotoInterval, kPhotoKey);
    // Strikes the first pose at once instead of waiting a whole interval for the timer.
    schedulePhotoAnimation(0.0f);
}

void GameRoleWidget::StopPhotoAnimation() {
    unschedule(kPhotoKey);
}

void GameRoleWidget::scheduleCloseeyeAni(float) {
    if (!is_idle_) {
        return;
    }
    is_idle_ = false;
    RunRoleAnimation(kExpressionCloseEye);
}

void GameRoleWidget::schedulePhotoAnimation(float) {
    if (role_node_) {
        role_node_->getPlayer()->stop();
    }
    RunRoleAnimation(kExpressionNormal);
    is_idle_ = true;
    // The remainder is 0 to 3, so e runs from the first photo pose to three past it.
    const int e = (std::rand() % 4) + kExpressionPhoto1;
    if (is_idle_) {
        is_idle_ = false;
        // The fourth draw shows the normal face.
        RunRoleAnimation(e == kRoleExpressionCount ? kExpressionNormal : static_cast<ERoleExpression>(e));
    }
}

// Only completed movements count. The resting movement is ignored, so its end neither sets the
// idle flag nor restarts the face. The mouth-opening one leads on to the tongue and the blink
// timer, and any other makes the figure idle again.
void GameRoleWidget::AnimationMovementEventListener(engine::Skeleton*, engine::MovementEventType type,
                                                    const std::string& movement) {
    if (type != engine::MovementEventType::Complete) {
        return;
    }
    if (movement == "ani_normal_01") {
        return;
    }
    if (movement == "ani_normal_02") {
        auto* content = PSLayoutManager::SharedLayoutManager()->GetLogicOf<PSGameContent>(kLayoutGameContent);
        if (ENGINE_ASSERT(content, "no game content logic to open the mouth")) {
            content->openMouse();
        }
        RunRoleAnimation(kExpressionNormal);
        schedule([this](float dt) { scheduleCloseeyeAni(dt); }, kBlinkInterval, kBlinkKey);
        return;
    }
    is_idle_ = true;
    RunRoleAnimation(kExpressionNormal);
}
