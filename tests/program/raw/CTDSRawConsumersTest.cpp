// The raw file's consumers over small jobs: the SDR33 export (its edge cases as a table, a second
// export equal to the first, the outside reader's points), each cut-sheet kind read back as CSV,
// and the HeXML survey's set-ups and scans.
#include "ReplayTestSupport.h"
#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "platform/system/WideText.h"
#include "program/raw/CCutSheetRpt.h"
#include "program/raw/CRawConsumerServices.h"
#include "program/raw/CutSheetReport.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/Screens.h"
#include "tests/support/ShownTexts.h"

namespace {

// Both helpers go through the same three steps: put the given lines in as the raw job, replay it
// in one mode, read the output file back. The fixture gathers no state of its own, so two calls in
// one test differ only by their lines and by what the raw object keeps between replays.
class ConsumerTest : public ReplayTest {
protected:
    // The return value is checked with EXPECT because googletest's ASSERT macros need a void
    // function. After a failed replay the helper therefore still returns whatever job.sdr yields,
    // and callers that index the lines assert the size first.
    std::vector<std::string> Export(const std::vector<std::string>& lines) {
        UseLines(lines);
        EXPECT_EQ(raw.ReplayFile(CTDSRaw::ReplaySdr33, L"\\job.sdr"), 1);
        return Lines("job.sdr");
    }
    // Row 0 is the sheet's header and the data rows follow. The fields come back already split and
    // unquoted, so a note such as say "hi" is compared by its value and not by how the CSV quotes
    // it.
    std::vector<std::vector<std::string>> Report(const std::vector<std::string>& lines, int kind) {
        UseLines(lines);
        EXPECT_EQ(raw.ReplayFile(CTDSRaw::ReplayStakeReport, L"\\cut.csv", kind), 1);
        std::vector<std::vector<std::string>> rows;
        for (const std::string& line : Lines("cut.csv"))
            rows.push_back(CsvFields(line));
        return rows;
    }
};

// The line holds a date and a time, so it matches only while the program's clock stands at that
// moment. The first digit of the closing group follows the angle unit: 1 here, 2 once gons are
// set.
const std::string kHeader = "00NMSDR33  V04-04.00    26-Dec-26 09:30 111111";

// Each case is exported by itself and compared from the third line on, since the two header lines
// are the same for all of them. An empty job must still give those two lines and nothing else.
TEST_F(ConsumerTest, Sdr33EdgeCases) {
    const std::string note64(64, 'n');
    // The length is 50 + 1 + 49 = 100 with the only blank in the middle. The export breaks there,
    // drops the blank and pads both parts to 60 characters (50 + 10 and 49 + 11), whereas the note
    // of 64 stays one record without padding.
    const std::string note100 = std::string(50, 'a') + " " + std::string(49, 'b');
    // Neighbouring cases pin a limit from both sides. A zenith angle of 179.9999 gives 09F1 and
    // 180.0000 gives 09F2. A GS without an EP ends in 00, and the same GS after an EP ends in 15.
    // An OC with no LS before it carries -99999999.0000 where the instrument height goes.
    struct Case {
        const char* what;
        std::vector<std::string> raw;
        std::vector<std::string> sdr; // after the two header lines
    } cases[] = {
        {"empty file", {}, {}},
        {"note of 64", {"--" + note64}, {"13NM" + note64}},
        {"note of 100",
         {"--" + note100},
         {"13NM" + std::string(50, 'a') + std::string(10, ' '),
          "13NM" + std::string(49, 'b') + std::string(11, ' ')}},
        {"F1 below 180",
         {"SS,OP1,FP2,AR10.0000,ZE179.9999,SD5.0000,--x"},
         {"09F1               1               2          5.0000     179.9999000      10.0000000x             "
          "  "}},
        {"F2 at 180",
         {"SS,OP1,FP2,AR10.0000,ZE180.0000,SD5.0000,--x"},
         {"09F2               1               2          5.0000     180.0000000      10.0000000x             "
          "  "}},
        {"GS before any EP",
         {"GS,PN7,N 1.0,E 2.0,EL3.0,--CP"},
         {"18RK               71.0000          2.0000          3.0000          CP              00"}},
        {"OC before any LS",
         {"OC,OP1,N 1.0,E 2.0,EL3.0,--"},
         {"02NM               11.0000          2.0000          3.0000            -99999999.0000              "
          " "
          " "}},
        {"GNSS quality of the EP before",
         {"EP,TM1,LA1,LN2,HT3,RN0.0100,RE0.0100,RV0.0200,HD1,VD1,GM3", "GS,PN7,N 1.0,E 2.0,EL3.0,--CP"},
         {"18RK               71.0000          2.0000          3.0000          CP              15"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> sdr = Export(c.raw);
        // This must stop the test and not just report, because the next lines index the two
        // headers and build a range from begin() + 2.
        ASSERT_GE(sdr.size(), 2u) << c.what;
        EXPECT_EQ(sdr[0], kHeader) << c.what;
        EXPECT_EQ(sdr[1], "10NMjob.qvp         021111") << c.what;
        EXPECT_EQ(std::vector<std::string>(sdr.begin() + 2, sdr.end()), c.sdr) << c.what;
    }
    // The unit changes only after the table has run, as the cases expect the header of the
    // starting unit.
    app.utility.SetUnitAng(12, 0);
    EXPECT_EQ(Export({})[0], "00NMSDR33  V04-04.00    26-Dec-26 09:30 211111") << "gons";
}

// The export carries heights and GNSS quality from record to record while it reads. This test
// shows that neither survives into the next replay on the same raw object.
TEST_F(ConsumerTest, ASecondExportInOneRunEqualsTheFirst) {
    const std::vector<std::string> job = {"LS,HI1.500,HR2.000",
                                          "EP,TM1,LA1,LN2,HT3,RN0.5,RE0.5,RV0.5,HD1,VD1,GM1",
                                          "OC,OP1,N 1.0,E 2.0,EL3.0,--", "GS,PN7,N 1.0,E 2.0,EL3.0,--CP"};
    const std::vector<std::string> first = Export(job);
    // Two headers, one line for the LS, one for the OC and one for the GS make five; the EP writes
    // no line of its own, as the table above shows. The station is therefore at index 3.
    ASSERT_EQ(first.size(), 5u);
    // A station line ends with two columns of 16 characters, the instrument height and the
    // description, so the height starts 32 characters from the end.
    EXPECT_EQ(first[3].substr(first[3].size() - 32, 16), "          1.5000");
    // The LS and EP belong to the first file only: the second starts afresh.
    const std::vector<std::string> later = Export({job[2], job[3]});
    // Without the LS line the station moves up to index 2. Finding the placeholder height there
    // proves that the 1.500 of the first export was forgotten.
    EXPECT_NE(later[2].find("-99999999.0000"), std::string::npos) << later[2];
    EXPECT_EQ(later[3].substr(later[3].size() - 2), "00");
    EXPECT_EQ(Export(job), first);
}

// The raw lines come from the program's own writer here, so the test covers the order in which
// set-ups and heights really reach the export. The expected heights are 1.5, 1.7, 1.62 and again
// 1.62.
TEST_F(ConsumerTest, Sdr33StationsCarryTheHeightsTheWriterGaveThem) {
    UseRaw("job.raw");
    const Pnt one = MakePnt(L"1", 5000, 1000, 100), two = MakePnt(L"2", 5100, 1000, 101);
    const Pnt three = MakePnt(L"3", 5100, 1100, 102);
    const Shot shot = MakeShot(10, 90, 25, 1.6);
    // A set-up whose first shot brings the height after it.
    services.instrumentHeight = 1.5;
    // The height of 1.5 reaches the raw file only with the sideshot that follows, yet the station
    // line must show it. The export therefore cannot finish a station line until it knows whether
    // a height comes after the set-up.
    raw.WriteSetup(&one, &two, 0.0, shot, 0);
    raw.WriteSideshot(one, MakePnt(L"101", 0, 0, 0), shot, 0);
    services.instrumentHeight = 1.7;
    raw.WriteSetup(&two, &one, 180.0, shot, 0);
    raw.WriteSideshot(two, MakePnt(L"102", 0, 0, 0), shot, 0);
    // The set-up in force written again: its height comes before it.
    services.instrumentHeight = 1.62;
    // WriteCurrentSetup takes its set-up from the services and not from arguments, so both fields
    // have to be filled before the call.
    services.hasSetup = true;
    services.setup = {three, true, two, 270.0, shot};
    raw.WriteCurrentSetup();
    raw.WriteSideshot(three, MakePnt(L"103", 0, 0, 0), shot, 0);
    // A last set-up without a shot keeps the height before it.
    raw.WriteSetup(&one, &three, 90.0, shot, 0);
    ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplaySdr33, L"\\job.sdr"), 1);

    std::vector<std::string> kinds, heights;
    for (const std::string& line : Lines("job.sdr")) {
        kinds.push_back(line.substr(0, 4));
        // The height column starts at 68: four characters of record code, then the point name and
        // three coordinates at 16 characters each (4 + 4 * 16).
        if (line.rfind("02NM", 0) == 0) heights.push_back(line.substr(68, 16));
    }
    EXPECT_EQ(heights, (std::vector<std::string>{"          1.5000", "          1.7000", "          1.6200",
                                                 "          1.6200"}));
    // Each station line comes before its set-up note and backsight, and no line is lost.
    EXPECT_EQ(kinds, (std::vector<std::string>{"00NM", "10NM", "02NM", "13NM", "07NM", "03NM", "09F1",
                                               "02NM", "13NM", "07NM", "03NM", "09F1", "03NM", "02NM",
                                               "13NM", "07NM", "09F1", "02NM", "13NM", "07NM"}));
}

// A parser that shares no code with the program reads the export, so a mistake made alike in our
// writer and our own expectations would still show.
TEST_F(ConsumerTest, TheOutsideSdr33ReaderFindsOurPoints) {
    ASSERT_TRUE(outside::Program("totalopenstation-cli-parser"));
    // Asking for the format first separates a reader that cannot read SDR33 at all from one that
    // finds our file wrong.
    ASSERT_NE(RunCommand("totalopenstation-cli-parser --list 2>/dev/null").find("sokkia_sdr33"),
              std::string::npos)
        << "the reader lists no SDR33 format";
    Export({"SP,PN100,N 5000.0000,E 1000.0000,EL100.0000,--STN",
            "SP,PN101,N 5010.5000,E 1020.2500,EL101.7500,--CP",
            "SP,PN102,N 4990.1250,E 990.8750,EL99.5000,--IP"});
    // The reader takes coordinates only from records derived as traverse points ("TP"); ours
    // are "NM" records of the same columns, so the derivation is renamed for it.
    std::string forReader;
    for (std::string line : Lines("job.sdr")) {
        // Only the two letters after the record number change, 08NM to 08TP, so every column keeps
        // its place. Lines of other record types pass through untouched.
        if (line.rfind("08NM", 0) == 0) line.replace(2, 2, "TP");
        forReader += line + "\r\n";
    }
    WriteBytes("reader.sdr", forReader);
    const std::string command = "totalopenstation-cli-parser -i " + (root / "reader.sdr").string() +
                                " -f sokkia_sdr33 -t csv -o " + (root / "points.csv").string() +
                                " --overwrite 2>&1";
    RunCommand(command);
    std::map<std::string, std::vector<std::string>> byName = OutsideReaderRows(root / "points.csv", 0);
    // The rows are keyed by point name, so a lost point or two points read under one name would
    // make the count differ from three.
    ASSERT_EQ(byName.size(), 3u) << command;
    // Northing and easting differ widely (5010.5 and 1020.25), so swapped columns cannot pass. The
    // numbers checked here are exact in binary, which lets them be compared as doubles without a
    // tolerance.
    EXPECT_DOUBLE_EQ(std::stod(byName["101"][3]), 1020.25) << "x is the easting";
    EXPECT_DOUBLE_EQ(std::stod(byName["101"][4]), 5010.5);
    EXPECT_DOUBLE_EQ(std::stod(byName["102"][5]), 99.5);
}

// Two point stakes, an offset stake and a slope stake with offset, on two days.
const std::vector<std::string> kStakeJob = {
    "JB,NMjob,DT03-27-2020,TM08:00:00",
    "SK,OP1,FP201,AR0.0000,ZE90.0000,SD10.0000,--say \"hi\"",
    "JB,NMjob,DT03-27-2020,TM09:00:00",
    "CF,EL101.0000,GD100.5000",
    "DE,PND1,N 5000.000,E 1000.000,EL100.000,--design",
    "SD,ND0.030,ED0.040,LD-0.100",
    "SK,OP1,FP202,AR0.0000,ZE90.0000,SD10.0000,--shot",
    "JB,NMjob,DT03-28-2020,TM10:00:00",
    "JB,NMjob,DT03-29-2020,TM11:00:00",
    "CF,ST10.000,OD1,OL2.500,EL99.0000,GD98.0000",
    "OE,ST10.000,OE0.010",
    "GK,PN203,N 1,E 2,EL3,--off",
    "JB,NMjob,DT03-29-2020,TM11:30:00",
    "SR,ST20.000,OD2,EL1.000,GD2.000,AS0.100,HH3.000,VH-1.000,HC4.000,VC5.000,CF0,DS2.500000,OB2.000000,OL6."
    "000",
    "SK,OP1,FP204,AR0.0000,ZE90.0000,SD10.0000,--slope",
};

// One job feeds all the layouts, and each picks its own stakes from it: kind 1 the two point
// stakes, kind 2 the offset stake, kind 3 both sorts, kind 12 the slope stake. Point 201 has no
// design record before it, so its design columns are empty or zero.
TEST_F(ConsumerTest, EachCutSheetKindReadsBackAsCsv) {
    struct Case {
        int kind;
        std::string header;
        // Kind 16 derives its figures. With ND 0.030 and ED 0.040 the horizontal delta is the root
        // of 0.0009 + 0.0016, 0.050, and the staked position is design minus delta: 1000 - 0.040 =
        // 999.9600, 5000 - 0.030 = 4999.9700 and 100 + 0.100 = 100.1000. Kind 20 divides stakes by
        // time: two in one hour give 2.0, two in half an hour 4.0. The day with a JB but no shot
        // gets no row.
        std::vector<std::vector<std::string>> rows;
    } cases[] = {
        {1,
         "Design Point",
         {{"", "201", "0.000", "0.000", "0.000", "0.000", "0.000", "0.000", "", "say \"hi\""},
          {"D1", "202", "-0.100", "5000.000", "1000.000", "100.000", "0.030", "0.040", "design", "shot"}}},
        {2, "Station", {{"10.000", "Right", "2.500", "0.000", "99.000", "98.000", "off"}}},
        {3,
         "Station",
         {{"", "", "", "", "201", "0.000", "0.000", "0.000", "0.000", "0.000", "0.000", "0.000", "",
           "say \"hi\""},
          {"", "", "", "D1", "202", "5000.000", "1000.000", "100.000", "101.000", "-0.100", "0.030", "0.040",
           "design", "shot"},
          {"10.000", "R", "2.500", "", "203", "0.000", "0.000", "0.000", "99.000", "0.000", "0.000", "0.000",
           "", "off"}}},
        {12,
         "Station",
         {{"20.000", "Offset left", "Cut", "2.50:1", "6.000", "204", "1.000", "2.000", "0.100", "3.000",
           "-1.000", "4.000", "5.000", "2.00:1", "slope"}}},
        {16,
         "NAME",
         {{"", "", "0.000", "0.000", "0.000", "0.000", "0.000", "0.0000", "0.0000", "0.0000"},
          {"D1", "design", "0.050", "-0.100", "1000.000", "5000.000", "100.000", "999.9600", "4999.9700",
           "100.1000"}}},
        {20,
         "Date",
         {{"03-27-2020", "2", "08:00:00", "09:00:00", "01:00:00", "2.0"},
          {"03-29-2020", "2", "11:00:00", "11:30:00", "00:30:00", "4.0"}}},
    };
    for (const Case& c : cases) {
        const auto rows = Report(kStakeJob, c.kind);
        // The comparison below starts at begin() + 1, which needs at least the header row.
        ASSERT_FALSE(rows.empty()) << c.kind;
        EXPECT_EQ(rows[0][0], c.header) << c.kind;
        EXPECT_EQ(std::vector<std::vector<std::string>>(rows.begin() + 1, rows.end()), c.rows) << c.kind;
    }
    EXPECT_EQ(Report(kStakeJob, 16)[0][2], "H-DELTA(Metres)");
    // Five rows are the header and the four shots 201 to 204; the offset stake counts although it
    // was stored by a GK and not by an SK.
    EXPECT_EQ(Report(kStakeJob, 18).size(), 5u) << "kind 18 has a row for every shot";
    // An output file that cannot be created must come back as 0.
    EXPECT_EQ(raw.ReplayFile(CTDSRaw::ReplayStakeReport, L"\\no\\such\\folder\\cut.csv", 1), 0);
}

// The stake records are read from the lines' bytes, the others as text: a job with names and
// notes beyond ASCII, a field with a stray carriage return and a tag of another letter case gives
// the same sheet from UTF-8, from the 8-bit code page and from UTF-16.
TEST_F(ConsumerTest, ACutSheetReadsTheSameFromEveryEncodingOfItsJob) {
    // The literal is broken before the 2 of the point name because a hex escape takes in every hex
    // digit that follows it, so \x98 and 2 would otherwise run together. The lower-case n before
    // the northing is the tag of another letter case.
    const std::string job = "JB,NMjob,DT03-27-2020,TM08:00:00\r\n"
                            "DE,PN\xC3\x98st,n 5000.000,E 1000.000,EL100.\r000,--caf\xC3\xA9\r\n"
                            "SD,ND0.030,ED0.040,LD-0.100\r\n"
                            "SK,OP1,FP\xC3\x98"
                            "2,AR0.0000,ZE90.0000,SD10.0000,--shot \xC3\xA9\r\n";
    // The same job with one byte for each accented letter, D8 and E9. It has no byte order mark,
    // so only its bytes can tell it from UTF-8. Any change to the job above has to be made here
    // too.
    const std::string cp1252 = "JB,NMjob,DT03-27-2020,TM08:00:00\r\n"
                               "DE,PN\xD8st,n 5000.000,E 1000.000,EL100.\r000,--caf\xE9\r\n"
                               "SD,ND0.030,ED0.040,LD-0.100\r\n"
                               "SK,OP1,FP\xD8"
                               "2,AR0.0000,ZE90.0000,SD10.0000,--shot \xE9\r\n";
    // FF FE marks little-endian UTF-16, so the loop writes the low byte of each character before
    // the high one. One unit per character is enough because the job holds nothing above U+FFFF.
    std::string utf16 = "\xFF\xFE";
    for (const wchar_t c : pl::sys::FromUtf8(job)) {
        utf16 += char(c & 0xFF);
        utf16 += char(c >> 8);
    }
    std::vector<std::string> sheets;
    for (const std::string& bytes : {"\xEF\xBB\xBF" + job, cp1252, utf16}) {
        WriteBytes("job.raw", bytes);
        UseRaw("job.raw");
        // Two layouts are taken from each encoding, so the sheets lie in pairs: kind 1 at the even
        // places and kind 16 at the odd ones.
        for (int kind : {1, 16}) {
            ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplayStakeReport, L"\\cut.csv", kind), 1) << kind;
            sheets.push_back(ReadBytes("cut.csv"));
        }
    }
    ASSERT_EQ(sheets.size(), 6u);
    // Sheets 0 and 1 come from UTF-8 and serve as the measure. Index 4, kind 1 from UTF-16, is
    // compared with 4 % 2 = 0, and index 5 with 1.
    for (size_t i = 2; i < sheets.size(); ++i)
        EXPECT_EQ(sheets[i], sheets[i % 2]) << i;
    // The design point's elevation reads across the carriage return, as the text replay reads it.
    const auto rows =
        Report({"JB,NMjob,DT03-27-2020,TM08:00:00", "DE,PN\xC3\x98st,n 5000.000,E 1000.000,EL100.\r000",
                "SK,OP1,FP2,AR0.0000,ZE90.0000,SD10.0000,--shot"},
               1);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][0], "\xC3\x98st");
    // Equal sheets could all be wrong in the same way, so the values are checked as well: the
    // northing under the lower-case tag, and the elevation whose digits stand on both sides of the
    // carriage return.
    EXPECT_EQ(rows[1][3], "5000.000");
    EXPECT_EQ(rows[1][5], "100.000");
}

