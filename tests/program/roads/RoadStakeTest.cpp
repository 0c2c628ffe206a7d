// Station and offset stakeout, reference-line stakeout and the start station dialog on the road
// editors' application: the alignment "Main" runs north from E 100 N 200 at station 1000 for 100,
// with cross sections, a two-lane template, a profile and a small TIN as each case needs.
#include "RoadEditFixture.h"
#include "RoadPreviewRecorder.h"
#include "outside/plgraphics/Graphics.h"
#include "outside/plsurface/SurfaceLibrary.h"
#include "program/projectmodel/CrossSectsQV.h"
#include "program/projectmodel/GradeModelCollectionQV.h"
#include "program/projectmodel/GradeSurfaceQV.h"
#include "program/projectmodel/ProfAlignCollectionQV.h"
#include "program/projectmodel/ProfAlignQV.h"
#include "program/projectmodel/Profile.h"
#include "program/projectmodel/SurfaceQV.h"
#include "program/projectmodel/ZonesQV.h"
#include "program/roads/CAlignSettings.h"
#include "program/roads/CAlignSettings_StartDlg.h"
#include "program/roads/CAlignStakeDlg.h"
#include "program/roads/CAlignStakeRefDlg.h"
#include "program/roads/CRoadStakeManager.h"
#include "program/roads/CRoadStakeServices.h"
#include "program/stakeout/CAlignStakeRefLogic.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseDoc.h"
#include "shared-library/computation/CSurveyUtilityBase.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/PVI.h"
#include "shared-library/model/PntList2D.h"
#include "shared-library/model/SegmentPnt.h"
#include "shared-library/model/Zone.h"
#include "tests/support/Screens.h"

#include <gtest/gtest.h>

namespace {

// The stake manager, the frame's stake bar and the INI file, recorded.
class StakeServices : public CRoadStakeServices {
public:
    // A test sets ready to 0 to see a stake refused: the dialog still closes, but nothing reaches
    // ActivateStakeBar.
    int IsInstrumentReady() override { return ready; }
    int RequireOrientation() override { return oriented; }
    void EndWorkerTool() override { ++workerEnded; }
    void StartWorkerTool(CWnd*) override { ++workerStarted; }
    void CloseAlignmentsDlg() override {}
    void ShowAlignSettings(AlignmentQV* alignment) override { settingsFor = alignment; }
    // Each call adds one record, so tests can check both how many stakes were made and what they
    // carried. The point is copied, while alignment and logic are kept as bare pointers into
    // objects the fixture holds; the reference-line test compares the logic by address.
    void ActivateStakeBar(AlignmentQV* alignment, const Pnt& point, double station, double offset,
                          CAlignStakeRefLogic* logic) override {
        stakes.push_back({alignment, point, station, offset, logic});
    }
    // Holds just the latest hinge, so a test reads it right after the stake that sets it.
    void SetStakeHinge(const Pnt& point) override { hinge = point; }
    double GetStationInterval() override { return interval; }
    // The counter is needed because writing an equal value again leaves interval unchanged;
    // without it a repeated write could not be told from none.
    void SaveStationInterval(double value) override {
        interval = value;
        ++iniWrites;
    }
    CString GetCurrentSurface() override { return surface; }
    void SetCurrentSurface(const CString& name) override { surface = name; }

