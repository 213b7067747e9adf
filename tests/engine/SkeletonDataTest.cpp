/*
 * Checks how skeleton JSON files turn into registered data: what a good file yields, how
 * out-of-bounds numbers are handled, when a file is read, and which files are refused with which
 * log line. The tests put text into a temporary asset root, or use the example folder, and pass
 * the file name to the SkeletonLibrary singleton. They then look at the registered data, at a
 * Skeleton made from it, or at the lines a LogCapture collected. The text builders nest: bone and
 * movement texts are spliced into skeletonFile, which adds the header. A capture has to exist
 * before the call whose messages it is to hold.
 */
#include "skeleton/Bone.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonFileReader.h"
#include "skeleton/SkeletonLibrary.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "system/Files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A valid file of one skeleton "fig" with the given bones and movements (JSON array bodies).
std::string skeletonFile(const std::string& bones, const std::string& movements = "") {
    // The arguments are pasted in unchecked, so they must be comma-separated objects without the
    // outer brackets. Leaving out the movements gives an empty array, which still loads; an empty
    // bones text gives a file the reader refuses. Broken JSON passes straight through, which the
    // malformed cases rely on.
    return R"({"format": "vantrel-skeleton", "version": 1, "armatures": [{"name": "fig", "bones": [)" +
           bones + R"(], "movements": [)" + movements + "]}]}";
}

// Two displays on root make -1 to 1 its valid display indices. The malformed cases aim their
// tracks and events at these two names, and use "leg" as a bone that does not exist.
const std::string kBones =
    R"({"name": "root", "displays": ["a.png", "b.png"]}, {"name": "arm", "parent": "root"})";

std::string movement(const std::string& body) {
    // The body follows a comma, so it must hold at least one member. With 10 frames, key frames
    // may stand at 0 to 9; one at 10 is already past the end.
    return R"({"name": "m", "frames": 10, )" + body + "}";
}

// Points the Files singleton at a fresh temporary folder, so the names given to dir_.write and to
// addFile mean the same file.
class SkeletonDataTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Files::getInstance()->setAssetRoot(dir_.path());
    }
    void TearDown() override {
        // Goes in the reverse order of SetUp: the Files instance holding this test's asset root is
        // dropped before the engine is taken down.
        Files::destroyInstance();
        EngineFixture::TearDown();
    }

    testing_support::TempDir dir_;
};

TEST_F(SkeletonDataTest, DocumentedExampleLoadsWithEverySkeletonBoneAndMovement) {
    // Replaces the temporary root set in SetUp. The macro must be a string literal, since it is
    // joined to the folder name at compile time.
    Files::getInstance()->setAssetRoot(VANTREL_DOCS_DIR "/examples");
    testing_support::LogCapture log;
    SkeletonLibrary* manager = SkeletonLibrary::getInstance();
    ASSERT_TRUE(manager->addFile("skeleton-example.json"));

    SkeletonData* bacteria = manager->getSkeletonData("bacteria");
    ASSERT_NE(bacteria, nullptr);
    ASSERT_EQ(bacteria->getBones().size(), 3u);
    // A parent is stored as an index into the same bone list, so the third bone hangs from the
    // first.
    EXPECT_EQ(bacteria->getBones()[2].parentIndex, 0);
    EXPECT_EQ(bacteria->getMovementCount(), 3u);
    const MovementData* hit = bacteria->getMovement("hit");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->frameCount, 30);
    ASSERT_EQ(hit->events.size(), 2u);
    EXPECT_EQ(hit->events[0].name, "monster_hit_each");
    EXPECT_EQ(hit->events[1].frame, 20);
    // Fields a key frame leaves out hold the bone's rest values.
    EXPECT_FLOAT_EQ(bacteria->getMovement("idle")->tracks[2][0].pose.x, -30.0f);

    Skeleton* patient = Skeleton::create("patient");
    ASSERT_NE(patient, nullptr);
    ASSERT_NE(patient->getBone("eyeLeft"), nullptr);
    EXPECT_EQ(patient->getBone("eyeLeft")->getParentBone(), patient->getBone("head"));
    EXPECT_EQ(patient->getBone("mouth")->getDisplayCount(), 2u);
    // An unknown bone name gives null, so a caller has to check before using the result.
    EXPECT_EQ(patient->getBone("nose"), nullptr);
    EXPECT_EQ(patient->getPlayer()->getMovementCount(), 2u);
    // No sheet is loaded here: each missing frame is reported, and its display keeps its index.
    EXPECT_TRUE(log.contains("patient_mouth_open.png: no sprite frame of that name is loaded"));

    EXPECT_EQ(Skeleton::create("dragon"), nullptr);
    EXPECT_TRUE(log.contains("armature dragon: no registered skeleton file holds it"));
}

