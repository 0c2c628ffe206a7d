// The antenna catalogue: its ids and telling rows, the look-ups and their misses, the user-defined
// antenna, mount points out of range, the antenna-type list, and the rows taken from the NGS
// calibration table checked against that table as Debian's rtklib package installs it.
#include "program/gnss/AntennaCatalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

const char* const kNgsTable = "/usr/share/rtklib/ngs_abs.pcv";

struct Mount {
    const wchar_t* name;
    double vertical, horizontal;
};

// The assertion on the count leaves this helper before the loop could index past mounts, but the
// calling test carries on.
void expectMounts(const Antenna& antenna, const std::vector<Mount>& mounts) {
    ASSERT_EQ(antenna.OffsetCount(), int(mounts.size())) << antenna.id;
    for (int i = 0; i < antenna.OffsetCount(); ++i) {
        const AntennaOffset* o = antenna.GetOffset(i);
        EXPECT_EQ(o->name, CString(mounts[std::size_t(i)].name)) << antenna.id << " " << i;
        EXPECT_DOUBLE_EQ(o->arpVertical, mounts[std::size_t(i)].vertical) << antenna.id << " " << i;
        EXPECT_DOUBLE_EQ(o->arpHorizontal, mounts[std::size_t(i)].horizontal) << antenna.id << " " << i;
    }
}

// Walks the list in step with the expected id, which starts at 100 and jumps from 284 to 287. With
// 311 as the last id that makes 185 + 25 = 210 rows.
TEST(AntennaCatalogue, HoldsItsIdsInOrderWithTheTellingRows) {
    AntennaList list;
    ASSERT_EQ(list.Count(), AntennaList::kCatalogueRows);
    int expected = 100, fromReceiver = 0;
    for (int i = 0; i < list.Count(); ++i, ++expected) {
        if (expected == 285) expected = 287;
        const Antenna& a = *list.At(i);
        EXPECT_EQ(a.id, expected);
        EXPECT_EQ(a.ngsLine.GetLength(), Antenna::kNgsLineWidth) << a.id;
        EXPECT_GE(a.OffsetCount(), 1) << a.id;
        EXPECT_EQ(a.userDefined, a.id == 100 ? 1 : 0) << a.id;
        // The flag is 0 or 1, so the sum counts the antennas whose values come from the receiver.
        fromReceiver += a.valuesFromReceiver;
    }
    EXPECT_EQ(fromReceiver, 23);
    for (int id : {100, 101, 102, 103, 104, 185, 187, 192, 193, 194, 195, 196, 201, 217, 229, 254, 273, 311})
        EXPECT_NE(list.FindById(id), nullptr) << id;

    struct Row {
        int id;
        const wchar_t* name;
        double l1, l2;
        int fromReceiver;
        std::vector<Mount> mounts;
    };
    // Three of the rows below share these mount points and differ in their phase-centre values or
    // the receiver flag.
    const std::vector<Mount> aps3 = {{L"Bottom of antenna mount", 0, 0},
                                     {L"Bottom of grey cap", -60.6, 89.0}};
    // The receiver flag does not imply empty values: 101 has the flag and real offsets, while 254
    // and 311 have the flag and zeros.
    const Row rows[] = {
        {100, L"User Defined", 0, 0, 0, {{L"", 0, 0}}},
        {101, L"Altus APS-3", 90.6, 81.2, 1, aps3},
        {194, L"Altus APS-3 (REL)", 113.5, 94.1, 0, aps3},
        {195, L"Altus APS-3 (ABS)", 90.6, 81.2, 0, aps3},
        {201,
         L"SP80 (UHF)",
         60.4,
         67.6,
         0,
         {{L"Bottom of antenna mount", 0, 0},
          {L"With 25cm base pole extension", 250.0, 0},
          {L"With 15cm base pole extension", 150.0, 0},
          {L"Slant measurement height mark", -30.0, 98.6}}},
        {254, L"GS18", 0, 0, 1, {{L"Bottom of antenna mount", 0, 0}, {L"Tripod height hook", 0, 0}}},
        {311, L"", 0, 0, 1, {{L"Bottom of antenna mount", 0, 0}, {L"Measuring plate (SLICE)", 0, 1200.0}}},
    };
    for (const Row& r : rows) {
        const Antenna* a = list.FindById(r.id);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->name, CString(r.name)) << r.id;
        EXPECT_DOUBLE_EQ(a->ngsL1, r.l1) << r.id;
        EXPECT_DOUBLE_EQ(a->ngsL2, r.l2) << r.id;
        EXPECT_EQ(a->valuesFromReceiver, r.fromReceiver) << r.id;
        expectMounts(*a, r.mounts);
    }
    // The 12 characters of the name and 68 spaces make 80, the length readNgsTable cuts from a
    // header line.
    EXPECT_EQ(list.FindById(100)->ngsLine, CString(L"USER_DEFINED") + CString(L' ', 68));
    // The type is 20 characters wide with its inner spaces kept: 8 for the name, 8 spaces and 4
    // for NONE.
    EXPECT_EQ(list.FindById(101)->NgsType(), CString(L"APSAPS-3        NONE"));
}

