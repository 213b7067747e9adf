/*
 * Checks that calls to the host are looked up in a back-end by class, method name and signature.
 * The returned bool tells whether the method was found, while its result comes back through a
 * reference argument, so a found method that answers false stays distinct from a missing one.
 */
#include "host/HostCalls.h"
#include "host/FunctionTableHostBackend.h"
#include "support/EndEngine.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(HostCallsTest, MethodsAreMatchedByClassNameAndSignatureAndMissingOnesReportFalse) {
    HostCalls* host = HostCalls::getInstance();
    std::vector<std::string> observed;
    host->setCallObserver([&](const std::string& method) { observed.push_back(method); });
    bool dummy = false;
    EXPECT_FALSE(host->callBool("app/Host", "checkCanSaveImg", "()Z", dummy)) << "no back-end: all missing";

    auto backend = std::make_unique<FunctionTableHostBackend>();
    std::vector<std::string> sent;
    backend->registerMethod("app/Host", "sendEmail", "(Ljava/lang/String;)V", [&](const auto& args) {
        sent.push_back(std::get<std::string>(args.at(0)));
        return HostResult{};
    });
    // Found but answering false: the call returns true and canSave becomes false.
    backend->registerMethod("app/Host", "checkCanSaveImg", "()Z", [](const auto&) {
        HostResult r;
        r.boolValue = false;
        return r;
    });
    // A default result carries no string, which stands for null.
    backend->registerMethod("app/Host", "getCaptureImgPath", "()Ljava/lang/String;",
                            [](const auto&) { return HostResult{}; });
    host->setBackend(std::move(backend));

    EXPECT_TRUE(
        host->callVoid("app/Host", "sendEmail", "(Ljava/lang/String;)V", {std::string("/tmp/a.png")}));
    EXPECT_FALSE(host->callVoid("app/Host", "sendEmail", "()V")) << "another signature is another method";
    EXPECT_FALSE(host->callVoid("other/Class", "sendEmail", "(Ljava/lang/String;)V", {std::string("x")}));
    EXPECT_EQ(sent, std::vector<std::string>{"/tmp/a.png"});

    // Starts as true so that the host's false is seen to overwrite it.
    bool canSave = true;
    EXPECT_TRUE(host->callBool("app/Host", "checkCanSaveImg", "()Z", canSave));
    EXPECT_FALSE(canSave);

    std::optional<std::string> path = std::string("stale");
    EXPECT_TRUE(host->callString("app/Host", "getCaptureImgPath", "()Ljava/lang/String;", path));
    EXPECT_FALSE(path.has_value()) << "a null string from the host stays null";

    // The observer also hears of calls that find no method: one before the back-end was set, three
    // callVoid, one callBool and one callString.
    EXPECT_EQ(observed.size(), 6u);
    EXPECT_EQ(observed.front(), "checkCanSaveImg");
    testing_support::endEngine();
}
