// The patient figure on the shipped figures, for each of the six patients: the game content builds it on
// the running scene from the shipped animation and role tables; "ani_normal_02" opens the mouth and its
// end shows the tongue and starts the blinks; every expression ends and leaves the figure idle; the eye
// bones follow the finger; the photo poses come every 5 s until the photo menu ends.
#include "PlayFixture.h"

#include "PSData/PSAniTbl.h"
#include "PSData/PSRoleInfo.h"
#include "PSData/PSStaticRoleTbl.h"
#include "PSScene/PSPlay/GameRoleWidget.h"

#include "scene/Scene.h"
#include "scene/SheetLibrary.h"
#include "skeleton/Bone.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonPlayer.h"
#include "support/EndEngine.h"
#include "support/LogCapture.h"
#include "system/Files.h"
#include "ui/Panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

namespace {

constexpr const char* kShipped = VANTREL_SOURCE_DIR "/assets/";

} // namespace

class RoleFigureTest : public PlayFixture, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // The figure's file and pictures come from the shipped assets, found after the fixture's own.
        engine::Files::getInstance()->addSearchPath(kShipped);
        ASSERT_TRUE(PSAniTbl::SharedAniTbl()->Load(std::string(kShipped) + "data/ani.json"));
        ASSERT_TRUE(PSStaticRoleTbl::SharedStaticRoleTbl()->Load(std::string(kShipped) + "data/role.json"));
        ASSERT_TRUE(engine::SheetLibrary::getInstance()->addSheet("ani/GameAnimation/GameAnimation0.plist"));
        Build();
        PSRuntimeInfo::SharedRuntimeInfo()->set_current_role(static_cast<EGameRoleType>(GetParam()));
        scene_ = engine::Scene::create();
        engine::Stage::getInstance()->startWithScene(scene_);
        step();
        scene_->addChild(PSLayoutManager::SharedLayoutManager()->GetLayout(kLayoutGameContent)->ui());
        content()->RefreshData();
        content()->Open();
        figure = content()->role();
        ASSERT_NE(figure, nullptr);
        ASSERT_NE(figure->role_node(), nullptr);
        step();
    }
    void TearDown() override {
        PlayFixture::TearDown();
        PSAniTbl::SharedAniTbl()->Clear();
        PSStaticRoleTbl::SharedStaticRoleTbl()->Clear();
        // The tables may have asked for a service again; that stage ends too.
        testing_support::endEngine();
    }

    std::string Movement() const { return figure->role_node()->getPlayer()->getCurrentMovementName(); }
    static std::string MovementOf(int expression) {
        return PSRuntimeInfo::SharedRuntimeInfo()->current_role()->static_role()->ani_name(
            static_cast<ERoleExpression>(expression));
    }
    // Frames until `done` holds, at most `seconds` of them; -1 when it never did.
    template <typename Done>
    int FramesUntil(float seconds, Done done) {
        for (int frame = 1; frame <= static_cast<int>(seconds * 60.0f); ++frame) {
            step();
            if (done()) {
                return frame;
            }
        }
        return -1;
    }
    // The lamp: the mouth opens and the figure waits at the normal expression.
    void OpenMouth() {
        figure->playAnimationByName("ani_normal_02");
        ASSERT_GT(FramesUntil(3.0f, [this] { return content()->IsTongueDownShow(); }), 0);
    }
    // Where a pupil stands in its eye, in points of the screen: its bone's origin from its parent's.
    static engine::Vec2 PupilInEye(engine::Bone* pupil) {
        const engine::Node* eye = pupil->getParent();
        return pupil->toWorld(engine::Vec2::ZERO) - eye->toWorld(engine::Vec2::ZERO);
    }

    engine::Scene* scene_ = nullptr;
    GameRoleWidget* figure = nullptr;
};