    struct Stake {
        AlignmentQV* alignment;
        Pnt point;
        double station, offset;
        CAlignStakeRefLogic* logic;
    };
    // By default the instrument is ready and oriented, so a tap on Stake goes through unless a
    // test says otherwise.
    int ready = 1, oriented = 1, workerEnded = 0, workerStarted = 0, iniWrites = 0;
    double interval = 10.0;
    AlignmentQV* settingsFor = nullptr;
    std::vector<Stake> stakes;
    Pnt hinge;
    CString surface;
};

// Hands the dialogs the stake manager held by value here, so a test reaches the same manager, and
// through it the same dialogs, as the code under test.
class StakeEditorServices : public RoadEditServices {
public:
    StkManager* GetStakeManager() override { return &stake; }
    CRoadStakeManager stake;
};

// Two plain numbers whose meaning depends on the user: offset and elevation for section points,
// station and elevation in useProfile, easting and northing in useSurface.
struct Pair {
    double offset, elev;
};

class RoadStakeTest : public RoadEditTest {
public:
    // The default screen lets TEST_F construct the fixture without arguments; the screenshot suite
    // runs the same fixture on other screens.
    explicit RoadStakeTest(const Screen& screen = kQuarterVga)
        : RoadEditTest(screen.width, screen.height, screen.dpi), screen_(screen) {}
    // The base set-up comes first because app and alignment are used right after it. Both service
    // objects are installed before a test can open a dialog, since the dialogs reach the manager
    // and the stake bar through them.
    void SetUp() override {
        RoadEditTest::SetUp();
        app.GetHiDpi()->InitScaling();
        CRoadEditorServices::Install(&editorServices);
        CRoadStakeServices::Install(&stakeServices);
        addLine(100.0, 0.0);
        // Called after the line is added and again by tests after each setStaStart, so that the
        // elements' stations agree with the start station.
        alignment->RechainElements(nullptr);
    }
    // The order matters: the manager hears that the project has closed, then the dialogs still
    // standing are destroyed while the stake services are installed, and the services are
    // withdrawn after that. The base fixture goes last because the steps before it still use what
    // it set up.
    void TearDown() override {
        editorServices.stake.OnProjectClosed();
        // The pointer is null in tests that never opened the reference-line dialog.
        if (auto* d = editorServices.stake.GetRefLineStakeDlg()) d->DestroyModeless();
        if (editorServices.stake.HasAlignSettings())
            editorServices.stake.GetAlignSettings()->DestroyModeless();
        // The qs functions take no object, so the surface that useSurface builds lives outside the
        // fixture and would otherwise still be there for the next test.
        qsClearManager();
        CRoadStakeServices::Install(nullptr);
        RoadEditTest::TearDown();
    }
    // A cross section at the station with one surface of the label.
    void addSection(double station, const wchar_t* label, std::vector<Pair> points) {
        CrossSectsQV& sections = alignment->CrossSections();
        auto* section = new CrossSectQV(&sections);
        section->setSta(station);
        sections.GetSections().AddTail(section);
        auto* surface = new CrossSectSurfQV(section);
        surface->setName(label);
        auto* list = new PntList2D(surface);
        // The list is flat, offset and elevation by turns: {-4, 20}, {4, 20} is stored as -4, 20,
        // 4, 20. The points must come from left to right, since stepping and interpolation in the
        // tests count on that order.
        for (const Pair& p : points) {
            list->getCollection().Add(p.offset);
            list->getCollection().Add(p.elev);
        }
        surface->getPntList2D().AddTail(list);
        section->GetSurfaces().AddTail(surface);
    }
    // Three sections carry the "Design" label and the one at 1040 does not, so a walk from section
    // to section has one to pass over. Call it once in a test: a second call would add the same
    // four stations again.
    void useSections() {
        addSection(1000.0, L"Design", kCrown);
        addSection(1020.0, L"Design", {{-4, 20}, {4, 20}});
        addSection(1040.0, L"Other", {{-4, 30}, {4, 30}});
        addSection(1060.0, L"Design", {{-4, 40}, {4, 40}});
        alignment->RoadUseXsSurf = 1;
        alignment->RoadXsSurfName = L"Design";
    }
    // Two lanes of 3.5 at -2 % with 1.5 shoulders at -4 %.
    void useTemplate() {
        auto* model = new GradeModelQV(&doc.GetGradeModels());
        doc.GetGradeModels().AddTail(model);
        auto* road = new GradeSurfaceQV(&model->GetGradeSurfaces());
        road->setName(L"Road");
        road->setAlignmentRef(L"Main");
        model->GetGradeSurfaces().Adopt(L"Road", road);
        // Each side has its own zone set. Widths and slopes are the same positive and negative
        // numbers on both sides; what makes a set left or right is setSide alone.
        for (int side : {ZonesQV::kLeft, ZonesQV::kRight}) {
            auto* set = new ZonesQV(road);
            set->setSide(side);
            // Measured from the centre, the outer edge lies at 3.5 + 1.5 = 5.0 and hangs 3.5 *
            // 0.02 + 1.5 * 0.04 = 0.13 below it, which gives the 99.87 expected under a profile
            // elevation of 100.
            const struct {
                const wchar_t* name;
                int priority;
                double width, slope;
            } zones[] = {{L"Lane", 1000, 3.5, -2.0}, {L"Shoulder", 2000, 1.5, -4.0}};
            for (const auto& row : zones) {
                auto* z = new Zone(set);
                z->setName(row.name);
                z->setPriority(row.priority);
                // The zones span the whole alignment with equal start and end values, so the
                // template has the same shape at every station from 1000 to 1100.
                z->setStaStart(1000.0);
                z->setStaEnd(1100.0);
                z->setStartWidth(row.width);
                z->setEndWidth(row.width);
                z->setStartVertType(EnumZoneVertType::kSlope);
                z->setEndVertType(EnumZoneVertType::kSlope);
                z->setStartVertValue(row.slope);
                z->setEndVertValue(row.slope);
                set->zone().AddTail(z);
            }
            road->GetTemplates().AddTail(set);
        }
        // The flag, the pointer and the name are set together; the tests switch the template off
        // again by the flag alone.
        alignment->RoadUseTemplate = 1;
        alignment->RoadTemplate = road;
        alignment->RoadTemplateName = L"Road";
    }
    // A grade from 100 at station 1000 to 110 at 1100.
    void useProfile() {
        auto* container = new Profile(&alignment->GetProfiles());
        container->setName(L"FG");
        alignment->GetProfiles().Adopt(L"FG", container);
        profile = new ProfAlignQV(&container->ProfAligns());
        profile->setName(L"FG");
        container->ProfAligns().Adopt(L"FG", profile);
        // Here the pair's first number is a station. The grade is 10 over 100, so the elevation is
        // 100 + (station - 1000) / 10, for example 105 at 1050.
        for (Pair p : {Pair{1000.0, 100.0}, Pair{1100.0, 110.0}}) {
            auto* pvi = new PVI(profile);
            pvi->setStation(p.offset);
            pvi->setElevation(p.elev);
            profile->PVIElements().AddTail(pvi);
        }
        alignment->RoadProfile = profile;
        alignment->RoadProfileName = L"FG";
    }
    // A TIN "Ground" rising 1 per metre eastwards, z = e - 80, over E 80..130, N 150..350.
    void useSurface(bool underRoad = true) {
        // The western edge of the rectangle. 80 lays it under the alignment at E 100; 500 moves it
        // to E 500..550, where the surface exists but has no elevation anywhere near the road.
        const double w = underRoad ? 80.0 : 500.0;
        // The points have to be added between start and end. A failed ASSERT leaves just this
        // helper, not the calling test, which then goes on without the road's surface settings.
        ASSERT_TRUE(qsAddListStart("Ground"));
        for (Pair p : {Pair{w, 150}, Pair{w + 50, 150}, Pair{w + 50, 350}, Pair{w, 350}})
            qsAddListPnt(p.offset, p.elev, p.offset - 80.0);
        ASSERT_TRUE(qsAddListEnd());
        // The same name as given to qsAddListStart, so that the model object and the triangulated
        // surface go by one name.
        surface.setName(L"Ground");
        alignment->RoadUseSurface = 1;
        alignment->RoadSurface = &surface;
    }
    // With fresh = 1 the dialog starts anew on the alignment; with 0 it comes back with the values
    // kept from the last stake. The reference is to the manager's own dialog, so references from
    // earlier calls may be to the same object. Messages are pumped first, so a test reads a
    // settled state.
    CAlignStakeDlg& open(int fresh = 1) {
        editorServices.stake.StakeAlignment(alignment, fresh);
        TestHarness::PumpUntilIdle();
        return *editorServices.stake.GetAlignStakeDlg();
    }
    // Setting the text moves no focus, so the kill-focus notification is sent by hand, with the
    // control's handle in lParam as Windows does it. SendMessage returns after the dialog has
    // handled it, so its values can be read at once.
    void type(CAlignStakeDlg& d, UINT id, const wchar_t* text) {
        d.SetDlgItemText(int(id), text);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), LPARAM(d.GetDlgItem(int(id))->GetSafeHwnd()));
    }
    void tap(CWnd& d, UINT id) {
        TestHarness::Tap(&d, int(id));
        TestHarness::PumpUntilIdle();
    }

    // Point 0 is the leftmost, at -6. The shape is symmetric, so a wrong side would not show in
    // the elevation; tests therefore check the signed offset as well.
    static inline const std::vector<Pair> kCrown{{-6, 9.0}, {-3, 10.0}, {0, 10.5}, {3, 10.0}, {6, 9.0}};
    Screen screen_;
    StakeEditorServices editorServices;
    StakeServices stakeServices;
    RoadPreviewRecorder marks;
    ProfAlignQV* profile = nullptr;
    SurfaceQV surface;
};

