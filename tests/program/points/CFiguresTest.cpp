#include "PointsTestSupport.h"

#include "platform/framework/TestHarness.h"
#include "program/points/CFigures.h"
#include "program/projectmodel/AutomapCollectionQV.h"
#include "shared-library/model/FStream.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"
#include "shared-library/model/SegmentRec.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/ReadOnlyFolder.h"

#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <tuple>

namespace {

using Record = std::tuple<int, int, int, std::string>; // figure, vertex, type, point id

std::vector<Record> vertices(const CFigures& figures) {
    std::vector<Record> out;
    for (const FigInfo* h = figures.GetFirstFigure(); h; h = h->next)
        for (const SegmentPnt* v = h->firstNode; v; v = v->next)
            out.emplace_back(h->figNum, v->nodeNum, v->nodeType, v->pnt.idTxt.utf8());
    std::sort(out.begin(), out.end());
    return out;
}

std::string run(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

} // namespace

class FiguresTest : public PointsTest {
protected:
    FiguresTest() {
        writeBytes("Site_automap.csv", "KEY\nFENCE,Wire fence,,,,,,,,,,1\nCURB,Kerb,,,,,,,,,,1\n");
        library.LoadAutomapFile(device("Site_automap.csv"));
        services.library = &library;
        const std::tuple<const wchar_t*, double, double, double> points[] = {
            {L"A", 0, 0, 10},  {L"B", 10, 0, 11}, {L"C", 15, 5, 12}, {L"D", 20, 0, 13},
            {L"E", 25, 0, 14}, {L"F", 30, 0, 15}, {L"G", 0, 50, 16}, {L"H", 10, 55, 17}};
        for (const auto& [id, e, n, z] : points)
            services.addPoint(id, e, n, z);
        EXPECT_EQ(figures.OpenFigureDB(device("Site.dbf")), 1);
    }
    ~FiguresTest() override { figures.GetFigureDB().DBClose(); }

    // The vertices another figures object loads from the table; the table opens once at a time,
    // so the test's own figures are loaded again afterwards.
    std::vector<Record> reloaded() {
        figures.GetFigureDB().DBClose();
        CFigures target;
        EXPECT_EQ(target.OpenFigureDB(device("Site.dbf")), 1);
        std::vector<Record> out = vertices(target);
        target.GetFigureDB().DBClose();
        EXPECT_EQ(figures.OpenFigureDB(device("Site.dbf")), 1);
        return out;
    }

    const Pnt& p(const wchar_t* id) { return services.points[CString(id)]; }
    FeatureControl* code(const wchar_t* c) { return library.FindFeatNotDefault(c); }
    // A figure of the points, straight from one to the next.
    FigInfo* figureOf(std::initializer_list<const wchar_t*> ids, FeatureControl* feature = nullptr) {
        FigInfo* f = nullptr;
        for (const wchar_t* id : ids)
            f = figures.AddPoint(p(id), CFigures::kStraight, feature, f, 0);
        return f;
    }
    // The series of stored points that builds one figure of every element kind and a smooth one.
    void storeSeries() {
        FigInfo* f = figures.AddPoint(p(L"A"), CFigures::kStraight, code(L"FENCE"), nullptr, 0);
        figures.AddPoint(p(L"B"), CFigures::kStraight, code(L"FENCE"), f, 0);
        figures.AddPoint(p(L"C"), CFigures::kPointArc, code(L"FENCE"), f, 0);
        figures.AddPoint(p(L"D"), CFigures::kStraight, code(L"FENCE"), f, 0);
        figures.AddPoint(p(L"E"), CFigures::kCentreArc, code(L"FENCE"), f, 1);
        figures.AddPoint(p(L"F"), CFigures::kStraight, code(L"FENCE"), f, 0);
        FigInfo* g = figures.AddPoint(p(L"G"), CFigures::kSmooth, code(L"CURB"), nullptr, 0);
        figures.AddPoint(p(L"H"), CFigures::kSmooth, code(L"CURB"), g, 0);
    }

    AutomapCollectionQV automapLibrary;

