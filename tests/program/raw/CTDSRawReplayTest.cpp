// Replaying the raw file: the same job in every encoding, the point rules of modes 2 and 3, the
// second pass, set-ups and traverse, damaged and over-long input, cancel, the statistics lookup,
// referenced points, calibration and averaging records, and a writer-to-replay round trip.
#include "ReplayTestSupport.h"

#include "program/calibration/CCalibrationServices.h"
#include "program/calibration/CTransform.h"
#include "program/points/CStorePointServices.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Writes the byte order mark and then each character with its low byte first. One wchar_t becomes
// one 16-bit unit, so the text must keep to characters that fit in 16 bits.
std::string utf16(const std::string& utf8) {
    const std::wstring wide = CString::FromUtf8(utf8).str();
    std::string out = "\xFF\xFE";
    for (const wchar_t c : wide) {
        out += char(c & 0xFF);
        out += char((c >> 8) & 0xFF);
    }
    return out;
}

// Two control points, a set-up on 1 looking north at 2, and a shot 50 m east.
const std::vector<std::string> kJob = {
    "JB,NMjob,DT03-07-2024,TM10:15:00",
    "MO,AD0,UN1,SF1.0000000000,EC0,EO0.0,AU0",
    "SP,PN1,N 1000.0000,E 2000.0000,EL100.0000,--caf\xC3\xA9",
    "SP,PN2,N 1100.0000,E 2000.0000,EL101.0000,--bs",
    "LS,HI1.500,HR2.000",
    "BK,OP1,BP2,BS0.00000,BC0.00000",
    "SS,OP1,FP3,AR90.00000,ZE90.00000,SD50.0000,--shot",
};

// The last line gets its line end too, and an empty list gives an empty file.
std::string join(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
    std::string out;
    for (const std::string& line : lines)
        out += line + end;
    return out;
}

} // namespace

TEST_F(ReplayTest, TheSameJobReplaysFromEveryEncoding) {
    struct Case {
        const char* what;
        const char* name;
        int enciphered;
    };
    const Case cases[] = {
        {"UTF-8", "a.raw", 0}, {"UTF-16LE", "b.raw", 0}, {"8-bit", "c.raw", 0}, {"enciphered", "d.rae", 1}};
    for (const Case& c : cases) {
        // The project and the set-up are shared by the four cases. Without clearing them, points
        // left by one encoding would hide a failure in the next.
        replay.points.clear();
        replay.setup = ReplaySetup();
        UseRaw(c.name);
        const std::string body = join(kJob);
        // The mark at the start sets this file apart from the 8-bit one, which has none and in
        // which the accented letter is a single byte.
        if (std::string(c.what) == "UTF-8") WriteBytes(c.name, "\xEF\xBB\xBF" + body);
        if (std::string(c.what) == "UTF-16LE") WriteBytes(c.name, utf16(body));
        if (std::string(c.what) == "8-bit") WriteBytes(c.name, CString::FromUtf8(body).narrow());
        if (c.enciphered) {
            // The enciphered file has to come from the writer, which builds its blocks. Passing
            // the line through "%s" keeps its text from being read as a format.
            for (const std::string& line : kJob)
                ASSERT_EQ(raw.WriteRecord(L"%s", CString::FromUtf8(line)), 1);
        }
        EXPECT_EQ(raw.ReplayFile(CTDSRaw::ReplayAddMissing), 1) << c.what;
        EXPECT_EQ(At(L"1"), "1000.000,2000.000,100.000") << c.what;
        ASSERT_NE(replay.GetPoint(L"1"), nullptr);
        EXPECT_EQ(replay.GetPoint(L"1")->getDesc(), CString(L"caf\u00e9")) << c.what;
        // From 1 at 100 m with the instrument 1.5 m up and the target 2 m: 50 m east, 0.5 m lower.
        EXPECT_EQ(At(L"3"), "1000.000,2050.000,99.500") << c.what;
        EXPECT_TRUE(replay.setup.hasOccupied && replay.setup.hasBacksight) << c.what;
        EXPECT_EQ(replay.setup.occupied.idTxt, CString(L"1")) << c.what;
        EXPECT_DOUBLE_EQ(replay.instrumentMetres, 1.5) << c.what;
        EXPECT_EQ(raw.GetJobDate(), CString(L"03-07-2024")) << c.what;
        // The highest number comes from the shot's foresight point; the stored points stop at 2.
        EXPECT_EQ(raw.GetHighestReplayedId(), CString(L"3")) << c.what;
        EXPECT_EQ(replay.GetPoint(L"3")->getPntSurv(), 3) << c.what;
        EXPECT_TRUE(replay.boxes.empty()) << c.what;
        raw.Close();
    }
}

