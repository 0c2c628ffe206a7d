#include "platform/system/FileReplacement.h"
#include "TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using pl::sys::DurableStep;

namespace {

class FileReplacementTest : public TempDeviceRootTest {
protected:
    void TearDown() override {
        pl::sys::SetDurableFaultHook({});
        TempDeviceRootTest::TearDown();
    }
    std::string read(const fs::path& file) const {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& e : fs::directory_iterator(root))
            found.insert(e.path().filename().string());
        return found;
    }
    // The number of a process that has ended.
    static pid_t endedProcess() {
        const pid_t child = fork();
        if (child == 0) _exit(0);
        waitpid(child, nullptr, 0);
        return child;
    }
};

} // namespace

TEST_F(FileReplacementTest, EveryFailedStepIsReportedAndLeavesNoTemporaryFile) {
    const struct {
        DurableStep step;
        const char* after; // the target's content after the failed save
    } cases[] = {
        {DurableStep::CreateTemporary, "old"}, {DurableStep::Write, "old"},
        {DurableStep::SyncFile, "old"},        {DurableStep::Rename, "old"},
        {DurableStep::SyncFolder, "new text"},
    };
    const fs::path target = root / "Site.xml";
    for (const auto& c : cases) {
        WriteHostFile("Site.xml", "old");
        pl::sys::SetDurableFaultHook([&](DurableStep s, const fs::path&) { return s == c.step ? EIO : 0; });
        EXPECT_FALSE(pl::sys::ReplaceFile(target, "new text")) << int(c.step);
        EXPECT_EQ(read(target), c.after) << int(c.step);
        EXPECT_EQ(names(), std::set<std::string>{"Site.xml"}) << int(c.step);
    }
    pl::sys::SetDurableFaultHook({});
    EXPECT_TRUE(pl::sys::ReplaceFile(target, "new text"));
    EXPECT_EQ(read(target), "new text");
}

TEST_F(FileReplacementTest, StepsRunInOrderOnTheTemporaryThenTheTarget) {
    std::vector<std::pair<DurableStep, std::string>> steps;
    pl::sys::SetDurableFaultHook([&](DurableStep s, const fs::path& file) {
        steps.emplace_back(s, file.filename().string());
        return 0;
    });
    ASSERT_TRUE(pl::sys::ReplaceFile(root / "job.dbf", "x"));
    ASSERT_EQ(steps.size(), 5u);
    const std::string temporary = steps[0].second;
    const std::string prefix = "job.~tmp" + std::to_string(getpid()) + "-";
    EXPECT_EQ(temporary.rfind(prefix, 0), 0u) << temporary;
    EXPECT_EQ(temporary.substr(temporary.size() - 4), ".dbf") << "the extension stays last";
    const std::vector<DurableStep> order = {DurableStep::CreateTemporary, DurableStep::Write,
                                            DurableStep::SyncFile, DurableStep::Rename,
                                            DurableStep::SyncFolder};
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(steps[i].first, order[i]) << i;
    EXPECT_EQ(steps[3].second, "job.dbf");
}

TEST_F(FileReplacementTest, PermissionsAreKeptOrSet) {
    const fs::path target = root / "Settings.xml";
    WriteHostFile("Settings.xml", "old");
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    ASSERT_TRUE(pl::sys::ReplaceFile(target, "kept"));
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    ASSERT_TRUE(pl::sys::ReplaceFile(target, "secret", 0600));
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// A save of what the file holds already takes no step on the target: not its time, not its inode,
// not the storage; other bytes or other permissions replace it as before.
TEST_F(FileReplacementTest, ATargetHoldingTheSameBytesIsLeftAsItIs) {
    const fs::path target = root / "Site.xml";
    WriteHostFile("Site.xml", "same");
    fs::permissions(target, fs::perms(0644));
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(target, old);
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);
    std::vector<DurableStep> steps;
    pl::sys::SetDurableFaultHook([&](DurableStep s, const fs::path&) {
        steps.push_back(s);
        return 0;
    });
    EXPECT_TRUE(pl::sys::ReplaceFile(target, "same"));
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(fs::last_write_time(target), old);
    EXPECT_EQ(steps, (std::vector<DurableStep>{DurableStep::CreateTemporary, DurableStep::Write}));
    EXPECT_EQ(names(), std::set<std::string>{"Site.xml"});

    EXPECT_TRUE(pl::sys::ReplaceFile(target, "same", 0600));
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0600)) << "other permissions replace it";
    EXPECT_TRUE(pl::sys::ReplaceFile(target, "sane"));
    EXPECT_EQ(read(target), "sane");
    EXPECT_NE(fs::last_write_time(target), old);
}

