// The project's figures in the running program: their table, report, chain export, automap file
// and surface follow the program's settings and points, the active figure waits for the map view,
// and a figure deleted from the list is let go by the line command bar first.
#include "RunningAppSupport.h"
#include "outside/plsurface/SurfaceLibrary.h"
#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/cogo/CLineCmdBar.h"
#include "program/points/CDlgAutomapAttr.h"
#include "program/points/CEdFcfDoc.h"
#include "program/points/CFigureListDlg.h"
#include "program/points/CFigureServices.h"
#include "program/points/CFigures.h"
#include "program/projectmodel/AutomapCollectionQV.h"
#include "program/projectmodel/CFigureDrawingServices.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/projectmodel/SurfaceQV.h"
#include "program/projectmodel/SurfacesCollectionQV.h"
#include "program/projectmodel/SurfacesQV.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CSurveyUtilityBase.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CCgPointDB.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/FStream.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The demo's points: 1 and 2 CP, 3 TREE, 4 and 5 EP, 6 MH, each with an elevation.
class FigureWiringTest : public RunningAppTest {
protected:
    void TearDown() override {
        ModalResponders::Clear();
        RunningAppTest::TearDown();
    }
    CFigures& figures() { return *dynamic_cast<CFigures*>(CQuovaleDoc::Current()->GetFiguresBase()); }
    CSvPnts& store() { return *CQuovaleDoc::Current()->GetPoints(); }
    Pnt demoPoint(const wchar_t* id) {
        Pnt p;
        EXPECT_EQ(store().GetPnt(&p, id), 1) << CString(id).utf8();
        return p;
    }
    // A figure through the points, each joined by its command.
    FigInfo* figureOf(const std::vector<std::pair<Pnt, int>>& nodes) {
        FigInfo* figure = nullptr;
        for (const auto& [point, command] : nodes)
            figure = figures().AddPoint(point, command, nullptr, figure, 0);
        return figure;
    }
    std::string fileText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

// Loading the figure table brings each point's geometry in line with its vertex: a point on an arc
// becomes a curve point (2), in memory and in its record; the others stay points (1).
TEST_F(FigureWiringTest, LoadingTheFigureTableSetsThePointsGeometry) {
    ASSERT_NE(figureOf({{demoPoint(L"3"), CFigures::kStraight},
                        {demoPoint(L"4"), CFigures::kPointArc},
                        {demoPoint(L"5"), CFigures::kStraight}}),
              nullptr);
    ASSERT_EQ(store().GetPoint(L"4")->getPointGeometry(), 1);
    CFeatureCodeServices::Current().OpenFigures(store());
    EXPECT_EQ(store().GetPoint(L"3")->getPointGeometry(), 1);
    EXPECT_EQ(store().GetPoint(L"4")->getPointGeometry(), 2);
    EXPECT_EQ(store().GetPoint(L"5")->getPointGeometry(), 1);
    CCgPointDB& table = store().GetPointGroup()->GetTable();
    ASSERT_EQ(table.RecFind(L"4", nullptr), 1);
    CgPoint stored;
    table.RecGet(&stored);
    EXPECT_EQ(stored.getPointGeometry(), 2) << "the point's record is rewritten";
}

// The program's text-file setting chooses the automap file's encoding; the reader knows UTF-8 and
// UTF-16LE by their byte-order marks.
TEST_F(FigureWiringTest, TheAutomapFileIsWrittenInTheProgramsEncoding) {
    auto* library = dynamic_cast<CEdFcfDoc*>(CFigureServices::Current().GetFeatureLibrary());
    ASSERT_NE(library, nullptr);
    struct Case {
        UINT encoding;
        std::string mark;
    };
    for (const Case& c : {Case{3, "\xFF\xFE"}, Case{2, "\xEF\xBB\xBF"}}) {
        app.SetEncoding(c.encoding);
        ASSERT_EQ(library->GetAutomap().Save(), 1);
        const std::string text = fileText(demoProject() / "Demo_automap.csv");
        EXPECT_EQ(text.substr(0, c.mark.size()), c.mark) << "encoding " << c.encoding;
    }
}

// A chain names its points by code and id while the program's prefix-code setting is on.
TEST_F(FigureWiringTest, ChainsNameTheirPointsByCodeWhenTheSettingIsOn) {
    FigInfo* figure =
        figureOf({{demoPoint(L"4"), CFigures::kStraight}, {demoPoint(L"5"), CFigures::kStraight}});
    ASSERT_NE(figure, nullptr);
    auto chain = [&] {
        {
            FStream stream(L"\\chain.xml");
            figures().WriteFigureXml(stream, figure);
            EXPECT_EQ(stream.Close(), 1);
        }
        return fileText(device() / "chain.xml");
    };
    app.Settings().prefixCode = 0;
    EXPECT_NE(chain().find(">4 5</Chain>"), std::string::npos) << chain();
    app.Settings().prefixCode = 1;
    EXPECT_NE(chain().find(">EP4 EP5</Chain>"), std::string::npos) << chain();
}

// The area line of a closed figure's report is in square feet and acres in a feet project: a
// square 100 ft a side holds 10000 sq ft, 10000 / 43560 = 0.2296 ac.
TEST_F(FigureWiringTest, AClosedFiguresAreaIsReportedInTheProjectsUnit) {
    auto corner = [](const wchar_t* id, double e, double n) {
        Pnt p(e, n, 0);
        p.idTxt = id;
        return p;
    };
    FigInfo* square = figureOf({{corner(L"S1", 0, 0), CFigures::kStraight},
                                {corner(L"S2", 100, 0), CFigures::kStraight},
                                {corner(L"S3", 100, 100), CFigures::kStraight},
                                {corner(L"S4", 0, 100), CFigures::kStraight}});
    ASSERT_NE(square, nullptr);
    figures().CloseFigure(square);
    constexpr int kInternationalFeet = 2;
    app.UtilBase()->SetUnitLen(kInternationalFeet, 0);
    CString report;
    figures().GetSegmentInfo(report, square->firstNode);
    EXPECT_NE(report.Find(L"Area: 10000.000 sq ft (0.2296 ac)"), -1) << report.utf8();
}

// With the memory warning armed, a check for more memory than is free warns once.
TEST_F(FigureWiringTest, TheFigureLoadsMemoryCheckIsTheApplications) {
    ASSERT_EQ(app.IsMemoryWarningArmed(), 1);
    int warnings = 0;
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        ++warnings;
        d.EndDialog(IDOK);
    });
    CFigureServices::Current().CheckFreeMemory(1e12);
    EXPECT_EQ(warnings, 1);
}