TEST_F(ConsumerTest, TheDeltaLayoutNamesTheProjectUnitInBothPlaces) {
    const struct {
        int unit;
        const char* name;
    } cases[] = {{1, "Metres"}, {2, "ft-in"}, {3, "ft-in"}, {4, "usft-in"}, {5, "usft-in"}, {0, "?"}};
    // Units 2 and 3 share one name, as do 4 and 5, and unit 0 stands for a value without a name,
    // which must print a question mark. Both headings are checked in each round because either
    // could keep an earlier unit.
    for (const auto& c : cases) {
        app.utility.SetUnitLen(c.unit, 0);
        const auto rows = Report(kStakeJob, 16);
        ASSERT_FALSE(rows.empty()) << c.unit;
        EXPECT_EQ(rows[0][2], std::string("H-DELTA(") + c.name + ")") << c.unit;
        EXPECT_EQ(rows[0][3], std::string("V-DELTA(") + c.name + ")") << c.unit;
    }
    // The loop ends on unit 0, so the metre is set again before the test leaves.
    app.utility.SetUnitLen(1, 0);
}

// Every layout, read back by a plain CSV reader: a header and rows of one width each.
TEST_F(ConsumerTest, EveryLayoutReadsWithPythonsCsvModule) {
    ASSERT_TRUE(outside::Program("python3"));
    // The utf-8-sig codec drops a byte order mark if there is one, and newline='' leaves line ends
    // to the csv module. The data rows are measured against the first data row; of the header only
    // a first cell that is not blank is asked.
    const std::string script = "import csv,sys\n"
                               "rows=list(csv.reader(open(sys.argv[1],encoding='utf-8-sig',newline='')))\n"
                               "assert len(rows)>=2, rows\n"
                               "assert all(len(r)==len(rows[1]) for r in rows[1:]), rows\n"
                               "assert rows[0][0].strip(), rows[0]\n";
    WriteBytes("read.py", script);
    std::vector<std::string> job = kStakeJob;
    // The shared job has no reference line note, so kind 24 would give no data row and fail the
    // script's demand for at least two rows. The quoted word in the description also tests the
    // quoting.
    job.push_back(
        "--RefLineStake,SS1010.0,DS1010.0,SO2.1,DO2.0,SH0.1,DH0,SV0,DV0,PN301,SY200.1,DY200,SX102.1,"
        "DX102,SZ10.05,DZ10,CF-0.05,DEcurb \"left\",NMMain");
    for (int kind : {1, 2, 3, 12, 16, 18, 20, 24}) {
        UseLines(job);
        ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplayStakeReport, L"\\cut.csv", kind), 1) << kind;
        const std::string command =
            "python3 '" + (root / "read.py").string() + "' '" + (root / "cut.csv").string() + "'";
        // A failed assert makes Python exit with a status other than zero, which std::system
        // passes on. The script prints the offending rows itself.
        EXPECT_EQ(std::system(command.c_str()), 0) << "layout " << kind;
    }
}

