// The point labels' density limit and texts on a recording window, and the point searches of the
// map's picks: by graphics key and nearest to a position.
#include "ProjectTestSupport.h"
#include "platform/framework/CDialog.h"
#include "program/app/CMapLabelWindow.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleView.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCRegistry.h"
#include "program/drawing/NDCView.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/projectmodel/PointLabelWindow.h"
#include "program/projectmodel/ProjectServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CgPoint.h"
#include "tests/support/Screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

// A window of 100 x 100 pixels over the world from 0 to 100, one pixel a unit, y downwards.
class RecordingWindow : public PointLabelWindow {
public:
    float GetArea() override { return 100.0f * 100.0f; }
    void GetWorldWindow(double* minX, double* minY, double* maxX, double* maxY) override {
        *minX = 0;
        *minY = 0;
        *maxX = 100;
        *maxY = 100;
    }
    void ToModel(double east, double north, double elevation, double* x, double* y, double* z) override {
        *x = east;
        *y = north;
        *z = elevation;
    }
    void WorldToPixel(double x, double y, double, int* px, int* py) override {
        *px = int(x);
        *py = int(100 - y);
    }
    int GetProjectionMode() override { return projection; }
    int TextWidth(const CString& text) override { return 6 * text.GetLength(); }
    void DrawText(int x, int y, const CString& text) override {
        CString line;
        line.Format(L"%d,%d %s", x, y, text.GetString());
        drawn.push_back(line.utf8());
    }
    PointLabelSettings GetSettings() override { return settings; }
    int GetFontHeight() override { return 10; }

    PointLabelSettings settings;
    int projection = 0;
    std::vector<std::string> drawn;
};

class SetUpPoints : public CStakeServices {
public:
    int IsOccupiedPoint(const CString& id) override { return id == L"2"; }
    int IsBacksightPoint(const CString& id) override { return id == L"3"; }
};

class LabelTest : public ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        openPoints();
    }
    CgPoint* add(const wchar_t* id, double e, double n, double z = 10, const wchar_t* code = L"") {
        Pnt record = pnt(id, e, n, z, code);
        EXPECT_EQ(doc.GetPoints()->StorePoint(&record, {.updateSurface = 0, .remember = 0}), 1);
        return doc.GetPoints()->GetPoint(id);
    }
    void addRow(int count) {
        for (int i = 1; i <= count; ++i) {
            CString id;
            id.Format(L"%d", i);
            add(id, 5 * i, 50);
        }
    }
    CgPointsQV& group() { return *doc.GetPoints()->GetPointGroup(); }
    RecordingWindow window;
};

TEST_F(LabelTest, DensityLimitCountsPointsInsideTheWindow) {
    addRow(10);
    add(L"far", 500, 500);
    group().DrawLabels(1, 1, window);
    EXPECT_EQ(window.drawn.size(), 10u) << "10 points in 10,000 px²: 1,000 px² each";

    add(L"11", 60, 60);
    window.drawn.clear();
    group().DrawLabels(1, 1, window);
    EXPECT_TRUE(window.drawn.empty()) << "11 points leave less than 1,000 px² each";

    for (auto [lod, projection] : {std::pair{0, 0}, {1, 1}}) {
        window.settings.densityLimit = lod;
        window.projection = projection;
        window.drawn.clear();
        group().DrawLabels(1, 1, window);
        EXPECT_EQ(window.drawn.size(), 11u) << lod << " " << projection;
    }
}

TEST_F(LabelTest, TextsAndTheirOffsets) {
    window.settings = {1, 1, 1, 1};
    add(L"1", 10, 90, 12.5, L"MH");
    add(L"2", 20, 80, -99999999.0, L"");
    add(L"3", 30, 70, 1, CLoadStr(22087));
    add(L"4", 40, 60, 1, CLoadStr(22088));
    group().DrawLabels(1, 1, window);
    const std::vector<std::string> expected = {"15,-5 1", "15,11 MH",     "-34,-5 12.500m", "25,5 2",
                                               "35,15 3", "-8,15 1.000m", "45,25 4",        "2,25 1.000m"};
    EXPECT_EQ(window.drawn, expected) << "no code label for an empty code, 22087 or 22088";
}