// The automap list's questions and its chosen code: "PromptNewDesc" is the program's setting and
// the chosen code goes into the measuring bar.
TEST_F(FigureWiringTest, TheAutomapListReadsTheSettingAndSetsTheMeasuringBarsCode) {
    CFigureServices& services = CFigureServices::Current();
    for (const int prompt : {1, 0}) {
        app.Settings().promptNewDesc = prompt;
        EXPECT_EQ(services.GetSetting(L"PromptNewDesc", 1 - prompt), prompt);
    }
    services.SetCurrentCode(L"TREE");
    EXPECT_EQ(app.GetCurrentCode(), CString(L"TREE"));
}

// Leaving a code's points out of surfaces in its attributes rebuilds the current surface of the
// project's points without them.
TEST_F(FigureWiringTest, ACodeLeftOutOfSurfacesRebuildsTheCurrentSurface) {
    auto* design = dynamic_cast<LXDocQV*>(CQuovaleDoc::Current()->GetLXDocBase());
    ASSERT_NE(design, nullptr);
    auto* set = dynamic_cast<SurfacesQV*>(design->GetSurfaces().Find(CString(CLoadStr(16288))));
    ASSERT_NE(set, nullptr);
    auto* surface = dynamic_cast<SurfaceQV*>(set->GetSurfaces().Find(L"Point Database"));
    ASSERT_NE(surface, nullptr);
    app.SetCurrentSurface(CString::FromUtf8(surface->getNameChar()));
    surface->setFacesVisible();
    ASSERT_EQ(surface->UpdateDisplay(0, nullptr), 1);
    auto pointCount = [&] {
        int count = 0, length = 0;
        std::vector<double> xyz;
        std::vector<int> faces;
        if (!qsTinNew(surface->getNameChar()) || !qsGetPoints(&count, xyz, &length, faces)) return -1;
        return int(xyz.size() / 3);
    };
    ASSERT_EQ(pointCount(), 6);

    auto* library = dynamic_cast<CEdFcfDoc*>(CFigureServices::Current().GetFeatureLibrary());
    ASSERT_NE(library, nullptr);
    AutomapObjectQV* tree = library->GetAutomap().Find(L"TREE");
    ASSERT_NE(tree, nullptr);
    CDlgAutomapAttr attributes(library->GetAutomap());
    ModalResponders::AnswerDialogOfClass<CDlgAutomapAttr>([](CDialog& d) {
        TestHarness::Tap(&d, CDlgAutomapAttr::kSurface);
        TestHarness::Tap(&d, IDOK);
    });
    ASSERT_EQ(attributes.Edit(tree), IDOK);
    ASSERT_EQ(attributes.Apply(tree), 1);
    EXPECT_EQ(pointCount(), 5) << "the tree is left out";
}

