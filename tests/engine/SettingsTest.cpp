#include "storage/Settings.h"
#include "storage/SettingsDocument.h"
#include "support/EndEngine.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "system/Files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

using namespace engine;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::endEngine();
        path_ = dir_.path() + "settings.json";
    }
    void TearDown() override { testing_support::endEngine(); }

    // The store as a restarted program would have it, on the test's file: setting the path drops every
    // unsaved value and reads the file again.
    Settings* freshStore() {
        Settings* store = Settings::getInstance();
        store->setFilePath(path_);
        return store;
    }

    // Saves a known good file: sound off, level 7.
    void saveGoodFile() {
        Settings* store = freshStore();
        store->setBool("IS_SOUND_ON", false);
        store->setInt("level", 7);
        // ASSERT_TRUE leaves only this helper on failure; the calling test goes on.
        ASSERT_TRUE(store->flush());
    }

    void expectGoodFile() {
        // The defaults passed below (true and 0) differ from what was saved, so a missing value
        // cannot pass for a loaded one.
        Settings* store = freshStore();
        EXPECT_FALSE(store->getBool("IS_SOUND_ON", true));
        EXPECT_EQ(store->getInt("level", 0), 7);
    }

    TempDir dir_;
    std::string path_;
};

} // namespace

TEST_F(SettingsTest, ValuesKeepTheirTypeAcrossANewStore) {
    Settings* store = freshStore();
    EXPECT_TRUE(store->getBool("IS_SOUND_ON", true));
    EXPECT_EQ(store->getInt("WHICH_OF_HAIR", 3), 3);
    store->setBool("IS_SOUND_ON", false);
    store->setInt("WHICH_OF_HAIR", -12);
    store->setFloat("volume", 0.3f);
    store->setFloat("whole", 2.0f);
    store->setString("name", "Ann \"A\" \xc3\xa9");
    {
        LogCapture log;
        // NaN is refused with a log line and the earlier value stays: the file and the reloaded
        // store below still hold 0.3.
        store->setFloat("volume", std::numeric_limits<float>::quiet_NaN());
        EXPECT_TRUE(log.contains("volume"));
    }
    ASSERT_TRUE(store->flush());

    std::string text = readText(path_);
    EXPECT_NE(text.find("\"IS_SOUND_ON\": false"), std::string::npos) << text;
    EXPECT_NE(text.find("\"volume\": 0.3"), std::string::npos) << text;
    // The ".0" keeps a whole float a float on reload; written as plain 2 it would come back as an
    // int.
    EXPECT_NE(text.find("\"whole\": 2.0"), std::string::npos) << text;

    store = freshStore();
    EXPECT_FALSE(store->getBool("IS_SOUND_ON", true));
    EXPECT_EQ(store->getInt("WHICH_OF_HAIR", 3), -12);
    EXPECT_EQ(store->getFloat("volume", 1.0f), 0.3f);
    EXPECT_EQ(store->getFloat("whole", 1.0f), 2.0f);
    EXPECT_EQ(store->getString("name"), "Ann \"A\" \xc3\xa9");
    // An integer reads as a float; other mismatches give the default with a warning.
    EXPECT_EQ(store->getFloat("WHICH_OF_HAIR", 1.0f), -12.0f);
    // Capturing starts after the allowed int-to-float read, so the count of 3 covers a bool read
    // as int, a float read as int and a string read as bool.
    LogCapture log;
    EXPECT_EQ(store->getInt("IS_SOUND_ON", 5), 5);
    EXPECT_EQ(store->getInt("whole", 5), 5);
    EXPECT_TRUE(store->getBool("name", true));
    EXPECT_EQ(log.count("using the default"), 3);
}

TEST_F(SettingsTest, DefaultFileLivesInTheWritableDirectory) {
    Files::getInstance()->setWritablePath(dir_.path() + "data");
    // Ending the engine after the writable path is set makes the next getInstance() build a store
    // that takes its default path from it.
    testing_support::endEngine();
    Settings* store = Settings::getInstance();
    EXPECT_EQ(store->getFilePath(), dir_.path() + "data/settings.json");
    store->setInt("level", 4);
    ASSERT_TRUE(store->flush());
    EXPECT_TRUE(std::filesystem::exists(dir_.path() + "data/settings.json"));
    // Drops the Files instance that holds this test's directory, so later tests do not inherit it.
    Files::destroyInstance();
}