// The profile is present in each case, so the first three also show that their source is preferred
// to it, and the last that the profile serves when no other source is on.
TEST_F(RoadStakeTest, TheElevationComesFromTheFirstDesignSourceThatApplies) {
    struct Case {
        const char* what;
        std::function<void(RoadStakeTest&)> design;
        const wchar_t* station;
        double offset, designElev;
    } cases[] = {
        // A fresh start takes section point 0; the section wins over the profile.
        {"cross section", [](RoadStakeTest& t) { t.useSections(); }, nullptr, -6.0, 9.0},
        // The template's left shoulder edge hangs from the profile's 100.
        {"template", [](RoadStakeTest& t) { t.useTemplate(); }, nullptr, -5.0, 99.87},
        // z = e - 80 at the target 2 left of E 100: the side is left until an offset is typed.
        {"surface", [](RoadStakeTest& t) { t.useSurface(); }, nullptr, 0.0, 18.0},
        {"profile", [](RoadStakeTest&) {}, L"1050", 0.0, 105.0},
    };
    useProfile();
    for (const Case& c : cases) {
        RoadStakeTest& t = *this;
        // Switches off what the previous case turned on. The sections, template and surface stay
        // in the model, so without this an earlier source would go on winning.
        alignment->RoadUseXsSurf = alignment->RoadUseTemplate = alignment->RoadUseSurface = 0;
        c.design(t);
        CAlignStakeDlg& d = open();
        if (c.station) type(d, CAlignStakeDlg::kStation, c.station);
        if (alignment->RoadUseSurface) type(d, CAlignStakeDlg::kHorzOffset, L"2");
        // Side times offset is the design offset alone. The 2 typed as a horizontal offset in the
        // surface case is not part of it, which is why 0 is expected there.
        EXPECT_NEAR(d.GetValues().side * d.GetValues().offset, c.offset, 1e-9) << c.what;
        EXPECT_NEAR(d.GetValues().designElev, c.designElev, 1e-6) << c.what;
        type(d, CAlignStakeDlg::kVertOffset, L"0.5");
        // The vertical offset is added to whatever source gave the design elevation: 99.87 becomes
        // 100.37 for the template. The target point has to carry the same sum.
        EXPECT_NEAR(d.GetValues().targetElev, c.designElev + 0.5, 1e-6) << c.what;
        EXPECT_NEAR(d.GetValues().targetPoint.elev, c.designElev + 0.5, 1e-6) << c.what;
    }
}

// The reverse of typing a vertical offset: the profile gives 100 + 20 / 10 = 102 at 1020, so a
// typed target of 101.5 makes the offset 101.5 - 102 = -0.5.
TEST_F(RoadStakeTest, TypedElevationSetsTheVerticalOffsetFromTheProfile) {
    useProfile();
    CAlignStakeDlg& d = open();
    type(d, CAlignStakeDlg::kStation, L"1020");
    EXPECT_NEAR(d.GetValues().designElev, 102.0, 1e-9);
    type(d, CAlignStakeDlg::kTargetElev, L"101.5");
    EXPECT_NEAR(d.GetValues().vertOffset, -0.5, 1e-9);
}