    CEdFcfDoc library{automapLibrary};
    CFigures figures;
};

TEST_F(FiguresTest, StoredPointsBuildTheVertexRecordsAndReloadTheSame) {
    storeSeries();
    const std::vector<Record> expected = {{1, 1, 0, "A"}, {1, 2, 0, "B"}, {1, 3, 3, "C"}, {1, 4, 0, "D"},
                                          {1, 5, 2, "E"}, {1, 6, 0, "F"}, {2, 1, 6, "G"}, {2, 2, 6, "H"}};
    EXPECT_EQ(vertices(figures), expected);
    FigInfo* fence = figures.FindFigure(1);
    ASSERT_NE(fence, nullptr);
    EXPECT_EQ(fence->grpNum, 1);
    EXPECT_EQ(fence->desc, L"FENCE");
    EXPECT_EQ(figures.FindFigure(2)->grpNum, 1) << "instances count per feature";

    EXPECT_EQ(reloaded(), expected);
    EXPECT_EQ(figures.FindFigure(1)->feature, code(L"FENCE"));
    EXPECT_EQ(figures.FindFigure(1)->desc, L"FENCE");
    EXPECT_EQ(services.geometries[L"C"], 2) << "an arc's middle point is a curve point";
    EXPECT_EQ(services.geometries[L"B"], 1);
}

TEST_F(FiguresTest, LoadingShowsProgressOverTheMainWindow) {
    storeSeries();
    TestHarness harness(240, 320);
    CDialog host;
    ASSERT_TRUE(TestHarness::CreateHost(host));
    app.m_pMainWnd = &host;
    const std::vector<Record> expected = vertices(figures);
    EXPECT_EQ(reloaded(), expected);
    app.m_pMainWnd = nullptr;
    host.DestroyWindow();
}

TEST_F(FiguresTest, OgrinfoReadsTheFigureTable) {
    ASSERT_TRUE(outside::Program("ogrinfo"));
    storeSeries();
    figures.GetFigureDB().DBFlush();
    const std::string out = run("ogrinfo -ro -al '" + host("Site_figures.dbf").string() + "' 2>&1");
    std::vector<Record> records;
    const std::regex feature(
        R"(FIG_NUM \(\w+\) = (\d+)\s+NODE_NUM \(\w+\) = (\d+)\s+NODE_TYPE \(\w+\) = (\d+)\s+)"
        R"(NODE_ID \(String\) = (\S+))");
    for (std::sregex_iterator it(out.begin(), out.end(), feature), end; it != end; ++it)
        records.emplace_back(std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3]), (*it)[4]);
    std::sort(records.begin(), records.end());
    EXPECT_EQ(records, vertices(figures)) << out;
}

// A figure table cut short opens with the nodes it holds whole; the user learns how many were
// lost, and the file stays as it is until a figure is stored.
TEST_F(FiguresTest, ATableCutShortTellsItsLostNodesAndStaysAsItIs) {
    storeSeries();
    figures.GetFigureDB().DBClose();
    std::string bytes = readBytes("Site_figures.dbf");
    ASSERT_GT(bytes.size(), 100u);
    bytes[4] = 10;                    // the header claims ten records, the file holds eight
    bytes.resize(bytes.size() - 100); // the end mark and most of the eighth
    writeBytes("Site_figures.dbf", bytes);
    services.messages.clear();

    CFigures cut;
    ASSERT_EQ(cut.OpenFigureDB(device("Site.dbf")), 1);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].Find(L" 3 "), -1) << services.messages[0].utf8();
    EXPECT_EQ(services.messages[0].Find(L"22228"), -1) << "the text is in the resources";
    EXPECT_EQ(vertices(cut).size(), 7u);
    cut.GetFigureDB().DBClose();
    EXPECT_EQ(readBytes("Site_figures.dbf"), bytes);
}

