/*
 * Answers the calls the game makes to its host when it runs on a desktop. The constructor
 * registers a handler for each supported method name and signature with the base class. A photo
 * passes through three of them: a fresh path is issued, the picture at that path is confirmed, and
 * the path is handed to the mail client, started as a child process. Issued paths and started
 * children are remembered between calls, the former so that no name is given twice, the latter so
 * that finished children can be collected.
 */
#include "DesktopHostBackend.h"

#include "HostNotice.h"

#include "base/Log.h"
#include "core/Stage.h"
#include "host/HostClass.h"
#include "system/Files.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sstream>
#include <string_view>
#include <sys/wait.h>
#include <utility>

// POSIX leaves the declaration of environ to the program. It is passed on when the mail client
// starts, so that the child gets the launcher's own environment variables.
extern char** environ;

namespace desktop {

namespace {

using engine::HostArgument;
using engine::HostResult;

constexpr const char* kMailClient = "xdg-email";

HostResult boolResult(bool value) {
    HostResult result;
    result.boolValue = value;
    return result;
}

// A missing first argument, or one of another type, reads as the empty string, so the handlers
// need no check of their own. The static string gives the reference something that outlives the
// call; otherwise it points into `arguments` and is valid only as long as they are.
const std::string& firstString(const std::vector<HostArgument>& arguments) {
    static const std::string none;
    return arguments.empty() || !std::holds_alternative<std::string>(arguments[0])
               ? none
               : std::get<std::string>(arguments[0]);
}

// getenv() gives null for an unset variable, and a std::string must not be built from null. Unset
// and empty look the same to the callers.
std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// "Vantrel_20260101_120000" for the local time now.
std::string timeStampedName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The stamp takes 15 characters and a terminator, so 32 leaves room.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &local);
    return std::string("Vantrel_") + stamp;
}

// The pictures folder that the desktop's user-dirs.dirs names (see DesktopHostBackend::picturesFromUserDirs).
std::string picturesFromUserDirsFile(const std::string& home) {
    const std::string configHome = environmentValue("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is passed over like an unset one, in favour of ~/.config.
    const std::filesystem::path config = engine::Files::isAbsolutePath(configHome)
                                             ? std::filesystem::path(configHome)
                                             : std::filesystem::path(home) / ".config";
    const std::filesystem::path file = config / "user-dirs.dirs";
    std::error_code ec;
    // The size is asked before reading, so that an oversized file is not loaded. A missing file
    // sets `ec` and gives "" without a warning; a file of exactly 65536 bytes is still read.
    const auto size = std::filesystem::file_size(file, ec);
    // The file names a handful of folders; anything much larger is not one.
    if (ec || size > DesktopHostBackend::MAX_USER_DIRS_BYTES) {
        if (!ec) {
            ENGINE_LOG_WARN("%s: %ju bytes, more than the %zu a user-dirs file may have; ignored",
                            file.string().c_str(), static_cast<std::uintmax_t>(size),
                            DesktopHostBackend::MAX_USER_DIRS_BYTES);
        }
        return "";
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DesktopHostBackend::picturesFromUserDirs(text, home);
}

} // namespace

DesktopHostBackend::DesktopHostBackend(std::string picturesFolder)
    : picturesFolder_(std::move(picturesFolder)) {
    // The handlers that need the object capture `this`, so they are tied to its address.
    registerMethods();
}

DesktopHostBackend::~DesktopHostBackend() {
    // Collects the mail clients that have ended; one still open does not hold up the exit.
    reapMailClients();
}

std::string DesktopHostBackend::picturesFromUserDirs(const std::string& text, const std::string& home) {
    std::istringstream in(text);
    constexpr std::string_view key = "XDG_PICTURES_DIR=\"";
    for (std::string line; std::getline(in, line);) {
        // A line holding just the key also ends in a quote, its opening one. The size check skips
        // it, as the length computed below would otherwise wrap around.
        if (!line.starts_with(key) || line.size() <= key.size() || line.back() != '"') {
            continue;
        }
        // The key has 18 characters, so from the 33 of `XDG_PICTURES_DIR="$HOME/Pictures"` this
        // takes 33 - 18 - 1 = 14, which is `$HOME/Pictures` without the quotes.
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.starts_with("$HOME/") && engine::Files::isAbsolutePath(home)) {
            // "$HOME/" is 6 characters. The slash goes with it, because a right-hand side that
            // starts with one would replace `home` instead of extending it.
            value = (std::filesystem::path(home) / value.substr(6)).string();
        }
        // The first line that fits decides. A "$HOME/" left in place because `home` is not
        // absolute fails this test and gives "".
        return engine::Files::isAbsolutePath(value) ? value : "";
    }
    return "";
}