TEST_F(RoadStakeTest, OffsetStepsWalkTheSectionAndStopAtItsEnds) {
    useSections();
    struct Case {
        const char* what;
        const wchar_t* typed; // an offset typed first, or none
        // Button ids, 1305 for a step to the right and 1772 for one to the left. In the first case
        // four taps go from -6 over -3, 0 and 3 to 6, and the last two must change nothing.
        std::vector<UINT> steps;
        double offset; // signed
        double designElev;
    } cases[] = {
        {"right to the last point", nullptr, {1305, 1305, 1305, 1305, 1305, 1305}, 6.0, 9.0},
        {"left from point 0 stays", nullptr, {1772}, -6.0, 9.0},
        {"right from beyond the rightmost goes to point 0", L"8", {1305}, -6.0, 9.0},
        {"left from beyond the leftmost ends on point 0", L"-8", {1772}, -6.0, 9.0},
        {"left from between points takes the nearest to its left", L"1.5", {1772}, 0.0, 10.5},
        {"left from a section point starts there", L"3", {1772}, 0.0, 10.5},
        {"right from a section point starts there", L"-3", {1305}, 0.0, 10.5},
    };
    for (const Case& c : cases) {
        // Opening afresh puts the dialog back on section point 0, so no case starts where the one
        // before it ended.
        CAlignStakeDlg& d = open();
        if (c.typed) type(d, CAlignStakeDlg::kOffset, c.typed);
        for (UINT step : c.steps)
            tap(d, step);
        EXPECT_NEAR(d.GetValues().side * d.GetValues().offset, c.offset, 1e-9) << c.what;
        EXPECT_NEAR(d.GetValues().designElev, c.designElev, 1e-9) << c.what;
    }
}

TEST_F(RoadStakeTest, AnOffsetOutsideTheSectionTakesTheElevationOfItsEndPoint) {
    useSections();
    CAlignStakeDlg& d = open();
    // The offset lies halfway between (-3, 10) and (0, 10.5), giving 10.25. An index of -1 marks
    // an offset that is not one of the section's points.
    type(d, CAlignStakeDlg::kOffset, L"-1.5");
    EXPECT_EQ(d.GetValues().offsetIndex, -1);
    EXPECT_NEAR(d.GetValues().designElev, 10.25, 1e-9) << "interpolated inside the section";
    // The horizontal offset goes outwards on the chosen side: 1.5 + 20 = 21.5 to the left, far
    // beyond the last point at -6. The elevation is held at that point's 9.0 and not extended
    // along the slope. The total itself has no sign.
    type(d, CAlignStakeDlg::kHorzOffset, L"20");
    EXPECT_NEAR(d.GetValues().designElev, 9.0, 1e-9) << "the first point on the left";
    EXPECT_NEAR(d.GetValues().totalOffset, 21.5, 1e-9);
}

// With no section points to walk, a tap changes the sign held in side and leaves the typed 2 as it
// is.
TEST_F(RoadStakeTest, WithoutASectionTheOffsetButtonsOnlyChooseTheSide) {
    useProfile();
    CAlignStakeDlg& d = open();
    type(d, CAlignStakeDlg::kOffset, L"2");
    tap(d, CAlignStakeDlg::kOffsetLeft);
    EXPECT_EQ(d.GetValues().side, -1.0);
    EXPECT_EQ(d.GetValues().offset, 2.0);
    tap(d, CAlignStakeDlg::kOffsetRight);
    EXPECT_EQ(d.GetValues().side, 1.0);
}

TEST_F(RoadStakeTest, StationsStepByTheIntervalOrFromSectionToSection) {
    // The start is moved to 0 so that one step of 10 back from station 3 would pass it; the dialog
    // has to stop at 0.
    alignment->setStaStart(0.0);
    alignment->RechainElements(nullptr);
    CAlignStakeDlg& d = open();
    type(d, CAlignStakeDlg::kStation, L"3");
    tap(d, CAlignStakeDlg::kStationBack);
    EXPECT_EQ(d.GetValues().station, 0.0) << "not -7";
    tap(d, CAlignStakeDlg::kStationForward);
    EXPECT_EQ(d.GetValues().station, 10.0);
    // An interval of 0 gives no step to take, so both station buttons are disabled. The dialog is
    // opened again to pick the value up.
    stakeServices.interval = 0.0;
    CAlignStakeDlg& none = open();
    EXPECT_FALSE(none.GetDlgItem(CAlignStakeDlg::kStationBack)->IsWindowEnabled());
    EXPECT_FALSE(none.GetDlgItem(CAlignStakeDlg::kStationForward)->IsWindowEnabled());

    // Back to the range in which useSections places its sections, 1000 to 1060.
    alignment->setStaStart(1000.0);
    alignment->RechainElements(nullptr);
    useSections();
    // A usable interval is set again on purpose: the first step then goes to 1020 and not to 1010,
    // which shows that the sections rule and the interval is ignored.
    stakeServices.interval = 10.0;
    CAlignStakeDlg& xs = open();
    EXPECT_FALSE(xs.GetDlgItem(CAlignStakeDlg::kInterval)->IsWindowEnabled());
    ASSERT_EQ(xs.StationList().GetCount(), 3) << "sections with a Design surface";
    // The third tap stays on 1060, the last section with the label.
    const double expected[] = {1020.0, 1060.0, 1060.0};
    for (double station : expected) {
        tap(xs, CAlignStakeDlg::kStationForward);
        EXPECT_EQ(xs.GetValues().station, station) << "1040 has no Design surface";
        EXPECT_NE(xs.GetSectionSurface(), nullptr);
    }
    tap(xs, CAlignStakeDlg::kStationBack);
    EXPECT_EQ(xs.GetValues().station, 1020.0);
    // The list holds 1000, 1020 and 1060, so 1020 is entry 1 and the list follows the buttons.
    EXPECT_EQ(xs.StationList().GetCurSel(), 1);
}

// The limit includes the millimetre itself: 1 mm to either side of 1020 still finds the section, 2
// mm does not.
TEST_F(RoadStakeTest, ACrossSectionIsFoundWithinAMillimetreOfItsStation) {
    useSections();
    CAlignStakeDlg& d = open();
    const struct {
        const wchar_t* station;
        bool found;
    } cases[] = {{L"1020.001", true}, {L"1019.999", true}, {L"1020.002", false}};
    for (const auto& c : cases) {
        // With sections in use the station comes from the list, so the odd station is added as an
        // entry and selected. SetCurSel does not send CBN_SELCHANGE, hence the message below.
        const int entry = d.StationList().AddString(c.station);
        d.StationList().SetCurSel(entry);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CAlignStakeDlg::kStationList, CBN_SELCHANGE),
                      LPARAM(d.StationList().GetSafeHwnd()));
        EXPECT_EQ(d.GetSectionSurface() != nullptr, c.found) << CString(c.station).utf8();
    }
}

