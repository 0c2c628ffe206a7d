// The HTML reports: the page of the report base byte for byte, escaping of what comes from
// outside files, a file that cannot be written, and the GNSS report's sections from a raw file
// replayed in report mode.
#include "ExchangeTestSupport.h"

#include "program/exchange/gnssreport/CExportGnssReport.h"
#include "program/raw/CTDSRaw.h"

namespace {

// Builds HTML reports in several ways and compares the page, or the lines inside it, with text put
// together by hand. LinesReport hands fixed lines to Export through BuildLines, while
// StreamedReport begins and ends the page itself. The GNSS tests write a raw file and replay it,
// and the report then finds it through the installed RawFileServices. Tests of escaping and
// padding mostly skip the file and read GetLines, which returns text already escaped.
class LinesReport : public CExportReportBase {
public:
    explicit LinesReport(std::vector<CString> lines) : lines_(std::move(lines)) {}
    int BuildLines() override {
        ++built;
        AppendLines(lines_);
        return 1;
    }
    int built = 0;

private:
    std::vector<CString> lines_;
};

// The export services with the job's raw data file.
class RawFileServices : public CExportServices {
public:
    // The object is the installed service for as long as it lives. The destructor's body clears
    // the installation while raw still exists, since members go after it.
    RawFileServices() { Install(this); }
    ~RawFileServices() override { Install(nullptr); }
    CTDSRaw* GetRawFile() override { return &raw; }
    CString GetVerticalModelText() override { return L"Ellipsoidal"; }
    CTDSRaw raw;
};

using ReportTest = ExchangeTest;

// %T stands in the title element and in the heading, and page() fills both. The doubled html rule
// is part of the expected bytes, so removing one copy here breaks the comparisons.
const char* const kPageStart =
    "<html>\n<head>\n<title>%T</title>\n<style> html {min-width:800px;}\n"
    "html {min-width:800px;}\nbody {font-size:14px;}\n"
    ".container {width:800px; margin:0 auto; position:relative; overflow:hidden;}"
    "</style>\n</head>\n<body>\n<div class='container'><h1><pre>%T<br><span "
    "style=\"font-size:60%\">Pellarin Quovale Version:  10.4.0.0</span></pre></h1>\n"
    "<pre>\n";
const char* const kPageEnd = "</pre>\n</div>\n</body>\n</html>\n";

// Builds the expected file: the UTF-8 byte order mark, the filled template, the lines and the end.
// The title and lines must be given already escaped, with a newline after each line. The loop runs
// until no %T is left, so a title that itself contains %T would never let it finish.
std::string page(const std::string& title, const std::string& lines) {
    std::string start = kPageStart;
    for (size_t at; (at = start.find("%T")) != std::string::npos;)
        start.replace(at, 2, title);
    return "\xEF\xBB\xBF" + start + lines + kPageEnd;
}

TEST_F(ReportTest, ThePageIsTheTemplateAroundTheLines) {
    LinesReport empty({});
    ASSERT_EQ(empty.Export(L"\\empty.html", L"GNSS report", 0), 1);
    // One export asks for the lines exactly once; a second call would append them twice.
    EXPECT_EQ(empty.built, 1);
    EXPECT_EQ(ReadFile("empty.html"), page("GNSS report", ""));
    LinesReport two({L"first", L"  second"});
    ASSERT_EQ(two.Export(L"\\empty.html", L"Report", 0), 1);
    EXPECT_EQ(ReadFile("empty.html"), page("Report", "first\n  second\n")) << "the old content is replaced";
}

TEST_F(ReportTest, OutsideTextIsEscapedAndAnUnwritableFileIsTold) {
    LinesReport report({L"Point ID:    <b>1&2</b>", L"Note: \"it's\""});
    ASSERT_EQ(report.Export(L"\\escaped.html", L"A<B & C", 0), 1);
    EXPECT_EQ(
        ReadFile("escaped.html"),
        page("A&lt;B &amp; C", "Point ID:    &lt;b&gt;1&amp;2&lt;/b&gt;\nNote: &quot;it&#39;s&quot;\n"));
    ASSERT_TRUE(outside::Program("xmllint"));
    // With --noout xmllint prints nothing but its complaints, so empty output means that the page
    // parsed without any.
    EXPECT_EQ(RunCommand("xmllint --html --noout '" + (root / "escaped.html").string() + "' 2>&1"), "");
    EXPECT_EQ(report.Export(L"\\no folder\\x.html", L"T", 0), 0);
}

// Plain runs longer than the escaper's buffer, with entities and a character beyond ASCII between.
TEST_F(ReportTest, LongLinesEscapeAsShortOnes) {
    const std::wstring plain(300, L'x');
    // The plain runs are 300, 600 and 300 characters long. The é stands directly before the
    // ampersand, so a character that grows to two bytes and one that becomes an entity meet
    // without plain text between them.
    LinesReport report({CString(plain + L"<" + plain + plain + L"\u00e9&" + plain)});
    ASSERT_EQ(report.Export(L"\\long.html", L"T", 0), 1);
    const std::string x(300, 'x');
    EXPECT_EQ(ReadFile("long.html"), page("T", x + "&lt;" + x + x + "\xC3\xA9&amp;" + x + "\n"));
}

// A page written at once, many times the room the base starts with.
TEST_F(ReportTest, APageLongerThanItsFirstRoomIsWrittenWhole) {
    std::vector<CString> lines;
    std::string expected;
    // Each line takes 106 bytes once escaped (6 + 1 + 4 + 90 + 4 and the newline), so the page's
    // body comes to 318,000 bytes. Starting at 100000 keeps the ids at six digits throughout.
    for (int i = 0; i < 3000; ++i) {
        const std::string id = std::to_string(100000 + i);
        lines.push_back(CString(std::wstring(id.begin(), id.end()) + L" <" + std::wstring(90, L'x') + L">"));
        expected += id + " &lt;" + std::string(90, 'x') + "&gt;\n";
    }
    LinesReport report(lines);
    ASSERT_EQ(report.Export(L"\\big.html", L"T", 0), 1);
    EXPECT_TRUE(ReadFile("big.html") == page("T", expected)) << "(too long to show)";
    EXPECT_EQ(report.GetLines().size(), lines.size()) << "the lines stay readable after the page is written";
}

// Lines put by pieces as a long report puts them, into a page begun before the first.
class StreamedReport : public CExportReportBase {
public:
    // Drives the page without Export or BuildLines. The title has to be set before BeginPage,
    // because the page's head, which holds it, comes before the first line. When the file cannot
    // be opened, nothing is put and the result is 0.
    int Write(const CString& path, const std::vector<std::string>& lines) {
        m_title = L"T";
        if (!BeginPage(path)) return 0;
        for (const std::string& line : lines)
            PutUtf8(line), EndLine();
        return EndPage();
    }
};

// Turns the report's wide lines back into UTF-8 so that they can be compared with the bytes a page
// would hold.
std::vector<std::string> utf8Lines(const CExportReportBase& report) {
    std::vector<std::string> lines;
    for (const CString& line : report.GetLines())
        lines.push_back(line.utf8());
    return lines;
}

// Each character HTML gives a meaning becomes its entity and every other byte stands, in each of
// the base's ways of putting UTF-8 text; padding counts characters, not bytes, and cuts nothing.
TEST_F(ReportTest, Utf8TextIsEscapedAndPaddedByItsCharacters) {
    struct Case {
        std::string text, html;
        size_t characters;
    };
    // The third value counts characters of the source text, not bytes and not the entity's
    // letters. The euro sign, "<" and the emoji count 3, though they become 3 + 4 + 4 = 11 bytes,
    // so padding to 12 adds nine blanks. The last case has 16 characters and must come out whole,
    // with no padding.
    const Case cases[] = {{"plain 1.0", "plain 1.0", 9},
                          {"&", "&amp;", 1},
                          {"<", "&lt;", 1},
                          {">", "&gt;", 1},
                          {"\"", "&quot;", 1},
                          {"'", "&#39;", 1},
                          {"a<b>&\"c'", "a&lt;b&gt;&amp;&quot;c&#39;", 8},
                          {"caf\xC3\xA9", "caf\xC3\xA9", 4},
                          {"\xE2\x82\xAC<\xF0\x9F\x98\x80", "\xE2\x82\xAC&lt;\xF0\x9F\x98\x80", 3},
                          {"", "", 0},
                          {std::string(15, 'x') + "&", std::string(15, 'x') + "&amp;", 16}};
    for (const Case& c : cases) {
        LinesReport report({});
        report.PutUtf8(c.text), report.EndLine();
        // The bar after the padded text marks where the padding ends, so a missing or surplus
        // blank cannot go unnoticed at the end of a line.
        report.PutPaddedUtf8(c.text, 12), report.PutLabel("|", 0), report.EndLine();
        const std::string pad(c.characters < 12 ? 12 - c.characters : 0, ' ');
        EXPECT_EQ(utf8Lines(report), (std::vector<std::string>{c.html, c.html + pad + "|"})) << c.text;
        // line starts out longer than the result, to show that SetHtmlLine replaces what was
        // there, while the "x" shows that AppendHtml keeps it. "Label:" has six characters, so a
        // width of 8 leaves two blanks before the text.
        std::string line = "an earlier and longer line than any of the cases", appended = "x";
        CExportReportBase::SetHtmlLine(line, "Label:", 8, c.text);
        CExportReportBase::AppendHtml(appended, c.text);
        EXPECT_EQ(line, "Label:  " + c.html) << c.text;
        EXPECT_EQ(appended, "x" + c.html) << c.text;
    }
}

// Texts of every length up to past two words, plain or with one character HTML gives a meaning
// (or one beyond ASCII) at each place: the words of a plain text and its bytes near either end
// are copied as they stand, the character anywhere is escaped. Expected: the text with the one
// character replaced by its entity.
TEST_F(ReportTest, EveryLengthAndPlaceOfASpecialCharacterEscapes) {
    // "%" and "=" must stay as they are although their codes lie next to those of "&" and "<": a
    // comparison off by one would escape them. The é brings in two bytes with the high bit set.
    const std::pair<std::string, std::string> specials[] = {
        {"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\"", "&quot;"},
        {"'", "&#39;"}, {"%", "%"},    {"=", "="},    {"\xC3\xA9", "\xC3\xA9"}};
    for (size_t size = 0; size <= 40; ++size) {
        std::string text;
        for (size_t i = 0; i < size; ++i)
            text += char('a' + i % 26);
        std::vector<std::pair<std::string, std::string>> cases = {{text, text}};
        // The special text takes the place of one letter, so the rest starts at at + 1. At the
        // last place that equals the size, for which substr gives an empty string. Size 0 skips
        // this loop and leaves just the empty plain text.
        for (size_t at = 0; at < size; ++at)
            for (const auto& [special, entity] : specials)
                cases.push_back({text.substr(0, at) + special + text.substr(at + 1),
                                 text.substr(0, at) + entity + text.substr(at + 1)});
        for (const auto& [given, html] : cases) {
            std::string appended = "x";
            CExportReportBase::AppendHtml(appended, given);
            EXPECT_EQ(appended, "x" + html);
            // A fresh report for each case, since its lines accumulate and the comparison expects
            // exactly one.
            LinesReport report({});
            report.PutUtf8(given), report.EndLine();
            EXPECT_EQ(utf8Lines(report), std::vector<std::string>{html});
        }
    }
}

// A piece of any length is copied whole at the cursor, the bytes before it left as they were.
TEST_F(ReportTest, APieceOfAnyLengthIsCopiedWhole) {
    for (size_t size = 0; size <= 70; ++size) {
        std::string piece;
        for (size_t i = 0; i < size; ++i)
            piece += char('A' + i % 26);
        // Eight marks stand before the cursor to show any write in front of it. At least kBlankRun
        // bytes of room follow the piece, and they are left out of the comparison: a caller can
        // rely on the bytes up to the returned cursor, not on what lies behind it.
        std::string room(size + 8 + CExportReportBase::kBlankRun, '#');
        char* const end = CExportReportBase::CopyAt(room.data() + 8, piece);
        // The returned pointer is the cursor for the next piece, just past the last byte copied.
        EXPECT_EQ(end, room.data() + 8 + size);
        EXPECT_EQ(room.substr(0, 8 + size), "########" + piece);
    }
}

// A streamed page goes out in blocks as its lines are made: many blocks' worth, lines across
// each block's end, come out whole and in order.
TEST_F(ReportTest, AStreamedPageIsWrittenWhole) {
    std::vector<std::string> lines;
    std::string expected;
    // The loop runs on the size of the expected text, not on a count of lines. The runs of x go
    // from 0 to 199 and start over, so line ends fall at shifting distances and a block can end in
    // the middle of a line.
    for (int i = 0; expected.size() < 3 * 1024 * 1024 + 100; ++i) {
        lines.push_back(std::to_string(i) + " <" + std::string(size_t(i % 200), 'x') + ">");
        expected += std::to_string(i) + " &lt;" + std::string(size_t(i % 200), 'x') + "&gt;\n";
    }
    StreamedReport report;
    ASSERT_EQ(report.Write(L"\\streamed.html", lines), 1);
    EXPECT_TRUE(ReadFile("streamed.html") == page("T", expected)) << "(too long to show)";
    // Nothing may be written or reported as done when the page cannot be begun, even with
    // megabytes of lines waiting.
    EXPECT_EQ(StreamedReport().Write(L"\\no folder\\x.html", lines), 0);
}

TEST_F(ReportTest, PadRightFillsButNeverCuts) {
    // "Project Name:" has 13 characters and gets 13 blanks to reach 26. The title below has 21 and
    // gets 40 dashes to reach 61. A text of 30 is already past 26 and comes back unchanged.
    EXPECT_EQ(CExportReportBase::PadRight(L"Project Name:", L" ", 26), L"Project Name:             ");
    const CString thirty(L"123456789012345678901234567890");
    EXPECT_EQ(CExportReportBase::PadRight(thirty, L" ", 26), thirty);
    EXPECT_EQ(CExportReportBase::PadRight(L"--Project Information", L"-", 61),
              L"--Project Information" + CString(std::wstring(40, L'-')));
}

// Adds a raw file to the report fixture. A test states its records as text and gets back the lines
// of the report's body, so it need not repeat the page around them.
class GnssReportTest : public ReportTest {
protected:
    // The report's lines for a raw file of these records.
    std::vector<std::string> Report(const std::string& records) {
        WriteFile("job.rw5", records);
        // The replay has to come before the export, and the raw file stays open until the export
        // is done, because the report reaches it through the services. Closing it afterwards lets
        // one test call Report several times.
        EXPECT_EQ(services.raw.OpenAndReplay(L"\\job.rw5", 1), 1);
        CExportGnssReport report;
        EXPECT_EQ(report.Export(L"\\report.html", L"GNSS report", 0), 1);
        services.raw.Close();
        std::vector<std::string> lines = Lines("report.html");
        // The page has two <pre> tags, but the first shares its line with the heading. Comparing
        // whole lines therefore finds the one that opens the body, and the result excludes both
        // tags.
        const auto first = std::find(lines.begin(), lines.end(), "<pre>");
        const auto last = std::find(first, lines.end(), "</pre>");
        return std::vector<std::string>(first + 1, last);
    }
    // The titles and other lines that begin with "--", in their order.
    static std::vector<std::string> Titles(const std::vector<std::string>& lines) {
        // The cut is made at the first "---" from the third character on, so the dashes that fill
        // a title to its width go and its leading "--" stays. A line with no such run is kept
        // whole, as find then returns npos.
        std::vector<std::string> titles;
        for (const std::string& line : lines)
            if (line.rfind("--", 0) == 0) titles.push_back(line.substr(0, line.find("---", 2)));
        return titles;
    }
    RawFileServices services;
};

// A field's first two letters are its tag: NMDEMO shows as the project name DEMO, and UN1 as
// meters.
const char* const kJob = "JB,NMDEMO,DT06-15-2024,TM08:00:00\r\n"
                         "MO,AD0,UN1,SF1.0000000000,EC0,EO0.0,AU0\r\n";
// The GS record comes last because a point is shown with the notes, antenna height and epoch
// recorded before it. The blank runs inside NGS_ID are there to be made single, and the
// description shows as TOP, without the text after the comma.
const char* const kPoint =
    "--GNSS Statistics RT: Obs=120,Solution=Fixed,PDOPMax=1.5,SVMin=7,StdDevH=0.010,"
    "StdDevV=0.020,RefID=B1,RefLat=49:07:05N,RefLon=123:00:00W,RefHgt=50.0,RefFormat=RTCM3,"
    "MountPoint=%M\r\n"
    "AH,DC0,MA1.8,ME2,RA0.000\r\n"
    "--Antenna: Desc=ANT1,True=1.850m,Meas=1.800m,ARP_V=50.0mm,ARP_H=0.0mm,"
    "NGS_ID=\"ANT  ONE   X\",NGS_L1=1.0mm,NGS_L2=2.0mm\r\n"
    "EP,TM12:34:56.7890,LA49.1,LN-123.0,HT100.0000,RN0.0100,RE0.0110,RV0.0200,DH0.8,"
    "DV1.2,GM3,CL1\r\n"
    "GS,PN%P,N 5000.0000,E 1000.0000,EL100.0000,--TOP,CORNER\r\n";

std::string point(const char* id, const char* mount) {
    std::string text = kPoint;
    // replace changes one occurrence, which is enough because each mark stands once in kPoint.
    text.replace(text.find("%M"), 2, mount);
    text.replace(text.find("%P"), 2, id);
    return text;
}

TEST_F(GnssReportTest, SectionsFollowTheRecords) {
    OpenDictionaries();
    const std::string adjusted = "AP,PN7,N 1.0,E 2.0,EL3.0,--ADJ\r\n";
    // Points 1 and 2 share MP1 and so one reference section and one measured section. The adjusted
    // point then opens its own section. Point <3> brings MP2, which opens a new reference section,
    // and the adjusted point after it opens the last.
    const auto lines = Report(std::string(kJob) + kJob + point("1", "MP1") + point("2", "MP1") + adjusted +
                              point("<3>", "MP2") + adjusted);
    EXPECT_EQ(Titles(lines),
              (std::vector<std::string>{"--Project Information", "--Datum Parameters",
                                        "--Projection Parameters", "--Ellipsoid Parameters",
                                        "--Reference Information", "--Measured Points", "--Adjusted Points",
                                        "--Reference Information", "--Measured Points", "--Adjusted Points"}))
        << "JB and MO once, a new mount point and each run of the other kind open a section";
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[2], "Project Name:             DEMO");
    EXPECT_EQ(lines[6], "Vertical System:          Ellipsoidal");
    EXPECT_EQ(lines[7], "Distance Unit:            Meters");
    // Finds the first line with this start, so the values checked below for a point are those of
    // point 1.
    const auto at = [&](const std::string& start) {
        return std::find_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    };
    ASSERT_NE(at("Antenna NGS_ID:"), lines.end());
    EXPECT_EQ(*at("Antenna NGS_ID:"), "Antenna NGS_ID: &quot;ANT ONE X&quot;") << "blank runs made single";
    // A row has a label of 16 characters, a value of 20 and a second label of 16, which puts the
    // second value at column 52.
    EXPECT_EQ(*at("Point ID:"), "Point ID:       1                   Description:    TOP");
    EXPECT_EQ(*at("No. Satellites:"), "No. Satellites: 7                   No. Epochs:     120");
    // The record holds 12:34:56.7890; the time is cut at its decimals, not rounded to 12:34:57.
    EXPECT_EQ(*at("GPS Start Time:"), "GPS Start Time: 12:34:56");
    EXPECT_EQ(*at("Northing:"), "Northing:       5000.0000           RMS North:      0.0100");
    // HDOP and VDOP come from the EP record as written, while PDOP comes from the statistics note,
    // where 1.5 is shown with two decimals.
    EXPECT_EQ(*at("    HDOP:"), "    HDOP:   0.8       VDOP:   1.2      PDOP:   1.50");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Antenna NGS_ID: &quot;ANT ONE X&quot;"), 1)
        << "the same antenna is named once";
    EXPECT_NE(at("Point ID:       &lt;3&gt;"), lines.end());
    ASSERT_TRUE(outside::Program("xmllint"));
    EXPECT_EQ(RunCommand("xmllint --html --noout '" + (root / "report.html").string() + "' 2>&1"), "");
}

