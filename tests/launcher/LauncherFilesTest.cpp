// Which main program the launcher starts, when it refreshes the installed one from its ".ex_" copy,
// and the input-method library put into the system folder.
#include "LauncherFolders.h"

#include "launcher/LauncherFiles.h"
#include "platform/system/FileReplacement.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The order of choice is the program beside the launcher, then the installed one, then none. A
// refresh copy is looked at only when nothing lies beside the launcher; it replaces the installed
// program when size or time differs, even if the copy is the older one, and the copy itself is
// never the program chosen.
TEST(LauncherFilesTest, ExecutableChoiceAndRefresh) {
    // The place the chosen program is expected in; kNone stands for an empty choice.
    enum Start { kBeside, kInstalled, kNone };
    struct Case {
        const char* name;
        const char* beside;    // null: missing
        const char* installed; // content, null: missing
        int installedAge;      // seconds before now
        const char* refresh;
        int refreshAge;
        Start start;
        const char* installedAfter; // null: still missing
    } cases[] = {
        {"beside: nothing else looked at", "main", "old", 60, "newer", 0, kBeside, "old"},
        {"same size and time: no copy", nullptr, "same", 60, "SAME", 60, kInstalled, "same"},
        {"other size", nullptr, "old", 60, "longer", 60, kInstalled, "longer"},
        {"other time", nullptr, "old", 60, "new", 0, kInstalled, "new"},
        {"an older refresh copy also", nullptr, "new", 0, "old", 60, kInstalled, "old"},
        {"installed only", nullptr, "old", 60, nullptr, 0, kInstalled, "old"},
        {"refresh copy only", nullptr, nullptr, 0, "new", 0, kInstalled, "new"},
        {"neither", nullptr, nullptr, 0, nullptr, 0, kNone, nullptr},
    };
    for (const Case& c : cases) {
        // Fresh folders for every case, so that no file from the case before can be chosen.
        LauncherFolders folders;
        const fs::path installed = folders.Device(L"\\Windows\\QVTervo");
        if (c.beside) LauncherFolders::Write(folders.programs / "QVTervo", c.beside);
        // "same" and "SAME" have equal length and age but different content, so reading the file
        // afterwards shows whether a copy was made. The other pairs differ in length or in age.
        if (c.installed) LauncherFolders::Write(installed, c.installed, c.installedAge);
        if (c.refresh) LauncherFolders::Write(folders.programs / "QVTervo.ex_", c.refresh, c.refreshAge);
        const auto choice = launcher::ChooseExecutable(launcher::ProgramFolder(folders.Module()));
        EXPECT_FALSE(choice.refreshFailed) << c.name;
        const std::optional<fs::path> expected = c.start == kBeside
                                                     ? std::optional(folders.programs / "QVTervo")
                                                 : c.start == kInstalled ? std::optional(installed)
                                                                         : std::nullopt;
        EXPECT_EQ(expected, choice.program) << c.name;
        // A null here means the file must not exist, which is different from an empty one.
        if (c.installedAfter)
            EXPECT_EQ(c.installedAfter, LauncherFolders::Read(installed)) << c.name;
        else
            EXPECT_FALSE(fs::exists(installed)) << c.name;
    }
}

// Run once with an installed program and once without. The failure must be reported in both, and
// the choice falls back to the old program or to none at all.
TEST(LauncherFilesTest, FailedRefreshNeverStartsTheRefreshCopy) {
    for (bool installedBefore : {true, false}) {
        LauncherFolders folders;
        const fs::path installed = folders.Device(L"\\Windows\\QVTervo");
        // "old" and "new" are equally long, so it is the age of 60 seconds that makes the refresh
        // due.
        if (installedBefore) LauncherFolders::Write(installed, "old", 60);
        LauncherFolders::Write(folders.programs / "QVTervo.ex_", "new");
        // Fails the write step as a full disk would, before the new content is complete.
        pl::sys::SetDurableFaultHook([](pl::sys::DurableStep step, const fs::path&) {
            return step == pl::sys::DurableStep::Write ? ENOSPC : 0;
        });
        const auto choice = launcher::ChooseExecutable(launcher::ProgramFolder(folders.Module()));
        // Removed before the checks, so that the fault cannot reach the next round or another
        // test.
        pl::sys::SetDurableFaultHook(nullptr);
        EXPECT_TRUE(choice.refreshFailed);
        EXPECT_EQ(installedBefore ? std::optional(installed) : std::nullopt, choice.program);
        EXPECT_EQ(installedBefore ? "old" : "", LauncherFolders::Read(installed)) << "left as it was";
    }
}

// The calls build on one another: first with no library to install, then with one, then with a
// changed one.
TEST(LauncherFilesTest, InputMethodLibraryIsInstalledOnce) {
    LauncherFolders folders;
    const fs::path installed = folders.Device(L"\\Windows\\PellarinIM.dll");
    const fs::path folder = launcher::ProgramFolder(folders.Module());
    launcher::InstallInputMethod(folder);
    EXPECT_FALSE(fs::exists(installed)) << "nothing to install";
    LauncherFolders::Write(folders.programs / "PellarinIM.dll", "first");
    launcher::InstallInputMethod(folder);
    EXPECT_EQ("first", LauncherFolders::Read(installed));
    // The new content is also longer than the installed one. For the main program that would cause
    // a refresh, but the library is copied only when none is installed.
    LauncherFolders::Write(folders.programs / "PellarinIM.dll", "second");
    launcher::InstallInputMethod(folder);
    EXPECT_EQ("first", LauncherFolders::Read(installed)) << "an installed library is kept";
}

// The main program receives this folder as its first argument, so the separator at the end is part
// of what it is given. For a launcher in the root folder the result is a single "/", not two.
TEST(LauncherFilesTest, ProgramFolderEndsInASeparator) {
    EXPECT_EQ("/opt/q/", launcher::ProgramFolder("/opt/q/SplashTervo").string());
    EXPECT_EQ("/", launcher::ProgramFolder("/SplashTervo").string());
}

} // namespace