// A day with an impossible time keeps its row but leaves the span and the rate blank. The valid
// case gives 00:30:00 and 2 / 0.5 = 4.0. The others each break one rule: hours far too large (over
// 538 thousand million seconds, beyond 32 bits), 99 minutes, a negative hour, and missing seconds.
TEST_F(ConsumerTest, AStakeDayWhoseTimesAreNoTimesOfDayHasNoSpan) {
    struct Case {
        std::string first, last, span, perHour;
    } cases[] = {
        {"08:00:00", "08:30:00", "00:30:00", "4.0"},
        {"149477584:00:00", "09:00:00", "", ""},
        {"08:00:00", "08:99:00", "", ""},
        {"-1:00:00", "09:00:00", "", ""},
        {"08:00", "09:00:00", "", ""},
    };
    for (const Case& c : cases) {
        const auto rows = Report({"JB,NMjob,DT03-27-2020,TM" + c.first, "SK,OP1,FP1,AR0,ZE90,SD1,--",
                                  "JB,NMjob,DT03-27-2020,TM" + c.last, "SK,OP1,FP2,AR0,ZE90,SD1,--"},
                                 20);
        ASSERT_EQ(rows.size(), 2u) << c.first;
        EXPECT_EQ(rows[1][4], c.span) << c.first << " " << c.last;
        EXPECT_EQ(rows[1][5], c.perHour) << c.first << " " << c.last;
    }
}

