// The launcher's desktop entry, the folders it goes into, and the entry checked by the desktop's own
// validator (desktop-file-utils).
#include "LauncherFolders.h"

#include "launcher/DesktopEntries.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace fs = std::filesystem;

namespace {

// desktop-file-validate's complaints about the file, empty when it takes it; fails the test when the
// validator cannot be run.
std::string Complaints(const fs::path& file) {
    std::string out;
    // The shell sends the error output into the pipe and adds the exit status as a last line, so
    // one read gives both. The single quotes allow spaces in the path, but the path itself must
    // not hold a single quote.
    std::FILE* pipe =
        popen(("desktop-file-validate '" + file.string() + "' 2>&1; echo \"exit $?\"").c_str(), "r");
    if (!pipe) return "cannot run desktop-file-validate";
    char line[1024];
    while (std::fgets(line, sizeof line, pipe))
        out += line;
    pclose(pipe);
    // 127 is the shell's status for a command it cannot find.
    if (out.find("exit 127") != std::string::npos) ADD_FAILURE() << "desktop-file-validate is not installed";
    // Success counts only if "exit 0" and its line break, 7 characters, are the very end of the
    // output. Whatever was printed before it is still returned, so a mere warning fails the
    // comparison with an empty string as well.
    const size_t exit = out.rfind("exit 0\n");
    return exit != std::string::npos && exit + 7 == out.size() ? out.substr(0, exit) : out;
}

// Gives the text between "Exec=" and the end of its line; the 6 is the length of "\nExec=". The
// entry must contain such a line, and not as its first.
std::string ExecLine(const std::string& entry) {
    const size_t at = entry.find("\nExec=");
    return entry.substr(at + 6, entry.find('\n', at + 1) - at - 6);
}

// Two rounds of escaping meet in the expected text. Quoting puts a backslash before a quote,
// dollar, backquote or backslash, and the entry's string format then doubles every backslash: a"b
// gets two backslashes before its quote, and one backslash in the path becomes four. A percent
// sign is doubled because Exec uses it for field codes.
TEST(DesktopEntriesTest, ExecQuotesTheLauncherAndTheValidatorTakesIt) {
    LauncherFolders folders;
    struct Case {
        std::string path;
        std::string exec;
    } cases[] = {
        {"/opt/q/SplashTervo", R"("/opt/q/SplashTervo")"},
        {"/opt/my q/Splash", R"("/opt/my q/Splash")"},
        {"/opt/100%/a", R"("/opt/100%%/a")"},
        {"/opt/a\"b/$x`y", R"("/opt/a\\"b/\\$x\\`y")"},
        {"/opt/back\\slash", R"("/opt/back\\\\slash")"},
        {"/opt/Süd/Splash", R"("/opt/Süd/Splash")"},
    };
    const fs::path file = folders.root / "Quovale.desktop";
    for (const Case& c : cases) {
        const auto entry = launcher::DesktopEntryText(c.path, folders.root / "icons/128.png");
        ASSERT_TRUE(entry) << c.path;
        EXPECT_EQ(c.exec, ExecLine(*entry)) << c.path;
        LauncherFolders::Write(file, *entry);
        EXPECT_EQ("", Complaints(file)) << c.path;
    }
    // The line break would smuggle in a second Exec line, the tab is a control character, and the
    // byte C3 needs a continuation byte after it, which "(" is not, so that path is not valid
    // UTF-8.
    for (const char* path : {"/opt/a\nExec=/bin/rm", "/opt/tab\there", "/opt/\xC3("})
        EXPECT_FALSE(launcher::DesktopEntryText(path, std::nullopt)) << "no entry for " << path;
}

TEST(DesktopEntriesTest, FoldersComeFromTheEnvironment) {
    LauncherFolders folders;
    auto found = launcher::FindUserFolders();
    EXPECT_EQ(folders.data / "applications", found.applications);
    EXPECT_FALSE(found.desktop) << "no desktop folder yet";
    EXPECT_FALSE(found.autostart) << "no autostart folder yet";
    // The same call must now find both folders, so its answer has to follow the file system and
    // not an earlier result.
    fs::create_directories(folders.desktop);
    fs::create_directories(folders.config / "autostart");
    found = launcher::FindUserFolders();
    EXPECT_EQ(folders.desktop, found.desktop);
    EXPECT_EQ(folders.config / "autostart", found.autostart);

    // Without XDG_DESKTOP_DIR, user-dirs.dirs names the desktop relative to the home folder.
    unsetenv("XDG_DESKTOP_DIR");
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "/";
    LauncherFolders::Write(folders.config / "user-dirs.dirs",
                           "# comment\nXDG_DESKTOP_DIR=\"$HOME/" +
                               fs::relative(folders.desktop, home).string() + "\"\n");
    // The test's folder may lie outside the home folder, and the relative path then begins with
    // "..". Paths are compared element by element without resolving these, so the expected path is
    // joined in the same way.
    EXPECT_EQ(fs::path(home) / fs::relative(folders.desktop, home), launcher::FindUserFolders().desktop);
    setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(fs::path(home) / ".local/share/applications", launcher::FindUserFolders().applications)
        << "a relative XDG folder is ignored";
}

TEST(DesktopEntriesTest, AutostartEntryOnlyWhenNoEntryNamesTheProduct) {
    LauncherFolders folders;
    launcher::UserFolders user;
    // Without an autostart folder there is nowhere to write, and the call says so with false.
    EXPECT_FALSE(launcher::WriteAutostartEntry(user, "[Desktop Entry]\n"));
    user.autostart = folders.config / "autostart";
    fs::create_directories(*user.autostart);
    LauncherFolders::Write(*user.autostart / "other.desktop", "[Desktop Entry]\nName=Other\n");
    // This file names the product but is not a .desktop file, so it must not keep the entry from
    // being written.
    LauncherFolders::Write(*user.autostart / "notes.txt", "Quovale");
    EXPECT_TRUE(launcher::WriteAutostartEntry(user, "[Desktop Entry]\nName=Quovale\n"));
    EXPECT_EQ("[Desktop Entry]\nName=Quovale\n", LauncherFolders::Read(*user.autostart / "Quovale.desktop"));

    // The launcher's own entry goes first, so that only mine.desktop can hold back the next write.
    fs::remove(*user.autostart / "Quovale.desktop");
    LauncherFolders::Write(*user.autostart / "mine.desktop", "[Desktop Entry]\nExec=/opt/Quovale/run\n");
    // The result is true although nothing is written, since an entry for the product is already
    // there. Here the name stands only in the Exec path, which is enough.
    EXPECT_TRUE(launcher::WriteAutostartEntry(user, "[Desktop Entry]\nName=Quovale\n"));
    EXPECT_FALSE(fs::exists(*user.autostart / "Quovale.desktop")) << "the user's own entry stands";
}

} // namespace