TEST_F(SettingsTest, InterruptedFlushLeavesThePreviousFileReadable) {
    // What a crash can leave beside the settings file: a half-written temporary, or a complete one
    // whose rename never happened.
    const char* leftovers[] = {"{\"IS_SOUND_ON\": tr", "{\"IS_SOUND_ON\": true, \"level\": 8}\n"};
    for (const char* leftover : leftovers) {
        SCOPED_TRACE(leftover);
        saveGoodFile();
        dir_.write("settings.json.tmp", leftover);
        expectGoodFile();
        // Read at start, the file is whole; the leftover is only clutter, and goes.
        EXPECT_FALSE(std::filesystem::exists(path_ + ".tmp"));

        // The next flush goes through the same temporary and replaces the file.
        Settings* store = freshStore();
        store->setInt("level", 9);
        ASSERT_TRUE(store->flush());
        EXPECT_EQ(freshStore()->getInt("level", 0), 9);
        EXPECT_FALSE(std::filesystem::exists(path_ + ".tmp"));
    }
}

TEST_F(SettingsTest, FailedFlushReportsAndKeepsThePreviousFile) {
    saveGoodFile();
    // A directory where the temporary file must go makes the write fail before any rename.
    // (Not empty, so that reading the store at start cannot take it for a leftover.)
    dir_.write("settings.json.tmp/kept", "");
    Settings* store = freshStore();
    store->setInt("level", 8);
    LogCapture log;
    EXPECT_FALSE(store->flush());
    EXPECT_TRUE(log.contains(path_));
    EXPECT_TRUE(log.contains("Is a directory"));
    // Every later flush fails alike and is not told again.
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(log.lines().size(), 1u);
    std::filesystem::remove_all(path_ + ".tmp");
    expectGoodFile();
}

TEST_F(SettingsTest, DamagedFileIsReportedKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        std::string text;
        const char* fault;
    };
    // The fifth text needs its explicit length of 15 (12 characters of JSON, a NUL, then {}): made
    // from a plain literal, the string would end at the NUL and be valid. 1e60 is a legal JSON
    // number, but it exceeds the float range, whose limit is about 3.4e38.
    const Case cases[] = {
        {"", "not JSON"},
        {"IS_SOUND_ON=false", "not JSON"},
        {"{\"level\": 7", "not JSON"},
        {"{\"level\": 7} {}", "not JSON"},
        {std::string("{\"level\": 7}\0{}", 15), "not JSON"},
        {"[true, 7]", "the top level is an array"},
        {"\"settings\"", "the top level is a string"},
        {"{\"level\": [7]}", "key \"level\" holds an array"},
        {"{\"level\": {\"n\": 7}}", "key \"level\" holds an object"},
        {"{\"level\": null}", "key \"level\" holds null"},
        {"{\"level\": 1e60}", "key \"level\" holds a number out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        dir_.write("settings.json", c.text);
        LogCapture log;
        Settings* store = freshStore();
        EXPECT_EQ(store->getInt("level", -1), -1);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.errorCount(), 1);
        EXPECT_NE(log.lines()[0].find(path_), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.fault), std::string::npos) << log.lines()[0];
        EXPECT_EQ(readText(path_ + ".damaged"), c.text);
        EXPECT_FALSE(std::filesystem::exists(path_));

        store->setInt("level", 2);
        ASSERT_TRUE(store->flush());
        EXPECT_EQ(freshStore()->getInt("level", -1), 2);
        // Still the one line from the first load: saving anew and reloading report nothing.
        EXPECT_EQ(log.lines().size(), 1u);
        // Both names are cleared so that the next case gets ".damaged" again and not a numbered
        // copy.
        std::filesystem::remove(path_);
        std::filesystem::remove(path_ + ".damaged");
    }
}

