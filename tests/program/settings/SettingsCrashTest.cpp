// "Settings.xml" under a writer killed at random moments while it saves: the file holds the last
// acknowledged save or the one in flight, stays its owner's alone, and loading it leaves no
// temporary file.
#include "program/settings/CSettingsXML.h"
#include "tests/support/KilledWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

CString cameraName(int run, int i) {
    return FormatText(L"C%d-%d", run, i);
}

} // namespace

// Run by the test below in a process of its own.
TEST(SettingsCrash, DISABLED_Writer) {
    const fs::path folder = killed_writer::Folder();
    ASSERT_FALSE(folder.empty());
    const CString path = CString::FromUtf8((folder / "Settings.xml").string());
    CSettingsXML settings;
    for (int i = 0;; ++i) {
        settings.SetCameraName(cameraName(killed_writer::Run(), i));
        ASSERT_EQ(settings.Save(path), 1);
        killed_writer::Acknowledge(cameraName(killed_writer::Run(), i).utf8());
    }
}

TEST(SettingsCrash, TheLastAcknowledgedSaveSurvivesAKill) {
    char pattern[] = "/tmp/settings-crash-XXXXXX";
    const fs::path folder = mkdtemp(pattern);
    const fs::path file = folder / "Settings.xml";
    std::mt19937 random(56);
    std::uniform_int_distribution<int> moment(5, 150);
    CString last;
    for (int run = 0; run < 10; ++run) {
        const auto keys = killed_writer::RunAndKill("SettingsCrash.DISABLED_Writer", folder, run,
                                                    std::chrono::milliseconds(moment(random)));
        EXPECT_FALSE(keys.empty()) << "run " << run;
        // The save under way when the writer died may have landed too.
        const CString inFlight = cameraName(run, int(keys.size()));
        if (!keys.empty()) last = CString::FromUtf8(keys.back());
        if (last.IsEmpty() && !fs::exists(file)) continue;

        CSettingsXML settings;
        settings.Load(CString::FromUtf8(file.string()));
        EXPECT_TRUE(settings.GetCameraName() == last || settings.GetCameraName() == inFlight)
            << settings.GetCameraName().utf8() << " after run " << run << ", last acknowledged "
            << last.utf8();
        last = settings.GetCameraName();
        struct stat st {};
        ASSERT_EQ(stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        for (const auto& e : fs::directory_iterator(folder))
            EXPECT_EQ(e.path().filename(), "Settings.xml") << "after run " << run;
    }
    fs::remove_all(folder);
}
