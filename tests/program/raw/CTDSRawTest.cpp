/*
 * Drives a CTDSRaw object against real files and compares the bytes on disk, in both the plain
 * text (.raw) and the enciphered (.rae) form. The file tests usually name a file through UseRaw,
 * write records or replace the content with editor rows through BackupFile, then look at the
 * result with ReadBytes, Lines and Files. Writing calls answer 1 for success and 0 for failure.
 * The field and angle tests call static functions and need no file. Encoding and angle unit are
 * set on app before the call they steer. File size limits and the fault hook act on the whole
 * process, so a test that sets one also takes it away again.
 */
#include "RawTestSupport.h"
#include "platform/system/FileReplacement.h"
#include "program/raw/CRawFileReader.h"
#include "tests/support/FileSizeLimit.h"

#include <cmath>
#include <csignal>
#include <sys/resource.h>
#include <thread>

namespace {

// Puts a zero byte after each input byte, so "DP" becomes 44 00 50 00. This is right only for
// plain ASCII input; the byte order mark is left to the caller.
std::string utf16(const std::string& ascii) {
    std::string out;
    for (const char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

const std::string kUtf8Mark = "\xEF\xBB\xBF";
const std::string kUtf16Mark = "\xFF\xFE";

} // namespace

// Writing with no file named, or with one that could not be opened, must answer 0 and create
// nothing on disk.
TEST_F(RawFileTest, WithoutRawFileNothingIsWritten) {
    EXPECT_EQ(raw.WriteDeletePoint(L"7"), 0);
    EXPECT_EQ(raw.WriteStorePoint(MakePnt(L"1", 1, 2, 3)), 0);
    // A file that cannot be opened keeps its path, so that its lost records are told.
    EXPECT_EQ(raw.OpenAndReplay(L"\\missing\\job.raw", 1), 0);
    EXPECT_EQ(raw.GetPath(), L"\\missing\\job.raw");
    EXPECT_EQ(raw.WriteDeletePoint(L"7"), 0);
    EXPECT_TRUE(Files().empty());
}

// Appending one record to each kind of existing file, and to new files under each setting.
TEST_F(RawFileTest, AppendKeepsOrMakesTheFilesEncoding) {
    struct Case {
        const char* what;
        const char* name;
        UINT setting;
        // Empty means the file must not exist beforehand, so the record goes to a new file.
        std::string before;
        std::string after;
    };
    // The record that WriteDeletePoint(L"7") produces, with its line end. Each expected result is
    // the old content, converted where needed, followed by this.
    const std::string record = "DP,PN7\r\n";
    const Case cases[] = {
        {"new file, setting UTF-8", "a.raw", 2, "", kUtf8Mark + record},
        {"new file, setting UTF-16LE", "b.raw", 3, "", kUtf16Mark + utf16(record)},
        {"UTF-16LE file, setting UTF-8", "c.raw", 2, kUtf16Mark + utf16("DP,PN1\r\n"),
         kUtf16Mark + utf16("DP,PN1\r\n" + record)},
        {"UTF-8 file, setting UTF-16LE", "d.raw", 3, kUtf8Mark + "DP,PN1\r\n",
         kUtf8Mark + "DP,PN1\r\n" + record},
        {"8-bit file is converted first", "e.RAW", 3, "DP,PNcaf\xE9\r\nDP,PN2\r\n",
         kUtf8Mark + "DP,PNcaf\xC3\xA9\r\nDP,PN2\r\n" + record},
    };
    // The same raw object goes through all the cases, so an encoding kept from the file before
    // would show up as wrong bytes in the next one.
    for (const Case& c : cases) {
        app.SetEncoding(c.setting);
        if (!c.before.empty()) WriteBytes(c.name, c.before);
        UseRaw(c.name);
        EXPECT_EQ(raw.WriteDeletePoint(L"7"), 1) << c.what;
        EXPECT_EQ(ReadBytes(c.name), c.after) << c.what;
    }
    // The conversion left no temporary copy behind.
    for (const std::string& name : Files())
        EXPECT_EQ(name.find(".raw1"), std::string::npos) << name;
}

TEST_F(RawFileTest, EightBitFileIsConvertedOnce) {
    WriteBytes("job.raw", "--caf\xE9\r\n");
    UseRaw("job.raw");
    // Nothing has been written yet, so the conversion has to happen while the file is being
    // opened.
    EXPECT_EQ(raw.GetEncoding(), CTDSRaw::EncodingUtf8);
    raw.WriteNoteText(L"\u00e9t\u00e9");
    raw.WriteNoteText(L"two");
    // A second conversion would take the bytes C3 A9 for two 8-bit characters and encode each
    // again. The exact comparison catches that, and also a second mark.
    EXPECT_EQ(ReadBytes("job.raw"), kUtf8Mark + "--caf\xC3\xA9\r\n--\xC3\xA9t\xC3\xA9\r\n--two\r\n");
    EXPECT_EQ(Files(), std::vector<std::string>{"job.raw"});
}

TEST_F(RawFileTest, EncipheredFileIsNeverConverted) {
    // The length is given because the text holds a zero byte, where a plain C string would end.
    // The literal is split because A to F are hex digits and would otherwise be read as part of
    // the \x00 escape.
    const std::string old("\x08\x00"
                          "ABCDEFGH",
                          10);
    WriteBytes("job.rae", old);
    UseRaw("job.rae");
    // The call reports success for an enciphered file although it leaves the bytes alone.
    EXPECT_EQ(raw.ConvertToUtf8(), 1);
    EXPECT_EQ(ReadBytes("job.rae"), old);
    EXPECT_EQ(raw.WriteDeletePoint(L"7"), 1);
    EXPECT_EQ(ReadBytes("job.rae").substr(0, old.size()), old);
    // The added record is a two-byte length and one 8-byte block, which is enough for the six
    // characters of "DP,PN7".
    EXPECT_EQ(ReadBytes("job.rae").size(), old.size() + 2 + 8);
}

// Records of 13 and 16 characters and one with a character above U+00FF, checked against blocks
// built by an independent Blowfish (tests/data/raw/make-enciphered.py).
TEST_F(RawFileTest, EncipheredRecordsMatchIndependentBlocks) {
    UseRaw("job.rae");
    EXPECT_EQ(raw.WriteDeletePoint(L"12345678"), 1);
    EXPECT_EQ(raw.WriteDeletePoint(L"12345678901"), 1);
    EXPECT_EQ(raw.WriteDeletePoint(L"\u0141"), 1);
    std::ifstream in(std::filesystem::path(PL_TEST_DATA) / "raw" / "enciphered.rae", std::ios::binary);
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string written = ReadBytes("job.rae");
    EXPECT_EQ(written, expected);
    // Stops here on a short file, because substr throws when its start lies beyond the end.
    ASSERT_GE(written.size(), 20u);
    // The length is stored low byte first and counts the enciphered bytes. "DP,PN12345678" has 13
    // characters and is filled up to 16, so the second record starts at 2 + 16 = 18.
    // "DP,PN12345678901" has exactly 16 and gets no extra block.
    EXPECT_EQ(written.substr(0, 2), std::string("\x10\x00", 2));
    EXPECT_EQ(written.substr(18, 2), std::string("\x10\x00", 2));
}

// The form comes from the file's name at every open: a fresh object opens an enciphered file
// enciphered, and a text file opened after an enciphered one is written as text.
TEST_F(RawFileTest, EachOpenTakesTheFormFromTheFileName) {
    // The extension is in capitals here, which must select the enciphered form just as .rae does.
    UseRaw("job.RAE");
    ASSERT_EQ(raw.WriteDeletePoint(L"12345678"), 1);
    CTDSRaw restarted;
    ASSERT_EQ(restarted.OpenAndReplay(L"\\job.RAE", 1), 1);
    ASSERT_EQ(restarted.WriteDeletePoint(L"12345678901"), 1);
    std::ifstream in(std::filesystem::path(PL_TEST_DATA) / "raw" / "enciphered.rae", std::ios::binary);
    const std::string fixture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The first two records take 2 + 16 bytes each, hence 36. The third record of the fixture is
    // not written in this test.
    EXPECT_EQ(ReadBytes("job.RAE"), fixture.substr(0, 36));

    UseRaw("other.raw");
    ASSERT_EQ(raw.WriteDeletePoint(L"7"), 1);
    EXPECT_EQ(ReadBytes("other.raw"), kUtf8Mark + "DP,PN7\r\n");
}

TEST_F(RawFileTest, EditorSavesMakeNumberedBackups) {
    UseRaw("job.raw");
    raw.WriteDeletePoint(L"1");
    services.hasEditorRows = true;
    services.editorRows = {L"DP,PN2", L"--edited"};
    EXPECT_EQ(raw.BackupFile(nullptr), 1);
    services.editorRows = {L"DP,PN3"};
    EXPECT_EQ(raw.BackupFile(nullptr), 1);
    EXPECT_EQ(Files(), (std::vector<std::string>{"job.raw", "job_bak1.raw", "job_bak2.raw"}));
    EXPECT_EQ(Lines("job_bak1.raw"), std::vector<std::string>{"DP,PN1"});
    EXPECT_EQ(Lines("job_bak2.raw"), (std::vector<std::string>{"DP,PN2", "--edited"}));
    EXPECT_EQ(ReadBytes("job.raw"), kUtf8Mark + "DP,PN3\r\n");
}

TEST_F(RawFileTest, EncipheredFileIsRewrittenEnciphered) {
    UseRaw("job.rae");
    raw.WriteDeletePoint(L"12345678");
    const std::string before = ReadBytes("job.rae");
    services.hasEditorRows = true;
    services.editorRows = {L"DP,PN12345678901", L"DP,PN\u0141"};
    EXPECT_EQ(raw.BackupFile(nullptr), 1);
    EXPECT_EQ(ReadBytes("job_bak1.rae"), before);
    std::ifstream in(std::filesystem::path(PL_TEST_DATA) / "raw" / "enciphered.rae", std::ios::binary);
    const std::string fixture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The editor rows are the second and third fixture records. Their bytes match although the
    // first record is gone, so a record's enciphering must not depend on the records before it.
    EXPECT_EQ(ReadBytes("job.rae"), fixture.substr(before.size()));
    EXPECT_EQ(Files(), (std::vector<std::string>{"job.rae", "job_bak1.rae"}));
}

// A rewrite of either form is renamed into place and its folder synced, and a folder that cannot
// be synced makes the rewrite fail: the new file may not survive a power loss.
TEST_F(RawFileTest, RewritesReachStorageWithTheirFolder) {
    using pl::sys::DurableStep;
    for (const char* name : {"job.raw", "job.rae"}) {
        SCOPED_TRACE(name);
        UseRaw(name);
        raw.WriteDeletePoint(L"1");
        services.hasEditorRows = true;
        services.editorRows = {L"DP,PN2"};
        std::vector<DurableStep> steps;
        // The hook captures this by reference, so changing it later makes the folder sync fail
        // without installing a new hook.
        int folderError = 0;
        pl::sys::SetDurableFaultHook([&](DurableStep step, const std::filesystem::path& file) {
            // Steps for other files, such as the numbered backup, pass without being recorded;
            // otherwise the expected list would not match.
            if (file.filename() != name) return 0;
            steps.push_back(step);
            return step == DurableStep::SyncFolder ? folderError : 0;
        });
        const int written = raw.BackupFile(nullptr);
        // A rewrite that changes nothing leaves the file alone; this one holds another point.
        services.editorRows = {L"DP,PN3"};
        folderError = EIO;
        const int unsynced = raw.BackupFile(nullptr);
        // The hook refers to locals of this loop pass, so it has to be removed before they go out
        // of scope.
        pl::sys::SetDurableFaultHook({});
        EXPECT_EQ(written, 1);
        EXPECT_EQ(unsynced, 0);
        // Both rewrites reach the rename and then the folder sync. The second one answers 0
        // because of the sync alone, when the rename step has already been let through.
        EXPECT_EQ(steps, (std::vector<DurableStep>{DurableStep::Rename, DurableStep::SyncFolder,
                                                   DurableStep::Rename, DurableStep::SyncFolder}));
        raw.Close();
    }
}

TEST_F(RawFileTest, FailedRewriteKeepsTheRawFile) {
    UseRaw("job.raw");
    raw.WriteDeletePoint(L"1");
    const std::string before = ReadBytes("job.raw");
    // Without editor rows the call fails before it makes a backup, so the folder still holds one
    // file.
    EXPECT_EQ(raw.BackupFile(nullptr), 0) << "no editor rows";
    EXPECT_EQ(Files(), std::vector<std::string>{"job.raw"});

    services.hasEditorRows = true;
    // 200 rows of 1000 characters need more than 200000 bytes, twice the limit set below, so the
    // rewrite runs out of room partway. The small backup still fits.
    services.editorRows.assign(200, CString(L'x', 1000));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the code under test can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, since an unprivileged process could not raise the hard limit
    // again.
    small.rlim_cur = 100000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int result = raw.BackupFile(nullptr);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadBytes("job.raw"), before);
    // The backup made before the failed rewrite stays, and no half-written copy is left beside it.
    EXPECT_EQ(Files(), (std::vector<std::string>{"job.raw", "job_bak1.raw"}));
}

TEST_F(RawFileTest, FailedAppendIsReported) {
    UseRaw("job.raw");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The first note takes 3 bytes of mark, 2 of "--", 900 of text and 2 of line end, 907 in all,
    // and fits. The second would need 904 more and crosses the limit.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int first = raw.WriteNoteText(CString(L'a', 900));
    const int second = raw.WriteNoteText(CString(L'b', 900));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

// A file held open through a full disk: the record that failed is reported and left out whole,
// and once there is room again the next one is reported written and reads back.
TEST_F(RawFileTest, AFailedFlushIsReportedOnceAndTheNextRecordIsWritten) {
    for (const char* name : {"job.raw", "job.rae"}) {
        SCOPED_TRACE(name);
        UseRaw(name);
        // Holds the file open across the writes, so the failure and the recovery happen on the
        // same open file.
        ASSERT_EQ(raw.Open(1), 1);
        ASSERT_EQ(raw.WriteDeletePoint(L"1"), 1);
        const std::string before = ReadBytes(name);
        int failed = 0;
        {
            // Leaves room for 10 more bytes, so the start of the record could reach the disk
            // before the write fails. The limit ends with this block.
            FileSizeLimit full(before.size() + 10);
            failed = raw.WriteNoteText(CString(L'b', 200));
        }
        EXPECT_EQ(failed, 0);
        EXPECT_EQ(ReadBytes(name), before) << "no torn piece of the failed record";
        EXPECT_EQ(raw.WriteDeletePoint(L"2"), 1);
        EXPECT_EQ(raw.WriteDeletePoint(L"3"), 1);
        EXPECT_EQ(raw.Close(), 1);
        std::vector<CString> records;
        CRawFileReader reader;
        ASSERT_TRUE(raw.OpenReader(CString(L"\\") + CString(name), reader));
        CString record;
        // Reading stops at the first result that is not a record, so a damaged spot in the middle
        // would show as a shorter list.
        while (reader.Read(record) == CRawFileReader::kRecord)
            records.push_back(record);
        EXPECT_EQ(records, (std::vector<CString>{L"DP,PN1", L"DP,PN2", L"DP,PN3"}));
        raw.Reset();
    }
}

TEST_F(RawFileTest, FieldsByIndexAndTag) {
    const CString ss = L"SS,OP1,FP2,AR90.3000,ZE90.0000,SD10.0000,--tree\r\n";
    struct Case {
        const CString record;
        int index;
        const wchar_t* tag;
        // With 1 the field's tag must match, ignoring case. A mismatch still hands out the text
        // after the tag but answers 0, as asking for OP at field 2 of "FP2" shows.
        int tagCheck;
        const wchar_t* out;
        int result;
    };
    // Empty fields are not counted: in "BK,,OP1,,BP2" field 2 is BP2. In a note field 0 is "--"
    // and a later index gives the whole text, commas included. A line end closes the record, so
    // "\r\nSS" reads like an empty one, which answers 1 with empty text.
    const Case cases[] = {
        {ss, 2, L"FP", 1, L"2", 1},
        {ss, 2, L"OP", 1, L"2", 0},
        {ss, 6, L"--", 1, L"tree", 1},
        {ss, 2, L"fp", 1, L"2", 1},
        {ss, 0, L"", 0, L"SS", 1},
        {ss, 3, L"", 0, L"AR90.3000", 1},
        {ss, 7, L"", 1, L"", 0},
        {L"BK,,OP1,,BP2", 2, L"BP", 1, L"2", 1},
        {L"--a note, with comma", 0, L"", 1, L"--", 1},
        {L"--a note, with comma", 3, L"", 1, L"a note, with comma", 1},
        {L"", 1, L"OP", 1, L"", 1},
        {L"\r\nSS", 1, L"OP", 1, L"", 1},
        {L",,,", 0, L"", 0, L"", 0},
    };
    for (const Case& c : cases) {
        // Starts with old text to show that it is replaced even when the answer is 0.
        CString out = L"old";
        EXPECT_EQ(CTDSRaw::GetTextField(c.record, c.index, c.tag, out, c.tagCheck), c.result)
            << c.record << c.index;
        EXPECT_EQ(out, c.out) << c.record << c.index;
    }
}

// The field reader meets whatever a damaged or foreign file holds.
TEST_F(RawFileTest, FieldsOfRandomRecords) {
    // A fixed seed repeats the same records on each run with the same library, so a failure can be
    // reproduced.
    unsigned seed = 25;
    // Commas, dashes and line ends are there because they steer the field reader. The draw below
    // leaves out the closing null of this array.
    const wchar_t alphabet[] = L",,--\r\nAZ09.- ~\u00e9";
    for (int n = 0; n < 2000; ++n) {
        CString record;
        const int length = int(rand_r(&seed) % 40);
        for (int i = 0; i < length; ++i)
            record += alphabet[rand_r(&seed) % (sizeof alphabet / sizeof alphabet[0] - 1)];
        // Runs from below the first field to well past what these short records usually hold.
        for (int index = -1; index < 12; ++index) {
            CString text;
            double number = 0.0;
            int count = 0;
            CTDSRaw::GetTextField(record, index, L"AZ", text, index & 1);
            EXPECT_EQ(text.Find(L'\n'), -1);
            CTDSRaw::GetDoubleField(record, index, L"", number, 1);
            CTDSRaw::GetIntField(record, index, L"", count, 0);
            EXPECT_TRUE(std::isfinite(number));
        }
    }
}

TEST_F(RawFileTest, NumberFieldsKeepTheOldValueWhenNothingIsThere) {
    const CString record = L"LS,HI1.500,HR,XXabc,NNnan,BG99999999999999";
    double height = 7.0;
    int count = 7;
    EXPECT_EQ(CTDSRaw::GetDoubleField(record, 1, L"HI", height, 1), 1);
    EXPECT_DOUBLE_EQ(height, 1.5);
    EXPECT_EQ(CTDSRaw::GetDoubleField(record, 2, L"HR", height, 1), 0);
    EXPECT_EQ(CTDSRaw::GetDoubleField(record, 3, L"XX", height, 1), 0);
    // The C library's number parsers accept "nan", so a plain conversion would let it through as a
    // value.
    EXPECT_EQ(CTDSRaw::GetDoubleField(record, 4, L"NN", height, 1), 0);
    EXPECT_DOUBLE_EQ(height, 1.5);
    // The integer reader takes "1.500" as 1, dropping the decimals.
    EXPECT_EQ(CTDSRaw::GetIntField(record, 1, L"HI", count, 1), 1);
    EXPECT_EQ(count, 1);
    // The number does not fit in a 32-bit int; the call answers 0 and count stays 1 instead of
    // taking a wrapped value.
    EXPECT_EQ(CTDSRaw::GetIntField(record, 5, L"BG", count, 1), 0);
    EXPECT_EQ(CTDSRaw::GetIntField(record, 9, L"", count, 1), 0);
    EXPECT_EQ(count, 1);
}

TEST_F(RawFileTest, AnglesInEachUnitFamily) {
    struct Case {
        int unit;
        double angle;
        int decimals;
        const wchar_t* text;
    };
    // 90 degrees 30 minutes 15.27 seconds, held as decimal degrees.
    const double dms = 90.0 + 30.0 / 60.0 + 15.27 / 3600.0;
    // Sexagesimal texts put minutes and seconds as digits after the point. With -1 decimals the
    // seconds get one, so 15.27 becomes 15.3 and the text 90.30153; with 2 it is 90.301527.
    // Rounding has to carry: 10 degrees 59 minutes 59.96 seconds becomes 11.00000, never 60
    // seconds. Undefined and non-finite angles give empty text, and so does unit 22 even for 90.
    const Case cases[] = {
        {8, dms, -1, L"90.30153"},
        {8, 5.0 + 4.0 / 60.0 + 3.0 / 3600.0, -1, L"5.04030"},
        {6, dms, 2, L"90.301527"},
        {7, -dms, 0, L"-90.3015"},
        {26, 10.0 + 59.0 / 60.0 + 59.96 / 3600.0, -1, L"11.00000"},
        {8, UNDEFINED_VALUE, -1, L""},
        {8, std::numeric_limits<double>::infinity(), -1, L""},
        {11, 180.0, -1, L"3.141593"},
        {12, 90.0, -1, L"100.00000"},
        {11, UNDEFINED_VALUE, -1, L""},
        {12, UNDEFINED_VALUE, -1, L""},
        {12, std::numeric_limits<double>::quiet_NaN(), -1, L""},
        {22, 90.0, -1, L""},
    };
    for (const Case& c : cases) {
        app.utility.SetUnitAng(c.unit, 0);
        EXPECT_EQ(CTDSRaw::FormatAngle(c.angle, c.decimals), c.text) << c.unit << " " << c.angle;
    }
}

TEST_F(RawFileTest, AnglesReadBackToDecimalDegrees) {
    app.utility.SetUnitAng(8, 0);
    EXPECT_NEAR(CTDSRaw::AngleFromRaw(90.30153), 90.0 + 30.0 / 60.0 + 15.3 / 3600.0, 1e-9);
    EXPECT_NEAR(CTDSRaw::AngleFromRaw(5.0403), 5.0 + 4.0 / 60.0 + 3.0 / 3600.0, 1e-9);
    // Values whose binary form lies just below the written digits read as written.
    EXPECT_NEAR(CTDSRaw::AngleFromRaw(45.3), 45.5, 1e-9);
    EXPECT_NEAR(CTDSRaw::AngleFromRaw(5.05), 5.0 + 5.0 / 60.0, 1e-9);
    // The sign covers the whole angle: 12 + 30/60 + 45/3600 = 12.5125, then negated. Adding the
    // minutes to -12 would give a wrong result.
    EXPECT_NEAR(CTDSRaw::AngleFromRaw(-12.3045), -12.5125, 1e-9);
    EXPECT_NEAR(CTDSRaw::AngleFromRaw(359.5959), 359.0 + 59.0 / 60.0 + 59.0 / 3600.0, 1e-9);
    app.utility.SetUnitAng(11, 0);
    // The tolerance is wider because six decimals of a radian leave an error of about 0.00002
    // degrees here.
    EXPECT_NEAR(CTDSRaw::AngleFromRaw(3.141593), 180.0, 1e-4);
    app.utility.SetUnitAng(12, 0);
    EXPECT_NEAR(CTDSRaw::AngleFromRaw(100.0), 90.0, 1e-12);
    app.utility.SetUnitAng(22, 0);
    EXPECT_EQ(CTDSRaw::AngleFromRaw(100.0), 0.0);
}

TEST_F(RawFileTest, TextsNeverShiftFieldsOrLines) {
    UseRaw("job.raw");
    raw.WriteStorePoint(MakePnt(L"1", 10, 20, 30, L"kerb, top\r\nedge"));
    raw.WriteNoteText(L"first\nsecond");
    const std::vector<std::string> lines = Lines("job.raw");
    ASSERT_EQ(lines.size(), 2u);
    // The comma, the carriage return and the line feed each become one space, which explains the
    // double spaces. A comma left in the description would add a field, and a line end would start
    // a new record.
    EXPECT_EQ(lines[0], "SP,PN1,N 10.0000,E 20.0000,EL30.0000,--kerb  top  edge");
    EXPECT_EQ(lines[1], "--first second");
}

TEST_F(RawFileTest, LongRecordsStayWithinTheLimit) {
    UseRaw("job.raw");
    const CString note(L'n', 2500);
    EXPECT_EQ(raw.WriteNoteText(note), 1);
    raw.WriteStorePoint(MakePnt(L"1", 1, 2, 3, CString(L'd', 2000)));
    const std::vector<std::string> lines = Lines("job.raw");
    // The note is spread over three records and the point stays in one.
    ASSERT_EQ(lines.size(), 4u);
    size_t noteLength = 0;
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_LE(lines[i].size(), size_t(CTDSRaw::kMaxRecord));
        EXPECT_EQ(lines[i].substr(0, 3), "--n");
        // Takes off the "--" that each part repeats, so the sum shows that no character of the
        // note was lost or doubled.
        noteLength += lines[i].size() - 2;
    }
    EXPECT_EQ(noteLength, 2500u);
    // A point record is cut at the limit rather than split, so the end of its description is
    // dropped while the leading fields stay.
    EXPECT_EQ(lines[3].size(), size_t(CTDSRaw::kMaxRecord));
    EXPECT_EQ(lines[3].substr(0, 6), "SP,PN1");
}

TEST_F(RawFileTest, HeldOpenFileWithoutFlushWritesAtClose) {
    UseRaw("job.raw");
    ASSERT_EQ(raw.Open(1), 1);
    raw.SetFlushAlways(0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(raw.WriteDeletePoint(CString(FormatText(L"%d", i))), 1);
    // The writes answered 1, yet nothing is on disk, not even the mark: with flushing off the
    // records wait in memory.
    EXPECT_EQ(ReadBytes("job.raw"), "");
    raw.SetFlushAlways(1);
    // Turning flushing on again writes out the waiting records, since they are read here before
    // Close.
    EXPECT_EQ(Lines("job.raw"), (std::vector<std::string>{"DP,PN0", "DP,PN1", "DP,PN2"}));
    EXPECT_EQ(raw.Close(), 1);
    // A second Close has no open file left and answers 0.
    EXPECT_EQ(raw.Close(), 0);
}

TEST_F(RawFileTest, TwoThreadsWriteWholeLines) {
    UseRaw("job.raw");
    // Both threads write through the same raw object with no lock of their own, so keeping lines
    // whole is up to CTDSRaw.
    const auto writer = [this](const wchar_t* prefix) {
        for (int i = 0; i < 1000; ++i)
            raw.WriteNoteText(
                FormatText(L"%s record %04d of this thread, padded to be long enough", prefix, i));
    };
    std::thread first(writer, L"first");
    std::thread second(writer, L"second");
    first.join();
    second.join();
    const std::vector<std::string> lines = Lines("job.raw");
    ASSERT_EQ(lines.size(), 2000u);
    // The next number expected from each thread. The threads may mix in any order, but each one's
    // own records must come in sequence.
    int next[2] = {0, 0};
    for (const std::string& line : lines) {
        // rfind with position 0 looks only at the start of the line, so this tests the prefix. A
        // torn line that starts with neither prefix gives -1.
        const int which = line.rfind("--first ", 0) == 0 ? 0 : line.rfind("--second ", 0) == 0 ? 1 : -1;
        ASSERT_GE(which, 0) << line;
        const std::string expected =
            (which == 0 ? "--first" : "--second") +
            FormatTextA(" record %04d of this thread, padded to be long enough", next[which]);
        EXPECT_EQ(line, expected);
        ++next[which];
    }
}
