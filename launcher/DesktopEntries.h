#pragma once
// The launcher's shortcuts and autostart entry on a Linux desktop: one freedesktop desktop entry
// (format version 1.5), "Quovale.desktop", that starts the launcher, in the user's applications
// folder, on the user's desktop, and in the autostart folder.
#include <filesystem>
#include <optional>
#include <string>

namespace launcher {

inline constexpr const char* kDesktopEntryName = "Quovale.desktop";

struct UserFolders {
    std::optional<std::filesystem::path> applications; // $XDG_DATA_HOME/applications
    std::optional<std::filesystem::path> desktop;      // the desktop folder, when the user has one
    std::optional<std::filesystem::path> autostart;    // $XDG_CONFIG_HOME/autostart, when it exists
};
// From the environment (XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_DESKTOP_DIR and user-dirs.dirs, HOME);
// none without a home folder.
UserFolders FindUserFolders();

// The entry that starts the launcher's file, with the icon when one is given; none when a path
// cannot be written into an entry (not UTF-8, or holding control characters).
std::optional<std::string> DesktopEntryText(const std::filesystem::path& launcher,
                                            const std::optional<std::filesystem::path>& icon);

// Writes the entry into the applications folder (made when missing) and onto the desktop. Failures
// are silent: the program starts without shortcuts.
void WriteShortcuts(const UserFolders& folders, const std::string& entry);
// Writes the entry into the autostart folder when it exists and none of its entries names the
// product; true when the folder has one afterwards.
bool WriteAutostartEntry(const UserFolders& folders, const std::string& entry);

} // namespace launcher