TEST_F(SkeletonDataTest, PoseNumbersBeyondTheirBoundsTakeTheBoundWithOneWarningNamingFileAndPlace) {
    // Rotations of ±3e38 once made the tween between two key frames infinite.
    dir_.write("big.json", skeletonFile(R"({"name": "root", "x": 100000, "scaleY": -5000})",
                                        movement(R"("bones": {"root": [{"frame": 0, "rotation": 3e38},
                                                           {"frame": 9, "rotation": -3e38}]})")));
    testing_support::LogCapture log;
    ASSERT_TRUE(SkeletonLibrary::getInstance()->addFile("big.json"));
    // Bounded values are reported as warnings, not errors, and the file still loads.
    EXPECT_EQ(log.errorCount(), 0);
    // Comparing the whole list proves one warning per number, in reading order: the bone's own
    // fields first, then the movement's key frames. A key frame is named by its place in the list,
    // so "key frame 1" is the one at frame 9.
    EXPECT_EQ(
        log.lines(),
        (std::vector<std::string>{
            "skeleton file big.json: armature \"fig\" bone \"root\": \"x\" is 100000, outside -16384 to "
            "16384; 16384 is used",
            "skeleton file big.json: armature \"fig\" bone \"root\": \"scaleY\" is -5000, outside -1000 to "
            "1000; -1000 is used",
            "skeleton file big.json: armature \"fig\" movement \"m\" bone \"root\" key frame 0: "
            "\"rotation\" is 3e+38, outside -360000 to 360000; 360000 is used",
            "skeleton file big.json: armature \"fig\" movement \"m\" bone \"root\" key frame 1: "
            "\"rotation\" is -3e+38, outside -360000 to 360000; -360000 is used"}));
    // Played halfway, the pose is the bounded values' tween, and finite.
    Skeleton* figure = Skeleton::create("fig");
    ASSERT_NE(figure, nullptr);
    figure->getPlayer()->play("m");
    // At 60 frames per second this is frame 4.5, halfway between the keys at 0 and 9, where a
    // tween from 360000 to -360000 is near 0. With the raw values the difference would be 6e38,
    // beyond the largest float of about 3.4e38, and so infinite.
    figure->update(4.5f / 60.0f);
    const BonePose& pose = figure->getBone("root")->getPose();
    // The key frames give no x or scaleY, so both hold the bone's bounded rest values and the
    // tween between them changes nothing.
    EXPECT_EQ(pose.x, 16384.0f);
    EXPECT_EQ(pose.scaleY, -1000.0f);
    EXPECT_TRUE(std::isfinite(pose.rotation));
    EXPECT_LT(std::fabs(pose.rotation), 360000.0f);
}

