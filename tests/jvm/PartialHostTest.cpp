// Host calls and natives against a host class that lacks some host methods and one native.
#include "JavaHost.h"
#include "JniEntryPoints.h"
#include "host/HostCalls.h"
#include "host/HostClass.h"
#include "host/HostNatives.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::HostCalls;
using engine::kHostActivityClass;
using jvm_tests::JavaHost;

namespace {

class PartialHost : public ::testing::Test {
protected:
    void SetUp() override {
        if (JavaHost::variant() != "partial") {
            GTEST_SKIP() << "needs --host=partial";
        }
        // A test before this one may have ended the stage with its host calls.
        ASSERT_TRUE(android_host::installHostCalls());
        JavaHost::takeCalls();
    }
    static HostCalls* host() { return HostCalls::getInstance(); }
};

TEST_F(PartialHost, MissingMethodsAnswerMissingAndLeaveResultsAlone) {
    bool canSave = true;
    EXPECT_FALSE(host()->callBool(kHostActivityClass, "checkCanSaveImg", "()Z", canSave));
    EXPECT_TRUE(canSave);
    std::optional<std::string> path = "kept";
    EXPECT_FALSE(host()->callString(kHostActivityClass, "getCaptureImgPath", "()Ljava/lang/String;", path));
    EXPECT_EQ(path, "kept");
    EXPECT_FALSE(
        host()->callVoid(kHostActivityClass, "sendEmail", "(Ljava/lang/String;)V", {std::string("/a")}));
    EXPECT_FALSE(host()->callVoid(kHostActivityClass, "showNativeAd", "(IIII)V", {1, 2, 3, 4}))
        << "the host has it only with float parameters";
    // The failed look-ups left no exception behind: the next call goes through.
    EXPECT_TRUE(host()->callVoid(kHostActivityClass, "share", "()V"));
    EXPECT_EQ(JavaHost::takeCalls(), std::vector<std::string>{"share()"});
}

TEST_F(PartialHost, NativesTheClassDeclaresAreBoundAndTheMissingOneIsLogged) {
    const auto& log = JavaHost::loadLog();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("getContentDesignSize") != std::string::npos;
    }));
    int received = -1;
    engine::HostNatives::setVideoCompleteHandler([&](int result, const std::string&) { received = result; });
    JavaHost::completeVideoOnThread(3, "reward");
    engine::HostNatives::setVideoCompleteHandler({});
    EXPECT_EQ(received, 3);
}

} // namespace