TEST_F(ReplayTest, ModeRecordChangesUnitsButKeepsAVariantOfTheSameBase) {
    UseLines({"MO,AD1,UN2,SF0.9996,EC1,EO0.0,AU1"});
    // The project is in unit 5 when the record names unit 2, and it stays in 5, a variant of that
    // base. The second record names unit 1, a different base, and does change it. The angle field
    // has no such case: AU1 gives 12 and AU0 gives 8.
    app.utility.SetUnitLen(5, 0);
    ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplayPlain), 1);
    EXPECT_EQ(app.utility.GetUnitLen(0), 5);
    EXPECT_EQ(app.utility.GetUnitAng(0), 12);
    EXPECT_EQ(app.utility.GetDirection(0), 1);
    EXPECT_DOUBLE_EQ(app.utility.GetScale(0), 0.9996);
    EXPECT_EQ(app.utility.GetRefractionCurvature(0), 1);
    UseLines({"MO,AD0,UN1,SF1.0,EC0,EO0.0,AU0"});
    ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplayPlain), 1);
    EXPECT_EQ(app.utility.GetUnitLen(0), 1);
    EXPECT_EQ(app.utility.GetUnitAng(0), 8);
}

// The point rules of modes 2 and 3, each case on a fresh project.
TEST_F(ReplayTest, ModesTwoAndThreeAddOrRebuildPointsByTheirRules) {
    // Station 1 is at 1000, 2000, 100 and looks north. An angle of 90 degrees and 10 m put point 9
    // at 1000, 2010, and with a level sight and no heights recorded the elevation stays 100.
    const std::string setup = "BK,OP1,BP2,BS0.00000,BC0.00000";
    const std::string shot = "SS,OP1,FP9,AR90.00000,ZE90.00000,SD10.0000,--shot";
    const std::string stored = "SP,PN9,N 5.0000,E 6.0000,EL7.0000,--stored";
    struct Case {
        const char* what;
        int mode;
        int existingSurvey; // -1: point 9 not in the project
        std::vector<std::string> lines;
        std::string expected;
    };
    // In mode 3 the kind of record outranks its position: a shot wins over an SP whether it comes
    // before or after it. In mode 2 a point that is already in the project stays as it is,
    // whatever the file says.
    const Case cases[] = {
        {"mode 2 adds a missing point", 2, -1, {stored}, "5.000,6.000,7.000"},
        {"mode 2 leaves an existing point", 2, 0, {stored, setup, shot}, "1.000,1.000,1.000"},
        {"mode 3 replaces an existing point", 3, 0, {stored}, "5.000,6.000,7.000"},
        {"mode 3: a later stored record keeps the shot",
         3,
         -1,
         {setup, shot, stored},
         "1000.000,2010.000,100.000"},
        {"mode 3: a later shot replaces the stored record",
         3,
         -1,
         {stored, setup, shot},
         "1000.000,2010.000,100.000"},
        {"an AP replaces a stored point",
         3,
         -1,
         {stored, "AP,PN9,N 8.0000,E 8.0000,EL8.0000,--"},
         "8.000,8.000,8.000"},
        {"a shot without a set-up stores nothing", 3, -1, {shot}, "none"},
        {"DP deletes the point", 3, 0, {"DP,PN9"}, "none"},
    };
    for (const Case& c : cases) {
        replay.points.clear();
        replay.setup = ReplaySetup();
        replay.addPoint(L"1", 1000, 2000, 100);
        replay.addPoint(L"2", 1100, 2000, 100);
        // The existing point sits at 1, 1, 1, a position none of the records produce, so the
        // result shows whether it was touched.
        if (c.existingSurvey >= 0) replay.addPoint(L"9", 1, 1, 1, c.existingSurvey);
        UseLines(c.lines);
        EXPECT_EQ(raw.ReplayFile(c.mode), 1) << c.what;
        EXPECT_EQ(At(L"9"), c.expected) << c.what;
        // The survey types are reset at the start of the pass.
        EXPECT_EQ(replay.GetPoint(L"1")->getPntSurv(), 0) << c.what;
    }
}

// The texts shown with the progress serve as the count of passes. Both passes end with the AP
// position, since the added point outranks the stored one; plain mode reads the same file once.
TEST_F(ReplayTest, AnAddedPointRecordRunsASecondPassOnlyWhenReplayingIntoTheProject) {
    UseLines({"SP,PN1,N 1.0000,E 1.0000,EL1.0000,--", "AP,PN1,N 2.0000,E 2.0000,EL2.0000,--"});
    ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplayRebuild), 1);
    EXPECT_EQ(replay.progressTexts, (std::vector<CString>{L"Replaying the raw file...",
                                                          L"Replaying the raw file, second pass..."}));
    EXPECT_EQ(At(L"1"), "2.000,2.000,2.000");
    replay.progressTexts.clear();
    ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplayPlain), 1);
    EXPECT_EQ(replay.progressTexts.size(), 1u);
}

