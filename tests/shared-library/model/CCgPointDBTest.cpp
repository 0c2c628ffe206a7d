// The point table: schema versions, records and points both ways, the name tag, the upgrade of
// the oldest schema, and the list screens' sorted relation.
#include "shared-library/model/CCgPointDB.h"

#include "ModelTestSupport.h"
#include "PointTestSupport.h"
#include "outside/pldatabase/NameOrder4.h"
#include "outside/pldatabase/TablePath4.h"
#include "platform/framework/TestHarness.h"
#include "platform/system/DeviceRoot.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/DBUtils.h"
#include "shared-library/model/CEPDManager.h"
#include "shared-library/model/PointAttributeTexts.h"
#include "tests/support/OutsideTools.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <shapefil.h>
#include <string>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

// Stands for a coordinate the point does not have. On storing it becomes a blank field, and a
// field without a number reads back as exactly this value, so the tests may compare it with
// EXPECT_EQ.
constexpr double kUndefined = -99999999.0;

// The 19 fields that make a table a point table. Alone they give version 1; with ROLE left out the
// version is 0 and the table does not open. NAME and DESC must stay the first two entries, because
// one test replaces them by position.
const FIELD4INFO kBase[] = {
    {"NAME", 'C', 32, 0, 0},      {"DESC", 'C', 32, 0, 0},      {"NORTH", 'N', 16, 6, 0},
    {"EAST", 'N', 16, 6, 0},      {"ELEVATION", 'N', 16, 6, 0}, {"CODE", 'C', 32, 0, 0},
    {"STATE", 'N', 4, 0, 0},      {"PNTREF", 'C', 32, 0, 0},    {"PNTGEO", 'N', 4, 0, 0},
    {"DTMATTRIB", 'N', 4, 0, 0},  {"TIMESTAMP", 'C', 32, 0, 0}, {"ROLE", 'N', 4, 0, 0},
    {"ID", 'C', 10, 0, 0},        {"SURVORDER", 'C', 2, 0, 0},  {"PNTSURV", 'N', 4, 0, 0},
    {"ZONENUMBER", 'N', 4, 0, 0}, {"SURVHORD", 'C', 2, 0, 0},   {"SURVVORD", 'C', 2, 0, 0},
    {"NOTE", 'C', 32, 0, 0}};
// Wide twins of three 8-bit text fields. Their 64 bytes hold 32 characters at two bytes each, as
// many characters as the 8-bit fields have. Base and wide fields together are the 22 fields of a
// newly created table, version 2.
const FIELD4INFO kWide[] = {{"DESC_U", 'W', 64, 0, 0}, {"CODE_U", 'W', 64, 0, 0}, {"NOTE_U", 'W', 64, 0, 0}};
// Geodetic position and its deviations. They count only beside the wide fields: base, wide and
// geodetic together are version 3, while base and geodetic alone stay version 1 and the block is
// neither written nor read.
const FIELD4INFO kGeodetic[] = {{"LAT", 'N', 16, 10, 0},      {"LON", 'N', 16, 10, 0},
                                {"HGT", 'N', 16, 6, 0},       {"LATSTDDEV", 'N', 16, 6, 0},
                                {"LONSTDDEV", 'N', 16, 6, 0}, {"HGTSTDDEV", 'N', 16, 6, 0}};

// Takes over the constructors, so that a test can name the session a table works in, and makes
// UpgradeSuffix callable for the test of backup names at the end.
class Table : public CCgPointDB {
public:
    using CCgPointDB::CCgPointDB;
    using CCgPointDB::UpgradeSuffix;
};

// Gives each test an empty folder as the device's root, so a path such as \A.dbf means the file
// A.dbf in root_. Tables under test work in the session cb, while tables that serve as input are
// written through raw and closed there before cb opens them.
class PointTableTest : public PointTest {
protected:
    // The base class is set up first and torn down last. mkdtemp writes the final name into its
    // argument, which is why the template is a writable array and not a pointer to a literal.
    void SetUp() override {
        PointTest::SetUp();
        char tmpl[] = "/tmp/ptable-test-XXXXXX";
        root_ = mkdtemp(tmpl);
        DeviceRoot::SetRoot(root_);
    }
    // Both sessions close their files before the folder is deleted, so neither is left holding a
    // table whose file is gone.
    void TearDown() override {
        cb.closeAll();
        raw.closeAll();
        std::filesystem::remove_all(root_);
        PointTest::TearDown();
    }

    // A table written by the engine alone: the base fields, optionally the wide and geodetic ones,
    // with raw records as (field name, text) pairs and no index.
    void writeTable(const char* path, bool wide, bool geodetic,
                    const std::vector<std::vector<std::pair<const char*, const char*>>>& records = {},
                    const char* skipField = nullptr) {
        // Builds the field list in the order base, wide, geodetic, leaving out skipField if one is
        // given. Field numbers in the file follow from this order. A failed ASSERT in here ends
        // just this helper; the calling test runs on.
        std::vector<FIELD4INFO> fields;
        for (const auto& f : kBase)
            if (!skipField || std::string(f.name) != skipField) fields.push_back(f);
        if (wide) fields.insert(fields.end(), std::begin(kWide), std::end(kWide));
        if (geodetic) fields.insert(fields.end(), std::begin(kGeodetic), std::end(kGeodetic));
        // The empty entry ends the list, since create is given no count.
        fields.push_back({});
        Data4 d;
        ASSERT_EQ(d.create(raw, path, fields.data()), r4success);
        for (const auto& record : records) {
            d.appendStart();
            // Fields that a record does not mention stay blank, which is how the tests make
            // missing values.
            d.blank();
            // The text goes in as given, from the left edge of the field. A NAME of "12" is
            // therefore stored left-aligned, unlike one stored by RecAdd; a test that needs the
            // right-aligned form pads the name to 32 characters itself.
            for (const auto& [name, value] : record)
                Field4(d, name).assign(value);
            ASSERT_EQ(d.append(), r4success);
        }
        d.close();
    }
    // The stored text of a field of record n, as shapelib reads the file: the table may be open
    // for writing in the test's session, which no other session of the process can then open.
    static std::string rawField(const char* path, long n, const char* field) {
        // Gives the whole field with its blanks, so a NAME is 32 characters long. A file that does
        // not open, an unknown field or a record out of range gives "?", which no expected text
        // equals.
        const DBFHandle h = DBFOpen(hostPath4(path).c_str(), "rb");
        if (!h) return "?";
        const int i = DBFGetFieldIndex(h, field);
        // Records count from 1 here and from 0 in shapelib: record 1 is tuple 0.
        const char* record =
            i >= 0 && n >= 1 && n <= DBFGetRecordCount(h) ? DBFReadTuple(h, int(n - 1)) : nullptr;
        // The record pointer leads into memory the handle owns, so the text must be copied before
        // DBFClose.
        std::string text =
            record ? std::string(record + h->panFieldOffset[i], size_t(h->panFieldSize[i])) : "?";
        DBFClose(h);
        return text;
    }
    // A point with a name and a position. The elevation is left undefined unless given, so the
    // stored record has a blank ELEVATION.
    static CgPoint point(const wchar_t* name, double north = 10.0, double east = 20.0,
                         double elev = kUndefined) {
        CgPoint p;
        p.setName(name);
        p.setNorthing(north);
        p.setEasting(east);
        p.setElevation(elev);
        return p;
    }
    // Names in tag order.
    static std::vector<CString> names(CCgPointDB& t) {
        // Walks the name tag from RecFirst until RecNext gives 0. Reading is not free of effects:
        // RecGet right-aligns a left-aligned name, so calling this can change the records of the
        // table.
        std::vector<CString> out;
        for (int on = t.RecFirst(); on; on = t.RecNext()) {
            CgPoint p;
            t.RecGet(&p);
            out.push_back(p.getName());
        }
        return out;
    }
    bool exists(const char* name) const { return std::filesystem::exists(root_ / name); }
    struct Coordinates {
        double north, east, elevation;
        bool geodetic;
    };
    // The table's points in tag order have these coordinates; the points are given back.
    std::vector<CgPoint> expectCoordinates(const wchar_t* path, const std::vector<Coordinates>& expected) {
        // Opens the table without asking for a version, so that older schemas are accepted too,
        // and compares exactly, without a tolerance. Expected values must therefore be numbers
        // that the field's text gives back unchanged.
        std::vector<CgPoint> points;
        Table t(&cb);
        EXPECT_EQ(t.DBOpen(path, nullptr, nullptr), 1);
        // emplace_back returns the new element, so each record is read straight into its place in
        // the vector and into a fresh point.
        for (int on = t.RecFirst(); on; on = t.RecNext())
            t.RecGet(&points.emplace_back());
        EXPECT_EQ(points.size(), expected.size());
        // A wrong number of points is reported above; the shorter length keeps the loop inside
        // both vectors even then.
        for (size_t i = 0; i < std::min(points.size(), expected.size()); ++i) {
            SCOPED_TRACE(points[i].getName().utf8());
            EXPECT_EQ(points[i].getNorthing(), expected[i].north);
            EXPECT_EQ(points[i].getEasting(), expected[i].east);
            EXPECT_EQ(points[i].getElevation(), expected[i].elevation);
            EXPECT_EQ(points[i].HasGeodetic(), expected[i].geodetic ? 1 : 0);
        }
        return points;
    }

