/*
 * Runs the real main frame and map view in a test, with the services around them replaced.
 * MapBarTest creates the frame, lays a pane window in it, lets the app make the map view on that
 * pane, and the pane's paint handler passes the drawing on to the view. The service classes
 * install themselves when constructed and remove themselves when destroyed, so as members of the
 * fixture they cover the whole test. A test sets the fields of RecordingBarServices to choose its
 * answers and reads its lists to see what the bars asked for.
 */
#pragma once
// The main frame with the map's tool bars on a headless screen, the map view in the frame's pane,
// project points the survey utility finds by id, and a recording stand-in for what the bars reach
// outside the map.
#include "platform/framework/CPaintDC.h"
#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "platform/resources/ResourceLibrary.h"
#include "program/app/CQuovaleApp.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCRegistry.h"
#include "program/drawing/NDCView.h"
#include "program/map/C3DCtrlBar.h"
#include "program/map/CMapBarServices.h"
#include "program/map/CMapFrameNeighbours.h"
#include "program/map/CSelectLineToolbar.h"
#include "program/map/CSelectPointToolbar.h"
#include "program/map/CViewControlDlg.h"
#include "program/points/CFigures.h"
#include "program/survey/CSurveyUtilityServices.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMainFrameServices.h"
#include "shared-library/appbase/StkManagerBase.h"
#include "shared-library/computation/TscStat.h"
#include "shared-library/model/CgPoint.h"
#include "tests/support/Screens.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

class BarTestApp : public CQuovaleApp {
public:
    // Gives no state until a test sets hasSetup. RecordingBarServices has a flag of the same name
    // for its own answers; the two are independent, so a test that needs a setup on both sides
    // sets both.
    TscStat* GetState() override { return hasSetup ? &setup : nullptr; }
    StkManagerBase stake;
    TscStat setup;
    bool hasSetup = false;

protected:
    // Points at a member and allocates nothing, so the stake manager lives exactly as long as the
    // app object.
    void InstantiateStakeManager() override { m_pStakeManager = &stake; }
};

class BarFrameServices : public CMainFrameServices {
public:
    explicit BarFrameServices(CQuovaleApp& app) : app_(app) { Install(this); }
    ~BarFrameServices() override { Install(nullptr); }
    void StartUp() override { SetStarted(1); }
    int IsProjectOpened() override { return 1; }
    int HasProjectDoc() override { return 1; }
    int GetQuitWithoutQuestion() override { return 1; }
    int GetInstType() override { return 2; }
    // Told to both sides, so the frame services and the app agree on the orientation.
    void SetLandscape(int on) override {
        CMainFrameServices::SetLandscape(on);
        app_.SetLandscape(on);
    }

private:
    CQuovaleApp& app_;
};

// Project points by id.
class ProjectPoints : public CSurveyUtilityServices {
public:
    ProjectPoints() { Install(this); }
    ~ProjectPoints() override { Install(nullptr); }
    // The map holds borrowed pointers; the points filled in by AddPoint are owned by the fixture.
    CgPoint* GetPoint(const CString& id) override {
        auto it = byId.find(id);
        return it == byId.end() ? nullptr : it->second;
    }
    std::map<CString, CgPoint*> byId;
};