TEST_F(ReplayTest, EmptyAndMissingFiles) {
    // With no records to go by, the next free number is searched from the lower end of the range,
    // 100. A point numbered 2000 then moves that start up to 2000.
    replay.rangeMin = L"100";
    UseLines({});
    EXPECT_EQ(raw.ReplayFile(CTDSRaw::ReplayAddMissing), 1);
    EXPECT_EQ(replay.nextFrom, CString(L"100"));
    UseLines({"SP,PN2000,N 1.0000,E 1.0000,EL1.0000,--"});
    EXPECT_EQ(raw.ReplayFile(CTDSRaw::ReplayAddMissing), 1);
    EXPECT_EQ(replay.nextFrom, CString(L"2000"));
    // An object that was never given a file fails at once, as does opening a file that does not
    // exist.
    CTDSRaw none;
    EXPECT_EQ(none.ReplayFile(CTDSRaw::ReplayAddMissing), 0);
    EXPECT_EQ(none.OpenAndReplay(L"\\missing\\job.raw", 2), 0);
}

// From 1 the angle of 90 leads 40 m east to 10. From 10 the backsight azimuth of 270 plus 90 is a
// full circle, so the 30 m leg runs north to 1030, 2040.
TEST_F(ReplayTest, TraverseShotsExtendTheTraverseFromTheLastForesight) {
    replay.addPoint(L"1", 1000, 2000, 100);
    replay.addPoint(L"2", 1100, 2000, 100);
    UseLines({
        "BK,OP1,BP2,BS0.00000,BC0.00000",
        "TR,OP1,FP10,AR90.00000,ZE90.00000,SD40.0000,--t1",
        "BK,OP10,BP1,BS270.00000,BC0.00000",
        "TR,OP10,FP11,AR90.00000,ZE90.00000,SD30.0000,--t2",
        "BK,OP2,BP1,BS180.00000,BC0.00000",
        "TR,OP2,FP12,AR90.00000,ZE90.00000,SD5.0000,--other",
    });
    TscStat& state = replay.GetState();
    ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplayRebuild), 1);
    EXPECT_EQ(At(L"10"), "1000.000,2040.000,100.000");
    EXPECT_EQ(At(L"11"), "1030.000,2040.000,100.000");
    // The second shot from 10 extends the traverse by the first leg; the shot from 2 starts anew.
    EXPECT_EQ(replay.traverse, (std::vector<CString>{L"start", L"10:2", L"start"}));
    // The 40 m is the first leg alone; neither the 30 m shot from 10 nor the 5 m shot from 2 is
    // part of it. The station has already moved on to 2.
    EXPECT_DOUBLE_EQ(state.travStat.travLength, 40.0);
    EXPECT_EQ(state.travStat.legCount, 1);
    EXPECT_EQ(state.travStat.stationPnt.idTxt, CString(L"2"));
}

// An OB carries its own azimuth and needs no BK: 180 degrees and 20 m from 1000 give 980 north. It
// does need the occupied point's coordinates, so the shot from the unknown 99 stores nothing.
TEST_F(ReplayTest, ObservationByAzimuthNeedsItsOccupiedPoint) {
    replay.addPoint(L"1", 1000, 2000, 100);
    UseLines({"OB,OP1,FP5,AZ180.00000,ZE90.00000,SD20.0000,--south",
              "OB,OP99,FP6,AZ0.00000,ZE90.00000,SD20.0000,--lost"});
    ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplayRebuild), 1);
    EXPECT_EQ(At(L"5"), "980.000,2000.000,100.000");
    EXPECT_EQ(At(L"6"), "none");
    // The missing point does not count as a failed record: the result is 1, as for one that was
    // applied.
    EXPECT_EQ(raw.ReplayRecord(L"OB,OP99,FP6,AZ0.00000,ZE90.00000,SD20.0000,--lost", &replay.GetState()), 1);
}

TEST_F(ReplayTest, RecordParseResults) {
    TscStat state;
    // A result of 0 means that a known record could not be parsed: here the values are missing,
    // and further down a ZE field stands where HI belongs. An unknown record type is passed over
    // with 1.
    EXPECT_EQ(raw.ReplayRecord(L"LS,HI,HR", &state), 0);
    // No file has been opened in this test, so the replay has nothing to read and returns 0.
    EXPECT_EQ(raw.ReplayFile(CTDSRaw::ReplayPlain), 0);
    // An empty field between commas is no field: position 2 is the foresight point.
    EXPECT_EQ(raw.ReplayRecord(L"SS,OP1,,FP2,AR0.0,ZE90.0,SD1.0,--", nullptr), 1);
    EXPECT_EQ(raw.ReplayRecord(L"LS,ZE1.500,HR2.000", &state), 0);
    EXPECT_EQ(raw.ReplayRecord(L"XX,unknown", &state), 1);
    EXPECT_EQ(raw.ReplayRecord(L"LS,HI1.500,HR2.000", &state), 1);
    // A BK with no job state still moves the station set-up.
    replay.addPoint(L"7", 1, 2, 3);
    EXPECT_EQ(raw.ReplayRecord(L"BK,OP7,BP0,BS0.00000,BC0.00000", nullptr), 1);
    EXPECT_EQ(replay.setup.occupied.idTxt, CString(L"7"));
    EXPECT_FALSE(replay.setup.hasBacksight);
}

