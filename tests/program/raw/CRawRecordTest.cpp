// Typed raw records: lines cut into fields, a GNSS group filling a record and its export line,
// GPS week and seconds either side of leap seconds, calendar forms, and the owning collection.
#include "program/raw/CRawRecord.h"
#include "RawTestSupport.h"
#include "program/raw/CRawFileReader.h"
#include "program/raw/CRawRecordCollection.h"
#include "shared-library/appbase/CLoadStr.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <numeric>
#include <random>
#include <sstream>

namespace {

class RecordTest : public RawFileTest {
protected:
    CRawRecord Read(const std::vector<const wchar_t*>& lines) {
        CRawRecord record;
        for (const wchar_t* line : lines)
            record.ParseLine(line, nullptr);
        return record;
    }
    RawExportSpec Spec(const wchar_t* format, int precision = 3) {
        RawExportSpec spec;
        spec.outputFormat = format;
        spec.precision = precision;
        return spec;
    }
};

class FormatServices : public CRawConsumerServices {
public:
    FormatServices() { Install(this); }
    ~FormatServices() override { Install(nullptr); }
    bool FindExportFormat(const CString& name, RawExportFormat* out) override {
        if (name != format.name) return false;
        *out = format;
        return true;
    }
    bool HasAveraging(const CString& name) override { return name == averaged; }
    RawExportFormat format;
    CString averaged;
};

TEST_F(RecordTest, EmptyFieldsShiftTheTokensAndTagsDecide) {
    std::vector<CString> tokens;
    CRawRecord::SplitRecord(L"SS,OP1,,AR0.0000", tokens);
    ASSERT_EQ(tokens.size(), 3u);
    CString value;
    EXPECT_TRUE(CRawRecord::GetTaggedField(tokens, 2, L"AR", &value));
    EXPECT_FALSE(CRawRecord::GetTaggedField(tokens, 2, L"FP", &value)) << "FP is not at its place";
    CRawRecord record = Read({L"SS,OP1,,AR0.0000"});
    EXPECT_EQ(record.PointName, L"") << "a mistagged field leaves the record's field alone";

    CRawRecord::SplitRecord(L"--PP Time: StartWeek=2100", tokens);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[1], L"PP Time:");
    EXPECT_EQ(Read({L"--PP Time: StartWeek=2100"}).Get(CRawRecord::kStartWeek), L"2100");
    EXPECT_EQ(Read({L"--PP Time:"}).Get(CRawRecord::kStartWeek), L"") << "a label without fields is not read";
    const CRawRecord antenna = Read({L"--antenna: Desc=ABC,True=0.0mm"});
    EXPECT_EQ(antenna.Get(CRawRecord::kAntDesc), L"ABC") << "labels and keys ignore letter case";
    EXPECT_EQ(antenna.Get(CRawRecord::kAntTrue), L"0.0mm");
    EXPECT_FALSE(CRawRecord().ParseLine(L"G", nullptr));
}

