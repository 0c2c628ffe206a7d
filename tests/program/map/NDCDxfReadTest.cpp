// The DXF reader over small drawings: the file and pair rules, the tables, blocks and the
// entities with their edge cases, and what a failed read leaves.
#include "DxfTestSupport.h"
#include "platform/system/WideText.h"
#include "program/dxf/CDxfInsert.h"
#include "shared-library/appbase/CLoadStr.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr double kTol = 1e-6;

// Wraps layer entries in a complete TABLES section without an EOF pair, so it can stand alone or
// in front of other sections. Each entry has to start with its own 0 LAYER pair.
std::string LayerTable(const Pairs& entries) {
    return PairsText({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}}) + PairsText(entries) +
           PairsText({{0, "ENDTAB"}, {0, "ENDSEC"}});
}

class DxfRead : public DxfTest {};

TEST_F(DxfRead, EightLineFileReadsAndDrawsNothing) {
    CString error;
    EXPECT_EQ(Read("0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n", &error), 1);
    EXPECT_TRUE(error.IsEmpty());
    // The loop also holds when there are no layers; whatever layers the read made, they must be
    // empty.
    for (DXFObjectQV* layer : collection->Layers())
        EXPECT_TRUE(Items(layer->getNDCkey()).empty());
}

TEST_F(DxfRead, CodeLinesMayStartBlankOrBeEmpty) {
    // An empty code line counts as code 0; a blank before a code is skipped; the EOF pair may be
    // missing after a whole section; a BOM and carriage returns are read over.
    const std::string text =
        "\xEF\xBB\xBF\r\nSECTION\r\n  2\r\nENTITIES\r\n0\r\nLINE\r\n8\r\nL\r\n 10\r\n1\r\n"
        " 20\r\n2\r\n 11\r\n4\r\n 21\r\n6\r\n0\r\nENDSEC\r\n";
    ASSERT_EQ(Read(text), 1);
    const auto shapes = Shapes(L"L");
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].points, (std::vector<double>{1, 2, 0, 4, 6, 0}));
}

TEST_F(DxfRead, BrokenFilesFailWithTheGeneralText) {
    // In order: a table without its end, a block without its end, an unknown entry among the
    // blocks, an entity section cut off, a pair outside a section, a section without a name, and
    // no text at all.
    const std::string cases[] = {
        PairsText({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "A"}}),
        PairsText({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}, {0, "LINE"}}),
        PairsText({{0, "SECTION"}, {2, "BLOCKS"}, {0, "NONSENSE"}}),
        PairsText({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {8, "X"}}),
        PairsText({{0, "JUNK"}}),
        PairsText({{0, "SECTION"}, {0, "HEADER"}}),
        "",
    };
    for (const std::string& text : cases) {
        CString error;
        EXPECT_EQ(Read(text, &error), 0) << text;
        EXPECT_EQ(error, CLoadStr(15238)) << text;
        // Layers met before the fault must be gone too: the first case names layer A before it
        // breaks off, the fourth layer X.
        EXPECT_EQ(collection->GetCount(), 0) << text;
    }
}

// An empty name and a file that is not there are told apart by their texts.
TEST_F(DxfRead, OpenFailuresHaveTheirTexts) {
    CString error;
    EXPECT_EQ(collection->GetDxf().Read(model, L"", &error), 0);
    EXPECT_EQ(error, CLoadStr(16171));
    EXPECT_EQ(collection->GetDxf().Read(model, L"\\missing.dxf", &error), 0);
    EXPECT_EQ(error, CLoadStr(16174));
}

