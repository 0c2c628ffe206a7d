// Picks in the running program's map: a tool's state reaches the map's pick operator, and a tap on
// a figure drawn over the design's surface reaches the tool that asked for figures.
#include "RunningAppSupport.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CQuovaleView.h"
#include "program/app/CSvPnts.h"
#include "program/cogo/CLineCmdBar.h"
#include "program/cogo/CPointTool.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/map/CBackGndServices.h"
#include "program/map/CBackgroundManager.h"
#include "program/points/CFigures.h"
#include "program/projectmodel/CgPointCollectionQV.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/projectmodel/SurfaceQV.h"
#include "program/projectmodel/SurfacesCollectionQV.h"
#include "program/projectmodel/SurfacesQV.h"
#include "program/ui/CMainFrame.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

namespace {

constexpr int kFigurePick = 3;
constexpr int kPointPick = 1;
constexpr int kPicked = 2382;

class FigureReceiver : public Object {
public:
    void toXml(FStream&) const override {}
    void InputCallback(int code, void* data, long, unsigned int) override {
        if (code == kPicked && data) picked = static_cast<SegmentPnt*>(data);
    }
    SegmentPnt* picked = nullptr;
};

class MapPickTest : public RunningAppTest {
protected:
    // Lists a file of the demo project's folder as its second background document.
    void addBackground(const std::string& file) {
        const std::filesystem::path ini = demoProject() / "Demo.ini";
        std::ifstream in(ini, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const std::string own = "Conf00=\n";
        const size_t at = text.find(own);
        ASSERT_NE(at, std::string::npos);
        text.insert(at + own.size(), "File01=" + file + "\nConf01=\n");
        std::ofstream(ini, std::ios::binary) << text;
    }
    // The demo's LandXML surface drawn with its contours, TIN edges and faces.
    void showDemoSurface() {
        auto* design = dynamic_cast<LXDocQV*>(CQuovaleDoc::Current()->GetLXDocBase());
        ASSERT_NE(design, nullptr);
        auto* set = dynamic_cast<SurfacesQV*>(design->GetSurfaces().Find(L"LandXML Surfaces"));
        ASSERT_NE(set, nullptr);
        auto* surface = dynamic_cast<SurfaceQV*>(set->GetSurfaces().Find(L"Demo ground"));
        ASSERT_NE(surface, nullptr);
        surface->setLinesVisible();
        surface->setEdgesVisible();
        surface->setFacesVisible();
        ASSERT_EQ(surface->UpdateDisplay(1, nullptr), 1);
    }
    // The map centred on the point, width metres wide.
    void zoomTo(const Pnt& at, float width) {
        NDCModel* model = app.GetNDCModel();
        const float x = float(model->LocalEasting(at.east)), y = float(model->LocalNorthing(at.north));
        app.GetNDCView()->SetCamera(plg::Point{x, y, 1000}, plg::Point{x, y, 0}, width, width);
    }
    // The screen point of a project point in the map.
    POINT onScreen(const Pnt& at) {
        NDCModel* model = app.GetNDCModel();
        plg::Point pixel{};
        plg::ComputeCoordinates(app.GetNDCView()->GetSceneKey(), "world",
                                {float(model->LocalEasting(at.east)), float(model->LocalNorthing(at.north)),
                                 float(model->LocalElevation(at.elev))},
                                "local pixels", pixel);
        POINT screen{int(pixel.x + 0.5f), int(pixel.y + 0.5f)};
        ::ClientToScreen(CQuovaleView::Instance()->GetSafeHwnd(), &screen);
        return screen;
    }
};

TEST_F(MapPickTest, AToolStateSetsTheMapPickAndClearingItGivesThePointPickBack) {
    CMainFrame* frame = CMainFrame::Instance();
    CQuovaleView* view = CQuovaleView::Instance();
    ASSERT_TRUE(frame && view);
    FigureReceiver receiver;
    frame->SetToolState(kFigurePick, &receiver);
    EXPECT_EQ(view->GetPickMode(), kFigurePick);
    frame->ClearToolState();
    EXPECT_EQ(view->GetPickMode(), kPointPick);
}

TEST_F(MapPickTest, AFigureOverTheSurfaceIsPickedByATapOnItsSide) {
    auto* figures = dynamic_cast<CFigures*>(CQuovaleDoc::Current()->GetFiguresBase());
    ASSERT_NE(figures, nullptr);
    // Inside the demo ground (N 10000 to 10040, E 5000 to 5040), 0.67 m south of its 102 m contour
    // (N 10010.67 from E 5013.3 to 5026.7).
    Pnt a(5010, 10010, 0), b(5030, 10010, 0);
    a.idTxt = L"F1";
    b.idTxt = L"F2";
    FigInfo* figure = figures->AddPoint(a, CFigures::kStraight, nullptr, nullptr, 0);
    figures->AddPoint(b, CFigures::kStraight, nullptr, figure, 0);
    ASSERT_NE(figure, nullptr);
    showDemoSurface();
    FigureReceiver receiver;
    CMainFrame::Instance()->SetToolState(kFigurePick, &receiver);
    zoomTo(Pnt(5020, 10010.4, 0), 10);
    // Nearer the contour than the figure.
    const POINT tap = onScreen(Pnt(5020, 10010.4, 0));
    TestHarness::StylusDown(tap);
    TestHarness::StylusUp(tap);
    TestHarness::PumpUntilIdle();
    ASSERT_NE(receiver.picked, nullptr) << "the tap reached no figure";
    EXPECT_EQ(receiver.picked->owner, figure);
    EXPECT_EQ(CMainFrame::Instance()->GetPickedFigure(), receiver.picked)
        << "the frame keeps the picked figure";
}

// A figure's code segment holds the point group it is drawn under, so that a pick on the figure
// leads to the group however deep the segment lies.
TEST_F(MapPickTest, AFiguresCodeSegmentLeadsBackToThePointGroup) {
    auto* figures = dynamic_cast<CFigures*>(CQuovaleDoc::Current()->GetFiguresBase());
    ASSERT_NE(figures, nullptr);
    Pnt a(5010, 10010, 0), b(5030, 10010, 0);
    a.idTxt = L"F1";
    b.idTxt = L"F2";
    FigInfo* figure = figures->AddPoint(a, CFigures::kStraight, nullptr, nullptr, 0);
    figures->AddPoint(b, CFigures::kStraight, nullptr, figure, 0);
    ASSERT_TRUE(figure && figure->firstNode && figure->firstNode->ndcKey != 0);
    plg::OpenSegmentByKey(plg::ShowOwner(figure->firstNode->ndcKey));
    void* owner = nullptr;
    const bool held = plg::ShowUserIndex(0, &owner);
    plg::CloseSegment();
    EXPECT_TRUE(held);
    EXPECT_EQ(owner, static_cast<void*>(CQuovaleDoc::Current()->GetPoints()->GetPointGroup()));
}

// The main view keeps where the last tap was and the point it picked.
TEST_F(MapPickTest, TheMainViewKeepsTheTapsPlaceAndItsPoint) {
    CQuovaleView* view = CQuovaleView::Instance();
    CgPoint* tree = CQuovaleDoc::Current()->GetPoints()->GetPoint(L"3");
    ASSERT_TRUE(view && tree);
    const Pnt at(tree->getEasting(), tree->getNorthing(), tree->getElevation());
    zoomTo(at, 20);
    const POINT tap = onScreen(at);
    TestHarness::StylusDown(tap);
    TestHarness::StylusUp(tap);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(view->GetPickedPoint(), tree);
    EXPECT_NEAR(view->GetTapPosition().x, tap.x, 1);
    EXPECT_NEAR(view->GetTapPosition().y, tap.y, 1);
}

// The demo project with the drawing of tests/data/app beside it as a second layer: its points
// stand at E 5040 N 9965 and E 5060 N 10110, its line runs from E 5120 N 10000 to E 5130 N 10060.
class DrawingPointPickTest : public MapPickTest {
protected:
    void beforeOpening() override {
        std::filesystem::copy_file(std::filesystem::path(PL_TEST_DATA) / "app" / "site-drawing.dxf",
                                   demoProject() / "site-drawing.dxf");
        addBackground("site-drawing.dxf");
    }
    void tapDrawingLine() {
        const Pnt middle(5125, 10030, 0);
        zoomTo(middle, 20);
        const POINT tap = onScreen(middle);
        TestHarness::StylusDown(tap);
        TestHarness::StylusUp(tap);
        TestHarness::PumpUntilIdle();
    }
    CPointTool* pointTool() {
        return dynamic_cast<CPointTool*>(CMainFrame::Instance()->GetBar(MainFrameBar::PointTool));
    }
    static bool enabled(CPointTool& bar, UINT id) {
        CWnd* button = bar.GetDlgItem(int(id));
        return button && button->IsWindowVisible() && button->IsWindowEnabled();
    }
    // The buttons a foreign point's bar offers, shown and enabled, and those it does not.
    void expectForeignButtons(CPointTool& bar) {
        using T = CPointTool;
        for (UINT id : std::initializer_list<UINT>{T::kStore, T::kInverse, T::kZoom, T::kStake, T::kClose})
            EXPECT_TRUE(enabled(bar, id)) << id;
        for (UINT id : std::initializer_list<UINT>{T::kChoose, T::kNewPoint, T::kEdit, T::kDelete, T::kOffset,
                                                   T::kDraw, T::kSeed, T::kPrevious, T::kNext, T::kIdField})
            EXPECT_FALSE(enabled(bar, id)) << id;
    }
};

TEST_F(DrawingPointPickTest, ATappedDrawingPointReachesThePointToolBarAsADrawingsPoint) {
    const Pnt at(5040, 9965, 0);
    zoomTo(at, 20);
    const POINT tap = onScreen(at);
    TestHarness::StylusDown(tap);
    TestHarness::StylusUp(tap);
    TestHarness::PumpUntilIdle();
    CMainFrame* frame = CMainFrame::Instance();
    ASSERT_EQ(frame->GetUIMode(), CPointTool::kUIMode) << "the tap did not start the point tool bar";
    CPointTool* bar = pointTool();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetRole(), CPointTool::kDrawingPoint);
    EXPECT_EQ(bar->IsValid(), 1);
    EXPECT_NEAR(bar->GetPnt().east, 5040, 1e-6);
    EXPECT_NEAR(bar->GetPnt().north, 9965, 1e-6);
    EXPECT_EQ(bar->GetPrompt(), CString(CLoadStr(23853)));
    EXPECT_EQ(TestHarness::Text(bar, CPointTool::kStore), CString(CLoadStr(23865)));
    expectForeignButtons(*bar);
}

// A tap on the drawing's line selects it as the layer's figure, which starts the line command bar
// on it; a tool that asked for a figure receives it.
TEST_F(DrawingPointPickTest, ATappedDrawingLineStartsTheLineCommandBarOnIt) {
    tapDrawingLine();
    CMainFrame* frame = CMainFrame::Instance();
    ASSERT_EQ(frame->GetUIMode(), CLineCmdBar::kUIMode) << "the tap did not start the line command bar";
    auto* bar = dynamic_cast<CLineCmdBar*>(frame->GetBar(MainFrameBar::LineCommand));
    ASSERT_TRUE(bar && bar->GetNode() && bar->GetNode()->next && bar->GetNode()->owner);
    EXPECT_EQ(bar->GetNode()->owner->figType, CLineCmdBar::kDrawingFigure);
    EXPECT_NEAR(bar->GetNode()->pnt.east, 5120, 1e-6);
    EXPECT_NEAR(bar->GetNode()->next->pnt.north, 10060, 1e-6);
}

TEST_F(DrawingPointPickTest, ATappedDrawingLineGoesToAToolThatAsksForAFigure) {
    FigureReceiver receiver;
    CMainFrame::Instance()->SetToolState(kFigurePick, &receiver);
    tapDrawingLine();
    ASSERT_NE(receiver.picked, nullptr) << "the figure tool received nothing";
    EXPECT_EQ(receiver.picked->owner->figType, CLineCmdBar::kDrawingFigure);
    CMainFrame::Instance()->ClearToolState();
}

TEST_F(DrawingPointPickTest, APointOfAnotherCollectionGetsTheSameBarUnderItsOwnName) {
    CgPointsQV other(nullptr);
    CgPoint point(&other);
    point.setName(L"B7");
    point.setCode(L"HYD");
    point.setEasting(5010);
    point.setNorthing(10030);
    CMainFrame::Instance()->SetCurrentPoint(&point, nullptr);
    TestHarness::PumpUntilIdle();
    CPointTool* bar = pointTool();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(CMainFrame::Instance()->GetUIMode(), CPointTool::kUIMode);
    EXPECT_EQ(bar->GetRole(), CPointTool::kOtherPoint);
    EXPECT_NE(bar->GetPrompt().Find(L"B7"), -1) << bar->GetPrompt().utf8();
    EXPECT_EQ(TestHarness::Text(bar, CPointTool::kStore), CString(CLoadStr(23866)));
    expectForeignButtons(*bar);
    bar->RunCommand(CPointTool::kClose);
    TestHarness::PumpUntilIdle();
}

// The demo project with a second LandXML document as a background layer: its one point stands
// at E 5080 N 10080, away from the project's points.
class BackgroundPointPickTest : public MapPickTest {
protected:
    void beforeOpening() override {
        std::ofstream(demoProject() / "site-points.xml", std::ios::binary)
            << "<?xml version=\"1.0\"?>\n<LandXML version=\"1.2\"><CgPoints name=\"Site\">"
               "<CgPoint name=\"BG1\" code=\"HYD\">10080 5080 101.5</CgPoint></CgPoints></LandXML>\n";
        addBackground("site-points.xml");
    }
    CgPointsQV* backgroundGroup() {
        CBackgroundManager* documents = CBackGndServices::Current().GetBackgroundManager();
        return documents && documents->GetPointGroupCount() == 1 ? documents->GetPointGroup(0) : nullptr;
    }
};

TEST_F(BackgroundPointPickTest, TheLayersPointIsDrawnAndATapPicksIt) {
    CgPointsQV* group = backgroundGroup();
    ASSERT_NE(group, nullptr) << "the layer's points were not read";
    CgPoint* point = nullptr;
    ASSERT_EQ(group->GetPointMap().Lookup(L"BG1", point, CgPointCollectionQV::kExact), 1);
    ASSERT_NE(point->getNDCkey(), 0) << "the point has no marker";
    EXPECT_EQ(plg::ShowKeyType(point->getNDCkey()), "marker");
    EXPECT_EQ(plg::ShowOwner(point->getNDCkey()), group->getNDCkey()) << "drawn into its group's segment";
    const Pnt at(5080, 10080, 101.5);
    zoomTo(at, 20);
    const POINT tap = onScreen(at);
    TestHarness::StylusDown(tap);
    TestHarness::StylusUp(tap);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(CQuovaleView::Instance()->GetPickedPoint(), point);
}

TEST_F(BackgroundPointPickTest, UnloadingTheGroupTakesItsPointsOffTheMap) {
    CgPointsQV* group = backgroundGroup();
    ASSERT_NE(group, nullptr);
    const plg::Key segment = group->getNDCkey();
    ASSERT_NE(segment, 0);
    group->CacheUnload();
    EXPECT_EQ(plg::ShowKeyStatus(segment), "invalid");
    EXPECT_EQ(group->getNDCkey(), 0);
    EXPECT_EQ(group->isLoadedNDC(), 0u);
}

} // namespace
