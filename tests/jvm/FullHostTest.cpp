// Host calls and natives against a host class that has every host method.
#include "JavaHost.h"
#include "JniEntryPoints.h"
#include "core/Scheduler.h"
#include "core/Stage.h"
#include "host/HostCalls.h"
#include "host/HostClass.h"
#include "host/HostNatives.h"
#include "support/EndEngine.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "system/View.h"

#include <gtest/gtest.h>

#include <thread>

using engine::HostArgument;
using engine::HostCalls;
using engine::kHostActivityClass;
using jvm_tests::JavaHost;

namespace {

// Drives calls from C++ into the Java host class and natives from Java back into C++, and compares
// both ends. Outgoing calls go through HostCalls with a method name, a JNI signature and
// arguments; JavaHost scripts the answers or exceptions beforehand and hands back a textual record
// of what arrived. Incoming natives are triggered through JavaHost and checked in the engine,
// where step() runs the frame that carries out work posted to the main thread. Scripted answers
// and the call record outlive a single test, so they are reset during setup, after the engine has
// started and the host calls are installed.
class FullHost : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        if (JavaHost::variant() != "full") {
            GTEST_SKIP() << "needs --host=full";
        }
        EngineFixture::SetUp();
        // The host calls end with each test's stage.
        ASSERT_TRUE(android_host::installHostCalls());
        JavaHost::answerCanSaveImg(true);
        JavaHost::answerCapturePath(std::nullopt);
        JavaHost::throwFrom("");
        // The result is dropped on purpose: taking the calls empties the record, and the tests
        // compare it as a whole, so a leftover entry would fail them.
        JavaHost::takeCalls();
    }
    void TearDown() override {
        // The video test's handler captures that test's local variables by reference, so it is
        // replaced before a later test could trigger it.
        engine::HostNatives::setVideoCompleteHandler({});
        EngineFixture::TearDown();
    }

    // Fetched on each use instead of being kept, because the host calls are installed anew for
    // each test.
    static HostCalls* host() { return HostCalls::getInstance(); }
    static bool callVoid(const std::string& method, const std::string& signature,
                         const std::vector<HostArgument>& arguments = {}) {
        return host()->callVoid(kHostActivityClass, method, signature, arguments);
    }
};

// The record shows each argument as Java received it. The negative number checks the sign, and the
// path with a space and a semicolon checks that argument text is not mixed up with signature
// syntax. An empty string is recorded as "sendEmail()", just like a call without arguments.
TEST_F(FullHost, VoidMethodsReceiveTheirArgumentsInOrder) {
    EXPECT_TRUE(callVoid("share", "()V"));
    EXPECT_TRUE(callVoid("comment", "()V"));
    EXPECT_TRUE(callVoid("flushCameraEnviroment", "(Ljava/lang/String;)V", {std::string("/pics/a b;c.png")}));
    EXPECT_TRUE(callVoid("sendEmail", "(Ljava/lang/String;)V", {std::string("")}));
    EXPECT_TRUE(callVoid("showNativeAd", "(IIII)V", {1, -2, 300, 4}));
    EXPECT_TRUE(callVoid("ExitGame", "()V"));
    const std::vector<std::string> expected = {"share()",
                                               "comment()",
                                               "flushCameraEnviroment(/pics/a b;c.png)",
                                               "sendEmail()",
                                               "showNativeAd(1,-2,300,4)",
                                               "ExitGame()"};
    EXPECT_EQ(JavaHost::takeCalls(), expected);
}

TEST_F(FullHost, BooleanResultsAreTheHostsAnswer) {
    for (bool answer : {false, true}) {
        JavaHost::answerCanSaveImg(answer);
        // Starts as the opposite of the answer, so a call that reports success without writing the
        // result fails the comparison.
        bool result = !answer;
        EXPECT_TRUE(host()->callBool(kHostActivityClass, "checkCanSaveImg", "()Z", result));
        EXPECT_EQ(result, answer);
    }
    EXPECT_EQ(JavaHost::takeCalls(), (std::vector<std::string>{"checkCanSaveImg()", "checkCanSaveImg()"}));
}