// Notes and antenna heights that come back after others are read again: a station, an antenna
// and a height show as each point was measured.
TEST_F(GnssReportTest, NotesAndHeightsThatComeBackShowAgain) {
    // Point 2 differs from the others in mount point, antenna height and antenna name. The lengths
    // 5 and 12 are those of the texts replaced and must change along with kPoint.
    std::string second = point("2", "MP2");
    second.replace(second.find("MA1.8"), 5, "MA2.0");
    second.replace(second.find("ANT  ONE   X"), 12, "TWO");
    // Point 3 goes back to what point 1 had, and point 4 repeats point 3. Mount point and antenna
    // are therefore shown three times, for 1, 2 and 3, while the height stands in each point's own
    // rows and shows four times. Skipping a note because it was seen at some earlier time would
    // lose the third entry.
    const auto lines =
        Report(std::string(kJob) + point("1", "MP1") + second + point("3", "MP1") + point("4", "MP1"));
    const auto starting = [&](const std::string& start) {
        std::vector<std::string> found;
        for (const std::string& line : lines)
            if (line.rfind(start, 0) == 0) found.push_back(line.substr(start.size()));
        return found;
    };
    EXPECT_EQ(starting("Mount Point:              "), (std::vector<std::string>{"MP1", "MP2", "MP1"}));
    EXPECT_EQ(
        starting("Antenna NGS_ID: "),
        (std::vector<std::string>{"&quot;ANT ONE X&quot;", "&quot;TWO&quot;", "&quot;ANT ONE X&quot;"}));
    EXPECT_EQ(starting("Antenna Height: "),
              (std::vector<std::string>{
                  "1.800               Solution:       Fixed", "2.000               Solution:       Fixed",
                  "1.800               Solution:       Fixed", "1.800               Solution:       Fixed"}));
}

