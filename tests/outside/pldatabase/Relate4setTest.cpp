/*
 * Walks a relation over a five-record table and compares the names met with the expected order.
 * The relation moves the table itself, so each row is read through the Data4 it was set up on.
 * Without a sort the rows follow the selected tag; sorts and queries then reorder or narrow them,
 * and a later walk must show changes made to the records in between.
 */
#include "XbaseFixture.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

class RelateTest : public XbaseTest {
protected:
    void SetUp() override {
        XbaseTest::SetUp();
        d = createPoints();
        d.alias("Alias");
        // Record order C, A, D, B, E differs from the tag's order, and C and B share the number 2,
        // so a sort by NUM has a tie to settle.
        const std::pair<const char*, double> rows[] = {{"C", 2}, {"A", 10}, {"D", -1}, {"B", 2}, {"E", 7}};
        for (auto& [n, v] : rows)
            ASSERT_EQ(add(d, n, v), r4success);
        // By record these go to C, A, D, B and E. Their code units run a 0x61, b 0x62, z 0x7A, é
        // 0xE9, я 0x44F, which gives D, A, E, B, C.
        const wchar_t* notes[] = {L"я", L"b", L"a", L"\u00e9", L"z"};
        for (int i = 0; i < 5; ++i) {
            d.go(i + 1);
            Field4(d, "NOTE_U").assignUnicode(notes[i]);
        }
        d.flush();
        d.select("NAME_TAG");
        ASSERT_EQ(rel.init(d), r4success);
        // The tests that skip backwards depend on this.
        rel.skipEnable(1);
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (int rc = rel.top(); rc == r4success; rc = rel.skip())
            out.push_back(name(d));
        return out;
    }
    using Names = std::vector<std::string>;
    Data4 d;
    Relate4set rel;
};

TEST_F(RelateTest, FollowsTheSelectedTagWithoutASort) {
    EXPECT_EQ(names(), (Names{"A", "B", "C", "D", "E"}));
}

TEST_F(RelateTest, SortsNumbersByValueTextByCodeUnitBothWays) {
    struct Case {
        const char* sort;
        Names expected;
    } cases[] = {
        {"ASCEND(Alias->NUM)", {"D", "B", "C", "E", "A"}}, // ties keep the tag order
        {"DESCEND(Alias->NUM)", {"A", "E", "B", "C", "D"}},
        {"DESCEND(Alias->NAME)", {"E", "D", "C", "B", "A"}},
        {"ASCEND(Alias->NOTE_U)", {"D", "A", "E", "B", "C"}},
        {"ASCEND(NUM)", {"D", "B", "C", "E", "A"}},
    };
    // The same relation takes one sort after another, each replacing the last without a clear in
    // between.
    for (const Case& c : cases) {
        ASSERT_EQ(rel.sortSet(c.sort), r4success) << c.sort;
        EXPECT_EQ(names(), c.expected) << c.sort;
    }
    rel.sortSet(nullptr);
    EXPECT_EQ(names(), (Names{"A", "B", "C", "D", "E"}));
}

// The tag's order is not the file's: the sort reads the records out of order, a stretch at a time.
TEST_F(RelateTest, SortsAlongATagWhoseRecordsLieAllOverTheFile) {
    constexpr int kCount = 3000;
    Data4 big = createPoints("\\big.dbf");
    big.alias("Big");
    std::vector<std::pair<int, std::string>> expected; // -num, name: by number down, then name
    char text[16];
    for (int i = 0; i < kCount; ++i) {
        // 7919 shares no factor with 3000, so the names N0000 to N2999 each come up once, as the
        // unique tag needs, but scattered: records 1, 2 and 3 are N0000, N1919 and N0838.
        std::snprintf(text, sizeof text, "N%04d", (i * 7919) % kCount);
        ASSERT_EQ(add(big, text, i % 7), r4success);
        expected.emplace_back(-(i % 7), text);
    }
    big.flush();
    std::sort(expected.begin(), expected.end());
    big.select("NAME_TAG");
    Relate4set sorted(big);
    ASSERT_EQ(sorted.sortSet("DESCEND(Big->NUM)"), r4success);
    Names walked;
    for (int rc = sorted.top(); rc == r4success; rc = sorted.skip())
        walked.push_back(name(big));
    ASSERT_EQ(walked.size(), expected.size());
    for (size_t i = 0; i < walked.size(); ++i)
        ASSERT_EQ(walked[i], expected[i].second) << "row " << i;
}

