// vantrel: the desktop game. Reads the launch switches, finds the game's assets and runs the game in a
// window, headless or without drawing.
#include "AssetRoot.h"
#include "DesktopHostBackend.h"
#include "DesktopLauncher.h"
#include "LaunchOptions.h"
#include "PSApplication.h"
#include "PSStartHook.h"
#include "SdlAudioSink.h"
#include "SignalWatcher.h"
#include "audio/Audio.h"
#include "audio/MixingAudioBackend.h"
#include "host/HostCalls.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// A folder named on the command line, made absolute against the working directory once at start: every
// later path built on it (the settings file, a picture's name, the mail client's attachment) then means
// the same file whoever joins it to what.
std::string absoluteFolder(const std::string& folder) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    return folder.empty() || ec ? folder : absolute.lexically_normal().string();
}

} // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Decoded pictures are large buffers freed right after upload. glibc raises its mmap threshold to the
    // size of every such buffer freed, so the next ones came from the heap and stayed in the resident
    // set after they were freed (about 10 MB at the home page); a fixed threshold gives them back.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    desktop::LaunchOptions options;
    std::string error;
    const bool parsed = desktop::LaunchOptions::parse(argc, argv, options, error);
    if (parsed && options.help) {
        std::fputs(desktop::LaunchOptions::helpText(), stdout);
        return 0;
    }
    if (parsed && options.version) {
        std::puts(desktop::LaunchOptions::versionLine());
        return 0;
    }
    if (!parsed || !options.checkFiles(error)) {
        std::fprintf(stderr, "vantrel: %s\n%s", error.c_str(), desktop::LaunchOptions::usage());
        return 2;
    }
    // Without its assets the game could only show an empty window: refuse before opening one.
    options.assets = desktop::AssetRoot::locate(options.assets, desktop::AssetRoot::programPath(), error);
    if (options.assets.empty()) {
        std::fprintf(stderr, "vantrel: %s\n", error.c_str());
        return 1;
    }
    options.assets = absoluteFolder(options.assets);
    options.dataDir = absoluteFolder(options.dataDir);
    desktop::SignalWatcher::install();
    // The launcher outlives the application: ending the engine is its last step.
    desktop::DesktopLauncher launcher(options);
    auto host = std::make_unique<desktop::DesktopHostBackend>(
        desktop::DesktopHostBackend::picturesFolderFor(options.dataDir));
    host->setStartsPrograms(!options.autoplay);
    engine::HostCalls::getInstance()->setBackend(std::move(host));
    engine::Audio::getInstance()->setBackend(
        std::make_unique<engine::MixingAudioBackend>(std::make_shared<desktop::SdlAudioSink>()));
    const int status = launcher.run(*PSStartHook::Start(nullptr));
    PSStartHook::Shutdown();
    return status;
}