TEST(AntennaCatalogue, LookUpsOfWhatItDoesNotHoldFindNothingAndChangeNothing) {
    AntennaList list;
    // 0 and 99 lie below the first id, 285 in the gap, and 312 just past the last.
    for (int id : {0, 99, 285, 312})
        EXPECT_EQ(list.FindById(id), nullptr) << id;
    EXPECT_EQ(list.SetUserAntenna(286, 1.0, L"x", 1.0, 1.0), nullptr);

    Antenna* aps3 = list.FindById(101);
    // The nearest misses on both sides of the valid range. Setting at the count must not append a
    // mount point, which the count of 2 below confirms.
    for (int index : {-1, aps3->OffsetCount()}) {
        EXPECT_EQ(aps3->GetOffset(index), nullptr) << index;
        aps3->SetOffset(index, L"Changed", 1.0, 2.0);
    }
    ASSERT_EQ(aps3->OffsetCount(), 2);
    EXPECT_EQ(aps3->GetOffset(1)->name, CString(L"Bottom of grey cap"));
    EXPECT_DOUBLE_EQ(aps3->GetOffset(0)->arpVertical, 0.0);
}

TEST(AntennaCatalogue, OnlyTheUserDefinedAntennaTakesTheProfilesValues) {
    AntennaList list;
    // A catalogue antenna is found and returned all the same, but the values passed in are
    // dropped.
    EXPECT_EQ(list.SetUserAntenna(101, 120.0, L"Hook", -35.0, 95.0), list.FindById(101));
    const Antenna* aps3 = list.FindById(101);
    EXPECT_DOUBLE_EQ(aps3->ngsL1, 90.6);
    EXPECT_DOUBLE_EQ(aps3->ngsL2, 81.2);
    EXPECT_EQ(aps3->GetOffset(0)->name, CString(L"Bottom of antenna mount"));

    const Antenna* user = list.SetUserAntenna(100, 120.0, L"Hook", -35.0, 95.0);
    ASSERT_EQ(user, list.FindById(100));
    // One value is passed in and fills both L1 and L2, and the mount point replaces the single
    // unnamed one.
    EXPECT_DOUBLE_EQ(user->ngsL1, 120.0);
    EXPECT_DOUBLE_EQ(user->ngsL2, 120.0);
    expectMounts(*user, {{L"Hook", -35.0, 95.0}});
}

TEST(AntennaCatalogue, MountPointsAfterAnEmptyNameAreNotAdded) {
    AntennaList list;
    // The empty second name ends the list, so Rim is never reached and one mount point remains.
    const AntennaOffset gap[] = {{L"Base", 0, 0}, {L"", 10, 0}, {L"Rim", -20, 80}};
    Antenna* a = list.AddAntenna(400, L"Test", 50.0, 60.0, 0, 0, L"TEST", gap);
    EXPECT_EQ(list.Count(), AntennaList::kCatalogueRows + 1);
    EXPECT_EQ(list.FindById(400), a);
    EXPECT_EQ(a->OffsetCount(), 1);
    EXPECT_EQ(a->ngsLine.GetLength(), Antenna::kNgsLineWidth);

    // An antenna holds at most four mount points; the fifth is dropped without failing the call.
    const AntennaOffset five[] = {{L"1", 1, 0}, {L"2", 2, 0}, {L"3", 3, 0}, {L"4", 4, 0}, {L"5", 5, 0}};
    EXPECT_EQ(list.AddAntenna(401, L"Five", 0, 0, 0, 0, L"", five)->OffsetCount(), 4);
    // The first mount point is added whatever its name (the user-defined antenna's is empty).
    const AntennaOffset unnamed[] = {{L"", 0, 0}, {L"Rim", 1, 1}};
    EXPECT_EQ(list.AddAntenna(402, L"Unnamed", 0, 0, 0, 0, L"", unnamed)->OffsetCount(), 2);
}