// Stake records pile up until a shot closes them, and the later one wins. The two kinds of sheet
// differ in how: a second SL replaces the values of the first, while a second CF overwrites only
// the fields it brings.
TEST_F(ConsumerTest, TheLastStakeRecordsBeforeAShotAreItsOwn) {
    const auto slope =
        Report({"SL,ST1.000,OD0,EL1,GD2,AS0,HH0,VH0,HC0,VC0,CF0,DS1.0,OB1.0",
                "SL,ST5.000,OD1,EL1,GD2,AS0,HH0,VH2,HC0,VC0,CF1,DS3.25,OB1.0", "SK,OP1,FP9,AR0,ZE90,SD1,--"},
               12);
    ASSERT_EQ(slope.size(), 2u);
    EXPECT_EQ(slope[1][0], "5.000") << "the second record's values";
    EXPECT_EQ(slope[1][1], "Catch right");
    EXPECT_EQ(slope[1][2], "Fill");
    EXPECT_EQ(slope[1][3], "3.25:1");
    // An SL record carries no OL field, so the offset column says N/A. The SR record of the shared
    // job has one and shows 6.000 there.
    EXPECT_EQ(slope[1][4], "N/A");
    const auto offset = Report({"OE,ST1.000,OE0.0", "CF,ST7.000,OD2,OL1.000,EL5,GD6", "CF,EL8.0000,GD9.0000",
                                "SK,OP1,FP9,AR0,ZE90,SD1,--"},
                               2);
    ASSERT_EQ(offset.size(), 2u);
    // Station, side and offset come from the first CF, while 8.000 and 9.000 come from the second,
    // which has only EL and GD.
    EXPECT_EQ(offset[1], (std::vector<std::string>{"7.000", "Left", "1.000", "0.000", "8.000", "9.000", ""}))
        << "a cut-fill without station keeps the earlier one";
}