TEST_F(SkeletonDataTest, FileIsReadOnceUntilRemovedAndLiveSkeletonsKeepTheirData) {
    dir_.write("fig.json",
               skeletonFile(kBones, movement(R"("events": [{"frame": 2, "bone": "arm", "name": "e"}])")));
    SkeletonLibrary* manager = SkeletonLibrary::getInstance();
    testing_support::LogCapture log;
    ASSERT_TRUE(manager->addFile("fig.json"));
    Skeleton* live = Skeleton::create("fig");
    ASSERT_NE(live, nullptr);
    // The test holds its own reference until the release at the end. The checks in between are
    // EXPECTs, which carry on after a failure, so the release is still reached.
    live->retain();

    // A second registration does not read the file again: the changed file goes unnoticed.
    dir_.write("fig.json", R"({"format": "vantrel-skeleton", "version": 1, "armatures": [{"name": "other",
        "bones": [{"name": "b"}]}]})");
    // Adding a file that is already registered counts as success.
    EXPECT_TRUE(manager->addFile("fig.json"));
    EXPECT_NE(manager->getSkeletonData("fig"), nullptr);
    EXPECT_EQ(manager->getSkeletonData("other"), nullptr);

    manager->removeFile("fig.json");
    EXPECT_FALSE(manager->hasFile("fig.json"));
    EXPECT_EQ(manager->getSkeletonData("fig"), nullptr);
    EXPECT_EQ(Skeleton::create("fig"), nullptr);
    // The node made before still plays its movement.
    EXPECT_TRUE(live->getPlayer()->play("m"));
    // 10 is the frame count of "m" in the first text, so the data outlives both the removal and
    // the overwritten file.
    EXPECT_EQ(live->getPlayer()->getRawDuration(), 10);

    // Registering again reads the file as it is now.
    EXPECT_TRUE(manager->addFile("fig.json"));
    EXPECT_NE(manager->getSkeletonData("other"), nullptr);
    live->release();
}

// One refused file: the label goes into its file name and the failure messages, and the fault is a
// fragment that its only log line must contain.
struct MalformedCase {
    const char* label;
    std::string text;
    const char* fault;
};

// `count` bones, each hanging from the one before.
std::string boneChain(unsigned count) {
    // The first bone has no parent and is written whatever the count, so a count of 0 also gives
    // one bone. Each later bone names the one just before it, which meets the rule that parents
    // are listed first.
    std::string bones = R"({"name": "b0"})";
    for (unsigned i = 1; i < count; ++i) {
        bones +=
            R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string(i - 1) + "\"}";
    }
    return bones;
}

// `count` movements of one frame.
std::string movements(unsigned count) {
    std::string list;
    for (unsigned i = 0; i < count; ++i) {
        // The separator goes before every entry but the first, as JSON allows no trailing comma.
        // The numbered names keep the entries from being refused as duplicates.
        list += std::string(i ? ", " : "") + R"({"name": "m)" + std::to_string(i) + R"(", "frames": 1})";
    }
    return list;
}

// One movement with `perBone` key frames on each of three bones.
std::string keyFrames(unsigned perBone) {
    std::string keys;
    for (unsigned i = 0; i < perBone; ++i) {
        // Frames count up from 0 because the reader refuses key frames that do not rise.
        keys += std::string(i ? ", " : "") + R"({"frame": )" + std::to_string(i) + "}";
    }
    // The same list serves b0, b1 and b2, so the file holds three times perBone key frames. The
    // 100000 frames leave room for the highest key the tests write, 66666.
    return skeletonFile(boneChain(3), R"({"name": "m", "frames": 100000, "bones": {"b0": [)" + keys +
                                          R"(], "b1": [)" + keys + R"(], "b2": [)" + keys + "]}}");
}