// Damaged copies are numbered, never overwritten; a file too large to be a settings file is one of them.
TEST_F(SettingsTest, EveryDamagedFileIsKeptInACopyOfItsOwn) {
    // Well-formed JSON of MAX_FILE_BYTES + 13 bytes, so its size is the only reason to reject it.
    const std::string large = "{\"level\": \"" + std::string(Settings::MAX_FILE_BYTES, 'x') + "\"}";
    const std::string texts[] = {"first {", "second [", large};
    for (const std::string& text : texts) {
        dir_.write("settings.json", text);
        LogCapture log;
        EXPECT_EQ(freshStore()->getInt("level", -1), -1);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.errorCount(), 1);
    }
    EXPECT_EQ(readText(path_ + ".damaged"), texts[0]);
    EXPECT_EQ(readText(path_ + ".damaged.2"), texts[1]);
    EXPECT_EQ(readText(path_ + ".damaged.3"), texts[2]);
    EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST(SettingsDocumentTest, NumbersLandInTheNarrowestTypeAndRoundTrip) {
    SettingsDocument document;
    std::string fault;
    ASSERT_TRUE(document.parse(R"({"min": -2147483648, "max": 2147483647, "big": 2147483648,
        "neg": -2147483649, "f": -0.25, "e": 1.5e3, "s": "a\u0000b\n", "t": true})",
                               fault))
        << fault;
    const auto& values = document.values();
    EXPECT_EQ(values.at("min"), SettingsDocument::Value(std::numeric_limits<int>::min()));
    EXPECT_EQ(values.at("max"), SettingsDocument::Value(std::numeric_limits<int>::max()));
    // One past the int range on either side falls to float. 2147483648 is a power of two and
    // exact, while -2147483649 has no float of its own and rounds to -2147483648, as the expected
    // literal does too.
    EXPECT_EQ(values.at("big"), SettingsDocument::Value(2147483648.0f));
    EXPECT_EQ(values.at("neg"), SettingsDocument::Value(-2147483649.0f));
    EXPECT_EQ(values.at("f"), SettingsDocument::Value(-0.25f));
    // An exponent makes the number a float even when its value is whole.
    EXPECT_EQ(values.at("e"), SettingsDocument::Value(1500.0f));
    EXPECT_EQ(values.at("s"), SettingsDocument::Value(std::string("a\0b\n", 4)));
    EXPECT_EQ(values.at("t"), SettingsDocument::Value(true));

    SettingsDocument again;
    ASSERT_TRUE(again.parse(document.serialize(), fault)) << fault;
    EXPECT_EQ(again.values(), document.values());

    // A long run of fraction digits once made a number reader read out of bounds.
    ASSERT_TRUE(again.parse("{\"z\": -0." + std::string(400, '0') + "1}", fault)) << fault;
    // The number is too small for a double and becomes zero. -0.0f equals 0.0f, so this comparison
    // does not check the sign.
    EXPECT_EQ(again.values().at("z"), SettingsDocument::Value(-0.0f));
}

// A damaged file that cannot be set aside still lets the game start at once, with defaults and one line
// saying why: a name too long for the folder, or every kept copy taken.
TEST_F(SettingsTest, DamagedFileThatCannotBeKeptAsideStartsWithDefaults) {
    struct Case {
        const char* what;
        std::string file;
        int earlierCopies;
        const char* why;
    };
    // 250 bytes: the file's name fits a folder entry, "<name>.damaged" does not.
    const std::string longName = std::string(245, 'n') + ".json";
    const Case cases[] = {
        {"name too long", longName, 0, "File name too long"},
        {"every copy taken", "settings.json", Settings::MAX_DAMAGED_COPIES,
         "damaged copies are kept already"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        path_ = dir_.path() + c.file;
        for (int copy = 1; copy <= c.earlierCopies; ++copy) {
            dir_.write(c.file + ".damaged" + (copy == 1 ? "" : "." + std::to_string(copy)), "old");
        }
        dir_.write(c.file, "{\"level\": 7");
        LogCapture log;
        Settings* store = freshStore();
        EXPECT_EQ(store->getInt("level", -1), -1);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("could not be kept aside"), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.why), std::string::npos) << log.lines()[0];
        store->setInt("level", 2);
        EXPECT_TRUE(store->flush());
        EXPECT_EQ(freshStore()->getInt("level", -1), 2);
    }
}

TEST_F(SettingsTest, FolderWhereTheFileShouldBeIsNamedAsSuch) {
    std::filesystem::create_directory(path_);
    LogCapture log;
    EXPECT_EQ(freshStore()->getInt("level", -1), -1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("is a folder, not a file"), std::string::npos) << log.lines()[0];
    EXPECT_TRUE(std::filesystem::is_directory(path_));
}