// Records what the bars ask of the rest of the program.
class RecordingBarServices : public CMapBarServices {
public:
    RecordingBarServices() { Install(this); }
    ~RecordingBarServices() override { Install(nullptr); }
    // Noted first and then passed on to the base class, so the tool is still set. ResetView and
    // OpenProgramMenu, by contrast, are only counted.
    void SetCameraTool(int tool) override {
        tools.push_back(tool);
        CMapBarServices::SetCameraTool(tool);
    }
    void ResetView() override { ++resets; }
    void OpenProgramMenu() override { ++menus; }
    CgPoint* BrowsePoint(int filter) override { return browsed; }
    // Only the coordinates offered are recorded, not the text passed with them; the answer is
    // whatever the test put in stored, null by default.
    CgPoint* StoreEnteredPoint(const Pnt& seed, const CString&) override {
        stores.push_back(seed);
        return stored;
    }
    // A point belongs to the project if its parent is the very object in project. SetUp sets that
    // to projectGroup, so a point made with layerGroup counts as foreign.
    int IsProjectPoint(const CgPoint* point) override {
        return point && point->getParent() == project ? 1 : 0;
    }
    CFigures* GetFigures() override { return figures; }
    void SetCurrentAlignment(Object* alignment) override { current = alignment; }
    Object* GetCurrentAlignment() override { return current; }
    std::vector<Object*> CollectAlignments() override { return alignments; }
    // Without a setup the outputs stay untouched, whereas GetStationPnt below fills its output in
    // either case and tells the difference by its result. The parameters hide the members of the
    // same name, hence this->.
    int GetSetupPoints(Pnt& station, Pnt& backsight) override {
        if (!hasSetup) return 0;
        station = this->station;
        backsight = this->backsight;
        return 1;
    }
    int GetStationPnt(Pnt& occupied) override {
        occupied = station;
        return hasSetup ? 1 : 0;
    }
    int IsOriented() override { return oriented; }

    std::vector<int> tools;
    int resets = 0, menus = 0;
    CgPoint* browsed = nullptr;
    CgPoint* stored = nullptr;
    std::vector<Pnt> stores;
    Object* project = nullptr;
    CFigures* figures = nullptr;
    Object* current = nullptr;
    std::vector<Object*> alignments;
    bool hasSetup = false;
    Pnt station, backsight;
    int oriented = 0;
};

// A point group: the project's own, or a background layer's.
class PointGroup : public Object {
public:
    void toXml(FStream&) const override {}
};

// The frame's pane, where the map view draws.
class MapPane : public CWnd {
public:
    MapPane() {
        MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
            // Made even when there is no view yet: constructing it validates the window, and
            // without that WM_PAINT would keep coming back.
            CPaintDC dc(this);
            if (view) view->DrawFrame(&dc);
            return 0;
        });
    }
    NDCView* view = nullptr;
};

class MapBarTest : public ::testing::Test {
public:
    explicit MapBarTest(Screen screen = kQuarterVga) : harness(screen.width, screen.height, screen.dpi) {}