TEST_F(SkeletonDataTest, FilesAtTheLimitsLoadAndOneBeyondIsRefusedWithTheCount) {
    // The limit counts key frames over the whole file. 200000 / 3 rounds down to 66666, and three
    // such lists make 199998, just inside. One more per bone makes 200001, which is passed only
    // while reading b2, hence the bone named in the expected fault.
    const unsigned perBone = static_cast<unsigned>(SkeletonFileReader::MAX_KEY_FRAMES / 3);
    dir_.write("bones.json", skeletonFile(boneChain(SkeletonFileReader::MAX_BONES)));
    dir_.write("movements.json", skeletonFile(kBones, movements(SkeletonFileReader::MAX_MOVEMENTS)));
    dir_.write("keys.json", keyFrames(perBone));
    SkeletonLibrary* manager = SkeletonLibrary::getInstance();
    for (const char* file : {"bones.json", "movements.json", "keys.json"}) {
        testing_support::LogCapture log;
        EXPECT_TRUE(manager->addFile(file)) << file;
        EXPECT_TRUE(log.lines().empty()) << file;
        // All three files call their armature "fig", so each is removed before the next is added.
        manager->removeFile(file);
    }

    struct Beyond {
        const char* file;
        std::string text;
        std::string fault;
    };
    const Beyond cases[] = {
        {"bones-beyond.json", skeletonFile(boneChain(SkeletonFileReader::MAX_BONES + 1)),
         "armature \"fig\": has 1001 bones, more than the 1000 an armature may have"},
        {"movements-beyond.json", skeletonFile(kBones, movements(SkeletonFileReader::MAX_MOVEMENTS + 1)),
         "armature \"fig\": has 1001 movements, more than the 1000 an armature may have"},
        {"keys-beyond.json", keyFrames(perBone + 1),
         "bone \"b2\": brings the file's key frames to 200001, more than the 200000 a file may have"},
    };
    for (const Beyond& c : cases) {
        dir_.write(c.file, c.text);
        testing_support::LogCapture log;
        EXPECT_FALSE(manager->addFile(c.file)) << c.file;
        // Must be an ASSERT: the messages below read the first line, which would not exist if
        // nothing had been logged.
        ASSERT_EQ(log.lines().size(), 1u) << c.file;
        EXPECT_TRUE(log.contains(std::string("skeleton file ") + c.file + ": ")) << log.lines()[0];
        EXPECT_TRUE(log.contains(c.fault)) << log.lines()[0];
    }
}