// A GNSS group as the writer leaves it, up to its point record.
TEST_F(RecordTest, AGnssGroupFillsTheRecordAndItsExportLine) {
    FormatServices formats;
    formats.format.name = L"Mine";
    formats.format.fields = {1, 2, 3, 4, 5, 7, 9, 10, 12, 13, 14, 24, 32, 33, 38, 42, 46, 53, 60};
    const CRawRecord group =
        Read({L"JB,NMjob,DT03-27-2020,TM10:00:00", L"--Antenna: Desc=Pole,True=2.000m,Meas=1.990m",
              L"--GNSS Statistics RT: Obs=120,Solution=Fixed", L"--GNSS Sat: GPS=9,GLONASS=6",
              L"--PP Time: StartWeek=2098,StartSec=468600,StopWeek=2098,StopSec=468720",
              L"EP,TM10:11:12.0000,LA45.5,LN-75.25,HT100.1234,RN0.0120,RE0.0130,RV0.0200",
              L"CV,DCROVER,SV9,SC1.0,XX0.1,XY0.2,XZ0.3,YY0.4,YZ0.5,ZZ0.6",
              L"GS,PN101,N 5000.1234,E 3000.5678,EL100.0000,--CP"});
    EXPECT_TRUE(group.IsComplete());
    EXPECT_EQ(group.PointName, L"101");
    EXPECT_DOUBLE_EQ(group.North, 5000.1234);
    EXPECT_EQ(group.Get(CRawRecord::kLatStdDev), L"0.0120");
    EXPECT_EQ(group.Get(CRawRecord::kHgtStdDev), L"0.0200");
    EXPECT_EQ(group.Get(CRawRecord::kCovXX), L"0.1");
    EXPECT_EQ(group.Get(CRawRecord::kCovScale), L"1.0");
    EXPECT_EQ(group.Get(CRawRecord::kKindText), CLoadStr(16044));
    CRawRecord record = group;
    const RawExportSpec spec = Spec(L"Mine");
    CString line;
    ASSERT_TRUE(record.FormatLine(&spec, &line));
    // Rate: 120 observations over 120 seconds; 10:11:12 UTC on 2020-03-27 is GPS second 468690.
    EXPECT_EQ(line, L"101,5000.123,3000.568,100.000,CP,45.50000000000,100.123,0.0120,0.0200,120,Fixed,Pole,"
                    L"468690,2098," +
                        CLoadStr(16044) + L",9,0.1,1.0,1");
    CString again;
    record.FormatLine(&spec, &again);
    EXPECT_EQ(again, line) << "formatting does not change the record";
}