    // Two sessions are needed because a table open for writing in one cannot be opened in another.
    // A test that writes through raw has to close its table there before cb can open it.
    Code4 cb;
    Code4 raw;
    std::filesystem::path root_;
};

using Names = std::vector<CString>;

} // namespace

// Stores a point with each attribute set, closes the table and reads it again, so the values come
// from the file and not from memory. The attributes have different values where their types allow,
// to show up two fields that were mixed up.
TEST_F(PointTableTest, NewTableRoundTripsEveryAttribute) {
    Table t(&cb);
    ASSERT_EQ(t.DBCreate(L"\\A.dbf"), 1);
    EXPECT_EQ(t.GetVersion(), 2);
    CgPoint p;
    p.setPntRef(L"7"); // before the coordinates, which it resets
    p.setName(L"12");
    p.setNorthing(1234567.123456);
    p.setEasting(-0.5);
    p.setElevation(99.25);
    p.setDesc(L"Kerb");
    p.setCode(L"KB");
    p.setState(3);
    p.setPointGeometry(2);
    p.setDTMAttribute(4);
    p.setTimeStamp(L"2012-05-03T12:05:09");
    p.setRole(6);
    p.setOID(L"OID1");
    p.setSurveyOrder(L"1");
    p.setPntSurv(2);
    p.setZoneNumber(33);
    p.setSurveyHorizontalOrder(L"2");
    p.setSurveyVerticalOrder(L"3");
    p.setNote(L"west side");
    ASSERT_EQ(t.RecAdd(&p), 1);
    // Zero means that no text was cut and no character replaced on the way into its field.
    EXPECT_EQ(t.GetLastStoreLoss(), 0u);
    t.DBClose();
    // Names are stored right-aligned: 30 blanks and the two characters of "12" fill the 32 bytes.
    // Numbers are too: 1234567.123456 has 14 characters, so two blanks lead it in the 16 of NORTH.
    EXPECT_EQ(rawField("\\A.dbf", 1, "NAME"), std::string(30, ' ') + "12");
    EXPECT_EQ(rawField("\\A.dbf", 1, "NORTH"), "  1234567.123456");

    int version = -1;
    CString error;
    ASSERT_EQ(t.DBOpen(L"\\A.dbf", &version, &error), 1);
    EXPECT_EQ(version, 2);
    long recno = 0;
    ASSERT_EQ(t.RecFind(L"12", &recno), 1);
    EXPECT_EQ(recno, 1);
    // Read into a new point, so that an attribute the reader missed would show its initial value
    // instead of the one set above.
    CgPoint q;
    t.RecGet(&q);
    EXPECT_EQ(q.getName(), CString(L"12"));
    EXPECT_EQ(q.getDesc(), CString(L"Kerb"));
    EXPECT_EQ(q.getCode(), CString(L"KB"));
    EXPECT_EQ(q.getState(), 3);
    EXPECT_EQ(q.getPntRef(), CString(L"7"));
    EXPECT_EQ(q.getPointGeometry(), 2);
    EXPECT_EQ(q.getDTMAttribute(), 4);
    EXPECT_EQ(q.getTimeStamp(), CString(L"2012-05-03T12:05:09"));
    EXPECT_EQ(q.getRole(), 6);
    EXPECT_EQ(q.getOID(), CString(L"OID1"));
    EXPECT_EQ(q.getSurveyOrder(), CString(L"1"));
    EXPECT_EQ(q.getPntSurv(), 2);
    EXPECT_EQ(q.getZoneNumber(), 33u);
    EXPECT_EQ(q.getSurveyHorizontalOrder(), CString(L"2"));
    EXPECT_EQ(q.getSurveyVerticalOrder(), CString(L"3"));
    EXPECT_EQ(q.getNote(), CString(L"west side"));
    EXPECT_DOUBLE_EQ(q.getNorthing(), 1234567.123456);
    EXPECT_DOUBLE_EQ(q.getEasting(), -0.5);
    EXPECT_DOUBLE_EQ(q.getElevation(), 99.25);
    EXPECT_EQ(t.RecFind(L"1", nullptr), 0) << "only an exact name is found";
}

// Covers values a point does not have: undefined coordinates become blank fields and return as
// undefined, and the program's own text for a missing description is stored as an empty one.
TEST_F(PointTableTest, BlankCoordinatesAndNoDescriptionRead) {
    Table t(&cb);
    ASSERT_EQ(t.DBCreate(L"\\A.dbf"), 1);
    CgPoint p = point(L"1", kUndefined, kUndefined, kUndefined);
    p.setDesc(CLoadStr(22087));
    // RecAdd works on the caller's point and may change it. Text 22087 counts as no description,
    // so it disappears from p itself as well as from the record.
    ASSERT_EQ(t.RecAdd(&p), 1);
    EXPECT_EQ(p.getDesc(), CString()) << "the point's own text is cleared";
    EXPECT_EQ(rawField("\\A.dbf", 1, "ELEVATION"), std::string(16, ' '));
    ASSERT_EQ(t.RecFirst(), 1);
    CgPoint q;
    t.RecGet(&q);
    EXPECT_EQ(q.getNorthing(), kUndefined);
    EXPECT_EQ(q.getEasting(), kUndefined);
    EXPECT_EQ(q.getElevation(), kUndefined);
    EXPECT_EQ(q.getDesc(), CString());
    EXPECT_EQ(q.getPointGeometry(), 1) << "a blank geometry reads as point";
}

// A number field that holds no number is a value the point does not have: blanks, the asterisks
// other programs write for an empty number, and any other text. A geodetic position needs its
// latitude, longitude and height; a deviation without a number is 0.
TEST_F(PointTableTest, AFieldWithoutANumberIsAMissingValue) {
    // Sixteen asterisks fill a coordinate field completely, as a program does that writes an empty
    // number this way.
    const char* const stars = "****************";
    // Both optional groups are needed, since geodetic values are read from version 3 on. Record 1
    // lacks its latitude and record 2 its height, so neither has a position; record 3 lacks just a
    // deviation and keeps its own. Among the coordinates, "1e3" is 1000 and "+7" is 7, while
    // "12abc", "-", "+-7" and "nan" are no numbers.
    writeTable("\\A.dbf", true, true,
               {{{"NAME", "1"},
                 {"NORTH", stars},
                 {"EAST", "  12.5"},
                 {"ELEVATION", "abc"},
                 {"LAT", stars},
                 {"LON", "8.5"},
                 {"HGT", "500"}},
                {{"NAME", "2"},
                 {"NORTH", "12abc"},
                 {"EAST", "-"},
                 {"ELEVATION", "1e3"},
                 {"LAT", "47.5"},
                 {"LON", "8.5"},
                 {"HGT", stars}},
                {{"NAME", "3"},
                 {"NORTH", "+7"},
                 {"EAST", "+-7"},
                 {"ELEVATION", "nan"},
                 {"LAT", "47.5"},
                 {"LON", "8.5"},
                 {"HGT", "500"},
                 {"LATSTDDEV", stars},
                 {"LONSTDDEV", "0.02"}}});
    const std::vector<CgPoint> points = expectCoordinates(L"\\A.dbf", {{kUndefined, 12.5, kUndefined, false},
                                                                       {kUndefined, kUndefined, 1000, false},
                                                                       {7, kUndefined, kUndefined, true}});
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[2].GetLat(), 47.5);
    EXPECT_EQ(points[2].GetHgt(), 500.0);
    EXPECT_EQ(points[2].GetLatStdDev(), 0.0);
    EXPECT_EQ(points[2].GetLonStdDev(), 0.02);
    // This table is never opened: RelateFormatData works from the field name and the text it is
    // given.
    Table t(&cb);
    EXPECT_EQ(t.RelateFormatData(L"ELEVATION", CString(stars)), CString()) << "shown as an empty number";
    EXPECT_EQ(t.RelateFormatData(L"LAT", CString(stars)), CString());
}

// Records GDAL's ogr2ogr appends, its empty numbers written as asterisks by shapelib.
TEST_F(PointTableTest, EmptyNumbersOgr2ogrWritesAreMissing) {
    ASSERT_TRUE(outside::Program("ogr2ogr"));
    writeTable("\\A.dbf", true, true);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before ogr2ogr reads it.
    std::ofstream(root_ / "src.csv") << "NAME,NORTH,EAST,ELEVATION,LAT,LON,HGT\n"
                                        "1,100.5,200.25,,47.5,8.5,\n"
                                        "2,,,3.5,,,\n"
                                        "3,1,2,3,47.25,-8.5,512.25\n";
    // The csvt file beside the CSV gives the column types. Without it GDAL takes the columns as
    // text, and the empty cells would not arrive as empty numbers.
    std::ofstream(root_ / "src.csvt") << "String,Real,Real,Real,Real,Real,Real\n";
    const std::string append = "ogr2ogr -append -update -nln A '" + (root_ / "A.dbf").string() + "' '" +
                               (root_ / "src.csv").string() + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(append.c_str()), 0);
    // Confirms what the test rests on: the missing elevation really was written as asterisks. If
    // the tool wrote blanks instead, the checks below would pass without testing this case.
    ASSERT_EQ(rawField("\\A.dbf", 1, "ELEVATION"), std::string(16, '*'));
    // Record 1 has latitude and longitude but no height, so it counts as having no geodetic
    // position. Record 3 has all three.
    const std::vector<CgPoint> points = expectCoordinates(
        L"\\A.dbf",
        {{100.5, 200.25, kUndefined, false}, {kUndefined, kUndefined, 3.5, false}, {1, 2, 3, true}});
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].getName(), CString(L"1"));
    EXPECT_EQ(points[2].GetHgt(), 512.25);
    // shapelib fills the wide text fields it was not given with blanks: they are empty, not U+2020s.
    for (const CgPoint& p : points) {
        EXPECT_EQ(p.getDesc(), CString());
        EXPECT_EQ(p.getCode(), CString());
        EXPECT_EQ(p.getNote(), CString());
    }
}