// Points stored from one epoch, from another, from the first again after a base point, and
// with the antenna height, the PDOP or the record's form changed between them: each point shows
// the epoch, height and PDOP it was stored with.
TEST_F(GnssReportTest, EachPointShowsTheEpochAndSessionItWasStoredWith) {
    const std::string statistics = "--GNSS Statistics RT: Obs=120,Solution=Fixed,PDOPMax=1.5,SVMin=7,"
                                   "RefID=B1,MountPoint=MP1\r\n";
    const std::string first = "EP,TM12:34:56.7890,LA49.1,LN-123.0,HT100.0000,RN0.0100,RE0.0110,RV0.0200,"
                              "DH0.8,DV1.2,GM3,CL1\r\n";
    const std::string second = "EP,TM13:00:00.0,LA49.2,LN-123.1,HT101.0000,RN0.0300,RE0.0310,RV0.0400,"
                               "DH0.9,DV1.3,GM3,CL1\r\n";
    const auto gs = [](const char* id) {
        return std::string("GS,PN") + id + ",N 5000.0000,E 1000.0000,EL100.0000,--X\r\n";
    };
    // The same note with a PDOP of 2.5, used for point 6.
    std::string pdop = statistics;
    pdop.replace(pdop.find("PDOPMax=1.5"), 11, "PDOPMax=2.5");
    // Points 1, 2 and 3 repeat one epoch, the third after a base point. Point 4 has another epoch
    // and point 5 the first again, with the height changed between its EP and its GS. Point 6
    // follows the note with the new PDOP. Point 7 has an epoch with RH and RV in place of RN, RE
    // and RV.
    const auto lines =
        Report(std::string(kJob) + statistics + "AH,DC0,MA1.8,ME2,RA0.000\r\n" + first + gs("1") + first +
               gs("2") + "BP,PNBASE,LA49.10000000000,LN-123.00000000000,HT50.0000,SG0\r\n" + first + gs("3") +
               second + gs("4") + first + "AH,DC0,MA2.0,ME2,RA0.000\r\n" + gs("5") + pdop + first + gs("6") +
               "EP,TM14:00:00.0,LA49.1,LN-123.0,HT100.0000,RH0.5,RV0.7,DH1.1,DV1.4\r\n" + gs("7"));
    // The text must follow the start directly. With four blanks as the start this picks the HDOP
    // rows and passes over lines that go on with blanks. A row whose value is blank is passed over
    // too, so a lost value shows as a missing entry.
    const auto starting = [&](const std::string& start) {
        std::vector<std::string> found;
        for (const std::string& line : lines)
            if (line.rfind(start, 0) == 0 && line.size() > start.size() && line[start.size()] != ' ')
                found.push_back(line.substr(start.size()));
        return found;
    };
    const std::string t1 = "12:34:56", t2 = "13:00:00";
    EXPECT_EQ(starting("GPS Start Time: "), (std::vector<std::string>{t1, t1, t1, t2, t1, t1, "14:00:00"}));
    const std::string n1 = "5000.0000           RMS North:      0.0100";
    EXPECT_EQ(starting("Northing:       "),
              (std::vector<std::string>{n1, n1, n1, "5000.0000           RMS North:      0.0300", n1, n1,
                                        "5000.0000           RMS Horiz:      0.5"}));
    // With RH and RV the horizontal figure goes to the northing row and the vertical one to the
    // easting row, which leaves the second half of the elevation row empty.
    EXPECT_EQ(starting("Elevation:      ").back(), "100.0000            ")
        << "the second form has no third RMS";
    const std::string h1 = "HDOP:   0.8       VDOP:   1.2      PDOP:   1.50";
    // The last point keeps 2.50 under its new HDOP and VDOP, because the PDOP comes from the
    // latest statistics note and not from the epoch.
    EXPECT_EQ(starting("    "),
              (std::vector<std::string>{h1, h1, h1, "HDOP:   0.9       VDOP:   1.3      PDOP:   1.50", h1,
                                        "HDOP:   0.8       VDOP:   1.2      PDOP:   2.50",
                                        "HDOP:   1.1       VDOP:   1.4      PDOP:   2.50"}));
    const std::string a1 = "1.800               Solution:       Fixed",
                      a2 = "2.000               Solution:       Fixed";
    // Point 5 already shows 2.000 although its epoch was recorded before the new height: the
    // height in force at the GS record counts.
    EXPECT_EQ(starting("Antenna Height: "), (std::vector<std::string>{a1, a1, a1, a1, a2, a2, a2}));
}