// Without a fault hook an unchanged save is found before any temporary file is made; it still
// clears what interrupted saves left, and a change of bytes or of permissions still replaces.
TEST_F(FileReplacementTest, AnUnchangedSaveMakesNoTemporaryFile) {
    const fs::path target = root / "Site.xml";
    WriteHostFile("Site.xml", "same");
    fs::permissions(target, fs::perms(0644));
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(target, old);
    const std::string stale = "Site.~tmp" + std::to_string(endedProcess()) + "-3.xml";
    WriteHostFile(stale, "x");
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);

    EXPECT_TRUE(pl::sys::ReplaceFile(target, "same"));
    EXPECT_TRUE(pl::sys::ReplaceFile(target, "same", 0644));
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(fs::last_write_time(target), old);
    EXPECT_EQ(names(), std::set<std::string>{"Site.xml"});

    const struct {
        const char* bytes;
        std::optional<mode_t> mode;
    } changes[] = {{"same", 0600},
                   {"sam", std::nullopt},
                   {"samE", std::nullopt},
                   {"same!", std::nullopt},
                   {"", std::nullopt}};
    for (const auto& c : changes) {
        ASSERT_TRUE(pl::sys::ReplaceFile(target, c.bytes, c.mode)) << c.bytes;
        EXPECT_EQ(read(target), c.bytes);
    }
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0600));
    EXPECT_NE(fs::last_write_time(target), old);
}

TEST_F(FileReplacementTest, KeepingAnExistingTargetRefusesIt) {
    WriteHostFile("a.txt", "old");
    pl::sys::FileReplacement replacement(root / "a.txt");
    replacement.Write("new");
    EXPECT_FALSE(replacement.Commit(true));
    EXPECT_EQ(replacement.Error(), EEXIST);
    EXPECT_EQ(read(root / "a.txt"), "old");
    EXPECT_EQ(names(), std::set<std::string>{"a.txt"});
}

TEST_F(FileReplacementTest, StaleTemporariesOfTheTargetGoAndNothingElse) {
    const std::string ended = std::to_string(endedProcess());
    const std::string self = std::to_string(getpid());
    const std::set<std::string> stale = {"Site.~tmp" + ended + "-3.xml", "Site.~tmp" + self + "-999999.xml",
                                         "Site.~tmp" + ended + "-4.~tmp" + ended + "-5.xml"};
    const std::set<std::string> foreign = {
        "Site.xml",
        "Site.~tmp1-0.xml", // a process that runs
        "Site.~tmp" + ended + "-3.xml.bak",
        "Site.~tmpabc-1.xml",
        "Site.~tmp" + ended + "-4.~tmpx.xml",
        "Site.~tmp" + ended + ".xml",
        "Other.~tmp" + ended + "-1.xml",
        "Site.xml.~tmp" + ended + "-1",
        "Site.xml.XXXXXX",
    };
    // A replacement in progress holds its temporary file.
    pl::sys::FileReplacement running(root / "Site.xml");
    ASSERT_TRUE(running.IsGood());
    for (const auto& set : {stale, foreign})
        for (const std::string& name : set)
            WriteHostFile(name, "x");
    EXPECT_EQ(pl::sys::RemoveStaleTemporaries(root / "Site.xml"), 3);
    std::set<std::string> left = foreign;
    left.insert(running.Temporary().filename().string());
    EXPECT_EQ(names(), left);
    running.Discard();

    for (const std::string& name : stale)
        WriteHostFile(name, "x");
    ASSERT_TRUE(pl::sys::ReplaceFile(root / "Site.xml", "saved"));
    EXPECT_EQ(names(), foreign) << "a save removes them too";
}