// Stores one description in an old table and in a new one. Windows-1252 has the euro sign and the
// accented e but no Cyrillic letters, so the 8-bit field turns those two into question marks while
// the wide field keeps the whole text.
TEST_F(PointTableTest, WideFieldsKeepWhatEightBitFieldsCannot) {
    const CString desc = L"\u0416\u044b \u20ac \u00e9";
    writeTable("\\old.dbf", false, false);
    Table old(&cb);
    ASSERT_EQ(old.DBOpen(L"\\old.dbf", nullptr, nullptr), 1) << "no version asked: an old table opens";
    EXPECT_EQ(old.GetVersion(), 1);
    CgPoint p = point(L"1");
    p.setDesc(desc);
    ASSERT_EQ(old.RecAdd(&p), 1);
    CString lost;
    // The result tells the kind of loss and the argument takes the names of the fields it happened
    // in. It concerns the last store, so it has to be asked before the next one.
    EXPECT_EQ(old.GetLastStoreLoss(&lost), DBUtils::kReplaced);
    EXPECT_EQ(lost, CString(L"DESC"));
    CgPoint q;
    old.RecGet(&q);
    EXPECT_EQ(q.getDesc(), CString(L"?? \u20ac \u00e9"));

    Table t(&cb);
    ASSERT_EQ(t.DBCreate(L"\\new.dbf"), 1);
    // The same point is stored again: the lossy store changed the record but left the text in p
    // whole.
    ASSERT_EQ(t.RecAdd(&p), 1);
    t.RecGet(&q);
    EXPECT_EQ(q.getDesc(), desc);
}

// A description of 40 characters exceeds both of its fields, each holding 32 characters, so both
// are listed, separated by a comma. The short note fits and is not listed. Cutting is no failure:
// RecAdd still returns 1.
TEST_F(PointTableTest, TextCutToItsFieldIsReported) {
    Table t(&cb);
    ASSERT_EQ(t.DBCreate(L"\\A.dbf"), 1);
    CgPoint p = point(L"1");
    p.setDesc(CString(std::wstring(40, L'd').c_str()));
    p.setNote(L"short");
    ASSERT_EQ(t.RecAdd(&p), 1) << "the point is still stored";
    CString lost;
    EXPECT_EQ(t.GetLastStoreLoss(&lost), DBUtils::kCut);
    EXPECT_EQ(lost, CString(L"DESC,DESC_U"));
    CgPoint q;
    t.RecGet(&q);
    EXPECT_EQ(q.getDesc().GetLength(), 32);
}

// Which ids the name field holds as they are, from the field itself: 32 bytes of the engine's
// code page (Windows-1252), right-aligned, read back without the blanks around them. Each id is
// stored and looked for again: the check says "held" exactly where the id comes back.
TEST_F(PointTableTest, TheIdCheckSaysWhichIdsComeBackAsStored) {
    // Exactly fills the name field, so one more character is the first that no longer fits.
    const std::wstring longest(32, L'7');
    // Blanks at an edge cannot be told from the padding. Right-aligned, " 7" gives the same 32
    // bytes as "7", and it is read back as "7".
    const struct {
        std::wstring id;
        CCgPointDB::IdFault fault;
    } cases[] = {
        {L"1", CCgPointDB::kIdHeld},
        {longest, CCgPointDB::kIdHeld},
        {L"CAF\u00c9 \u20ac", CCgPointDB::kIdHeld}, // both in the code page
        {longest + L"8", CCgPointDB::kIdTooLong},
        {L"\u70b9", CCgPointDB::kIdCharacter},                            // a Chinese character
        {L"P\U0001F600", CCgPointDB::kIdCharacter},                       // an emoji
        {std::wstring(L"P") + wchar_t(0xD800), CCgPointDB::kIdCharacter}, // a lone surrogate
        {L"\u0141", CCgPointDB::kIdCharacter},                            // Latin, but outside the code page
        {L" 7", CCgPointDB::kIdBlankEdge},
        {L"7 ", CCgPointDB::kIdBlankEdge},
        {L"7\t", CCgPointDB::kIdBlankEdge},
    };
    int n = 0;
    for (const auto& c : cases) {
        const CString id(c.id.c_str());
        SCOPED_TRACE(id.utf8());
        // CheckId is asked before anything is stored, as it needs no table. The rest of the loop
        // then tests its answer against a real store.
        EXPECT_EQ(CCgPointDB::CheckId(id), c.fault);
        EXPECT_EQ(CCgPointDB::IdFaultText(c.fault).IsEmpty(), c.fault == CCgPointDB::kIdHeld);
        // Each id gets a table of its own, because DBCreate refuses a file that already exists and
        // the check below expects a single record.
        const CString path = FormatText(L"\\id%d.dbf", ++n);
        Table t(&cb);
        ASSERT_EQ(t.DBCreate(path), 1);
        CgPoint p = point(id.GetString());
        ASSERT_EQ(t.RecAdd(&p), 1);
        t.DBClose();
        // Opening the table again makes the name come from the file, not from a buffer that could
        // still hold the id as it was given.
        ASSERT_EQ(t.DBOpen(path, nullptr, nullptr), 1);
        const Names stored = names(t);
        ASSERT_EQ(stored.size(), 1u);
        // An id counts as held when it both reads back unchanged and is found by RecFind. For the
        // other cases at least one of the two must fail, so a CheckId that is too strict is caught
        // as well as one that is too lenient.
        EXPECT_EQ(stored[0] == id && t.RecFind(id, nullptr) == 1, c.fault == CCgPointDB::kIdHeld)
            << stored[0].utf8();
        t.DBClose();
    }
}

// The texts named as changed are those that read back otherwise, whichever field they are read
// from: a description the 8-bit field cannot hold is whole in the wide one, a note too long for
// both is cut, and so is a time stamp; an old table without wide fields loses the description.
TEST_F(PointTableTest, TheTextsThatComeBackChangedAreNamed) {
    CgPoint p = point(L"1");
    p.setDesc(L"\u0416\u044b");
    p.setCode(L"FENCE");
    p.setNote(CString(std::wstring(40, L'n').c_str()));
    p.setTimeStamp(CString(std::wstring(40, L't').c_str()));
    writeTable("\\old.dbf", false, false);
    const struct {
        const wchar_t* path;
        bool create;
    } tables[] = {{L"\\new.dbf", true}, {L"\\old.dbf", false}};
    for (const auto& table : tables) {
        SCOPED_TRACE(CString(table.path).utf8());
        Table t(&cb);
        ASSERT_EQ(table.create ? t.DBCreate(table.path) : t.DBOpen(table.path, nullptr, nullptr), 1);
        ASSERT_EQ(t.RecAdd(&p), 1);
        // Asked right after RecAdd, since it describes the last store. The walk through isNamed
        // then compares each answer with what RecGet really gives back, not with a fixed list.
        const std::vector<CCgPointDB::FieldId> named = t.GetLastChangedTexts();
        CgPoint q;
        t.RecGet(&q);
        const auto isNamed = [&](CCgPointDB::FieldId f) {
            return std::find(named.begin(), named.end(), f) != named.end();
        };
        EXPECT_EQ(isNamed(CCgPointDB::kDesc), q.getDesc() != p.getDesc()) << q.getDesc().utf8();
        EXPECT_EQ(isNamed(CCgPointDB::kCode), q.getCode() != p.getCode());
        EXPECT_EQ(isNamed(CCgPointDB::kNote), q.getNote() != p.getNote());
        EXPECT_EQ(isNamed(CCgPointDB::kTimeStamp), q.getTimeStamp() != p.getTimeStamp());
        // The new table changes the note and the time stamp, which are cut from 40 characters to
        // 32. The old one also changes the description, which makes three; the code FENCE fits in
        // both.
        EXPECT_EQ(named.size(), table.create ? 2u : 3u);
        t.DBClose();
    }
}