// A typed sign is split off into side and the offset is kept positive, so -1.5 is held as side -1
// and 1.5, and the side is shown as a text of its own. At offset 0 that text no longer depends on
// the side.
TEST_F(RoadStakeTest, TypedEntries) {
    useSections();
    CAlignStakeDlg& d = open();
    type(d, CAlignStakeDlg::kOffset, L"-1.5");
    EXPECT_EQ(d.GetValues().side, -1.0);
    EXPECT_EQ(d.GetValues().offset, 1.5);
    CString text;
    d.GetDlgItemText(CAlignStakeDlg::kOffset, text);
    EXPECT_EQ(text.Find(L'-'), -1) << "shown without sign: " << text.utf8();
    EXPECT_EQ(d.GetSideText(), CString(CLoadStr(20244)));
    type(d, CAlignStakeDlg::kOffset, L"0");
    EXPECT_EQ(d.GetSideText(), CString(CLoadStr(20245)));
    type(d, CAlignStakeDlg::kOffset, L"-0");
    EXPECT_EQ(d.GetSideText(), CString(CLoadStr(20245))) << "whatever the side";

    // Without sections the station and the interval can be typed; with them the interval field is
    // disabled.
    alignment->RoadUseXsSurf = 0;
    CAlignStakeDlg& plain = open();
    // An emptied station is held as undefined and the field stays blank. No target point can be
    // worked out from it, so the earlier one must not linger.
    type(plain, CAlignStakeDlg::kStation, L"");
    EXPECT_EQ(plain.GetValues().station, CAlignStakeDlg::kUndefined);
    plain.GetDlgItemText(CAlignStakeDlg::kStation, text);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_FALSE(plain.GetValues().targetPoint.IsDefined());

    // The first entry changes the interval from 10 to 5 and is saved; the second finds 5 already
    // there.
    type(plain, CAlignStakeDlg::kInterval, L"5");
    type(plain, CAlignStakeDlg::kInterval, L"5");
    EXPECT_EQ(stakeServices.iniWrites, 1) << "the same interval again is not written";
    EXPECT_EQ(stakeServices.interval, 5.0);
}

TEST_F(RoadStakeTest, StakeHandsTheTargetToTheStakeBar) {
    useSections();
    CAlignStakeDlg& d = open();
    // One step from -6 leads to the design offset -3. The horizontal offset of 1 widens it to -4,
    // so at station 1000 the target lies at E 100 - 4 = 96, N 200.
    tap(d, CAlignStakeDlg::kOffsetRight);
    type(d, CAlignStakeDlg::kHorzOffset, L"1");
    tap(d, CAlignStakeDlg::kStake);
    ASSERT_EQ(stakeServices.stakes.size(), 1u);
    // A reference into the vector, good until the next stake is added; it must not be read after
    // the second tap below.
    const StakeServices::Stake& plain = stakeServices.stakes[0];
    EXPECT_EQ(plain.station, 1000.0);
    EXPECT_NEAR(plain.offset, -4.0, 1e-9) << "the signed total offset";
    EXPECT_NEAR(plain.point.east, 96.0, 1e-9);
    EXPECT_NEAR(plain.point.north, 200.0, 1e-9);
    EXPECT_EQ(alignment->StakeSlope, 0);
    // The alignment keeps the total without its sign, 4.0, while the stake bar received -4.0.
    EXPECT_EQ(alignment->m_workValues[CAlignStakeDlg::kStakeTotal], 4.0);
    EXPECT_EQ(alignment->m_workValues[CAlignStakeDlg::kStakeCentreElev], 10.5) << "the section at offset 0";
    EXPECT_FALSE(d.IsWindowVisible());

    // Back from the stake bar: the values kept in the alignment.
    CAlignStakeDlg& back = open(0);
    EXPECT_EQ(&back, &d);
    EXPECT_EQ(back.GetValues().horzOffset, 1.0);
    // The design stake leaves out the horizontal offset kept from before, so it goes to -3, E 97,
    // where the section's elevation is 10.0. It also turns the slope flag on and passes that same
    // point as the hinge.
    tap(back, CAlignStakeDlg::kStakeDesign);
    ASSERT_EQ(stakeServices.stakes.size(), 2u);
    EXPECT_NEAR(stakeServices.stakes[1].offset, -3.0, 1e-9) << "the design offset, no horizontal offset";
    EXPECT_EQ(alignment->StakeSlope, 1);
    EXPECT_NEAR(stakeServices.hinge.east, 97.0, 1e-9);
    EXPECT_NEAR(stakeServices.hinge.elev, 10.0, 1e-9) << "the design point's elevation";

    // The count must stay at 2, as the refusal comes before the stake bar is called.
    stakeServices.ready = 0;
    CAlignStakeDlg& refused = open();
    tap(refused, CAlignStakeDlg::kStake);
    EXPECT_EQ(stakeServices.stakes.size(), 2u);
    EXPECT_FALSE(refused.IsWindowVisible()) << "closed without a stake";
}

