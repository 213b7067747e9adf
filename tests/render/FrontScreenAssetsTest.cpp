// The shipped data of the front screens, read through the game's own tables and the engine's readers:
// every layout file of the UI table loads cleanly with a panel root, the loading screen, home page,
// patient selection and message box have the widgets their screens look up (name, class, parent), and
// their visible buttons do not cover one another; every animation row makes its skeleton and plays a
// movement that changes what is drawn; every particle row's emitter loads and sparkles; every patient
// row names portraits that exist, an animated figure with all its expressions, and offers the tools of
// the game's fixed pages.
#include "PSData/PSAniTbl.h"
#include "PSData/PSConfigTbl.h"
#include "PSData/PSParticleTbl.h"
#include "PSData/PSStaticRoleTbl.h"
#include "PSData/PSStaticUITbl.h"

#include "base/AutoreleasePool.h"
#include "particles/ParticleEmitter.h"
#include "render/Bitmap.h"
#include "scene/SheetLibrary.h"
#include "skeleton/MovementData.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/SkeletonLibrary.h"
#include "skeleton/SkeletonPlayer.h"
#include "support/HeadlessGL.h"
#include "support/LogCapture.h"
#include "system/Files.h"
#include "ui/LayoutFileReader.h"
#include "ui/Panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The sheets the loading screen registers before any screen is built.
const std::vector<std::string> kSheets = {
    "ani/GameAnimation/GameAnimation0.plist",
    "ani/ItemAnimation/ItemAnimation0.plist",
    "ani/MonsterAnimation/MonsterAnimation0.plist",
    "ani/MonsterAnimation/MonsterAnimation1.plist",
    "ui/ad.plist",
    "ui/role.plist",
    "ui/ui_sheet_1.plist",
    "ui/ui_sheet_2.plist",
    "ui/ui_sheet_3.plist",
    "ui/ui_sheet_4.plist",
    "ui/ui_sheet_5.plist",
    "ui/ui_sheet_6.plist",
};

struct RequiredWidget {
    std::string name;
    std::string type;   // the engine class name
    std::string parent; // "" for the root panel
};

// Per layout id, the widgets its screen finds by name.
const std::map<int, std::vector<RequiredWidget>> kRequiredWidgets = {
    {1,
     {{"ImageView_bg", "ImageWidget", ""},
      {"Image_loading", "ImageWidget", ""},
      {"Image_words", "ImageWidget", "Image_loading"},
      {"Image_dot1", "ImageWidget", "Image_words"},
      {"Image_dot2", "ImageWidget", "Image_words"},
      {"Image_dot3", "ImageWidget", "Image_words"}}},
    {2,
     {{"ImageView_bg", "ImageWidget", ""},
      {"Button_start", "Button", ""},
      {"Button_share", "Button", ""},
      {"Button_rate", "Button", ""},
      {"Button_music_on", "Button", ""},
      {"Button_music_off", "Button", ""},
      {"Button_parent", "Button", ""}}},
    {3,
     {{"Image_bg", "ImageWidget", ""},
      {"Button_home_page", "Button", ""},
      {"Panel_menu", "Panel", ""},
      {"Image_mask", "ImageWidget", "Panel_menu"},
      {"Panel_roles", "Panel", "Panel_menu"},
      {"Image_role_1", "ImageWidget", "Panel_roles"},
      {"Image_role_2", "ImageWidget", "Panel_roles"},
      {"Image_role_3", "ImageWidget", "Panel_roles"},
      {"Image_arrow_left", "ImageWidget", "Panel_menu"},
      {"Image_arrow_right", "ImageWidget", "Panel_menu"}}},
    {8,
     {{"ImageView_bg", "ImageWidget", ""},
      {"Label_text", "TextWidget", "ImageView_bg"},
      {"Button_ok", "Button", "ImageView_bg"},
      {"Button_yes", "Button", "ImageView_bg"},
      {"Button_no", "Button", "ImageView_bg"}}},
};

