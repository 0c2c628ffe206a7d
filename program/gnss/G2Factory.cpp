/*
 * Turns a receiver's 32-bit model code into a driver class, and a driver class into a name, an
 * availability answer, a new driver or a refusal text. ClassFor searches a sorted table of codes;
 * the other functions go through familyOf, which finds the class's row in a second table. That
 * row's maker pointer decides both IsAvailable and Create, so the two cannot disagree. For 0x10004
 * ClassFor gives Altus2 and Create builds a G2Altus2; for 0x20001 it gives Novatel5, which has no
 * maker, so Create returns null. Both tables are constant, so calls share no changing state.
 */
#include "program/gnss/G2Factory.h"

#include "program/gnss/drivers/G2Altus.h"
#include "program/gnss/drivers/G2Altus2.h"
#include "program/gnss/drivers/G2CHC.h"
#include "program/gnss/drivers/G2CHCSDK.h"
#include "program/gnss/drivers/G2ComNav.h"
#include "program/gnss/drivers/G2Vinsk.h"
#include "program/gnss/framework/G2Base.h"
#include "program/gnss/framework/G2NMEA.h"

#include <algorithm>
#include <array>

namespace {

// Compared with the upper 16 bits only: the whole range 0x80000 to 0x8FFFF belongs to this make
// and needs no rows in kRows. A row added in that range would never be reached.
constexpr std::uint32_t kJavadMake = 0x80000;

// Must stay a plain aggregate of constant-expression types, because the table is brace-initialised
// and sorted while compiling.
struct Row {
    // Must be unique in the table. std::sort is not stable, so of two rows with the same code but
    // different classes either could end up first, and ClassFor takes the first.
    std::uint32_t code;
    // Needs a row in kFamilies too; without one, familyOf falls back to the None row and the model
    // has neither a name nor a driver.
    G2DriverClass driverClass;
};

// Sorted by code for the look-up.
constexpr auto kRows = [] {
    // The array's length is deduced from the rows, so adding or removing one needs no count
    // changed. Rows may stand in any order here: 0x10008 comes before 0x10004 and 0x100200 comes
    // last, and the sort below puts them in place.
    std::array rows = {
        Row{0x10001, G2DriverClass::Altus},          Row{0x10002, G2DriverClass::Altus},
        Row{0x10008, G2DriverClass::Altus},          Row{0x10004, G2DriverClass::Altus2},
        Row{0x20001, G2DriverClass::Novatel5},       Row{0x20002, G2DriverClass::TBD900},
        Row{0x20004, G2DriverClass::Vinsk},          Row{0x20010, G2DriverClass::Vinsk},
        Row{0x20008, G2DriverClass::Lendric2},       Row{0x20020, G2DriverClass::Lendric2},
        Row{0x30001, G2DriverClass::TBD900},         Row{0x30002, G2DriverClass::TBD900},
        Row{0x30020, G2DriverClass::TBD900},         Row{0x30040, G2DriverClass::TBD900},
        Row{0x30400, G2DriverClass::TBD900},         Row{0x30004, G2DriverClass::Pradel},
        Row{0x30008, G2DriverClass::Pradel},         Row{0x30080, G2DriverClass::Pradel},
        Row{0x30100, G2DriverClass::Pradel},         Row{0x30200, G2DriverClass::Pradel},
        Row{0x30800, G2DriverClass::Pradel},         Row{0x31000, G2DriverClass::Pradel},
        Row{0x32000, G2DriverClass::Pradel},         Row{0x34000, G2DriverClass::Pradel},
        Row{0x38000, G2DriverClass::Pradel},         Row{0x30010, G2DriverClass::Novatel5},
        Row{0x40001, G2DriverClass::Hemisphere},     Row{0x40002, G2DriverClass::Lendric2},
        Row{0x40004, G2DriverClass::Hemisphere2},    Row{0x40008, G2DriverClass::Hemisphere2},
        Row{0x100001, G2DriverClass::Leica},         Row{0x100002, G2DriverClass::Leica},
        Row{0x100004, G2DriverClass::Leica},         Row{0x100008, G2DriverClass::Leica},
        Row{0x100010, G2DriverClass::Leica},         Row{0x100020, G2DriverClass::Leica},
        Row{0x100040, G2DriverClass::Leica2},        Row{0x100080, G2DriverClass::Leica2},
        Row{0x100100, G2DriverClass::Leica2},        Row{0x100800, G2DriverClass::Leica2},
        Row{0x101000, G2DriverClass::Leica2},        Row{0x104000, G2DriverClass::Leica2},
        Row{0x100400, G2DriverClass::NMEA},          Row{0x102000, G2DriverClass::Novatel7},
        Row{0x200001, G2DriverClass::Thales},        Row{0x200002, G2DriverClass::NMEA},
        Row{0x400001, G2DriverClass::NMEA},          Row{0x800001, G2DriverClass::Novatel5},
        Row{0x800004, G2DriverClass::Novatel5},      Row{0x800008, G2DriverClass::Novatel5},
        Row{0x800002, G2DriverClass::Novatel3},      Row{0x1000001, G2DriverClass::Ostrell},
        Row{0x1000020, G2DriverClass::Ostrell},      Row{0x1000040, G2DriverClass::Ostrell},
        Row{0x1000080, G2DriverClass::Ostrell},      Row{0x1000004, G2DriverClass::Novatel5},
        Row{0x1000010, G2DriverClass::Novatel5},     Row{0x1000008, G2DriverClass::Novatel3},
        Row{0x2000001, G2DriverClass::Lendric},      Row{0x2000002, G2DriverClass::Lendric},
        Row{0x2000004, G2DriverClass::Lendric2},     Row{0x2000008, G2DriverClass::Lendric2},
        Row{0x2000010, G2DriverClass::Lendric2},     Row{0x2000020, G2DriverClass::Lendric2},
        Row{0x2000040, G2DriverClass::Lendric2},     Row{0x2000080, G2DriverClass::Lendric2},
        Row{0x2000100, G2DriverClass::Lendric2},     Row{0x2000200, G2DriverClass::Lendric2},
        Row{0x2000400, G2DriverClass::Lendric2},     Row{0x2000800, G2DriverClass::Lendric2},
        Row{0x4000001, G2DriverClass::Ostrell},      Row{0x4000002, G2DriverClass::Ostrell},
        Row{0x4000004, G2DriverClass::Ostrell},      Row{0x4000008, G2DriverClass::Ostrell},
        Row{0x10000001, G2DriverClass::TBD900},      Row{0x10000002, G2DriverClass::Drovask},
        Row{0x10000010, G2DriverClass::Drovask},     Row{0x10000004, G2DriverClass::Vinsk},
        Row{0x20000001, G2DriverClass::Quendry},     Row{0x20000002, G2DriverClass::Quendry},
        Row{0x40000001, G2DriverClass::Altus},       Row{0x40000002, G2DriverClass::Altus},
        Row{0x40000004, G2DriverClass::Altus},       Row{0x40000010, G2DriverClass::Altus},
        Row{0x40000020, G2DriverClass::Altus},       Row{0x40000008, G2DriverClass::Vinsk},
        Row{0x40000040, G2DriverClass::Vinsk},       Row{0x40000080, G2DriverClass::Vinsk},
        Row{0x40000200, G2DriverClass::Lendric2},    Row{0x80000001, G2DriverClass::Drovask},
        Row{0x80000008, G2DriverClass::Drovask},     Row{0x80000010, G2DriverClass::Drovask},
        Row{0x80000020, G2DriverClass::Drovask},     Row{0x80000002, G2DriverClass::NMEA},
        Row{0x80000004, G2DriverClass::NMEA},        Row{0x80010001, G2DriverClass::Lendric},
        Row{0x80010002, G2DriverClass::Leica2},      Row{0x80010008, G2DriverClass::Leica2},
        Row{0x80010020, G2DriverClass::Leica2},      Row{0x80010040, G2DriverClass::Leica2},
        Row{0x80010004, G2DriverClass::Lendric2},    Row{0x80010010, G2DriverClass::Lendric2},
        Row{0x80020001, G2DriverClass::Lendric},     Row{0x80030001, G2DriverClass::TBD900},
        Row{0x80030004, G2DriverClass::TBD900},      Row{0x80030002, G2DriverClass::Pradel},
        Row{0x80030008, G2DriverClass::Pradel},      Row{0x80030010, G2DriverClass::Pradel},
        Row{0x80030020, G2DriverClass::Pradel},      Row{0x80030040, G2DriverClass::Pradel},
        Row{0x80030080, G2DriverClass::Pradel},      Row{0x80030100, G2DriverClass::Pradel},
        Row{0x80030200, G2DriverClass::Pradel},      Row{0x80030400, G2DriverClass::Pradel},
        Row{0x80030800, G2DriverClass::Pradel},      Row{0x80031000, G2DriverClass::Pradel},
        Row{0x80032000, G2DriverClass::Pradel},      Row{0x80034000, G2DriverClass::Pradel},
        Row{0x80040001, G2DriverClass::TBD900},      Row{0x80040002, G2DriverClass::Pradel},
        Row{0x80040004, G2DriverClass::Pradel},      Row{0x80040008, G2DriverClass::Pradel},
        Row{0x80040010, G2DriverClass::Pradel},      Row{0x80040020, G2DriverClass::Pradel},
        Row{0x80040040, G2DriverClass::Pradel},      Row{0x80040080, G2DriverClass::Pradel},
        Row{0x80040100, G2DriverClass::Pradel},      Row{0x80040200, G2DriverClass::Pradel},
        Row{0x80080001, G2DriverClass::CHC},         Row{0x80100001, G2DriverClass::TBD900},
        Row{0x80100002, G2DriverClass::Pradel},      Row{0x80100004, G2DriverClass::Pradel},
        Row{0x80110001, G2DriverClass::TBD900},      Row{0x80110002, G2DriverClass::TBD900},
        Row{0x80110004, G2DriverClass::Lendric},     Row{0x80110008, G2DriverClass::Lendric2},
        Row{0x80110010, G2DriverClass::Lendric2},    Row{0x80120001, G2DriverClass::ComNav},
        Row{0x80120002, G2DriverClass::ComNav},      Row{0x80120004, G2DriverClass::ComNav},
        Row{0x80120008, G2DriverClass::ComNav},      Row{0x80140001, G2DriverClass::ComNav},
        Row{0x80140002, G2DriverClass::ComNav},      Row{0x80180001, G2DriverClass::KQGEO},
        Row{0x80180002, G2DriverClass::KQGEO},       Row{0x80200001, G2DriverClass::Altus2},
        Row{0x80200004, G2DriverClass::Altus2},      Row{0x80200002, G2DriverClass::Altus},
        Row{0x80210001, G2DriverClass::Thales2},     Row{0x80210002, G2DriverClass::Thales2},
        Row{0x80220001, G2DriverClass::Hemisphere2}, Row{0x80220002, G2DriverClass::TBD900},
        Row{0x80240001, G2DriverClass::Pradel},      Row{0x80240002, G2DriverClass::Pradel},
        Row{0x80240008, G2DriverClass::Pradel},      Row{0x80240010, G2DriverClass::Pradel},
        Row{0x80240020, G2DriverClass::Pradel},      Row{0x80240040, G2DriverClass::Pradel},
        Row{0x80240080, G2DriverClass::Pradel},      Row{0x80240100, G2DriverClass::Pradel},
        Row{0x80240004, G2DriverClass::TBD900},      Row{0x80280001, G2DriverClass::Pradel},
        Row{0x80280002, G2DriverClass::TBD900},      Row{0x80400001, G2DriverClass::Hemisphere2},
        Row{0x80400002, G2DriverClass::Hemisphere2}, Row{0x80400008, G2DriverClass::Hemisphere2},
        Row{0x80400040, G2DriverClass::Hemisphere2}, Row{0x80400004, G2DriverClass::NMEA},
        Row{0x80400010, G2DriverClass::TBD900},      Row{0x80400020, G2DriverClass::Lendric2},
        Row{0x80400100, G2DriverClass::Lendric2},    Row{0x80400080, G2DriverClass::Pradel},
        Row{0x80410001, G2DriverClass::Altus},       Row{0x80410002, G2DriverClass::Vinsk},
        Row{0x80420001, G2DriverClass::Lendric},     Row{0x80420002, G2DriverClass::Lendric2},
        Row{0x80440002, G2DriverClass::CHC},         Row{0x80480001, G2DriverClass::Drovask},
        Row{0x80480004, G2DriverClass::Drovask},     Row{0x80480008, G2DriverClass::Drovask},
        Row{0x80480002, G2DriverClass::ublox},       Row{0x80800001, G2DriverClass::TBD900},
        Row{0x80800002, G2DriverClass::Hemisphere2}, Row{0x80800004, G2DriverClass::NMEA},
        Row{0x80800008, G2DriverClass::NMEA},        Row{0x80820001, G2DriverClass::NMEA},
        Row{0x80840001, G2DriverClass::Drovask},     Row{0x80840002, G2DriverClass::Tersus},
        Row{0x80840004, G2DriverClass::Tersus2},     Row{0x80880001, G2DriverClass::Lendric2},
        Row{0x81000001, G2DriverClass::Geozone},     Row{0x81010001, G2DriverClass::NMEA},
        Row{0x81020001, G2DriverClass::Lendric2},    Row{0x81020002, G2DriverClass::Lendric2},
        Row{0x81020004, G2DriverClass::Lendric2},    Row{0x81020008, G2DriverClass::Lendric2},
        Row{0x81020010, G2DriverClass::Lendric2},    Row{0x81040001, G2DriverClass::Lendric2},
        Row{0x10000020, G2DriverClass::CHCSDK},      Row{0x80080004, G2DriverClass::CHCSDK},
        Row{0x80080040, G2DriverClass::CHCSDK},      Row{0x80080080, G2DriverClass::CHCSDK},
        Row{0x80080100, G2DriverClass::CHCSDK},      Row{0x80100008, G2DriverClass::CHCSDK},
        Row{0x80440001, G2DriverClass::CHCSDK},      Row{0x80440004, G2DriverClass::CHCSDK},
        Row{0x80810001, G2DriverClass::CHCSDK},      Row{0x81080001, G2DriverClass::CHCSDK},
        Row{0x81100001, G2DriverClass::CHCSDK},      Row{0x80080010, G2DriverClass::Novatel6},
        Row{0x100200, G2DriverClass::Icon},
    };
    // Runs at compile time, as the result initialises a constexpr variable; this needs the
    // constexpr std::sort of C++20. The unsigned type matters: as signed numbers, codes such as
    // 0x80010001 would sort before 0x10001. ClassFor must search by this same order, or its binary
    // search would miss rows.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.code < b.code; });
    return rows;
}();

using Maker = std::unique_ptr<G2Base> (*)(structProfileG2& profile, std::uint32_t modelCode);

// Gives each driver type a function of the one signature Maker can point to. The new pointer
// converts to a unique_ptr of G2Base, so Driver must derive from G2Base and have a constructor
// taking the profile and the model code. A type that does not fit fails to compile once its row in
// kFamilies takes the address.
template <class Driver> std::unique_ptr<G2Base> make(structProfileG2& profile, std::uint32_t modelCode) {
    return std::make_unique<Driver>(profile, modelCode);
}

// Every driver family: its name as the program calls it and the maker of its driver, none for a
// placeholder. A new family is its class and one row here.
struct Family {
    // The key familyOf searches by. It stops at the first match, so a second row for the same
    // class would have no effect.
    G2DriverClass driverClass;
    // Points to a string literal, which lives as long as the program, so ClassName can hand the
    // pointer out without a copy.
    const wchar_t* name;
    // Null means the class can be named but not built. Setting it is what makes a placeholder
    // available, since nothing else records that state.
    Maker maker;
};

// The None row must stay first, because familyOf returns element 0 for a class it does not find.
// The other rows may stand in any order and need not follow the enum, as the search compares
// driverClass and does not use it as an index.
constexpr Family kFamilies[] = {
    {G2DriverClass::None, L"", nullptr},
    {G2DriverClass::Altus, L"G2Altus", &make<G2Altus>},
    {G2DriverClass::Altus2, L"G2Altus2", &make<G2Altus2>},
    {G2DriverClass::Vinsk, L"G2Vinsk", &make<G2Vinsk>},
    {G2DriverClass::CHC, L"G2CHC", &make<G2CHC>},
    {G2DriverClass::CHCSDK, L"G2CHCSDK", &make<G2CHCSDK>},
    {G2DriverClass::ComNav, L"G2ComNav", &make<G2ComNav>},
    {G2DriverClass::Lendric, L"G2Lendric", nullptr},
    {G2DriverClass::Lendric2, L"G2Lendric2", nullptr},
    {G2DriverClass::Geozone, L"G2Geozone", nullptr},
    {G2DriverClass::Hemisphere, L"G2Hemisphere", nullptr},
    {G2DriverClass::Hemisphere2, L"G2Hemisphere2", nullptr},
    {G2DriverClass::Drovask, L"G2Drovask", nullptr},
    {G2DriverClass::Javad, L"G2Javad", nullptr},
    {G2DriverClass::Ostrell, L"G2Ostrell", nullptr},
    {G2DriverClass::Leica, L"G2Leica", nullptr},
    {G2DriverClass::Leica2, L"G2Leica2", nullptr},
    {G2DriverClass::Quendry, L"G2Quendry", nullptr},
    {G2DriverClass::Novatel3, L"G2Novatel3", nullptr},
    {G2DriverClass::Novatel5, L"G2Novatel5", nullptr},
    {G2DriverClass::Novatel6, L"G2Novatel6", nullptr},
    {G2DriverClass::Novatel7, L"G2Novatel7", nullptr},
    {G2DriverClass::Tersus, L"G2Tersus", nullptr},
    {G2DriverClass::Tersus2, L"G2Tersus2", nullptr},
    {G2DriverClass::Thales, L"G2Thales", nullptr},
    {G2DriverClass::Thales2, L"G2Thales2", nullptr},
    {G2DriverClass::Pradel, L"G2Pradel", nullptr},
    {G2DriverClass::TBD900, L"G2TBD900", nullptr},
    {G2DriverClass::KQGEO, L"G2KQGEO", nullptr},
    {G2DriverClass::NMEA, L"G2NMEA", &make<G2NMEA>},
    {G2DriverClass::ublox, L"G2ublox", nullptr},
    {G2DriverClass::Icon, L"G2Icon", &make<G2Icon>},
};

// Scans from the start and always gives a row of the constant table, so callers can read the name
// and maker without a null check and may keep the reference.
const Family& familyOf(G2DriverClass driverClass) {
    for (const Family& family : kFamilies)
        if (family.driverClass == driverClass) return family;
    // Reached for a value no row lists, such as an enumerator added without its family. Callers
    // then see the same as for None: an empty name and no maker.
    return kFamilies[0];
}

} // namespace

