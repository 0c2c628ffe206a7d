// The receiver model table: its rows per make, the four rows written out whole, the capability
// fields against GnssModelCapabilities.csv, the values the table is known to carry, the model
// look-up with its make fall-back and the debug view, the make list, the correction formats and
// the port bits, and both lists filled into real combo boxes.
#include "GnssTestSupport.h"

#include "platform/framework/CComboBox.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/TestHarness.h"
#include "program/gnss/GnssModelTable.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

// Returns the table's own row, not a copy, so a test can see whether the table was written to. An
// unknown code throws, which the test framework reports as a failure of the running test.
const structModelG2& rowOf(std::uint32_t code) {
    for (const structModelG2& r : GnssModelTable::Models())
        if (r.modelCode == code) return r;
    throw std::runtime_error("no row");
}

std::vector<CString> texts(std::span<const std::wstring_view> views) {
    std::vector<CString> all;
    for (std::wstring_view v : views)
        all.push_back(CString(v));
    // Text arrays in a row have a fixed length with empty texts at the end. Just the trailing ones
    // are dropped: an empty text between two labels keeps its place, because the position says
    // which value the label belongs to.
    while (!all.empty() && all.back().IsEmpty())
        all.pop_back();
    return all;
}

// Builds the expected side and trims nothing, so a wanted list must not end with an empty text.
std::vector<CString> texts(std::initializer_list<const wchar_t*> list) {
    std::vector<CString> all;
    for (const wchar_t* t : list)
        all.push_back(t);
    return all;
}

// The upper half of a code is the make and the lower half the model. A lower half of 0 is how a
// caller asks for the make alone, so no row may use it.
TEST(GnssModelTable, EachMakeHoldsItsRowsAndEveryCodeIsUnique) {
    const auto models = GnssModelTable::Models();
    ASSERT_EQ(models.size(), std::size_t(GnssModelTable::kModelCount));
    std::set<std::uint32_t> codes;
    for (const structModelG2& r : models) {
        EXPECT_TRUE(codes.insert(r.modelCode).second) << std::hex << r.modelCode;
        EXPECT_NE(r.modelCode & 0xFFFF, 0u) << std::hex << r.modelCode;
        EXPECT_FALSE(r.modelName.empty()) << std::hex << r.modelCode;
    }
    // Expected rows per make, 199 in total. Four makes have no row at all. They stay in the make
    // list but cannot be found by a look-up, nor offered for a profile. A new row needs its count
    // raised here, and the totals in the tests below may move with it.
    const std::map<std::uint32_t, int> rowsOfMake = {
        {0x00080000, 0},  {0x00010000, 4},  {0x80200000, 3}, {0x04000000, 4}, {0x01000000, 7},
        {0x00100000, 14}, {0x00040000, 4},  {0x00200000, 2}, {0x00800000, 4}, {0x00400000, 1},
        {0x02000000, 12}, {0x00020000, 6},  {0x10000000, 4}, {0x40000000, 9}, {0x80000000, 6},
        {0x80480000, 4},  {0x00030000, 17}, {0x80010000, 7}, {0x80020000, 1}, {0x20000000, 2},
        {0x80030000, 15}, {0x80040000, 10}, {0x80080000, 1}, {0x80120000, 4}, {0x80140000, 2},
        {0x80100000, 3},  {0x80110000, 5},  {0x80420000, 2}, {0x80180000, 2}, {0x80210000, 2},
        {0x80220000, 2},  {0x80240000, 9},  {0x80280000, 2}, {0x80400000, 9}, {0x80410000, 2},
        {0x80440000, 1},  {0x80800000, 4},  {0x80810000, 0}, {0x80820000, 1}, {0x80840000, 3},
        {0x80880000, 1},  {0x81000000, 1},  {0x81010000, 1}, {0x81020000, 5}, {0x81040000, 1},
        {0x81080000, 0},  {0x81100000, 0},
    };
    const auto makes = GnssModelTable::Makes();
    ASSERT_EQ(makes.size(), std::size_t(GnssModelTable::kMakeCount));
    for (const GnssModelTable::Make& make : makes) {
        const auto n = std::count_if(models.begin(), models.end(), [&](const structModelG2& r) {
            return CGPSConfig::GetMakeCode(r.modelCode) == make.code;
        });
        // A make that the map does not know makes at() throw, so a new make cannot slip through
        // uncounted.
        EXPECT_EQ(n, rowsOfMake.at(make.code)) << CString(make.text).narrow();
    }
    // The index ties this check to the order of the makes: one inserted before it shifts the
    // position.
    EXPECT_EQ(makes[36].text, std::wstring_view(L"SLAGEN ")) << "the make keeps its trailing blank";
}