class FrontScreenAssetsTest : public testing_support::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Files::getInstance()->setAssetRoot(std::string(VANTREL_ASSET_DIR) + "/");
        Files::getInstance()->setSearchPaths({"ui/bg640x1136", "ani", "ui", "data"});
        for (const std::string& sheet : kSheets) {
            ASSERT_TRUE(SheetLibrary::getInstance()->addSheet(sheet)) << sheet;
        }
        // The tables load as the game loads them: the file names come from the configuration.
        PSConfigTbl* config = PSConfigTbl::SharedConfigTbl();
        ASSERT_TRUE(config->Load("data/config.json"));
        testing_support::LogCapture log;
        PSStaticUITbl::SharedStaticUITbl()->Load(config->ui_file());
        PSAniTbl::SharedAniTbl()->Load(config->ani_file());
        PSParticleTbl::SharedParticalTbl()->Load(config->particle_file());
        PSStaticRoleTbl::SharedStaticRoleTbl()->Load(config->role_file());
        ASSERT_EQ(log.errorCount(), 0) << log.lines().front();
    }
    void TearDown() override {
        PSStaticUITbl::SharedStaticUITbl()->Clear();
        PSAniTbl::SharedAniTbl()->Clear();
        PSParticleTbl::SharedParticalTbl()->Clear();
        PSStaticRoleTbl::SharedStaticRoleTbl()->Clear();
        RenderTest::TearDown();
    }

    // How many pixels of the picture are not fully transparent.
    static int coveredPixels(Bitmap* image) {
        int covered = 0;
        for (int y = 0; y < image->getHeight(); ++y) {
            for (int x = 0; x < image->getWidth(); ++x) {
                covered += image->getPixel(x, y).a > 0 ? 1 : 0;
            }
        }
        return covered;
    }

    // The figure is built from the normal expression's row: its skeleton has the eye bones and the two
    // movements the game plays by name, and every expression is a movement of that skeleton; all but the
    // normal one end, since the figure waits for their end to become idle again.
    static void expectFigureOf(int patient, const std::vector<std::int32_t>& aniIds) {
        const PSAni* normal = PSAniTbl::SharedAniTbl()->ani(aniIds[0]);
        ASSERT_NE(normal, nullptr) << "patient " << patient << ": no animation row " << aniIds[0];
        ASSERT_TRUE(SkeletonLibrary::getInstance()->addFile(normal->file_path()));
        Skeleton* figure = Skeleton::create(normal->file_name());
        ASSERT_NE(figure, nullptr) << "patient " << patient;
        EXPECT_NE(figure->getBone("eyeLeft"), nullptr) << "patient " << patient;
        EXPECT_NE(figure->getBone("eyeRight"), nullptr) << "patient " << patient;
        const SkeletonData* data = figure->getSkeletonData();
        EXPECT_NE(data->getMovement("ani_normal_01"), nullptr) << "patient " << patient;
        EXPECT_NE(data->getMovement("ani_normal_02"), nullptr) << "patient " << patient;
        for (std::size_t expression = 0; expression < aniIds.size(); ++expression) {
            const PSAni* row = PSAniTbl::SharedAniTbl()->ani(aniIds[expression]);
            ASSERT_NE(row, nullptr) << "patient " << patient << ": no animation row " << aniIds[expression];
            EXPECT_EQ(row->file_name(), normal->file_name()) << "row " << aniIds[expression];
            const MovementData* movement = data->getMovement(row->ani_name());
            ASSERT_NE(movement, nullptr) << "row " << aniIds[expression] << ": " << row->ani_name();
            EXPECT_EQ(movement->loop, expression == 0) << "row " << aniIds[expression];
        }
    }

    AutoreleasePool pool_;
};

TEST_F(FrontScreenAssetsTest, EveryLayoutOfTheUITableLoadsWithThePanelsAndWidgetsItsScreenFinds) {
    const auto& rows = PSStaticUITbl::SharedStaticUITbl()->static_ui_tbl();
    for (const auto& [id, required] : kRequiredWidgets) {
        EXPECT_TRUE(rows.count(id)) << "no UI table row for layout " << id;
    }
    for (const auto& [id, row] : rows) {
        const std::string& file = row->file();
        testing_support::LogCapture log;
        Panel* root = LayoutFileReader::getInstance()->readFile(file);
        ASSERT_NE(root, nullptr) << file;
        // A missing picture or font is logged by the widget that wanted it.
        EXPECT_EQ(log.errorCount(), 0) << file << ": " << (log.lines().empty() ? "" : log.lines().front());
        auto screen = kRequiredWidgets.find(id);
        if (screen == kRequiredWidgets.end()) {
            continue;
        }
        for (const RequiredWidget& want : screen->second) {
            Widget* widget = root->findWidget(want.name);
            ASSERT_NE(widget, nullptr) << file << ": no " << want.name;
            EXPECT_STREQ(widget->getTypeName(), want.type.c_str()) << file << ": " << want.name;
            const Node* parent = want.parent.empty() ? root : root->findWidget(want.parent);
            EXPECT_EQ(widget->getParent(), parent) << file << ": " << want.name << " is not in "
                                                   << (want.parent.empty() ? "the root" : want.parent);
        }
    }
}

TEST_F(FrontScreenAssetsTest, VisibleButtonsOfAFrontScreenDoNotCoverOneAnother) {
    for (const auto& [id, required] : kRequiredWidgets) {
        const std::string& file = PSStaticUITbl::SharedStaticUITbl()->static_ui(id)->file();
        Panel* root = LayoutFileReader::getInstance()->readFile(file);
        ASSERT_NE(root, nullptr) << file;
        std::vector<const Widget*> buttons;
        for (const RequiredWidget& want : required) {
            const Widget* widget = root->findWidget(want.name);
            if (want.type == "Button" && widget && widget->isVisible()) {
                buttons.push_back(widget);
            }
        }
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                EXPECT_FALSE(buttons[i]->getBoundingBox().intersectsRect(buttons[j]->getBoundingBox()))
                    << file << ": " << buttons[i]->getName() << " and " << buttons[j]->getName()
                    << " overlap";
            }
        }
    }
}