// The active figure is drawn only into the map view, which the application has once it started.
class FigureDrawingBeforeTheViewTest : public FigureWiringTest {
protected:
    void beforeOpening() override {
        ASSERT_NE(CFigureDrawingServices::Current(), nullptr);
        viewBeforeStart = CFigureDrawingServices::Current()->HasView();
    }
    bool viewBeforeStart = true;
};

TEST_F(FigureDrawingBeforeTheViewTest, TheActiveFigureWaitsForTheMapView) {
    EXPECT_FALSE(viewBeforeStart);
    EXPECT_TRUE(CFigureDrawingServices::Current()->HasView());
}

// Deleting a figure from the list first takes it from the line command bar, whose node would
// otherwise point into the freed figure; a bar on another figure keeps its node.
TEST_F(FigureWiringTest, TheLineCommandBarLetsGoOfAFigureDeletedFromTheList) {
    FigInfo* doomed =
        figureOf({{demoPoint(L"1"), CFigures::kStraight}, {demoPoint(L"2"), CFigures::kStraight}});
    FigInfo* kept =
        figureOf({{demoPoint(L"4"), CFigures::kStraight}, {demoPoint(L"5"), CFigures::kStraight}});
    ASSERT_TRUE(doomed && kept);
    CMainFrame* frame = CMainFrame::Instance();
    auto* bar = dynamic_cast<CLineCmdBar*>(frame->GetBar(MainFrameBar::LineCommand));
    ASSERT_NE(bar, nullptr);
    auto deleteFromList = [&](FigInfo* figure) {
        ModalResponders::AnswerDialogOfClass<CFigureListDlg>([&](CDialog& d) {
            TestHarness::PumpUntilIdle();
            auto& list = static_cast<CFigureListDlg&>(d);
            const int row = list.RowOf(figure);
            ASSERT_GT(row, 0);
            list.GetGrid().SetSelectedRange(row, 0, row, CFigureListDlg::kVertices);
            ModalResponders::AnswerDialogOfClass<CPrompt>([](CDialog& box) { box.EndDialog(IDOK); });
            TestHarness::Tap(&list, CFigureListDlg::kDelete);
            d.EndDialog(IDCANCEL);
        });
        SegmentPnt* vertex = nullptr;
        FigInfo* chosen = nullptr;
        figures().SelectFigureDlg(&vertex, 1, &chosen);
    };

    frame->ActivateLineCommandBar(1, kept->firstNode);
    TestHarness::PumpUntilIdle();
    ASSERT_EQ(bar->GetNode(), kept->firstNode);
    const int doomedNumber = doomed->figNum;
    deleteFromList(doomed);
    ASSERT_EQ(figures().FindFigure(doomedNumber), nullptr) << "the list deleted the figure";
    EXPECT_EQ(bar->GetNode(), kept->firstNode);

    FigInfo* again =
        figureOf({{demoPoint(L"3"), CFigures::kStraight}, {demoPoint(L"6"), CFigures::kStraight}});
    ASSERT_NE(again, nullptr);
    bar->SetFigureNode(again->firstNode);
    ASSERT_EQ(bar->GetNode(), again->firstNode);
    deleteFromList(again);
    EXPECT_EQ(bar->GetNode(), nullptr);
    EXPECT_EQ(figures().FindFigure(kept->figNum), kept);
}

} // namespace

// A point renamed or deleted in the project changes the figures it is a vertex of, in memory and
// in the figure table the project loads again.
TEST_F(FigureWiringTest, ARenamedOrDeletedPointChangesItsFigures) {
    ASSERT_NE(figureOf({{demoPoint(L"3"), CFigures::kStraight},
                        {demoPoint(L"4"), CFigures::kStraight},
                        {demoPoint(L"5"), CFigures::kStraight},
                        {demoPoint(L"6"), CFigures::kStraight}}),
              nullptr);
    auto vertices = [&] {
        std::vector<std::vector<std::wstring>> ids;
        for (FigInfo* figure = figures().GetFirstFigure(); figure; figure = figure->next) {
            ids.emplace_back();
            for (SegmentPnt* v = figure->firstNode; v; v = v->next)
                ids.back().push_back(v->pnt.GetIdTxt().GetString());
        }
        return ids;
    };
    using Ids = std::vector<std::vector<std::wstring>>;
    ASSERT_EQ(store().RenamePoint(L"4", L"40"), 1);
    EXPECT_EQ(vertices(), (Ids{{L"3", L"40", L"5", L"6"}}));
    ASSERT_EQ(store().DeletePoint(store().GetPoint(L"6"), 0), 1);
    EXPECT_EQ(vertices(), (Ids{{L"3", L"40", L"5"}}));
    CFeatureCodeServices::Current().OpenFigures(store());
    EXPECT_EQ(vertices(), (Ids{{L"3", L"40", L"5"}})) << "the figure table holds the change";
}