TEST_F(FullHost, StringResultsKeepEveryCharacterAndNullStaysNull) {
    struct Case {
        std::optional<std::u32string> answered;
        std::optional<std::string> expected;
    };
    // The face U+1F600 is a surrogate pair in a Java string but four bytes in standard UTF-8.
    // JNI's modified UTF-8 would give six bytes, so this case fails if that form leaks through.
    // The last two cases keep an empty string apart from null.
    const Case cases[] = {
        {U"/sdcard/Pictures/Zunge \u00FC \U0001F600.png", "/sdcard/Pictures/Zunge \u00FC \U0001F600.png"},
        {U"", ""},
        {std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        JavaHost::answerCapturePath(c.answered);
        // The old value must be overwritten even when Java answers null: "stale" has to become
        // nullopt, not stay.
        std::optional<std::string> result = "stale";
        EXPECT_TRUE(
            host()->callString(kHostActivityClass, "getCaptureImgPath", "()Ljava/lang/String;", result));
        EXPECT_EQ(result, c.expected);
    }
}

TEST_F(FullHost, StringArgumentsReachJavaAsTheSameCharacters) {
    struct Case {
        std::string sent;
        std::vector<int> received;
    };
    // Expected values are code points, so U+1F600 counts once. In the malformed case 0xFF gives
    // one U+FFFD, and the cut-off sequence E2 82 gives one for each of its two bytes. The literal
    // is split because "\xFFb" would be read as one longer hex escape.
    const Case cases[] = {
        {"Zunge \u00FC \U0001F600", {'Z', 'u', 'n', 'g', 'e', ' ', 0xFC, ' ', 0x1F600}},
        // A byte that is no UTF-8 reaches Java as the replacement character instead of upsetting the VM.
        {"a\xFF"
         "b\xE2\x82",
         {'a', 0xFFFD, 'b', 0xFFFD, 0xFFFD}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(callVoid("showAndordTestLog", "(Ljava/lang/String;)V", {c.sent}));
        EXPECT_EQ(JavaHost::lastTextCodePoints(), c.received);
    }
}

TEST_F(FullHost, AMethodThatThrowsIsAnsweredAsMissingAndLeavesNothingPending) {
    testing_support::LogCapture log;
    JavaHost::throwFrom("checkCanSaveImg");
    bool result = false;
    EXPECT_FALSE(host()->callBool(kHostActivityClass, "checkCanSaveImg", "()Z", result));
    // Setup made the host answer true, so a false here shows that no answer was written after the
    // exception.
    EXPECT_FALSE(result) << "left as it was";
    EXPECT_TRUE(log.contains("java.lang.IllegalStateException: checkCanSaveImg failed on purpose"))
        << "logged";
    JavaHost::throwFrom("sendEmail");
    EXPECT_FALSE(callVoid("sendEmail", "(Ljava/lang/String;)V", {std::string("/x.png")}));

    JavaHost::throwFrom("");
    // Same thread and same method as the first failure: an exception still pending in the VM would
    // spoil this call.
    EXPECT_TRUE(host()->callBool(kHostActivityClass, "checkCanSaveImg", "()Z", result));
    EXPECT_TRUE(result);
    // The throwing calls are in the record too, which shows that they reached Java and failed
    // there, not before.
    EXPECT_EQ(JavaHost::takeCalls(),
              (std::vector<std::string>{"checkCanSaveImg()", "sendEmail(/x.png)", "checkCanSaveImg()"}));
}

TEST_F(FullHost, CallsThatDoNotFitTheirSignatureNeverReachTheHost) {
    struct Case {
        std::string className;
        std::string method;
        std::string signature;
        std::vector<HostArgument> arguments;
    };
    // In order: a string where an int is due, three arguments for four parameters, an int for a
    // String, a non-void return type, text after the return type, no parameter list, and a class
    // other than the host activity.
    const Case cases[] = {
        {kHostActivityClass, "showNativeAd", "(IIII)V", {std::string("1"), 2, 3, 4}},
        {kHostActivityClass, "showNativeAd", "(IIII)V", {1, 2, 3}},
        {kHostActivityClass, "sendEmail", "(Ljava/lang/String;)V", {7}},
        {kHostActivityClass, "share", "()I", {}},
        {kHostActivityClass, "share", "()V;", {}},
        {kHostActivityClass, "share", "V", {}},
        {"org/vantrel/app/Other", "share", "()V", {}},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so the count of one error belongs to that case alone.
        testing_support::LogCapture log;
        EXPECT_FALSE(host()->callVoid(c.className, c.method, c.signature, c.arguments)) << c.signature;
        EXPECT_EQ(log.errorCount(), 1) << c.method << c.signature;
    }
    EXPECT_TRUE(JavaHost::takeCalls().empty());
}

TEST_F(FullHost, AThreadTheVmDoesNotKnowIsAttachedForItsCallsAndDetachedWhenItEnds) {
    const int threadsBefore = JavaHost::liveThreadCount();
    bool found = false;
    int threadsDuring = 0;
    std::thread worker([&] {
        found = callVoid("hideBannerAD", "()V");
        // Counted after the call has returned but before the thread ends: the attachment lasts as
        // long as the thread, not just for one call.
        threadsDuring = JavaHost::liveThreadCount();
    });
    worker.join();
    EXPECT_TRUE(found);
    EXPECT_EQ(JavaHost::takeCalls(), std::vector<std::string>{"hideBannerAD()"});
    EXPECT_EQ(threadsDuring, threadsBefore + 1);
    EXPECT_EQ(JavaHost::liveThreadCount(), threadsBefore);
}

TEST_F(FullHost, VideoResultRunsTheHandlerOnTheHostThreadAndItsWorkOnTheMainThread) {
    struct Delivery {
        int result;
        std::string name;
        std::thread::id handlerThread;
        std::thread::id workThread;
    };
    std::vector<Delivery> delivered;
    std::mutex mutex;
    engine::HostNatives::setVideoCompleteHandler([&](int result, const std::string& name) {
        const std::thread::id handlerThread = std::this_thread::get_id();
        // The result, name and thread id are captured by value because the work runs in a later
        // frame, when the handler's parameters are gone. Only the test's own locals are held by
        // reference.
        engine::Stage::getInstance()->getScheduler()->runOnMainThread([&, result, name, handlerThread] {
            std::lock_guard<std::mutex> lock(mutex);
            delivered.push_back({result, name, handlerThread, std::this_thread::get_id()});
        });
    });
    JavaHost::completeVideoOnThread(0, "reward");
    JavaHost::completeVideoOnThread(1, nullptr);
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_TRUE(delivered.empty()) << "the work waits for the main thread's next frame";
    }
    step();
    // Stops the test on a wrong count, since the lines below index both entries.
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].result, 0);
    EXPECT_EQ(delivered[0].name, "reward");
    EXPECT_EQ(delivered[1].result, 1);
    EXPECT_EQ(delivered[1].name, "") << "a null name arrives empty";
    for (const Delivery& d : delivered) {
        EXPECT_NE(d.handlerThread, std::this_thread::get_id()) << "the handler runs on the host's thread";
        EXPECT_EQ(d.workThread, std::this_thread::get_id());
    }
}

