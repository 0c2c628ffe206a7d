// SIMA files: the export's records and header against the format, Japanese text written and read
// by Python's cp932 codec both ways, the import's fields by coordinate order, the records it asks
// about, the encodings it reads, the refused point's question, and the empty-field padding.
#include "ExchangeTestSupport.h"

#include "ImportTestSupport.h"

#include "program/exchange/sima/SimaFile.h"

#include <random>

namespace {

class SimaTest : public ImportTest {
protected:
    // Writes the fixture's points to out.sim under the project name "site". Order 1 gives the two
    // coordinates as points.Add takes them, order 2 swaps them.
    int Export(int order, const wchar_t* system, bool numbered = false) {
        return sima.Export(L"\\out.sim", L"site", points, order, system, numbered);
    }
    SimaFile sima;
};

TEST_F(SimaTest, ExportWritesTheRecordsInCodePage932) {
    ASSERT_TRUE(outside::Program("python3"));
    points.Add(L"12", 2000.25, 1000.5, 3.1, L"WALL");
    points.Add(L"13", 10.0, 20.0, 0.0, L"\u5883\u754c").setNote(L"N1");
    points.Add(L"14", 10.0, 20.0, -1.5);
    points.Add(L"15", 10.0, 20.0, UNDEFINED_VALUE);
    ASSERT_EQ(Export(2, L"JGD2K-09"), 1);
    // A positive elevation carries a plus sign and zero has no sign. An undefined elevation is
    // written as the number -99999999.000000, not as an empty field. The note makes a seventh
    // field that the other points do not have, and G99 is the one record without a closing comma.
    const std::string expected = "G00,4,site,\nZ00,\nZ01,0,\nA00,\n"
                                 "A01,12,WALL,1000.500000,2000.250000,+3.100000,\n"
                                 "A01,13,\u5883\u754c,20.000000,10.000000,0.000000,N1,\n"
                                 "A01,14,,20.000000,10.000000,-1.500000,\n"
                                 "A01,15,,20.000000,10.000000,-99999999.000000,\nA99,\nG99\n";
    WriteFile("expected.txt", expected);
    // The bytes are the cp932 form of the expected text, line feeds alone.
    EXPECT_EQ(RunPython("import sys\nroot = '" + root.string() +
                        "'\nwant = open(root + '/expected.txt', encoding='utf-8', newline='').read()\n"
                        "print(open(root + '/out.sim', 'rb').read() == want.encode('cp932'))\n"),
              "True\n");

    ASSERT_EQ(Export(1, L"UTM83-11"), 1);
    const std::vector<std::string> lines = Lines("out.sim");
    // The system shows in Z01: JGD2K-09 put a 0 there, UTM83-11 leaves it empty.
    EXPECT_EQ(lines[2], "Z01,");
    EXPECT_EQ(lines[4], "A01,12,WALL,2000.250000,1000.500000,+3.100000,");
}

// Ids, descriptions and notes holding a comma or a quote are quoted, so that Python's csv module
// finds each record's columns.
TEST_F(SimaTest, TextsHoldingACommaOrAQuoteReadAsOneFieldInCsvReaders) {
    ASSERT_TRUE(outside::Program("python3"));
    points.Add(L"12,A", 2000.25, 1000.5, 3.1, L"WALL, \"OLD\"").setNote(L"N,1");
    points.Add(L"13", 10.0, 20.0, 0.0, L"KERB");
    ASSERT_EQ(sima.Export(L"\\out.sim", L"site, east", points, 2, L"", false), 1);
    // The comma that closes a record reads as one more empty field, hence the bar at the line ends
    // and none after G99. Left unquoted, the comma in "12,A" would push the description and both
    // coordinates one column to the right.
    EXPECT_EQ(
        CsvRows(root / "out.sim", ',', "cp932"),
        "G00|4|site, east|\nZ00|\nZ01|\nA00|\nA01|12,A|WALL, \"OLD\"|1000.500000|2000.250000|+3.100000|N,1|\n"
        "A01|13|KERB|20.000000|10.000000|0.000000|\nA99|\nG99\n");
}

TEST_F(SimaTest, ExportNumbersPointsAndWritesHeaderAloneWithoutPoints) {
    // No points is still a success: the file ends after Z01, with neither the A00 and A99 records
    // nor G99.
    ASSERT_EQ(Export(2, L""), 1);
    EXPECT_EQ(ReadFile("out.sim"), "G00,4,site,\nZ00,\nZ01,\n");
    points.Add(L"7", 1.0, 2.0, 3.0);
    points.Add(L"A8", 1.0, 2.0, 3.0);
    ASSERT_EQ(Export(2, L"", true), 1);
    const std::vector<std::string> lines = Lines("out.sim");
    // Four header records, two points, A99 and G99 make eight, so the points are at 4 and 5.
    // Numbering puts 1 and 2 in place of the ids 7 and A8.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[4].substr(0, 6), "A01,1,");
    EXPECT_EQ(lines[5].substr(0, 6), "A01,2,");
    EXPECT_EQ(sima.Export(L"\\no\\such\\out.sim", L"site", points, 2, L"", false), 0);
}

TEST_F(SimaTest, AFailedWriteIsReportedWithTheProjectsName) {
    // Every write to /dev/full fails for want of space: for a small file at its last flush, for a
    // large one as its first block fills.
    std::filesystem::create_symlink("/dev/full", root / "full.sim");
    // A record here takes about 43 bytes, so 5000 points come to some 215 KB and the error arises
    // long before the file is closed, where one point leaves it to the end.
    for (const int count : {1, 5000}) {
        TestPoints many;
        for (int i = 1; i <= count; ++i)
            many.Add(std::to_wstring(i).c_str(), 1.0, 2.0, 3.0, L"WALL");
        CString failure;
        EXPECT_EQ(sima.Export(L"\\full.sim", L"site", many, 2, L"", false, &failure), 0) << count;
        EXPECT_NE(failure.narrow().find("site"), std::string::npos) << failure.narrow();
    }
}

TEST_F(SimaTest, ImportReadsFieldsByCoordinateOrder) {
    // Covers a 2-D point, blanks around the id and description, a lower-case record name, an empty
    // line, a lone point as elevation and a CR LF ending.
    WriteFile("in.sim", "G00,4,x,\nA01,1,,100.0,200.0,,\nA01, 2 , WALL ,100.0,200.0,+3.5,note,\n"
                        "a01,3,,1,2,3,\n\nA01,4,,100.0,200.0,.,\nA01,5,X,100,200.0,1\r\n");
    // Four of the five point lines count. The one starting with "a01" is passed over like G00 and
    // the empty line, without a question, as the last check of the test confirms.
    ASSERT_EQ(sima.Import(L"\\in.sim", imports, 2), 4);
    EXPECT_EQ(imports.order, (std::vector<std::string>{"1", "2", "4", "5"}));
    const Pnt& one = imports.stored["1"];
    EXPECT_EQ(one.east, 100.0);
    EXPECT_EQ(one.north, 200.0);
    EXPECT_EQ(one.elev, UNDEFINED_VALUE) << "a 2-D point keeps its elevation undefined";
    EXPECT_EQ(imports.stored["2"].GetDesc(), L"WALL");
    EXPECT_EQ(imports.stored["2"].elev, 3.5);
    EXPECT_EQ(imports.stored["4"].elev, UNDEFINED_VALUE);
    EXPECT_EQ(imports.stored["5"].elev, 1.0) << "the carriage return of a CR LF line is no part of it";
    EXPECT_EQ(ids.next, "5+") << "the next free id after the last line";

    // The same ids come again, so the store has to be empty or they would be met as points in use.
    imports = StoredImports();
    ASSERT_EQ(sima.Import(L"\\in.sim", imports, 1), 4);
    EXPECT_EQ(imports.stored["1"].north, 100.0);
    EXPECT_EQ(imports.stored["1"].east, 200.0);
    EXPECT_TRUE(questions.asked.empty());
}

TEST_F(SimaTest, ALineBreakInsideQuotesStaysAsTheFileHoldsIt) {
    // Run without and with the UTF-8 byte order mark, since the quoted break must survive both
    // ways of opening the file. The CR LF inside the quotes belongs to the note, while the one
    // after the closing comma ends the record.
    for (const char* mark : {"", "\xEF\xBB\xBF"}) {
        imports = StoredImports();
        WriteFile("in.sim", std::string(mark) + "A01,1,D,1,2,3,\"line\r\nbreak\",\r\n");
        ASSERT_EQ(sima.Import(L"\\in.sim", imports, 1), 1) << mark;
        EXPECT_EQ(imports.stored["1"].GetNote().narrow(), "line\r\nbreak") << mark;
    }
}

// Records a SIMA file can hold, each after a good first one: either stored with exactly what the
// record says, or asked about with its line number and text and not stored at all.
TEST_F(SimaTest, HostileRecordsAreStoredAsTheySayOrAskedAbout) {
    // 150 + 8 + 150 = 308 characters with a number between commas in the middle. Cutting the text
    // short or splitting inside the quotes would show up as a wrong description or coordinate.
    const std::string longText = std::string(150, 'x') + ",4000.0," + std::string(150, 'y');
    // The coordinates and description are compared just for the stored cases. They are listed
    // north first because the import below runs with order 1.
    const struct {
        std::string line;
        bool stored;
        double north, east, elevation;
        std::string desc;
    } cases[] = {
        {"A01,8,TREE,abc,def,ghi", false, 0, 0, 0, ""},
        {"A01,8", false, 0, 0, 0, ""},
        {"A01,8,TREE,,200.0,1", false, 0, 0, 0, ""},
        {"A01,8,TREE,1.2.3,200.0,1", false, 0, 0, 0, ""},
        {"A01,8,TREE,100,12-34,1", false, 0, 0, 0, ""},
        {"A01,8,TREE,100,2" + std::string(400, '0') + ",1", false, 0, 0, 0, ""},
        {"A01,8,TREE,100,200,--", false, 0, 0, 0, ""},
        {"A01,8,TREE,100,200,+-5", false, 0, 0, 0, ""},
        {"A01,8,TREE,100,200,\"open", false, 0, 0, 0, ""},
        {"A01,8,\"KERB, LEFT\",1000,5000,+3.5,", true, 1000, 5000, 3.5, "KERB, LEFT"},
        {"A01,8,\"12\"\" PIPE\",1,2,3,\"two\nlines\",", true, 1, 2, 3, "12\" PIPE"},
        {"A01,8,\"" + longText + "\",1,2,3,", true, 1, 2, 3, longText},
        {"A01,8," + std::string(300, 'z') + ",1,2,", true, 1, 2, UNDEFINED_VALUE, std::string(300, 'z')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        imports = StoredImports();
        questions.asked.clear();
        WriteFile("in.sim", "A01,1,,1,1,1,\n" + c.line + "\n");
        ASSERT_EQ(sima.Import(L"\\in.sim", imports, 1), c.stored ? 2 : 1);
        if (!c.stored) {
            ASSERT_EQ(questions.asked.size(), 1u);
            EXPECT_EQ(questions.asked[0].rfind("Line 2 ", 0), 0u) << questions.asked[0];
            // The first ten characters are enough to know the line by; substr takes what there is
            // when a line is shorter, as with "A01,8".
            EXPECT_NE(questions.asked[0].find(c.line.substr(0, 10)), std::string::npos) << questions.asked[0];
            continue;
        }
        EXPECT_TRUE(questions.asked.empty());
        const Pnt& pnt = imports.stored["8"];
        EXPECT_EQ(pnt.north, c.north);
        EXPECT_EQ(pnt.east, c.east);
        EXPECT_EQ(pnt.elev, c.elevation);
        EXPECT_EQ(pnt.GetDesc().narrow(), c.desc);
    }
}

// One record in each encoding the import reads; each file is made by Python's codecs.
TEST_F(SimaTest, ImportReadsEveryEncodingItKnows) {
    ASSERT_TRUE(outside::Program("python3"));
    // Three of the files have no mark, so UTF-8, cp1252 and cp932 must be told apart by their
    // bytes alone.
    const struct {
        const char* codec;
        const char* mark;
    } cases[] = {{"utf-8", ""},
                 {"utf-8", "\\xef\\xbb\\xbf"},
                 {"utf-16-le", "\\xff\\xfe"},
                 {"utf-16-be", "\\xfe\\xff"},
                 {"cp1252", ""},
                 {"cp932", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.codec) + " " + c.mark);
        imports = StoredImports();
        // cp932 has no e with an acute accent and cp1252 has no kanji, so the text depends on the
        // codec. The doubled backslashes pass the escapes on to Python, which makes the characters
        // before its codec makes the bytes.
        const std::string desc = std::string(c.codec) == "cp932" ? "\\u5883\\u754c" : "Caf\\xe9 \\u20ac";
        RunPython("open('" + (root / "in.sim").string() + "', 'wb').write(b'" + c.mark +
                  "' + 'G00,4,x,\\nA01,7," + desc + ",1.5,2.5,3.5,\\n'.encode('" + c.codec + "'))\n");
        ASSERT_EQ(sima.Import(L"\\in.sim", imports, 1), 1);
        const Pnt& pnt = imports.stored["7"];
        EXPECT_EQ(pnt.GetDesc(), std::string(c.codec) == "cp932" ? L"\u5883\u754c" : L"Caf\u00e9 \u20ac");
        EXPECT_EQ(pnt.north, 1.5);
        EXPECT_EQ(pnt.elev, 3.5);
    }
}

TEST_F(SimaTest, APointInUseAsksWithItsLineCount) {
    // The second record with id 1 is the file's fourth line but its third that is not empty, and
    // the question must hold the number 3.
    WriteFile("in.sim", "Z00,\n\nA01,1,,1,2,3,\nA01,1,,1,2,3,\nA01,2,,1,2,3,\n");
    questions.choice = CProjectPromptServices::kSecondChoice; // end the import
    // The answer ends the import at the repeated id, so point 2 is not reached and the count stays
    // at 1.
    ASSERT_EQ(sima.Import(L"\\in.sim", imports, 2), 1);
    EXPECT_TRUE(questions.asked.empty());
    ASSERT_EQ(questions.choices.size(), 1u);
    EXPECT_NE(questions.choices[0].find(" 3 "), std::string::npos) << questions.choices[0];
    EXPECT_EQ(ids.next, "1+");
    // A file that cannot be opened gives -1, which keeps it apart from an import that stored no
    // points.
    EXPECT_EQ(sima.Import(L"\\missing.sim", imports, 2), -1);
}

// The kanji of a text are kept; an id in kanji, which the point table cannot hold, is asked about.
TEST_F(SimaTest, JapaneseTextFromPythonsEncoder) {
    ASSERT_TRUE(outside::Program("python3"));
    RunPython("open('" + (root / "in.sim").string() +
              "', 'wb').write('A01,\u70b9,\u5883,1.0,2.0,3.0,\\nA01,7,\u5883\u754c\u6a19,1.0,2.0,3.0,\\n'"
              ".encode('cp932'))\n");
    // The first record is refused for its id, the default yes goes on to the next line, and the
    // second is stored with all three kanji.
    ASSERT_EQ(sima.Import(L"\\in.sim", imports, 2), 1);
    ASSERT_EQ(imports.order, std::vector<std::string>{"7"});
    EXPECT_EQ(imports.stored.begin()->second.GetDesc(), L"\u5883\u754c\u6a19");
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(questions.asked[0],
              CString(L"Line 1 is not imported: its point id \"\u70b9\" holds a character the point table "
                      L"cannot store. Go on with the next line?")
                  .narrow());
    EXPECT_EQ(SimaFile::FromCodePage932(SimaFile::ToCodePage932(L"\u5883\u754c\u6a19")),
              L"\u5883\u754c\u6a19");
}

TEST_F(SimaTest, PadEmptyFields) {
    const struct {
        const wchar_t* line;
        const wchar_t* padded;
    } cases[] = {{L"A01,1,,100,,", L"A01,1, ,100, ,"}, {L",,a", L",,a"}, {L"a,,,b", L"a, , ,b"}, {L"", L""}};
    // In the first case the pairs of commas after "1" and after "100" each get a blank. In ",,a"
    // the pair stands at the very start and is left as it is, because padding begins with the
    // third character.
    for (const auto& c : cases) {
        CString line = c.line;
        SimaFile::PadEmptyFields(line);
        EXPECT_EQ(line, c.padded) << CString(c.line).narrow();
    }
}

// Lines of commas, blanks and letters padded in one pass against a blank inserted before each
// comma that follows a comma, from the back, the third character on.
TEST_F(SimaTest, PadEmptyFieldsMatchesInsertingFromTheBack) {
    // The fixed seed gives the same 2000 lines on every run, so a failure can be repeated.
    std::mt19937 random(110);
    // Three of the five characters drawn are commas, which makes runs of them frequent. Lengths go
    // from 0 to 11, so empty and one-character lines occur too.
    const wchar_t alphabet[] = L",,, a";
    std::wstring padded;
    for (int round = 0; round < 2000; ++round) {
        std::wstring line(size_t(random() % 12), L' ');
        for (wchar_t& c : line)
            c = alphabet[random() % 5];
        std::wstring expected = line;
        // The index runs from the last character down to 2, so an insertion moves just the part
        // already done. For ",,," it meets the pair at 1 and 2 and gives ",, ,". An empty line
        // fails the test at once, before the wrapped index is used.
        for (size_t i = expected.size(); i-- > 2;)
            if (expected[i] == L',' && expected[i - 1] == L',') expected.insert(i, 1, L' ');
        // Text from before the call must be gone afterwards: the form with an output argument
        // replaces its content and does not append.
        padded = L"left over";
        SimaFile::PadEmptyFields(line, padded);
        EXPECT_EQ(padded, expected) << CString(line).narrow();
        CString inPlace(line);
        SimaFile::PadEmptyFields(inPlace);
        EXPECT_EQ(inPlace.str(), expected) << CString(line).narrow();
    }
}

} // namespace