TEST_F(LabelTest, GreyedMapLabelsOnlyTheSetUpPoints) {
    SetUpPoints setUp;
    CStakeServices::Install(&setUp);
    addRow(4);
    group().DrawLabels(0, 0, window);
    CStakeServices::Install(nullptr);
    EXPECT_EQ(window.drawn, (std::vector<std::string>{"15,35 2", "20,35 3"}));
}

TEST_F(LabelTest, NearestPointAndPickByKey) {
    CgPoint* a = add(L"A", 10, 0, 0);
    add(L"B", -10, 0, 0);
    CgPoint* c = add(L"C", 0, 0, 5);
    a->setNDCkey(77);
    EXPECT_EQ(group().FindPointByKey(77), a);
    EXPECT_EQ(group().FindPointByKey(78), nullptr);

    EXPECT_EQ(group().FindNearestPointAt(10, 0, 0, 0, 0), c) << "horizontal distance 0";
    EXPECT_EQ(group().FindNearestPointAt(4.999, 0, 0, 0, 1), nullptr) << "slope distance 5";
    EXPECT_EQ(group().FindNearestPointAt(5, 0, 0, 0, 1), c) << "a point at the radius counts";
    EXPECT_EQ(group().FindNearestPoint(100, c, 0), a)
        << "the probe's own id never answers; A and B tie, A first";
    EXPECT_EQ(group().FindNearestPoint(100, nullptr, 0), nullptr);
}

// The main view's redraw paints the project's labels over the map, at each screen.
class MapLabelShotTest : public ProjectTest {
protected:
    explicit MapLabelShotTest(const Screen& screen) : screen(screen) {}

    // The project's map in a view over the whole screen, its camera 160 m across about
    // (2020 N, 1040 E); null when the view could not be made.
    NDCView* showMap(CDialog& host) {
        if (!TestHarness::CreateHost(host, RECT{0, 0, screen.width, screen.height})) return nullptr;
        auto* view = new CQuovaleView;
        view->m_bAutoDelete = true;
        if (!view->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, screen.width, screen.height),
                          &host, 1))
            return nullptr;
        view->OnActivateView(TRUE, view, nullptr);
        app.OnProjectOpened(0);
        app.SetStarted(1);
        NDCView* map = app.GetNDCView();
        if (!map) return nullptr;
        const NDCModel& model = *app.GetNDCModel();
        const plg::Point centre{float(model.LocalEasting(1040)), float(model.LocalNorthing(2020)), 0};
        map->SetCamera(plg::Point{centre.x, centre.y, 1000}, centre, 160, 160);
        return map;
    }

    Screen screen;
};
using MapLabelShot = Shots<MapLabelShotTest>;

TEST_P(MapLabelShot, TheRedrawPaintsTheLabels) {
    TestHarness shot(screen.width, screen.height, screen.dpi);
    plg::ResetEngine();
    NDCRegistry::Clear();
    CSvPnts& store = openPoints();
    app.Settings().labelElev = 1;
    app.Settings().labelDesc = 1;
    app.InitColours();
    for (int i = 0; i < 6; ++i) {
        CString id;
        id.Format(L"%d", 101 + i);
        Pnt p = pnt(id, 1000 + 40 * (i % 3), 2000 + 40 * (i / 3), 50 + i, i % 2 ? L"FENCE" : L"");
        ASSERT_EQ(store.StorePoint(&p, {.updateSurface = 0, .remember = 0}), 1);
    }
    CDialog host;
    NDCView* map = showMap(host);
    ASSERT_NE(map, nullptr);
    map->UpdateDisplay(1);
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(shot.SavePng(ShotPath("point-labels", screen)));
    app.SetStarted(0);
    host.DestroyWindow();
    plg::ResetEngine();
}