TEST_F(RoadStakeTest, ThePreviewFramesTheSectionAndKeepsAZoom) {
    useSections();
    CAlignStakeDlg& d = open();
    EXPECT_TRUE(d.GetDlgItem(CAlignStakeDlg::kPreview)->IsWindowVisible());
    // The bounds are those of the section at 1000: its leftmost offset and its highest point.
    EXPECT_EQ(d.GetPreviewBounds().minX, -6.0);
    EXPECT_EQ(d.GetPreviewBounds().maxY, 10.5);
    // Counts the target markers drawn in the preview control. Its drawing segment is opened by the
    // window's key and has to be closed again before returning, so that it is not left open when
    // the dialog draws next.
    auto targetMarkers = [&] {
        plg::OpenSegmentByKey(
            static_cast<CNDCControl*>(d.GetDlgItem(CAlignStakeDlg::kPreview))->GetWindowKey());
        const size_t n = plg::FindContents("section/current/offset", "markers").size();
        plg::CloseSegment();
        return n;
    };
    EXPECT_EQ(targetMarkers(), 0u) << "no offsets, no target";
    // Any offset parts the target from the design point; 0.2 upwards is enough for it to get a
    // marker.
    type(d, CAlignStakeDlg::kVertOffset, L"0.2");
    EXPECT_EQ(targetMarkers(), 1u);
    tap(d, CAlignStakeDlg::kZoomIn);
    EXPECT_EQ(d.IsZoomed(), 1);
    tap(d, CAlignStakeDlg::kOffsetRight);
    EXPECT_EQ(d.IsZoomed(), 1) << "another offset keeps the zoom";
    tap(d, CAlignStakeDlg::kZoomReset);
    EXPECT_EQ(d.IsZoomed(), 0);
    // The map marks: the station and the target, and cleared on Cancel.
    EXPECT_EQ(std::count_if(marks.markers.begin(), marks.markers.end(), [](auto& m) { return m.kind == 9; }),
              2);
    tap(d, IDCANCEL);
    // Both marks are of kind 9, so finding none means that the station's and the target's are
    // gone.
    EXPECT_EQ(marks.Find(9), nullptr);
}

// The surface lies some 400 east of the road, so no elevation is found along the section line. The
// preview then falls back to -2..2 in height and to its own half width across.
TEST_F(RoadStakeTest, ASurfaceWithoutElevationsGivesTheDefaultRange) {
    useSurface(false);
    alignment->RoadUseTemplate = 1; // offsets step over the surface only with a design
    CAlignStakeDlg& d = open();
    d.DrawPreview(1);
    EXPECT_EQ(d.GetPreviewBounds().minY, -2.0);
    EXPECT_EQ(d.GetPreviewBounds().maxY, 2.0);
    EXPECT_EQ(d.GetPreviewBounds().maxX, d.GetPreviewHalfWidth());
}

// Reference-line stakeout: a curb 10 right of the alignment from station 1010 to 1090.
class RefLineStakeTest : public RoadStakeTest {
public:
    // The alignment runs north at E 100 with station 1000 at N 200, so N 210 and N 290 are
    // stations 1010 and 1090, and E 110 is 10 to the right. The nodes are linked by pointer and
    // the line points to the first; as fixture members they outlive the dialog and the logic that
    // use them.
    void SetUp() override {
        RoadStakeTest::SetUp();
        a.pnt = Pnt(110, 210, 10);
        b.pnt = Pnt(110, 290, 12);
        a.next = &b;
        line.figType = CAlignStakeRefLogic::kDxfLine;
        line.desc = L"curb";
        line.firstNode = &a;
        line.nodeCount = 2;
    }
    // Hides the base fixture's open, which brings up the station and offset dialog. The logic
    // belongs to the manager, so logic() and the dialog share one state.
    CAlignStakeRefDlg& open() {
        editorServices.stake.StakeRefLine(alignment, &line);
        TestHarness::PumpUntilIdle();
        return *editorServices.stake.GetRefLineStakeDlg();
    }
    // Unlike type(), this sends no kill-focus: the dialog reads its fields when a button is
    // pressed, and the tests depend on texts that are not yet applied.
    void set(CAlignStakeRefDlg& d, UINT id, const wchar_t* text) { d.SetDlgItemText(int(id), text); }
    CAlignStakeRefLogic& logic() { return editorServices.stake.GetRefLogic(); }

    SegmentPnt a, b;
    FigInfo line;
};

TEST_F(RefLineStakeTest, StepsCheckTheirFieldsAndStopAtTheLinesEnds) {
    CAlignStakeRefDlg& d = open();
    set(d, CAlignStakeRefDlg::kInterval, L"");
    tap(d, CAlignStakeRefDlg::kNext);
    ASSERT_FALSE(shown.empty());
    CString empty;
    // The expected message is asked of the logic itself, so the test does not depend on the
    // wording or the language.
    logic().SetIntervalFromText(L"", &empty);
    EXPECT_EQ(shown.back(), empty) << "the empty interval's text (16386)";
    EXPECT_NEAR(logic().GetStation(), 1010.0, 1e-9) << "no step";
    set(d, CAlignStakeRefDlg::kInterval, L"30");
    // The next multiples of 30, then the line's end.
    const double forward[] = {1020.0, 1050.0, 1080.0, 1090.0, 1090.0};
    // Steps go to multiples of the interval and not 30 on from the start: 1010 leads to 1020 = 34
    // * 30, then 1050 and 1080. The next would be 1110, beyond the line, so the end at 1090 is
    // taken, and a further tap stays there.
    for (double station : forward) {
        tap(d, CAlignStakeRefDlg::kNext);
        EXPECT_NEAR(logic().GetStation(), station, 1e-9);
    }
    // Back over 1080, 1050 and 1020. The multiple before that is 990, ahead of the line, so the
    // fourth tap ends on 1010 and the fifth changes nothing.
    for (int i = 0; i < 5; ++i)
        tap(d, CAlignStakeRefDlg::kPrevious);
    EXPECT_NEAR(logic().GetStation(), 1010.0, 1e-9) << "stops at the first station";
}

