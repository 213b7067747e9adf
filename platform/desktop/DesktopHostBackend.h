// DesktopHostBackend: what a desktop does when the game calls its host, under the host activity class's
// name. Sharing and rating log what they would open and tell the player on screen (HostNotice) that they
// work on phones and tablets; saving is always allowed and pictures get fresh
// names in a folder of their own; e-mail hands the picture to the desktop's mail client (xdg-email);
// exiting ends the stage's frame loop; advertisements do nothing and say so once.
#pragma once

#include "host/FunctionTableHostBackend.h"

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <sys/types.h>
#include <vector>

namespace desktop {

class DesktopHostBackend : public engine::FunctionTableHostBackend {
public:
    // Saved pictures go to `picturesFolder`, created when the first path is asked for.
    explicit DesktopHostBackend(std::string picturesFolder);
    ~DesktopHostBackend() override;
    DesktopHostBackend(const DesktopHostBackend&) = delete;
    DesktopHostBackend& operator=(const DesktopHostBackend&) = delete;

    // <dataDir>/pictures when the launcher was given a data directory; otherwise the Vantrel folder in the
    // pictures folder: $XDG_PICTURES_DIR, else the one the desktop's user-dirs.dirs names, else ~/Pictures.
    static std::string picturesFolderFor(const std::string& dataDir);
    // The pictures folder that the text of a user-dirs.dirs names, as `XDG_PICTURES_DIR="$HOME/Pictures"`
    // or an absolute path in quotes; "" when the line is missing or the value is neither.
    static std::string picturesFromUserDirs(const std::string& text, const std::string& home);
    // What the player reads after pressing the share and the rate button.
    static constexpr const char* kShareNotice = "Sharing the game works on phones and tablets, not here.";
    static constexpr const char* kRateNotice = "Rating the game works on phones and tablets, not here.";
    // A user-dirs.dirs larger than this is ignored (with one warning).
    static constexpr std::size_t MAX_USER_DIRS_BYTES = 64 * 1024;
    const std::string& getPicturesFolder() const { return picturesFolder_; }
    // Off: requests that would start a program of the desktop (the mail client) are logged and go no
    // further, as for a run that plays itself, which must not open the mail program once per level.
    void setStartsPrograms(bool starts) { startsPrograms_ = starts; }

private:
    void registerMethods();
    // A name no file has and no earlier call gave; empty (logged) when the folder cannot be made.
    std::optional<std::string> newCapturePath();
    void confirmPicture(const std::string& path) const;
    void sendEmail(const std::string& path);
    void reapMailClients();
    void noAdvertisements();

    std::string picturesFolder_;
    std::set<std::string> issuedPaths_;
    // Mail clients started and not yet waited for.
    std::vector<pid_t> mailClients_;
    bool advertisementsLogged_ = false;
    bool startsPrograms_ = true;
};

} // namespace desktop