// Points 9 and 4 so close that their ids at the one place beside each would run together as
// "94", and a point at the map's lower right where the scale bar's label stands: each label is
// drawn, keeps a gap from the others, stands nearer its own point than any other and lies off
// everything the map drew without labels (the bar, its label).
TEST_P(MapLabelShot, LabelsKeepApartAndOffTheMapsDrawing) {
    TestHarness shot(screen.width, screen.height, screen.dpi);
    plg::ResetEngine();
    NDCRegistry::Clear();
    CSvPnts& store = openPoints();
    app.InitColours();
    struct Placed {
        const wchar_t* id;
        double north, east;
    };
    // The camera shows 160 m across about (2020 N, 1040 E), 1.5 pixels a metre at 240 pixels
    // across: 9 and 4 stand 5 m apart on a row, and 7 where its id would stand on the scale
    // bar's label at the lower right.
    const Placed points[] = {{L"9", 2020, 1040}, {L"4", 2020, 1045}, {L"7", 1920, 1093}};
    for (const Placed& p : points) {
        Pnt record = pnt(p.id, p.east, p.north, 10, L"");
        ASSERT_EQ(store.StorePoint(&record, {.updateSurface = 0, .remember = 0}), 1);
    }
    CDialog host;
    NDCView* map = showMap(host);
    ASSERT_NE(map, nullptr);
    const auto redraw = [&](int ids) {
        app.Settings().labelId = ids;
        map->UpdateDisplay(1);
        TestHarness::PumpUntilIdle();
    };
    redraw(0);
    std::vector<COLORREF> bare(size_t(screen.width) * size_t(screen.height));
    std::map<COLORREF, int> colours;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            ++colours[bare[size_t(y) * size_t(screen.width) + size_t(x)] = shot.Pixel(x, y)];
    const COLORREF background = std::max_element(colours.begin(), colours.end(), [](auto& a, auto& b) {
                                    return a.second < b.second;
                                })->first;
    redraw(1);
    EXPECT_TRUE(shot.SavePng(ShotPath("point-labels-apart", screen)));
    const std::vector<MapLabel>& labels = CMapLabelWindow::DrawnLabels();
    std::set<std::string> drawn;
    for (const MapLabel& label : labels) {
        drawn.insert(label.text.utf8());
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"4", "7", "9"}));
    // Two pixels between labels, the least that shows a gap.
    const int gap = 2;
    for (size_t i = 0; i < labels.size(); ++i) {
        CRect kept = labels[i].box;
        kept.InflateRect(gap, gap);
        for (size_t j = 0; j < i; ++j) {
            CRect both;
            EXPECT_FALSE(both.IntersectRect(&kept, &labels[j].box))
                << labels[i].text.utf8() << " runs into " << labels[j].text.utf8();
        }
        int drawnUnder = 0;
        for (int y = std::max(0, int(kept.top)); y < std::min(screen.height, int(kept.bottom)); ++y)
            for (int x = std::max(0, int(kept.left)); x < std::min(screen.width, int(kept.right)); ++x)
                drawnUnder += bare[size_t(y) * size_t(screen.width) + size_t(x)] != background;
        EXPECT_EQ(drawnUnder, 0) << labels[i].text.utf8() << " lies on the map's drawing";
    }
    // 4 stands east of 9: its label is not drawn west of 9's, where it would read as 9's.
    std::map<std::string, CRect> boxes;
    for (const MapLabel& label : labels)
        boxes[label.text.utf8()] = label.box;
    EXPECT_GT(boxes["4"].CenterPoint().x, boxes["9"].CenterPoint().x);
    app.SetStarted(0);
    host.DestroyWindow();
    plg::ResetEngine();
}

INSTANTIATE_TEST_SUITE_P(Screens, MapLabelShot, ::testing::ValuesIn(kScreens));

} // namespace
