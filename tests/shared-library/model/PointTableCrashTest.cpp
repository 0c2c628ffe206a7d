// The point table under a writer killed at random moments while it stores, deletes, edits and packs:
// every write it was told is done is in the table afterwards, and reopening leaves no temporary file.
#include "shared-library/model/CCgPointDB.h"

#include "CrashSchedule.h"
#include "PointTestSupport.h"
#include "outside/pldatabase/Codebase.h"
#include "platform/system/DeviceRoot.h"
#include "tests/support/KilledWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>

namespace {

using PointTableCrash = PointTest;

CString nameOf(int run, int record) {
    return FormatText(L"R%d-%d", run, record);
}

// The north a write of the record gives it: stored, then edited.
double northOf(int record, CrashSchedule::State state) {
    return (state == CrashSchedule::kEdited ? 2000.0 : 1000.0) + record;
}

CgPoint point(const CString& name, double north) {
    CgPoint p;
    p.setName(name);
    p.setNorthing(north);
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
    const int run = killed_writer::Run();
    for (int k = 0;; ++k) {
        for (const CrashSchedule::Write& w : CrashSchedule::Group(k)) {
            const CString name = nameOf(run, w.record);
            if (w.kind == 'S') {
                CgPoint p = point(name, northOf(w.record, CrashSchedule::kStored));
                ASSERT_EQ(table.RecAdd(&p), 1);
            } else if (w.kind == 'D') {
                ASSERT_EQ(table.RecFind(name, nullptr), 1);
                ASSERT_EQ(table.RecDel(), 1);
            } else {
                ASSERT_EQ(table.RecFind(name, nullptr), 1);
                CgPoint p = point(name, northOf(w.record, CrashSchedule::kEdited));
                ASSERT_EQ(table.RecUpdate(&p, 1), 1);
            }
            ASSERT_EQ(table.DBFlush(), 1);
            killed_writer::Acknowledge(CrashSchedule::Key(run, w));
        }
        if (k % 10 == 9) {
            Data4 data = cb.data("Alias");
            ASSERT_EQ(data.pack(), r4success);
        }
    }
}

TEST_F(PointTableCrash, EveryAcknowledgedWriteSurvivesAKill) {
    char pattern[] = "/tmp/ptable-crash-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    std::mt19937 random(56);
    std::uniform_int_distribution<int> moment(5, 150);
    CrashSchedule expected;
    for (int run = 0; run < 10; ++run) {
        const auto keys = killed_writer::RunAndKill("PointTableCrash.DISABLED_Writer", folder, run,
                                                    std::chrono::milliseconds(moment(random)));
        EXPECT_FALSE(keys.empty()) << "run " << run;
        ASSERT_TRUE(expected.Take(run, keys));

        DeviceRoot::SetRoot(folder);
        Code4 cb;
        CCgPointDB table(&cb);
        int version = 0;
        CString error;
        ASSERT_EQ(table.DBOpen(L"\\points.dbf", &version, &error), 1) << "run " << run;
        EXPECT_TRUE(expected.Check([&](int r, int record) {
            if (!table.RecFind(nameOf(r, record), nullptr)) return CrashSchedule::kAbsent;
            CgPoint p;
            table.RecGet(&p);
            return std::fabs(p.getNorthing() - northOf(record, CrashSchedule::kEdited)) < 1e-9
                       ? CrashSchedule::kEdited
                       : CrashSchedule::kStored;
        })) << "after run "
            << run;
        table.DBClose();
        EXPECT_EQ(temporaries(folder), std::vector<std::string>{}) << "after run " << run;
    }
    EXPECT_GT(expected.Size(), 10u);
    std::filesystem::remove_all(folder);
}
