#include "launcher/DesktopEntries.h"

#include "launcher/LauncherNames.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/WideText.h"

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace launcher {

namespace {

// Entries are small; only so much of another program's entry is read.
constexpr std::streamsize kMostEntryBytes = 64 * 1024;

std::optional<fs::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value || value[0] != '/') return std::nullopt;
    return fs::path(value);
}

bool IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// XDG_DESKTOP_DIR="$HOME/Desktop" in user-dirs.dirs: a path relative to the home folder or absolute.
std::optional<fs::path> DesktopFromUserDirs(const fs::path& config, const fs::path& home) {
    std::ifstream in(config / "user-dirs.dirs");
    const std::string key = "XDG_DESKTOP_DIR=\"";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
        const std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.rfind("$HOME/", 0) == 0) return home / value.substr(6);
        if (!value.empty() && value[0] == '/') return fs::path(value);
    }
    return std::nullopt;
}

bool IsUtf8(std::string_view text) {
    while (!text.empty()) {
        size_t length = 0;
        if (pl::sys::NextUtf8(text, length) == 0xFFFD && length == 1) return false;
        text.remove_prefix(length);
    }
    return true;
}

// A value of type string: no control characters, a backslash written twice.
std::optional<std::string> StringValue(const std::string& text) {
    if (!IsUtf8(text)) return std::nullopt;
    std::string value;
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
        if (c == '\\') value += '\\';
        value += c;
    }
    return value;
}

// The program as one quoted argument of the Exec key, before the string escapes.
std::string QuotedArgument(const std::string& path) {
    std::string quoted = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    return quoted + "\"";
}

bool NamesTheProduct(const fs::path& entry) {
    std::ifstream in(entry, std::ios::binary);
    std::string text(size_t(kMostEntryBytes), '\0');
    in.read(text.data(), kMostEntryBytes);
    text.resize(size_t(in.gcount()));
    return text.find(pl::sys::ToUtf8(kProductName)) != std::string::npos;
}

} // namespace

UserFolders FindUserFolders() {
    const auto home = AbsoluteFromEnvironment("HOME");
    if (!home) return {};
    UserFolders folders;
    const fs::path data = AbsoluteFromEnvironment("XDG_DATA_HOME").value_or(*home / ".local/share");
    const fs::path config = AbsoluteFromEnvironment("XDG_CONFIG_HOME").value_or(*home / ".config");
    folders.applications = data / "applications";
    auto desktop = AbsoluteFromEnvironment("XDG_DESKTOP_DIR");
    if (!desktop) desktop = DesktopFromUserDirs(config, *home);
    if (!desktop) desktop = *home / "Desktop";
    // A desktop that is the home folder itself is no desktop folder.
    std::error_code noFolder;
    if (IsFolder(*desktop) && fs::absolute(*desktop, noFolder).lexically_normal() != home->lexically_normal())
        folders.desktop = *desktop;
    if (IsFolder(config / "autostart")) folders.autostart = config / "autostart";
    return folders;
}

std::optional<std::string> DesktopEntryText(const fs::path& launcher, const std::optional<fs::path>& icon) {
    const auto exec = StringValue(QuotedArgument(launcher.string()));
    if (!exec) return std::nullopt;
    std::string text = "[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=Quovale\n"
                       "GenericName=Field data collector\n"
                       "Comment=Survey with total stations and GNSS receivers\n"
                       "Exec=" +
                       *exec + "\n";
    if (icon) {
        const auto iconValue = StringValue(icon->string());
        if (!iconValue) return std::nullopt;
        text += "Icon=" + *iconValue + "\n";
    }
    return text + "Terminal=false\n"
                  "Categories=Science;Geoscience;\n";
}

void WriteShortcuts(const UserFolders& folders, const std::string& entry) {
    if (folders.applications) {
        std::error_code ec;
        fs::create_directories(*folders.applications, ec);
        pl::sys::ReplaceFile(*folders.applications / kDesktopEntryName, entry, 0644);
    }
    // Desktops start only the entries on them that may be run.
    if (folders.desktop) pl::sys::ReplaceFile(*folders.desktop / kDesktopEntryName, entry, 0755);
}

bool WriteAutostartEntry(const UserFolders& folders, const std::string& entry) {
    if (!folders.autostart) return false;
    std::error_code ec;
    std::error_code entryError;
    for (fs::directory_iterator it(*folders.autostart, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".desktop" && it->is_regular_file(entryError) &&
            NamesTheProduct(it->path()))
            return true;
    return pl::sys::ReplaceFile(*folders.autostart / kDesktopEntryName, entry, 0644);
}

} // namespace launcher