TEST_F(RefLineStakeTest, OffsetButtonsCheckOnlyTheStepAndEditsWaitForTheNextStake) {
    CAlignStakeRefDlg& d = open();
    // Boxes shown so far; an equal count later proves that no new message came up.
    const size_t boxes = shown.size();
    set(d, CAlignStakeRefDlg::kStation, L"nonsense");
    set(d, CAlignStakeRefDlg::kOffsetStep, L"0.5");
    tap(d, CAlignStakeRefDlg::kOffsetPlus);
    EXPECT_EQ(shown.size(), boxes) << "the bad station does not block the offset";
    EXPECT_NEAR(logic().GetHorzOffset(), 0.5, 1e-9);
    set(d, CAlignStakeRefDlg::kStation, L"1050");
    tap(d, CAlignStakeRefDlg::kAutoAdvance);
    EXPECT_EQ(logic().GetAutoAdvance(), 0) << "an option applies at once";
    // Takes the 0.5 back, so the horizontal offset is 0 again and the stake below falls on the
    // line itself at E 110.
    tap(d, CAlignStakeRefDlg::kOffsetMinus);
    EXPECT_NEAR(logic().GetStation(), 1010.0, 1e-9) << "not applied by an offset button or an option";
    d.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_NEAR(logic().GetStation(), 1050.0, 1e-9) << "the next Stake applies the typed station";
    ASSERT_EQ(stakeServices.stakes.size(), 1u);
    EXPECT_EQ(stakeServices.stakes[0].logic, &logic());
    EXPECT_NEAR(stakeServices.stakes[0].station, 1050.0, 1e-6);
    EXPECT_NEAR(stakeServices.stakes[0].point.east, 110.0, 1e-6);
}

TEST_F(RefLineStakeTest, UneditedTextsKeepTheLogicsUnroundedValues) {
    CString error;
    ASSERT_EQ(logic().SetReference(nullptr, alignment, &line), 1);
    CAlignStakeRefDlg& d = open();
    // A station with more decimals than a rounded text would keep, so reading a shown text back
    // would alter the value.
    const double exact = 1012.34567;
    CString text;
    text.Format(L"%.5f", exact);
    set(d, CAlignStakeRefDlg::kStation, text);
    int field = 0;
    ASSERT_EQ(d.ApplyToLogic(&error, nullptr, nullptr, &field), 1) << error.utf8();
    const double applied = logic().GetStation();
    d.SendMessage(WM_COMMAND, IDOK, 0);
    // Compared exactly and not with a tolerance: the rounding this test looks for could pass
    // within one.
    EXPECT_EQ(logic().GetStation(), applied) << "the shown text is not parsed again";
}

// The start station dialog over the road settings.
class StartStationTest : public RoadStakeTest {
public:
    // Point references live in the open project document's attribute table.
    void SetUp() override {
        RoadStakeTest::SetUp();
        // The lookup turns the pointer it is given straight back into a document. It belongs with
        // the call below, which passes the document off as a template; neither works without the
        // other, and the pointer must never be used as a real template.
        CQVBaseApp::SetFirstDocumentLookup(
            [](CSingleDocTemplate* docTemplate) { return reinterpret_cast<CQVBaseDoc*>(docTemplate); });
        app.SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&projectDoc));
    }
    // Both hooks are taken out before the base tear-down, since the document they lead to is a
    // member and dies with the fixture.
    void TearDown() override {
        app.SetProjectDocTemplate(nullptr);
        CQVBaseApp::SetFirstDocumentLookup(nullptr);
        RoadStakeTest::TearDown();
    }
    CQVBaseDoc projectDoc;
    // Goes through the settings dialog and its start button, because the start dialog belongs to
    // the settings and is reached from there.
    CAlignSettings_StartDlg& open() {
        editorServices.stake.ShowAlignSettings(alignment, 0);
        TestHarness::PumpUntilIdle();
        CAlignSettings& settings = *editorServices.stake.GetAlignSettings();
        settings.SendMessage(WM_COMMAND, CAlignSettings::kStartButton, 0);
        TestHarness::PumpUntilIdle();
        return settings.StartDlg();
    }
    // Takes any window, while the base fixture's type accepts the stakeout dialog alone.
    void type(CWnd& d, UINT id, const wchar_t* text) {
        d.SetDlgItemText(int(id), text);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), LPARAM(d.GetDlgItem(int(id))->GetSafeHwnd()));
    }
};

TEST_F(StartStationTest, ACoordinateOtherThanThePointsDropsItsReference) {
    addPoint(L"BM1", 150.0, 400.0, 5.0);
    CAlignSettings_StartDlg& d = open();
    // Entering the name of a known point does two things: it stores the reference in the start
    // point and moves the first element to the point's coordinates.
    type(d, CAlignSettings_StartDlg::kPointId, L"BM1");
    EXPECT_EQ(alignment->GetStartPoint()->getPntRef(), L"BM1");
    EXPECT_NEAR(alignment->GetElement(0)->getStart()->getEasting(), 150.0, 1e-9) << "moved at once";
    // The project's order puts the northing first.
    type(d, CAlignSettings_StartDlg::kFirstCoord, d.GetCoordText(0));
    EXPECT_EQ(d.GetPointId(), L"BM1") << "the same coordinate keeps the point";
    // 410 differs from BM1's northing of 400, so the start is no longer that point. The reference
    // is dropped and the geometry follows the typed value.
    type(d, CAlignSettings_StartDlg::kFirstCoord, L"410");
    EXPECT_TRUE(d.GetPointId().IsEmpty());
    EXPECT_FALSE(alignment->GetStartPoint()->hasValue_PntRef());
    EXPECT_NEAR(alignment->GetElement(0)->getStart()->getNorthing(), 410.0, 1e-9);
    // An unknown name is cleared from the field and must not bring back BM1's coordinates.
    type(d, CAlignSettings_StartDlg::kPointId, L"nowhere");
    EXPECT_TRUE(d.GetPointId().IsEmpty());
    EXPECT_NEAR(d.GetNorthing(), 410.0, 1e-9) << "the coordinates stay";
    // Changes where the stationing begins, not where the alignment lies.
    type(d, CAlignSettings_StartDlg::kStation, L"2000");
    EXPECT_NEAR(alignment->getStaStart(), 2000.0, 1e-9);
    EXPECT_NEAR(alignment->GetElement(0)->getStart()->getNorthing(), 410.0, 1e-9);
}