std::string DesktopHostBackend::picturesFolderFor(const std::string& dataDir) {
    if (!dataDir.empty()) {
        return (std::filesystem::path(dataDir) / "pictures").string();
    }
    const std::string home = environmentValue("HOME");
    std::string pictures = environmentValue("XDG_PICTURES_DIR");
    // The environment variable wins, and the user-dirs file is read only when the variable holds
    // no absolute path.
    if (!engine::Files::isAbsolutePath(pictures)) {
        pictures = picturesFromUserDirsFile(home);
    }
    if (engine::Files::isAbsolutePath(pictures)) {
        return (std::filesystem::path(pictures) / "Vantrel").string();
    }
    if (engine::Files::isAbsolutePath(home)) {
        return (std::filesystem::path(home) / "Pictures" / "Vantrel").string();
    }
    // Reached when neither a pictures folder nor HOME gives an absolute path. The parts are joined
    // as plain strings, so the writable path has to end in a separator.
    return engine::Files::getInstance()->getWritablePath() + "pictures";
}

void DesktopHostBackend::registerMethods() {
    const std::string host = engine::kHostActivityClass;
    // Fills in the host class. The signatures are in JNI form: "()Z" takes nothing and returns a
    // boolean, "(Ljava/lang/String;)V" takes a string and returns nothing.
    const auto method = [&](const char* name, const char* signature, Method function) {
        registerMethod(host, name, signature, std::move(function));
    };
    // The player pressed a button: the answer is on the screen, not only in the log.
    method("share", "()V", [](const auto&) {
        ENGINE_LOG_INFO("host share: would open the system's share dialog with a link to the game");
        HostNotice::show(kShareNotice);
        return HostResult{};
    });
    method("comment", "()V", [](const auto&) {
        ENGINE_LOG_INFO("host comment: would open the game's page in the app store to rate it");
        HostNotice::show(kRateNotice);
        return HostResult{};
    });
    method("checkCanSaveImg", "()Z", [](const auto&) { return boolResult(true); });
    method("getCaptureImgPath", "()Ljava/lang/String;", [this](const auto&) {
        HostResult result;
        // Stays without a value when the pictures folder cannot be created.
        result.stringValue = newCapturePath();
        return result;
    });
    method("flushCameraEnviroment", "(Ljava/lang/String;)V", [this](const auto& arguments) {
        confirmPicture(firstString(arguments));
        return HostResult{};
    });
    method("sendEmail", "(Ljava/lang/String;)V", [this](const auto& arguments) {
        sendEmail(firstString(arguments));
        return HostResult{};
    });
    method("ExitGame", "()V", [](const auto&) {
        ENGINE_LOG_INFO("host ExitGame: ending the main loop");
        engine::Stage::getInstance()->end();
        return HostResult{};
    });
    method("showAndordTestLog", "(Ljava/lang/String;)V", [](const auto& arguments) {
        ENGINE_LOG_INFO("host log: %s", firstString(arguments).c_str());
        return HostResult{};
    });
    // Advertisements: none is ever ready, and showing one does nothing.
    const std::pair<const char*, const char*> advertisements[] = {
        {"showBannerAD", "()V"},     {"hideBannerAD", "()V"}, {"showInterstitialAd", "()V"},
        {"showNativeAd", "(IIII)V"}, {"hideNativeAd", "()V"}, {"playVideo", "(Ljava/lang/String;)V"},
        {"hasNaiveAd", "()Z"},       {"hasVideoAd", "()Z"},
    };
    // One handler serves every entry: false answers the two "()Z" questions, and the others
    // declare no return value.
    for (const auto& [name, signature] : advertisements) {
        method(name, signature, [this](const auto&) {
            noAdvertisements();
            return boolResult(false);
        });
    }
}