TEST_F(FullHost, ContentDesignSizeIsTheDesignResolution) {
    engine::View view;
    view.setFrameSize(1080, 1920);
    view.setDesignResolution(640, 1066, engine::FitPolicy::Stretch);
    // Setting the view publishes its size at once: the first read below expects 640 x 1066 with no
    // frame in between.
    engine::Stage::getInstance()->setView(&view);
    EXPECT_EQ(JavaHost::contentDesignSize(), (std::vector<float>{640.0f, 1066.0f}));
    // The host reads what the main thread published, so a new design size reaches it with the next frame.
    view.setDesignResolution(320, 480, engine::FitPolicy::Stretch);
    EXPECT_EQ(JavaHost::contentDesignSize(), (std::vector<float>{640.0f, 1066.0f}));
    step();
    EXPECT_EQ(JavaHost::contentDesignSize(), (std::vector<float>{320.0f, 480.0f}));
    // The view is a local variable, so the stage must let go of it before it is destroyed.
    engine::Stage::getInstance()->setView(nullptr);
}

TEST_F(FullHost, ContentDesignSizeBeforeTheEngineStartsCreatesNoStage) {
    // Ends the engine that setup started, so the native is asked while no stage exists. It must
    // answer 0 x 0 and log the early call rather than bring a stage into being.
    testing_support::endEngine();
    testing_support::LogCapture log;
    EXPECT_EQ(JavaHost::contentDesignSize(), (std::vector<float>{0.0f, 0.0f}));
    EXPECT_FALSE(engine::Stage::hasInstance());
    EXPECT_TRUE(log.contains("getContentDesignSize before the engine started"));
}

} // namespace