// The count must be exact. The same note with one more field, 19 commas, and a short one with two
// are both left out, so a single data row remains.
TEST_F(ConsumerTest, ReferenceLineRowsNeedEighteenCommas) {
    const std::string note = "--RefLineStake,SS1.0,DS1.1,SO2.0,DO2.5,SH3,DH3,SV4,DV4,PN9,SY1,DY1,SX2,DX2,SZ3,"
                             "DZ3,CF0.1,DE--tree,NMline";
    const auto rows = Report({note, note + ",extra", "--RefLineStake,SS1,DS2"}, 24);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "Stored Station");
    // The two-letter tag is cut from each value, and the dashes that open the description go as
    // well: DE--tree becomes tree.
    EXPECT_EQ(rows[1], (std::vector<std::string>{"1.0", "1.1", "2.0", "2.5", "3", "3", "4", "4", "9", "1",
                                                 "1", "2", "2", "3", "3", "0.1", "tree", "line"}));
}

TEST_F(ConsumerTest, AWrittenReferenceLineNoteReadsBackAsOneRow) {
    // The note keeps its own commas when written; kind 24 splits it into its eighteen values.
    services.stakeNote =
        L"RefLineStake,SS0+005.000,DS0+000.000,SO13.000m,DO10.000m,SH3.000m,DH0.000m,SV-1.000m,"
        L"DV0.000m,PN7 A,SY105.000m,DY100.000m,SX113.000m,DX110.000m,SZ14.000m,DZ15.000m,CF1.000m,"
        L"DEcurb,NMMain";
    UseLines({});
    Pnt point;
    ASSERT_EQ(raw.WriteStakeNote(point, *reinterpret_cast<const CAlignStakeRefLogic*>(&point)), 1);
    // The file is closed before it is read back, so that the note just written is in it.
    raw.Close();
    const std::vector<std::string> written = Lines("job.raw");
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), "--" + services.stakeNote.utf8());
    std::vector<std::string> lines = written;
    const auto rows = Report(lines, 24);
    ASSERT_EQ(rows.size(), 2u);
    // The values pass through as text. Stations such as 0+005.000, the unit letter and the blank
    // in the point name 7 A must all arrive unchanged.
    EXPECT_EQ(rows[1],
              (std::vector<std::string>{"0+005.000", "0+000.000", "13.000m", "10.000m", "3.000m", "0.000m",
                                        "-1.000m", "0.000m", "7 A", "105.000m", "100.000m", "113.000m",
                                        "110.000m", "14.000m", "15.000m", "1.000m", "curb", "Main"}));
}