TEST_F(DxfRead, AFailedFileRemovesOnlyItsOwnLayers) {
    ASSERT_EQ(Read(LayerTable({{0, "LAYER"}, {2, "0"}}), nullptr, "first.dxf"), 1);
    // Cut off after 40 characters, the table has no end and the read fails. Layers belong to their
    // file, so layer 0 of the first drawing stays.
    EXPECT_EQ(Read(LayerTable({{0, "LAYER"}, {2, "0"}}).substr(0, 40), nullptr, "second.dxf"), 0);
    ASSERT_EQ(collection->GetCount(), 1);
    EXPECT_NE(Layer(L"0", "first.dxf"), nullptr);
    // Both drawings keep their own layer "0".
    ASSERT_EQ(Read(LayerTable({{0, "LAYER"}, {2, "0"}}), nullptr, "second.dxf"), 1);
    EXPECT_EQ(collection->GetCount(), 2);
    EXPECT_NE(Layer(L"0", "first.dxf"), Layer(L"0", "second.dxf"));
    collection->UnloadFile(L"\\first.dxf");
    EXPECT_EQ(Layer(L"0", "first.dxf"), nullptr);
    EXPECT_NE(Layer(L"0", "second.dxf"), nullptr);
}

// PLAIN gives neither colour nor flags and must not take over the 5 and 1 of FROZEN before it: it
// gets the defaults 7 and 0.
TEST_F(DxfRead, LayerEntriesStartFreshAndOffLayersKeepTheirColour) {
    ASSERT_EQ(Read(LayerTable({{0, "LAYER"},
                               {2, "FROZEN"},
                               {62, "5"},
                               {70, "1"},
                               {0, "LAYER"},
                               {2, "PLAIN"},
                               {0, "LAYER"},
                               {2, "OFF"},
                               {62, "-3"}})),
              1);
    const auto& entries = collection->GetDxf().GetLayerEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].colour, 7);
    EXPECT_EQ(entries[1].flags, 0);
    // The minus sign says the layer is off and is kept in the entry. A frozen layer is hidden by
    // both answers below, an off layer only by GetDxfLayerVisible.
    EXPECT_EQ(entries[2].colour, -3);
    EXPECT_EQ(Layer(L"FROZEN")->isVisible(), 0);
    EXPECT_EQ(Layer(L"FROZEN")->GetDxfLayerVisible(), 0);
    EXPECT_EQ(Layer(L"PLAIN")->isVisible(), 1);
    EXPECT_EQ(Layer(L"PLAIN")->GetDxfLayerVisible(), 1);
    // Off, but shown again in its own colour when switched on.
    EXPECT_EQ(Layer(L"OFF")->isVisible(), 1);
    EXPECT_EQ(Layer(L"OFF")->GetDxfLayerVisible(), 0);
}

TEST_F(DxfRead, ATableWithoutLayersMakesLayerZero) {
    ASSERT_EQ(Read(LayerTable({})), 1);
    ASSERT_EQ(collection->GetCount(), 1);
    EXPECT_NE(Layer(L"0"), nullptr);
}