// A figure table that can only be read (a write-protected card: a read-only mount, which holds
// for the superuser too; else a file without write permission) opens with its figures and a word
// that nothing can be stored in it, as the point table does. The check runs in a child, whose
// mount goes with it.
TEST_F(FiguresTest, AReadOnlyTableIsToldAtOpen) {
    storeSeries();
    const std::vector<Record> stored = vertices(figures);
    figures.GetFigureDB().DBClose();
    services.messages.clear();
    const std::filesystem::path table = host("Site_figures.dbf");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!read_only::Protect(table.parent_path(), table)) _exit(3);
        CFigures readOnly;
        if (readOnly.OpenFigureDB(device("Site.dbf")) != 1) _exit(4);
        const bool told = services.messages.size() == 1 &&
                          services.messages[0].Find(L"can only be read") >= 0 &&
                          services.messages[0].Find(L"Site_figures.dbf") >= 0;
        if (!told) std::fprintf(stderr, "%zu messages\n", services.messages.size());
        _exit(!told ? 5 : vertices(readOnly) != stored ? 6 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    std::filesystem::permissions(table, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(FiguresTest, RefusedPointsAreToldAndChangeNothing) {
    CFigures::AddStatus status = CFigures::kAdded;
    EXPECT_EQ(figures.AddPoint(p(L"A"), CFigures::kNoLine, nullptr, nullptr, 0, &status), nullptr);
    EXPECT_EQ(status, CFigures::kNoCommand);
    EXPECT_EQ(figures.GetFigureCount(), 0);

    FigInfo* f = figures.AddPoint(p(L"A"), CFigures::kCentreArc, nullptr, nullptr, 0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->firstNode->nodeType, 0) << "a figure never starts with an arc vertex";
    EXPECT_EQ(f->feature, library.GetFeatNoCode());
    EXPECT_EQ(f->grpNum, 0);
    EXPECT_EQ(f->desc, L"");
    const struct {
        const wchar_t* id;
        int command;
        CFigures::AddStatus expected;
    } steps[] = {
        {L"A", CFigures::kStraight, CFigures::kRefused},  {L"A", CFigures::kSmooth, CFigures::kRefused},
        {L"A", CFigures::kPointArc, CFigures::kRefused},  {L"B", CFigures::kPointArc, CFigures::kAdded},
        {L"C", CFigures::kCentreArc, CFigures::kRefused}, {L"C", CFigures::kStraight, CFigures::kAdded},
        {L"D", CFigures::kCentreArc, CFigures::kAdded},
    };
    for (const auto& step : steps) {
        figures.AddPoint(p(step.id), step.command, nullptr, f, 0, &status);
        EXPECT_EQ(status, step.expected) << CString(step.id) << " " << step.command;
    }
    EXPECT_EQ(figures.GetVertexCount(f), 4);
    EXPECT_EQ(services.messages.size(), 4u) << "each refusal is told";
}

TEST_F(FiguresTest, NewNumbersStartAtTheLastFigureNumberAndRunOut) {
    for (int number : {5, 6, 8}) {
        services.lastFigure = number;
        EXPECT_EQ(figureOf({L"A", L"B"})->figNum, number);
    }
    services.lastFigure = 5;
    EXPECT_EQ(figureOf({L"A", L"B"})->figNum, 7);
    services.lastFigure = 0;
    EXPECT_EQ(figureOf({L"A", L"B"})->figNum, 1);

    services.lastFigure = CFiguresBase::kMaxFigureNumber;
    EXPECT_EQ(figureOf({L"A"})->figNum, CFiguresBase::kMaxFigureNumber);
    CFigures::AddStatus status = CFigures::kAdded;
    EXPECT_EQ(figures.AddPoint(p(L"A"), CFigures::kStraight, nullptr, nullptr, 0, &status), nullptr);
    EXPECT_EQ(status, CFigures::kNoNumberFree) << "no figure is given the number 0";
    EXPECT_EQ(services.messages.size(), 1u);
}

TEST_F(FiguresTest, ClosingNeedsThreeVertices) {
    FigInfo* two = figureOf({L"A", L"B"});
    figures.CloseFigure(two);
    EXPECT_EQ(figures.GetVertexCount(two), 2);
    EXPECT_EQ(two->closed, 0);
    EXPECT_EQ(services.messages.size(), 1u);

    FigInfo* three = figureOf({L"A", L"B", L"C"});
    figures.CloseFigure(three);
    EXPECT_EQ(figures.GetVertexCount(three), 4);
    EXPECT_EQ(three->closed, 1);
    EXPECT_EQ(three->status, 1);
    FigInfo* ends = figureOf({L"A", L"B", L"C", L"A"});
    figures.CloseFigure(ends);
    EXPECT_EQ(ends->closed, 1);
    EXPECT_EQ(figures.GetVertexCount(ends), 4);
}

TEST_F(FiguresTest, DeletingSegmentsSplitsOrDeletesFigures) {
    FigInfo* f = figureOf({L"A", L"B", L"C", L"D"}, code(L"FENCE"));
    figures.DeleteSegment(f->firstNode->next);
    EXPECT_EQ((std::vector<Record>{{1, 1, 0, "A"}, {1, 2, 0, "B"}, {2, 1, 0, "C"}, {2, 2, 0, "D"}}),
              vertices(figures));
    EXPECT_EQ(figures.FindFigure(2)->grpNum, 2);

    const std::vector<Record> split = vertices(figures);
    EXPECT_EQ(reloaded(), split) << "the table follows the split";

    figures.SetActiveFigure(2);
    EXPECT_EQ(figures.GetActiveFigure(), figures.FindFigure(2));
    figures.DeleteSegment(figures.FindFigure(2)->firstNode);
    EXPECT_EQ(figures.FindFigure(2), nullptr);
    EXPECT_EQ(figures.GetActiveFigure(), nullptr);

    services.answer = 0;
    figures.ConfirmDeleteSegment(figures.FindFigure(1)->firstNode);
    EXPECT_EQ(figures.GetVertexCount(figures.FindFigure(1)), 2) << "no keeps the figure";
    ASSERT_EQ(services.questions.size(), 1u);
    EXPECT_NE(services.questions[0].Find(L"Line A-B"), -1) << services.questions[0];
}

TEST_F(FiguresTest, DeletingAFigureAfterTheQuestion) {
    FigInfo* f = figureOf({L"A", L"B", L"C"});
    figures.SetActiveFigure(f->figNum);
    services.answer = 0;
    EXPECT_EQ(figures.ConfirmDeleteFigure(f), 0);
    EXPECT_EQ(figures.FindFigure(1), f);
    services.answer = 1;
    EXPECT_EQ(figures.ConfirmDeleteFigure(f), 1);
    EXPECT_EQ(figures.FindFigure(1), nullptr);
    EXPECT_EQ(figures.GetActiveFigure(), nullptr);
    EXPECT_EQ(services.lineCommand, CFigures::kNoLine) << "the active figure's line ends";
    ASSERT_EQ(services.questions.size(), 2u);
    EXPECT_EQ(services.questions[0], L"Delete the figure from A to C (2 segments)?");
    EXPECT_TRUE(reloaded().empty()) << "its records went from the table";
}

TEST_F(FiguresTest, DeletingAnArcSegmentTakesItsMiddleVertex) {
    FigInfo* f = figures.AddPoint(p(L"A"), CFigures::kStraight, nullptr, nullptr, 0);
    for (auto [id, command] : {std::pair{L"B", CFigures::kStraight},
                               {L"C", CFigures::kPointArc},
                               {L"D", CFigures::kStraight},
                               {L"E", CFigures::kStraight}})
        figures.AddPoint(p(id), command, nullptr, f, 0);
    figures.DeleteSegment(f->firstNode->next);
    EXPECT_EQ((std::vector<Record>{{1, 1, 0, "A"}, {1, 2, 0, "B"}, {2, 1, 0, "D"}, {2, 2, 0, "E"}}),
              vertices(figures));
}

TEST_F(FiguresTest, ARecordWhosePointWentIsSkippedAtLoading) {
    figureOf({L"A", L"B", L"C"});
    services.points.erase(L"B");
    EXPECT_EQ((std::vector<Record>{{1, 1, 0, "A"}, {1, 3, 0, "C"}}), reloaded());
    EXPECT_EQ(figures.FindFigure(1)->firstNode->next->pnt.idTxt, L"C");
}

// Records stored out of order, points shared between figures, a point that went and a record of
// no figure: the load follows the index, links each vertex to a copy of its point and takes each
// header from its figure's first node, whatever the later nodes hold.
TEST_F(FiguresTest, ALoadFollowsTheIndexAndTakesEachHeaderFromTheFirstNode) {
    struct Node {
        int figure, node, type;
        const wchar_t* id;
        const wchar_t* desc;
        const wchar_t* code;
        int group, status;
    };
    const Node stored[] = {{2, 3, 0, L"C", L"Other", L"FENCE", 9, 0},
                           {1, 2, 0, L"D", L"Wire", L"FENCE", 1, 1},
                           {2, 1, 0, L"A", L"Kerb line", L"CURB", 4, 0},
                           {0, 1, 0, L"E", L"", L"", 0, 0},
                           {1, 4, 0, L"B", L"Wire", L"FENCE", 1, 1},
                           {2, 2, SegmentPnt::kPointOnArc, L"B", L"Other", L"FENCE", 9, 0},
                           {1, 1, 0, L"B", L"Wire", L"FENCE", 1, 1},
                           {1, 3, 0, L"Z", L"Wire", L"FENCE", 1, 1},
                           {1, 5, 0, L"A", L"Wire", L"FENCE", 1, 1}};
    for (const Node& n : stored) {
        SegmentRec record;
        record.figNum = n.figure;
        record.nodeNum = n.node;
        record.nodeType = n.type;
        record.nodeId = n.id;
        record.desc = n.desc;
        record.code = n.code;
        record.grpNum = n.group;
        record.status = n.status;
        ASSERT_EQ(figures.GetFigureDB().RecAppend(record), 1);
    }
    figures.GetFigureDB().DBClose();
    CFigures loaded;
    ASSERT_EQ(loaded.OpenFigureDB(device("Site.dbf")), 1);

    // Each figure is put first in the list as it loads, so the higher number comes first.
    const FigInfo* kerb = loaded.GetFirstFigure();
    ASSERT_NE(kerb, nullptr);
    const FigInfo* wire = kerb->next;
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->next, nullptr);
    auto chain = [](const FigInfo* f) {
        std::vector<std::pair<int, std::string>> out;
        const SegmentPnt* before = nullptr;
        for (const SegmentPnt* v = f->firstNode; v; before = v, v = v->next) {
            EXPECT_EQ(v->prev, before);
            EXPECT_EQ(v->owner, f);
            out.emplace_back(v->nodeNum, v->pnt.idTxt.utf8());
        }
        return out;
    };
    using Chain = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(kerb->figNum, 2);
    EXPECT_EQ(chain(kerb), (Chain{{1, "A"}, {2, "B"}, {3, "C"}}));
    EXPECT_EQ(kerb->desc, L"Kerb line");
    EXPECT_EQ(kerb->feature, code(L"CURB"));
    EXPECT_EQ(kerb->grpNum, 4);
    EXPECT_EQ(kerb->status, 0);
    EXPECT_EQ(kerb->nodeCount, 3);
    EXPECT_EQ(kerb->closed, 0);
    EXPECT_EQ(kerb->firstNode->next->nodeType, SegmentPnt::kPointOnArc);

    EXPECT_EQ(wire->figNum, 1);
    EXPECT_EQ(chain(wire), (Chain{{1, "B"}, {2, "D"}, {4, "B"}, {5, "A"}})) << "Z went, so node 3 is skipped";
    EXPECT_EQ(wire->desc, L"Wire");
    EXPECT_EQ(wire->feature, code(L"FENCE"));
    EXPECT_EQ(wire->status, 1);
    EXPECT_EQ(wire->nodeCount, 4);
    EXPECT_EQ(wire->closed, 0) << "it ends on A, not on its first point B";

    // Every vertex holds the whole point it stands on, a point in two figures once in each.
    const SegmentPnt* sharedInKerb = kerb->firstNode->next;
    const SegmentPnt* sharedInWire = wire->firstNode;
    EXPECT_NE(&sharedInKerb->pnt, &sharedInWire->pnt);
    for (const SegmentPnt* v : {sharedInKerb, sharedInWire}) {
        EXPECT_EQ(v->pnt.cgPoint, p(L"B").cgPoint);
        EXPECT_EQ(v->pnt.east, 10);
        EXPECT_EQ(v->pnt.elev, 11);
    }
    // Figure 2 loads after figure 1: B ends as the arc's curve point.
    EXPECT_EQ(services.geometries[L"B"], 2);
    EXPECT_EQ(services.geometries[L"D"], 1);
    EXPECT_EQ(services.geometries.count(L"Z"), 0u);
    EXPECT_EQ(services.geometries.count(L"E"), 0u);
    loaded.GetFigureDB().DBClose();
    EXPECT_EQ(figures.OpenFigureDB(device("Site.dbf")), 1);
}

TEST_F(FiguresTest, SmoothingRewritesTheVertexTypes) {
    FigInfo* f = figureOf({L"A", L"B", L"C"});
    figures.SmoothFigure(f);
    EXPECT_EQ(CFigures::IsSmooth(f), 1);
    EXPECT_EQ((std::vector<Record>{{1, 1, 6, "A"}, {1, 2, 6, "B"}, {1, 3, 6, "C"}}), reloaded());
    f = figures.FindFigure(1);
    figures.UnsmoothFigure(f);
    EXPECT_EQ(CFigures::IsSmooth(f), 0);
}

TEST_F(FiguresTest, FiguresFollowTheLibraryWhenACodeGoesOrTheFileLoadsAgain) {
    services.figures = &figures;
    FigInfo* fence = figureOf({L"A", L"B"}, code(L"FENCE"));
    FigInfo* curb = figureOf({L"C", L"D"}, code(L"CURB"));
    library.DeleteCode(library.GetAutomap().Find(L"FENCE"));
    EXPECT_EQ(fence->feature, library.GetFeatNoCode()) << "no figure keeps a freed definition";
    ASSERT_EQ(library.LoadAutomapFile(device("Site_automap.csv")), 1);
    EXPECT_EQ(curb->feature, code(L"CURB"));
    EXPECT_EQ(fence->feature, library.GetFeatNoCode());
}

TEST_F(FiguresTest, LabelsNameTheFeatureAndInstance) {
    FigInfo* fence = figureOf({L"A", L"B"}, code(L"FENCE"));
    EXPECT_EQ(CFigures::GetFigureLabel(fence), L"FENCE:1");
    FigInfo* none = figureOf({L"A", L"B"});
    EXPECT_EQ(CFigures::GetFigureLabel(none), L"No description:0");
    EXPECT_EQ(CFigures::GetFigureLabel(nullptr), L"");
}
