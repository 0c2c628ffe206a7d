// Reading a table larger than the read buffer, in record order, backwards and at random, and
// reading what was written, failed to be written, or cut off the file since it opened.
#include "outside/pldatabase/DbfFile.h"
#include "platform/system/FileReplacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 999;
constexpr long kRecords = 1000; // about four times the read buffer at 1000 bytes a record

class DbfFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/dbf-file-test-XXXXXX";
        root_ = mkdtemp(tmpl);
        path_ = (root_ / "big.dbf").string();
        ASSERT_TRUE(DbfFile::create(path_, {{"TEXT", 'C', kWidth, 0, 0}}, 0x03));
        ASSERT_TRUE(file_.open(path_));
        for (long n = 1; n <= kRecords; ++n)
            ASSERT_TRUE(file_.write(n, record(n)));
    }
    void TearDown() override {
        file_.close();
        pl::sys::SetDurableFaultHook({});
        std::filesystem::remove_all(root_);
    }
    // A live record whose text tells its number.
    static std::string record(long n, char fill = '.') {
        std::string r(kWidth + 1, fill);
        r[0] = ' ';
        const std::string number = std::to_string(n);
        r.replace(1, number.size(), number);
        return r;
    }
    std::string read(long n) {
        std::string r;
        return file_.read(n, r) ? r : "unread";
    }
    void reopen() {
        ASSERT_TRUE(file_.close());
        ASSERT_TRUE(file_.open(path_));
    }

    std::filesystem::path root_;
    std::string path_;
    DbfFile file_;
};

TEST_F(DbfFileTest, EveryRecordReadsBackInAnyOrder) {
    reopen();
    std::vector<long> forward(kRecords);
    std::iota(forward.begin(), forward.end(), 1L);
    std::vector<long> backward(forward.rbegin(), forward.rend());
    std::vector<long> shuffled = forward;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    for (const auto* order : {&forward, &backward, &shuffled, &forward})
        for (long n : *order)
            ASSERT_EQ(read(n), record(n)) << "record " << n;
    EXPECT_EQ(read(0), "unread");
    EXPECT_EQ(read(kRecords + 1), "unread");
    EXPECT_EQ(file_.recordAt(kRecords + 1), nullptr);
}

// Rewritten records inside and outside what was read last, and appended ones, read as written,
// in this session and after the table opens again.
TEST_F(DbfFileTest, ARecordReadAfterAWriteIsTheOneWritten) {
    reopen();
    ASSERT_EQ(read(1), record(1));
    ASSERT_EQ(read(2), record(2)); // the walk reads the first chunk
    ASSERT_TRUE(file_.write(3, record(3, 'a')));
    ASSERT_TRUE(file_.write(900, record(900, 'b')));
    ASSERT_TRUE(file_.write(kRecords + 1, record(kRecords + 1, 'c')));
    for (int session = 0; session < 2; ++session) {
        SCOPED_TRACE(session == 0 ? "as written" : "opened again");
        EXPECT_EQ(read(3), record(3, 'a'));
        EXPECT_EQ(read(4), record(4));
        EXPECT_EQ(read(900), record(900, 'b'));
        EXPECT_EQ(read(kRecords), record(kRecords));
        EXPECT_EQ(read(kRecords + 1), record(kRecords + 1, 'c'));
        EXPECT_EQ(file_.recordCount(), kRecords + 1);
        reopen();
    }
}

// A write the disk refuses leaves the record read before as it was, in the file and in what is
// read of it.
TEST_F(DbfFileTest, AFailedWriteLeavesTheRecordAsRead) {
    reopen();
    ASSERT_EQ(read(5), record(5));
    ASSERT_EQ(read(6), record(6));
    pl::sys::SetDurableFaultHook([](pl::sys::DurableStep step, const std::filesystem::path&) {
        return step == pl::sys::DurableStep::Write ? ENOSPC : 0;
    });
    EXPECT_FALSE(file_.write(7, record(7, 'x')));
    EXPECT_FALSE(file_.write(kRecords + 1, record(kRecords + 1, 'x')));
    pl::sys::SetDurableFaultHook({});
    EXPECT_EQ(read(7), record(7));
    EXPECT_EQ(file_.recordCount(), kRecords);
    reopen();
    EXPECT_EQ(read(7), record(7));
}