TEST_F(DxfRead, UnicodeEscapesInLayerNames) {
    // Prefix and digits work in either case, and escapes may follow each other directly. Four
    // characters that are not hex digits vanish with their prefix, so A and B close up. An escape
    // cut short by the end of the name takes the digits there are, here 4 as character 4.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"CAF\\U+00E9", "CAF\xC3\xA9"},           {"caf\\u+00e9", "caf\xC3\xA9"}, {"A\\U+XYZWB", "AB"},
        {"\\U+00E9\\U+00E9", "\xC3\xA9\xC3\xA9"}, {"END\\U+4", "END\x04"},        {"plain", "plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NDCDxf::DecodeUnicodeEscapes(c.in), c.out) << c.in;
    // The same decoding has to happen on the way from the table to the layer's name.
    ASSERT_EQ(Read(LayerTable({{0, "LAYER"}, {2, "CAF\\U+00E9"}})), 1);
    EXPECT_NE(Layer(L"CAF\u00e9"), nullptr);
}

// Plain decimals take a shorter way than other numbers: both must give the full parser's double.
TEST(DxfNumbers, RealValuesAreTheFullParsersDoubles) {
    // The reference: one leading plus is dropped because from_chars does not take it, and what
    // follows the number is ignored, so 12abc gives 12 and 1,5 gives 1. Overflow such as 1e400
    // fails, and nan and inf are turned down after parsing. On failure out stays as it was.
    auto full = [](std::string_view s, double& out) {
        if (!s.empty() && s.front() == '+') s.remove_prefix(1);
        double value = 0;
        const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
        if (error != std::errc() || !std::isfinite(value)) return false;
        out = value;
        return true;
    };
    // Chosen at the borders: nothing before or after the point, odd signs, 15 and 16 digits,
    // leading zeros, and 9007199254740993, which is 2^53 + 1 and has no double of its own, so the
    // rounding has to agree.
    std::vector<std::string> lines = {"0",
                                      "-0",
                                      "-0.0",
                                      "+2.5",
                                      "5.",
                                      ".5",
                                      "-.5",
                                      ".",
                                      "-",
                                      "",
                                      "4000123.456",
                                      "0.1",
                                      "0.3",
                                      "123456789012345",
                                      "1234567890123456",
                                      "9007199254740993",
                                      "0.000000000000001",
                                      "0.0000000000000001",
                                      "000000000000000000012.5",
                                      "1.5e3",
                                      "1e400",
                                      "nan",
                                      "inf",
                                      "1.2.3",
                                      "12abc",
                                      "--1",
                                      "+-1",
                                      "1,5"};
    // Random decimals of every length and point position.
    std::uint64_t seed = 41;
    // The fixed seed gives the same 20000 lines on each run. A line has 1 to 17 digits, and the
    // point goes in 0 to length - 1 places from the end, so at least one digit stands before it.
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const int length = 1 + int((seed >> 33) % 17);
        std::string line = (seed >> 60) & 1 ? "-" : "";
        for (int k = 0; k < length; ++k)
            line += char('0' + (seed >> (4 + k * 3)) % 10);
        line.insert(line.size() - std::size_t((seed >> 20) % std::uint64_t(length)), ".");
        lines.push_back(line);
    }
    for (const std::string& line : lines) {
        // Both start from the same value, so when a line is refused the comparison also shows that
        // ParseReal left its result alone.
        double fast = -7, slow = -7;
        const bool fastRead = NDCDxf::ParseReal(line, fast);
        ASSERT_EQ(fastRead, full(line, slow)) << line;
        // Compared as bits because 0 and -0 are equal as numbers, and because the last bit must
        // agree as well.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(fast), std::bit_cast<std::uint64_t>(slow)) << line;
    }
}

// A byte DF followed by a plain letter cannot be UTF-8, so the text is taken in the code page
// instead, and the shape gives it back as UTF-8. The literals are split before e, a hex digit that
// the escape would take in.
TEST_F(DxfRead, TextsThatAreNotUtf8ReadAsTheWesternCodePage) {
    ASSERT_EQ(Read(EntitiesFile({{0, "TEXT"},
                                 {8, "T"},
                                 {10, "1"},
                                 {20, "1"},
                                 {1, "Stra\xDF"
                                     "e \x80"}})),
              1);
    const auto shapes = Shapes(L"T");
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].text, "Stra\xC3\x9F"
                              "e \xE2\x82\xAC");
}

// The header names the code page before any text is met. The five bytes come out as five letters
// of two bytes each; without the header they would be read as in the test above.
TEST_F(DxfRead, TextsFollowTheDrawingsCodePage) {
    const std::string header =
        PairsText({{0, "SECTION"}, {2, "HEADER"}, {9, "$DWGCODEPAGE"}, {3, "ANSI_1251"}, {0, "ENDSEC"}});
    ASSERT_EQ(Read(header + EntitiesFile({{0, "TEXT"}, {8, "T"}, {1, "\xCC\xE0\xF0\xEA\xE0"}})), 1);
    const auto shapes = Shapes(L"T");
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].text, "\xD0\x9C\xD0\xB0\xD1\x80\xD0\xBA\xD0\xB0");
}

