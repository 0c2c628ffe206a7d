// The figure table under a writer killed at random moments while it stores, deletes and edits
// nodes: every write it was told is done is in the table afterwards.
#include "shared-library/model/FigureDB.h"

#include "CrashSchedule.h"
#include "PointTestSupport.h"
#include "outside/pldatabase/Codebase.h"
#include "platform/system/DeviceRoot.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"
#include "shared-library/model/SegmentRec.h"
#include "tests/support/KilledWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace {

using FigureTableCrash = PointTest;

// Run r writes figure r + 1; record k is its node k + 1, whose id tells a stored node from an
// edited one.
CString idOf(int run, int record, CrashSchedule::State state) {
    return FormatText(state == CrashSchedule::kEdited ? L"E%d-%d" : L"S%d-%d", run, record);
}

} // namespace

// Run by the test below in a process of its own.
TEST_F(FigureTableCrash, DISABLED_Writer) {
    const auto folder = killed_writer::Folder();
    ASSERT_FALSE(folder.empty());
    DeviceRoot::SetRoot(folder);
    Code4 cb;
    FigureDB table(&cb);
    if (!std::filesystem::exists(folder / "figures.dbf")) {
        ASSERT_EQ(table.DBCreate(L"\\figures.dbf"), 1);
        table.DBClose();
    }
    ASSERT_EQ(table.DBOpen(L"\\figures.dbf", nullptr), 1);
    const int run = killed_writer::Run();
    FigInfo figure;
    figure.figNum = short(run + 1);
    for (int k = 0;; ++k) {
        for (const CrashSchedule::Write& w : CrashSchedule::Group(k)) {
            SegmentPnt node;
            node.owner = &figure;
            node.nodeNum = short(w.record + 1);
            node.pnt.SetIdTxt(
                idOf(run, w.record, w.kind == 'E' ? CrashSchedule::kEdited : CrashSchedule::kStored),
                nullptr);
            ASSERT_EQ(w.kind == 'D' ? table.DeleteSegment(&node) : table.UpdateSegment(&node), 1);
            ASSERT_EQ(table.DBFlush(), 1);
            killed_writer::Acknowledge(CrashSchedule::Key(run, w));
        }
    }
}

TEST_F(FigureTableCrash, EveryAcknowledgedWriteSurvivesAKill) {
    char pattern[] = "/tmp/ftable-crash-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    std::mt19937 random(57);
    std::uniform_int_distribution<int> moment(5, 150);
    CrashSchedule expected;
    for (int run = 0; run < 10; ++run) {
        const auto keys = killed_writer::RunAndKill("FigureTableCrash.DISABLED_Writer", folder, run,
                                                    std::chrono::milliseconds(moment(random)));
        EXPECT_FALSE(keys.empty()) << "run " << run;
        ASSERT_TRUE(expected.Take(run, keys));

        DeviceRoot::SetRoot(folder);
        Code4 cb;
        FigureDB table(&cb);
        ASSERT_EQ(table.DBOpen(L"\\figures.dbf", nullptr), 1) << "run " << run;
        EXPECT_TRUE(expected.Check([&](int r, int record) {
            if (!table.RecFind(r + 1, record + 1)) return CrashSchedule::kAbsent;
            SegmentRec rec;
            table.RecGet(&rec);
            return rec.nodeId == idOf(r, record, CrashSchedule::kEdited) ? CrashSchedule::kEdited
                                                                         : CrashSchedule::kStored;
        })) << "after run "
            << run;
        table.DBClose();
    }
    EXPECT_GT(expected.Size(), 10u);
    std::filesystem::remove_all(folder);
}