// Each tail is put behind one good record. The replay reports 0 and shows one message, but the
// point read before the damage stays in the project.
TEST_F(ReplayTest, DamagedEncipheredFilesEndAtTheLastWholeRecord) {
    struct Case {
        const char* what;
        std::string tail;
    };
    // A block starts with its length, low byte first: 0C 00 is 12, and 08 08 is 2056. The latter
    // is a multiple of 8 with all its bytes present, so the limit of 1024 is the rule that rejects
    // it. The explicit size in each string keeps the embedded zero byte.
    const Case cases[] = {
        {"length not a multiple of 8", std::string("\x0C\x00", 2) + std::string(12, 'x')},
        {"length over 1024", std::string("\x08\x08", 2) + std::string(2056, 'x')},
        {"cut block", std::string("\x10\x00", 2) + std::string(5, 'x')},
        {"cut length", std::string("\x10", 1)},
    };
    for (const Case& c : cases) {
        replay.points.clear();
        replay.boxes.clear();
        // The file is emptied first because the writer appends, and the previous case left its
        // record and tail there.
        WriteBytes("job.rae", "");
        UseRaw("job.rae");
        ASSERT_EQ(raw.WriteStorePoint(MakePnt(L"1", 1, 2, 3)), 1);
        WriteBytes("job.rae", ReadBytes("job.rae") + c.tail);
        EXPECT_EQ(raw.ReplayFile(CTDSRaw::ReplayAddMissing), 0) << c.what;
        EXPECT_EQ(At(L"1"), "1.000,2.000,3.000") << c.what;
        ASSERT_EQ(replay.boxes.size(), 1u) << c.what;
        EXPECT_NE(replay.boxes[0].Find(L"damaged"), -1) << c.what;
        raw.Close();
    }
}