// A folder whose entries have settled is listed once and its names judged again at each call: a
// temporary of this process released since, and one that appears later, are both found.
TEST_F(FileReplacementTest, AKeptFolderListingStillFindsLaterStaleTemporaries) {
    const fs::path target = root / "Job.ini";
    WriteHostFile("Job.ini", "x");
    const fs::path own = pl::sys::TemporaryPathFor(target);
    WriteHostFile(own.filename(), "x");
    // Listings of a folder changed in the last 50 ms are not kept.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(pl::sys::RemoveStaleTemporaries(target), 0) << "a live temporary stays";
    pl::sys::ReleaseTemporaryPath(own);
    EXPECT_EQ(pl::sys::RemoveStaleTemporaries(target), 1);
    EXPECT_EQ(names(), std::set<std::string>{"Job.ini"});

    WriteHostFile("Job.~tmp" + std::to_string(endedProcess()) + "-1.ini", "x");
    EXPECT_EQ(pl::sys::RemoveStaleTemporaries(target), 1);
    EXPECT_EQ(names(), std::set<std::string>{"Job.ini"});
}

// A target whose name is as long as a file name can be: its temporaries' names are cut to fit, at a
// character's start, and are still known as its own.
TEST_F(FileReplacementTest, TheLongestNamesGetTemporariesThatFit) {
    const std::string ended = std::to_string(endedProcess());
    std::string accented;
    for (int i = 0; i < 125; ++i)
        accented += "\xc3\xa9"; // e acute, two bytes
    const struct {
        std::string stem;
        size_t characterBytes;
    } cases[] = {{std::string(251, 'p'), 1}, {accented, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stem.size());
        // What is left of 255 bytes for the stem besides the marker, "<pid>-<n>" and the extension,
        // in whole characters.
        const auto room = [&](size_t middle) {
            return (255 - (5 + middle + 4)) / c.characterBytes * c.characterBytes;
        };
        const fs::path target = root / (c.stem + ".dbf");
        ASSERT_TRUE(pl::sys::ReplaceFile(target, "saved"));
        EXPECT_EQ(read(target), "saved");
        const fs::path temporary = pl::sys::TemporaryPathFor(target);
        const std::string name = temporary.filename().string();
        pl::sys::ReleaseTemporaryPath(temporary);
        const size_t kept = name.find(".~tmp");
        ASSERT_NE(kept, std::string::npos) << name;
        EXPECT_EQ(name, c.stem.substr(0, room(name.size() - kept - 5 - 4)) + name.substr(kept));
        EXPECT_LE(name.size(), 255u);

        const std::string middle = ended + "-7";
        const std::string stale = c.stem.substr(0, room(middle.size())) + ".~tmp" + middle + ".dbf";
        const std::string foreign = c.stem.substr(0, room(middle.size()) - 2) + ".~tmp" + middle + ".dbf";
        WriteHostFile(stale, "x");
        WriteHostFile(foreign, "x");
        EXPECT_EQ(pl::sys::RemoveStaleTemporaries(target), 1);
        EXPECT_EQ(names(), (std::set<std::string>{c.stem + ".dbf", foreign}));
        fs::remove(target);
        fs::remove(root / foreign);
    }
}

TEST_F(FileReplacementTest, WrittenFileIsPutInPlace) {
    const fs::path target = root / "pts.dbf";
    WriteHostFile("pts.dbf", "old");
    const fs::path written = pl::sys::TemporaryPathFor(target);
    std::ofstream(written, std::ios::binary) << "packed";
    ASSERT_TRUE(pl::sys::ReplaceWithFile(written, target));
    EXPECT_EQ(read(target), "packed");

    const fs::path again = pl::sys::TemporaryPathFor(target);
    std::ofstream(again, std::ios::binary) << "lost";
    pl::sys::SetDurableFaultHook(
        [](DurableStep s, const fs::path&) { return s == DurableStep::Rename ? EIO : 0; });
    EXPECT_FALSE(pl::sys::ReplaceWithFile(again, target));
    EXPECT_EQ(read(target), "packed");
    EXPECT_EQ(names(), std::set<std::string>{"pts.dbf"});
}