TEST(GnssModelTable, TheFourRowsWrittenOutWhole) {
    const structModelG2& basic = rowOf(0x00400001);
    const structModelG2& gs18 = rowOf(0x00101000);
    const structModelG2& sl55 = rowOf(0x80480002);
    const structModelG2& t300 = rowOf(0x80120001);
    EXPECT_EQ(CString(basic.modelName), CString(L"Basic"));
    EXPECT_EQ(CString(gs18.modelName), CString(L"GS18"));
    EXPECT_EQ(CString(sl55.modelName), CString(L"SL55+"));
    EXPECT_EQ(CString(t300.modelName), CString(L"T300"));

    struct Numbers {
        std::int32_t types, fixed, port, baud, rates, modes, formats, raw, nameLength, solutions;
        std::array<std::int32_t, 4> antennas;
    };
    // The values are listed in the order of the members of Numbers. All but the last are plain
    // integers, so two swapped entries would still compile and compare the wrong fields.
    auto numbers = [](const structModelG2& r) {
        return Numbers{r.profileTypes,  r.fixedLink,       r.linkPort,          r.linkBaud,
                       r.positionRates, r.correctionModes, r.correctionFormats, r.rawLogFormats,
                       r.logNameLength, r.solutionTypes,   r.antennaIds};
    };
    // Compares field by field, so that a failure shows which number of which model is off.
    auto expect = [&](const structModelG2& r, const Numbers& want) {
        const Numbers got = numbers(r);
        EXPECT_EQ(got.types, want.types) << CString(r.modelName).narrow();
        EXPECT_EQ(got.fixed, want.fixed) << CString(r.modelName).narrow();
        EXPECT_EQ(got.port, want.port) << CString(r.modelName).narrow();
        EXPECT_EQ(got.baud, want.baud) << CString(r.modelName).narrow();
        EXPECT_EQ(got.rates, want.rates) << CString(r.modelName).narrow();
        EXPECT_EQ(got.modes, want.modes) << CString(r.modelName).narrow();
        EXPECT_EQ(got.formats, want.formats) << CString(r.modelName).narrow();
        EXPECT_EQ(got.raw, want.raw) << CString(r.modelName).narrow();
        EXPECT_EQ(got.nameLength, want.nameLength) << CString(r.modelName).narrow();
        EXPECT_EQ(got.solutions, want.solutions) << CString(r.modelName).narrow();
        EXPECT_EQ(got.antennas, want.antennas) << CString(r.modelName).narrow();
    };
    // The first number holds the profile types as bits: 0x4 serves rovers, 0x14 is 0x10 + 0x4 and
    // serves reference stations too. Antenna slots that are not listed are 0, so {100} stands for
    // 100, 0, 0, 0.
    expect(basic, {0x4, 0, 1, 38400, 0, 0x500, 0x800, 0, 0, 0x8868, {100}});
    expect(gs18, {0x14, 0, 1, 38400, 0x7, 0x41e, 0x221e, 1, 30, 0xc028, {254, 100}});
    expect(sl55, {0x4, 1, 3, 9600, 0, 0x400, 0x800, 0, 0, 0x8868, {100}});
    expect(t300, {0x14, 0, 1, 38400, 0x7, 0x40e, 0x8067, 1, 0, 0x8828, {187, 100}});

    EXPECT_EQ(texts(basic.portNames), texts({L"Data Port"}));
    EXPECT_EQ(texts(gs18.portNames), texts({L"Port 1", L"Internal"}));
    EXPECT_EQ(texts(sl55.portNames), texts({L"Data Port"}));
    EXPECT_EQ(texts(t300.portNames), texts({L"Internal Device", L"Data", L"Bluetooth"}));
    EXPECT_TRUE(texts(basic.batteryLabels).empty() && texts(sl55.batteryLabels).empty());
    EXPECT_EQ(texts(gs18.batteryLabels), texts({L"Battery", L"Battery Ext"}));
    EXPECT_EQ(texts(t300.batteryLabels), texts({L"Battery 1", L"Battery 2"}));
    EXPECT_TRUE(texts(basic.infoLabels).empty());
    // The eighth label is empty on purpose of the comparison: it must survive the trimming, with
    // one more label after it.
    EXPECT_EQ(texts(gs18.infoLabels),
              texts({L"Hardware", L"Serial Number", L"System Version", L"Measure Version", L"Boot Version",
                     L"CCP Expire", L"Mobile Info", L"", L"IMU Info"}));
    EXPECT_EQ(texts(sl55.infoLabels), texts({L"Model", L"Software Version", L"Hardware Version"}));
    EXPECT_EQ(texts(t300.infoLabels),
              texts({L"Serial Number", L"HW Version", L"SW Version", L"Boot Version"}));
    EXPECT_EQ(CString(t300.customFormatName), CString(L"RTCM 3 (BDS)"));
    EXPECT_EQ(texts(gs18.solutionB.texts), texts({L"PPP Cnvrging", L"PPP", L"xRTK"}));
    // The quality numbers run parallel to the three texts above, so the first text goes with 6 and
    // the other two with 3.
    EXPECT_EQ(gs18.solutionB.quality, (std::array<std::int32_t, 3>{6, 3, 3}));
    for (const structModelG2* r : {&basic, &sl55, &t300})
        EXPECT_TRUE(texts(r->solutionB.texts).empty());
}