// The version is derived from the fields found: a missing base field gives 0, missing wide fields
// give 1 even when the geodetic ones are there, and all groups together give 3. A file that does
// not exist leaves -1.
TEST_F(PointTableTest, VersionFollowsTheFieldsPresent) {
    writeTable("\\v0.dbf", true, true, {}, "ROLE");
    writeTable("\\v1.dbf", false, true);
    writeTable("\\v3.dbf", true, true);
    const struct {
        const wchar_t* path;
        int version;
        int opens;
    } cases[] = {{L"\\v0.dbf", 0, 0}, {L"\\v1.dbf", 1, 0}, {L"\\v3.dbf", 3, 1}, {L"\\none.dbf", -1, 0}};
    // Passing a version pointer also changes what opens. With it, version 1 is reported but
    // refused, so that the caller can offer the upgrade; with nullptr, as other tests show, a
    // version 1 table opens.
    for (const auto& c : cases) {
        Table t(&cb);
        int version = -1;
        EXPECT_EQ(t.DBOpen(c.path, &version, nullptr), c.opens) << CString(c.path).utf8();
        EXPECT_EQ(version, c.version) << CString(c.path).utf8();
        t.DBClose();
    }
    // Version 0 is refused even when no version is asked for, in contrast to version 1.
    Table v0(&cb);
    EXPECT_EQ(v0.DBOpen(L"\\v0.dbf", nullptr, nullptr), 0) << "not a point table";
}

// Stores the same geodetic point in a version 3 table, where it comes back, and in a version 1
// table that has the geodetic fields but not the wide ones, where they stay blank and the point
// reads as having no position.
TEST_F(PointTableTest, GeodeticBlockOnlyWhereTheTableHasIt) {
    writeTable("\\v3.dbf", true, true);
    Table v3(&cb);
    ASSERT_EQ(v3.DBOpen(L"\\v3.dbf", nullptr, nullptr), 1);
    CgPoint p = point(L"G");
    p.SetGeodetic(47.1234567891, -8.5, 512.25, 0.01, 0.02, 0.03);
    ASSERT_EQ(v3.RecAdd(&p), 1);
    CgPoint q;
    v3.RecGet(&q);
    ASSERT_EQ(q.HasGeodetic(), 1);
    EXPECT_DOUBLE_EQ(q.GetLat(), 47.1234567891);
    EXPECT_DOUBLE_EQ(q.GetLon(), -8.5);
    EXPECT_DOUBLE_EQ(q.GetHgt(), 512.25);
    EXPECT_DOUBLE_EQ(q.GetHgtStdDev(), 0.03);

    writeTable("\\v1.dbf", false, true);
    Table v1(&cb);
    ASSERT_EQ(v1.DBOpen(L"\\v1.dbf", nullptr, nullptr), 1);
    ASSERT_EQ(v1.RecAdd(&p), 1);
    EXPECT_EQ(rawField("\\v1.dbf", 1, "LAT"), std::string(16, ' ')) << "not written below version 3";
    CgPoint r;
    v1.RecGet(&r);
    EXPECT_EQ(r.HasGeodetic(), 0);
}

// The order follows from right alignment: a blank sorts before digits and letters, so a shorter
// name comes before a longer one, and names of equal length compare character by character. Hence
// 9, A, 10, 100 and not 10, 100, 9, A.
TEST_F(PointTableTest, NamesMoveShortestFirst) {
    Table t(&cb);
    ASSERT_EQ(t.DBCreate(L"\\A.dbf"), 1);
    for (const wchar_t* n : {L"10", L"9", L"A", L"100"}) {
        CgPoint p = point(n);
        ASSERT_EQ(t.RecAdd(&p), 1);
    }
    Names fromKeys;
    // Takes the names from the tag instead of reading the records, and must agree with the walk on
    // the next lines.
    ASSERT_TRUE(t.RecNamesInOrder(fromKeys));
    EXPECT_EQ(fromKeys, (Names{L"9", L"A", L"10", L"100"})) << "from the name tag's keys";
    EXPECT_EQ(names(t), (Names{L"9", L"A", L"10", L"100"}));
    EXPECT_EQ(t.RecNext(), 0) << "past the last record";
    ASSERT_EQ(t.RecLast(), 1);
    // The last name is 100, so one step back is 10. Moves beyond either end return 0.
    ASSERT_EQ(t.RecPrev(), 1);
    CgPoint p;
    t.RecGet(&p);
    EXPECT_EQ(p.getName(), CString(L"10"));
    ASSERT_EQ(t.RecFirst(), 1);
    EXPECT_EQ(t.RecPrev(), 0);
    // RecGoto takes record numbers, which start at 1; with four records, 0 and 5 are both outside.
    EXPECT_EQ(t.RecGoto(0), 0);
    EXPECT_EQ(t.RecGoto(5), 0);
    // Record numbers follow the order of adding, not the name order: record 2 is "9", although "9"
    // is first in the tag.
    ASSERT_EQ(t.RecGoto(2), 1);
    t.RecGet(&p);
    EXPECT_EQ(p.getName(), CString(L"9"));
    // The program's own name order agrees with the table's.
    EXPECT_LT(mycharcmp("9", "A"), 0);
    EXPECT_LT(mycharcmp("A", "10"), 0);
}

// No two records that are not deleted may share a name. The rule is tried on adding, on renaming,
// after a deletion and on updating a record under its own name, which must not count as a clash
// with itself.
TEST_F(PointTableTest, LiveNamesAreUnique) {
    Table t(&cb);
    ASSERT_EQ(t.DBCreate(L"\\A.dbf"), 1);
    CgPoint a = point(L"1"), b = point(L"2"), again = point(L"1", 5.0);
    ASSERT_EQ(t.RecAdd(&a), 1);
    ASSERT_EQ(t.RecAdd(&b), 1);
    EXPECT_EQ(t.RecAdd(&again), 0);
    EXPECT_EQ(t.RecCount(), 2);

    // Renaming 2 to 1 is refused, with or without a flush, and the record keeps its name.
    for (int flush : {0, 1}) {
        // Found anew in each pass, because the walk at the end of the pass before has moved the
        // cursor and RecUpdate writes to the current record.
        ASSERT_EQ(t.RecFind(L"2", nullptr), 1);
        CgPoint renamed = point(L"1");
        EXPECT_EQ(t.RecUpdate(&renamed, flush), 0) << flush;
        // A refused change left pending would be tried again by the next move and block it. That
        // the move succeeds and both names are unchanged shows that the change was dropped.
        EXPECT_EQ(t.RecFirst(), 1) << "the cursor is free to move";
        EXPECT_EQ(names(t), (Names{L"1", L"2"}));
    }

    ASSERT_EQ(t.RecFind(L"1", nullptr), 1);
    EXPECT_EQ(t.RecDel(), 1);
    // Flushing writes the deletion out. From then on the record no longer counts and its name can
    // be used again by the next RecAdd.
    ASSERT_EQ(t.DBFlush(), 1);
    EXPECT_EQ(t.RecCount(), 1);
    EXPECT_EQ(t.RecAdd(&again), 1) << "a deleted point frees its name";
    EXPECT_EQ(t.RecCount(), 2);
    CgPoint moved = point(L"1", 7.0);
    ASSERT_EQ(t.RecFind(L"1", nullptr), 1);
    ASSERT_EQ(t.RecUpdate(&moved, 1), 1);
    t.DBClose();

    // A second object reads the table from the file, to show that the update was stored and not
    // merely held by the first one.
    Table reopened(&cb);
    ASSERT_EQ(reopened.DBOpen(L"\\A.dbf", nullptr, nullptr), 1);
    ASSERT_EQ(reopened.RecFind(L"1", nullptr), 1);
    CgPoint q;
    reopened.RecGet(&q);
    EXPECT_DOUBLE_EQ(q.getNorthing(), 7.0);
}

// Writes through the engine what RecAdd would refuse: two records with the same right-aligned
// name. The open fails and gives text 27517 as the reason. Tests that need such a table call
// SetOpenWithDuplicateNames first.
TEST_F(PointTableTest, OpenRefusesTwoLiveRecordsOfOneName) {
    writeTable(
        "\\dup.dbf", true, false,
        {{{"NAME", "                               1"}}, {{"NAME", "                               1"}}});
    Table t(&cb);
    CString error;
    EXPECT_EQ(t.DBOpen(L"\\dup.dbf", nullptr, &error), 0);
    EXPECT_EQ(error, CString(CLoadStr(27517)));
    EXPECT_NE(error.Find(L"same name"), -1);
}

