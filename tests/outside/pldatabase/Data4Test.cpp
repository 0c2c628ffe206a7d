/*
 * These tests drive the dBASE and FoxPro table classes through real files and check both what the
 * calls answer and what bytes end up on disk. The usual path is to create a table, append records
 * through a buffer filled by Field4, then seek or walk along a tag, and often to close and reopen
 * the file. The fixture shares one session, cb, and its error code and settings carry over from
 * call to call within a test. A table must be closed before its file is opened a second time in
 * that session. The later tests go from single calls to damaged headers, failing writes, a second
 * process and long walks checked against an order worked out in memory.
 */
#include "XbaseFixture.h"

#include "platform/system/FileReplacement.h"
#include "tests/support/ReadOnlyFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <numeric>
#include <random>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Reads the whole file as it is on disk at that moment, even while a Data4 still has it open. A
// file that cannot be opened gives an empty vector, so callers that index the result rely on the
// table being there.
std::vector<unsigned char> fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content. The stream is a temporary that closes at the end of the statement,
// so the bytes have been handed to the system when the function returns.
void writeFile(const std::filesystem::path& p, const std::vector<unsigned char>& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Dates the table's last change 1 January 1999 and answers its bytes.
std::vector<unsigned char> oldDated(const std::filesystem::path& p) {
    // Bytes 1 to 3 of the header are year, month and day, the year counted from 1900. The callers
    // close the table first, so the edited file is what the next open reads.
    auto bytes = fileBytes(p);
    bytes[1] = 99;
    bytes[2] = 1;
    bytes[3] = 1;
    writeFile(p, bytes);
    return bytes;
}

} // namespace

// Checks the file from both ends: first the raw header bytes, then the same values read back
// through a reopened table.
TEST_F(XbaseTest, CreatedTableReopensWithItsFieldsAndFoxProHeader) {
    Data4 d = createPoints();
    ASSERT_EQ(add(d, "P1", 12.5), r4success);
    Field4 note(d, "NOTE_U");
    EXPECT_EQ(note.assignUnicode(L"Жы\U0001F600"), r4success); // 8 bytes: two units and a pair
    EXPECT_EQ(d.flush(), r4success);
    ASSERT_EQ(d.close(), r4success);

    auto bytes = fileBytes(host("pts.dbf"));
    ASSERT_GT(bytes.size(), 32u);
    EXPECT_EQ(bytes[0], 0x30);
    EXPECT_EQ(bytes[4], 1); // record count
    // Lengths in the header are stored low byte first.
    unsigned headerLength = bytes[8] | (bytes[9] << 8);
    // The sum is 424: a 32-byte header, four field descriptors of 32 bytes, one terminator byte
    // and the 263 bytes that FoxPro keeps after it. On disk that is 0xA8 followed by 0x01.
    EXPECT_EQ(headerLength, 32u + 4 * 32 + 1 + 263);
    // A record is 28 bytes: the deletion flag, then NAME with 10, NUM with 8, NOTE_U with 8 and
    // FLAG with 1.
    EXPECT_EQ(bytes[10] | (bytes[11] << 8), 1 + 10 + 8 + 8 + 1);

    ASSERT_EQ(d.open(cb, "\\PTS"), r4success) << "extension added, name case matched";
    EXPECT_EQ(d.numFields(), 4);
    EXPECT_STREQ(d.alias(), "pts");
    // Fields are numbered from 1, so 3 is NOTE_U, after NAME and NUM.
    Field4 f(d, 3);
    EXPECT_STREQ(f.name(), "NOTE_U");
    EXPECT_EQ(f.type(), 'W');
    EXPECT_EQ(f.len(), 8u);
    ASSERT_EQ(d.top(), r4success);
    EXPECT_EQ(f.getUnicode(), L"Жы\U0001F600");
    EXPECT_DOUBLE_EQ(Field4(d, "NUM").getDouble(), 12.5);
    EXPECT_STREQ(Field4(d, "NUM").str(), "   12.50");
    // An unknown field name gives a Field4 that is not valid, and init answers -1 for it; neither
    // stops the program.
    EXPECT_EQ(Field4(d, "NOPE").isValid(), 0);
    EXPECT_EQ(Field4().init(d, "NOPE"), -1);
}

TEST_F(XbaseTest, HeaderCountFollowsEachAppendBeforeAnyFlush) {
    Data4 d = createPoints();
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(add(d, std::to_string(i).c_str(), i), r4success);
    // The table is still open and unflushed here, so the count and the records have to be in the
    // file already.
    auto bytes = fileBytes(host("pts.dbf"));
    EXPECT_EQ(bytes[4], 3);
    // 424 bytes of header, three records of 28 and one mark make 509.
    EXPECT_EQ(bytes.size(), 32u + 4 * 32 + 1 + 263 + 3 * 28 + 1) << "records and the end-of-file mark";
}

TEST_F(XbaseTest, FieldAssignmentsPadCutAndReport) {
    Data4 d = createPoints();
    d.appendStart();
    d.blank();
    Field4 name(d, "NAME"), num(d, "NUM"), note(d, "NOTE_U"), flag(d, "FLAG");
    EXPECT_EQ(name.assign("ABC"), r4success);
    // The length is given because a field is a stretch of the record buffer: FLAG or another field
    // may follow it directly.
    EXPECT_EQ(std::string(name.ptr(), 10), "ABC       ");
    EXPECT_EQ(name.assign("ABCDEFGHIJ   "), r4success) << "only blanks were cut";
    EXPECT_EQ(name.assign("ABCDEFGHIJK"), r4truncated);
    // Rounded to two decimals the value is zero, and the text must not keep the minus sign.
    EXPECT_EQ(num.assignDouble(-0.001), r4success);
    EXPECT_STREQ(num.str(), "    0.00");
    // Nine digits cannot fit in eight characters, so the field is filled with stars and the call
    // says so.
    EXPECT_EQ(num.assignDouble(123456789.0), r4truncated);
    EXPECT_STREQ(num.str(), "********");
    EXPECT_EQ(num.assignLong(42), r4success);
    EXPECT_EQ(num.getLong(), 42);
    // NOTE_U holds four 16-bit units. The three letters take three, and the emoji needs two, so it
    // is left out whole; storing half of the pair would leave text that cannot be decoded.
    EXPECT_EQ(note.assignUnicode(L"abc\U0001F600"), r4truncated) << "the pair does not fit";
    EXPECT_EQ(note.getUnicode(), L"abc");
    flag.assign("T");
    EXPECT_TRUE(flag.isTrue());
    flag.assign("F");
    EXPECT_FALSE(flag.isTrue());
    Str4large big("text");
    EXPECT_EQ(big.len(), 4u);
    EXPECT_EQ(note.assign(big), r4success);
    EXPECT_EQ(note.getUnicode(), L"text");
}

