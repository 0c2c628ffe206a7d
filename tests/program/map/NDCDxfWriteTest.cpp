// The DXF writer over a small project: point labels, layer names, figures with arcs, contours,
// and a target that stays whole when writing fails. The files are read back as pairs and by our
// own reader.
#include "DxfTestSupport.h"
#include "outside/plsurface/SurfaceLibrary.h"
#include "platform/system/FileReplacement.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace {

// Stands in for the project the writer draws its data from. Tests fill the public fields directly,
// and the overrides hand them out unchanged.
class FakeProject : public NDCDxfExportServices {
public:
    int GetPointCount() override { return int(points.size()); }
    // A visitor that returns false ends the walk early.
    void VisitPoints(const std::function<bool(const Point&)>& visit) override {
        for (const Point& p : points)
            if (!visit(p)) return;
    }
    // Only the first figure is handed out; the others are reached through the next links that
    // AddFigure sets.
    FigInfo* GetFirstFigure() override { return figures.empty() ? nullptr : figures.front().get(); }
    int GetFigureCount() override { return int(figures.size()); }
    // Upper and lower case count as equal and the first match wins, so "cafe" finds "CAFE".
    // Without a match, style is left untouched.
    bool FindCodeStyle(const CString& code, CodeStyle& style) override {
        for (const auto& [name, s] : styles)
            if (name.CompareNoCase(code) == 0) {
                style = s;
                return true;
            }
        return false;
    }
    std::vector<CString> DeclaredLayers() override { return declared; }
    std::vector<std::string> ContourSurfaces() override { return surfaces; }
    // With a zero origin the tests can expect the same coordinates in the file as they put in.
    void GetOrigin(double& e, double& n, double& z) override { e = n = z = 0; }
    // SmoothRunsAreWrittenAtTheCurveResolution counts its vertices from this 4, so a change here
    // changes that total.
    int GetCurveResolution() override { return 4; }

    // A figure of nodes (easting, northing, node type), owned here.
    FigInfo* AddFigure(const CString& code, const std::vector<std::array<double, 3>>& nodes) {
        auto figure = std::make_unique<FigInfo>();
        features.push_back(std::make_unique<FeatureControl>());
        features.back()->code = code;
        figure->feature = features.back().get();
        SegmentPnt* previous = nullptr;
        for (const auto& n : nodes) {
            auto node = std::make_unique<SegmentPnt>();
            node->pnt.SetCoords(n[0], n[1], 5);
            // The id is the number of nodes stored so far over all figures: a first figure of four
            // gets 0 to 3, the next one starts at 4. It must be read before the node is stored.
            node->pnt.idTxt = CString(std::to_wstring(nodeStore.size()));
            node->nodeType = short(n[2]);
            node->prev = previous;
            if (previous)
                previous->next = node.get();
            else
                figure->firstNode = node.get();
            previous = node.get();
            // Moving the unique_ptr leaves the node at its address, so previous and the links
            // between nodes stay valid while the vector grows.
            nodeStore.push_back(std::move(node));
        }
        // Done before the push_back, while back() is still the preceding figure.
        if (!figures.empty()) figures.back()->next = figure.get();
        figures.push_back(std::move(figure));
        return figures.back().get();
    }

    std::vector<Point> points;
    std::vector<std::pair<CString, CodeStyle>> styles;
    std::vector<CString> declared;
    std::vector<std::string> surfaces;
    std::vector<std::unique_ptr<FigInfo>> figures;
    std::vector<std::unique_ptr<FeatureControl>> features;
    std::vector<std::unique_ptr<SegmentPnt>> nodeStore;
};

// One code 0 pair and the pairs that follow it up to the next code 0. A multimap keeps codes that
// occur more than once.
struct Entity {
    std::string type;
    std::multimap<int, std::string> values;
    // A missing code gives an empty string, which Real cannot convert: std::stod throws on it.
    std::string Get(int code) const {
        const auto found = values.find(code);
        return found == values.end() ? std::string() : found->second;
    }
    double Real(int code) const { return std::stod(Get(code)); }
};

// Runs the writer against the fake project and parses the file it leaves in the test's root
// folder.
class DxfWrite : public DxfTest {
public:
    void SetUp() override {
        DxfTest::SetUp();
        NDCDxfExportServices::Install(&project);
    }
    void TearDown() override {
        // The services hold a pointer to a member of this fixture, so it is taken out before the
        // fixture is destroyed.
        NDCDxfExportServices::Install(nullptr);
        DxfTest::TearDown();
    }