    void SetUp() override {
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        ModalResponders::Clear();
        // Nobody is there to answer a dialog, so an unexpected one is ended instead of blocking
        // the run, and TearDown reports it as a failure.
        ModalResponders::SetEndUnanswered(true);
        plg::ResetEngine();
        NDCRegistry::Clear();
        // Has to come before the frame is created, because the frame gets its bars from these
        // neighbours. The call is virtual and made here, not in the constructor, so a derived
        // fixture's override is used.
        CFrameNeighbourServices::Install(&Neighbours());
        frame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(frame->Create(nullptr, L"Quovale"));
        app.SetMainFrame(frame.get());
        app.m_pMainWnd = frame.get();
        TestHarness::PumpUntilIdle();
        CRect client;
        frame->GetClientRect(&client);
        // The id AFX_IDW_PANE_FIRST is what makes the frame's layout treat this window as its main
        // pane and fit it into the space the bars leave. The size given here only lasts until
        // RecalcLayout below.
        ASSERT_TRUE(pane.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 0, client.Width(),
                                  client.Height(), frame->GetSafeHwnd(),
                                  reinterpret_cast<HMENU>(std::intptr_t(AFX_IDW_PANE_FIRST))));
        model = app.GetNDCModel();
        model->Reset();
        view = app.CreateMapView(pane.GetSafeHwnd());
        ASSERT_NE(view, nullptr);
        // From here on the pane's paint messages reach the view; until now they drew nothing.
        pane.view = view;
        app.SetStarted(1);
        services.project = &projectGroup;
        frame->RecalcLayout();
        TestHarness::PumpUntilIdle();
    }
    void TearDown() override {
        app.SetStarted(0);
        // The pane and the app let go of the view and the frame before the window is destroyed, so
        // messages sent during the destruction find no stale pointers there.
        pane.view = nullptr;
        app.SetMainFrame(nullptr);
        app.m_pMainWnd = nullptr;
        // A test may have closed the frame itself, in which case there is no window left to
        // destroy.
        if (frame->GetSafeHwnd()) frame->DestroyWindow();
        frame.reset();
        CFrameNeighbourServices::Install(nullptr);
        // Read before the Clear() below.
        for (const CString& what : ModalResponders::Unanswered())
            ADD_FAILURE() << "unanswered: " << what;
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
    }

    // The frame's neighbours that make the map's bars; a fixture with bars of its own gives its own.
    virtual CFrameNeighbourServices& Neighbours() { return mapNeighbours; }
    // This and the next three dereference the cast directly, so they can be used only when the
    // installed neighbours made a bar of exactly that class or one derived from it.
    CViewControlDlg& viewBar() {
        return *dynamic_cast<CViewControlDlg*>(frame->GetBar(MainFrameBar::ViewControl));
    }
    CSelectPointToolbar& pointBar() {
        return *dynamic_cast<CSelectPointToolbar*>(frame->GetBar(MainFrameBar::SelectPoint));
    }
    CSelectLineToolbar& lineBar() {
        return *dynamic_cast<CSelectLineToolbar*>(frame->GetBar(MainFrameBar::SelectLine));
    }
    C3DCtrlBar& bar3D() { return *dynamic_cast<C3DCtrlBar*>(frame->GetBar(MainFrameBar::Control3D)); }
    // The idle-time update of every shown bar's buttons.
    void UpdateButtons() {
        // The message MFC sends when the program is idle, sent here directly so that a test need
        // not wait for an idle moment to see the buttons change.
        frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        TestHarness::PumpUntilIdle();
    }
    bool Enabled(CWnd& bar, UINT id) {
        return ::IsWindowEnabled(::GetDlgItem(bar.GetSafeHwnd(), int(id))) != 0;
    }

    // A project point (or one of another group) with coordinates.
    CgPoint& AddPoint(const wchar_t* id, double e, double n, double z, Object* group) {
        auto point = std::make_unique<CgPoint>(group);
        point->setName(id);
        point->setEasting(e);
        point->setNorthing(n);
        point->setElevation(z);
        CgPoint& ref = *point;
        // Only the project's own points can be found by id; a point of another group is reachable
        // only through the returned reference.
        if (group == &projectGroup) points.byId[id] = &ref;
        // The point itself does not move when the vector grows, so the reference taken before the
        // move stays good until the fixture ends.
        owned.push_back(std::move(point));
        return ref;
    }
    // A picture of the whole screen.
    void Shoot(const std::string& name) {
        // Pending messages are handled and the view is brought up to date first, or the picture
        // could show an earlier state.
        TestHarness::PumpUntilIdle();
        view->UpdateDisplay(1);
        EXPECT_TRUE(harness.SavePng(TestOutputPath(name.c_str())));
    }

    // The order of the members matters: they are built from top to bottom and destroyed in
    // reverse. The harness comes before the windows, the app before the services that refer to it,
    // and the groups before owned, so the points go before their parents.
    TestHarness harness;
    BarTestApp app;
    BarFrameServices frameServices{app};
    ProjectPoints points;
    RecordingBarServices services;
    CMapFrameNeighbours mapNeighbours;
    PointGroup projectGroup;
    PointGroup layerGroup;
    std::vector<std::unique_ptr<CgPoint>> owned;
    std::unique_ptr<CMainFrame> frame;
    MapPane pane;
    NDCModel* model = nullptr;
    NDCView* view = nullptr;
};