// Whole numbers read on their own way must give what the decimal parse and its truncation give.
TEST_F(XbaseTest, LongValueOfAFieldIsItsNumberTruncated) {
    // Field and tag lists end with an empty entry instead of carrying a length.
    static const FIELD4INFO fields[] = {{"N", 'N', 18, 0, 0}, {}};
    Data4 d;
    ASSERT_EQ(d.create(cb, "\\longs.dbf", fields), r4success);
    d.appendStart();
    d.blank();
    Field4 field(d, "N");
    // Each text is exactly 18 characters, the width of the field, because the copy below takes 18
    // bytes and no terminator. The larger values need a 64-bit long.
    const struct {
        const char* text;
        long value;
    } cases[] = {
        {"                42", 42},
        {"               -42", -42},
        {"42                ", 42}, // left-aligned, as some writers leave it
        {"               +42", 42},
        {"              12.9", 12},
        {"             -12.9", -12},
        {"                  ", 0},
        {"            ******", 0}, // a value that did not fit
        {"               1e3", 1000},
        {"             12 34", 12},
        {"                 -", 0},
        {"   999999999999999", 999999999999999},
        {"  9007199254740993", 9007199254740992}, // 2^53 + 1 goes to the nearest double
    };
    for (const auto& c : cases) {
        // Written straight into the record buffer, past the assign functions, which would format
        // the number and so could not produce left-aligned or malformed texts.
        std::memcpy(field.ptr(), c.text, 18);
        EXPECT_EQ(field.getLong(), c.value) << '"' << c.text << '"';
    }
}

TEST_F(XbaseTest, UniqueFilteredTagRefusesLiveDuplicatesOnly) {
    Data4 d = createPoints();
    ASSERT_EQ(add(d, "A", 1), r4success);
    ASSERT_EQ(add(d, "B", 2), r4success);
    // A refused append must not leave a record behind, so the count stays at 2.
    EXPECT_EQ(add(d, "A", 3), r4unique);
    EXPECT_EQ(d.recCount(), 2);

    Tag4 tag(d, "NAME_TAG");
    ASSERT_TRUE(tag.isValid());
    // A seek goes along the selected tag, so the tag has to be chosen before looking up a name.
    d.select(tag);
    ASSERT_EQ(d.seek("A"), r4success);
    d.deleteRec();
    EXPECT_TRUE(d.deleted());
    EXPECT_EQ(add(d, "A", 3), r4success) << "a deleted record frees its name";

    // Renaming B to A clashes when the record is stored.
    ASSERT_EQ(d.seek("B"), r4success);
    // Only the buffer changes here; the clash with the live A shows when flush tries to store it.
    Field4(d, "NAME").assign("A");
    EXPECT_EQ(d.flush(), r4unique);
    // Rereads the record and so drops the refused name. Without this the last flush would meet the
    // same clash again.
    EXPECT_EQ(d.refreshRecord(), r4success);
    EXPECT_EQ(name(d), "B");
    EXPECT_EQ(d.flush(), r4success);

    // The file now holds three records: the deleted A, B and the new A. The tag's filter leaves
    // out the first.
    EXPECT_EQ(d.orderCount(), 2) << "the tag holds the live records";
    d.select();
    EXPECT_EQ(d.orderCount(), 3) << "record order holds the deleted one too";
}

TEST_F(XbaseTest, ReindexReportsDuplicatesOnceTagIsUnique) {
    static const FIELD4INFO fields[] = {{"NAME", 'C', 4, 0, 0}, {}};
    // The tag starts without the unique rule, so the second X can be stored. The rule is set on
    // the open tag later and shows its effect at the next reindex.
    static const TAG4INFO tags[] = {{"NAME_TAG", "NAME", ".NOT. DELETED()", 0, 0}, {}};
    Data4 d;
    ASSERT_EQ(d.create(cb, "\\dup", fields, tags), r4success);
    for (const char* n : {"X", "Y", "X"}) {
        d.appendStart();
        Field4(d, "NAME").assign(n);
        ASSERT_EQ(d.append(), r4success);
    }
    EXPECT_EQ(d.reindex(), r4success);
    // Tag names are matched whatever their case.
    Tag4 tag(d, "name_tag");
    tag.unique(r4unique);
    EXPECT_EQ(d.reindex(), r4unique);
    // Record 3 is the second X. Once deleted it fails the tag's filter, and one live X remains.
    d.go(3);
    d.deleteRec();
    EXPECT_EQ(d.reindex(), r4success) << "the deleted duplicate is outside the tag";
}

TEST_F(XbaseTest, RightAlignedNamesOrderShortFirst) {
    Data4 d = createPoints();
    for (const char* n : {"10", "9", "A", "100", "B2"}) {
        // Ten characters, the width of NAME, and the terminator.
        char key[11];
        // Padding on the left makes text order put shorter names first. A blank sorts before a
        // digit, so 9 and A, with nine blanks in front, both come before 10, which has eight.
        std::snprintf(key, sizeof key, "%10s", n);
        ASSERT_EQ(add(d, key, 0), r4success);
    }
    d.select("NAME_TAG");
    std::vector<std::string> order;
    for (int rc = d.top(); rc == r4success; rc = d.skip())
        order.push_back(name(d));
    EXPECT_EQ(order, (std::vector<std::string>{"9", "A", "10", "B2", "100"}));
    EXPECT_TRUE(d.eof());
    // From past the end, one step back lands on the last record of the tag.
    EXPECT_EQ(d.skip(-1), r4success);
    EXPECT_EQ(name(d), "100");
    // A move that runs over the start reports it and stops on the first record, so the position
    // stays usable.
    EXPECT_EQ(d.skip(-10), r4bof);
    EXPECT_EQ(name(d), "9");
    EXPECT_EQ(d.skip(0), r4success);
}