// The capability fields that GnssModelCapabilities.csv records, by its column names.
const std::map<std::string, std::int32_t structModelG2::*>& capabilityFields() {
    using M = structModelG2;
    // Maps a column name to a pointer to member, which picks that field out of whatever row it is
    // applied to. It is built once, on the first call. A new column in the file needs an entry
    // here, and at() throws for a name without one.
    static const std::map<std::string, std::int32_t M::*> fields = {
        {"positionRates", &M::positionRates},
        {"keepLBandOnConnect", &M::keepLBandOnConnect},
        {"linkSetupOnConnect", &M::linkSetupOnConnect},
        {"correctionModes", &M::correctionModes},
        {"radioPorts", &M::radioPorts},
        {"radioCorrectionPorts", &M::radioCorrectionPorts},
        {"modemCorrectionPorts", &M::modemCorrectionPorts},
        {"mode1024CorrectionPorts", &M::mode1024CorrectionPorts},
        {"mode2CorrectionPorts", &M::mode2CorrectionPorts},
        {"correctionBauds", &M::correctionBauds},
        {"parityEditable", &M::parityEditable},
        {"dataBitsEditable", &M::dataBitsEditable},
        {"stopBitsEditable", &M::stopBitsEditable},
        {"correctionFlowControls", &M::correctionFlowControls},
        {"correctionFormats", &M::correctionFormats},
        {"rtcmKinds", &M::rtcmKinds},
        {"radioModels", &M::radioModels},
        {"radioModelsOnRadioPorts", &M::radioModelsOnRadioPorts},
        {"modemKinds", &M::modemKinds},
        {"modemModes", &M::modemModes},
        {"modemOptions", &M::modemOptions},
        {"modemTypeOptions", &M::modemTypeOptions},
        {"roverModemOptions", &M::roverModemOptions},
        {"referenceModemOptions", &M::referenceModemOptions},
        {"roverModemOptions2", &M::roverModemOptions2},
        {"rawLogFormats", &M::rawLogFormats},
        {"logNameLength", &M::logNameLength},
        {"logChoices", &M::logChoices},
        {"logButton1", &M::logButton1},
        {"logButton2", &M::logButton2},
        {"postProcessing", &M::postProcessing},
        {"solutionTypes", &M::solutionTypes},
        {"toleranceOption", &M::toleranceOption},
        {"referenceIdSupported", &M::referenceIdSupported},
        {"taskMenuOption", &M::taskMenuOption},
        {"nmeaSentences", &M::nmeaSentences},
        {"nmeaVersions", &M::nmeaVersions},
        {"nmeaPorts", &M::nmeaPorts},
        {"nmeaOptions", &M::nmeaOptions},
        {"nmeaBauds", &M::nmeaBauds},
        {"nmeaRates", &M::nmeaRates},
        {"serviceBits", &M::serviceBits},
    };
    return fields;
}