// The reader writes a point's attributes to the project's table as one edit: the point ends as
// the set calls one after the other left it, whether it was new or held another record before,
// and with the document closed the same records come back without their attributes.
TEST_F(PointTableTest, ReadPointIsTheOneTheSetsOneByOneGave) {
    struct Row {
        const char* name;
        const char* desc;
        const char* pntRef;
        const char* north;
        const char* zone;
        const wchar_t* wideDesc;
    };
    // The rows cover how the two descriptions combine: a wide text that says more than the 8-bit
    // one, none at all, one beside an 8-bit "no desc", one equal to it and one a letter longer.
    // Blank references, northings and zones lie between filled ones, so leftovers in a reused
    // point show.
    const Row rows[] = {{"5", "Kerb", "7", "10.5", "33", L"Kerb \u20ac"},
                        {"6", "", "5", "", "0", L""},
                        {"7", "no desc", "", "-2.25", "", L"west"},
                        {"8", "TREE", "", "1", "", L"TREE"},
                        {"9", "TREE", "", "1", "", L"TREES"}};
    std::vector<std::vector<std::pair<const char*, const char*>>> records;
    // The records below keep plain pointers into these strings. The vector is therefore filled
    // completely first; growing it later could move the strings and leave the pointers dangling.
    std::vector<std::string> keys; // names as the table stores them, right-aligned
    for (const Row& r : rows)
        keys.push_back(nameKey4(r.name));
    for (std::size_t k = 0; k < std::size(rows); ++k) {
        const Row& r = rows[k];
        records.push_back({{"NAME", keys[k].c_str()},
                           {"DESC", r.desc},
                           {"CODE", "KB"},
                           {"PNTREF", r.pntRef},
                           {"TIMESTAMP", "2012-05-03T12:05:09"},
                           {"ID", "OID1"},
                           {"SURVORDER", "1"},
                           {"NOTE", "n"},
                           {"STATE", "3"},
                           {"ROLE", "6"},
                           {"ZONENUMBER", r.zone},
                           {"NORTH", r.north},
                           {"EAST", "20.25"}});
    }
    writeTable("\\set.dbf", true, false, records);
    {
        // writeTable assigns 8-bit text only, so the wide descriptions are added in a second pass.
        // Record n belongs to rows[n - 1].
        Data4 d(raw, "\\set.dbf");
        for (long n = 1; n <= long(std::size(rows)); ++n) {
            d.go(n);
            Field4(d, "DESC_U").assignUnicode(rows[n - 1].wideDesc);
        }
        d.close();
    }
    // Builds the expected point with the ordinary set calls. The order matters: setPntRef resets
    // the coordinates, so it comes before them, and a wide description comes last because it
    // replaces the 8-bit one.
    auto onePerSet = [](CgPoint& p, const Row& r) {
        p.setName(CString(r.name));
        p.setDesc(CString(r.desc));
        p.setCode(L"KB");
        p.setPntRef(CString(r.pntRef));
        p.setTimeStamp(L"2012-05-03T12:05:09");
        p.setOID(L"OID1");
        p.setSurveyOrder(L"1");
        p.setSurveyHorizontalOrder(L"");
        p.setSurveyVerticalOrder(L"");
        p.setNote(L"n");
        p.setState(3);
        // The table leaves PNTGEO blank, which reads as geometry 1.
        p.setPointGeometry(1);
        p.setRole(6);
        p.setZoneNumber(UINT(std::atoi(r.zone)));
        // A blank northing has to become undefined; atof alone would turn it into 0, a valid
        // coordinate. For the zone, 0 is the right value of a blank field, so atoi is enough
        // there.
        p.setNorthing(*r.north ? std::atof(r.north) : kUndefined);
        p.setEasting(20.25);
        p.setElevation(kUndefined);
        if (*r.wideDesc) p.setDesc(r.wideDesc);
    };
    Table t(&cb);
    ASSERT_EQ(t.DBOpen(L"\\set.dbf", nullptr, nullptr), 1);
    // These two live through the whole loop. Row 6 has no northing and is read into the point that
    // held the 10.5 of row 5; a value the reader failed to reset would stay there and make the
    // points differ.
    CgPoint reused, expectedReused;
    for (const Row& r : rows) {
        ASSERT_EQ(t.RecFind(CString(r.name), nullptr), 1);
        CgPoint fresh, expected;
        t.RecGet(&fresh);
        onePerSet(expected, r);
        EXPECT_TRUE(fresh == expected) << r.name;
        t.RecGet(&reused);
        onePerSet(expectedReused, r);
        EXPECT_TRUE(reused == expectedReused) << r.name << " read into a point that held another";
    }
    EXPECT_EQ(t.RecFind(L"5", nullptr), 1);
    CgPoint first;
    t.RecGet(&first);
    EXPECT_EQ(first.getDesc(), CString(L"Kerb \u20ac"));
    EXPECT_EQ(first.getPntRef(), CString(L"7"));

    // Holds just what has to be the same with and without an open document: the name, the northing
    // and the time stamp. Descriptions, codes and the other attributes are left out of the
    // comparison.
    std::vector<std::tuple<CString, double, CString>> withDocument, without;
    auto readAll = [&t](std::vector<std::tuple<CString, double, CString>>& out) {
        for (int on = t.RecFirst(); on; on = t.RecNext()) {
            CgPoint p;
            t.RecGet(&p);
            out.emplace_back(p.getName(), p.getNorthing(), p.getTimeStamp());
        }
    };
    readAll(withDocument);
    // The table stays open while the document is closed, so the second walk reads the same records
    // with no project behind them. The document is opened again before the checks.
    app().CloseDocument();
    readAll(without);
    app().OpenDocument();
    EXPECT_EQ(withDocument, without);
    EXPECT_EQ(withDocument.size(), std::size(rows));
}

// Neighbours in a walk that repeat each other's attributes, or differ from them in one field, each
// read as written; again once the project's attribute table was emptied between walks.
TEST_F(PointTableTest, AWalkReadsEachPointsAttributesWhereNeighboursRepeatThem) {
    struct Row {
        const char* name;
        const char* code;
        const char* state;
        const char* note;
        const wchar_t* wideDesc; // empty: the 8-bit "Oak" stands
        const wchar_t* desc;
    };
    // Row 2 repeats row 1; after that the code, the description, the state and the note change at
    // different steps, and row 8 returns to the values of row 1. A reader that carries over too
    // much from the record before would give one of these rows its neighbour's value.
    const Row rows[] = {{"1", "TREE", "3", "n", L"", L"Oak"},
                        {"2", "TREE", "3", "n", L"", L"Oak"},
                        {"3", "KB", "3", "n", L"", L"Oak"},
                        {"4", "KB", "3", "n", L"", L"Oak"},
                        {"5", "KB", "3", "n", L"Oak \u20ac", L"Oak \u20ac"},
                        {"6", "KB", "4", "n", L"", L"Oak"},
                        {"7", "KB", "4", "m", L"", L"Oak"},
                        {"8", "TREE", "3", "n", L"", L"Oak"}};
    std::vector<std::string> keys, stamps;
    // The time stamps differ in each row, so even rows with otherwise equal attributes are not
    // equal as a whole. Both vectors are complete before the records take pointers into their
    // strings.
    for (const Row& r : rows) {
        keys.push_back(nameKey4(r.name));
        stamps.push_back(std::string("2012-05-03T12:05:0") + r.name);
    }
    std::vector<std::vector<std::pair<const char*, const char*>>> records;
    for (std::size_t k = 0; k < std::size(rows); ++k)
        records.push_back({{"NAME", keys[k].c_str()},
                           {"DESC", "Oak"},
                           {"CODE", rows[k].code},
                           {"STATE", rows[k].state},
                           {"NOTE", rows[k].note},
                           {"TIMESTAMP", stamps[k].c_str()},
                           {"NORTH", "1"},
                           {"EAST", "2"}});
    writeTable("\\walk.dbf", true, false, records);
    {
        Data4 d(raw, "\\walk.dbf");
        for (long n = 1; n <= long(std::size(rows)); ++n) {
            d.go(n);
            Field4(d, "DESC_U").assignUnicode(rows[n - 1].wideDesc);
        }
        d.close();
    }
    Table t(&cb);
    ASSERT_EQ(t.DBOpen(L"\\walk.dbf", nullptr, nullptr), 1);
    // The first walk meets the attributes for the first time. The second follows the emptying of
    // the project's attribute table, so anything remembered from the first walk about entries in
    // that table no longer holds.
    for (int walk = 0; walk < 2; ++walk) {
        std::size_t k = 0;
        for (int on = t.RecFirst(); on; on = t.RecNext(), ++k) {
            // Stops a walk that gives too many records before rows[k] reads past the end; the
            // check after the loop catches one that gives too few.
            ASSERT_LT(k, std::size(rows));
            CgPoint p;
            t.RecGet(&p);
            const Row& r = rows[k];
            EXPECT_EQ(p.getName(), CString(r.name));
            EXPECT_EQ(p.getDesc(), CString(r.desc)) << r.name;
            EXPECT_EQ(p.getCode(), CString(r.code)) << r.name;
            EXPECT_EQ(p.getState(), std::atoi(r.state)) << r.name;
            EXPECT_EQ(p.getNote(), CString(r.note)) << r.name;
            EXPECT_EQ(p.getTimeStamp(), CString(stamps[k].c_str())) << r.name;
        }
        EXPECT_EQ(k, std::size(rows));
        table()->InitEPDManager();
    }
}

// A name stored left-aligned is not found by RecFind, which looks for the right-aligned form.
// Reading the record once and flushing stores it right-aligned, and from then on it is found. The
// description shows nothing here; just the name matters.
TEST_F(PointTableTest, LeftAlignedNameIsReadAndRightAligned) {
    writeTable("\\left.dbf", true, false, {{{"NAME", "12"}, {"DESC", "old"}}});
    {
        // Puts a file that is no index where the table's index belongs. The open must replace it,
        // not fail on it.
        std::FILE* f = std::fopen((root_ / "left.cdx").c_str(), "w");
        std::fputs("not an index", f);
        std::fclose(f);
    }
    Table t(&cb);
    ASSERT_EQ(t.DBOpen(L"\\left.dbf", nullptr, nullptr), 1) << "a foreign index is rebuilt";
    EXPECT_EQ(t.RecFind(L"12", nullptr), 0);
    ASSERT_EQ(t.RecFirst(), 1);
    CgPoint p;
    t.RecGet(&p);
    EXPECT_EQ(p.getName(), CString(L"12"));
    ASSERT_EQ(t.DBFlush(), 1);
    EXPECT_EQ(t.RecFind(L"12", nullptr), 1);
    EXPECT_EQ(rawField("\\left.dbf", 1, "NAME"), std::string(30, ' ') + "12");
}