TEST_F(SkeletonDataTest, MalformedFilesAreRefusedWithOneLineNamingFileAndFault) {
    const std::string frames = R"("name": "m", "frames": 10)";
    // Each entry breaks one rule, so a single line is expected. 1e999 fits no double and already
    // fails in the JSON parser, unlike 3e38 above, which is read and then bounded. Two keys both
    // at frame 4 show that equal frames are refused as well as falling ones.
    const MalformedCase cases[] = {
        {"empty", "", "not JSON: The document is empty"},
        {"truncated", R"({"format": "vantrel-skeleton", "armatures": [)", "not JSON"},
        {"huge number", skeletonFile(R"({"name": "r", "x": 1e999})"), "not JSON: Number too big"},
        {"array top", "[]", "file: the top level is not an object"},
        {"format", R"({"format": "other", "version": 1, "armatures": []})",
         "\"format\" is not \"vantrel-skeleton\""},
        {"version", R"({"format": "vantrel-skeleton", "version": 2, "armatures": []})",
         "version 2 is not supported"},
        {"no armatures", R"({"format": "vantrel-skeleton", "version": 1})", "\"armatures\" is missing"},
        {"empty armatures", R"({"format": "vantrel-skeleton", "version": 1, "armatures": []})",
         "\"armatures\" is empty"},
        {"armature type", R"({"format": "vantrel-skeleton", "version": 1, "armatures": [3]})",
         "armature 0: is not an object"},
        {"armature name", R"({"format": "vantrel-skeleton", "version": 1, "armatures": [{"bones": []}]})",
         "armature 0: \"name\" is missing"},
        {"armature twice",
         R"({"format": "vantrel-skeleton", "version": 1, "armatures": [{"name": "a", "bones": [{"name": "b"}]},
            {"name": "a", "bones": [{"name": "b"}]}]})",
         "armature \"a\": the name is used twice"},
        {"no bones", skeletonFile(""), "armature \"fig\": \"bones\" is empty"},
        {"bone twice", skeletonFile(R"({"name": "r"}, {"name": "r"})"), "bone \"r\": the name is used twice"},
        {"parent later", skeletonFile(R"({"name": "a", "parent": "b"}, {"name": "b"})"),
         "bone \"a\": parent \"b\" is not a bone listed before it"},
        {"self parent", skeletonFile(R"({"name": "a", "parent": "a"})"), "parent \"a\" is not a bone listed"},
        {"number type", skeletonFile(R"({"name": "r", "rotation": "90"})"), "\"rotation\" is not a number"},
        {"opacity range", skeletonFile(R"({"name": "r", "opacity": 300})"),
         "\"opacity\" is not within 0 to 255"},
        {"z fraction", skeletonFile(R"({"name": "r", "z": 1.5})"), "\"z\" is not a whole number"},
        {"display name", skeletonFile(R"({"name": "r", "displays": ["a.png", 4]})"),
         "display 1 is not a sprite frame name"},
        {"display index", skeletonFile(R"({"name": "r", "displays": ["a.png"], "display": 1})"),
         "\"display\" is 1, not within -1 to 0"},
        {"movement frames", skeletonFile(kBones, R"({"name": "m"})"),
         "movement \"m\": \"frames\" is missing"},
        {"zero frames", skeletonFile(kBones, R"({"name": "m", "frames": 0})"),
         "\"frames\" is 0, not within 1"},
        {"frame rate", skeletonFile(kBones, movement(R"("frameRate": 0)")),
         "\"frameRate\" is not within 1 to 1000"},
        {"slow rate", skeletonFile(kBones, movement(R"("frameRate": 1e-30)")),
         "\"frameRate\" is not within 1"},
        {"fast rate", skeletonFile(kBones, movement(R"("frameRate": 5000)")),
         "\"frameRate\" is not within 1"},
        {"loop type", skeletonFile(kBones, movement(R"("loop": "yes")")), "\"loop\" is not true or false"},
        {"movement twice", skeletonFile(kBones, "{" + frames + "}, {" + frames + "}"),
         "movement \"m\": the name is used twice"},
        {"tracks type", skeletonFile(kBones, movement(R"("bones": [])")), "\"bones\" is not an object"},
        {"track bone", skeletonFile(kBones, movement(R"("bones": {"leg": [{"frame": 0}]})")),
         "bone \"leg\": is not a bone of the armature"},
        {"track twice",
         skeletonFile(kBones, movement(R"("bones": {"arm": [{"frame": 0}], "arm": [{"frame": 1}]})")),
         "bone \"arm\": has two lists of key frames"},
        {"empty track", skeletonFile(kBones, movement(R"("bones": {"arm": []})")),
         "the key frames are not a non-empty array"},
        {"falling keys", skeletonFile(kBones, movement(R"("bones": {"arm": [{"frame": 4}, {"frame": 4}]})")),
         "key frame 1: frames do not rise"},
        {"key past end", skeletonFile(kBones, movement(R"("bones": {"arm": [{"frame": 10}]})")),
         "\"frame\" is 10, not within 0 to 9"},
        {"key display", skeletonFile(kBones, movement(R"("bones": {"root": [{"frame": 0, "display": 2}]})")),
         "\"display\" is 2, not within -1 to 1"},
        {"event bone",
         skeletonFile(kBones, movement(R"("events": [{"frame": 1, "bone": "leg", "name": "e"}])")),
         "event 0: bone \"leg\" is not a bone of the armature"},
        {"event name",
         skeletonFile(kBones, movement(R"("events": [{"frame": 1, "bone": "arm", "name": ""}])")),
         "\"name\" is not a non-empty string"},
        {"event order", skeletonFile(kBones, movement(R"("events": [{"frame": 5, "bone": "arm", "name": "a"},
                                                     {"frame": 2, "bone": "arm", "name": "b"}])")),
         "event 1: events are not in frame order"},
    };
    SkeletonLibrary* manager = SkeletonLibrary::getInstance();
    for (const MalformedCase& c : cases) {
        std::string file = std::string("bad-") + c.label + ".json";
        dir_.write(file, c.text);
        testing_support::LogCapture log;
        EXPECT_FALSE(manager->addFile(file)) << c.label;
        ASSERT_EQ(log.lines().size(), 1u) << c.label;
        EXPECT_NE(log.lines()[0].find("skeleton file " + file + ": "), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.fault), std::string::npos) << c.label << ": " << log.lines()[0];
        EXPECT_FALSE(manager->hasFile(file)) << c.label;
        // A file is taken whole or not at all: even where the bones are good and only a later
        // movement is at fault, as in "movement twice", no "fig" is left registered.
        EXPECT_EQ(manager->getSkeletonData("fig"), nullptr) << c.label;
    }

    testing_support::LogCapture log;
    // This name was never written to the folder, so the fault comes from finding the file, not
    // from its content.
    EXPECT_FALSE(manager->addFile("missing.json"));
    EXPECT_TRUE(log.contains("skeleton file missing.json: not found"));
}

} // namespace