TEST_F(XbaseTest, SeekAndMovesReportTheirOutcome) {
    Data4 d = createPoints();
    for (const char* n : {"B", "D", "F"})
        add(d, n, 0);
    d.select("NAME_TAG");
    EXPECT_EQ(d.seek("D"), r4success);
    // There is no C, so the seek stops on the next higher key, D, and answers r4after. G lies past
    // every key, so that seek ends at the end of the file.
    EXPECT_EQ(d.seek("C"), r4after);
    EXPECT_EQ(name(d), "D");
    EXPECT_EQ(d.seek("G"), r4eof);
    EXPECT_TRUE(d.eof());
    // Record numbers run from 1 to 3 here; the numbers just outside on both sides are refused.
    EXPECT_EQ(d.go(0), r4entry);
    EXPECT_EQ(d.go(4), r4entry);
    EXPECT_EQ(d.go(2), r4success);
    EXPECT_EQ(d.recNo(), 2);
    // Selecting without a tag returns to record order, where the last record is number 3.
    d.select();
    EXPECT_EQ(d.bottom(), r4success);
    EXPECT_EQ(d.recNo(), 3);
    EXPECT_EQ(d.skip(), r4eof);
}

TEST_F(XbaseTest, CompoundTagSeeksAPrefixAndFiltersAsWritten) {
    static const FIELD4INFO fields[] = {
        {"FIG_NUM", 'N', 16, 0, 0}, {"NODE_NUM", 'N', 16, 0, 0}, {"NODE_TYPE", 'N', 2, 0, 0}, {}};
    // The two RAD tags differ only in brackets. Without them the filter reads as type 1, or type 2
    // and not deleted, so a deleted record of type 1 still passes.
    static const TAG4INFO tags[] = {
        {"SEGMENT_TAG", "STR(FIG_NUM,16,0) + STR(NODE_NUM,16,0)", ".NOT. DELETED()", 0, 0},
        {"RAD_TAG", "NODE_TYPE", "NODE_TYPE=1 .OR. NODE_TYPE=2 .AND. .NOT. DELETED()", 0, 0},
        {"RAD_FIXED", "NODE_TYPE", "(NODE_TYPE=1 .OR. NODE_TYPE=2) .AND. .NOT. DELETED()", 0, 0},
        {}};
    Data4 d;
    ASSERT_EQ(d.create(cb, "\\fig_figures.dbf", fields, tags), r4success);
    // Each row is figure, node, type. They are stored out of order, so the checks below can only
    // succeed by way of the tag.
    const int rows[][3] = {{7, 2, 1}, {7, 1, 0}, {12, 1, 2}, {3, 5, 1}};
    for (auto& r : rows) {
        d.appendStart();
        d.blank();
        Field4(d, "FIG_NUM").assignLong(r[0]);
        Field4(d, "NODE_NUM").assignLong(r[1]);
        Field4(d, "NODE_TYPE").assignLong(r[2]);
        ASSERT_EQ(d.append(), r4success);
    }
    d.select("SEGMENT_TAG");
    // The tag's keys are 32 characters, and this is the first half of one. STR aligns numbers to
    // the right, so the key has to be padded the same way, and 7 sorts before 12.
    char key[17];
    std::snprintf(key, sizeof key, "%16d", 7);
    // A prefix finds the lowest key that starts with it: figure 7 with node 1, which is record 2.
    // The next match is node 2, record 1.
    ASSERT_EQ(d.seek(key), r4success);
    EXPECT_EQ(Field4(d, "NODE_NUM").getLong(), 1);
    EXPECT_EQ(d.seekNext(key), r4success);
    EXPECT_EQ(Field4(d, "NODE_NUM").getLong(), 2);
    // With no further key for figure 7, the table is left on the following one, figure 12.
    EXPECT_EQ(d.seekNext(key), r4after);
    EXPECT_EQ(Field4(d, "FIG_NUM").getLong(), 12);

    d.go(1); // type 1, deleted
    d.deleteRec();
    d.flush();
    // Leaves the table on the given tag, at its end, so a caller that needs a position must set it
    // again.
    auto count = [&](const char* tag) {
        d.select(tag);
        int n = 0;
        for (int rc = d.top(); rc == r4success; rc = d.skip())
            ++n;
        return n;
    };
    // Records 1, 3 and 4 pass the first filter, and 3 and 4 the second. The segment tag leaves out
    // only the deleted record 1 and holds 2, 3 and 4.
    EXPECT_EQ(count("RAD_TAG"), 3) << ".AND. binds tighter: the deleted type-1 node stays";
    EXPECT_EQ(count("RAD_FIXED"), 2);
    EXPECT_EQ(count("SEGMENT_TAG"), 3);
}

TEST_F(XbaseTest, ProductionIndexReopensFromItsDefinitions) {
    {
        Data4 d = createPoints();
        add(d, "Z", 1);
        add(d, "Y", 2);
        d.close();
    }
    // With autoOpen off the table opens without its index, so the tag is missing until Index4
    // opens it explicitly.
    cb.autoOpen = 0;
    Data4 d;
    ASSERT_EQ(d.open(cb, "\\pts.dbf"), r4success);
    EXPECT_FALSE(Tag4(d, "NAME_TAG").isValid());
    Index4 index;
    ASSERT_EQ(index.open(d), r4success);
    Tag4 tag(d, "NAME_TAG");
    ASSERT_TRUE(tag.isValid());
    EXPECT_STREQ(tag.filter(), ".NOT. DELETED()");
    EXPECT_EQ(tag.unique(), r4unique);
    d.select(tag);
    // Y was stored second but sorts first, which shows that the walk follows the reopened tag.
    d.top();
    EXPECT_EQ(name(d), "Y");
    index.close();
    EXPECT_FALSE(tag.isValid()) << "a closed index invalidates its tags";
    // The selected tag went with its index, and the table must fall back to record order instead
    // of using a tag that is gone.
    EXPECT_EQ(d.top(), r4success) << "record order again";
    EXPECT_EQ(name(d), "Z");
}