// Right-aligned when written, a left-aligned name moves its record in the name tag while the walk
// that read it goes on; a name another record holds right-aligned stays as it was stored.
TEST_F(PointTableTest, AWalkMeetsEveryRecordOnceWhileItRightAlignsNames) {
    const std::string pad(30, ' ');
    // In the first case the tag starts as 10, 12, 7, the last two left-aligned. Once read, 7 moves
    // in front of 10, so a walk that simply asked for the next key would meet 10 again. In the
    // second, the left-aligned 12 cannot move because its right-aligned form is taken.
    const struct {
        const char* what;
        std::vector<std::string> stored;
        Names walked;
        std::vector<std::string> after;
    } cases[] = {
        {"names that move",
         {"7", "12", pad + "10"},
         {L"10", L"12", L"7"},
         {pad + " 7", pad + "12", pad + "10"}},
        {"a name held twice",
         {pad + "12", "12", "13"},
         {L"12", L"12", L"13"},
         {pad + "12", "12" + pad, pad + "13"}},
        {"at the end", {pad + "12", "5"}, {L"12", L"5"}, {pad + "12", pad + " 5"}},
        {"a blank name, which keeps its key", {"", "5"}, {L"", L"5"}, {pad + "  ", pad + " 5"}},
    };
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = "\\walk" + std::to_string(++file) + ".dbf";
        std::vector<std::vector<std::pair<const char*, const char*>>> records;
        for (const std::string& name : c.stored)
            records.push_back({{"NAME", name.c_str()}});
        writeTable(path.c_str(), true, false, records);
        Table t(&cb);
        t.SetOpenWithDuplicateNames(1);
        ASSERT_EQ(t.DBOpen(CString::FromUtf8(path), nullptr, nullptr), 1);
        // Starts with an entry so that the check below can tell a vector that was emptied from one
        // left as it was.
        Names fromKeys{L"?"};
        // While a name is still left-aligned, its key does not stand where the walk would put it,
        // so the fast way gives up and the caller has to walk.
        EXPECT_FALSE(t.RecNamesInOrder(fromKeys)) << "only the walk right-aligns names";
        EXPECT_TRUE(fromKeys.empty());
        EXPECT_EQ(names(t), c.walked);
        // The names changed during the walk must be in the file before rawField looks at them.
        ASSERT_EQ(t.DBFlush(), 1);
        t.DBClose();
        for (size_t n = 0; n < c.after.size(); ++n)
            EXPECT_EQ(rawField(path.c_str(), long(n + 1), "NAME"), c.after[n]) << "record " << n + 1;
    }
}

// Name fields this program does not write, with names it cannot right-align: a walk meets each
// record once and leaves the names as they are. A wide field of 16 characters has no room for a
// 32-character name; in a 40-byte field a name of 32 bytes, led by a NUL, was rewritten as it stood
// on every read, and each rewrite sent the walk back to the first record (the table of the fuzz
// corpus entry walk-between-two-names, 1,947 bytes).
TEST_F(PointTableTest, AWalkOverNamesItCannotAlignMeetsEachRecordOnce) {
    // Made by length, because a string literal would end at its first NUL.
    const std::string nul(1, '\0');
    const struct {
        const char* what;
        FIELD4INFO name;
        FIELD4INFO desc;
        std::vector<std::string> stored; // the NAME bytes of each record
        Names walked;
    } cases[] = {
        {"wide names", {"NAME", 'W', 32, 0, 0}, kBase[1], {std::string(32, '\0'), " " + nul}, {L"", L""}},
        {"names of 32 bytes in 40",
         {"NAME", 'C', 40, 0, 0},
         {"DESC", 'C', 24, 0, 0},
         {std::string(32, '\0'), nul + "1" + std::string(30, '\0')},
         {CString(std::wstring(32, L'\0')),
          CString(std::wstring(1, L'\0') + L"1" + std::wstring(30, L'\0'))}},
    };
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<FIELD4INFO> fields(std::begin(kBase), std::end(kBase));
        // Replaces NAME and DESC by their positions in kBase. In the second case the 40 and 24
        // bytes add up to the 64 of the usual pair, so the fields after them stay where they were.
        fields[0] = c.name;
        fields[1] = c.desc;
        fields.insert(fields.end(), std::begin(kWide), std::end(kWide));
        fields.push_back({});
        const std::string path = "\\names" + std::to_string(++file) + ".dbf";
        Data4 d;
        ASSERT_EQ(d.create(raw, path.c_str(), fields.data()), r4success);
        for (const std::string& bytes : c.stored) {
            d.appendStart();
            d.blank();
            Field4 name(d, "NAME");
            // Copies the bytes straight into the record, so that NULs arrive as they are. Where
            // the name is shorter than its field, the blanks from blank() remain behind it.
            std::copy(bytes.begin(), bytes.end(), name.ptr());
            ASSERT_EQ(d.append(), r4success);
        }
        d.close();
        const auto before = readBytes(root_ / path.substr(1));

        Table t(&cb);
        t.SetOpenWithDuplicateNames(1);
        ASSERT_EQ(t.DBOpen(CString::FromUtf8(path), nullptr, nullptr), 1);
        // The name tag's keys give the 8-bit names as a walk reads them; a wide field only the walk.
        Names fromKeys;
        // Returns true for the 8-bit names, whose keys equal what a walk reads, and false for the
        // wide ones, where the vector must stay empty of use to the caller.
        EXPECT_EQ(t.RecNamesInOrder(fromKeys), c.name.type == 'C');
        if (c.name.type == 'C') {
            EXPECT_EQ(fromKeys, c.walked);
        }
        Names walked;
        // Two records are expected; the limit of 10 ends a walk that keeps returning to the start,
        // so the test fails instead of hanging.
        for (int on = t.RecFirst(); on && walked.size() < 10; on = t.RecNext()) {
            CgPoint p;
            t.RecGet(&p);
            walked.push_back(p.getName());
        }
        EXPECT_EQ(walked, c.walked);
        t.DBClose();
        // Compares the whole file, not just the names, so a rewrite that changed any byte would be
        // noticed.
        EXPECT_TRUE(readBytes(root_ / path.substr(1)) == before) << "the names are read as they are";
    }
}

// Tables made without a session use the application's, where an open point table has the alias
// "Alias". There is room for one at a time: opening B closes A, and the first object then counts
// no records.
TEST_F(PointTableTest, OneTableOpenUnderItsAliasInTheApplicationSession) {
    Table a, b;
    ASSERT_EQ(a.DBCreate(L"\\A.dbf"), 1);
    ASSERT_EQ(b.DBCreate(L"\\B.dbf"), 1);
    a.DBClose();
    b.DBClose();
    ASSERT_EQ(a.DBOpen(L"\\A.dbf", nullptr, nullptr), 1);
    ASSERT_EQ(b.DBOpen(L"\\B.dbf", nullptr, nullptr), 1);
    Data4 open = app().GetCodebase()->data("Alias");
    ASSERT_TRUE(open.isValid());
    EXPECT_NE(std::string(open.fileName()).find("B.dbf"), std::string::npos);
    EXPECT_EQ(a.RecCount(), 0) << "the first table was closed";
    EXPECT_EQ(a.DBCreate(L"\\A.dbf"), 0) << "an existing table is not overwritten";
    b.DBClose();
    // A null session is not the same as none given: such a table opens nothing, even though the
    // file exists.
    EXPECT_EQ(Table(nullptr).DBOpen(L"\\A.dbf", nullptr, nullptr), 0);
    EXPECT_EQ(a.DBOpen(L"\\\u0416.dbf", nullptr, nullptr), 0) << "a path the engine cannot carry";
}

// The engine reads paths in the handheld's code page: a project folder named with its characters
// above Latin-1 opens like any other.
TEST_F(PointTableTest, AFolderNamedInTheCodePageOpens) {
    // Both special characters are in Windows-1252 but beyond Latin-1, so a conversion that just
    // narrows each character would lose them. The folder itself is created under its UTF-8 name,
    // and the last check looks for the table there.
    const CString folderName = L"\\\u0152uvre \u20ac";
    std::filesystem::create_directories(root_ / "\u0152uvre \u20ac");
    Table t(&cb);
    ASSERT_EQ(t.DBCreate(folderName + L"\\Site.dbf"), 1);
    t.DBClose();
    CString error;
    ASSERT_EQ(t.DBOpen(folderName + L"\\Site.dbf", nullptr, &error), 1) << error.utf8();
    t.DBClose();
    EXPECT_TRUE(std::filesystem::exists(root_ / "\u0152uvre \u20ac" / "Site.dbf"));
}

