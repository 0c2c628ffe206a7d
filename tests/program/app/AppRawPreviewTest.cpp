// The raw file editor's map preview in the running program: the editor driven by taps over a small
// project with its map, the application's services drawing each record's marker and construction
// line into the preview's scene, clearing them for the next record, and nothing drawn once closed.
#include "program/app/AppRawPreview.h"
#include "ProjectTestSupport.h"
#include "program/app/AppReplayServices.h"
#include "program/app/CInstrumentServices.h"
#include "program/app/CQuovaleView.h"
#include "program/drawing/NDCColourTable.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCRegistry.h"
#include "program/drawing/NDCView.h"
#include "program/map/CNDCControl.h"
#include "program/raw/CRawToolbar.h"
#include "program/raw/CTDSRaw.h"
#include "tests/support/ScreenInput.h"
#include "tests/support/Screens.h"

#include <gtest/gtest.h>

namespace {

// Compared with screen pixels for exact equality, so a blended or slightly different green does
// not count as the line.
constexpr COLORREF kShotLine = RGB(0, 255, 0);

// The row numbers passed to tapRow are positions in this text counted from 0: BK is row 2, SS row
// 3, TR row 4, SP row 5 and the note row 6. A record added above them shifts every row the tests
// tap. The shots land on points that storePoints stores: from point 1 with point 2 due north, 90
// degrees and 10 m gives N 5000, E 1010 (point 3), while 45 degrees and 29 m gives about N 5020.5,
// E 1020.5 (point 5).
const char* const kJob = "JB,NMjob,DT03-27-2020,TM10:00:00\r\n"
                         "MO,AD0,UN1,SF1.0000000000,EC0,EO0.0,AU0\r\n"
                         "BK,OP1,BP2,BS0.0000,BC0.0000\r\n"
                         "SS,OP1,FP3,AR90.0000,ZE90.0000,SD10.0000,--tree\r\n"
                         "TR,OP1,FP5,AR45.0000,ZE90.0000,SD29.0000\r\n"
                         "SP,PN4,N 5010.0000,E 1020.0000,EL100.0000,--CP\r\n"
                         "--a note\r\n";

// Holds a whole small program: a host window with the main view, a map with five stored points,
// and the raw editor loaded with kJob. Tests tap rows, then look either at the items in the map's
// work area or at the pixels on the screen.
class RawPreviewTest : public ProjectTest {
protected:
    explicit RawPreviewTest(const Screen& screen = kQuarterVga)
        : screen_(screen), shot_(screen.width, screen.height, screen.dpi) {}