TEST_F(XbaseTest, DamagedIndexFileFailsToOpenAndCanBeRecreated) {
    {
        Data4 d = createPoints();
        d.close();
    }
    // The tag's key expression goes on after the field name with text that is no expression.
    // Opening must answer a negative code instead of accepting such a definition.
    std::ofstream(host("pts.cdx")) << "xbase-tags 1\nNAME_TAG\tNAME); rm -rf /\t\t0\t0\n";
    cb.autoOpen = 0;
    Data4 d;
    ASSERT_EQ(d.open(cb, "\\pts.dbf"), r4success);
    Index4 index;
    EXPECT_LT(index.open(d), 0);
    static const TAG4INFO tags[] = {{"NAME_TAG", "NAME", ".NOT. DELETED()", r4unique, 0}, {}};
    // With no file name given, the table's own index is created anew, and the damaged file at its
    // place does not prevent that.
    EXPECT_EQ(index.create(d, nullptr, tags), r4success);
    EXPECT_TRUE(Tag4(d, "NAME_TAG").isValid());
}

TEST_F(XbaseTest, OpenAndCreateFailuresAreCodes) {
    Data4 d;
    EXPECT_EQ(d.open(cb, "\\missing.dbf"), e4open);
    EXPECT_EQ(cb.errorCode, e4open);
    EXPECT_EQ(d.open(cb, "\\..\\..\\etc\\passwd"), e4open) << "outside the device root";
    std::ofstream(host("junk.dbf")) << "not a table";
    EXPECT_EQ(d.open(cb, "\\junk.dbf"), e4open);
    static const FIELD4INFO one[] = {{"A", 'C', 4, 0, 0}, {}};
    // The file is not a table, yet create still refuses to replace it.
    EXPECT_EQ(d.create(cb, "\\junk.dbf", one, nullptr), e4create) << "safety keeps an existing file";
    static const FIELD4INFO badName[] = {{"A;B", 'C', 4, 0, 0}, {}};
    EXPECT_EQ(d.create(cb, "\\x", badName, nullptr), e4create);
    static const FIELD4INFO memo[] = {{"M", 'M', 10, 0, 0}, {}};
    EXPECT_EQ(d.create(cb, "\\y", memo, nullptr), e4create);
    static const TAG4INFO badTag[] = {{"T", "NOSUCH", nullptr, 0, 0}, {}};
    // The key expression names no field of the table. A bad tag makes the whole create fail, and
    // the handle stays closed.
    EXPECT_EQ(d.create(cb, "\\z", one, badTag), e4create);
    EXPECT_FALSE(d.isValid());

    Data4 a = createPoints();
    Data4 again;
    EXPECT_EQ(again.open(cb, "\\pts.dbf"), e4instance) << "one handle per file in a session";
    // The session finds an open table by its alias, in either case, and forgets it when it closes.
    EXPECT_TRUE(cb.data("PTS").isValid());
    a.close();
    EXPECT_FALSE(cb.data("pts").isValid());
    EXPECT_FALSE(Field4(a, "NAME").isValid());
}

TEST_F(XbaseTest, PackDropsDeletedRecordsAndKeepsTheRest) {
    Data4 d = createPoints();
    for (const char* n : {"A", "B", "C"})
        add(d, n, 0);
    d.go(2);
    d.deleteRec();
    ASSERT_EQ(d.pack(), r4success);
    EXPECT_EQ(d.recCount(), 2);
    d.select("NAME_TAG");
    // The tag is used right after packing, when C has moved from record 3 to record 2, so its
    // entries have to follow the new numbers.
    d.bottom();
    EXPECT_EQ(name(d), "C");
    // The working file must be gone once the pack has succeeded.
    EXPECT_FALSE(std::filesystem::exists(host("pts-pack.dbf")));
}