// A table whose name is as long as a file name can be is made, opened and packed like any other.
TEST_F(PointTableTest, ATableOfTheLongestNameOpensAndPacks) {
    // 251 characters and ".dbf" make 255, the longest file name common Linux file systems take. A
    // helper file named by adding to it would not fit.
    const std::string name = std::string(251, 'p') + ".dbf";
    const CString path = CString::FromUtf8("\\" + name);
    Table t(&cb);
    ASSERT_EQ(t.DBCreate(path), 1);
    for (const wchar_t* id : {L"1", L"2"}) {
        CgPoint p = point(id);
        ASSERT_EQ(t.RecAdd(&p), 1);
    }
    t.DBClose();
    ASSERT_EQ(t.DBOpen(path, nullptr, nullptr), 1);
    ASSERT_EQ(t.RecFind(L"1", nullptr), 1);
    ASSERT_EQ(t.RecDel(), 1);
    // pack removes the deleted record for good and rewrites the table, which is reached through
    // its alias in the session. The checks that follow expect the remaining point and no leftover
    // file besides table and index.
    ASSERT_EQ(cb.data("Alias").pack(), r4success);
    t.DBClose();
    ASSERT_EQ(t.DBOpen(path, nullptr, nullptr), 1);
    EXPECT_EQ(names(t), Names{L"2"});
    t.DBClose();
    std::set<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(root_))
        files.insert(e.path().filename().string());
    EXPECT_EQ(files, (std::set<std::string>{name, std::string(251, 'p') + ".cdx"}));
}

TEST_F(PointTableTest, UpgradeCopiesTheLiveRecordsIntoTheCurrentSchema) {
    TestHarness harness;
    const std::string pad(31, ' ');
    // The padded names are temporaries that live until the call ends, which is long enough, as
    // writeTable copies them into the file. Record 1 is right-aligned, record 2 will be deleted
    // and record 3 is left-aligned.
    writeTable("\\A.dbf", false, false,
               {{{"NAME", (pad + "1").c_str()}, {"DESC", "one"}, {"NORTH", "5.5"}},
                {{"NAME", (pad + "2").c_str()}},
                {{"NAME", "7"}, {"CODE", "TREE"}}});
    {
        Data4 d;
        // writeTable made no index, so the table is opened without looking for one.
        raw.autoOpen = 0;
        ASSERT_EQ(d.open(raw, "\\A.dbf"), r4success);
        d.go(2);
        d.deleteRec();
        d.close();
    }
    Table t(&cb);
    int version = -1;
    EXPECT_EQ(t.DBOpen(L"\\A.dbf", &version, nullptr), 0);
    EXPECT_EQ(version, 1);
    // The refused open still holds the table, so it is closed before the upgrade replaces the
    // file.
    t.DBClose();
    ASSERT_EQ(t.DBUpgrade(L"\\A.dbf"), 1);
    EXPECT_EQ(t.GetVersion(), 2);
    // Record 7 was left-aligned in the old table and is in its proper place in the new one. Record
    // 2 was deleted and is not copied.
    EXPECT_EQ(names(t), (Names{L"1", L"7"})) << "deleted records are left behind";
    t.DBClose();

    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(root_))
        files.push_back(e.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before the comparison.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"A.cdx", "A.dbf"})) << "no backup remains";
    ASSERT_EQ(t.DBOpen(L"\\A.dbf", &version, nullptr), 1);
    ASSERT_EQ(t.RecFind(L"1", nullptr), 1);
    CgPoint p;
    t.RecGet(&p);
    EXPECT_EQ(p.getDesc(), CString(L"one"));
    EXPECT_DOUBLE_EQ(p.getNorthing(), 5.5);
}

// The copy refuses the second 12, so the upgrade fails as a whole and must undo its work: the old
// table stands under its own name, without a backup, a partial copy or an index beside it.
TEST_F(PointTableTest, FailedUpgradeKeepsTheOldTable) {
    TestHarness harness;
    // One name stored both right- and left-aligned: the copy cannot hold both.
    writeTable("\\A.dbf", false, false,
               {{{"NAME", (std::string(30, ' ') + "12").c_str()}}, {{"NAME", "12"}}});
    Table t(&cb);
    EXPECT_EQ(t.DBUpgrade(L"\\A.dbf"), 0);
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(root_))
        files.push_back(e.path().filename().string());
    EXPECT_EQ(files, (std::vector<std::string>{"A.dbf"}));
    int version = -1;
    // The open returns 0 because version 1 is refused when the version is asked for, yet the table
    // can be counted afterwards: both old records are still there.
    EXPECT_EQ(t.DBOpen(L"\\A.dbf", &version, nullptr), 0);
    EXPECT_EQ(version, 1);
    EXPECT_EQ(t.RecCount(), 2);
    EXPECT_EQ(Table(&cb).DBUpgrade(L"\\missing.dbf"), 0);
}

// An old table whose name leaves no room for the backup's 14-character stamp is upgraded all the
// same: the backup's name is cut to fit, and no backup remains.
TEST_F(PointTableTest, AnOldTableOfALongNameIsUpgraded) {
    TestHarness harness;
    // With the 14 characters of the stamp and ".dbf", 238 gives 256, one more than the 255 a file
    // name can have. 241 and the stamp alone make exactly 255, and 251 is the longest stem a table
    // can have.
    for (const size_t stem : {238u, 241u, 251u}) {
        SCOPED_TRACE(stem);
        const std::string name = std::string(stem, 'o');
        const CString path = CString::FromUtf8("\\" + name + ".dbf");
        writeTable(("\\" + name + ".dbf").c_str(), false, false, {{{"NAME", "1"}}, {{"NAME", "2"}}});
        raw.closeAll();
        Table t(&cb);
        CString error;
        ASSERT_EQ(t.DBUpgrade(path, &error), 1) << error.utf8();
        EXPECT_EQ(names(t), (Names{L"1", L"2"}));
        t.DBClose();
        std::set<std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(root_))
            files.insert(e.path().filename().string());
        EXPECT_EQ(files, (std::set<std::string>{name + ".cdx", name + ".dbf"}));
        // Removes this pass's files, so that the next list of the folder shows just the files of
        // its own table.
        std::filesystem::remove(root_ / (name + ".cdx"));
        std::filesystem::remove(root_ / (name + ".dbf"));
    }
}

// A table that does not open says why, after the program's own words.
TEST_F(PointTableTest, ATableThatDoesNotOpenSaysWhy) {
    TestHarness harness;
    std::FILE* junk = std::fopen((root_ / "junk.dbf").c_str(), "wb");
    ASSERT_NE(junk, nullptr);
    std::fputs("this is a note, not a table", junk);
    std::fclose(junk);
    // A sound table, but without a single point field, so it fails for a different reason than the
    // damaged file. The empty entry ends the field list.
    const FIELD4INFO foreign[] = {{"FOO", 'C', 10, 0, 0}, {}};
    Data4 d;
    ASSERT_EQ(d.create(raw, "\\foreign.dbf", foreign), r4success);
    raw.closeAll();
    struct Case {
        const wchar_t* path;
        const char* why;
    } cases[] = {
        {L"\\missing.dbf", "does not exist"},
        {L"\\junk.dbf", "header is damaged"},
        {L"\\foreign.dbf", "lacks the point fields"},
        {L"\\\u0416.dbf", "the character \u201c\u0416\u201d, which the table engine cannot carry"},
    };
    for (const Case& c : cases) {
        Table t(&cb);
        CString error;
        EXPECT_EQ(t.DBOpen(c.path, nullptr, &error), 0) << c.why;
        const std::string text = error.utf8();
        // Searching from position 0 backwards finds the text at the very start or not at all, so
        // this checks that the message begins with text 27590. The particular reason may follow
        // anywhere after it.
        EXPECT_EQ(text.rfind(CLoadStr(27590).utf8(), 0), 0u) << text;
        EXPECT_NE(text.find(c.why), std::string::npos) << text;
        t.DBClose();
    }
    Table t(&cb);
    CString error;
    // The same name in both alignments makes the upgrade fail while copying, a reason that an open
    // alone never reaches.
    writeTable("\\old.dbf", false, false,
               {{{"NAME", (std::string(30, ' ') + "12").c_str()}}, {{"NAME", "12"}}});
    raw.closeAll();
    EXPECT_EQ(t.DBUpgrade(L"\\old.dbf", &error), 0);
    EXPECT_NE(error.utf8().find("Not every point could be copied"), std::string::npos) << error.utf8();
}