TEST_F(GnssReportTest, ASatelliteCountNoIntHoldsReadsAsNone) {
    std::string text = std::string(kJob) + point("1", "MP1");
    // The value is beyond 2147483647, the largest 32-bit int. It has to read as 0; cut to 32 bits
    // it would show as 1410065408. The epoch count from the same note is unaffected.
    text.replace(text.find("SVMin=7"), 7, "SVMin=10000000000");
    const auto lines = Report(text);
    const auto count = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& l) { return l.rfind("No. Satellites:", 0) == 0; });
    ASSERT_NE(count, lines.end());
    EXPECT_EQ(*count, "No. Satellites: 0                   No. Epochs:     120");
}

// The epoch's and the statistics' texts are kept in the page's form between their records and
// the point: escaped and in UTF-8 as any other text, padded by characters, the time cut at its
// decimals, a count the note left out still blank to its column.
TEST_F(GnssReportTest, EpochAndStatisticsTextsShowAsTheyWereRecorded) {
    // There is no AH record and no SVMin, so those two values are blank yet still fill their 20
    // characters. The byte order mark has the file read as UTF-8. The time 1&2.3 is cut to 1&2
    // before it shows as 1&amp;2, and a PDOP of 2 becomes 2.00.
    const auto lines = Report("\xEF\xBB\xBF"
                              "--GNSS Statistics RT: Obs=9,Solution=<Fixed>,PDOPMax=2\r\n"
                              "EP,TM1&2.3,LA49.1,LN-123.0,HT100.0000,RH0.5\xC3\xA9,RV<0.2>,DH1,DV\"2\"\r\n"
                              "GS,PN1,N 5.0,E 1.0,EL1.0,--X\r\n");
    const std::vector<std::string> expected = {
        "",
        "Point ID:       1                   Description:    X",
        "Antenna Height:                     Solution:       &lt;Fixed&gt;",
        "No. Satellites:                     No. Epochs:     9",
        "GPS Start Time: 1&amp;2",
        "Northing:       5.0000              RMS Horiz:      0.5\xC3\xA9",
        "Easting:        1.0000              RMS Vert:       &lt;0.2&gt;",
        "Elevation:      1.0000              ",
        "    HDOP:   1       VDOP:   &quot;2&quot;      PDOP:   2.00"};
    ASSERT_GE(lines.size(), expected.size());
    // Compares the tail of the report, so the sections that come before the point are not part of
    // this check.
    EXPECT_EQ(std::vector<std::string>(lines.end() - std::ptrdiff_t(expected.size()), lines.end()), expected);
}

