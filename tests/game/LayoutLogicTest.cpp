// The skeletal-animation helpers of the layout logic: nodes made from the animation table, where they
// are placed, that they start hidden, and that playing and asking make them visible; and the table letting
// its animation files go.
#include "PSData/PSAniTbl.h"
#include "PSData/PSParticleTbl.h"
#include "PSScene/PSLayoutLogic.h"

#include "base/RefPtr.h"
#include "particles/ParticleEmitter.h"
#include "scene/Node.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonLibrary.h"
#include "support/EmitterFiles.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "system/Files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Matches the AniID of the one animation row SetUp writes; AddAnimation also uses it as the tag of
// the node it makes.
constexpr int kBacteriaAni = 3;

// Gives each test a temporary asset root holding one skeleton file, one emitter file and a one-row
// table for each, plus a logic and a parent node to add things to.
class LayoutLogicTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* files = engine::Files::getInstance();
        // The file system object is shared by the whole test program, so its root and search paths
        // are kept here for TearDown to put back.
        savedRoot_ = files->getAssetRoot();
        savedPaths_ = files->getSearchPaths();
        files->setAssetRoot(assets_.path());
        files->setSearchPaths({});
        std::ifstream example(std::string(VANTREL_SOURCE_DIR) + "/docs/examples/skeleton-example.json");
        std::stringstream text;
        text << example.rdbuf();
        assets_.write("ani/bacteria.json", text.str());
        assets_.write("data/ani.json",
                      R"([{"AniID": 3, "Name": "bacteria", "AniFilePath": "ani/bacteria.json",
                                            "AniFileName": "bacteria", "AniName": "hit"}])");
        // The row only names its skeleton file, so the file has to be in the temporary root before
        // a test makes a node from it.
        PSAniTbl::SharedAniTbl()->Load("data/ani.json");
        assets_.write("particle/spark.plist",
                      testing_support::emitterPlist(testing_support::defaultEmitterFields()));
        assets_.write("data/particle.json",
                      R"([{"ID": 1, "Name": "spark", "ResFilePath": "particle/spark.plist"}])");
        PSParticleTbl::SharedParticalTbl()->Load("data/particle.json");
        logic_ = new PSLayoutLogic(kLayoutGameContent);
        // The RefPtr holds its own reference by now; this drops the one from new, leaving logic_
        // as the sole owner.
        logic_->release();
        parent_ = engine::Node::create();
        // With the anchor at one half, this size puts the anchor point at (100, 50), the place the
        // first test expects.
        parent_->setContentSize({200, 100});
        parent_->setAnchorPoint({0.5f, 0.5f});
    }
    void TearDown() override {
        // Both tables are shared instances, so rows left in them would still be found by the next
        // test.
        PSAniTbl::SharedAniTbl()->Clear();
        PSParticleTbl::SharedParticalTbl()->Clear();
        EngineFixture::TearDown();
        auto* files = engine::Files::getInstance();
        files->setAssetRoot(savedRoot_);
        files->setSearchPaths(savedPaths_);
    }

    // The example's pictures are not among these assets; their absence is logged here.
    testing_support::LogCapture log_;
    testing_support::TempDir assets_;
    engine::RefPtr<PSLayoutLogic> logic_;
    engine::RefPtr<engine::Node> parent_;

private:
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

TEST_F(LayoutLogicTest, AnAnimationByIdStartsHiddenAtTheParentsAnchorOrWhereItIsPut) {
    // A zero position stands for the parent's anchor point: 200 * 0.5 = 100 and 100 * 0.5 = 50.
    // Any other position, such as (7, 9) below, is taken as it is.
    engine::Skeleton* centred = logic_->AddAnimation(kBacteriaAni, parent_, engine::Vec2::ZERO);
    ASSERT_NE(centred, nullptr);
    EXPECT_EQ(centred->getParent(), parent_.get());
    EXPECT_EQ(centred->getTag(), kBacteriaAni);
    EXPECT_EQ(centred->getPosition(), engine::Vec2(100, 50));
    EXPECT_FALSE(centred->isVisible());

    engine::Skeleton* placed = logic_->AddAnimation(kBacteriaAni, parent_, {7, 9});
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->getPosition(), engine::Vec2(7, 9));
    // The file is read once for both.
    EXPECT_TRUE(engine::SkeletonLibrary::getInstance()->hasFile("ani/bacteria.json"));

    // Asking whether it plays shows it.
    EXPECT_FALSE(logic_->IsAnimationPlay(placed));
    // The question has a side effect: the answer was no, yet the node is now shown.
    EXPECT_TRUE(placed->isVisible());
}