// Records before the OC open no set-up, so the first scan has nowhere to go and takes no number.
// The later notes add to what came last: setup_time to the set-up, the scan notes to the scan
// before them.
TEST_F(ConsumerTest, TheSurveyFeedBuildsSetupsAndScans) {
    replay.addPoint(L"2", 5100.0, 1000.0, 100.0);
    UseLines({"JB,NMSite A,DT03-27-2020,TM10:00:00", "SC,TY1,FIC:\\scans\\first.scn,XX,HS0.1,VS0.2",
              "LS,HI1.500,HR2.000", "OC,OP1,N 5000.0,E 1000.0,EL100.0,--", "BK,OP1,BP2,BS90.0000,BC0.0000",
              "--setup_time,DT03-27-2020,TM10:04:05", "SC,TY1,FIC:\\scans\\a.scn,XX,HS0.1,VS0.2",
              "--scan_time,DT03-27-2020,TM10:05:00,DT03-27-2020,TM10:15:00", "--scan_mode_rate,MO2,RA5",
              "--scan_dist_filter,FL1,MN1.5,MX100", "--scan_def_dir,HZ10,ZE90", "SC,TY3,FIb.scn,XX,HS1,VS2"});
    ASSERT_EQ(raw.ReplayHeXML(), 1);
    const RawHexSurvey& survey = CRawConsumerServices::Current().GetSurvey();
    EXPECT_EQ(survey.name, L"Site A");
    ASSERT_EQ(survey.setups.size(), 1u);
    const RawHexSetup& setup = survey.setups[0];
    EXPECT_EQ(setup.number, 1);
    EXPECT_EQ(setup.stationName, L"1");
    EXPECT_DOUBLE_EQ(setup.instrumentHeight, 1.5);
    // By the coordinates point 2 lies due north of point 1, so 90 can only be the BS value of the
    // BK record and not a direction worked out from the points.
    EXPECT_DOUBLE_EQ(setup.orientation, 90.0);
    EXPECT_EQ(setup.orientationMethod, L"knownBacksight");
    EXPECT_EQ(setup.timeStamp, L"2020-03-27T10:04:05");
    ASSERT_EQ(setup.scans.size(), 2u) << "the scan before the set-up is ignored";
    // The name joins the set-up's number and the scan's place within it, counted from 1.
    EXPECT_EQ(setup.scans[0].name, L"1_1");
    // The SC record says TY1, but the mode note after it says MO2 and prevails. The second scan
    // has no such note and keeps its TY3. The file name is also cut down to what follows the last
    // backslash.
    EXPECT_EQ(setup.scans[0].areaType, 2);
    EXPECT_EQ(setup.scans[0].fileName, L"a.scn");
    EXPECT_EQ(setup.scans[0].startTime, L"2020-03-27T10:05:00");
    EXPECT_EQ(setup.scans[0].rate, 5);
    EXPECT_EQ(setup.scans[0].distanceFilter, 1);
    EXPECT_DOUBLE_EQ(setup.scans[0].filterMax, 100.0);
    EXPECT_DOUBLE_EQ(setup.scans[0].directionHz, 10.0);
    EXPECT_EQ(setup.scans[1].name, L"1_2");
    EXPECT_EQ(setup.scans[1].areaType, 3);
}