// A note's pairs are split at commas and each at its first "=": empty tokens and those without
// one are passed over, a value may hold "=" or be empty.
TEST_F(GnssReportTest, ANotesPairsSplitAtCommasAndTheirFirstEquals) {
    // RefID=C=2 gives the value C=2, and RefLat= an empty one. The empty tokens, Junk and the lone
    // "=" leave no trace. In the antenna note the bare NGS_ID is passed over and NGS_ID=A counts;
    // NGS_L1 is absent, and its blank value still keeps NGS_L2 in its column.
    const auto lines = Report("--GNSS Statistics RT: Obs=7,,Junk,RefID=C=2,RefLat=,Solution=Float,=,"
                              "MountPoint=ZZ,\r\n"
                              "--Antenna: NGS_ID,NGS_ID=A,NGS_L2=3mm=4\r\n"
                              "EP,TM1.0,LA49.1,LN-123.0,HT1.0\r\n"
                              "GS,PN1,N 5.0,E 1.0,EL1.0,--X\r\n");
    const std::vector<std::string> expected = {
        "Reference ID:             C=2",
        "Mount Point:              ZZ",
        "Reference Format:         ",
        "Latitude:                 ",
        "Longitude:                ",
        "Ellipsoid Height:         ",
        "",
        "--Measured Points--------------------------------------------",
        "",
        "Antenna NGS_ID: A",
        "NGS_L1:                             NGS_L2:         3mm=4",
        "",
        "Point ID:       1                   Description:    X",
        "Antenna Height:                     Solution:       Float",
        "No. Satellites:                     No. Epochs:     7"};
    const auto first = std::find(lines.begin(), lines.end(), expected[0]);
    // If the first line is not found, first is the end and the distance is 0, so the test stops
    // here before a range past the end is built.
    ASSERT_GE(lines.end() - first, std::ptrdiff_t(expected.size())) << "no reference section";
    EXPECT_EQ(std::vector<std::string>(first, first + std::ptrdiff_t(expected.size())), expected);
}