// Over several of its batches: the packed file is the old header with the new count, the records
// kept as they were, in order, and the end-of-file mark.
TEST_F(XbaseTest, PackedFileHoldsTheKeptRecordsByteForByte) {
    Data4 d = createPoints();
    constexpr int kRecords = 30000; // 20,000 kept of 28 bytes: three batches
    char text[16];
    for (int i = 0; i < kRecords; ++i) {
        std::snprintf(text, sizeof text, "P%05d", i);
        ASSERT_EQ(add(d, text, i), r4success);
    }
    // Deletes records 1, 4, 7 and so on up to 29998, which makes 10,000, so each batch has gaps to
    // close.
    for (int n = 1; n <= kRecords; n += 3) {
        d.go(n);
        d.deleteRec();
    }
    // The last deletion may still be in the buffer, and the file is about to be read directly.
    ASSERT_EQ(d.flush(), r4success);
    const auto readFile = [&] {
        std::ifstream in(host("pts.dbf"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = readFile();
    // The casts matter where char is signed: a byte such as 0xA8 would otherwise become negative
    // and spoil the sum.
    const size_t header = size_t((unsigned char)before[8]) | size_t((unsigned char)before[9]) << 8;
    const size_t length = size_t((unsigned char)before[10]) | size_t((unsigned char)before[11]) << 8;
    std::string expected = before.substr(0, header);
    long kept = 0;
    // The bound stops the loop at the end-of-file mark, which is shorter than a record. A star in
    // the first byte of a record marks it as deleted.
    for (size_t at = header; at + length <= before.size(); at += length)
        if (before[at] != '*') {
            expected += before.substr(at, length);
            ++kept;
        }
    expected += '\x1A';
    // The count goes into bytes 4 to 7, low byte first: 20,000 is 0x4E20, so 0x20, 0x4E, 0, 0.
    for (int i = 0; i < 4; ++i)
        expected[4 + size_t(i)] = char((kept >> (8 * i)) & 0xFF);
    ASSERT_EQ(kept, kRecords - kRecords / 3);

    ASSERT_EQ(d.pack(), r4success);
    EXPECT_EQ(d.recCount(), kept);
    ASSERT_EQ(d.flush(), r4success);
    // Compared as a plain truth value so that a mismatch does not print two texts of more than
    // half a megabyte each.
    EXPECT_TRUE(readFile() == expected);
}

TEST_F(XbaseTest, AppendStartKeepsTheBufferAndAMoveDropsAnUnfinishedAppend) {
    Data4 d = createPoints();
    add(d, "A", 5);
    d.appendStart();
    // Record number 0 says that the buffer belongs to a record not yet stored.
    EXPECT_EQ(d.recNo(), 0);
    EXPECT_DOUBLE_EQ(Field4(d, "NUM").getDouble(), 5) << "copied from the current record";
    Field4(d, "NAME").assign("B");
    // Moving away gives up the started append. The count stays at 1, and append is refused because
    // no append is under way.
    d.top();
    EXPECT_EQ(d.recCount(), 1);
    EXPECT_EQ(d.append(), e4parm);
}

TEST_F(XbaseTest, TableShorterThanItsHeaderOpensWithItsWholeRecords) {
    Data4 d = createPoints();
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(add(d, ("P" + std::to_string(i)).c_str(), i), r4success);
    ASSERT_EQ(d.close(), r4success);
    auto bytes = fileBytes(host("pts.dbf"));
    // 0x7FFFFFF0 with its low byte first, put over the record count at byte 4.
    const unsigned char claim[] = {0xF0, 0xFF, 0xFF, 0x7F};
    std::copy(std::begin(claim), std::end(claim), bytes.begin() + 4);
    // Takes the file from 509 to 498 bytes, which leaves 18 of the last record's 28. Only two
    // whole records remain.
    bytes.resize(bytes.size() - 1 - 10); // the end mark and part of the last record
    writeFile(host("pts.dbf"), bytes);

    ASSERT_EQ(d.open(cb, "\\pts.dbf"), r4success);
    // The open itself succeeds; the session's error code is the only sign at this point that
    // records are missing.
    EXPECT_EQ(cb.errorCode, e4data) << "the loss is reported";
    EXPECT_EQ(d.recCount(), 2);
    EXPECT_EQ(d.missingRecords(), 0x7FFFFFF0 - 2);
    // The index was built with three records. Rebuilding it from the two that are left removes the
    // entry for the cut one.
    ASSERT_EQ(d.reindex(), r4success);
    ASSERT_EQ(d.bottom(), r4success);
    EXPECT_EQ(name(d), "P1");
    ASSERT_EQ(d.close(), r4success);
    EXPECT_EQ(fileBytes(host("pts.dbf")), bytes) << "only read, the file keeps its claim";

    // A store writes the table as it now is: the cut record's bytes give way to the new one.
    ASSERT_EQ(d.open(cb, "\\pts.dbf"), r4success);
    ASSERT_EQ(add(d, "P9", 9), r4success);
    ASSERT_EQ(d.close(), r4success);
    bytes = fileBytes(host("pts.dbf"));
    EXPECT_EQ(bytes[4] | bytes[5] << 8 | bytes[6] << 16 | bytes[7] << 24, 3);
    // Back to 509 bytes: the new record starts where the cut one did and covers its 18 left-over
    // bytes.
    EXPECT_EQ(bytes.size(), 32u + 4 * 32 + 1 + 263 + 3 * 28 + 1);
    ASSERT_EQ(d.open(cb, "\\pts.dbf"), r4success);
    EXPECT_EQ(d.missingRecords(), 0);
    ASSERT_EQ(d.go(3), r4success);
    EXPECT_EQ(name(d), "P9");
}

// A header that claims more records than the whole file holds, its top bit set or not: the claim
// is told, the records are read, and a store goes after them.
TEST_F(XbaseTest, AClaimBeyondTheFileIsToldAndNothingIsStoredOverTheRecords) {
    // Three of the claims have the top bit set and would be negative in a signed 32-bit count; the
    // fourth is the largest that is not.
    for (const std::uint32_t claim : {0x80000000u, 0x80000003u, 0xFFFFFFFFu, 0x7FFFFFFFu}) {
        SCOPED_TRACE(claim);
        // Each round starts without the earlier files, since create refuses to replace an existing
        // table.
        std::filesystem::remove(host("pts.dbf"));
        std::filesystem::remove(host("pts.cdx"));
        Data4 d = createPoints();
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(add(d, ("P" + std::to_string(i)).c_str(), i), r4success);
        ASSERT_EQ(d.close(), r4success);
        auto bytes = fileBytes(host("pts.dbf"));
        for (int i = 0; i < 4; ++i)
            bytes[4 + size_t(i)] = (unsigned char)(claim >> (8 * i));
        writeFile(host("pts.dbf"), bytes);

        // Cleared so that the code checked below can only come from this open and not from the
        // round before.
        cb.errorCode = r4success;
        ASSERT_EQ(d.open(cb, "\\pts.dbf"), r4success);
        EXPECT_EQ(cb.errorCode, e4data) << "the claim is told";
        EXPECT_EQ(d.recCount(), 3);
        // Widened before the subtraction, so that a claim of 0x80000000 gives 2147483645 missing
        // records and not a wrapped number.
        EXPECT_EQ(d.missingRecords(), (long long)claim - 3);
        ASSERT_EQ(add(d, "P9", 9), r4success);
        ASSERT_EQ(d.close(), r4success);
        ASSERT_EQ(d.open(cb, "\\pts.dbf"), r4success);
        EXPECT_EQ(d.missingRecords(), 0);
        ASSERT_EQ(d.recCount(), 4);
        // The first three records must still be P0 to P2, with the new one after them as number 4.
        for (long n = 1; n <= 4; ++n) {
            ASSERT_EQ(d.go(n), r4success);
            EXPECT_EQ(name(d), n < 4 ? "P" + std::to_string(n - 1) : "P9") << "record " << n;
        }
        ASSERT_EQ(d.close(), r4success);
    }
}

// Reading, seeking and moving write nothing, not even the header's date of the last change.
TEST_F(XbaseTest, ATableOnlyReadIsLeftAsItWas) {
    Data4 d = createPoints();
    ASSERT_EQ(add(d, "P1", 1), r4success);
    ASSERT_EQ(add(d, "P2", 2), r4success);
    ASSERT_EQ(d.close(), r4success);
    // With today's date left in the header, a needless rewrite on the same day would give the same
    // bytes and go unnoticed.
    const auto bytes = oldDated(host("pts.dbf"));

    ASSERT_EQ(d.open(cb, "\\pts.dbf"), r4success);
    ASSERT_EQ(d.select("NAME_TAG"), r4success);
    EXPECT_EQ(d.seek("P2"), r4success);
    EXPECT_EQ(d.top(), r4success);
    EXPECT_EQ(d.skip(5), r4eof);
    EXPECT_EQ(d.flush(), r4success);
    ASSERT_EQ(d.close(), r4success);
    EXPECT_EQ(fileBytes(host("pts.dbf")), bytes);

    ASSERT_EQ(d.open(cb, "\\pts.dbf"), r4success);
    ASSERT_EQ(d.go(1), r4success);
    Field4(d, "NUM").assignDouble(5);
    // No flush comes before it: close has to store the pending change itself.
    ASSERT_EQ(d.close(), r4success);
    const auto changed = fileBytes(host("pts.dbf"));
    // Only the three date bytes are compared, as the record has changed in either case.
    EXPECT_NE(std::vector<unsigned char>(changed.begin() + 1, changed.begin() + 4),
              std::vector<unsigned char>(bytes.begin() + 1, bytes.begin() + 4))
        << "a change dates the header";
}

// A write the disk cannot take (here the disk fills part way through one of the writes of a
// store) fails and leaves the file as it was, whichever write it is and whichever kind of table.
TEST_F(XbaseTest, AFailedWriteLeavesTheFileAsItWas) {
    // When the second write fails the record has already gone to the file, so it has to be taken
    // back; when the first fails, the header must not be touched.
    const struct {
        const char* what;
        bool append;
        int failingWrite; // 1: the record, 2: the header's count and date
    } cases[] = {{"append, record", true, 1},
                 {"append, header", true, 2},
                 {"rewrite, record", false, 1},
                 {"rewrite, header", false, 2}};
    for (const int compatibility : {code4foxpro30, 0})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (compatibility ? ", FoxPro" : ", dBASE III"));
            cb.compatibility = compatibility;
            std::filesystem::remove(host("pts.dbf"));
            static const FIELD4INFO fields[] = {{"NAME", 'C', 10, 0, 0}, {"NUM", 'N', 8, 2, 0}, {}};
            Data4 d;
            ASSERT_EQ(d.create(cb, "\\pts.dbf", fields), r4success);
            ASSERT_EQ(add(d, "P1", 1), r4success);
            ASSERT_EQ(add(d, "P2", 2), r4success);
            ASSERT_EQ(d.close(), r4success);
            const auto bytes = oldDated(host("pts.dbf"));
            ASSERT_EQ(d.open(cb, "\\pts.dbf"), r4success);

            int writes = 0;
            // The conditions are tested in order, so the counter grows only for writes to this
            // table. An error number makes that step fail, and 0 lets it go ahead.
            pl::sys::SetDurableFaultHook([&](pl::sys::DurableStep step, const std::filesystem::path& file) {
                return step == pl::sys::DurableStep::Write && file == host("pts.dbf") &&
                               ++writes == c.failingWrite
                           ? ENOSPC
                           : 0;
            });
            int rc = r4success;
            if (c.append) {
                rc = add(d, "P3", 3);
            } else {
                EXPECT_EQ(d.go(2), r4success);
                Field4(d, "NUM").assignDouble(7);
                rc = d.flush();
            }
            // Removed before the retry, and before the counter and the case it refers to go out of
            // scope.
            pl::sys::SetDurableFaultHook({});
            EXPECT_EQ(rc, e4write);
            EXPECT_EQ(fileBytes(host("pts.dbf")), bytes);
            // Drops the values that could not be stored, so that the retry starts from the record
            // as it is in the file.
            d.refreshRecord();
            EXPECT_EQ(d.recCount(), 2);

            // Both branches end in a result code: the comma runs the assignment first and then
            // answers what flush gives.
            ASSERT_EQ(c.append ? add(d, "P3", 3) : (Field4(d, "NUM").assignDouble(7), d.flush()), r4success)
                << "the next write works";
            ASSERT_EQ(d.close(), r4success);
            ASSERT_EQ(d.open(cb, "\\pts.dbf"), r4success);
            ASSERT_EQ(d.recCount(), c.append ? 3 : 2);
            ASSERT_EQ(d.go(2), r4success);
            EXPECT_EQ(name(d), "P2");
            EXPECT_DOUBLE_EQ(Field4(d, "NUM").getDouble(), c.append ? 2 : 7);
            d.close();
        }
}

// A table opened only for reading (a write-protected card) that another process changes: a
// refresh reads the changes, a record renamed in place and one appended, in record order and
// along the name tag. The reader runs in a child, whose read-only view goes with it.
TEST_F(XbaseTest, ARefreshReadsWhatAnotherProcessChanged) {
    Data4 d = createPoints();
    ASSERT_EQ(add(d, "P1", 1), r4success);
    ASSERT_EQ(add(d, "P2", 2), r4success);
    ASSERT_EQ(d.close(), r4success);
    // One pipe for each direction, as both sides have to wait for the other in turn.
    int toChild[2], toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    const auto say = [](int fd, char what) { return ::write(fd, &what, 1) == 1; };
    // Answers 0 when the other side has closed its end, so a process that stops early does not
    // leave its partner waiting.
    const auto hear = [](int fd) {
        char what = 0;
        return ::read(fd, &what, 1) == 1 ? what : '\0';
    };
    // The table is closed before the fork, so the two processes share no open handle. Each side
    // then closes the pipe ends it does not use; otherwise a read could not see that the other
    // side has gone.
    const pid_t reader = fork();
    ASSERT_GE(reader, 0);
    if (reader == 0) {
        ::close(toChild[1]);
        ::close(toParent[0]);
        // Sends m when the file cannot be protected, which the parent turns into a skipped test.
        // The child leaves by _exit throughout, so the fixture's clean-up and the test runner's
        // reporting happen only in the parent.
        if (!read_only::Protect(root_, host("pts.dbf"))) _exit(say(toParent[1], 'm') ? 0 : 1);
        std::error_code ignored; // on the read-only mount
        // The child opens the table in a session of its own instead of the copy of cb it got from
        // the fork.
        Code4 own;
        Data4 table;
        const bool opened = table.open(own, "\\pts.dbf") == r4success && table.readOnly();
        // Done after the open, so the table stays read-only for the child while the file's mode
        // cannot keep the parent from writing. On a read-only mount the call fails, and the error
        // is ignored.
        std::filesystem::permissions(host("pts.dbf"), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ignored);
        // The names in record order, then along the tag.
        const auto names = [&] {
            std::string seen;
            table.select();
            for (int rc = table.top(); rc == r4success; rc = table.skip(1))
                seen += name(table) + " ";
            seen += "|";
            table.select("NAME_TAG");
            for (int rc = table.top(); rc == r4success; rc = table.skip(1))
                seen += " " + name(table);
            return seen;
        };
        // What the child must see at first, after the rename and after the append. P7 stays first
        // in record order but moves behind the others along the tag.
        const char* const expected[] = {"P1 P2 | P1 P2", "P7 P2 | P2 P7", "P7 P2 P3 | P2 P3 P7"};
        for (const char* want : expected) {
            if (want != expected[0]) {
                if (hear(toChild[0]) != 'c') _exit(2);
                // Record 2 is the one the parent leaves alone. Refreshing it must still bring in
                // the changes made to the records around it.
                table.go(2);
                if (table.refreshRecord() != r4success || name(table) != "P2") _exit(3);
            }
            const std::string seen = opened ? names() : "not opened for reading only";
            if (seen != want) {
                // The text tells what was read, and the exit code tells which step ended the
                // child: 2 for a missing message, 3 for the refresh, 4 for the names, 5 for a
                // failed answer.
                std::fprintf(stderr, "read \"%s\", not \"%s\"\n", seen.c_str(), want);
                _exit(4);
            }
            if (!say(toParent[1], 'r')) _exit(5);
        }
        _exit(0);
    }
    ::close(toChild[0]);
    ::close(toParent[1]);
    // The other process renames a record and then appends one, each once the reader has read.
    const char heard = hear(toParent[0]);
    // From here until waitpid the checks are EXPECT, because a failed ASSERT would return with the
    // pipes open and the child not waited for.
    if (heard == 'r') {
        EXPECT_EQ(d.open(cb, "\\pts.dbf"), r4success);
        EXPECT_EQ(d.go(1), r4success);
        Field4(d, "NAME").assign("P7");
        EXPECT_EQ(d.flush(), r4success);
        if (say(toChild[1], 'c') && hear(toParent[0]) == 'r') {
            EXPECT_EQ(add(d, "P3", 3), r4success);
            EXPECT_EQ(d.flush(), r4success);
            // Waits for the child's last reading before the table is closed.
            if (say(toChild[1], 'c')) hear(toParent[0]);
        }
        d.close();
    }
    ::close(toChild[1]);
    ::close(toParent[0]);
    int status = 0;
    ASSERT_EQ(waitpid(reader, &status, 0), reader);
    // Comes after waitpid, so that a skipped test has collected its child too.
    if (heard == 'm') GTEST_SKIP() << "no mount namespace here";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(XbaseTest, TagOfJoinedTextsKeysBothParts) {
    static const FIELD4INFO fields[] = {{"FIG", 'N', 16, 0, 0}, {"NODE", 'N', 16, 0, 0}, {}};
    static const TAG4INFO tags[] = {{"SEG", "STR(FIG,16,0) + STR(NODE,16,0)", ".NOT. DELETED()", 0, 0}, {}};
    Data4 d;
    ASSERT_EQ(d.create(cb, "\\fig.dbf", fields, tags), r4success);
    // The first pair is spelled out because it gives the list its type. The order of storing
    // differs from the order of the keys, which is 1 and 3, 1 and 7, 2 and 1.
    for (auto [fig, node] : {std::pair{2, 1}, {1, 7}, {1, 3}}) {
        d.appendStart();
        d.blank();
        Field4(d, "FIG").assignLong(fig);
        Field4(d, "NODE").assignLong(node);
        ASSERT_EQ(d.append(), r4success);
    }
    ASSERT_EQ(d.select("SEG"), r4success);
    // Both numbers are padded to 16 characters, 32 in all. Figure 1 alone would stop at node 3, so
    // finding 7 shows that the second half counts.
    ASSERT_EQ(d.seek("               1               7"), r4success);
    EXPECT_EQ(Field4(d, "NODE").getLong(), 7);
    ASSERT_EQ(d.top(), r4success);
    EXPECT_EQ(Field4(d, "NODE").getLong(), 3);
}

// Records rewritten and appended after the build move in every tag, ascending and descending,
// as a build from scratch would order them.
TEST_F(XbaseTest, TagsFollowRewrittenAndAppendedRecords) {
    static const FIELD4INFO fields[] = {{"NAME", 'C', 6, 0, 0}, {"NUM", 'N', 8, 2, 0}, {}};
    // BY_NAME has no filter and goes up; the last value of BY_NUM makes it go down. Neither is
    // unique, so equal keys are allowed.
    static const TAG4INFO tags[] = {
        {"BY_NAME", "NAME", "", 0, 0}, {"BY_NUM", "NUM", ".NOT. DELETED()", 0, 1}, {}};
    Data4 d;
    ASSERT_EQ(d.create(cb, "\\moves.dbf", fields, tags), r4success);
    // The fixed seed gives the same sequence of stores on each run.
    std::mt19937 rng(3);
    std::vector<std::pair<std::string, long>> records; // name, number, by record number - 1
    // A number one past the last record appends; a lower one rewrites that record. The list in
    // memory is changed only after the table has accepted the store, so the two stay in step.
    auto store = [&](long recno) {
        const std::string name = std::to_string(rng() % 50);
        const long num = long(rng() % 40);
        if (recno > long(records.size())) {
            d.appendStart();
            d.blank();
        } else {
            ASSERT_EQ(d.go(recno), r4success);
        }
        Field4(d, "NAME").assign(name.c_str());
        Field4(d, "NUM").assignLong(num);
        if (recno > long(records.size())) {
            ASSERT_EQ(d.append(), r4success);
            records.emplace_back(name, num);
        } else {
            // A move by zero stays on the record. It must succeed with the rewritten values in the
            // buffer, and they must have reached both tags by the time walk reads them.
            ASSERT_EQ(d.skip(0), r4success);
            records[size_t(recno - 1)] = {name, num};
        }
    };
    auto walk = [&](const char* tag) {
        std::vector<long> order;
        d.select(tag);
        for (int rc = d.top(); rc == r4success; rc = d.skip())
            order.push_back(d.recNo());
        return order;
    };
    auto expected = [&](bool byName) {
        std::vector<long> order(records.size());
        std::iota(order.begin(), order.end(), 1L);
        // There are only 50 names and 40 numbers for 200 records and more, so many keys are equal.
        // The stable sort keeps those in order of record number, for the descending tag as well.
        std::stable_sort(order.begin(), order.end(), [&](long a, long b) {
            const auto& x = records[size_t(a - 1)];
            const auto& y = records[size_t(b - 1)];
            return byName ? x.first + std::string(6 - x.first.size(), ' ') <
                                y.first + std::string(6 - y.first.size(), ' ')
                          : x.second > y.second;
        });
        return order;
    };
    for (long recno = 1; recno <= 200; ++recno)
        store(recno);
    ASSERT_EQ(d.reindex(), r4success);
    // Most stores rewrite a record, some append one.
    for (int i = 0; i < 300; ++i)
        store(rng() % 4 == 0 ? long(records.size()) + 1 : long(rng() % records.size()) + 1);
    // The first pair of checks covers tags changed record by record, the second the same tags
    // built from scratch; both must give the same order.
    EXPECT_EQ(walk("BY_NAME"), expected(true));
    EXPECT_EQ(walk("BY_NUM"), expected(false));
    ASSERT_EQ(d.reindex(), r4success);
    EXPECT_EQ(walk("BY_NAME"), expected(true));
    EXPECT_EQ(walk("BY_NUM"), expected(false));
}

// A walk along a tag whose order is not the file's reads its records ahead; records rewritten on
// the way read as written when the walk comes back over them, both ways.
TEST_F(XbaseTest, AWalkAlongATagReadsWhatWasWrittenOnTheWay) {
    Data4 d = createPoints();
    constexpr long kCount = 1500; // several reads ahead, each larger than the last
    std::vector<long> names(kCount);
    std::iota(names.begin(), names.end(), 1L);
    // A shuffled order of storing makes the tag jump about in the file.
    std::shuffle(names.begin(), names.end(), std::mt19937(11));
    // Sorted as text, like the tag: 10 comes before 2. The map therefore gives the expected order
    // directly.
    std::map<std::string, long> numOf; // by name
    for (long n : names) {
        ASSERT_EQ(add(d, std::to_string(n).c_str(), double(n)), r4success);
        numOf[std::to_string(n)] = n;
    }
    d.select("NAME_TAG");
    auto walk = [&](bool forward, bool rewrite) {
        std::vector<std::pair<std::string, long>> seen; // name, number
        for (int rc = forward ? d.top() : d.bottom(); rc == r4success; rc = d.skip(forward ? 1 : -1)) {
            const std::string n = name(d);
            seen.emplace_back(n, Field4(d, "NUM").getLong());
            // Changes every seventh number, 7 becoming 100007. The name, which is the key, stays
            // as it was, so the walk's order does not shift under it.
            if (rewrite && std::stol(n) % 7 == 0) {
                Field4(d, "NUM").assignLong(std::stol(n) + 100000);
                numOf[n] = std::stol(n) + 100000;
            }
        }
        return seen;
    };
    auto expected = [&](bool forward) {
        std::vector<std::pair<std::string, long>> order(numOf.begin(), numOf.end());
        if (!forward) std::reverse(order.begin(), order.end());
        return order;
    };
    EXPECT_EQ(walk(true, false), expected(true));
    // The result is not used, because the numbers were noted before they were rewritten. The walks
    // after it, backward and then forward, must show the new ones.
    walk(true, true);
    EXPECT_EQ(walk(false, false), expected(false));
    EXPECT_EQ(walk(true, false), expected(true));
}

// A walk along a tag that follows the file reads it on chunk by chunk, past chunks' ends and
// past a record whose key moved it elsewhere in the tag, both ways.
TEST_F(XbaseTest, AWalkAlongATagThatFollowsTheFileReadsEveryRecord) {
    Data4 d = createPoints();
    constexpr long kCount = 20000; // two chunks of the file and more
    char text[16];
    for (long n = 1; n <= kCount; ++n) {
        // Zeros in front make text order equal to number order, so the tag runs through the file
        // from start to end.
        std::snprintf(text, sizeof text, "%06ld", n);
        ASSERT_EQ(add(d, text, double(n)), r4success);
    }
    ASSERT_EQ(d.go(5000), r4success);
    // A letter sorts after the digits, so record 5000 moves to the end of the tag while it stays
    // in its place in the file.
    Field4(d, "NAME").assign("Z");
    ASSERT_EQ(d.flush(), r4success);
    std::vector<long> order(kCount);
    std::iota(order.begin(), order.end(), 1L);
    // Index 4999 holds 5000. The rotation takes it to the back and moves 5001 to 20000 one place
    // forward.
    std::rotate(order.begin() + 4999, order.begin() + 5000, order.end()); // 5000 now sorts last
    d.select("NAME_TAG");
    for (const bool forward : {true, false}) {
        std::vector<long> seen;
        for (int rc = forward ? d.top() : d.bottom(); rc == r4success; rc = d.skip(forward ? 1 : -1)) {
            seen.push_back(Field4(d, "NUM").getLong());
            // Each record's number was stored in NUM, so this catches a walk that reports one
            // position but has read another record.
            ASSERT_EQ(d.recNo(), seen.back());
        }
        // Turned round so that both directions compare with the same list.
        if (!forward) std::reverse(seen.begin(), seen.end());
        EXPECT_EQ(seen, order) << (forward ? "forward" : "backward");
    }
}