    // The order matters: the drawing engine is emptied before the map is made, the services are
    // installed before the editor can call them, and the points are stored once the map exists to
    // take them.
    void SetUp() override {
        ProjectTest::SetUp();
        plg::ResetEngine();
        NDCRegistry::Clear();
        app.GetHiDpi()->InitScaling();
        CReplayServices::Install(&replay);
        CRawConsumerServices::Install(&consumers);
        openMap();
        storePoints();
        const CString path = L"\\QV Projects\\Job1\\Job1.raw";
        // The raw file is opened while empty, so there is nothing to replay into the points. The
        // records are put on disk afterwards for the editor to load, which leaves the points from
        // storePoints as the only ones in the project.
        writeFile("Job1.raw", "");
        ASSERT_EQ(app.GetRawFile()->OpenAndReplay(path, 1), 1);
        writeFile("Job1.raw", std::string("\xEF\xBB\xBF") + kJob);
        editor = std::make_unique<CRawToolbar>(*app.GetRawFile());
        editor->ShowModeless(1);
        editor->Load();
        TestHarness::PumpUntilIdle();
    }
    // The editor goes first, while the services it draws through are still installed. The engine
    // is reset only after the host window and the view inside it are gone.
    void TearDown() override {
        editor.reset();
        CRawConsumerServices::Install(nullptr);
        CReplayServices::Install(nullptr);
        app.SetStarted(0);
        host.DestroyWindow();
        plg::ResetEngine();
        ProjectTest::TearDown();
    }
    void storePoints() {
        CSvPnts& store = openPoints();
        // The points' layer of the map, as the project's drawing makes it.
        plg::OpenSegmentByKey(app.GetNDCModel()->GetModelKey());
        // Opened inside the model's segment, so the layer becomes its child; the two closes below
        // pair with the two opens.
        const plg::Key layer = plg::OpenSegment("points");
        plg::SetMarkerSymbol("+");
        plg::SetMarkerSize(2);
        plg::CloseSegment();
        plg::CloseSegment();
        store.GetPointGroup()->setNDCkey(layer);
        // North comes before east here, but pnt takes east first, so the loop below swaps them.
        const struct {
            const wchar_t* id;
            double north, east;
        } points[] = {{L"1", 5000, 1000},
                      {L"2", 5030, 1000},
                      {L"3", 5000, 1010},
                      {L"4", 5010, 1020},
                      {L"5", 5020.5, 1020.5}};
        for (const auto& p : points) {
            Pnt point = pnt(p.id, p.east, p.north, 100);
            ASSERT_EQ(store.StorePoint(&point, {.updateSurface = 0, .remember = 0}), 1);
        }
        const NDCModel& model = *app.GetNDCModel();
        // The map draws in local coordinates, so the grid position is converted by the model
        // before it is narrowed to float. The target lies among the points, which span E 1000 to
        // 1020.5 and N 5000 to 5030.
        const plg::Point centre{float(model.LocalEasting(1010)), float(model.LocalNorthing(5010)), 0};
        map->SetCamera(plg::Point{centre.x, centre.y, 1000}, centre, 60, 60);
        map->UpdateDisplay(0);
        TestHarness::PumpUntilIdle();
    }
    // The main view over the whole screen, centred on the set-up.
    void openMap() {
        ASSERT_TRUE(TestHarness::CreateHost(host, RECT{0, 0, screen_.width, screen_.height}));
        auto* view = new CQuovaleView;
        // Never deleted by the fixture: with the flag set, the view goes with its window when
        // TearDown destroys the host.
        view->m_bAutoDelete = true;
        ASSERT_TRUE(view->Create(nullptr, L"", WS_CHILD | WS_VISIBLE,
                                 CRect(0, 0, screen_.width, screen_.height), &host, 1));
        view->OnActivateView(TRUE, view, nullptr);
        app.OnProjectOpened(0);
        app.SetStarted(1);
        map = app.GetNDCView();
        ASSERT_NE(map, nullptr);
    }
    // Pumps until idle so that the drawing a tap sets off is finished before a test counts
    // anything.
    void tapRow(int row) {
        screeninput::TapGridRow(editor->GetGrid(), row);
        TestHarness::PumpUntilIdle();
    }
    void tap(UINT id) {
        TestHarness::Tap(editor.get(), int(id));
        TestHarness::PumpUntilIdle();
    }
    // Items of a layer of the map's work area, which the preview includes.
    size_t items(const std::string& layer, const char* types) {
        return plg::FindContents(plg::ShowSegmentPath(map->GetWorkAreaKey()) + "/" + layer, types).size();
    }
    size_t markers() { return items("markers/6/3178", "images"); }
    size_t lines() { return items("constructionlines/98", "geometry"); }
    CNDCControl& preview() { return *consumers.GetPreview().GetControl(); }
    // Screen coordinates, which match the positions pixels() reads because the host window starts
    // at 0,0.
    CRect previewArea() {
        CRect area;
        preview().GetWindowRect(&area);
        return area;
    }
    // Pixels of the screen's area that are (or with same false, are not) of the colour.
    int pixels(const CRect& area, COLORREF colour, bool same = true) {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += (shot_.Pixel(x, y) == colour) == same ? 1 : 0;
        return count;
    }
    int pixelsInPreview(COLORREF colour) { return pixels(previewArea(), colour); }