// A crash that cut the last block short loses only that block's record: the append that follows
// cuts it off and its own record reads back. Other damage is left for the replay to report.
TEST_F(ReplayTest, ARecordAppendedAfterACutBlockReadsBack) {
    struct Case {
        const char* what;
        std::string tail;
        bool cutOff;
    };
    const Case cases[] = {
        {"cut block", std::string("\x10\x00", 2) + std::string(5, 'x'), true},
        {"cut length", std::string("\x10", 1), true},
        {"length not a multiple of 8", std::string("\x0C\x00", 2) + std::string(12, 'x'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        replay.points.clear();
        replay.boxes.clear();
        WriteBytes("job.rae", "");
        UseRaw("job.rae");
        ASSERT_EQ(raw.WriteStorePoint(MakePnt(L"1", 1, 2, 3)), 1);
        const std::string before = ReadBytes("job.rae") + c.tail;
        WriteBytes("job.rae", before);
        ASSERT_EQ(raw.WriteStorePoint(MakePnt(L"2", 4, 5, 6)), 1);
        // If the append removes the tail, the old bytes must match up to where the tail began;
        // otherwise the tail must still be there too. In that case point 2 lies behind the damage
        // and is out of the replay's reach.
        const size_t kept = before.size() - (c.cutOff ? c.tail.size() : 0);
        EXPECT_EQ(ReadBytes("job.rae").substr(0, kept), before.substr(0, kept));
        EXPECT_EQ(raw.ReplayFile(CTDSRaw::ReplayAddMissing), c.cutOff ? 1 : 0);
        EXPECT_EQ(At(L"1"), "1.000,2.000,3.000");
        EXPECT_EQ(At(L"2"), c.cutOff ? "4.000,5.000,6.000" : "none");
        EXPECT_EQ(replay.boxes.size(), c.cutOff ? 0u : 1u);
        raw.Close();
    }
}

// A line that is too long costs just its own record. Reading resumes at the next line, the replay
// still returns 1, and one message gives the number skipped.
TEST_F(ReplayTest, OverLongLinesAreReportedAndSkipped) {
    UseLines({"SP,PN1,N 1.0000,E 1.0000,EL1.0000,--" + std::string(5000, 'a'),
              "SP,PN2,N 2.0000,E 2.0000,EL2.0000,--"});
    EXPECT_EQ(raw.ReplayFile(CTDSRaw::ReplayAddMissing), 1);
    EXPECT_EQ(At(L"1"), "none");
    EXPECT_EQ(At(L"2"), "2.000,2.000,2.000");
    ASSERT_EQ(replay.boxes.size(), 1u);
    EXPECT_NE(replay.boxes[0].Find(L"1 records longer"), -1);
}

// A report consumer that reads bytes gets each line as UTF-8, the characters a wide consumer gets,
// from every encoding: a line at the limit in characters but over it in bytes is read, a longer
// one skipped and told.
TEST_F(ReplayTest, AConsumerOfBytesGetsTheCharactersEveryEncodingReads) {
    struct Wide : CRawLineConsumer {
        void ReadRawLine(const CString& line) override { lines.push_back(line.utf8()); }
        std::vector<std::string> lines;
    };
    // Both kinds of delivery fill the same list, so a consumer that got a line in both forms would
    // hold it twice and fail the comparison.
    struct Bytes : Wide {
        bool ReadsUtf8() const override { return true; }
        void ReadRawUtf8(std::string_view line) override { lines.emplace_back(line); }
    };
    // Two dashes and kMaxRecord - 2 accented letters make exactly kMaxRecord characters, but
    // nearly twice as many bytes. A limit counted in bytes would wrongly drop this line.
    std::string atLimit = "--";
    for (int i = 0; i < CTDSRaw::kMaxRecord - 2; ++i)
        atLimit += "\xC3\xA9";
    const std::vector<std::string> read = {"GS,PN\xC3\xA9,N 1.0,--caf\xC3\xA9 \xE2\x82\xAC <&>", "--a\rb", "",
                                           atLimit, "EP,TM1"};
    std::vector<std::string> written = read;
    // Two dashes and kMaxRecord - 1 letters are one character over the limit. The line goes into
    // the files but not into the expected list.
    written.insert(written.begin() + 2, "--" + std::string(size_t(CTDSRaw::kMaxRecord) - 1, 'a'));
    const std::pair<const char*, std::string> files[] = {{"UTF-8", "\xEF\xBB\xBF" + join(written)},
                                                         {"UTF-16LE", utf16(join(written))},
                                                         {"8-bit", CString::FromUtf8(join(written)).narrow()},
                                                         {"enciphered", ""}};
    for (const auto& [what, bytes] : files) {
        // An empty body marks the enciphered case, whose records are written through the writer
        // below.
        const bool enciphered = bytes.empty();
        UseLines({}, enciphered ? "job.rae" : "job.raw");
        WriteBytes(enciphered ? "job.rae" : "job.raw", bytes);
        // The cipher's blocks hold shorter records, of 8-bit characters.
        const std::vector<std::string> expected =
            enciphered ? std::vector<std::string>{"GS,PN\xC3\xA9,--\xC2\xB5 <&>", "EP,TM1"} : read;
        for (const std::string& line : enciphered ? expected : std::vector<std::string>())
            ASSERT_EQ(raw.WriteRecord(L"%s", CString::FromUtf8(line)), 1);
        Wide wide;
        Bytes narrow;
        for (Wide* consumer : {&wide, static_cast<Wide*>(&narrow)}) {
            raw.SetReportConsumer(consumer);
            EXPECT_EQ(raw.ReplayFile(CTDSRaw::ReplayReport), 1) << what;
        }
        // The consumers are locals of this loop, so the raw file must let go of them before they
        // are destroyed.
        raw.SetReportConsumer(nullptr);
        EXPECT_EQ(narrow.lines, expected) << what;
        EXPECT_EQ(wide.lines, expected) << what;
        // The file was replayed twice, once for each consumer, and each pass tells of the one long
        // line.
        ASSERT_EQ(replay.boxes.size(), enciphered ? 0u : 2u) << what;
        if (!enciphered) {
            EXPECT_NE(replay.boxes[1].Find(L"1 records longer"), -1) << what;
        }
        raw.Close();
    }
}

TEST_F(ReplayTest, CancelStopsAtARecordBoundary) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 300; ++i)
        lines.push_back(CString(FormatText(L"SP,PN%d,N %d.0000,E 1.0000,EL1.0000,--", i, i)).utf8());
    // The AP at the end would call for a second pass. That one progress text is shown proves that
    // a cancelled replay does not start it.
    lines.push_back("AP,PN1,N 9.0000,E 9.0000,EL9.0000,--");
    UseLines(lines);
    replay.cancelAtPump = 2;
    EXPECT_EQ(raw.ReplayFile(CTDSRaw::ReplayAddMissing), 0);
    // The second pump comes once 128 records are done. Those points stay in the project, and the
    // search for the next number starts from the last of them.
    EXPECT_EQ(replay.points.size(), 128u);
    EXPECT_EQ(At(L"128"), "128.000,1.000,1.000");
    EXPECT_EQ(replay.progressTexts.size(), 1u);
    ASSERT_EQ(replay.boxes.size(), 1u);
    EXPECT_NE(replay.boxes[0].Find(L"cancelled"), -1);
    EXPECT_EQ(replay.nextFrom, CString(L"128"));
}

// A receiver thread's automatic store waits for the pass and lands at the end of the file.
TEST_F(ReplayTest, ARecordWrittenDuringAPassWaitsForItAndLandsAtTheEnd) {
    UseLines({"SP,PN1,N 1.0000,E 1.0000,EL1.0000,--"});
    std::thread receiver;
    std::atomic<bool> written{false};
    // The hook runs inside the pass. The joinable check keeps the thread from being started twice
    // should progress begin again.
    replay.onBeginProgress = [&] {
        if (receiver.joinable()) return;
        receiver = std::thread([&] {
            raw.WriteStorePoint(MakePnt(L"2", 2, 2, 2));
            written = true;
        });
        // The pause gives the thread time to reach its write. If the write did not wait for the
        // pass, the flag would normally be set by the end of it.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(written);
    };
    ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplayAddMissing), 1);
    // The join has to come after the replay: the thread waits for the pass to end, so joining it
    // inside the hook would block both.
    receiver.join();
    EXPECT_EQ(At(L"2"), "none");
    EXPECT_EQ(Lines("job.raw"), (std::vector<std::string>{"SP,PN1,N 1.0000,E 1.0000,EL1.0000,--",
                                                          "SP,PN2,N 2.0000,E 2.0000,EL2.0000,--"}));
}