TEST_P(RoleFigureTest, TheMouthOpensOnNormal02AndItsEndShowsTheTongueAndStartsTheBlinks) {
    // Before the lamp: mouth shut, the breathing loop, no tongue and no blink however long it waits.
    EXPECT_EQ(Movement(), "ani_normal_01");
    EXPECT_NE(figure->eye_left(), nullptr);
    EXPECT_NE(figure->eye_right(), nullptr);
    advance(12.0f);
    EXPECT_EQ(Movement(), "ani_normal_01");
    EXPECT_TRUE(figure->role_node()->getPlayer()->isPlaying());
    EXPECT_FALSE(content()->IsTongueDownShow());

    figure->playAnimationByName("ani_normal_02");
    step();
    EXPECT_EQ(Movement(), "ani_normal_02");
    EXPECT_FALSE(content()->IsTongueDownShow());
    // The opening ends within a moment; then the open mouth breathes at the normal expression.
    ASSERT_GT(FramesUntil(3.0f, [this] { return content()->IsTongueDownShow(); }), 0);
    step();
    EXPECT_EQ(Movement(), MovementOf(kExpressionNormal));
    EXPECT_TRUE(figure->is_idle());
    // The first blink comes 10 s after the mouth opened, and the figure is idle again after it.
    const int blink = FramesUntil(12.0f, [this] { return Movement() == MovementOf(kExpressionCloseEye); });
    EXPECT_NEAR(blink, 600, 2);
    EXPECT_FALSE(figure->is_idle());
    EXPECT_GT(FramesUntil(3.0f, [this] { return figure->is_idle(); }), 0);
    EXPECT_EQ(Movement(), MovementOf(kExpressionNormal));
    // A blink due while the figure is busy (as while drawing) is skipped.
    figure->set_is_idle(false);
    EXPECT_EQ(FramesUntil(11.0f, [this] { return Movement() == MovementOf(kExpressionCloseEye); }), -1);
}

TEST_P(RoleFigureTest, EveryExpressionEndsAndLeavesTheFigureIdleAtTheNormalExpression) {
    OpenMouth();
    for (int expression = kExpressionCloseEye; expression < kRoleExpressionCount; ++expression) {
        SCOPED_TRACE("expression " + std::to_string(expression));
        ASSERT_FALSE(MovementOf(expression).empty());
        ASSERT_TRUE(figure->is_idle());
        figure->PlayRoleAnimation(static_cast<ERoleExpression>(expression));
        step();
        EXPECT_EQ(Movement(), MovementOf(expression));
        EXPECT_FALSE(figure->is_idle());
        // A second expression waits for the first to end.
        const int other = expression == kExpressionReact1 ? kExpressionReact2 : kExpressionReact1;
        figure->PlayRoleAnimation(static_cast<ERoleExpression>(other));
        step();
        EXPECT_EQ(Movement(), MovementOf(expression));
        EXPECT_GT(FramesUntil(4.0f, [this] { return figure->is_idle(); }), 0) << "it never ends";
        EXPECT_EQ(Movement(), MovementOf(kExpressionNormal));
    }
    // Run plays whatever is playing; Stop puts the figure back at once.
    figure->PlayRoleAnimation(kExpressionReact1);
    figure->RunRoleAnimation(kExpressionReact2);
    step();
    EXPECT_EQ(Movement(), MovementOf(kExpressionReact2));
    figure->StopRoleAnimation();
    EXPECT_TRUE(figure->is_idle());
    step();
    EXPECT_EQ(Movement(), MovementOf(kExpressionNormal));
    // The normal expression loops: it never ends by itself.
    advance(5.0f);
    EXPECT_EQ(Movement(), MovementOf(kExpressionNormal));
    EXPECT_TRUE(figure->role_node()->getPlayer()->isPlaying());
}