// Two processes store into one table at once: the second is refused while the first has it open,
// so the table holds every point that either was told it stored.
TEST_F(PointTableTest, TwoProcessesDoNotWriteOneTableAtOnce) {
    // Must stay below 254: each writer returns its count as its exit status, which has 8 bits, and
    // 254 and 255 mean that it could not report or did not open the table.
    constexpr int kStores = 200;
    Table made(&cb);
    ASSERT_EQ(made.DBCreate(L"\\shared.dbf"), 1);
    made.DBClose();
    // Closes the parent's files before the fork, so that no child inherits an open table.
    cb.closeAll();
    // Through told, each child reports one letter to the parent; through go, the parent lets the
    // children continue.
    int go[2], told[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(told), 0);
    // Each writer opens the table, says so, waits for the word to go, stores and ends with the
    // count of its stores that succeeded (255 when the table did not open).
    const auto writer = [&](const char* prefix) {
        const pid_t child = fork();
        if (child != 0) return child;
        // The child works in a session of its own, not in its copy of the parent's.
        Code4 own;
        Table t(&own);
        CString error;
        const int opened = t.DBOpen(L"\\shared.dbf", nullptr, &error);
        // The letters tell apart an open table (o), a refusal because another program has it (l)
        // and any other failure (x).
        const char state = opened ? 'o' : (error.Find(L"another program") >= 0 ? 'l' : 'x');
        if (::write(told[1], &state, 1) != 1) _exit(254);
        char byte = 0;
        // Waits here with the table still open, which is what keeps it locked while the other
        // writer tries. A writer that was refused waits as well, so each of the two takes one
        // byte.
        if (::read(go[0], &byte, 1) != 1 || !opened) _exit(255);
        int stored = 0;
        for (int i = 1; i <= kStores; ++i) {
            CgPoint p = point(CString::FromUtf8(prefix + std::to_string(i)).GetString());
            stored += t.RecAdd(&p);
        }
        t.DBClose();
        // _exit ends the child at once, without returning into the test. Otherwise the child would
        // go on through the rest of the test and delete the shared folder in its TearDown.
        _exit(stored);
    };
    const pid_t first = writer("A");
    char state[2] = {};
    ASSERT_EQ(::read(told[0], &state[0], 1), 1);
    // Started after the first writer has reported, so it is certain which of the two finds the
    // table free.
    const pid_t second = writer("B");
    ASSERT_EQ(::read(told[0], &state[1], 1), 1);
    EXPECT_EQ(state[0], 'o');
    EXPECT_EQ(state[1], 'l') << "the second writer is refused with the reason";
    ASSERT_EQ(::write(go[1], "gg", 2), 2);
    int stored = 0;
    for (const pid_t child : {first, second}) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) != 255) stored += WEXITSTATUS(status);
    }
    for (int fd : {go[0], go[1], told[0], told[1]})
        ::close(fd);
    // The first writer stores its 200 points and the second none. The count in the table must then
    // equal what the writers were told, so no store was reported and lost.
    EXPECT_EQ(stored, kStores);
    Table after(&cb);
    ASSERT_EQ(after.DBOpen(L"\\shared.dbf", nullptr, nullptr), 1);
    EXPECT_EQ(after.RecCount(), stored);
}

// Follows the list screens: create the relation, sort it by a field number, whose sign gives the
// direction, and fetch rows by position from 1. The deleted X with the description "e" must not
// appear in any order.
TEST_F(PointTableTest, RelationPagesTheSortedLiveRecords) {
    Table t(&cb);
    ASSERT_EQ(t.DBOpen(L"\\A.dbf", nullptr, nullptr), 0);
    ASSERT_EQ(t.DBCreate(L"\\A.dbf"), 1);
    t.DBClose();
    ASSERT_EQ(t.DBOpen(L"\\A.dbf", nullptr, nullptr), 1);
    const struct {
        const wchar_t* name;
        double north;
        const wchar_t* desc;
    } rows[] = {{L"10", 3, L"b"}, {L"9", 7, L"a"}, {L"A", 1, L"d"}, {L"100", 9, L"c"},
                {L"X", 5, L"e"},  {L"2", 2, L"f"}, {L"3", 8, L"g"}};
    for (const auto& r : rows) {
        CgPoint p = point(r.name, r.north);
        p.setDesc(r.desc);
        ASSERT_EQ(t.RecAdd(&p), 1);
    }
    ASSERT_EQ(t.RecFind(L"X", nullptr), 1);
    ASSERT_EQ(t.RecDel(), 1);
    ASSERT_EQ(t.DBFlush(), 1);

    ASSERT_EQ(t.RelateCreate(), 1);
    EXPECT_EQ(t.RelateFieldCount(), 22);
    CString alias;
    // Fields count from 1, so 3 is NORTH, after NAME and DESC. Number 23 lies past the 22 fields
    // and gives an empty text.
    EXPECT_EQ(t.RelateFieldName(3, &alias), CString(L"NORTH"));
    EXPECT_EQ(alias, CString(L"Alias"));
    EXPECT_EQ(t.RelateFieldName(23, nullptr), CString());
    // Collects one field from row 1 on, until RelateGoto returns 0 past the last row.
    const auto column = [&](short field) {
        std::vector<CString> out;
        for (long row = 1; t.RelateGoto(row); ++row)
            out.push_back(t.RelateFieldData(field));
        return out;
    };
    const Names byName{L"2", L"3", L"9", L"A", L"10", L"100"};
    // The name column keeps its order whichever sign is given, unlike the columns tried below.
    for (short c : {1, -1}) {
        t.RelateSort(c);
        EXPECT_EQ(column(1), byName) << c;
    }
    // Descending by NORTH, the values 9, 8, 7, 3, 2, 1 belong to these names in turn. The sort is
    // by number and has nothing to do with the names.
    t.RelateSort(-3);
    EXPECT_EQ(column(1), (Names{L"100", L"3", L"9", L"10", L"2", L"A"}));
    t.RelateSort(2);
    EXPECT_EQ(column(2), (Names{L"a", L"b", L"c", L"d", L"f", L"g"}));
    t.RelateSort(-2);
    EXPECT_EQ(column(2), (Names{L"g", L"f", L"d", L"c", L"b", L"a"}));
    EXPECT_EQ(t.RelateFieldData(30), CString());

    // Paging moves from the remembered row; a record operation sends the next move to the top.
    t.RelateSort(1);
    ASSERT_EQ(t.RelateGoto(5), 1);
    ASSERT_EQ(t.RelateGoto(6), 1);
    EXPECT_EQ(t.RelateFieldData(1), CString(L"100"));
    // The record operations and the relation share one table, so RecFind takes the position away
    // from the relation. The next RelateGoto must count from the top again: row 4 is A, not a row
    // counted from where 3 was found.
    ASSERT_EQ(t.RecFind(L"3", nullptr), 1);
    ASSERT_EQ(t.RelateGoto(4), 1);
    EXPECT_EQ(t.RelateFieldData(1), CString(L"A"));
    ASSERT_EQ(t.RelateGoto(2), 1);
    EXPECT_EQ(t.RelateFieldData(1), CString(L"3"));
    // Six records are left after the deletion, so row 7 does not exist.
    EXPECT_EQ(t.RelateGoto(7), 0);
}

TEST_F(PointTableTest, CellsShowInTheirDisplayForm) {
    Table t(&cb);
    // Coded numbers become words, and the T in a time stamp becomes a blank. "T-bar" and "x T"
    // keep their T, so the exchange depends on the field and not on the text. Role and DTM texts
    // are taken from the functions that supply them, so a changed wording does not break the test.
    const struct {
        const wchar_t* field;
        const wchar_t* raw;
        CString shown;
    } cases[] = {
        {L"ELEVATION", L"", CString()},
        {L"STATE", L"3", CString(L"existing")},
        {L"PNTGEO", L"2", CString(L"curve")},
        {L"ROLE", L"1", PointRoleText(1)},
        {L"DTMATTRIB", L"4", PointDtmText(4)},
        {L"TIMESTAMP", L"2012-05-03T12:05:09", CString(L"2012-05-03 12:05:09")},
        {L"DESC", L"T-bar", CString(L"T-bar")},
        {L"Elevation", L"7", CString(L"7")},
        {L"OTHER", L"x T", CString(L"x T")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(t.RelateFormatData(c.field, c.raw), c.shown) << CString(c.field).utf8();
    // Checks just that something is shown, not how the length is written.
    EXPECT_FALSE(t.RelateFormatData(L"NORTH", L"12.5").IsEmpty()) << "formatted as a length";
}

// Has a foreign program read the table, to show that the file follows the common format. The
// accented letter is one byte in the 8-bit field and must come out as the two bytes C3 A9 of
// UTF-8.
TEST_F(PointTableTest, OgrinfoReadsThePointTable) {
    ASSERT_TRUE(outside::Program("ogrinfo"));
    Table t(&cb);
    ASSERT_EQ(t.DBCreate(L"\\A.dbf"), 1);
    CgPoint p = point(L"P7", 100.25, 200.5);
    p.setDesc(L"caf\u00e9");
    ASSERT_EQ(t.RecAdd(&p), 1);
    t.DBClose();
    // Error output is joined to the normal output, so that a failed check prints what the program
    // complained about.
    const std::string cmd = "ogrinfo -ro -al -q " + (root_ / "A.dbf").string() + " 2>&1";
    std::FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 512> buf;
    while (std::fgets(buf.data(), int(buf.size()), pipe))
        out += buf.data();
    pclose(pipe);
    EXPECT_NE(out.find("P7"), std::string::npos) << out;
    EXPECT_NE(out.find("DESC (String) = caf\xc3\xa9"), std::string::npos) << out;
    EXPECT_NE(out.find("NORTH (Real) = 100.25"), std::string::npos) << out;
    EXPECT_NE(out.find("EAST (Real) = 200.5"), std::string::npos) << out;
}

// Four digits for the year and two for each of the five other parts make 14 characters. Without
// the padding, month 5 and day 3 would shorten the name, and names would no longer sort by time.
TEST(PointTableUpgrade, BackupNamesAreZeroPadded) {
    SYSTEMTIME t;
    t.wYear = 2012;
    t.wMonth = 5;
    t.wDay = 3;
    t.wHour = 12;
    t.wMinute = 5;
    t.wSecond = 9;
    EXPECT_EQ(Table::UpgradeSuffix(t), CString(L"20120503120509"));
}
