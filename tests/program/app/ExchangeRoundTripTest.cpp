// Every export of points that the program reads back, through the application's exchange services:
// the ASCII export's "Standard" and "Extended" formats with either delimiter, with and without
// the header, in every coordinate order, and SIMA. Points
// whose descriptions and notes hold the delimiter, quotes, a line break or the euro sign are
// exported, read by Python's csv module, and imported again into an empty table through the
// coordinate import dialog or the SIMA import, every field unchanged.
#include "ProjectTestSupport.h"

#include "platform/framework/TestHarness.h"
#include "program/app/AppExchangeServices.h"
#include "program/app/AppServiceHandlers.h"
#include "program/exchange/ascii/CAsciiOutFormat.h"
#include "program/exchange/ascii/CAsciiOutSpec.h"
#include "program/exchange/coords/CCoordImport.h"
#include "program/exchange/coords/CDlgImportXYZ.h"
#include "program/raw/CTDSRaw.h"
#include "program/settings/CSettingsXML.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CPrompt.h"
#include "tests/support/OutsideTools.h"

#include <cstdio>
#include <cwchar>
#include <map>
#include <sstream>

namespace {

// The standard output of a Python program given as its text.
std::string runPython(const std::string& program, const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "read.py";
    // The temporary stream closes at the end of this statement, so the program is complete on disk
    // before Python starts.
    std::ofstream(file) << program;
    std::string out;
    // Standard error is joined to the output, so a Python traceback ends up in the text and shows
    // as wrong rows instead of vanishing. If the pipe cannot be opened, the result is an empty
    // string.
    if (std::FILE* pipe = popen(("python3 '" + file.string() + "' 2>&1").c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// One point as the tests expect it, used both to fill the table and to check what comes back. The
// id is only a pointer to a literal.
struct Point {
    const wchar_t* id;
    double east, north, elevation;
    std::wstring code, note;
};

// SIMA files are code page 932, which has no euro sign: there a kanji stands in for it.
std::vector<Point> awkwardPoints(const wchar_t* euro) {
    // Each point brings its own difficulty: a comma in the code, a single quote mark, commas and
    // quotes together, a line break in the note, and a character outside ASCII in both texts. The
    // second also has an elevation below zero.
    return {
        {L"1", 1000.125, 2000.25, 10.5, L"FENCE, old", L""},
        {L"2", 1001.5, 2001.75, -3.25, L"12\" PIPE", L"N1"},
        {L"3", 1002.0, 2002.0, 0.5, L"A,\"B\",C", L"x, \"y\""},
        {L"4", 1003.0, 2003.0, 7.0, L"WALL", L"line one\nline two"},
        {L"5", 1004.0, 2004.0, 8.0, std::wstring(L"KERB ") + euro, euro},
    };
}

// Runs the application's real exchange services on tables in the project folder. Each round fills
// one table, exports it, and then makes a second, empty table the document's before importing.
class ExchangeRoundTripTest : public ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        doc.GetProjectFiles().SetProjectFile(kProject);
        handlers = std::make_unique<AppServiceHandlers>(app);
    }
    void TearDown() override {
        // The handlers were built on the application, so they go before the base fixture takes
        // that down.
        handlers.reset();
        ProjectTest::TearDown();
    }
    // An empty point table of that name in the project folder, made the document's.
    void openTable(const std::wstring& name) {
        // The name serves the group and its file alike: "Out1" opens Out1.dbf. Callers pass a name
        // not yet used in the test, since a table that already held the points would make the
        // import check worthless.
        auto* group = new CgPointsQV(nullptr);
        group->setName(name.c_str());
        doc.GetPoints()->SetPointGroup(group);
        ASSERT_EQ(group->OpenTable((std::wstring(kProject) + L"\\" + name + L".dbf").c_str()), 1);
    }
    void store(const std::vector<Point>& points) {
        for (const Point& p : points) {
            Pnt pnt = ProjectTest::pnt(p.id, p.east, p.north, p.elevation, p.code.c_str());
            pnt.note = p.note.c_str();
            // A failed assertion here leaves only this helper, not the test that called it; the
            // later row and point counts then fail as well.
            ASSERT_EQ(
                doc.GetPoints()->StorePoint(&pnt, {.overwrite = 0, .updateSurface = 0, .role = 6, .dtm = 1}),
                1);
        }
    }
    // The rows of the file as Python's csv module reads them, fields with their line breaks.
    std::vector<std::vector<std::string>> csvRows(const std::string& name, char delimiter,
                                                  const char* encoding) const {
        // The Python program picks the decoding from the byte order mark and uses the given
        // encoding only when there is none. newline='' leaves line breaks inside quoted fields
        // alone. Each row is printed as one line with tabs between the fields, so backslashes are
        // doubled first and line breaks then written as \n; in the other order the two could not
        // be told apart again.
        const std::string out = runPython(
            "import csv, io\ndata = open('" + hostFile(name).string() +
                "', 'rb').read()\n"
                "enc = 'utf-8-sig' if data.startswith(b'\\xef\\xbb\\xbf') else 'utf-16' if data[:2] in "
                "(b'\\xff\\xfe', b'\\xfe\\xff') else '" +
                encoding + "'\nfor row in csv.reader(io.StringIO(data.decode(enc), newline=''), delimiter='" +
                delimiter +
                "'):\n    print('\\t'.join(f.replace('\\\\', '\\\\\\\\').replace('\\n', '\\\\n') for f in "
                "row))\n",
            folder);
        std::vector<std::vector<std::string>> rows;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            // A row starts with one empty field, and each tab opens the next, so empty fields keep
            // their place, also at the end of the line.
            std::vector<std::string> row(1);
            // Undoes the escaping of the Python program. For the note of point 4 the line holds a
            // backslash and an n between "line one" and "line two", which becomes one line break;
            // a doubled backslash becomes a single one.
            for (size_t i = 0; i < line.size(); ++i) {
                if (line[i] == '\t')
                    row.emplace_back();
                else if (line[i] == '\\' && i + 1 < line.size())
                    row.back() += line[++i] == 'n' ? '\n' : line[i];
                else
                    row.back() += line[i];
            }
            rows.push_back(row);
        }
        return rows;
    }
    // The rows whose field at idColumn is a point id, by that id.
    static std::map<std::string, std::vector<std::string>>
    byId(const std::vector<std::vector<std::string>>& rows, size_t idColumn, const char* kind = nullptr) {
        // Rows too short to have the id column are passed over, which also makes row[0] valid to
        // read. A repeated id replaces the earlier row, so a duplicate shows as a map smaller than
        // the number of points. With a kind given, only rows that start with it count.
        std::map<std::string, std::vector<std::string>> found;
        for (const auto& row : rows)
            if (row.size() > idColumn && (!kind || row[0] == kind)) found[row[idColumn]] = row;
        return found;
    }
    // Every point of the document's table as stored, with the fields given.
    void expectTable(const std::vector<Point>& points, bool notes) {
        // The count together with the lookup of each id proves that the table holds these points
        // and no others.
        size_t count = 0;
        doc.GetPoints()->GetPointGroup()->GetPointMap().ForEach([&](const CString&, CgPoint*) { ++count; });
        EXPECT_EQ(count, points.size());
        for (const Point& p : points) {
            SCOPED_TRACE(CString(p.id).utf8());
            CgPoint* point = doc.GetPoints()->GetPoint(p.id);
            ASSERT_NE(point, nullptr);
            // These comparisons allow only rounding in the last few bits, so the exported text has
            // to carry every digit of the value.
            EXPECT_DOUBLE_EQ(point->getEasting(), p.east);
            EXPECT_DOUBLE_EQ(point->getNorthing(), p.north);
            EXPECT_DOUBLE_EQ(point->getElevation(), p.elevation);
            EXPECT_EQ(point->getCode().str(), p.code);
            // The "Standard" format has no note column, so after that round trip the notes cannot
            // be compared.
            if (notes) {
                EXPECT_EQ(point->getNote().str(), p.note);
            }
        }
    }

    std::unique_ptr<AppServiceHandlers> handlers;
};

// A GNSS point: latitude, longitude, ellipsoidal height and the three standard deviations.
struct Geodetic {
    const wchar_t* id;
    double values[6];
};

// Every choice of the ASCII export that the coordinate import reads back: the "Standard" and
// "Extended" formats, with and without the header, with either delimiter, in every coordinate
// order. Beside the awkward points, a GNSS point without a note and a point without an elevation:
// with the blank delimiter an empty field must keep its place.
TEST_F(ExchangeRoundTripTest, AsciiExportsReadBackByPythonAndByTheCoordinateImport) {
    ASSERT_TRUE(outside::Program("python3"));
    AppExchangeServices exchange(app);
    CSettingsXML& settings = *app.GetSettingsXML();
    // The settings hand out more general types; a null from either cast ends the test at the
    // assertion below.
    auto* spec = dynamic_cast<CAsciiOutSpec*>(settings.GetAsciiOutSpec());
    auto* formats = dynamic_cast<CAsciiOutFormatCollection*>(settings.GetAsciiOutFormats());
    ASSERT_TRUE(spec && formats);
    std::vector<Point> points = awkwardPoints(L"\u20ac");
    points.push_back({L"6", 1005.0, 2005.0, 99.875, L"GPS", L""});
    // UNDEFINED_VALUE marks the missing elevation. It has to leave as an empty field and come back
    // as the same mark, not as zero.
    points.push_back({L"7", 1006.25, 2006.5, UNDEFINED_VALUE, L"PEG", L"no height"});
    const Geodetic gnss = {L"6", {49.11808984722, -122.99994444444, 100.125, 0.01, 0.011, 0.02}};
    struct Variant {
        bool extended;
        int header, delimType, coordOrder; // delimType 0 comma, 1 blank
    };
    std::vector<Variant> variants;
    // Two formats, with and without header, two delimiters and five coordinate orders make 2 x 2 x
    // 2 x 5 = 40 rounds.
    for (const bool extended : {false, true})
        for (const int header : {0, 1})
            for (const int delimType : {0, 1})
                for (int coordOrder = 1; coordOrder <= 5; ++coordOrder)
                    variants.push_back({extended, header, delimType, coordOrder});
    // The coordinate order belongs to a utility shared beyond this test. The destructor puts the
    // old order back even when an assertion leaves the test early.
    struct OrderKept {
        const int order = CTDSRaw::utility().GetCoordOrder();
        ~OrderKept() { CTDSRaw::utility().SetCoordOrder(order); }
    } kept;
    int round = 0;
    for (const auto& [extended, header, delimType, coordOrder] : variants) {
        const wchar_t* format =
            extended ? CAsciiOutFormatCollection::kExtended : CAsciiOutFormatCollection::kStandard;
        // The matching entry of the import dialog's format list, selected by this index further
        // down. Header and format must agree with what the export was told.
        const int layout = extended ? (header ? CCoordImport::kExtendedWithHeader : CCoordImport::kExtended)
                                    : (header ? CCoordImport::kSimpleWithHeader : CCoordImport::kSimple);
        SCOPED_TRACE(CString(format).utf8() + (header ? " with header" : "") +
                     (delimType ? " blank" : " comma") + ", coordinate order " + std::to_string(coordOrder));
        // Set before the export and left alone until the import is done, so that both sides read
        // the columns in the same order.
        CTDSRaw::utility().SetCoordOrder(coordOrder);
        // Orders 1 and 4 write north before east. Point 1 then has 2000.25 in column 1 and
        // 1000.125 in column 2; in orders 2, 3 and 5 it is the other way round.
        const bool northFirst = coordOrder == 1 || coordOrder == 4;
        // The counter goes up here, so the tables and the text file of a round share one number,
        // starting with Out1, In1 and out1.txt.
        const std::wstring n = std::to_wstring(++round);
        openTable(L"Out" + n);
        store(points);
        // Done in the "Standard" rounds too. That format has no columns for these values, and the
        // imported point is expected to come back without them.
        doc.GetPoints()->GetPoint(gnss.id)->SetGeodetic(gnss.values[0], gnss.values[1], gnss.values[2],
                                                        gnss.values[3], gnss.values[4], gnss.values[5]);
        const std::string file = "out" + std::to_string(round) + ".txt";
        // The export is given the path of a raw file, so an empty one is put there.
        writeFile("out.raw", "");
        ASSERT_EQ(spec->Set(L"All", 7, delimType, 0, header, format, 0, formats, nullptr), 1);
        CString result, error;
        ASSERT_EQ(exchange.ExportAscii(settings, CString(kProject) + L"\\" + CString::FromUtf8(file),
                                       CString(kProject) + L"\\out.raw", doc.GetPoints(), nullptr, &result,
                                       &error),
                  1)
            << error.utf8();

        std::vector<std::vector<std::string>> read = csvRows(file, delimType ? ' ' : ',', "cp1252");
        // A line break that was not quoted would split point 4 into two rows and be caught here.
        // The header adds one row when it is on.
        ASSERT_EQ(read.size(), points.size() + size_t(header)) << readFile(file);
        if (header) read.erase(read.begin());
        const auto rows = byId(read, 0);
        ASSERT_EQ(rows.size(), points.size()) << readFile(file);
        for (const Point& p : points) {
            const auto& row = rows.at(CString(p.id).utf8());
            // The "Extended" row has the five fields of "Standard", then the note, then the six
            // geodetic values: 5 + 1 + 6 = 12.
            ASSERT_EQ(row.size(), extended ? 12u : 5u) << readFile(file);
            EXPECT_DOUBLE_EQ(std::stod(row[1]), northFirst ? p.north : p.east);
            EXPECT_DOUBLE_EQ(std::stod(row[2]), northFirst ? p.east : p.north);
            // Tested apart from the others because std::stod throws on an empty string.
            if (p.elevation == UNDEFINED_VALUE)
                EXPECT_EQ(row[3], "");
            else
                EXPECT_DOUBLE_EQ(std::stod(row[3]), p.elevation);
            EXPECT_EQ(row[4], CString(p.code.c_str()).utf8());
            if (!extended) continue;
            EXPECT_EQ(row[5], CString(p.note.c_str()).utf8());
            // Columns 6 to 11. Only the GNSS point fills them; for the others they must be present
            // and empty, so that a blank delimiter does not shift the row.
            for (size_t k = 0; k < 6; ++k) {
                if (std::wcscmp(p.id, gnss.id) != 0)
                    EXPECT_EQ(row[6 + k], "") << k;
                else
                    EXPECT_NEAR(std::stod(row[6 + k]), gnss.values[k], 1e-9) << k;
            }
        }

        // A new, empty table becomes the document's, so whatever expectTable() finds later can
        // only have come from the file.
        openTable(L"In" + n);
        std::vector<std::string> messages;
        // Both answers are queued before the import starts, because its dialogs run inside that
        // call. The box's text is kept to check the number of points stored.
        ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
            messages.push_back(static_cast<CPrompt&>(d).GetMessageText().utf8());
            d.EndDialog(1);
        });
        ModalResponders::AnswerDialogOfClass<CDlgImportXYZ>([&](CDialog& dialog) {
            auto& d = static_cast<CDlgImportXYZ&>(dialog);
            TestHarness::PumpUntilIdle();
            d.SetPath(CString(kProject) + L"\\" + CString::FromUtf8(file));
            static_cast<CComboEx*>(d.GetDlgItem(CDlgImportXYZ::kFormat))->SetCurSel(layout);
            // The delimiter list is used with the same numbering as the export, 0 for comma and 1
            // for blank, so delimType serves both.
            static_cast<CComboEx*>(d.GetDlgItem(CDlgImportXYZ::kDelimiter))->SetCurSel(delimType);
            TestHarness::PumpUntilIdle();
            TestHarness::Tap(&d, IDOK);
        });
        ASSERT_EQ(exchange.ImportAscii(kProject), 1);
        // The message after << is evaluated only when the check fails, so front() is never called
        // on an empty list.
        EXPECT_TRUE(prompts.asked.empty()) << prompts.asked.front();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], std::to_string(points.size()) + " points stored.");
        expectTable(points, extended);
        for (const Point& p : points) {
            const CgPoint* point = doc.GetPoints()->GetPoint(p.id);
            ASSERT_NE(point, nullptr);
            // Only point 6 in an "Extended" round may have geodetic values; finding them on
            // another point would mean that empty fields were read as numbers.
            const bool geodetic = extended && std::wcscmp(p.id, gnss.id) == 0;
            ASSERT_EQ(point->HasGeodetic(), geodetic ? 1 : 0) << CString(p.id).utf8();
            if (!geodetic) continue;
            const double values[] = {point->GetLat(),       point->GetLon(),       point->GetHgt(),
                                     point->GetLatStdDev(), point->GetLonStdDev(), point->GetHgtStdDev()};
            for (size_t k = 0; k < 6; ++k)
                EXPECT_NEAR(values[k], gnss.values[k], 1e-9) << k;
        }
    }
}