    Screen screen_;
    TestHarness shot_;
    CDialog host;
    NDCView* map = nullptr;
    AppReplayServices replay{app};
    AppRawConsumerServices consumers;
    std::unique_ptr<CRawToolbar> editor;
};

TEST_F(RawPreviewTest, OpensASecondRightHandedViewOfTheMapInThePlaceholder) {
    ASSERT_NE(consumers.GetPreview().GetControl(), nullptr);
    // The control takes over the dialog's own placeholder window rather than adding another one,
    // yet has its own view in the engine, as the differing keys show.
    EXPECT_EQ(preview().GetSafeHwnd(), editor->GetDlgItem(CRawToolbar::kPreview)->GetSafeHwnd());
    ASSERT_TRUE(preview().IsCreated());
    EXPECT_NE(preview().GetWindowKey(), map->GetViewKey());
    plg::OpenSegmentByKey(preview().GetWindowKey());
    EXPECT_EQ(plg::ShowNetHandedness(), "right");
    plg::CloseSegment();
    const auto includes = plg::FindContents(plg::ShowSegmentPath(preview().GetWindowKey()), "includes");
    EXPECT_EQ(includes.size(), 2u) << "the model and the map's work area";
}

// Going straight from row 3 to row 4 is the real check: without clearing, the second shot would
// give two markers and two lines. Row 3 comes back after the note to show that an emptied scene is
// drawn into again.
TEST_F(RawPreviewTest, EachRecordClearsTheLastOnesDrawingFirst) {
    const struct {
        int row;
        size_t markers, lines;
        const char* what;
    } cases[] = {{3, 1, 1, "a sideshot: its point and a line from the station"},
                 {4, 1, 1, "a traverse shot: the same with its own line"},
                 {5, 1, 0, "a stored point: no station, so no line"},
                 {6, 0, 0, "a note: only the set-up above it"},
                 {3, 1, 1, "the sideshot again"},
                 {2, 0, 0, "the set-up itself"}};
    for (const auto& c : cases) {
        tapRow(c.row);
        EXPECT_EQ(markers(), c.markers) << c.what;
        EXPECT_EQ(lines(), c.lines) << c.what;
    }
}

TEST_F(RawPreviewTest, TheShotIsDrawnInThePreviewAndGoneForTheNextRecord) {
    tap(IDOK);
    ASSERT_TRUE(editor->IsMapLayout());
    tapRow(3);
    EXPECT_GT(pixelsInPreview(kShotLine), 0) << "the sideshot's line in the preview";
    plg::OpenSegmentByKey(preview().GetWindowKey());
    const plg::Camera camera = plg::ShowNetCamera();
    plg::CloseSegment();
    // The map's own camera looks at E 1010, N 5010, so it is the northing of 5000 that tells a pan
    // to the shot from a copy of the map's view.
    EXPECT_FLOAT_EQ(camera.target.x, float(app.GetNDCModel()->LocalEasting(1010))) << "panned to the shot";
    EXPECT_FLOAT_EQ(camera.target.y, float(app.GetNDCModel()->LocalNorthing(5000)));
    tapRow(6);
    EXPECT_EQ(pixelsInPreview(kShotLine), 0);
}

TEST_F(RawPreviewTest, ClosingTheEditorLeavesNoPreviewOnTheMap) {
    const std::uint32_t rgb = NDCColourTable::Rgb(map->BackgroundIndex());
    // The table packs red in the high byte and COLORREF packs it in the low one, so 0x102030 has
    // to become 0x302010 before it can be compared with a pixel.
    const COLORREF background = RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
    tap(IDOK);
    tapRow(5);
    // Taken while the preview is still showing; the same rectangle is examined again after the
    // editor has closed.
    const CRect area = previewArea();
    ASSERT_GT(pixels(area, background, false), 0) << "the preview shows the points";
    tap(IDCANCEL);
    EXPECT_FALSE(preview().IsWindowVisible());
    // The map looks away from the points: a preview still drawing would put them back on screen.
    map->SetCamera(plg::Point{1e5f, 1e5f, 1000}, plg::Point{1e5f, 1e5f, 0}, 60, 60);
    // With the overlay cleared and the points out of view, any pixel in the area that is not
    // background must come from a preview that is still drawing.
    map->ClearHud();
    map->UpdateDisplay(0);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(pixels(area, background, false), 0);
}

using RawPreviewShot = Shots<RawPreviewTest>;

TEST_P(RawPreviewShot, TheEditorsMapLayoutShowsTheShot) {
    CInstrumentServices::Current().Connect(CInstrumentServices::kTotalStationDemo, nullptr);
    app.SetInstType(CInstrumentServices::kTotalStationDemo);
    tap(IDOK);
    tapRow(3);
    EXPECT_GT(pixelsInPreview(kShotLine), 0);
    EXPECT_TRUE(shot_.SavePng(ShotPath("raw-editor-preview", GetParam())));
    // The fixture's TearDown does not touch instruments, so the demo connection is ended here,
    // before the next screen's run.
    CInstrumentServices::Current().DisconnectAll();
}

INSTANTIATE_TEST_SUITE_P(Screens, RawPreviewShot, ::testing::ValuesIn(kScreens));

} // namespace