TEST_F(FrontScreenAssetsTest, EveryAnimationRowMakesItsFigureAndPlaysAMovementThatMoves) {
    const auto& rows = PSAniTbl::SharedAniTbl()->anis();
    // The home page plays 1 and 2; patient selection builds 3 and plays 9 and then 3 on it.
    for (int id : {1, 2, 3, 9}) {
        EXPECT_TRUE(rows.count(id)) << "no animation row " << id;
    }
    gl_->reset(640, 640);
    for (const auto& [id, row] : rows) {
        testing_support::LogCapture log;
        ASSERT_TRUE(SkeletonLibrary::getInstance()->addFile(row->file_path())) << row->file_path();
        Skeleton* armature = Skeleton::create(row->file_name());
        ASSERT_NE(armature, nullptr) << "row " << id << ": " << row->file_name();
        armature->setPosition(320, 320);
        ASSERT_TRUE(armature->getPlayer()->play(row->ani_name())) << "row " << id << ": " << row->ani_name();
        // Pictures of the movement at a few moments of its first half second.
        std::vector<RefPtr<Bitmap>> shots;
        int covered = 0;
        for (int frame = 1; frame <= 30; ++frame) {
            armature->update(1.0f / 60.0f);
            if (frame % 6 == 0) {
                shots.emplace_back(gl_->drawFrame(armature));
                covered = std::max(covered, coveredPixels(shots.back().get()));
            }
        }
        EXPECT_EQ(log.errorCount(), 0)
            << "row " << id << ": " << (log.lines().empty() ? "" : log.lines().front());
        EXPECT_GT(covered, 1000) << "row " << id << " draws next to nothing";
        bool moves = false;
        for (std::size_t i = 1; i < shots.size() && !moves; ++i) {
            moves = std::memcmp(shots[i]->getData(), shots[0]->getData(), shots[0]->getDataLength()) != 0;
        }
        EXPECT_TRUE(moves) << "row " << id << " stands still";
    }
    // The flash of row 9 is played on the node made from row 3.
    Skeleton* effect = Skeleton::create(PSAniTbl::SharedAniTbl()->ani(3)->file_name());
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->getPlayer()->play(PSAniTbl::SharedAniTbl()->ani(9)->ani_name()));
}

TEST_F(FrontScreenAssetsTest, EveryParticleRowLoadsAnEmitterThatSparkles) {
    // The home page's sparkle is particle 8, found as row 8 and as the row of particle type 8 (row 9).
    ASSERT_NE(PSParticleTbl::SharedParticalTbl()->particle(8), nullptr) << "no particle row 8";
    ASSERT_NE(PSParticleTbl::SharedParticalTbl()->particle(static_cast<EParticleType>(8)), nullptr)
        << "no row for particle type 8";
    // The table offers look-ups by id only; particle ids are particle types + 1, all small.
    for (int id = 1; id <= 1000; ++id) {
        const PSParticle* row = PSParticleTbl::SharedParticalTbl()->particle(id);
        if (!row) {
            continue;
        }
        testing_support::LogCapture log;
        ParticleEmitter* system = ParticleEmitter::create(row->res_file_path());
        ASSERT_NE(system, nullptr) << "row " << id << ": " << row->res_file_path();
        EXPECT_EQ(log.errorCount(), 0) << "row " << id;
        EXPECT_FALSE(row->name().empty()) << "row " << id << " gives its node no name";
        for (int frame = 0; frame < 10; ++frame) {
            system->update(1.0f / 60.0f);
        }
        EXPECT_GT(system->getParticleCount(), 0u) << "row " << id << " emits nothing";
    }
}

TEST_F(FrontScreenAssetsTest, EveryPatientHasPortraitsAFigureWithItsExpressionsAndTheToolsOfEachPage) {
    const auto& roles = PSStaticRoleTbl::SharedStaticRoleTbl()->static_roles();
    ASSERT_EQ(roles.size(), 6u);
    // The game clears a page when these tools are done, so each patient must offer exactly them.
    const std::vector<std::int32_t> page1 = {1, 2, 3, 4}, page2 = {1, 5, 6}, page3 = {7, 8, 9, 10},
                                    inner = {11, 12, 13, 14};
    int expectedId = 1;
    for (const auto& [id, role] : roles) {
        EXPECT_EQ(id, expectedId++);
        for (const std::string& picture : {role->check_img(), role->uncheck_img()}) {
            EXPECT_NE(SheetLibrary::getInstance()->findFrame(picture), nullptr)
                << "patient " << id << ": " << picture;
        }
        ASSERT_EQ(role->ani_ids().size(), 7u) << "patient " << id;
        expectFigureOf(id, role->ani_ids());
        EXPECT_EQ(role->menu_item1(), page1) << "patient " << id;
        EXPECT_EQ(role->menu_item2(), page2) << "patient " << id;
        EXPECT_EQ(role->menu_item3(), page3) << "patient " << id;
        EXPECT_EQ(role->menu_item4(), inner) << "patient " << id;
    }
}

} // namespace