TEST_F(DxfRead, BlockNamesAreEscapedIntoTheBlockLibrary) {
    // A slash separates segments in a plg path, so the second name taken raw would not stay one
    // segment of the library. Names are escaped before a segment is made, and the star of *U12
    // becomes _star_. The insert still uses the raw name.
    const std::string text = PairsText({{0, "SECTION"},
                                        {2, "BLOCKS"},
                                        {0, "BLOCK"},
                                        {2, "*U12"},
                                        {0, "LINE"},
                                        {10, "0"},
                                        {20, "0"},
                                        {11, "1"},
                                        {21, "0"},
                                        {0, "ENDBLK"},
                                        {0, "BLOCK"},
                                        {2, "../../map scene"},
                                        {0, "ENDBLK"},
                                        {0, "ENDSEC"}}) +
                             EntitiesFile({{0, "INSERT"}, {8, "0"}, {2, "*U12"}, {10, "5"}, {20, "5"}});
    ASSERT_EQ(Read(text), 1);
    EXPECT_TRUE(plg::SegmentExists("?include library/block/_star_U12"));
    EXPECT_TRUE(plg::SegmentExists("?include library/block/" + plg::EscapeName("../../map scene")));
    // The last block ended at its ENDBLK.
    EXPECT_EQ(collection->GetDxf().GetDrawGate(), 2);
}

TEST_F(DxfRead, UnsupportedEntitiesAreCountedWithoutRegardToCase) {
    Pairs entities;
    for (int i = 0; i < 10; ++i)
        entities.push_back({0, "ELLIPSE"});
    // ELLIPSE counts ten times and once in lower case, so 11. 3DFACE, TRACE, SHAPE and VIEWPORT do
    // not appear in the report, while SOLID does.
    entities.insert(entities.end(), {{0, "MTEXT"},
                                     {0, "MTEXT"},
                                     {0, "ellipse"},
                                     {0, "3DFACE"},
                                     {0, "TRACE"},
                                     {0, "SHAPE"},
                                     {0, "VIEWPORT"},
                                     {0, "SOLID"}});
    ASSERT_EQ(Read(EntitiesFile(entities)), 1);
    CString report;
    ASSERT_EQ(collection->GetDxf().GetUnsupportedReport(report), 1);
    // A heading and then one line for each kind, in the order first met; both texts come from
    // string resources.
    CString expected = CLoadStr(16343);
    const CLoadStr line(16344);
    expected.AppendFormat(line.GetString(), L"ELLIPSE", 11);
    expected.AppendFormat(line.GetString(), L"MTEXT", 2);
    expected.AppendFormat(line.GetString(), L"SOLID", 1);
    EXPECT_EQ(report, expected);
    // A new read starts the counts again. With nothing to report, the caller's string is left as
    // it was.
    ASSERT_EQ(Read(EntitiesFile({{0, "LINE"}})), 1);
    CString unchanged = L"x";
    EXPECT_EQ(collection->GetDxf().GetUnsupportedReport(unchanged), 0);
    EXPECT_EQ(unchanged, L"x");
}

