// The point table under a writer killed at random moments while it adds points and packs: every
// point it was told is stored is there afterwards, and reopening leaves no temporary file.
#include "shared-library/model/CCgPointDB.h"

#include "PointTestSupport.h"
#include "outside/pldatabase/Codebase.h"
#include "platform/system/DeviceRoot.h"
#include "tests/support/KilledWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace {

using PointTableCrash = PointTest;

CgPoint point(const CString& name) {
    CgPoint p;
    p.setName(name);
    p.setNorthing(1000.0);
    p.setEasting(2000.0);
    return p;
}

std::vector<std::string> temporaries(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().find(".~tmp") != std::string::npos)
            found.push_back(e.path().filename().string());
    return found;
}

} // namespace

// Run by the test below in a process of its own.
TEST_F(PointTableCrash, DISABLED_Writer) {
    const auto folder = killed_writer::Folder();
    ASSERT_FALSE(folder.empty());
    DeviceRoot::SetRoot(folder);
    Code4 cb;
    CCgPointDB table(&cb);
    int version = 0;
    CString error;
    if (!std::filesystem::exists(folder / "points.dbf")) {
        ASSERT_EQ(table.DBCreate(L"\\points.dbf"), 1);
        table.DBClose();
    }
    ASSERT_EQ(table.DBOpen(L"\\points.dbf", &version, &error), 1);
    for (int i = 0;; ++i) {
        const CString name = FormatText(L"R%d-%d", killed_writer::Run(), i);
        CgPoint p = point(name);
        ASSERT_EQ(table.RecAdd(&p), 1);
        ASSERT_EQ(table.DBFlush(), 1);
        killed_writer::Acknowledge(name.utf8());
        if (i % 10 != 9) continue;
        CgPoint scratch = point(FormatText(L"S%d-%d", killed_writer::Run(), i));
        ASSERT_EQ(table.RecAdd(&scratch), 1);
        ASSERT_EQ(table.RecDel(), 1);
        Data4 data = cb.data("Alias");
        ASSERT_EQ(data.pack(), r4success);
    }
}

TEST_F(PointTableCrash, EveryAcknowledgedPointSurvivesAKill) {
    char pattern[] = "/tmp/ptable-crash-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    std::mt19937 random(56);
    std::uniform_int_distribution<int> moment(5, 150);
    std::vector<std::string> acknowledged;
    for (int run = 0; run < 10; ++run) {
        const auto keys = killed_writer::RunAndKill("PointTableCrash.DISABLED_Writer", folder, run,
                                                    std::chrono::milliseconds(moment(random)));
        EXPECT_FALSE(keys.empty()) << "run " << run;
        acknowledged.insert(acknowledged.end(), keys.begin(), keys.end());

        DeviceRoot::SetRoot(folder);
        Code4 cb;
        CCgPointDB table(&cb);
        int version = 0;
        CString error;
        ASSERT_EQ(table.DBOpen(L"\\points.dbf", &version, &error), 1) << "run " << run;
        for (const std::string& key : acknowledged)
            EXPECT_EQ(table.RecFind(CString::FromUtf8(key), nullptr), 1) << key << " after run " << run;
        table.DBClose();
        EXPECT_EQ(temporaries(folder), std::vector<std::string>{}) << "after run " << run;
    }
    std::filesystem::remove_all(folder);
}