TEST_F(RelateTest, RowsGiveTheirRecordNumbersWithoutMoving) {
    ASSERT_EQ(rel.sortSet("ASCEND(Alias->NUM)"), r4success);
    ASSERT_EQ(rel.top(), r4success);
    // D, B, C, E, A were added third, fourth, first, fifth and second.
    std::vector<long> records;
    for (long row = 0; row <= 6; ++row)
        records.push_back(rel.recordOfRow(row));
    // Rows count from 1; row 0 and the row past the last both give 0, which is no record's number.
    EXPECT_EQ(records, (std::vector<long>{0, 3, 4, 1, 5, 2, 0}));
    EXPECT_EQ(name(d), "D") << "still on the first row";
}

TEST_F(RelateTest, SkipsBothWaysAndStopsAtTheEnds) {
    // The rows are A, E, B, C, D. Three on from A is C, two back is E, and five back from there
    // runs off the start.
    rel.sortSet("DESCEND(Alias->NUM)");
    ASSERT_EQ(rel.top(), r4success);
    EXPECT_EQ(rel.skip(3), r4success);
    EXPECT_EQ(name(d), "C");
    EXPECT_EQ(rel.skip(-2), r4success);
    EXPECT_EQ(name(d), "E");
    EXPECT_EQ(rel.skip(-5), r4bof);
    EXPECT_EQ(rel.skip(10), r4eof);
    Relate4set forward(d);
    forward.top();
    EXPECT_LT(forward.skip(-1), 0) << "backward skips need skipEnable";
}

TEST_F(RelateTest, DeletedAndChangedRecordsShowInTheNextWalk) {
    rel.sortSet("ASCEND(Alias->NUM)");
    d.select("NAME_TAG");
    d.seek("D");
    d.deleteRec();
    // A moves from 10 to -5, so it goes from last row to first, while the deleted D drops out
    // through the tag's filter.
    d.seek("A");
    Field4(d, "NUM").assignDouble(-5);
    d.flush();
    EXPECT_EQ(names(), (Names{"A", "B", "C", "E"}));
}

// Clearing a sort or query that is not set keeps the rows built, yet a change since still shows.
TEST_F(RelateTest, ClearingWhatIsNotSetKeepsTheRowsCurrent) {
    EXPECT_EQ(names(), (Names{"A", "B", "C", "D", "E"}));
    d.seek("B");
    d.deleteRec();
    d.flush();
    ASSERT_EQ(rel.sortSet(nullptr), r4success);
    ASSERT_EQ(rel.querySet(""), r4success);
    EXPECT_EQ(names(), (Names{"A", "C", "D", "E"}));
}

TEST_F(RelateTest, QueriesNarrowTheRows) {
    // Only A with 10 and E with 7 are above 2, and the second condition removes E.
    ASSERT_EQ(rel.querySet("NUM > 2 .AND. .NOT. NAME = 'E'"), r4success);
    EXPECT_EQ(names(), (Names{"A"}));
    // The file holds C, A, B, E in that order; the rows follow the tag.
    ASSERT_EQ(rel.querySet("NUM >= 2"), r4success);
    EXPECT_EQ(names(), (Names{"A", "B", "C", "E"}));
    rel.querySet("");
    EXPECT_EQ(names().size(), 5u);
}

TEST_F(RelateTest, MalformedOrForeignExpressionsAreRefused) {
    const char* bad[] = {
        "ASCEND(Other->NUM)",
        "ASCEND(Alias->NOSUCH)",
        "ASCEND(NUM",
        "NUM; DELETED()",
        "ASCEND(NUM) ASCEND(NAME)",
        "NAME + NUM",
        "STR(NAME)",
        "SYSTEM('x')",
    };
    for (const char* e : bad)
        EXPECT_LT(rel.sortSet(e), 0) << e;
    EXPECT_LT(rel.sortSet("NUM > 1"), 0) << "a sort is not a condition";
    EXPECT_LT(rel.querySet("NUM"), 0) << "a query is a condition";
    // The parentheses balance, so it is the nesting, 200 deep, that gets this one refused.
    std::string deep(200, '(');
    EXPECT_LT(rel.sortSet((deep + "NUM" + std::string(200, ')')).c_str()), 0);
    EXPECT_EQ(names(), (Names{"A", "B", "C", "D", "E"})) << "a refused sort clears the old one";
}

TEST_F(RelateTest, IteratorReachesTheMaster) {
    Relate4iterator it(rel);
    ASSERT_TRUE(it.isValid());
    EXPECT_STREQ(it.data().alias(), "Alias");
    // The relation has a single table, so the first step already ends the iteration.
    EXPECT_EQ(it.next(), 0);
    EXPECT_FALSE(it.isValid());
    // The relation doesn't outlive its table: once that is closed, rel turns invalid and top
    // reports an error instead of a row.
    d.close();
    EXPECT_FALSE(rel.isValid());
    EXPECT_LT(rel.top(), 0);
}