// CheckRecord judges one line without replaying it. The two points exist so that the BK names
// known points, and the set-up must still be unoccupied afterwards.
TEST_F(ConsumerTest, TheEditorsCheckChangesNoSetupOrHeights) {
    replay.addPoint(L"1", 5000.0, 1000.0, 100.0);
    replay.addPoint(L"2", 5100.0, 1000.0, 100.0);
    EXPECT_EQ(raw.CheckRecord(L"BK,OP1,BP2,BS90.0000,BC0.0000"), 1);
    EXPECT_FALSE(replay.setup.hasOccupied) << "the check leaves the set-up alone";
    // An LS with ZE in the place of HR is refused, while a record of unknown type, as on the next
    // line, passes.
    EXPECT_EQ(raw.CheckRecord(L"LS,HI1.5,ZE2.0"), 0);
    EXPECT_EQ(raw.CheckRecord(L"XX,anything"), 1);
}

} // namespace

namespace {

// Stands in for the file choosers and the CSV viewer. The test sets the answers beforehand, where
// an empty path means the user cancelled, and reads afterwards what was asked and shown.
class SheetServices : public CRawConsumerServices {
public:
    // The object registers itself and withdraws in its destructor, so it has to live as long as
    // anything that may ask for a file, and two should not overlap.
    SheetServices() { Install(this); }
    ~SheetServices() override { Install(nullptr); }
    bool ChooseOutputFile(const CString&, const CString& filter, CString* chosen) override {
        // The filter is noted before the answer is looked at, so a cancelled choice is recorded
        // too.
        filters.push_back(filter);
        *chosen = path;
        return !path.IsEmpty();
    }
    bool ChooseExistingFile(const CString&, const CString&, CString* chosen) override {
        *chosen = existing;
        return !existing.IsEmpty();
    }
    // The parameter hides the member of the same name, hence the this->.
    void ShowCsv(const CString& shown) override { this->shown.push_back(shown); }
    CString path;
    CString existing;
    std::vector<CString> filters, shown;
};

// Three outcomes are covered: a cancelled choice returns 0, a written sheet returns 1 and is
// shown, and a path that cannot be written returns 0 with a message and shows nothing.
TEST_F(ConsumerTest, TheCutSheetCommandWritesShowsOrTells) {
    SheetServices sheets;
    UseLines(kStakeJob);
    EXPECT_EQ(RunCutSheetReport(raw, 16), 0) << "cancelled";
    sheets.path = L"\\sheet.csv";
    ASSERT_EQ(RunCutSheetReport(raw, 16), 1);
    // Entry 0 belongs to the cancelled call above, which had already asked with this filter.
    EXPECT_EQ(sheets.filters[0], L"Cut Sheet (*.csv)|*.csv||");
    EXPECT_EQ(sheets.shown, std::vector<CString>{L"\\sheet.csv"});
    // A header and the two point stakes; layout 16 leaves out the offset and slope stakes.
    EXPECT_EQ(Lines("sheet.csv").size(), 3u);
    sheets.path = L"\\missing\\sheet.csv";
    EXPECT_EQ(RunCutSheetReport(raw, 16), 0);
    EXPECT_EQ(sheets.shown.size(), 1u);
    EXPECT_EQ(replay.boxes.back(), CLoadStr(20937));
}

} // namespace