// A statistics line belongs to the GS records that follow it. Point 1 is measured twice and takes
// the later values, and point 3, with no statistics line of its own, takes the most recent one.
TEST_F(ReplayTest, StatisticsLookupFindsThePointsOwnLaterMeasurement) {
    UseLines({
        "--GNSS Statistics RT: Obs=5,Solution=RTK Float,PDOPMax=2.40,SVMin=7,StdDevH=0.1m",
        "GS,PN1,N 1.0000,E 1.0000,EL1.0000,--",
        "--GNSS Statistics RT: Obs=5,Solution=RTK Fixed,PDOPMax=1.20x,SVMin=14,StdDevH=0.01m",
        "GS,PN2,N 1.0000,E 1.0000,EL1.0000,--",
        "--GNSS Statistics RT: Obs=5,Solution=RTK Fixed,PDOPMax=1.50,SVMin=12",
        "GS,PN1,N 1.0000,E 1.0000,EL1.0000,--",
        "GS,PN3,N 1.0000,E 1.0000,EL1.0000,--",
        "--GNSS Statistics RT: Solution=Float,PDOPMax=9,SVMin=99999999999",
        "GS,PN5,N 1.0000,E 1.0000,EL1.0000,--",
    });
    struct Case {
        const wchar_t* id;
        int found;
        const wchar_t* solution;
        int satellites;
        double pdop;
    };
    // Point 2 shows that a number is read up to the first character that does not fit, so 1.20x
    // gives 1.2. For point 5 a satellite count too large for an int becomes 0 while the other
    // values stand. Point 4 is not in the file.
    const Case cases[] = {{L"1", 1, L"RTK Fixed", 12, 1.5},
                          {L"2", 1, L"RTK Fixed", 14, 1.2},
                          {L"3", 1, L"RTK Fixed", 12, 1.5},
                          {L"4", 0, L"", 0, 0.0},
                          {L"5", 1, L"Float", 0, 9.0}};
    for (const Case& c : cases) {
        raw.SetSoughtGnssPoint(c.id);
        ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplayStatistics), 1);
        CString solution;
        // Starting from -1 reveals an output that was not written, as point 4 must come back with
        // zeros.
        int satellites = -1;
        double pdop = -1;
        EXPECT_EQ(raw.GetSoughtGnssStats(&solution, &satellites, &pdop), c.found) << c.id;
        EXPECT_EQ(solution, CString(c.solution)) << c.id;
        EXPECT_EQ(satellites, c.satellites) << c.id;
        EXPECT_DOUBLE_EQ(pdop, c.pdop) << c.id;
    }
    EXPECT_TRUE(replay.points.empty());
}

// The store dialog's lookup and the calibration's referenced points go through the raw file.
TEST_F(ReplayTest, StoreDialogAndCalibrationScreensReachTheLookups) {
    UseLines({"BK,OP1,BP2,BS0.00000,BC0.00000", "SS,OP1,FP3,AR0.0,ZE90.0,SD1.0,--",
              "TR,OP1,FP4,AR0.0,ZE90.0,SD1.0,--", "BK,OP4,BP1,BS0.00000,BC0.00000",
              "--GNSS Statistics RT: Obs=1,Solution=Fixed,PDOPMax=1.10,SVMin=9",
              "GS,PN5,N 1.0,E 1.0,EL1.0,--"});
    struct Store : CStorePointServices {
        CTDSRaw* raw = nullptr;
        CTDSRaw* GetRawFile() override { return raw; }
    } store;
    store.raw = &raw;
    double pdop = 0;
    int satellites = 0;
    CString solution;
    EXPECT_EQ(store.FindGnssRecord(L"5", &pdop, &satellites, &solution), 1);
    EXPECT_EQ(satellites, 9);
    // Point 3 is in the file, but as a sideshot and not as a GS record, so the lookup does not
    // find it.
    EXPECT_EQ(store.FindGnssRecord(L"3", &pdop, &satellites, &solution), 0);
    struct Calibration : CCalibrationServices {
        CTDSRaw* raw = nullptr;
        CTDSRaw* GetRawFile() override { return raw; }
        int ReplayRawFile(int mode) override { return raw->ReplayFile(mode); }
    } calibration;
    calibration.raw = &raw;
    std::vector<CString> ids;
    ASSERT_EQ(calibration.GetReferencedPoints(&ids), 1);
    // The numbers come in file order with repeats kept: 1 and 2 from the first BK, 3 and 4 as
    // foresights, then 4 and 1 from the second BK. The occupied point of the shots is not listed
    // again.
    EXPECT_EQ(ids, (std::vector<CString>{L"1", L"2", L"3", L"4", L"4", L"1"}));
    EXPECT_TRUE(replay.points.empty());
}

