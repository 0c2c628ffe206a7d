// Picks in the running program's map: a tool's state reaches the map's pick operator, and a tap on
// a figure drawn over the design's surface reaches the tool that asked for figures.
#include "RunningAppSupport.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CQuovaleView.h"
#include "program/map/NDCModel.h"
#include "program/map/NDCView.h"
#include "program/points/CFigures.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/projectmodel/SurfaceQV.h"
#include "program/projectmodel/SurfacesCollectionQV.h"
#include "program/projectmodel/SurfacesQV.h"
#include "program/ui/CMainFrame.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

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
}

} // namespace