// Many names, some differing only in case (Latin-1 letters among them), against a plain count:
// first spelling kept, in the order first seen.
TEST_F(DxfRead, UnsupportedEntityCountsMatchAPlainCount) {
    // Four of the five names come in several spellings, one of them with an accented letter; the
    // fifth stands alone.
    const std::vector<std::string> spellings = {"MTEXT", "mtext", "MText", "\xC3\x89LAN", "\xC3\xA9lan",
                                                "SOLID", "solid", "WIPE2", "\xC3\xBFX",   "wipe2"};
    std::uint32_t seed = 117;
    Pairs entities;
    std::vector<std::pair<std::wstring, int>> expectedCounts;
    for (int i = 0; i < 300; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // Chosen from bits 16 and up, as the lowest bits of such a generator repeat after short
        // cycles.
        const std::string& name = spellings[(seed >> 16) % spellings.size()];
        entities.push_back({0, name});
        const std::wstring wide = pl::sys::FromUtf8(name);
        // A plain linear search that keeps the first spelling and the order met. It is slow, but
        // simple enough to hold the reader's counts against.
        auto seen = std::find_if(expectedCounts.begin(), expectedCounts.end(),
                                 [&](const auto& entry) { return pl::sys::EqualNoCase(entry.first, wide); });
        if (seen == expectedCounts.end())
            expectedCounts.push_back({wide, 1});
        else
            ++seen->second;
    }
    ASSERT_EQ(Read(EntitiesFile(entities)), 1);
    CString report;
    ASSERT_EQ(collection->GetDxf().GetUnsupportedReport(report), 1);
    CString expected = CLoadStr(16343);
    const CLoadStr line(16344);
    for (const auto& [name, count] : expectedCounts)
        expected.AppendFormat(line.GetString(), name.c_str(), count);
    EXPECT_EQ(report, expected);
}

// The pairs of one drawing and what layer E must hold after it. An empty list of shapes means that
// the entity is read without error and draws nothing.
struct EntityCase {
    const char* name;
    Pairs pairs;
    std::vector<Shape> shapes;
};