TEST_F(ReplayTest, CalibrationRecordsRebuildTheActiveCalibration) {
    CTransform calibration;
    // The records are applied to whichever transform is active. It is a local here, so the pointer
    // is cleared again after the replay.
    CTransform::SetActive(&calibration);
    UseLines({"HA,N 100.0000,E 200.0000,TH1.5000,TE-2.5000,RT0.5000000000000,SC1.0001000000000",
              "VA,PV3,N 100.0000,E "
              "200.0000,LZ0.2500,SO0.0010000000000,SA-0.0020000000000,GN3:..\\..\\etc\\x.byn"});
    TscStat state;
    ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplayPlain), 1);
    CTransform::SetActive(nullptr);
    EXPECT_EQ(calibration.Type, CTransform::kTypeSimilarity);
    EXPECT_DOUBLE_EQ(calibration.Similarity.OriginY, 100.0);
    EXPECT_DOUBLE_EQ(calibration.Similarity.TransX, -2.5);
    EXPECT_DOUBLE_EQ(calibration.Similarity.Rotation, 0.5);
    EXPECT_DOUBLE_EQ(calibration.Similarity.Scale, 1.0001);
    // These two values come from the VA line whose geoid is named by a path. They are taken all
    // the same, and the file as a whole still replays with 1.
    EXPECT_DOUBLE_EQ(calibration.Similarity.TransZ, 0.25);
    EXPECT_DOUBLE_EQ(calibration.Similarity.SlopeX, -0.002);
    // A geoid named by a path is refused.
    EXPECT_EQ(raw.ReplayRecord(L"VA,PV3,N 1,E 1,LZ0,SO0,SA0,GN3:..\\x.byn", &state), 0);
}

// The AP at the end brings on a second pass over the same PA lines, so a count of 2 and not 4
// shows that observations are not added twice. Point 8 is not in the project and gets no averager.
TEST_F(ReplayTest, AveragedPointsAndTheirMethodReplayOnce) {
    replay.addPoint(L"7", 1, 1, 1);
    UseLines({
        "PA,PN7,TI0,MTTS,N 1.0000,E 1.0000,EL1.0000,DT2026-12-26T09:30:05,PD,SV,DN,DE,DZ,ST",
        "PA,PN7,TI1,MTGNSS,N 1.0200,E "
        "0.9800,EL1.0100,DT2026-12-26T09:40:05,PD1.20,SV14,DN0.010,DE0.020,DZ0.030,STFixed",
        "PA,PN8,TI0,MTTS,N 1.0000,E 1.0000,EL1.0000,DT2026-12-26T09:30:05,PD,SV,DN,DE,DZ,ST",
        "--Coordinate Averaging (Method:Weighted)",
        "--R\xC3\xA9sidu de 7,dN=0.010m,dE=0.020m,dZ=0.000m",
        "AP,PN9,N 1.0,E 1.0,EL1.0,--",
    });
    ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplayAddMissing), 1);
    CCoordAverager* averager = replay.averaging.FindByName(L"7");
    ASSERT_NE(averager, nullptr);
    EXPECT_EQ(averager->GetCount(), 2);
    EXPECT_EQ(averager->GetWeighted(), 1);
    EXPECT_DOUBLE_EQ(averager->GetObservation(1)->GetPdop(), 1.2);
    EXPECT_DOUBLE_EQ(averager->GetObservation(1)->GetHgtStdDev(), 0.03);
    EXPECT_EQ(replay.averaging.FindByName(L"8"), nullptr);
}

// A deleted point takes its averager with it, so no averager is left naming a freed point.
TEST_F(ReplayTest, ADeletedPointLeavesNoAverager) {
    replay.addPoint(L"7", 1, 1, 1);
    replay.addPoint(L"8", 1, 1, 1);
    // Point 7 gets its averager before the DP removes the point, so the order of the lines
    // matters. Point 8 shows that the deletion touches no other averager.
    UseLines({"PA,PN7,TI0,MTTS,N 1.0000,E 1.0000,EL1.0000,DT2026-12-26T09:30:05,PD,SV,DN,DE,DZ,ST", "DP,PN7",
              "PA,PN8,TI0,MTTS,N 1.0000,E 1.0000,EL1.0000,DT2026-12-26T09:30:05,PD,SV,DN,DE,DZ,ST"});
    ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplayRebuild), 1);
    EXPECT_EQ(replay.GetPoint(L"7"), nullptr);
    EXPECT_EQ(replay.averaging.GetCount(), 1);
    EXPECT_NE(replay.averaging.FindByName(L"8"), nullptr);
}