    // labels is a set of bits: 1 for ids, 2 for elevations, 4 for descriptions and 8 for notes, so
    // 15 asks for all four. The tests expect 1 on success and 0 on failure.
    int Write(int figures, int points, int labels, const CString* height, int contours) {
        const int id = labels & 1 ? 1 : 0, elev = labels & 2 ? 1 : 0, desc = labels & 4 ? 1 : 0;
        const int note = labels & 8 ? 1 : 0;
        return collection->GetDxf().Write(L"\\out.dxf", figures, points, id, nullptr, elev, nullptr, desc,
                                          nullptr, note, nullptr, height, contours);
    }
    // Binary mode keeps the line ends as written, which the exact text comparisons need. A file
    // that cannot be opened reads as an empty string.
    std::string Text() const {
        std::ifstream in(root / "out.dxf", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The entities of a section, pair by pair.
    std::vector<Entity> Section(const std::string& name) const {
        std::istringstream in(Text());
        std::vector<Entity> entities;
        std::string code, value, section;
        bool inside = false;
        // A pair is two lines, code then value. std::stoi skips the blank in front of a code such
        // as " 0", while values keep their blanks.
        while (std::getline(in, code) && std::getline(in, value)) {
            const int c = std::stoi(code);
            // The first code 2 after SECTION is the section's name. Later ones are ordinary
            // values, such as layer names, and must not replace it.
            if (c == 2 && !inside && section.empty()) section = value;
            if (c == 0 && value == "SECTION") section.clear(), inside = false;
            if (c == 0 && value == "ENDSEC") inside = false;
            // Each code 0 starts a new entry, so the result is flat: a POLYLINE is followed by its
            // VERTEX entries, not nested around them.
            if (!section.empty() && section == name && c == 0 && value != "ENDSEC") {
                entities.push_back({value, {}});
                inside = true;
                continue;
            }
            if (inside && !entities.empty()) entities.back().values.emplace(c, value);
        }
        return entities;
    }
    // Names come in file order with repeats kept, so a layer declared twice shows up in the
    // comparison.
    std::vector<std::string> DeclaredLayerNames() const {
        std::vector<std::string> names;
        for (const Entity& e : Section("TABLES"))
            if (e.type == "LAYER" && !e.Get(2).empty() && e.Get(2) != "LAYER") names.push_back(e.Get(2));
        return names;
    }

    FakeProject project;
};

TEST_F(DxfWrite, LabelsStandBesideAndBelowThePoint) {
    project.points = {{L"P1", L"EDGE", L"", 1000, 2000, 30}};
    const CString height = L"0.5";
    ASSERT_EQ(Write(0, 1, 1 | 2 | 4, &height, 0), 1);
    std::vector<std::array<double, 2>> at;
    std::vector<std::string> texts;
    for (const Entity& e : Section("ENTITIES"))
        if (e.type == "TEXT") {
            at.push_back({e.Real(10), e.Real(20)});
            texts.push_back(e.Get(1));
            EXPECT_EQ(e.Get(40), " 0.5");
        }
    ASSERT_EQ(at.size(), 3u);
    EXPECT_EQ(texts, (std::vector<std::string>{"P1", "EDGE", "30.000"}));
    // With height 0.5, the texts start a quarter height to the right (0.125) and each line is 1.25
    // heights (0.625) below the last. The description comes before the elevation.
    const double expected[3][2] = {{1000.125, 2000}, {1000.125, 1999.375}, {1000.125, 1998.75}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(at[i][0], expected[i][0]);
        EXPECT_DOUBLE_EQ(at[i][1], expected[i][1]);
    }
    // The header takes the height without the leading blank that the TEXT entities carry.
    EXPECT_NE(Text().find(" 9\n$PDSIZE\n 40\n0.5\n"), std::string::npos);
    EXPECT_TRUE(Text().ends_with(" 0\nEOF"));
}

TEST_F(DxfWrite, LayerNamesFromTheFeatureLibrary) {
    // The slash becomes an underscore and the accented letter an escape, while the dot stays. Of a
    // style's two numbers, the POINT takes the first as its colour.
    project.styles = {{L"AB", {L"A/B", 3, 4}}, {L"CAFE", {L"caf\u00e9", 1, 2}}, {L"DOT", {L"x.y", 5, 6}}};
    project.declared = {L"A/B", L"A/B", L"x.y", L"has blank"};
    // NONE has no style, so that point falls back to layer DEFAULT with colour 0.
    project.points = {{L"1", L"AB", L"", 1, 1, 1},
                      {L"2", L"NONE", L"", 2, 2, 2},
                      {L"3", L"cafe", L"", 3, 3, 3},
                      {L"4", L"DOT", L"", 4, 4, 4}};
    const CString height = L"1\n 0\nEOF";
    ASSERT_EQ(Write(0, 1, 0, &height, 0), 1);
    std::vector<std::pair<std::string, int>> layers;
    for (const Entity& e : Section("ENTITIES"))
        if (e.type == "POINT") layers.push_back({e.Get(8), std::stoi(e.Get(62))});
    EXPECT_EQ(layers, (std::vector<std::pair<std::string, int>>{
                          {"A_B", 3}, {"DEFAULT", 0}, {"caf\\U+00E9", 1}, {"x.y", 5}}));
    // Each declared once; names with a blank or a dot are used but not declared.
    EXPECT_EQ(DeclaredLayerNames(), (std::vector<std::string>{"DEFAULT", "A_B"}));
    // The height is written as the number read from the text, so its other lines cannot break the file.
    EXPECT_NE(Text().find("$PDSIZE\n 40\n1\n 0\nENDSEC\n"), std::string::npos);
    // The first "EOF" is also the last three characters, so nothing from the height text ended the
    // file early.
    EXPECT_EQ(Text().find("EOF"), Text().size() - 3);
}

TEST_F(DxfWrite, NotesAndIdsWithControlCharactersStayOnOneLine) {
    project.points = {{L"7", L"", L"two\nlines", 1, 1, 1}};
    ASSERT_EQ(Write(0, 1, 1 | 8, nullptr, 0), 1);
    std::vector<std::string> texts;
    for (const Entity& e : Section("ENTITIES"))
        if (e.type == "TEXT") texts.push_back(e.Get(1));
    // A raw line feed would split the value in two and put every later code and value out of step.
    EXPECT_EQ(texts, (std::vector<std::string>{"7", "two\\U+000Alines"}));
}

// Coordinates are written as the C library's "%f" writes them: six decimals, correctly rounded,
// half to even on an exact tie (0.0078125), the sign of a negative zero kept, every digit of a
// large number.
TEST_F(DxfWrite, CoordinatesAreWrittenAsPrintfWritesThem) {
    // 2.5e-7 and -4e-7 both round to zero, the second as "-0.000000", and 1e20 needs all 21 digits
    // before the point.
    const std::vector<std::array<double, 3>> coordinates = {
        {0.0078125, 2.5e-7, -4e-7}, {4000000.123456789, -1000.5, 1e20}, {0.1, 1234567.0000005, -0.0}};
    for (const auto& c : coordinates)
        project.points.push_back({L"1", L"", L"", c[0], c[1], c[2]});
    ASSERT_EQ(Write(0, 1, 0, nullptr, 0), 1);
    const auto printed = [](double v) {
        // Even the largest double needs fewer than 320 characters in this format.
        char text[400];
        std::snprintf(text, sizeof text, "%f", v);
        return std::string(text);
    };
    std::vector<std::string> written, expected;
    for (const Entity& e : Section("ENTITIES"))
        if (e.type == "POINT")
            for (int code : {10, 20, 30})
                written.push_back(e.Get(code));
    for (const auto& c : coordinates)
        for (double v : c)
            expected.push_back(printed(v));
    EXPECT_EQ(written, expected);
    EXPECT_EQ(expected[0], "0.007812") << "the outside reference rounds the tie to even";
}

TEST_F(DxfWrite, FigureArcsAreWrittenOneVertexPerDegree) {
    // A (straight), B (centre), C and D: the arc from A about B to C, then C and D once each.
    project.AddFigure(L"KERB", {{10, 0, 0}, {0, 0, 1}, {0, 10, 0}, {0, 20, 0}});
    // A single node makes no line, so only one POLYLINE is expected from the two figures.
    project.AddFigure(L"KERB", {{50, 50, 0}});
    ASSERT_EQ(Write(1, 0, 0, nullptr, 0), 1);
    const auto entities = Section("ENTITIES");
    std::vector<std::array<double, 2>> vertices;
    int polylines = 0;
    for (const Entity& e : entities) {
        if (e.type == "POLYLINE") {
            ++polylines;
            EXPECT_EQ(e.Get(70), "8");
        }
        if (e.type == "VERTEX") {
            vertices.push_back({e.Real(10), e.Real(20)});
            EXPECT_EQ(e.Get(70), "32");
        }
    }
    EXPECT_EQ(polylines, 1);
    // The quarter circle gives 90 vertices, at 0 to 89 degrees. C at 90 degrees and D are the two
    // others, and the centre B gets none.
    ASSERT_EQ(vertices.size(), 90u + 2u);
    EXPECT_NEAR(vertices[0][0], 10, 1e-9);
    for (int i = 0; i < 90; ++i)
        EXPECT_NEAR(std::hypot(vertices[i][0], vertices[i][1]), 10, 1e-6) << i;
    // Six decimals put each coordinate off by at most 5e-7, hence the tolerance of 1e-6 on
    // computed points.
    EXPECT_NEAR(vertices[1][1], 10 * std::sin(M_PI / 180), 1e-6);
    EXPECT_NEAR(vertices[90][1], 10, 1e-9);
    EXPECT_NEAR(vertices[91][1], 20, 1e-9);
}

TEST_F(DxfWrite, SmoothRunsAreWrittenAtTheCurveResolution) {
    // The spline library makes resolution + 1 steps a span: the first span from its smooth first
    // node, the second without its start.
    project.AddFigure(L"PATH", {{0, 0, 6}, {10, 5, 6}, {20, 0, 0}});
    ASSERT_EQ(Write(1, 0, 0, nullptr, 0), 1);
    std::vector<std::array<double, 2>> vertices;
    for (const Entity& e : Section("ENTITIES"))
        if (e.type == "VERTEX") vertices.push_back({e.Real(10), e.Real(20)});
    // Resolution 4 makes 5 steps a span: 6 vertices for the first span and 5 for the second. The
    // shared node (10, 5) appears once, at index 5.
    ASSERT_EQ(vertices.size(), 11u);
    EXPECT_EQ(vertices[0], (std::array<double, 2>{0, 0}));
    EXPECT_EQ(vertices[5], (std::array<double, 2>{10, 5}));
    EXPECT_EQ(vertices[10], (std::array<double, 2>{20, 0}));
    // Strictly growing eastings rule out repeated vertices and steps backwards.
    for (std::size_t i = 1; i < vertices.size(); ++i)
        EXPECT_GT(vertices[i][0], vertices[i - 1][0]) << i;
}

TEST_F(DxfWrite, ContoursAloneGiveTheirLayerAndPolylines) {
    // The surface library keeps its state between calls, so the test clears it at both ends to
    // stay apart from other tests.
    vfClearManager();
    vfSetContourInterval(2), vfSetMinElev(0), vfSetMaxElev(1000), vfSetFilterElev(0);
    ASSERT_EQ(qsAddListStart("Plane"), 1);
    // The square slopes so that elevation equals easting. With an interval of 2, the contour at
    // elevation 2 crosses it along easting 2.
    for (const auto& p : std::vector<std::array<double, 3>>{{0, 0, 0}, {4, 0, 4}, {4, 4, 4}, {0, 4, 0}})
        qsAddListPnt(p[0], p[1], p[2]);
    ASSERT_EQ(qsAddListEnd(), 1);
    project.surfaces = {"Plane"};
    ASSERT_EQ(Write(0, 0, 0, nullptr, 1), 1);
    EXPECT_EQ(DeclaredLayerNames(), (std::vector<std::string>{"DEFAULT", "CONTOUR"}));
    int contours = 0;
    for (const Entity& e : Section("ENTITIES"))
        if (e.type == "POLYLINE" && e.Get(8) == "CONTOUR") ++contours;
    // Elevations 0 and 4 fall on the square's edges, so the check asks for at least one contour,
    // not an exact number.
    EXPECT_GE(contours, 1);
    vfClearManager();
}

TEST_F(DxfWrite, AFailedWriteLeavesTheOldFile) {
    // The temporary stream closes at the end of this statement, so the old text is on disk before
    // the write starts.
    std::ofstream(root / "out.dxf") << "old";
    project.points = {{L"1", L"", L"", 1, 1, 1}};
    // Only the SyncFile step fails, as if the disk were full; 0 lets every other step go ahead.
    pl::sys::SetDurableFaultHook([](pl::sys::DurableStep step, const std::filesystem::path&) {
        return step == pl::sys::DurableStep::SyncFile ? ENOSPC : 0;
    });
    EXPECT_EQ(Write(0, 1, 1, nullptr, 0), 0);
    // The hook is not tied to this fixture, so it is removed before anything else writes a file.
    pl::sys::SetDurableFaultHook({});
    EXPECT_EQ(Text(), "old");
    // With the hook gone, a folder that does not exist must also be reported as 0.
    EXPECT_EQ(collection->GetDxf().Write(L"\\no\\such\\folder\\out.dxf", 0, 1, 0, nullptr, 0, nullptr, 0,
                                         nullptr, 0, nullptr, nullptr, 0),
              0);
}

TEST_F(DxfWrite, WrittenFilesReadBack) {
    project.styles = {{L"EDGE", {L"EDGES", 3, 4}}};
    project.points = {{L"P1", L"EDGE", L"note", 500, 600, 7}};
    project.AddFigure(L"EDGE", {{500, 600, 0}, {510, 600, 0}, {510, 610, 0}});
    ASSERT_EQ(Write(1, 1, 15, nullptr, 0), 1);
    ASSERT_EQ(collection->GetDxf().Read(model, L"\\out.dxf", nullptr), 1);
    // The layer carries the style's name EDGES, not the code EDGE that the point and the figure
    // were given.
    EXPECT_NE(Layer(L"EDGES", "out.dxf"), nullptr);
    EXPECT_NE(Layer(L"PNT_ID", "out.dxf"), nullptr);
}

} // namespace