// Small things draw nothing: a line of 0.005 where 0.01 is kept, an arc of radius 0.4 over 20
// degrees where 0.41 is kept, a sweep of 0.05 degrees. Angles 350 to 10 run over zero, so the
// middle lies at angle 0. A closed polyline repeats its first vertex; flags 129 hold the closing
// bit 1 beside 128. In the mirrored arc x changes sign: centre 3 becomes -3, and angle 0 lies at
// -4.
TEST_F(DxfRead, EntitiesBecomeGeometry) {
    // A bulge of 1 from 0 to 10 is a half circle with its middle at (5, -5). A bulge of -1 swaps
    // the ends, as arcs are kept counterclockwise, and has its middle at (5, 5). An elevation of
    // -1e9 counts as none and reads as 0. In texts the %%u marks vanish, and an empty text becomes
    // a question mark. The closed POLYLINE takes layer and flag from its header, not from SEQEND,
    // and flag 64 draws nothing.
    const EntityCase cases[] = {
        {"short line", {{0, "LINE"}, {8, "E"}, {10, "0"}, {20, "0"}, {11, "0.005"}, {21, "0"}}, {}},
        {"line",
         {{0, "LINE"}, {8, "E"}, {10, "0"}, {20, "0"}, {11, "0.01"}, {21, "0"}},
         {{"polyline", {0, 0, 0, 0.01, 0, 0}}}},
        {"small arc", {{0, "ARC"}, {8, "E"}, {10, "0"}, {20, "0"}, {40, "0.4"}, {50, "350"}, {51, "10"}}, {}},
        {"arc over zero",
         {{0, "ARC"}, {8, "E"}, {10, "0"}, {20, "0"}, {40, "0.41"}, {50, "350"}, {51, "10"}},
         {{"circular arc",
           {0.41 * std::cos(-10 * M_PI / 180), 0.41 * std::sin(-10 * M_PI / 180), 0, 0.41, 0, 0,
            0.41 * std::cos(10 * M_PI / 180), 0.41 * std::sin(10 * M_PI / 180), 0}}}},
        {"arc below a tenth of a degree", {{0, "ARC"}, {8, "E"}, {40, "5"}, {50, "10"}, {51, "10.05"}}, {}},
        {"closed lwpolyline",
         {{0, "LWPOLYLINE"},
          {8, "E"},
          {70, "1"},
          {10, "0"},
          {20, "0"},
          {10, "10"},
          {20, "0"},
          {10, "10"},
          {20, "10"}},
         {{"polyline", {0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 0, 0}}}},
        {"closed lwpolyline with linetype generation",
         {{0, "LWPOLYLINE"},
          {8, "E"},
          {70, "129"},
          {10, "0"},
          {20, "0"},
          {10, "10"},
          {20, "0"},
          {10, "10"},
          {20, "10"}},
         {{"polyline", {0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 0, 0}}}},
        {"half circle bulge",
         {{0, "LWPOLYLINE"}, {8, "E"}, {10, "0"}, {20, "0"}, {42, "1"}, {10, "10"}, {20, "0"}},
         {{"circular arc", {0, 0, 0, 5, -5, 0, 10, 0, 0}}}},
        {"bulge keeps the elevation",
         {{0, "LWPOLYLINE"}, {8, "E"}, {38, "12"}, {10, "0"}, {20, "0"}, {42, "-1"}, {10, "10"}, {20, "0"}},
         {{"circular arc", {10, 0, 12, 5, 5, 12, 0, 0, 12}}}},
        {"mirrored extrusion",
         {{0, "ARC"}, {8, "E"}, {10, "3"}, {20, "0"}, {40, "1"}, {50, "0"}, {51, "90"}, {230, "-1"}},
         {{"circular arc", {-4, 0, 0, -3 - std::sqrt(0.5), std::sqrt(0.5), 0, -3, 1, 0}}}},
        {"point", {{0, "POINT"}, {8, "E"}, {10, "1"}, {20, "2"}, {30, "3"}}, {{"marker", {1, 2, 3}}}},
        {"no elevation",
         {{0, "POINT"}, {8, "E"}, {10, "1"}, {20, "2"}, {30, "-1e9"}},
         {{"marker", {1, 2, 0}}}},
        {"paper space", {{0, "POINT"}, {8, "E"}, {67, "1"}, {10, "1"}, {20, "2"}}, {}},
        {"texts",
         {{0, "TEXT"}, {8, "E"}, {10, "1"}, {20, "2"}, {1, "%%c50%%d %%uok%%U %%P1"}},
         {{"text",
           {1, 2, 0},
           "\xC3\x98"
           "50\xC2\xB0 ok \xC2\xB1"
           "1"}}},
        {"empty text", {{0, "TEXT"}, {8, "E"}, {10, "1"}, {20, "2"}, {1, ""}}, {{"text", {1, 2, 0}, "?"}}},
        {"closed polyline from its header",
         {{0, "POLYLINE"},
          {8, "E"},
          {62, "1"},
          {70, "1"},
          {0, "VERTEX"},
          {8, "E"},
          {10, "0"},
          {20, "0"},
          {0, "VERTEX"},
          {8, "E"},
          {10, "4"},
          {20, "0"},
          {0, "VERTEX"},
          {8, "E"},
          {10, "4"},
          {20, "3"},
          {0, "SEQEND"},
          {8, "OTHER"}},
         {{"polyline", {0, 0, 0, 4, 0, 0, 4, 3, 0, 0, 0, 0}}}},
        {"polyface mesh",
         {{0, "POLYLINE"},
          {8, "E"},
          {70, "64"},
          {0, "VERTEX"},
          {10, "1"},
          {0, "VERTEX"},
          {10, "2"},
          {0, "SEQEND"}},
         {}},
    };
    for (const EntityCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reads into an empty collection and model, so shapes of the case before cannot
        // count here.
        collection->CacheUnload();
        model->Reset();
        ASSERT_EQ(Read(EntitiesFile(c.pairs)), 1);
        const auto shapes = Shapes(L"E");
        ASSERT_EQ(shapes.size(), c.shapes.size());
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            EXPECT_EQ(shapes[i].type, c.shapes[i].type);
            EXPECT_EQ(shapes[i].text, c.shapes[i].text);
            // Asserted before the loop, which indexes both lists with one counter.
            ASSERT_EQ(shapes[i].points.size(), c.shapes[i].points.size());
            for (std::size_t k = 0; k < shapes[i].points.size(); ++k)
                EXPECT_NEAR(shapes[i].points[k], c.shapes[i].points[k], kTol) << k;
        }
    }
}

