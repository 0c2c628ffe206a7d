// The running program answers what the models below the points and the map's bars ask of the
// subsystems above them: a design object's and a drawing's figure records go into the open demo
// project's figures, a drawing layer and the measuring bar's code find their definitions in the
// demo's feature list (CP, EP, MH, TREE), and the map bars read the controller's set-up.
#include "RunningAppSupport.h"
#include "program/app/CQuovaleDoc.h"
#include "program/map/CMapBarServices.h"
#include "program/points/CFigureServices.h"
#include "program/points/CStorePointServices.h"
#include "program/projectmodel/CDesignFigureServices.h"
#include "program/projectmodel/DXFObjectQV.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CFiguresBase.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FigInfo.h"

namespace {

// The tests fetch a service through its static Current() and call it as the model code would, then
// compare the answer with the running program's document or controller. A figure is built point by
// point: the first add passes a null figure and gets a new record, the second passes that record
// back, and after SaveFigure the record must be in the project's linked list of figures. The code
// and set-up tests write state on one object and read it through another, so the write has to come
// first.
class ModelFigureHandlersTest : public RunningAppTest {
protected:
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value; when the id is
    // not found the test is marked failed but goes on with the point as it stands.
    static Pnt demoPoint(const wchar_t* id) {
        Pnt point;
        EXPECT_EQ(CFigureServices::Current().GetPoint(id, point), 1) << "a point of the demo project";
        return point;
    }
    // Compares addresses, not contents, so an equal copy of the figure in the list would not
    // count. An empty list gives false.
    static bool listed(const CFiguresBase& figures, const FigInfo* figure) {
        for (const FigInfo* f = figures.GetFirstFigure(); f; f = f->next)
            if (f == figure) return true;
        return false;
    }
};

TEST_F(ModelFigureHandlersTest, ADesignObjectsFigureJoinsTheOpenProjectsFigures) {
    CDesignFigureServices& store = CDesignFigureServices::Current();
    CFiguresBase* figures = store.GetFigures();
    ASSERT_NE(figures, nullptr);
    EXPECT_EQ(figures, CQuovaleDoc::Current()->GetFiguresBase());
    FigInfo* figure = store.AddPoint(demoPoint(L"1"), CDesignFigureServices::kStraight, nullptr);
    ASSERT_NE(figure, nullptr);
    // Getting the same pointer back shows that the second point extended the record instead of
    // starting another; the node count of 2 below confirms it.
    EXPECT_EQ(store.AddPoint(demoPoint(L"2"), CDesignFigureServices::kStraight, figure), figure);
    store.SaveFigure(figure, 0);
    EXPECT_EQ(figure->nodeCount, 2);
    EXPECT_TRUE(listed(*figures, figure));
}

TEST_F(ModelFigureHandlersTest, ADrawingsFigureRecordJoinsTheFiguresWithItsLayersCode) {
    CDxfStoreServices& store = CDxfStoreServices::Current();
    FeatureControl* edge = store.FindFeature(L"EP");
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->code, CString(L"EP"));
    FigInfo* figure = store.AddFigurePoint(demoPoint(L"1"), CDesignFigureServices::kStraight, edge, nullptr);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(store.AddFigurePoint(demoPoint(L"2"), CDesignFigureServices::kStraight, edge, figure), figure);
    store.SaveFigure(figure);
    EXPECT_EQ(figure->nodeCount, 2);
    EXPECT_EQ(figure->feature, edge);
    EXPECT_TRUE(listed(*CQuovaleDoc::Current()->GetFiguresBase(), figure));
}

TEST_F(ModelFigureHandlersTest, TheMeasuringBarsCodeGivesTheDrawingItsDefinition) {
    CDxfStoreServices& store = CDxfStoreServices::Current();
    // The code is set to empty explicitly, so the result does not depend on what the bar held
    // before.
    CStorePointServices::Current().SetCurrentCode(L"");
    EXPECT_EQ(store.CurrentCodeFeature(), nullptr) << "no code, no definition";
    CStorePointServices::Current().SetCurrentCode(L"MH");
    FeatureControl* manhole = store.CurrentCodeFeature();
    ASSERT_NE(manhole, nullptr);
    EXPECT_EQ(manhole->code, CString(L"MH"));
    // MH was found just before, so a definition kept from the last lookup would show up here as a
    // non-null answer.
    CStorePointServices::Current().SetCurrentCode(L"NOSUCH");
    EXPECT_EQ(store.CurrentCodeFeature(), nullptr) << "an unknown code takes no default definition";
}

TEST_F(ModelFigureHandlersTest, TheMapBarsReadTheControllersStationBacksightAndOrientation) {
    CMapBarServices& bars = CMapBarServices::Current();
    COrientate setup;
    setup.SetStationPoint(L"1");
    setup.SetBacksightPoint(L"2");
    app.GetTraverseCtrl()->SetSetup(setup);
    Pnt station, backsight;
    ASSERT_EQ(bars.GetSetupPoints(station, backsight), 1);
    EXPECT_EQ(station.idTxt, CString(L"1"));
    EXPECT_EQ(backsight.idTxt, CString(L"2"));
    Pnt occupied;
    ASSERT_EQ(bars.GetStationPnt(occupied), 1);
    EXPECT_EQ(occupied.idTxt, CString(L"1"));
    EXPECT_EQ(bars.IsOriented(), 0) << "no orientation, height or backsight observation yet";

    setup.UpdateOrientation();
    setup.m_backsightShot.InitShot(10.0, 90.0, 53.85, 0.0);
    // All three flags are raised together, so the test tells none of them from all of them, not
    // which one is missing.
    setup.m_orientationSet = setup.m_heightSet = setup.m_backsightObserved = 1;
    app.GetTraverseCtrl()->SetSetup(setup);
    EXPECT_EQ(bars.IsOriented(), 1);
}

} // namespace