// A look-up fills the list by itself and empties it again, whether it hits or misses. That is why
// the cases need no Fill() between them and the count is 0 after each.
TEST(AntennaTypeList, FindsTheFirstRowOfATypeInMetresAndEmptiesItself) {
    AntennaNGSList types;
    struct Case {
        const wchar_t* type;
        double metres;
    };
    for (const Case& c : {Case{L"BLOCK IIA           ", 2.3195}, Case{L"LEIAS10         NONE", 0.05832},
                          Case{L"NOV702GG        NONE", 0.06665}, Case{L"TRM59800.00     NONE", 0.08951},
                          Case{L"TRM29659.00     NONE", 0.0909}}) {
        // Starting from -1 shows up a look-up that reports success without writing the result.
        double result = -1;
        EXPECT_EQ(types.FindOffset(c.type, result), 1) << CString(c.type).narrow();
        EXPECT_NEAR(result, c.metres, 1e-12) << CString(c.type).narrow();
        EXPECT_EQ(types.Count(), 0);
    }
    double result = 7.0;
    EXPECT_EQ(types.FindOffset(L"NOSUCHANTENNA   NONE", result), 0);
    EXPECT_EQ(types.FindOffset(L"TRM59800.00", result), 0) << "the whole 20 characters are compared";
    EXPECT_DOUBLE_EQ(result, 7.0);
    EXPECT_EQ(types.Count(), 0);

    types.Fill();
    EXPECT_GT(types.Count(), 280);
    // The extra row would be found if Fill() added to the existing rows instead of starting over.
    types.Add(L"EXTRA", 1.0);
    types.Fill();
    EXPECT_EQ(types.FindOffset(L"EXTRA", result), 0) << "filling empties the list first";
}

// The antennas of the NGS table: header line and the L1 and L2 up offsets, by antenna code.
struct NgsEntry {
    std::string line;
    double l1 = 0, l2 = 0;
};

// A missing file gives no lines and so an empty map; the calling test turns that into a failure
// with a hint.
std::map<std::string, NgsEntry> readNgsTable() {
    std::ifstream in(kNgsTable);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::map<std::string, NgsEntry> entries;
    // The L2 row stands four lines below the header, so the loop stops while that line still
    // exists.
    for (std::size_t n = 0; n + 4 < lines.size(); ++n) {
        const std::string& l = lines[n];
        // The length test must come first, since it keeps the column checks inside the line. Lines
        // without NGS at column 62 and a bracket at 66 are not headers.
        if (l.size() < 80 || l.compare(62, 3, "NGS") != 0 || l[66] != '(') continue;
        auto up = [&](std::size_t row) { return std::stod(lines[row].substr(20, 10)); };
        // The key is the 20-character antenna code. When a code occurs twice, the later entry
        // replaces the earlier one.
        entries[l.substr(0, 20)] = {l.substr(0, 80), up(n + 1), up(n + 4)};
    }
    return entries;
}

TEST(AntennaCatalogue, RowsFromTheNgsTableCarryItsLinesAndOffsets) {
    const std::map<std::string, NgsEntry> table = readNgsTable();
    ASSERT_GT(table.size(), 200u) << kNgsTable << " is missing or unreadable (scripts/setup installs rtklib)";
    AntennaList list;
    int compared = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const Antenna& a = *list.At(i);
        const auto entry = table.find(a.NgsType().narrow());
        // Antennas the table does not list are skipped, so the count at the end is needed to keep
        // the test from passing with next to nothing compared.
        if (entry == table.end()) continue;
        EXPECT_EQ(a.ngsLine.narrow(), entry->second.line) << a.id;
        // The tolerance leaves room for a catalogue value rounded to a tenth of a millimetre, such
        // as 89.5 for 89.51.
        EXPECT_NEAR(a.ngsL1, entry->second.l1, 0.05) << a.id;
        EXPECT_NEAR(a.ngsL2, entry->second.l2, 0.05) << a.id;
        ++compared;
    }
    EXPECT_GT(compared, 100);
}

} // namespace