// A job written by the writer replays into the points it stored.
TEST_F(ReplayTest, WrittenJobReplaysIntoTheSamePoints) {
    UseRaw("job.raw");
    const Pnt one = MakePnt(L"1", 1000, 2000, 100, L"pin"), two = MakePnt(L"2", 1100, 2000, 100);
    raw.WriteJobHeader(1);
    raw.WriteMode(0, 1, 8, 1.0, 0);
    raw.WriteStorePoint(one);
    raw.WriteStorePoint(two);
    // Instrument and target height are both 1.5, so they cancel out and the level shot keeps the
    // station's elevation of 100.
    raw.WriteLineOfSight(1.5, 1.5, 1);
    raw.WriteSetup(&one, &two, 0.0, MakeShot(0.0, 90.0, 100.0, 1.5), 0);
    Pnt shot = MakePnt(L"3", 0, 0, 0, L"tree");
    // At 45 degrees and 10 m both offsets are 10 × 0.7071 = 7.071, giving 1007.071 and 2007.071.
    // The angle counts from the written azimuth of 0, even though point 2 ends up 1 m further
    // east.
    raw.WriteSideshot(one, shot, MakeShot(45.0, 90.0, 10.0, 1.5), 0);
    Pnt moved = MakePnt(L"2", 1101, 2001, 101);
    raw.WriteAddPoint(moved);
    // Point 4 was never stored. Replaying its deletion changes nothing and does not make the file
    // fail.
    raw.WriteDeletePoint(L"4");
    raw.Close();
    ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplayRebuild), 1);
    EXPECT_EQ(At(L"1"), "1000.000,2000.000,100.000");
    EXPECT_EQ(At(L"2"), "1101.000,2001.000,101.000");
    EXPECT_EQ(At(L"3"), "1007.071,2007.071,100.000");
    EXPECT_EQ(replay.GetPoint(L"3")->getDesc(), CString(L"tree"));
}

TEST_F(ReplayTest, LookupsAroundThePass) {
    // The record's month-day-year becomes year-month-day, joined to the time by a T.
    EXPECT_EQ(CTDSRaw::FormatHeXMLTime(L"03-07-2024", L"10:15:00"), CString(L"2024-03-07T10:15:00"));
    replay.addPoint(L"1", 1, 1, 1);
    Pnt backsight, occupied, foresight, traverse;
    double azimuth = 0;
    // BP0 stands for no backsight: the call succeeds and leaves that point empty. A backsight
    // number that the project does not hold, as in the next call, makes it fail.
    EXPECT_EQ(raw.GetRecordPoints(L"BK,OP1,BP0,BS0.00000,BC0.00000", nullptr, &backsight, &azimuth, &occupied,
                                  &foresight, &traverse),
              1);
    EXPECT_EQ(occupied.idTxt, CString(L"1"));
    EXPECT_TRUE(backsight.idTxt.IsEmpty());
    EXPECT_EQ(raw.GetRecordPoints(L"BK,OP1,BP2,BS0.0,BC0.0", nullptr, &backsight, &azimuth, &occupied,
                                  &foresight, &traverse),
              0);
    // Outputs the caller does not need may be null; the stored point is returned as the foresight.
    EXPECT_EQ(raw.GetRecordPoints(L"SP,PN1,N 1,E 1,EL1,--", nullptr, nullptr, nullptr, nullptr, &foresight,
                                  nullptr),
              1);
}

TEST_F(ReplayTest, EpochLatitudeFormsAndTheReportMode) {
    replay.addPoint(L"1", 1, 1, 1);
    replay.addPoint(L"2", 1, 1, 1);
    UseLines(
        {"EP,TM10:00:00.0000,LA34.30000000000,LN-117.30000000000,HT10.0000,RH0.0100,RV0.0200,DH1,DV1,GM3,CL1",
         "GS,PN1,N 1.0000,E 1.0000,EL1.0000,--",
         "EP,TM10:00:00.0000,LA34.30000000,LN-117.30000000,HT10.0000,RH0.0100,RV0.0200,DH1,DV1,GM3,CL1",
         "GS,PN2,N 1.0000,E 1.0000,EL1.0000,--"});
    ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplayPlain), 1);
    // Eleven decimals are decimal degrees; fewer are the project's packed degrees.
    EXPECT_DOUBLE_EQ(replay.GetPoint(L"1")->GetLat(), 34.3);
    // Packed degrees hold the minutes in the first two decimals: 34.30 is 34 degrees 30 minutes,
    // or 34.5, and -117.30 becomes -117.5 with its sign kept.
    EXPECT_NEAR(replay.GetPoint(L"2")->GetLat(), 34.5, 1e-12);
    EXPECT_NEAR(replay.GetPoint(L"2")->GetLon(), -117.5, 1e-12);
    struct Lines : CRawLineConsumer {
        void ReadRawLine(const CString& line) override { lines.push_back(line); }
        std::vector<CString> lines;
    } report;
    raw.SetReportConsumer(&report);
    // The project is emptied first, so finding it still empty afterwards proves that report mode
    // hands over the lines without storing points.
    replay.points.clear();
    ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplayReport), 1);
    EXPECT_EQ(report.lines.size(), 4u);
    EXPECT_EQ(report.lines[1], CString(L"GS,PN1,N 1.0000,E 1.0000,EL1.0000,--"));
    EXPECT_TRUE(replay.points.empty());
}