// A file cut short while open (another program, a card pulled) fails the reads past the cut and
// still gives the records before it, whichever way they are reached.
TEST_F(DbfFileTest, ATableCutShortWhileOpenReadsWhatIsLeft) {
    reopen();
    ASSERT_EQ(read(1), record(1));
    const long kept = 600;
    const auto header = std::filesystem::file_size(path_) - 1 - std::uintmax_t(kRecords) * (kWidth + 1);
    std::filesystem::resize_file(path_, header + std::uintmax_t(kept) * (kWidth + 1) + 10);
    for (long n = 2; n <= kept; ++n)
        ASSERT_EQ(read(n), record(n)) << "record " << n;
    EXPECT_EQ(read(kept + 1), "unread");
    EXPECT_EQ(read(kRecords), "unread");
    EXPECT_EQ(read(kept), record(kept));

    // Opened again, the table holds the whole records that are left.
    reopen();
    EXPECT_EQ(file_.recordCount(), kept);
    EXPECT_EQ(file_.missingRecords(), kRecords - kept);
    for (long n = 1; n <= kept; ++n)
        ASSERT_EQ(read(n), record(n)) << "record " << n;
    EXPECT_EQ(read(kept + 1), "unread");
}

// Records read ahead in a walk's order read as the file holds them, follow a write, and past a
// cut made since fail as any read there does.
TEST_F(DbfFileTest, RecordsReadAheadReadAsTheFileHoldsThem) {
    reopen();
    std::vector<long> walk(kRecords);
    std::iota(walk.begin(), walk.end(), 1L);
    std::shuffle(walk.begin(), walk.end(), std::mt19937(5));
    walk.insert(walk.begin() + 10, {0, kRecords + 1}); // not in the table: ignored
    file_.readAhead(walk);
    ASSERT_TRUE(file_.write(walk[20], record(walk[20], 'w')));
    for (size_t i = 0; i < walk.size(); ++i) {
        if (walk[i] < 1 || walk[i] > kRecords) continue;
        ASSERT_EQ(read(walk[i]), record(walk[i], i == 20 ? 'w' : '.')) << "record " << walk[i];
    }

    const long kept = 300;
    const auto header = std::filesystem::file_size(path_) - 1 - std::uintmax_t(kRecords) * (kWidth + 1);
    std::filesystem::resize_file(path_, header + std::uintmax_t(kept) * (kWidth + 1) + 10);
    file_.readAhead(walk);
    for (long n : walk) {
        if (n < 1 || n > kRecords) continue;
        const std::string expected = n > kept ? "unread" : record(n, n == walk[20] ? 'w' : '.');
        ASSERT_EQ(read(n), expected) << "record " << n;
    }
}

// A walk that names records more than once, next to each other, apart and at a run's end: each
// reads whole wherever it comes, and follows a write.
TEST_F(DbfFileTest, RecordsNamedTwiceInAWalkReadWhole) {
    reopen();
    const std::vector<long> walk = {5, 6, 5, 7, 7, 9, 900, 5, 10, 900, kRecords, kRecords};
    file_.readAhead(walk);
    for (long n : walk)
        ASSERT_EQ(read(n), record(n)) << "record " << n;
    file_.readAhead(walk);
    ASSERT_TRUE(file_.write(7, record(7, 'w')));
    for (long n : walk)
        ASSERT_EQ(read(n), record(n, n == 7 ? 'w' : '.')) << "record " << n;
}

} // namespace