TEST_F(LayoutLogicTest, RemovingTheTablesAnimationFilesForgetsThemAndLeavesOtherFiles) {
    engine::SkeletonLibrary* library = engine::SkeletonLibrary::getInstance();
    std::ifstream example(std::string(VANTREL_SOURCE_DIR) + "/docs/examples/skeleton-example.json");
    std::stringstream read;
    read << example.rdbuf();
    const std::string text = read.str();
    assets_.write("ani/tongue.json", text);
    assets_.write("ani/unlisted.json", text);
    // A second row on the same file, and a row on a file that was never added.
    assets_.write(
        "data/more.json",
        R"([{"AniID": 4, "AniFilePath": "ani/bacteria.json", "AniFileName": "bacteria", "AniName": "idle"},
                      {"AniID": 5, "AniFilePath": "ani/tongue.json", "AniFileName": "bacteria", "AniName": "hit"},
                      {"AniID": 6, "AniFilePath": "ani/never.json", "AniFileName": "none", "AniName": "x"}])");
    // Loading adds to the rows already there: row 3 from SetUp is still used after this.
    ASSERT_TRUE(PSAniTbl::SharedAniTbl()->Load("data/more.json"));
    // No row names this file, so the removal below has to leave it alone.
    ASSERT_TRUE(library->addFile("ani/unlisted.json"));
    ASSERT_TRUE(library->addFile("ani/tongue.json"));
    engine::Skeleton* kept = logic_->AddAnimation(kBacteriaAni, parent_, engine::Vec2::ZERO);
    ASSERT_NE(kept, nullptr);

    // Rows 3 and 4 share one file and row 6 names one that was never added, so the removal has to
    // cope with files the library does not hold.
    PSAniTbl::SharedAniTbl()->RemoveAllAniFiles();
    EXPECT_FALSE(library->hasFile("ani/bacteria.json"));
    EXPECT_FALSE(library->hasFile("ani/tongue.json"));
    EXPECT_TRUE(library->hasFile("ani/unlisted.json"));
    // The rows stay; a node made before keeps playing its data, and the next node reads the file anew.
    EXPECT_NE(PSAniTbl::SharedAniTbl()->ani(kBacteriaAni), nullptr);
    // Given an id, PlayAnimation takes the movement from the table row, which is why the rows must
    // outlive their files.
    logic_->PlayAnimation(kept, kBacteriaAni);
    EXPECT_TRUE(logic_->IsAnimationPlay(kept));
    ASSERT_NE(logic_->AddAnimation(kBacteriaAni, parent_, engine::Vec2::ZERO), nullptr);
    EXPECT_TRUE(library->hasFile("ani/bacteria.json"));
}

TEST_F(LayoutLogicTest, AddAndPlayPlaysTheRowsMovementAndPauseResumeStopFollow) {
    engine::Skeleton* node = logic_->AddAnimationAndPlay(kBacteriaAni, parent_, engine::Vec2::ZERO);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isVisible());
    // The movement comes from the row's AniName.
    EXPECT_EQ(node->getPlayer()->getCurrentMovementName(), "hit");
    EXPECT_TRUE(logic_->IsAnimationPlay(node));
    logic_->PauseAnimation(node);
    EXPECT_TRUE(logic_->IsAnimationPause(node));
    logic_->ResumeAnimation(node);
    EXPECT_TRUE(logic_->IsAnimationPlay(node));
    // Hidden by hand to show that stopping does not bring the node back. The player is asked
    // directly afterwards, because IsAnimationPlay would make the node visible.
    node->setVisible(false);
    logic_->StopAnimation(node);
    EXPECT_FALSE(node->getPlayer()->isPlaying());
    EXPECT_FALSE(node->isVisible());
    // This form names the movement itself, so it can play one other than the row's "hit".
    logic_->PlayAnimation(node, "idle");
    EXPECT_EQ(node->getPlayer()->getCurrentMovementName(), "idle");
}

TEST_F(LayoutLogicTest, AnIdWithoutARowIsAssertedAndMakesNothing) {
    log_.clear();
    EXPECT_EQ(logic_->AddAnimation(99, parent_, engine::Vec2::ZERO), nullptr);
    EXPECT_EQ(logic_->AddAnimationAndPlay(99, parent_, engine::Vec2::ZERO), nullptr);
    EXPECT_EQ(parent_->getChildrenCount(), 0u);
    // One report per call: AddAnimationAndPlay gives up after the failed add without a second
    // message.
    EXPECT_EQ(log_.count("no animation row"), 2);
}

TEST_F(LayoutLogicTest, ParticlesAreKnownByTheirNameSoReplacingDoesNotStackThem) {
    // Particle types count from 0 and table IDs from 1, so type 0 finds the row with ID 1.
    const auto spark = static_cast<EParticleType>(0);
    engine::ParticleEmitter* first = logic_->AddParticle(spark, parent_, {5, 6}, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getName(), "spark");
    EXPECT_EQ(first->getPosition(), engine::Vec2(5, 6));
    // With true as the last argument, an emitter of the same name under the parent is replaced, so
    // the count stays at 1; with false the new one is added beside it.
    logic_->AddParticle(spark, parent_, {5, 6}, true);
    EXPECT_EQ(parent_->getChildrenCount(), 1u);
    logic_->AddParticle(spark, parent_, {5, 6}, false);
    EXPECT_EQ(parent_->getChildrenCount(), 2u);
    // Two emitters named "spark" are present here, and one call takes away just one of them.
    logic_->RemoveParticle(spark, parent_);
    EXPECT_EQ(parent_->getChildrenCount(), 1u);

    log_.clear();
    // Type 7 would need a row with ID 8, which the table lacks.
    EXPECT_EQ(logic_->AddParticle(static_cast<EParticleType>(7), parent_, {0, 0}, true), nullptr);
    EXPECT_EQ(log_.count("no particle row"), 1);
}

} // namespace