// A bulge's arc against its midpoint worked out from the chord alone: the sagitta, the bulge times
// half the chord, stands right of the chord's direction for a positive bulge (counterclockwise
// from the first vertex) and left of it for a negative one, mid = (a + b) / 2 + bulge / 2 (dy, -dx).
// Chords run along both axes both ways and inside each quarter.
TEST_F(DxfRead, ABulgesSignAloneChoosesTheSideOfItsChord) {
    // Eight directions, each chord 10 long, with half circles, smaller arcs and larger ones bent
    // to both sides. Each pair gets its own layer, L0 to L47, by which its arc is found again.
    const double chords[][2] = {{10, 0}, {6, 8}, {0, 10}, {-6, 8}, {-10, 0}, {-6, -8}, {0, -10}, {6, -8}};
    const double bulges[] = {1, -1, 0.5, -0.5, 2, -2};
    const double a[2] = {100, 200};
    Pairs entities;
    int n = 0;
    for (const auto& chord : chords) {
        for (const double bulge : bulges) {
            entities.insert(entities.end(), {{0, "LWPOLYLINE"},
                                             {8, "L" + std::to_string(n++)},
                                             {10, std::to_string(a[0])},
                                             {20, std::to_string(a[1])},
                                             {42, std::to_string(bulge)},
                                             {10, std::to_string(a[0] + chord[0])},
                                             {20, std::to_string(a[1] + chord[1])}});
        }
    }
    ASSERT_EQ(Read(EntitiesFile(entities)), 1);
    // Starts over: the loops below must run in the same order as those above for the layer numbers
    // to match.
    n = 0;
    for (const auto& [dx, dy] : chords) {
        for (const double bulge : bulges) {
            SCOPED_TRACE("chord " + std::to_string(dx) + " " + std::to_string(dy) + ", bulge " +
                         std::to_string(bulge));
            const std::wstring layer = L"L" + std::to_wstring(n++);
            const auto shapes = Shapes(layer.c_str());
            ASSERT_EQ(shapes.size(), 1u);
            ASSERT_EQ(shapes[0].type, "circular arc");
            const std::vector<double>& p = shapes[0].points;
            // For the chord (10, 0) and bulge 1 the middle is at 100 + 5 and 200 - 5; for bulge 2
            // it is at 105 and 190, as the arc is then more than a half circle.
            EXPECT_NEAR(p[3], a[0] + dx / 2 + bulge / 2 * dy, kTol);
            EXPECT_NEAR(p[4], a[1] + dy / 2 - bulge / 2 * dx, kTol);
            // Counterclockwise from the first vertex for a positive bulge, to it for a negative one.
            const double* from = bulge > 0 ? &p[0] : &p[6];
            const double* to = bulge > 0 ? &p[6] : &p[0];
            EXPECT_NEAR(from[0], a[0], kTol);
            EXPECT_NEAR(from[1], a[1], kTol);
            EXPECT_NEAR(to[0], a[0] + dx, kTol);
            EXPECT_NEAR(to[1], a[1] + dy, kTol);
        }
    }
}

// SEQEND carries 256, the colour by layer. Had it replaced the header's 1, the polyline would lie
// straight in its layer and the one item found would be no segment.
TEST_F(DxfRead, APolylineTakesItsHeadersColourNotItsSeqends) {
    ASSERT_EQ(Read(LayerTable({{0, "LAYER"}, {2, "E"}, {62, "3"}}) + EntitiesFile({{0, "POLYLINE"},
                                                                                   {8, "E"},
                                                                                   {62, "1"},
                                                                                   {0, "VERTEX"},
                                                                                   {10, "0"},
                                                                                   {0, "VERTEX"},
                                                                                   {10, "5"},
                                                                                   {0, "SEQEND"},
                                                                                   {62, "256"}})),
              1);
    // The header's colour 1 puts the polyline into a colour sub-segment of its layer.
    plg::OpenSegmentByKey(Layer(L"E")->getNDCkey());
    const auto contents = plg::FindContents(".", "everything");
    plg::CloseSegment();
    ASSERT_EQ(contents.size(), 1u);
    EXPECT_EQ(plg::ShowKeyType(contents[0]), "segment");
}