// Tests the make with a whole range first, then looks for an exact match in kRows. Zero and other
// codes that are not listed give None.
G2DriverClass G2Factory::ClassFor(std::uint32_t modelCode) {
    // 0x80123 masked is 0x80000 and matches. 0x80080001 masked is 0x80080000, so it does not match
    // and goes on to the table, where it is CHC.
    if ((modelCode & 0xFFFF0000u) == kJavadMake) return G2DriverClass::Javad;
    // Finds the first row whose code is not below modelCode. lower_bound hands the comparator the
    // row first and the searched value second, which is why its two parameters have different
    // types.
    const auto it = std::lower_bound(kRows.begin(), kRows.end(), modelCode,
                                     [](const Row& row, std::uint32_t code) { return row.code < code; });
    // The end test must come first: a code above the highest row, 0x81100001, leaves the iterator
    // at end(), which must not be dereferenced. Equality is tested because the row found may only
    // be the next larger one: 0x10003 lands on the row of 0x10004 and must give None.
    return it != kRows.end() && it->code == modelCode ? it->driverClass : G2DriverClass::None;
}

// Gives an empty text, not null, for None and for a class without a family row.
const wchar_t* G2Factory::ClassName(G2DriverClass driverClass) {
    return familyOf(driverClass).name;
}

// Answers from the maker pointer without building a driver, so it needs no profile and can be
// asked before Create.
int G2Factory::IsAvailable(G2DriverClass driverClass) {
    return familyOf(driverClass).maker ? 1 : 0;
}

// The caller owns the driver and must test for null, which is the normal answer for a placeholder.
// The class and the model code are not checked against each other: the class alone picks the type,
// and the code is only passed on to its constructor.
std::unique_ptr<G2Base> G2Factory::Create(G2DriverClass driverClass, structProfileG2& profile,
                                          std::uint32_t modelCode) {
    const Maker maker = familyOf(driverClass).maker;
    // Placeholders hold a null function pointer, and calling one is undefined behaviour, hence the
    // test before the call.
    return maker ? maker(profile, modelCode) : nullptr;
}

// Does not look at IsAvailable itself, so ask that first; for a class that is built the text would
// say the same. For Leica the name put in is G2Leica.
CString G2Factory::UnavailableText(G2DriverClass driverClass) {
    CString text;
    text.Format(L"The receiver driver %s is not part of this version. Choose a receiver model that outputs "
                L"NMEA, or the NMEA model of the make.",
                ClassName(driverClass));
    return text;
}
