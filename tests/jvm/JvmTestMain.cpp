// The JVM tests' main: one JVM per process, so the host class variant is chosen on the command line
// (--host=full or --host=partial); tests of the other variant skip.
#include "JavaHost.h"
#include "support/EndEngine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#if defined(__SANITIZE_ADDRESS__)
// The JVM handles SIGSEGV itself (null checks, safepoints).
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1";
}
// The JVM keeps what it allocated until the process ends; leaks of our own are still reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\nleak:libzip.so\n";
}
#endif

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    std::string variant;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("--host=")) {
            variant = argument.substr(7);
        }
    }
    if (variant != "full" && variant != "partial") {
        std::fprintf(stderr, "usage: tests_jvm --host=full|partial [gtest options]\n");
        return 2;
    }
    std::string error;
    if (!jvm_tests::JavaHost::start(variant, std::string(VANTREL_JVM_JAR_DIR) + "/host-" + variant + ".jar",
                                    error)) {
        std::fprintf(stderr, "tests_jvm: %s\n", error.c_str());
        return 1;
    }
    const int status = RUN_ALL_TESTS();
    // The back-end holds a global reference, which goes while the VM still runs.
    testing_support::endEngine();
    jvm_tests::JavaHost::stop();
    return status;
}