// A coordinate shows with four decimals however it was recorded, one in that form as it stands.
TEST_F(GnssReportTest, CoordinatesShowWithFourDecimals) {
    // Four characters after the point do not make a number in the right form: 12.0a00 and 123.45:7
    // have them and are read up to the stray character, while x1.0000 has no number at its start
    // and gives 0. The 13-digit case ends in .1233 because doubles of that size lie 1/4096 apart
    // and the nearest one is .12329. The 11-digit case keeps its .1234.
    const std::pair<const char*, const char*> cases[] = {{"5000.0000", "5000.0000"},
                                                         {"5000.0", "5000.0000"},
                                                         {"-0.0000", "-0.0000"},
                                                         {"007.1234", "7.1234"},
                                                         {".1234", "0.1234"},
                                                         {"-.1234", "-0.1234"},
                                                         {"1.23456", "1.2346"},
                                                         {"+1.2345", "1.2345"},
                                                         {"12345678901.1234", "12345678901.1234"},
                                                         {"1234567890123.1234", "1234567890123.1233"},
                                                         {"1e3.0000", "1000.0000"},
                                                         {"12.0a00", "12.0000"},
                                                         {"1234567890.12a45", "1234567890.1200"},
                                                         {"x1.0000", "0.0000"},
                                                         {"0.1234", "0.1234"},
                                                         {"99.9999", "99.9999"},
                                                         {"123456.7890", "123456.7890"},
                                                         {"-12345678.1234", "-12345678.1234"},
                                                         {"12345.67890", "12345.6789"},
                                                         {"123.45:7", "123.4500"}};
    // No epoch is recorded, so each GS gives the short form, where the value starts at column 26.
    // The substr below depends on that width; the long form would have it at 16.
    std::string records;
    for (const auto& [recorded, shown] : cases)
        records += std::string("GS,PN1,N ") + recorded + ",E 1.0,EL1.0,--X\r\n";
    const auto lines = Report(records);
    std::vector<std::string> northings;
    for (const std::string& line : lines)
        if (line.rfind("Northing:", 0) == 0) northings.push_back(line.substr(26));
    // A lost or doubled row has to stop the test here, since the loop pairs northings with cases
    // by index.
    ASSERT_EQ(northings.size(), std::size(cases));
    for (size_t i = 0; i < northings.size(); ++i)
        EXPECT_EQ(northings[i], cases[i].second) << "recorded as " << cases[i].first;
}