// Empty parts are dropped, so repeated blanks between codes do no harm. In a comma line an empty
// cell would move the later cells to the left, which the caller catches by comparing the number of
// cells.
std::vector<std::string> splitOn(const std::string& line, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(line);
    for (std::string part; std::getline(in, part, separator);)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

TEST(GnssModelTable, CapabilitiesAreThoseTheCapabilityFileRecords) {
    std::ifstream file(PL_TEST_DATA "/../../program/gnss/GnssModelCapabilities.csv");
    ASSERT_TRUE(file.good());
    std::vector<std::string> columns;
    std::map<std::uint32_t, std::string> groupOf;
    for (std::string line; std::getline(file, line);) {
        // Skips blank lines and remarks before the header is looked for, so the first line that
        // remains is taken as the column names.
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> cells = splitOn(line, ',');
        if (columns.empty()) {
            columns = cells;
            // The two extra columns are the group name and the list of model codes. The others
            // must match the map in number.
            ASSERT_EQ(columns.size(), capabilityFields().size() + 2);
            continue;
        }
        ASSERT_EQ(cells.size(), columns.size()) << line;
        // One line records a whole group: its second cell lists hexadecimal codes parted by
        // blanks, and the values that follow hold for each of those models.
        for (const std::string& text : splitOn(cells[1], ' ')) {
            const std::uint32_t code = std::uint32_t(std::stoul(text, nullptr, 16));
            EXPECT_TRUE(groupOf.emplace(code, cells[0]).second) << text << " is in two groups";
            const structModelG2& row = rowOf(code);
            // Starts at 2, behind the group name and the codes. Base 0 lets a cell be written
            // either way, so 0x10 and 16 give the same value, but a leading 0 without the x would
            // be read as octal.
            for (std::size_t c = 2; c < columns.size(); ++c)
                EXPECT_EQ(row.*capabilityFields().at(columns[c]),
                          std::int32_t(std::stoul(cells[c], nullptr, 0)))
                    << cells[0] << " " << text << " " << columns[c];
        }
    }
    // A code in two groups fails above and does not add to the map, and an unknown code throws in
    // rowOf. An equal size therefore means that the file covers the table exactly.
    EXPECT_EQ(groupOf.size(), std::size_t(GnssModelTable::kModelCount)) << "every row is in a group";
}

TEST(GnssModelTable, CarriesTheKnownValuesWithinTheirWidths) {
    std::map<std::string, int> counts;
    std::set<std::wstring_view> logNames;
    const AntennaList catalogue;
    for (const structModelG2& r : GnssModelTable::Models()) {
        const std::string name = CString(r.modelName).narrow();
        // The switches are added as they are, so the sum is a number of rows as long as they hold
        // 0 or 1. The comparisons in the other lines add 1 for a match.
        counts["switch1"] += r.modelSwitch1;
        counts["count1 30"] += r.modelCount1 == 30;
        counts["auto baud"] += r.autoBaudRate == 115200;
        counts["fixed"] += r.fixedLink;
        counts["BDS"] += r.customFormatName == std::wstring_view(L"RTCM 3 (BDS)");
        counts["radio port option"] += r.radioPortOption;
        counts["switch2"] += r.modelSwitch2;
        counts["modem switch"] += r.modemSwitch;
        counts["modem link off"] += r.modemLinkOption == 0;
        counts["wifi link"] += r.wifiLinkOption;
        counts["count2 not 1"] += r.modelCount2 != 1;
        counts["switch3"] += r.modelSwitch3;
        EXPECT_TRUE(r.profileTypes == 0x14 || r.profileTypes == 0x4) << name;
        EXPECT_TRUE(r.autoBaudRate == 0 || r.autoBaudRate == 115200) << name;
        // A fixed link has its own set of ports and rates: port 3 or 5 at 9600 or 57600. The other
        // models start on port 1 and at one of four rates.
        if (r.fixedLink) {
            EXPECT_TRUE(r.linkPort == 3 || r.linkPort == 5) << name;
            EXPECT_TRUE(r.linkBaud == 9600 || r.linkBaud == 57600) << name;
        } else {
            EXPECT_EQ(r.linkPort, 1) << name;
            EXPECT_TRUE(r.linkBaud == 38400 || r.linkBaud == 19200 || r.linkBaud == 57600 ||
                        r.linkBaud == 115200)
                << name;
        }
        // Checks three settings in one number: 8 data bits, 1 stop bit and parity 0 give 800 + 10
        // + 0 = 810.
        EXPECT_EQ(r.linkDataBits * 100 + r.linkStopBits * 10 + r.linkParity, 810) << name;
        EXPECT_TRUE(r.nmeaOptions == 0 || r.nmeaOptions == 1 || r.nmeaOptions == 2 || r.nmeaOptions == 8)
            << name;
        EXPECT_TRUE(r.nmeaRates == 0 || r.nmeaRates == 0x7f0 || r.nmeaRates == 0xfc ||
                    r.nmeaRates == 0xfffe || r.nmeaRates == 0x7ffffff)
            << name;
        for (const structSolutionGroupG2* g : {&r.solutionA, &r.solutionB, &r.solutionC})
            for (std::int32_t q : g->quality)
                EXPECT_TRUE(q == 0 || q == 3 || q == 4 || q == 6) << name;
        if (!r.nativeLogName.empty()) logNames.insert(r.nativeLogName);

        // Stops the whole test, since a model without a first antenna would have no default to
        // offer.
        ASSERT_NE(r.antennaIds[0], 0) << name << ": the first antenna is the default";
        // 0 marks an unused slot. Any other number has to exist in the antenna catalogue, or a
        // profile would refer to an antenna that cannot be found.
        for (std::int32_t id : r.antennaIds)
            EXPECT_TRUE(id == 0 || catalogue.FindById(id)) << name << " antenna " << id;

        // Strictly less than the width: with a width of n the longest text allowed has n - 1
        // characters. The same rule holds for the other texts below.
        EXPECT_LT(r.modelName.size(), std::size_t(structModelG2::kNameWidth)) << name;
        EXPECT_LT(r.customFormatName.size(), std::size_t(structModelG2::kNameWidth)) << name;
        EXPECT_LT(r.nativeLogName.size(), std::size_t(structModelG2::kNameWidth)) << name;
        for (std::wstring_view t : r.portNames)
            EXPECT_LT(t.size(), std::size_t(structModelG2::kPortNameWidth)) << name;
        for (std::wstring_view t : r.batteryLabels)
            EXPECT_LT(t.size(), std::size_t(structModelG2::kLabelWidth)) << name;
        for (std::wstring_view t : r.infoLabels)
            EXPECT_LT(t.size(), std::size_t(structModelG2::kLabelWidth)) << name;
        for (std::wstring_view t : r.extraInfoLabels)
            EXPECT_LT(t.size(), std::size_t(structModelG2::kLabelWidth)) << name;
        for (const structSolutionGroupG2* g : {&r.solutionA, &r.solutionB, &r.solutionC})
            for (std::wstring_view t : g->texts)
                EXPECT_LT(t.size(), std::size_t(structSolutionGroupG2::kTextWidth)) << name;
    }
    // Totals over the whole table, to be adjusted when rows are added or changed. The 199 for the
    // wifi link equals the sum of the rows per make.
    const std::map<std::string, int> expected = {
        {"switch1", 52},    {"count1 30", 3},    {"auto baud", 4},
        {"fixed", 3},       {"BDS", 6},          {"radio port option", 1},
        {"switch2", 2},     {"modem switch", 2}, {"modem link off", 1},
        {"wifi link", 199}, {"count2 not 1", 3}, {"switch3", 178},
    };
    for (const auto& [what, n] : expected)
        EXPECT_EQ(counts[what], n) << what;
    // Compared as a whole set, so both a new spelling and a name that is no longer used show up.
    const std::set<std::wstring_view> names = {L"Native", L"Pradel", L"TORMEL", L"MDB", L"Ruide", L"Tersus"};
    EXPECT_EQ(logNames, names);
}

class GnssModelLookUp : public GnssConfigTest {};

TEST_F(GnssModelLookUp, FindsTheCodeOrFallsBackToTheFirstRowOfItsMakeThatServesTheType) {
    struct Case {
        std::uint32_t code;
        int type;
        std::uint32_t found;
    };
    // Type 0 sets no condition on the profile type. 0x00400001 for type 16 finds nothing because
    // its make has a single row and that one serves rovers, and a make without rows gives kNoModel
    // even for type 0.
    const Case cases[] = {
        {0x00100000, 16, 0x00101000}, // make only: the first Leica row for a reference station
        {0x00100004, 16, 0x00101000}, // a rover-only model falls back within its make
        {0x00100004, 0, 0x00100004},
        {0x00100004, 4, 0x00100004},
        {0x00038001, 4, 0x00038001},
        {0x80000000, 0, 0x80000020}, // make number 0 of the second numbering
        {0x00100999, 4, 0x00101000}, // an unknown model of a known make
        {0x00400001, 16, CGPSConfig::kNoModel},
        {0x00080000, 0, CGPSConfig::kNoModel},
        {0x00080001, 4, CGPSConfig::kNoModel},
        {0x80810001, 0, CGPSConfig::kNoModel},
    };
    for (const Case& c : cases) {
        config->FindModel(0x80120001, 0); // a known current model to see what a miss leaves
        EXPECT_EQ(config->FindModel(c.code, c.type), c.found) << std::hex << c.code << " type " << c.type;
        // A miss must leave the current model alone, so 0x80120001 from the look-up before is
        // still expected.
        const std::uint32_t current = c.found == CGPSConfig::kNoModel ? 0x80120001 : c.found;
        EXPECT_EQ(config->CurrentModel().modelCode, current) << std::hex << c.code;
    }
    // Seen as a signed number the marker for no model is -1, that is 0xFFFFFFFF.
    EXPECT_EQ(std::int32_t(CGPSConfig::kNoModel), -1);
    EXPECT_EQ(CGPSConfig::GetMakeCode(0x00038001), 0x00030000u);
    EXPECT_EQ(CGPSConfig::GetMakeCode(0x81100001), 0x81100000u);
}

TEST_F(GnssModelLookUp, TheCopyIsTheTablesRowAndAChangedCopyLeavesTheTableAlone) {
    ASSERT_EQ(config->FindModel(0x80120001, 0), 0x80120001u);
    // The copy goes from 0x8067 to 0x9067 while the table keeps 0x8067. Looking up the same code
    // again has to bring 0x8067 back, so FindModel must copy the row even when that model is
    // already the current one.
    config->CurrentModel().correctionFormats |= 0x1000;
    EXPECT_EQ(rowOf(0x80120001).correctionFormats, 0x8067);
    ASSERT_EQ(config->FindModel(0x80120001, 0), 0x80120001u);
    EXPECT_EQ(config->CurrentModel().correctionFormats, 0x8067);
}

// The order of calls is the point. The look-up copies the row first and widens its types from 0x4
// to 0x14 afterwards, so the change shows in IsMakeAvailable at once but in the current model from
// the second look-up on.
TEST_F(GnssModelLookUp, WithTheDebugViewTheNmeaReceiverServesReferenceStationsFromItsFirstLookUp) {
    EXPECT_EQ(config->IsMakeAvailable(16, 0x00400000), 0);
    app.viewDebug = 1;
    ASSERT_EQ(config->FindModel(0x00400001, 0), 0x00400001u);
    EXPECT_EQ(config->CurrentModel().profileTypes, 0x4) << "the first copy keeps the row's value";
    EXPECT_EQ(config->IsMakeAvailable(16, 0x00400000), 1);
    ASSERT_EQ(config->FindModel(0x00400001, 16), 0x00400001u);
    EXPECT_EQ(config->CurrentModel().profileTypes, 0x14);
    EXPECT_EQ(rowOf(0x00400001).profileTypes, 0x4) << "the compiled table is not written";

    // The widened types belong to the object that did the look-up. This one is created while the
    // view is on, but it makes its first look-up with the view off and so keeps the plain value.
    CGPSConfig another; // without the debug view nothing changes
    app.viewDebug = 0;
    another.FindModel(0x00400001, 0);
    EXPECT_EQ(another.IsMakeAvailable(16, 0x00400000), 0);
}

std::vector<std::string> makeTexts(const std::vector<CGPSConfig::ListEntry>& entries) {
    std::vector<std::string> all;
    for (const auto& e : entries)
        all.push_back(e.text.narrow());
    return all;
}

TEST_F(GnssModelLookUp, TheMakeListShowsTheMakesThatServeTheProfilesType) {
    config->CurrentProfile().profileType = 4;
    const auto rover = config->MakeList();
    // The 47 makes less the four without a row. As the rows all carry the rover bit 0x4, one row
    // is enough to bring a make into this list.
    EXPECT_EQ(rover.size(), 43u);
    const auto roverNames = makeTexts(rover);
    for (const char* absent : {"Javad", "Benchmark", "eGPS", "IGAGE"})
        EXPECT_EQ(std::count(roverNames.begin(), roverNames.end(), absent), 0) << absent;
    EXPECT_EQ(roverNames.front(), "Altus");
    // The value of an entry is the make code with a lower half of 0, in the form that FindModel
    // takes for a make alone.
    EXPECT_EQ(rover.front().value, 0x00010000);
    EXPECT_EQ(roverNames.back(), "Bince");

    config->CurrentProfile().profileType = 16;
    const auto referenceNames = makeTexts(config->MakeList());
    // Four fewer than for rovers: the makes whose rows have 0x4 without 0x10.
    EXPECT_EQ(referenceNames.size(), 39u);
    for (const char* absent : {"NMEA", "DT Research", "Emlid", "marXact"})
        EXPECT_EQ(std::count(referenceNames.begin(), referenceNames.end(), absent), 0) << absent;
    // No row carries the bit 32 or 1, so the demo and type 1 get an empty list.
    for (int type : {32, 1}) {
        config->CurrentProfile().profileType = type;
        EXPECT_TRUE(config->MakeList().empty()) << type;
    }
}

// Sets type, bits and custom name on the given object before listing, so its current model no
// longer matches a table row. A test that needs the real row afterwards has to call FindModel
// again.
std::vector<std::pair<std::string, int>> formats(CGPSConfig& config, int type, std::int32_t bits) {
    config.CurrentProfile().profileType = type;
    config.CurrentModel().correctionFormats = bits;
    config.CurrentModel().customFormatName = L"Own";
    std::vector<std::pair<std::string, int>> all;
    for (const auto& e : config.CorrectionFormats())
        all.emplace_back(e.text.narrow(), e.value);
    return all;
}

TEST_F(GnssModelLookUp, CorrectionFormatsCombineForRoversAndTheDemoAndStandAloneForOthers) {
    using F = std::vector<std::pair<std::string, int>>;
    const std::string automatic = Text(27169).narrow();
    struct Case {
        int type;
        std::int32_t bits;
        F expected;
    };
    // For a rover the value of an entry need not be the bit that caused it: 0x2000 gives 2, and
    // 0x8 gives 4. 0x100c is 0x1000 + 8 + 4 and becomes one entry with value 4, while 0x1000 alone
    // gives none. A reference station has to send one definite format, so there the same 0x100c
    // gives three entries, each with its own bit. With 0xffff the bit 0x100 adds no entry for
    // either type.
    const Case cases[] = {
        {4, 0x2000, {{"RTCM 3", 2}}},
        {16, 0x2000, {{"RTCM 3 (MSM)", 8192}}},
        {4, 0x1000, {}},
        {4, 0x100c, {{"CMR/CMR+/sCMRx", 4}}},
        {4, 0x8, {{"CMR/CMR+", 4}}},
        {16, 0x100c, {{"CMR", 4}, {"CMR+", 8}, {"sCMRx", 4096}}},
        {4, 0x800, {{automatic, 2048}}},
        {16, 0x800, {}},
        {4,
         0xffff,
         {{automatic, 2048},
          {"RTCM 2", 1},
          {"RTCM 3", 2},
          {"CMR/CMR+/sCMRx", 4},
          {"Leica", 16},
          {"Leica 4G", 512},
          {"Quendry ZAV", 128},
          {"Hemisphere ROX", 1024},
          {"Novatel X", 16384},
          {"Own", 0x8000}}},
        {16,
         0xffff,
         {{"RTCM 2", 1},
          {"RTCM 3", 2},
          {"RTCM 3 (MSM)", 8192},
          {"RTCM 3 (MSM4)", 32},
          {"RTCM 3 (MSM5)", 64},
          {"CMR", 4},
          {"CMR+", 8},
          {"sCMRx", 4096},
          {"Leica", 16},
          {"Leica 4G", 512},
          {"Quendry ZAV", 128},
          {"Hemisphere ROX", 1024},
          {"Novatel X", 16384},
          {"Own", 0x8000}}},
        // The demo stands for a rover: the generic receiver's automatic format is its one entry.
        {32, 0x800, {{automatic, 2048}}},
        {32, 0x100c, {{"CMR/CMR+/sCMRx", 4}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formats(*config, c.type, c.bits), c.expected) << c.type << " " << std::hex << c.bits;
}

// Indexes 0 to 9 give 2 shifted left by the index: 2 for 0, 2 * 8 = 16 for 3 and 2 * 512 = 1024
// for 9. Indexes outside that range give 1, a bit that no valid port uses.
TEST(GnssModelPorts, APortIndexGivesItsBit) {
    EXPECT_EQ(CGPSConfig::PortIndexToBit(0), 2);
    EXPECT_EQ(CGPSConfig::PortIndexToBit(3), 16);
    EXPECT_EQ(CGPSConfig::PortIndexToBit(9), 1024);
    EXPECT_EQ(CGPSConfig::PortIndexToBit(10), 1);
    EXPECT_EQ(CGPSConfig::PortIndexToBit(-1), 1);
}

// Adds a real host window and combo box to the look-up fixture, to show that the lists arrive in a
// control with both text and item data.
class GnssModelLists : public GnssModelLookUp {
protected:
    void SetUp() override {
        GnssModelLookUp::SetUp();
        // The host has to exist first, since it is the parent of the combo box. An assertion that
        // fails here ends the set-up, and the test body is skipped.
        ASSERT_TRUE(TestHarness::CreateHost(host));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(5, 5, 230, 200),
                                &host, 300));
    }
    void TearDown() override { host.DestroyWindow(); }
    CString textAt(int index) {
        CString text;
        list.GetLBText(index, text);
        return text;
    }
    // Declared before the windows, so it is built before them and destroyed after them.
    TestHarness harness{240, 320};
    CDialog host;
    CComboBox list;
};

TEST_F(GnssModelLists, TheMakeListIsRefilledAndTheFormatsAreAppended) {
    // This entry must disappear: FillMakeList empties the box before filling it, so the count is
    // exactly the 39 makes for reference stations.
    list.AddString(L"stale");
    config->CurrentProfile().profileType = 16;
    config->FillMakeList(&list);
    ASSERT_EQ(list.GetCount(), 39);
    EXPECT_EQ(textAt(12), CString(L"Drovask"));
    // Item data is as wide as a pointer, and the code 0x80000000 may be widened with or without
    // its sign. Cutting both sides to 32 bits makes the comparison hold either way.
    EXPECT_EQ(std::int32_t(list.GetItemData(12)), std::int32_t(0x80000000u));

    list.ResetContent();
    list.AddString(L"kept");
    config->CurrentProfile().profileType = 4;
    // Also loads the formats 0x8067 into the current model, from which the next call makes its
    // entries.
    ASSERT_EQ(config->FindModel(0x80120001, 0), 0x80120001u);
    config->GetCorrectionFormats(&list);
    // The kept entry and four formats: the bits 1, 2, 4 and 0x8000 of 0x8067 give an entry each,
    // while 0x40 and 0x20 add none for a rover.
    ASSERT_EQ(list.GetCount(), 5);
    EXPECT_EQ(textAt(0), CString(L"kept"));
    EXPECT_EQ(textAt(1), CString(L"RTCM 2"));
    EXPECT_EQ(textAt(3), CString(L"CMR/CMR+"));
    EXPECT_EQ(textAt(4), CString(L"RTCM 3 (BDS)"));
    EXPECT_EQ(list.GetItemData(4), DWORD_PTR(0x8000));
    // A null box must be accepted by both calls. There is nothing to compare, and getting past
    // these lines is the check.
    config->GetCorrectionFormats(nullptr);
    config->FillMakeList(nullptr);
}

} // namespace