TEST_F(RecordTest, GpsTimeFollowsTheLeapSecondsOfTheDay) {
    struct Case {
        int y, mo, d, h, mi, s, week, seconds;
    } cases[] = {
        {2020, 3, 27, 10, 11, 12, 2098, 468690},               // 18 s
        {2016, 12, 31, 23, 59, 0, 1929, 604740 + 17},          // 17 s on the last day before the step
        {2017, 1, 1, 0, 0, 0, 1930, 18},                       // 18 s from the first
        {2015, 6, 30, 12, 0, 0, 1851, 2 * 86400 + 43200 + 16}, // 16 s before mid-2015
        {2015, 7, 1, 12, 0, 0, 1851, 3 * 86400 + 43200 + 17},
        {1980, 1, 6, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int week = -1, seconds = -1;
        ASSERT_TRUE(CRawRecord::ToGpsWeekSeconds(c.y, c.mo, c.d, c.h, c.mi, c.s, &week, &seconds)) << c.y;
        EXPECT_EQ(week, c.week) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(seconds, c.seconds) << c.y << "-" << c.mo << "-" << c.d;
    }
    int week = 0, seconds = 0;
    EXPECT_FALSE(CRawRecord::ToGpsWeekSeconds(1979, 12, 31, 0, 0, 0, &week, &seconds));
}

TEST_F(RecordTest, CalendarModeAndTimeColumnsOfConventionalPoints) {
    FormatServices formats;
    formats.format.name = L"Times";
    formats.format.fields = {1, 32, 33, 34, 35, 5};
    CRawRecord record;
    record.PointName = L"7";
    record.Description = L"IP";
    record.Set(CRawRecord::kStartWeek, L"2098");
    record.Set(CRawRecord::kStartSec, L"432000");
    const RawExportSpec spec = Spec(L"Times");
    CString line;
    ASSERT_TRUE(record.FormatLine(&spec, &line));
    EXPECT_EQ(line, L"7,,,2098,432000,IP") << "no time: empty columns keep their places";
    formats.format.gnssTimeDefine = RawExportFormat::kCalendar;
    record.Set(CRawRecord::kStartSec, L"90061");
    EXPECT_EQ(record.GetFieldText(35, &spec), L"1:1:1");
    record.Set(CRawRecord::kStartSec, L"432000");
    EXPECT_EQ(record.GetFieldText(34, &spec), L"3-27-2020");
    // Seconds no count holds are shown as recorded, the week without a date.
    for (const wchar_t* damaged : {L"4.7e99", L"-1e300", L"nan", L"inf"}) {
        record.Set(CRawRecord::kStartSec, damaged);
        EXPECT_EQ(record.GetFieldText(35, &spec), damaged);
        EXPECT_EQ(record.GetFieldText(34, &spec), L"2098");
    }
}

TEST_F(RecordTest, LatLonTextsRateGuardAndAveragingLabels) {
    EXPECT_EQ(CRawRecord::FormatLatLon(-0.5, 1), L"-0.300000000");
    EXPECT_EQ(CRawRecord::FormatLatLon(45.0 + 30.0 / 60 + 12.34568 / 3600, 1), L"45.301234568");
    EXPECT_EQ(CRawRecord::FormatLatLon(UNDEFINED_VALUE, 1), L"");

    FormatServices formats;
    formats.format.name = L"Rate";
    formats.format.fields = {1, 60};
    formats.averaged = L"AV1";
    CRawRecord record =
        Read({L"--GNSS Statistics RT: Obs=10", L"--PP Time: StartWeek=1,StartSec=5,StopWeek=1,StopSec=5",
              L"GS,PN1,N 1,E 2,EL3,--"});
    RawExportSpec spec = Spec(L"Rate");
    CString line;
    ASSERT_TRUE(record.FormatLine(&spec, &line));
    EXPECT_EQ(line, L"1,") << "start and stop in one second give no rate";

    CRawRecord result = Read({L"GS,PN AV1,N 1,E 2,EL3,--"});
    result.PointName = L"AV1";
    CRawRecord next;
    next.ParseLine(L"PA,PNAV1,TI0", &result);
    EXPECT_EQ(result.PointName, L"") << "the point before was the averaged result";
    EXPECT_EQ(result.Get(CRawRecord::kAveragedName), L"AV1");
    next.ParseLine(L"PA,PNAV1,TI3", &result);
    EXPECT_EQ(next.Get(CRawRecord::kAveragedName), L"AV1");
    EXPECT_EQ(next.AveragedCount, 3);
    spec.includeAvgMeas = 1;
    EXPECT_EQ(next.GetPointName(&spec), L"AV1 AVGMEAS:3");
    spec.delimType = 7;
    EXPECT_FALSE(next.FormatLine(&spec, &line));
    // A count no int holds is none (found by the raw consumers target: the conversion overflowed).
    for (const wchar_t* huge :
         {L"PA,PNAV1,TI888888888888888888888888", L"PA,PNAV1,TI-3e10", L"PA,PNAV1,TIinf"}) {
        CRawRecord averaged;
        averaged.ParseLine(huge, &result);
        EXPECT_EQ(averaged.AveragedCount, 0) << CString(huge).utf8();
    }
}

// Every field and both export line forms of each record of a raw file, read as the export reads
// it: a completed record is kept and the next one starts from what it carries over.
std::string fieldDump(const std::filesystem::path& file) {
    const std::filesystem::path copy = DeviceRoot::Root() / file.filename();
    std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
    CRawFileReader reader;
    if (!reader.Open(CString(L"\\") + CString::FromUtf8(file.filename().string()), nullptr))
        return "unreadable";
    std::vector<std::unique_ptr<CRawRecord>> records;
    auto current = std::make_unique<CRawRecord>();
    CRawRecord* last = nullptr;
    CString line;
    while (reader.Read(line) == CRawFileReader::kRecord) {
        current->ParseLine(line, last);
        if (!current->IsComplete()) continue;
        last = current.get();
        records.push_back(std::move(current));
        current = std::make_unique<CRawRecord>();
        current->CarryOverFields(last);
    }
    RawExportFormat calendar, gpsTime;
    calendar.gnssTimeDefine = RawExportFormat::kCalendar;
    gpsTime.fields.resize(60);
    std::iota(gpsTime.fields.begin(), gpsTime.fields.end(), 1);
    RawExportSpec spec;
    spec.format = &calendar;
    RawExportSpec packed;
    packed.format = &gpsTime;
    packed.angularFormat = 1;
    packed.delimType = 1;
    std::ostringstream out;
    for (const auto& record : records) {
        for (int field = 1; field <= 60; ++field)
            out << field << "=" << record->GetFieldText(field, &spec).utf8() << "|";
        CString text;
        record->FormatLine(&packed, &text);
        out << "\n" << text.utf8() << "\n";
    }
    return out.str();
}

TEST_F(RecordTest, EveryFieldOfTheDemoAndTestRawFilesReadsAsItAlwaysHas) {
    const std::filesystem::path data(PL_TEST_DATA);
    const std::filesystem::path files[] = {data / ".." / ".." / "demo" / "device" / "QV Projects" / "Demo" /
                                               "Demo.raw",
                                           data / "raw" / "fields.raw"};
    std::string dump;
    for (const auto& file : files)
        dump += file.filename().string() + "\n" + fieldDump(file);
    std::ifstream in(data / "raw" / "fields.golden", std::ios::binary);
    const std::string golden((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(dump, golden) << "the values written by the record before it kept its texts in one block";
}

// The record keeps only its non-empty text fields, in one block: over random sets, growing,
// shrinking and emptying fields, every field reads as a plain table of the last values would.
TEST(RawRecordFields, TextFieldsReadAsTheLastValueSet) {
    CRawRecord record;
    std::vector<std::wstring> model(CRawRecord::kTextCount);
    std::mt19937 random(11);
    const std::wstring values[] = {L"", L"x", L"12.5", L"ANT ONE X", std::wstring(300, L'w')};
    for (int edit = 0; edit < 2000; ++edit) {
        const auto field = CRawRecord::Text(random() % CRawRecord::kTextCount);
        const std::wstring& value = values[random() % std::size(values)];
        record.Set(field, value);
        model[field] = value;
        if (edit % 50 != 0) continue;
        for (int f = 0; f < CRawRecord::kTextCount; ++f) {
            ASSERT_EQ(std::wstring(record.View(CRawRecord::Text(f))), model[size_t(f)]) << edit << " " << f;
            ASSERT_EQ(record.IsEmpty(CRawRecord::Text(f)), model[size_t(f)].empty());
        }
    }
    CRawRecord copy;
    copy.CarryOverFields(&record);
    for (CRawRecord::Text f :
         {CRawRecord::kAntDesc, CRawRecord::kNgsL2, CRawRecord::kDate, CRawRecord::kMountPoint})
        EXPECT_EQ(copy.View(f), record.View(f));
    EXPECT_TRUE(copy.IsEmpty(CRawRecord::kObs)) << "only the carried fields come over";
}

// A GNSS point record reads the same whether or not the line ends in a line end, which the full
// split reads: lines of right and wrong tags in either case, runs of commas, blanks, missing,
// short and extra fields, line ends inside and words for numbers.
TEST(RawRecordFields, AGnssPointReadsAsTheFullSplitReadsIt) {
    struct Read {
        std::wstring name, description;
        double north, east, elevation;
        int complete;
        CString kind;
    };
    const auto readOf = [](const CRawRecord& record) {
        return Read{
            record.PointName.str(), record.Description.str(),         record.North, record.East, record.Elev,
            record.IsComplete(),    record.Get(CRawRecord::kKindText)};
    };
    const auto read = [&](const std::wstring& line) {
        CRawRecord record;
        record.ParseLine(CString(line.c_str()), nullptr);
        return readOf(record);
    };
    // As an export reads a line: its UTF-8 bytes where they are a plain GNSS point, else widened.
    const auto readBytes = [&](const std::wstring& line) {
        CRawRecord record;
        const CString text(line.c_str());
        if (!record.ParsePlainGnssPoint(text.utf8())) {
            EXPECT_FALSE(record.IsComplete()) << "a line not read leaves the record as it was";
            record.ParseLine(text, nullptr);
        }
        return readOf(record);
    };
    const auto expectSame = [](const Read& a, const Read& b, const std::wstring& line) {
        ASSERT_EQ(a.name, b.name) << CString(line.c_str()).utf8();
        ASSERT_EQ(a.description, b.description) << CString(line.c_str()).utf8();
        ASSERT_EQ(a.north, b.north) << CString(line.c_str()).utf8();
        ASSERT_EQ(a.east, b.east) << CString(line.c_str()).utf8();
        ASSERT_EQ(a.elevation, b.elevation) << CString(line.c_str()).utf8();
        ASSERT_EQ(a.complete, b.complete) << CString(line.c_str()).utf8();
        ASSERT_EQ(a.kind, b.kind) << CString(line.c_str()).utf8();
    };
    const std::wstring codes[] = {L"GS", L"GK", L"GSX"};
    const std::wstring fields[][4] = {{L"PN", L"pn", L"PX", L"P"},
                                      {L"N ", L"n ", L"N", L"X "},
                                      {L"E ", L"e ", L"E", L"EE"},
                                      {L"EL", L"el", L"E", L"LE"},
                                      {L"--", L"-", L"++", L"--"}};
    const std::wstring values[] = {L"12", L"5000.1234", L"-3.5 ",         L"1e3", L"abc",
                                   L"",   L" 7\t",      L"\u00e9t\u00e9", L"1\n2"};
    const std::wstring separators[] = {L",", L",,", L", "};
    std::mt19937 random(23);
    for (int trial = 0; trial < 4000; ++trial) {
        std::wstring line = codes[random() % std::size(codes)];
        const size_t count = random() % 7;
        for (size_t i = 0; i < count; ++i) {
            line += separators[random() % 4 == 0 ? random() % std::size(separators) : 0];
            const auto& tags = fields[std::min<size_t>(i, 4)];
            line += (random() % 4 == 0 ? tags[random() % 4] : tags[0]) + values[random() % std::size(values)];
        }
        const Read ended = read(line + L"\r\n");
        ASSERT_NO_FATAL_FAILURE(expectSame(read(line), ended, line));
        ASSERT_NO_FATAL_FAILURE(expectSame(readBytes(line), ended, line));
    }
    // By hand: blanks after values go, a run of commas is one separator, a wrong tag leaves its field.
    const Read hand = read(L"GS,,PN7 ,N 1.5,E -2.25\t,XL9,--code  ");
    EXPECT_EQ(hand.name, L"7");
    EXPECT_EQ(hand.north, 1.5);
    EXPECT_EQ(hand.east, -2.25);
    EXPECT_EQ(hand.elevation, UNDEFINED_VALUE);
    EXPECT_EQ(hand.description, L"code");
    EXPECT_EQ(hand.kind, CLoadStr(16044));
    const Read keyed = read(L"GK,pn8,n 2");
    EXPECT_EQ(keyed.name, L"8") << "tags are read in either case";
    EXPECT_EQ(keyed.north, 2.0);
    EXPECT_EQ(keyed.kind, CLoadStr(16045));
}

// The geodetic values stand in the text block beside the texts: edits of either leave the other,
// every double comes back bit for bit (zero halves, a negative zero, the largest), the mark of no
// value clears, a copy keeps them and a carry-over, as of the antenna to the next point, does not.
TEST(RawRecordFields, GeodeticValuesAndTextsShareTheBlockUndisturbed) {
    CRawRecord record;
    std::vector<std::wstring> texts(CRawRecord::kTextCount);
    double geodetic[3] = {UNDEFINED_VALUE, UNDEFINED_VALUE, UNDEFINED_VALUE};
    std::mt19937 random(5);
    const double values[] = {
        UNDEFINED_VALUE, 0.0, -0.0, 45.5, -75.25, 1e9, std::numeric_limits<double>::max()};
    const std::wstring words[] = {L"", L"0.0120", std::wstring(40, L'a')};
    for (int edit = 0; edit < 1500; ++edit) {
        if (random() % 2) {
            const auto axis = CRawRecord::Geodetic(random() % 3);
            geodetic[axis] = values[random() % std::size(values)];
            record.Set(axis, geodetic[axis]);
        } else {
            const auto field = CRawRecord::Text(random() % CRawRecord::kTextCount);
            texts[field] = words[random() % std::size(words)];
            record.Set(field, texts[field]);
        }
        if (edit % 25 != 0) continue;
        for (int axis = 0; axis < 3; ++axis) {
            const double read = record.Get(CRawRecord::Geodetic(axis));
            ASSERT_EQ(std::memcmp(&read, &geodetic[axis], sizeof read), 0) << edit << " " << axis;
        }
        for (int f = 0; f < CRawRecord::kTextCount; ++f)
            ASSERT_EQ(std::wstring(record.View(CRawRecord::Text(f))), texts[size_t(f)]) << edit << " " << f;
    }
    record.Set(CRawRecord::kLatitude, 12.5);
    const CRawRecord copy = record;
    EXPECT_EQ(copy.Get(CRawRecord::kLatitude), 12.5);
    CRawRecord next;
    next.CarryOverFields(&record);
    EXPECT_EQ(next.Get(CRawRecord::kLatitude), UNDEFINED_VALUE);
    EXPECT_EQ(next.Get(CRawRecord::kEllHeight), UNDEFINED_VALUE);
}

// A code character beyond 16 bits must not read as another code: "G" and U+10053 would overlap
// into "GS".
TEST(RawRecordFields, ACodeOfWideCharactersIsNoOtherCode) {
    CRawRecord point, wide;
    ASSERT_TRUE(point.ParseLine(CString(L"GS,PN7,N 1,E 2,EL 3"), nullptr));
    EXPECT_EQ(point.PointName, CString(L"7"));
    wide.ParseLine(CString(L"G\U00010053,PN7,N 1,E 2,EL 3"), nullptr);
    EXPECT_TRUE(wide.PointName.IsEmpty());
}

TEST(RawRecordCollection, OwnsFindsRemovesAndDetaches) {
    CRawRecordCollection records;
    EXPECT_EQ(records.Add(nullptr), 0);
    auto* a = new CRawRecord;
    a->PointName = L"A";
    auto* b = new CRawRecord;
    b->PointName = L"B";
    records.Add(a);
    records.Add(b);
    int index = -1;
    EXPECT_EQ(records.FindByName(L"B", &index), b);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(records.FindByName(L"C", &index), nullptr);
    EXPECT_EQ(records.GetAt(2), nullptr);
    EXPECT_EQ(records.RemoveAt(5), 0);
    EXPECT_EQ(records.RemoveAt(0), 1);
    EXPECT_EQ(records.GetAt(0), b);
    CRawRecordCollection shared;
    shared.Add(b);
    shared.DetachAll();
    EXPECT_EQ(shared.GetAt(0), nullptr) << "a detached slot gives up its record";
}

// Records the collection made stay valid when taken, over many blocks, and go with it: with no
// room reserved, and with room for fewer records than are made, where blocks are cut to the
// reserved count and grow again past it.
TEST(RawRecordCollection, MadeRecordsLastAsLongAsTheCollection) {
    constexpr int kCount = 20000;
    for (const int reserved : {0, 1, 7000, kCount}) {
        SCOPED_TRACE(reserved);
        CRawRecordCollection records;
        records.Reserve(reserved);
        for (int i = 0; i < kCount; ++i) {
            CRawRecord* record = records.NewRecord();
            EXPECT_TRUE(record->PointName.IsEmpty());
            // Names longer than a record holds in place: each record has a heap text to free.
            record->PointName = FormatText(L"POINT-%d", i % (kCount / 2));
            record->North = i;
            ASSERT_EQ(records.Add(record), 1);
        }
        for (int i = 0; i < kCount; ++i)
            ASSERT_EQ(records.GetAt(i)->North, i) << "records made apart do not overlap";
        int index = -1;
        ASSERT_NE(records.FindByName(L"POINT-17", &index), nullptr);
        EXPECT_EQ(index, 17);
        CRawRecord* taken = records.Take(17);
        ASSERT_NE(taken, nullptr);
        EXPECT_EQ(records.GetAt(17), nullptr);
        EXPECT_EQ(taken->PointName, L"POINT-17") << "a taken record is not destroyed";
        EXPECT_EQ(records.FindByName(L"POINT-17", &index)->North, 17 + kCount / 2);
        EXPECT_EQ(index, 17 + kCount / 2);
        CRawRecord* renamed = records.GetAt(kCount - 1);
        const RawText oldName = renamed->PointName;
        renamed->PointName = L"LAST";
        records.Reindex(kCount - 1, oldName.view());
        EXPECT_EQ(records.FindByName(L"LAST", &index), renamed);
        EXPECT_EQ(records.FindByName(FormatText(L"POINT-%d", kCount / 2 - 1), &index),
                  records.GetAt(kCount / 2 - 1));
        EXPECT_EQ(records.RemoveAt(0), 1);
        EXPECT_EQ(records.FindByName(L"POINT-1", &index), records.GetAt(0));
        EXPECT_EQ(index, 0) << "later records moved up one place";
    }
}

// The index against a scan of the live slots, through names held many times, takes that leave
// gone entries behind, renames and re-adds of taken names, over several growths of the table;
// every other add is a find-or-add, which finds as the scan does and adds only a name not held.
TEST(RawRecordCollection, FindsTheFirstLiveRecordOfEachNameAsAScanWould) {
    CRawRecordCollection records;
    std::minstd_rand random(7);
    const auto name = [](unsigned n) { return FormatText(L"P%u", n); };
    const auto firstLive = [&records](const CString& wanted) {
        for (int i = 0; i < records.GetCount(); ++i)
            if (const CRawRecord* r = records.GetAt(i); r && r->PointName == wanted) return i;
        return -1;
    };
    for (int step = 0; step < 6000; ++step) {
        const unsigned pick = random() % 700;
        switch (random() % 4) {
        case 0:
        case 1: {
            // Records of the collection's own and records handed to it alike.
            const bool made = random() % 2;
            CRawRecord* record = made ? records.NewRecord() : new CRawRecord;
            record->PointName = name(pick);
            if (step % 2) {
                records.Add(record);
                break;
            }
            const int held = firstLive(name(pick));
            const int count = records.GetCount();
            int index = -2;
            const CRawRecord* found = records.FindOrAdd(record, &index);
            ASSERT_EQ(index, held) << "P" << pick;
            EXPECT_EQ(found, held >= 0 ? records.GetAt(held) : nullptr);
            ASSERT_EQ(records.GetCount(), held >= 0 ? count : count + 1);
            if (held < 0) {
                EXPECT_EQ(records.GetAt(count), record);
            }
            // A record handed in but not added stays the caller's.
            if (held >= 0 && !made) delete record;
            break;
        }
        case 2: {
            int index = -1;
            if (records.FindByName(name(pick), &index)) {
                EXPECT_NE(records.Take(index), nullptr);
            }
            break;
        }
        default: {
            const int slot = int(random() % unsigned(records.GetCount() + 1));
            if (CRawRecord* r = records.GetAt(slot)) {
                const RawText oldName = r->PointName;
                r->PointName = name(pick);
                records.Reindex(slot, oldName.view());
            }
        }
        }
    }
    for (unsigned n = 0; n < 700; ++n) {
        int index = -2;
        const CRawRecord* found = records.FindByName(name(n), &index);
        ASSERT_EQ(index, firstLive(name(n))) << "P" << n;
        EXPECT_EQ(found, index >= 0 ? records.GetAt(index) : nullptr);
    }
}

} // namespace

namespace {

// A point record's id and description lose the blanks after them (spaces, tabs, form feeds, line
// ends) and nothing else, whatever the characters around them.
TEST(RawRecordFields, RandomPointTextsLoseOnlyTheBlanksAfterThem) {
    std::mt19937 random(1228);
    const std::wstring alphabet = L"Aa1 .\t\v\f\r\n-_\u00e9";
    const auto randomText = [&] {
        std::wstring text;
        for (int i = int(random() % 9); i > 0; --i)
            text += alphabet[random() % alphabet.size()];
        return text;
    };
    const auto expected = [](std::wstring text) {
        std::erase_if(text, [](wchar_t c) { return c == L'\r' || c == L'\n'; });
        const size_t last = text.find_last_not_of(L" \t\r\n\v\f");
        return last == std::wstring::npos ? std::wstring() : text.substr(0, last + 1);
    };
    for (int round = 0; round < 5000; ++round) {
        const std::wstring id = randomText(), description = randomText();
        const std::wstring line = L"GS,PN" + id + L",N 1.0,E 2.0,EL3.0,--" + description;
        CRawRecord record;
        record.ParseLine(CString(line), nullptr);
        ASSERT_EQ(record.PointName.str(), expected(id)) << CString(line).narrow();
        ASSERT_EQ(record.Description.str(), expected(description)) << CString(line).narrow();
    }
}

} // namespace