std::optional<std::string> DesktopHostBackend::newCapturePath() {
    if (!engine::Files::createDirectories(picturesFolder_)) {
        ENGINE_LOG_ERROR("host getCaptureImgPath: cannot create the pictures folder %s",
                         picturesFolder_.c_str());
        return std::nullopt;
    }
    const std::filesystem::path folder = picturesFolder_;
    const std::string stem = timeStampedName();
    std::string path = (folder / (stem + ".png")).string();
    // Pictures taken within one second, or a file left from another run, get a counter.
    std::error_code ec;
    // Checking the disk alone is not enough, since a path may have been issued and its picture not
    // yet written. Three requests in one second give stem.png, stem_2.png and stem_3.png.
    for (int n = 2; issuedPaths_.count(path) || std::filesystem::exists(path, ec); ++n) {
        path = (folder / (stem + "_" + std::to_string(n) + ".png")).string();
    }
    issuedPaths_.insert(path);
    return path;
}

void DesktopHostBackend::confirmPicture(const std::string& path) const {
    std::error_code ec;
    // Only the log tells the outcome; the game gets the same empty result either way.
    if (!std::filesystem::is_regular_file(path, ec)) {
        ENGINE_LOG_WARN("host flushCameraEnviroment: the picture %s was not written", path.c_str());
        return;
    }
    ENGINE_LOG_INFO("host flushCameraEnviroment: picture saved as %s", path.c_str());
}

void DesktopHostBackend::sendEmail(const std::string& path) {
    // Each new request first clears away clients that have ended since the last one, so that they
    // don't pile up as zombie processes.
    reapMailClients();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        ENGINE_LOG_WARN("host sendEmail: the picture %s does not exist; nothing sent", path.c_str());
        return;
    }
    // An absolute path can never be taken for one of the mail client's options. It goes as one argument
    // of its own, with no shell in between.
    std::string attachment = std::filesystem::absolute(path, ec).string();
    if (ec) {
        attachment = path;
    }
    // Tested after the picture has been checked, so a run with programs switched off still logs a
    // missing picture and the path it would have sent.
    if (!startsPrograms_) {
        ENGINE_LOG_INFO("host sendEmail: recorded, %s not started: would e-mail %s", kMailClient,
                        attachment.c_str());
        return;
    }
    // argv wants writable char pointers, hence the local array and the data() of local strings.
    // They must stay alive and unchanged until posix_spawnp() returns.
    char attach[] = "--attach";
    std::string program = kMailClient;
    char* argv[] = {program.data(), attach, attachment.data(), nullptr};
    pid_t child = 0;
    // Looks the program up in PATH and returns the error number itself, so the tests below read
    // `error` and not errno.
    const int error = posix_spawnp(&child, kMailClient, nullptr, nullptr, argv, environ);
    if (error == ENOENT) {
        ENGINE_LOG_WARN("host sendEmail: %s is not installed; cannot e-mail %s", kMailClient,
                        attachment.c_str());
        return;
    }
    if (error != 0) {
        ENGINE_LOG_ERROR("host sendEmail: cannot start %s: %s", kMailClient, std::strerror(error));
        return;
    }
    // Kept so that a later waitpid() can collect the child; the launcher does not wait for it
    // here.
    mailClients_.push_back(child);
    ENGINE_LOG_INFO("host sendEmail: handed %s to %s", attachment.c_str(), kMailClient);
}

void DesktopHostBackend::reapMailClients() {
    // With WNOHANG, waitpid() gives 0 while the child still runs, and that entry stays. The
    // child's id means it has just been collected and -1 that it cannot be waited for; both drop
    // the entry.
    std::erase_if(mailClients_, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

void DesktopHostBackend::noAdvertisements() {
    // The flag lasts as long as the object, so repeated advertisement calls leave a single log
    // line.
    if (!advertisementsLogged_) {
        advertisementsLogged_ = true;
        ENGINE_LOG_DEBUG("host: advertisements are not shown on the desktop");
    }
}

} // namespace desktop