TEST_F(StartStationTest, AnAlignmentWithoutStartPointOrStation) {
    AlignmentQV bare;
    CoordGeom* geometry = bare.GetCoordGeoms().GetFirst();
    auto* line = new LineQV(geometry);
    line->SetPoints(Pnt(300, 400, 0), Pnt(300, 450, 0));
    geometry->GeomList().AddTail(line);
    CAlignSettings_StartDlg dialog;
    double length = 0.0;
    // No window is created here; the dialog's methods are called directly. SetAlignment reports
    // the length, 450 - 400 = 50, and fills in what the alignment lacks: a start point taken from
    // the first element and a start station of 0.
    dialog.SetAlignment(&bare, &length);
    EXPECT_EQ(length, 50.0);
    ASSERT_NE(bare.GetStartPoint(), nullptr);
    EXPECT_EQ(bare.GetStartPoint()->getEasting(), 300.0) << "the start of the first element";
    EXPECT_EQ(bare.GetStartPoint()->getNorthing(), 400.0);
    EXPECT_TRUE(bare.hasValue_StaStart());
    EXPECT_EQ(bare.getStaStart(), 0.0);
    EXPECT_EQ(dialog.GetNorthing(), CAlignSettings_StartDlg::kUndefined) << "the dialog shows no coordinates";
    // A station typed before any coordinate leaves the alignment where it lies.
    dialog.OnStationKillFocus();
    // The dialog's coordinates are still undefined at this point, and writing them out would move
    // the line away from E 300.
    EXPECT_EQ(bare.GetElement(0)->getStart()->getEasting(), 300.0);
}

TEST_F(StartStationTest, TheCoordinateFieldsFollowTheProjectsOrder) {
    const struct {
        int order;
        bool northFirst;
        const wchar_t* typed;
        // The two typed values differ because the first case leaves its 123 behind as the
        // alignment's northing; with the same number the second case could match the wrong
        // coordinate.
        double value;
    } cases[] = {{1, true, L"123", 123.0}, {2, false, L"321", 321.0}};
    for (const auto& c : cases) {
        app.UtilBase()->SetCoordOrder(c.order);
        CAlignSettings_StartDlg& d = open();
        type(d, CAlignSettings_StartDlg::kFirstCoord, c.typed);
        // Each comparison checks both ways: the value must have arrived in the coordinate that the
        // order puts first, and must not have arrived in the other.
        EXPECT_EQ(d.GetNorthing() == c.value, c.northFirst) << c.order;
        EXPECT_EQ(d.GetEasting() == c.value, !c.northFirst) << c.order;
        d.CloseModeless();
    }
    // Leaves the application with the northing first, the order that the test of the point
    // reference counts on.
    app.UtilBase()->SetCoordOrder(1);
}

// Each dialog at both handheld screens.
using RoadStakeShots = Shots<RoadStakeTest>;
INSTANTIATE_TEST_SUITE_P(Screens, RoadStakeShots, ::testing::ValuesIn(kScreens));

// Shows the three dialogs one after another, each closed before the next opens so that it does not
// lie over the picture.
TEST_P(RoadStakeShots, TheDialogs) {
    useSections();
    CAlignStakeDlg& d = open();
    tap(d, CAlignStakeDlg::kOffsetRight);
    type(d, CAlignStakeDlg::kVertOffset, L"0.3");
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(harness.SavePng(ShotPath("station-offset-stake", screen_), d.GetSafeHwnd()));
    EXPECT_NE(TestHarness::Text(&d, CAlignStakeDlg::kVertOffset).Find(L"0.3"), -1);
    d.CloseModeless();
    // These nodes and the line are locals, unlike those of the reference-line fixture, so the
    // logic may refer to them no longer than this body runs.
    SegmentPnt a, b;
    a.pnt = Pnt(110, 210, 10);
    b.pnt = Pnt(110, 290, 12);
    a.next = &b;
    FigInfo line;
    line.figType = CAlignStakeRefLogic::kDxfLine;
    line.firstNode = &a;
    line.nodeCount = 2;
    editorServices.stake.StakeRefLine(alignment, &line);
    TestHarness::PumpUntilIdle();
    CAlignStakeRefDlg& ref = *editorServices.stake.GetRefLineStakeDlg();
    EXPECT_TRUE(harness.SavePng(ShotPath("refline-stake", screen_), ref.GetSafeHwnd()));
    ref.CloseModeless();
    editorServices.stake.ShowAlignSettings(alignment, 0);
    TestHarness::PumpUntilIdle();
    CAlignSettings& settings = *editorServices.stake.GetAlignSettings();
    settings.SendMessage(WM_COMMAND, CAlignSettings::kStartButton, 0);
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(harness.SavePng(ShotPath("start-station", screen_), settings.StartDlg().GetSafeHwnd()));
    settings.StartDlg().CloseModeless();
    // Must stay before the end of the body: tear-down runs afterwards, when the line and its nodes
    // no longer exist.
    editorServices.stake.GetRefLogic().ClearReference();
}

} // namespace
