// The desktop's answers to the game's host calls: picture paths, saving, e-mail through the desktop mail
// client, exit and advertisements.
#include "DesktopHostBackend.h"
#include "core/Stage.h"
#include "host/HostClass.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>

using desktop::DesktopHostBackend;
using engine::HostArgument;
using engine::HostResult;
using engine::kHostActivityClass;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

// Sets an environment variable (or removes it for nullopt) and puts the old value back at the end.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::optional<std::string>& value)
        : name_(name) {
        // The old value is copied because the pointer from getenv may not stay valid once the
        // variable is set again.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        set(value);
    }
    // A variable that was not set before is removed again, not left as an empty string.
    ~ScopedEnvironment() { set(old_); }

private:
    void set(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // Only the pointer is kept, so the name must outlive this object; a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

class DesktopHostBackendTest : public testing_support::EngineFixture {
protected:
    // Goes through the same entry the game's host calls use: a method name and its Java signature
    // on the host activity class.
    HostResult call(const std::string& method, const std::string& signature,
                    const std::vector<HostArgument>& arguments = {}) {
        return backend_->callStatic(kHostActivityClass, method, signature, arguments);
    }
    // A null Java string arrives as an empty optional.
    std::optional<std::string> capturePath() {
        return call("getCaptureImgPath", "()Ljava/lang/String;").stringValue;
    }
    HostResult sendEmail(const std::string& path) {
        return call("sendEmail", "(Ljava/lang/String;)V", {path});
    }
    // A stand-in mail client first on PATH that writes its arguments, one per line, to `argsFile_`.
    std::unique_ptr<ScopedEnvironment> fakeMailClientOnPath() {
        // The script writes to a temporary name and then renames it, so the arguments file appears
        // only when complete. A reader that waits for the file to exist cannot catch it half
        // written.
        const std::string client = bin_.write("xdg-email", "#!/bin/sh\n"
                                                           "printf '%s\\n' \"$@\" > \"$0.tmp\"\n"
                                                           "mv \"$0.tmp\" \"$0.args\"\n");
        chmod(client.c_str(), 0755);
        argsFile_ = client + ".args";
        return std::make_unique<ScopedEnvironment>("PATH", bin_.path() + ":" + std::getenv("PATH"));
    }
    // The arguments the stand-in received, once it has run (it runs on its own, so this waits for it).
    std::vector<std::string> mailClientArguments() {
        // Waits at most 1000 * 10 ms, about ten seconds. If the client never ran, the result is an
        // empty list and the caller's comparison fails.
        for (int i = 0; i < 1000 && !std::filesystem::exists(argsFile_); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(argsFile_);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    TempDir pictures_;
    TempDir bin_;
    std::string argsFile_;
    // Declared after pictures_, whose path its initialiser reads. The folder it names does not
    // exist yet, so the first capture path has to create it.
    std::unique_ptr<DesktopHostBackend> backend_ =
        std::make_unique<DesktopHostBackend>(pictures_.path() + "new/Vantrel");
};

TEST_F(DesktopHostBackendTest, PicturesFolderFollowsDataDirThenXdgThenUserDirsThenHome) {
    TempDir localised;
    localised.write(".config/user-dirs.dirs", "# written by xdg-user-dirs-update\n"
                                              "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                                              "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    TempDir absolute;
    absolute.write(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"/srv/fotos\"\n");
    TempDir relative;
    relative.write(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"Bilder\"\n");
    struct Case {
        std::string dataDir;
        std::optional<std::string> xdgPictures;
        std::string home;
        std::string expected;
    };
    // In order: a data folder beats everything; an absolute XDG_PICTURES_DIR beats the user-dirs
    // file; without it the file decides, with $HOME filled in; a relative variable is passed over
    // for the file; an empty variable and a relative entry in the file are both passed over for
    // Pictures in the home folder; so is a home without such a file. Only the data folder's path
    // goes without the "Vantrel" part.
    const Case cases[] = {
        {"/data", "/xdg/Pics", "/home/kid", "/data/pictures"},
        {"", "/xdg/Pics", localised.path(), "/xdg/Pics/Vantrel"},
        {"", std::nullopt, localised.path(), localised.path() + "Bilder/Vantrel"},
        {"", "relative/Pics", absolute.path(), "/srv/fotos/Vantrel"},
        {"", "", relative.path(), relative.path() + "Pictures/Vantrel"},
        {"", std::nullopt, "/home/kid", "/home/kid/Pictures/Vantrel"},
    };
    // With this unset, the user-dirs file is looked for in .config under the home folder of each
    // case.
    ScopedEnvironment config("XDG_CONFIG_HOME", std::nullopt);
    for (const Case& c : cases) {
        ScopedEnvironment pictures("XDG_PICTURES_DIR", c.xdgPictures);
        ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(DesktopHostBackend::picturesFolderFor(c.dataDir), c.expected) << c.home;
    }
}

TEST_F(DesktopHostBackendTest, CapturePathsAreFreshPicturesInTheCreatedFolder) {
    ASSERT_FALSE(std::filesystem::exists(backend_->getPicturesFolder()));
    std::set<std::string> paths;
    // Each path goes into the set, whose insert reports a repeat. The ASSERT leaves only this
    // lambda, not the test, but it still keeps the lines after it from reading an empty optional.
    const auto expectFresh = [&](const std::optional<std::string>& path) {
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(std::filesystem::path(*path).parent_path(), backend_->getPicturesFolder());
        EXPECT_EQ(std::filesystem::path(*path).extension(), ".png");
        EXPECT_FALSE(std::filesystem::exists(*path));
        EXPECT_TRUE(paths.insert(*path).second) << *path << " was given before";
    };
    // Within one second: the first name is taken by a path given out, the second by a written file.
    expectFresh(capturePath());
    expectFresh(capturePath());
    // The set is sorted, so this writes a file at the greatest name handed out so far.
    std::ofstream(*paths.rbegin()) << "png";
    expectFresh(capturePath());
    // A later run must not overwrite the pictures of this one.
    for (const std::string& path : paths) {
        std::ofstream(path) << "png";
    }
    // A new backend has no memory of the names given out earlier; only the files on disk, written
    // just above, can keep it off them.
    DesktopHostBackend laterRun(backend_->getPicturesFolder());
    expectFresh(
        laterRun.callStatic(kHostActivityClass, "getCaptureImgPath", "()Ljava/lang/String;", {}).stringValue);
}

TEST_F(DesktopHostBackendTest, CapturePathIsNullWhenThePicturesFolderCannotBeMade) {
    // A plain file stands where the parent folder should be, so making the folder fails whatever
    // rights the user has.
    const std::string file = pictures_.write("plain-file", "x");
    DesktopHostBackend blocked(file + "/Vantrel");
    LogCapture log;
    const HostResult result =
        blocked.callStatic(kHostActivityClass, "getCaptureImgPath", "()Ljava/lang/String;", {});
    // The method is known and answered; the failure shows only in the missing string.
    EXPECT_TRUE(result.found);
    EXPECT_FALSE(result.stringValue.has_value());
    EXPECT_EQ(log.count("cannot create the pictures folder " + file + "/Vantrel"), 1);
}

TEST_F(DesktopHostBackendTest, FlushConfirmsWhetherThePictureWasWritten) {
    // Asking for the path also creates its folder, without which the write further down could not
    // open the file.
    const std::string path = *capturePath();
    LogCapture log;
    call("flushCameraEnviroment", "(Ljava/lang/String;)V", {path});
    EXPECT_TRUE(log.contains("was not written"));
    std::ofstream(path) << "png";
    // Cleared so that the second check sees only what the second call logs.
    log.clear();
    call("flushCameraEnviroment", "(Ljava/lang/String;)V", {path});
    EXPECT_TRUE(log.contains("picture saved as " + path));
}

TEST_F(DesktopHostBackendTest, EmailOfAMissingPictureStartsNoMailClient) {
    auto path = fakeMailClientOnPath();
    LogCapture log;
    EXPECT_TRUE(sendEmail(pictures_.path() + "never-written.png").found);
    EXPECT_TRUE(log.contains("never-written.png does not exist; nothing sent"));
    EXPECT_FALSE(log.contains("handed"));
}

TEST_F(DesktopHostBackendTest, EmailHandsThePathToTheMailClientAsOneArgumentWithoutAShell) {
    auto path = fakeMailClientOnPath();
    // The name is full of characters a shell would act on: the space would split it, and the
    // semicolon, $(...) and backticks would run commands. One of these would create a file called
    // "pwned".
    const std::string picture = pictures_.write("a b;$(touch pwned)'\"`id`*&|.png", "png");
    LogCapture log;
    sendEmail(picture);
    // This waits for the client to finish, so the two checks for "pwned" must come after it.
    EXPECT_EQ(mailClientArguments(), (std::vector<std::string>{"--attach", picture}));
    EXPECT_FALSE(std::filesystem::exists(pictures_.path() + "pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_TRUE(log.contains("handed " + picture + " to xdg-email"));
}

TEST_F(DesktopHostBackendTest, EmailWhileProgramsAreOffIsRecordedAndStartsNoMailClient) {
    auto path = fakeMailClientOnPath();
    backend_->setStartsPrograms(false);
    const std::string picture = pictures_.write("p.png", "png");
    LogCapture log;
    EXPECT_TRUE(sendEmail(picture).found);
    EXPECT_TRUE(log.contains("recorded, xdg-email not started: would e-mail " + picture));
    EXPECT_FALSE(log.contains("handed"));
}

TEST_F(DesktopHostBackendTest, EmailWithoutAMailClientSaysSo) {
    // PATH holds just an empty folder, so a client installed on the machine running the test is
    // not found either.
    ScopedEnvironment path("PATH", bin_.path());
    const std::string picture = pictures_.write("p.png", "png");
    LogCapture log;
    sendEmail(picture);
    EXPECT_EQ(log.count("xdg-email is not installed; cannot e-mail " + picture), 1);
}

TEST_F(DesktopHostBackendTest, ExitGameEndsTheMainLoop) {
    EXPECT_FALSE(engine::Stage::getInstance()->isEndRequested());
    EXPECT_TRUE(call("ExitGame", "()V").found);
    // The exit call only raises the stage's end request and returns, so the test goes on running
    // after it.
    EXPECT_TRUE(engine::Stage::getInstance()->isEndRequested());
}

TEST_F(DesktopHostBackendTest, AdvertisementsDoNothingAndSaySoOnceForTheEngineer) {
    LogCapture log;
    for (const auto& [method, signature] : {std::pair<std::string, std::string>{"showBannerAD", "()V"},
                                            {"hideBannerAD", "()V"},
                                            {"showInterstitialAd", "()V"},
                                            {"hideNativeAd", "()V"}}) {
        EXPECT_TRUE(call(method, signature).found) << method;
    }
    EXPECT_TRUE(call("showNativeAd", "(IIII)V", {0, 0, 10, 10}).found);
    EXPECT_FALSE(call("hasNaiveAd", "()Z").boolValue) << "no advertisement is ever ready";
    EXPECT_FALSE(call("hasVideoAd", "()Z").boolValue);
    EXPECT_EQ(log.count("advertisements are not shown on the desktop"), 1);
    // All seven calls together leave one line, so the notice is given once for the backend and not
    // once per method.
    EXPECT_EQ(log.lines().size(), 1u);
    // A player's terminal (the default level) does not hear of them at all.
    log.clear();
    engine::setLogLevel(engine::LogLevel::Info);
    // The shared backend has already given its notice, so silence from it would prove nothing; a
    // fresh one still has its notice to give, and at this level it must not show.
    DesktopHostBackend fresh(TempDir().path());
    fresh.callStatic(kHostActivityClass, "showBannerAD", "()V", {});
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DesktopHostBackendTest, SavingIsAllowedAndShareAndRateLogWhatTheyWouldOpen) {
    EXPECT_TRUE(call("checkCanSaveImg", "()Z").boolValue);
    LogCapture log;
    EXPECT_TRUE(call("share", "()V").found);
    EXPECT_TRUE(call("comment", "()V").found);
    // The log line is the whole effect looked for here; its wording says what a device would open.
    EXPECT_TRUE(log.contains("host share: would open the system's share dialog"));
    EXPECT_TRUE(log.contains("host comment: would open the game's page in the app store"));
}

} // namespace