TEST_F(ExchangeRoundTripTest, SimaExportReadBackByPythonAndByTheSimaImport) {
    ASSERT_TRUE(outside::Program("python3"));
    AppExchangeServices exchange(app);
    const std::vector<Point> points = awkwardPoints(L"\u5883");
    // This test leaves the coordinate order as it finds it and works out from it which column
    // should hold the north value.
    const bool northFirst =
        CTDSRaw::utility().GetCoordOrder() == 1 || CTDSRaw::utility().GetCoordOrder() == 4;
    openTable(L"Out");
    store(points);
    CString error;
    // The job name has a comma in it on purpose, so the file contains the delimiter outside the
    // point rows as well.
    ASSERT_EQ(exchange.ExportSima(CString(kProject) + L"\\out.sim", L"Job1, site", &error), 1)
        << error.utf8();

    // Point rows start with A01 and have the id in column 1; rows of other kinds are left out
    // before counting.
    const auto rows = byId(csvRows("out.sim", ',', "cp932"), 1, "A01");
    ASSERT_EQ(rows.size(), points.size()) << readFile("out.sim");
    for (const Point& p : points) {
        const auto& row = rows.at(CString(p.id).utf8());
        // Fields 0 to 5 are read below without a further check, so at least six must be there.
        ASSERT_GE(row.size(), 6u);
        EXPECT_EQ(row[2], CString(p.code.c_str()).utf8());
        EXPECT_DOUBLE_EQ(std::stod(row[3]), northFirst ? p.north : p.east);
        EXPECT_DOUBLE_EQ(std::stod(row[4]), northFirst ? p.east : p.north);
        EXPECT_DOUBLE_EQ(std::stod(row[5]), p.elevation);
        // Field 6 counts as the note only when another field follows it. With seven fields or
        // fewer the note is taken as empty, which is right only for a point without one, such as
        // point 1.
        EXPECT_EQ(row.size() > 7 ? row[6] : std::string(), CString(p.note.c_str()).utf8());
    }

    openTable(L"In");
    // The import gives back the number of points read, one for each of the five awkward ones.
    EXPECT_EQ(exchange.ImportSima(CString(kProject) + L"\\out.sim"), 5);
    EXPECT_TRUE(prompts.asked.empty()) << prompts.asked.front();
    // Notes are compared here too, since the SIMA rows carry them.
    expectTable(points, true);
}

} // namespace