TEST_F(GnssReportTest, PointsBeforeAnEpochAndBasePointsTakeTheShortForm) {
    // The first point comes before any epoch and takes four lines, which puts the unit line at
    // index 4. UN0 makes the unit feet, and the antenna height shows it as well, as 1.800ft. The
    // base point opens the one section; points in the short form open none.
    const auto lines = Report("GS,PN1,N 5000.0000,E 1000.0000,EL100.0000,--TOP\r\n"
                              "MO,AD0,UN0,SF1.0000000000,EC0,EO0.0,AU0\r\n"
                              "AH,DC0,MA1.8,ME2,RA0.000\r\n"
                              "BP,PNBASE,LA49.10000000000,LN-123.00000000000,HT50.0000,SG0\r\n"
                              "GS,PN2,N 5.0000,E 1.0000,EL1.0000,--X\r\n");
    EXPECT_EQ(Titles(lines), (std::vector<std::string>{"--Reference Information"}))
        << "an MO before any JB adds only the unit line";
    EXPECT_EQ(lines[0], "Northing:                 5000.0000");
    EXPECT_EQ(lines[3], "Description:              TOP");
    EXPECT_EQ(lines[4], "Distance Unit:            Feet");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Antenna Height:           1.800ft"), lines.end());
    EXPECT_EQ(lines.back(), "Description:              X") << "the base point clears the epoch";
}