TEST_F(DxfRead, TopLevelInsertsCountOnAndIncludeTheSameBlock) {
    const std::string text = PairsText({{0, "SECTION"},
                                        {2, "BLOCKS"},
                                        {0, "BLOCK"},
                                        {2, "MARK"},
                                        {0, "POINT"},
                                        {0, "ENDBLK"},
                                        {0, "ENDSEC"}}) +
                             EntitiesFile({{0, "INSERT"},
                                           {8, "0"},
                                           {2, "MARK"},
                                           {10, "5"},
                                           {20, "6"},
                                           {0, "INSERT"},
                                           {8, "0"},
                                           {2, "MARK"},
                                           {10, "7"},
                                           {20, "8"}});
    // The counter runs on from earlier reads, so the names are built from its value before this
    // one.
    const int first = NDCDxf::NextInsertNumber();
    ASSERT_EQ(Read(text), 1);
    EXPECT_EQ(NDCDxf::NextInsertNumber(), first + 2);
    const CString name0 = CString(L"Ins") + CString(std::to_wstring(first));
    const CString name1 = CString(L"Ins") + CString(std::to_wstring(first + 1));
    CDxfInsert* a = collection->GetDxf().FindInsert(name0);
    // Right over the full length makes a copy, so MakeLower leaves name1 alone. The lookup must
    // find the insert without regard to case.
    CDxfInsert* b = collection->GetDxf().FindInsert(name1.Right(name1.GetLength()).MakeLower());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetX(), 5);
    EXPECT_EQ(b->GetY(), 8);
    for (CDxfInsert* insert : {a, b}) {
        plg::OpenSegmentByKey(insert->GetKey());
        const auto includes = plg::FindContents(".", "includes");
        plg::CloseSegment();
        // Each insert has its own segment with a single include, and both lead to the one block in
        // the library.
        ASSERT_EQ(includes.size(), 1u);
        EXPECT_EQ(plg::ShowSegmentName(plg::ShowIncludeTarget(includes[0])), "MARK");
    }
}

TEST_F(DxfRead, InsertsInsideBlocksNeedABlockDefinedBefore) {
    // OUTER inserts LATER, which is defined only further down, and itself, while it is still being
    // read. Both are left out and the read goes on, so a block cannot come to contain itself. USES
    // comes after LATER and gets its include.
    const std::string text =
        PairsText({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"},  {2, "OUTER"},  {0, "INSERT"}, {2, "LATER"},
                   {0, "INSERT"},  {2, "OUTER"},  {0, "ENDBLK"}, {0, "BLOCK"},  {2, "LATER"},  {0, "POINT"},
                   {0, "ENDBLK"},  {0, "BLOCK"},  {2, "USES"},   {0, "INSERT"}, {2, "LATER"},  {10, "3"},
                   {0, "ENDBLK"},  {0, "ENDSEC"}, {0, "EOF"}});
    ASSERT_EQ(Read(text), 1);
    // The segment is opened inside the call to get its key and stays open until the CloseSegment
    // that follows, so the two have to stay paired.
    EXPECT_TRUE(Items(plg::OpenSegment("?include library/block/OUTER")).empty());
    plg::CloseSegment();
    const auto uses = Items(plg::OpenSegment("?include library/block/USES"));
    plg::CloseSegment();
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(plg::ShowKeyType(uses[0]), "include");
}

} // namespace