TEST_P(RoleFigureTest, ThePupilsFollowTheFingerWithinTheirTravelAndStayWhileTheFigureBreathes) {
    OpenMouth();
    const engine::Size visible = engine::Stage::getInstance()->getVisibleSize();
    const float w = visible.width;
    const float h = visible.height;
    engine::Bone* pupils[] = {figure->eye_left(), figure->eye_right()};
    ASSERT_NE(pupils[0], nullptr);
    ASSERT_NE(pupils[1], nullptr);
    const engine::Vec2 rest[] = {PupilInEye(pupils[0]), PupilInEye(pupils[1])};
    // The figure's scale on the screen, so that the travel of 10 x 3 points is measured in its points.
    const float scale = figure->toWorld({1, 0}).x - figure->toWorld({0, 0}).x;
    ASSERT_GT(scale, 0.0f);

    struct Finger {
        float x, y;
    };
    const Finger fingers[] = {{w, 0}, {-w, 0}, {0, h}, {0, -h}, {w, h}, {-w / 2, h / 3}, {w / 4, -h / 2}};
    for (const Finger& finger : fingers) {
        SCOPED_TRACE("finger moved by (" + std::to_string(finger.x) + ", " + std::to_string(finger.y) + ")");
        figure->MoveRoleEye({finger.x, finger.y});
        // Half a breath later the pupils still look the same way.
        advance(1.0f);
        for (int i = 0; i < 2; ++i) {
            const engine::Vec2 moved = (PupilInEye(pupils[i]) - rest[i]) * (1.0f / scale);
            // Toward the finger on each axis, by at most 10 points across and 3 up or down.
            EXPECT_EQ(moved.x > 0.5f, finger.x > 0) << "pupil " << i << " x " << moved.x;
            EXPECT_EQ(moved.x < -0.5f, finger.x < 0) << "pupil " << i << " x " << moved.x;
            EXPECT_EQ(moved.y > 0.1f, finger.y > 0) << "pupil " << i << " y " << moved.y;
            EXPECT_EQ(moved.y < -0.1f, finger.y < 0) << "pupil " << i << " y " << moved.y;
            EXPECT_LE(std::fabs(moved.x), 10.0f + 1e-3f);
            EXPECT_LE(std::fabs(moved.y), 3.0f + 1e-3f);
        }
    }
    // The finger lifted: back at the centre of the eyes.
    figure->MoveRoleEye({0, 0});
    step();
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(PupilInEye(pupils[i]).x, rest[i].x, 1e-3f);
        EXPECT_NEAR(PupilInEye(pupils[i]).y, rest[i].y, 1e-3f);
    }
    // While an expression plays the eyes stay where they are.
    figure->PlayRoleAnimation(kExpressionReact1);
    figure->MoveRoleEye({w, h});
    step();
    EXPECT_NEAR(PupilInEye(pupils[0]).x, rest[0].x, 1e-3f);
}

TEST_P(RoleFigureTest, PhotoPosesComeEveryFiveSecondsEachEndingAndStopWithThePhotoMenu) {
    // The photo menu comes after the level, with the mouth open; the blinks are kept out of the way so
    // that every change seen here is a pose.
    OpenMouth();
    figure->unschedule(GameRoleWidget::kBlinkKey);
    std::srand(11);
    const std::set<std::string> poses = {MovementOf(kExpressionPhoto1), MovementOf(kExpressionPhoto2),
                                         MovementOf(kExpressionPhoto3), MovementOf(kExpressionNormal)};
    ASSERT_EQ(poses.size(), 4u);
    std::set<std::string> seen;
    figure->PlayPhotoAnimation();
    for (int tick = 0; tick < 40; ++tick) {
        step();
        const std::string pose = Movement();
        EXPECT_TRUE(poses.count(pose)) << pose;
        seen.insert(pose);
        EXPECT_FALSE(figure->is_idle());
        // A pose ends before the next one and leaves the figure idle at the normal expression.
        advance(4.8f);
        if (pose != MovementOf(kExpressionNormal)) {
            EXPECT_TRUE(figure->is_idle()) << pose << " never ends";
        }
        EXPECT_EQ(Movement(), MovementOf(kExpressionNormal));
        step(11);
    }
    EXPECT_EQ(seen, poses);
    // The photo menu ends: no pose after that.
    figure->StopPhotoAnimation();
    figure->StopRoleAnimation();
    advance(11.0f);
    EXPECT_EQ(Movement(), MovementOf(kExpressionNormal));
}

INSTANTIATE_TEST_SUITE_P(ShippedPatients, RoleFigureTest, testing::Range(0, kGameRoleTypeCount),
                         [](const testing::TestParamInfo<int>& info) {
                             return "patient" + std::to_string(info.param + 1);
                         });

// Without a current patient there is no figure to build.
TEST_F(PlayFixture, NoFigureWithoutACurrentPatient) {
    Build();
    PSRuntimeInfo::SharedRuntimeInfo()->set_current_role(static_cast<PSRoleInfo*>(nullptr));
    testing_support::LogCapture log;
    EXPECT_EQ(GameRoleWidget::create(), nullptr);
    EXPECT_TRUE(log.contains("no current patient for the figure"));
}