// The page is the same from a raw file in any encoding and from the records handed over as text:
// texts beyond ASCII are padded by their characters, not their bytes.
TEST_F(GnssReportTest, EveryEncodingAndTheTextRecordsGiveTheSamePage) {
    // The literals are split after \x91 because the "a" that follows is a hex digit and would be
    // read as part of the escape.
    const std::string records =
        std::string(kJob) +
        "--GNSS Statistics RT: Obs=5,Solution=R\xC3\xA9gl\xC3\xA9,PDOPMax=1.5,MountPoint=M\xC3\xA9\r\n"
        "--Antenna: NGS_ID=\xC3\x91"
        "and\xC3\xBA  X,NGS_L1=1\xC2\xB5m,NGS_L2=2\xE2\x82\xAC\r\n"
        "EP,TM10:00:00.0,LA49.1,LN-123.0,HT1.0,RN0.01,RE0.01,RV0.02,DH1,DV1\r\n"
        "GS,PN\xC3\x91"
        "and\xC3\xBA,N 1.0000,E 2.0000,EL3.0000,--caf\xC3\xA9 <&>\r\n";
    // This page, from UTF-8 with a byte order mark, is the one the other three are measured
    // against.
    const std::vector<std::string> lines = Report("\xEF\xBB\xBF" + records);
    const auto at = [&](const std::string& start) {
        return *std::find_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    };
    ASSERT_NE(std::find(lines.begin(), lines.end(), "Mount Point:              M\xC3\xA9"), lines.end());
    // The id has five characters in seven bytes, so it gets 15 blanks to fill its 20. Counting
    // bytes would give 13 and shift the second column.
    EXPECT_EQ(at("Point ID:"), "Point ID:       \xC3\x91"
                               "and\xC3\xBA               Description:    caf\xC3\xA9 &lt;&amp;&gt;");
    EXPECT_EQ(at("NGS_L1:"), "NGS_L1:         1\xC2\xB5m                 NGS_L2:         2\xE2\x82\xAC");
    EXPECT_EQ(at("Antenna NGS_ID:"), "Antenna NGS_ID: \xC3\x91"
                                     "and\xC3\xBA X");
    const CString text = CString::FromUtf8(records);
    std::string utf16 = "\xFF\xFE";
    // Writes the low byte first, as the mark FF FE announces. One unit for each character is
    // enough, because the highest one in the records is the euro sign, U+20AC, which fits in 16
    // bits.
    for (const wchar_t c : text.str())
        utf16 += std::string{char(c & 0xFF), char(c >> 8)};
    EXPECT_EQ(Report(utf16), lines) << "UTF-16LE";
    EXPECT_EQ(Report(text.narrow()), lines) << "8-bit";
    CExportGnssReport report;
    // Hands over the records one at a time without their line ends, bypassing the raw file and the
    // page. The step of 2 skips "\r\n". The loop ends when no further line end is found, which
    // loses nothing because the last record has one too.
    for (size_t start = 0, end; (end = records.find("\r\n", start)) != std::string::npos; start = end + 2)
        report.OnRawRecord(CString::FromUtf8(std::string_view(records).substr(start, end - start)));
    std::vector<std::string> given;
    for (const CString& line : report.GetLines())
        given.push_back(line.utf8());
    EXPECT_EQ(given, lines) << "the records as text";
}

} // namespace