namespace {

// The cut sheet dialog on a stake job, at either handheld screen.
class CutSheetDialogTest : public ConsumerTest {
protected:
    // The default screen serves the plain tests, while the parameterised ones pass theirs. The
    // members are built in declared order, so the services are installed after the harness exists
    // and withdrawn before it goes.
    explicit CutSheetDialogTest(const Screen& screen = kQuarterVga)
        : screen_(screen), harness(screen.width, screen.height, screen.dpi) {}
    void SetUp() override {
        ConsumerTest::SetUp();
        // The scaling is worked out after the harness has taken the size and dpi of the screen,
        // since the dialog is laid out from it.
        app.GetHiDpi()->InitScaling();
        UseLines(kStakeJob);
        // The setting is global to the responders, so TearDown has to take it back.
        ModalResponders::SetEndUnanswered(true);
    }
    void TearDown() override {
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
        ConsumerTest::TearDown();
    }
    // Runs the dialog with the script; Close ends what the script left open.
    void run(std::function<void(CCutSheetRpt&)> script) {
        CCutSheetRpt dialog(raw);
        // The answer is registered before DoModal because that call returns only once the dialog
        // has ended; the script runs inside it.
        ModalResponders::AnswerDialogOfClass<CCutSheetRpt>([script](CDialog& d) {
            TestHarness::PumpUntilIdle();
            script(static_cast<CCutSheetRpt&>(d));
            // A script may already have closed the dialog, so the window is checked first. If it
            // is still open it must be cancelled here, or DoModal would never return.
            if (d.GetSafeHwnd() && d.IsWindowVisible()) TestHarness::Tap(&d, IDCANCEL);
        });
        dialog.DoModal();
        EXPECT_TRUE(ModalResponders::Unanswered().empty());
    }
    // A missing or empty sheet gives an empty string, so the caller's comparison fails in place of
    // an index out of range.
    std::string header() const { return Lines("sheet.csv").empty() ? std::string() : Lines("sheet.csv")[0]; }

    Screen screen_;
    TestHarness harness;
    SheetServices sheets;
};
using CutSheetDialogShots = Shots<CutSheetDialogTest>;
INSTANTIATE_TEST_SUITE_P(Screens, CutSheetDialogShots, ::testing::ValuesIn(kScreens));

TEST_F(CutSheetDialogTest, TheChosenLayoutIsWrittenAsOftenAsAskedAndASheetOpensForViewing) {
    sheets.path = L"\\sheet.csv";
    run([this](CCutSheetRpt& d) {
        // OK is pressed before any layout is picked, which pins the starting choice.
        TestHarness::Tap(&d, IDOK);
        EXPECT_EQ(header(), CString(CLoadStr(25728)).utf8()) << "the first layout without a pick";
        TestHarness::Tap(&d, 1212);
        EXPECT_EQ(d.GetCutSheetType(), 16);
        TestHarness::Tap(&d, IDOK);
        // The 26 characters reach up to and including the comma after H-DELTA(Metres), so the
        // unit's name is part of the check.
        EXPECT_EQ(header().substr(0, 26), "NAME,DESC,H-DELTA(Metres),");
        EXPECT_TRUE(d.IsWindowVisible()) << "the dialog stays open after a sheet";
        sheets.existing = L"\\old.csv";
        TestHarness::Tap(&d, CXGDialog::kThirdButton);
    });
    // Every sheet written is also shown, hence the same path twice. The third button shows an
    // existing file and writes none.
    EXPECT_EQ(sheets.shown, (std::vector<CString>{L"\\sheet.csv", L"\\sheet.csv", L"\\old.csv"}));
}

TEST_P(CutSheetDialogShots, TheLayouts) {
    std::vector<CString> shown;
    run([&](CCutSheetRpt& d) {
        TestHarness::Tap(&d, 3459);
        TestHarness::PumpUntilIdle();
        EXPECT_TRUE(harness.SavePng(ShotPath("cut-sheet", screen_), d.GetSafeHwnd()));
        // The texts are gathered inside the script, as the window is gone once run returns.
        shown = ShownTexts(d.GetSafeHwnd());
    });
    EXPECT_FALSE(shown.empty());
}

} // namespace
