// The map view's redraw protocol and colour map, the model's origin, layers, ink and arcs, the
// double-precision registry and the style choice of stored points.
#include "MapFixture.h"
#include "program/drawing/CMapServices.h"
#include "program/drawing/CNDCUpdateLock.h"
#include "program/drawing/HBaseOperator.h"
#include "program/drawing/NDCColourTable.h"
#include "program/drawing/NDCDrawCallbacks.h"
#include "program/drawing/NDCErrorTrace.h"
#include "program/drawing/NDCRegistry.h"
#include "program/map/NDCFigureDrawing.h"
#include "program/projectmodel/AutomapCollectionQV.h"
#include "program/projectmodel/FeatureSettings.h"
#include "shared-library/appbase/CQVBaseDoc.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CEdFcfDocBase.h"
#include "shared-library/model/CHoopsAccessBase.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/SegmentAccessServices.h"
#include "tests/support/TestOutput.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>

namespace {

constexpr double U = NDCModel::kUndefined;

// Colours are packed as 0xRRGGBB. Entries without a name give an empty string, and an index
// outside 0 to 255, such as 256 or -1, gives colour 0 and an empty name instead of reading past
// the table.
TEST(NDCColourTableTest, EntriesAndNamesFollowTheTable) {
    struct Case {
        int index;
        std::uint32_t rgb;
        const char* name;
    };
    for (const Case& c :
         {Case{0, 0x000000, "black"}, Case{1, 0xFF0000, "red"}, Case{7, 0xFFFFFF, "white"},
          Case{8, 0x636563, "gray"}, Case{9, 0xB5B2B5, "gray light"}, Case{13, 0xA55952, "brown light"},
          Case{20, 0xFF3C00, "orange"}, Case{22, 0xA53000, "brown"}, Case{23, 0xA56D52, ""},
          Case{99, 0x102410, ""}, Case{171, 0x847DFF, ""}, Case{249, 0x211010, ""}, Case{250, 0x393C39, ""},
          Case{253, 0xB5B2B5, ""}, Case{255, 0xFFFFFF, ""}, Case{256, 0, ""}, Case{-1, 0, ""}}) {
        EXPECT_EQ(NDCColourTable::Rgb(c.index), c.rgb) << c.index;
        EXPECT_STREQ(NDCColourTable::Name(c.index), c.name) << c.index;
    }
    // The map is flat: red, green and blue of index i are at 3 * i, 3 * i + 1 and 3 * i + 2,
    // scaled to 0 to 1. Index 12 therefore starts at 36, and 767 is the blue of index 255.
    const auto map = NDCColourTable::ColourMap(0);
    EXPECT_FLOAT_EQ(map[3 * 12 + 0], 0xA5 / 255.f);
    EXPECT_FLOAT_EQ(map[3 * 12 + 1], 0x08 / 255.f);
    EXPECT_FLOAT_EQ(map[3 * 255 + 2], 1.f);
}

// Colour 7 on a white map and on a black one: a figure, a marker and a label each put pixels of
// another colour than the background into their own band of the window.
class BackgroundColourTest : public MapTest, public ::testing::WithParamInterface<int> {
public:
    // GetParam is static in googletest, so it can be used here although MapTest is constructed
    // before the parameter interface.
    BackgroundColourTest() : MapTest(240, 320, GetParam()) {}
    // Pixels unlike the background in the top, middle and bottom thirds of the window.
    std::array<int, 3> drawnByThirds() {
        view->UpdateDisplay(0);
        const std::uint32_t rgb = NDCColourTable::Rgb(view->BackgroundIndex());
        // The table has red in the high byte and COLORREF has it in the low byte, so the parts are
        // taken out and packed again.
        const COLORREF background = RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
        const CSize size = harness.Screen().Size();
        std::array<int, 3> drawn{};
        // 3 * y / height picks the band: with 320 rows, row 106 gives 0 and row 107 gives 1. The
        // min keeps the index inside the array.
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x)
                drawn[size_t(std::min(2, 3 * y / size.cy))] += harness.Screen().Pixel(x, y) != background;
        return drawn;
    }
};

TEST_P(BackgroundColourTest, WhiteFiguresMarkersAndLabelsShowOnEitherBackground) {
    view->SetCamera({{0, 0, 1000}, {0, 0, 0}, {0, 1, 0}, 200, 200, plg::Projection::Orthographic});
    const std::array<int, 3> before = drawnByThirds();
    plg::OpenSegmentByKey(model->GetModelKey());
    plg::OpenSegment("white");
    plg::SetColorByIndex("lines,markers,text", 7);
    plg::SetLineWeight(3);
    plg::SetMarkerSymbol("x");
    plg::SetMarkerSize(3);
    plg::InsertText({0, 60, 0}, "EP 12");
    plg::InsertMarker({0, 0, 0});
    plg::InsertLine({-60, -60, 0}, {60, -60, 0});
    plg::CloseSegment();
    plg::CloseSegment();
    const std::array<int, 3> after = drawnByThirds();
    EXPECT_GT(after[0], before[0]) << "the label";
    EXPECT_GT(after[1], before[1]) << "the marker";
    EXPECT_GT(after[2], before[2] + 60) << "the figure";
}

INSTANTIATE_TEST_SUITE_P(Schemes, BackgroundColourTest, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 2 ? "White" : "Black"; });

// Works on the engine and the registry without a map. Both keep state for the whole process, so
// SetUp clears them; the tests compare exact counts of records.
class RegistryTest : public ::testing::Test {
public:
    void SetUp() override {
        plg::ResetEngine();
        NDCRegistry::Clear();
        plg::OpenSegment("/registry");
    }
    void TearDown() override { plg::CloseSegment(); }
};

TEST_F(RegistryTest, KeysOfOneBucketAndDuplicateKeys) {
    // 1000, -1000 and 0 share a bucket of the 1000-bucket table; each is its own record.
    NDCRegistry::Register(1000, {10, 0, 0});
    NDCRegistry::Register(0, {20, 0, 0});
    NDCRegistry::Register(-1000, {1, 1, 1});
    NDCRegistry::Register(-2000, {2, 2, 2});
    // A second registration of a key does not replace the first: Find still gives 1, not 3. One
    // Remove is then enough to make the key unknown.
    NDCRegistry::Register(-1000, {3, 3, 3});
    ASSERT_NE(NDCRegistry::Find(-2000), nullptr);
    EXPECT_EQ(NDCRegistry::Find(-2000)->arrays[0][0], 2);
    EXPECT_EQ(NDCRegistry::Find(-1000)->arrays[0][0], 1);
    EXPECT_EQ(NDCRegistry::Find(1000)->arrays[0][0], 10);
    EXPECT_EQ(NDCRegistry::Find(0)->arrays[0][0], 20);
    NDCRegistry::Remove(1000);
    NDCRegistry::Remove(0);
    NDCRegistry::Remove(-1000);
    EXPECT_EQ(NDCRegistry::Find(-1000), nullptr);
    EXPECT_NE(NDCRegistry::Find(-2000), nullptr);
    EXPECT_EQ(NDCRegistry::Count(), 1u);
}

// The coordinates do not fit a float: near 5000000 floats are 0.5 apart, so 5000000.123456 would
// come back as 5000000. The registry holds the doubles beside the drawn item, which is why exact
// equality is asked for.
TEST_F(RegistryTest, KeepsFullPrecisionOfMarkersArcsAndInk) {
    const plg::Key marker = hoops_insert_marker(".", 5000000.123456, 4000000.654321, 100.25);
    double x = 0, y = 0, z = 0;
    ASSERT_EQ(hoops_show_marker(marker, &x, &y, &z), 1);
    EXPECT_EQ(x, 5000000.123456);
    EXPECT_EQ(y, 4000000.654321);
    const double s[3] = {0, 0, 0}, m[3] = {1, 1, 0}, e[3] = {2, 0, 0};
    const plg::Key arc = hoops_insert_arc(".", s, m, e);
    double out[3] = {9, 9, 9};
    // Null outputs are skipped, so one point of the arc can be asked for alone.
    hoops_show_arc(arc, nullptr, out, nullptr);
    EXPECT_EQ(out[1], 1);
    plg::RestartInk();
    // After a restart the first ink point makes a new polyline; the next one extends it, returns
    // the same key and appends its three numbers to the same record.
    const plg::Key ink = hoops_insert_ink(".", 1, 2, 3);
    EXPECT_EQ(hoops_insert_ink(".", 4, 5, 6), ink);
    ASSERT_NE(NDCRegistry::Find(ink), nullptr);
    EXPECT_EQ(NDCRegistry::Find(ink)->arrays[0], (std::vector<double>{1, 2, 3, 4, 5, 6}));
    double unchanged = 7;
    EXPECT_EQ(hoops_show_marker(12345, &unchanged, nullptr, nullptr), 0);
    EXPECT_EQ(unchanged, 7);
}

// Each of the four ways of deleting used here has to drop the records of what it deletes, nested
// segments included; a record left behind would describe an item that is gone.
TEST_F(RegistryTest, DeletionsDropTheRecordsOfEverythingDeleted) {
    const double p[6] = {0, 0, 0, 1, 1, 1};
    plg::OpenSegment("a");
    const plg::Key inA = hoops_insert_polyline(".", 2, p);
    plg::OpenSegment("b");
    const plg::Key inB = hoops_insert_marker(".", 1, 2, 3);
    plg::CloseSegment();
    plg::CloseSegment();
    const plg::Key top = hoops_insert_marker(".", 4, 5, 6);
    plg::OpenSegment("c");
    const plg::Key inC = hoops_insert_marker(".", 7, 8, 9);
    plg::CloseSegment();
    plg::OpenSegment("d");
    const plg::Key inD = hoops_insert_marker(".", 7, 8, 9);
    const plg::Key renumbered = hoops_insert_marker(".", 1, 1, 1);
    // The record was filed under the key given at insertion. Deleting by 77 must still find it, so
    // the deletion has to get from the new number to the old key.
    plg::RenumberKey(renumbered, 77);
    plg::CloseSegment();
    ASSERT_EQ(NDCRegistry::Count(), 6u);

    hoops_delete_by_key(77);
    EXPECT_EQ(NDCRegistry::Find(renumbered), nullptr);
    hoops_delete_segment("d");
    EXPECT_EQ(NDCRegistry::Find(inD), nullptr);
    hoops_delete_by_key(plg::OpenSegment("c"));
    plg::CloseSegment();
    EXPECT_EQ(NDCRegistry::Find(inC), nullptr);
    // Empties the open segment with everything below it: the marker top, the polyline in a and the
    // marker in b one level deeper.
    hoops_flush_contents(".", "everything");
    EXPECT_EQ(NDCRegistry::Find(inA), nullptr);
    EXPECT_EQ(NDCRegistry::Find(inB), nullptr);
    EXPECT_EQ(NDCRegistry::Find(top), nullptr);
    EXPECT_EQ(NDCRegistry::Count(), 0u);
}

// While a lock lives, update requests are held and the application reports itself not ready. The
// end of the inner lock draws nothing; the end of the outer one turns both requests into a single
// update.
TEST_F(MapTest, NestedLocksUpdateOnceAtTheOuterEnd) {
    {
        CNDCUpdateLock outer;
        view->UpdateDisplay(0);
        {
            CNDCUpdateLock inner;
            view->UpdateDisplay(0);
        }
        EXPECT_EQ(hooks.updates, 0);
        EXPECT_EQ(app.IsReady(), 0);
    }
    EXPECT_EQ(hooks.updates, 1);
    EXPECT_EQ(app.IsReady(), 1);
    {
        CNDCUpdateLock quiet;
        quiet.SetNoFinalUpdate(1);
    }
    EXPECT_EQ(hooks.updates, 1);
    // Before the application has started, neither the end of a lock nor a direct request draws.
    app.SetStarted(0);
    { CNDCUpdateLock notReady; }
    view->UpdateDisplay(0);
    EXPECT_EQ(hooks.updates, 1);
}

// Holds are counted: two begins need two ends, and the redraw asked for in between comes with the
// last end.
TEST_F(MapTest, DialogHoldsGoToTheUpdateLock) {
    CMapServices::Current().BeginRedrawHold();
    CMapServices::Current().BeginRedrawHold();
    CMapServices::Current().Redraw();
    CMapServices::Current().EndRedrawHold();
    EXPECT_EQ(hooks.updates, 0);
    CMapServices::Current().EndRedrawHold();
    EXPECT_EQ(hooks.updates, 1);
    EXPECT_EQ(app.GetNDCView(), view);
    EXPECT_NE(CMapServices::Current().GetMapWindow(), nullptr);
}

// The update waits only briefly for the mutex and then gives up; the request is lost, not
// postponed, since the count is still 0 after the holder has gone.
TEST_F(MapTest, ABusyUpdateIsSkippedWithinAboutTenMilliseconds) {
    std::thread holder([this] {
        std::lock_guard lock(view->UpdateMutex());
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    });
    // Gives the holder time to take the mutex first. About 150 of its 200 milliseconds remain, so
    // a wait under 100 shows that the update gave up rather than got the mutex.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto start = std::chrono::steady_clock::now();
    view->UpdateDisplay(0);
    const auto waited = std::chrono::steady_clock::now() - start;
    holder.join();
    EXPECT_EQ(hooks.updates, 0);
    EXPECT_GE(waited, std::chrono::milliseconds(9));
    EXPECT_LT(waited, std::chrono::milliseconds(100));
    view->UpdateDisplay(0);
    EXPECT_EQ(hooks.updates, 1);
}

// Redraws the map again from its label pass, as a label pass that changes something might.
class ReentrantHooks : public CountingHooks {
public:
    explicit ReentrantHooks(NDCView* view) : view_(view) {}
    // Asks for another update from inside the running one. If that request were served, it would
    // reach this method again and never end.
    void DrawPointLabels(int reset, int all) override {
        CountingHooks::DrawPointLabels(reset, all);
        view_->UpdateDisplay(0);
    }

private:
    NDCView* view_;
};

TEST_F(MapTest, AnUpdateFromWithinAnUpdateIsDropped) {
    ReentrantHooks reentrant(view);
    NDCMapHookServices::Install(&reentrant);
    view->UpdateDisplay(0);
    EXPECT_EQ(reentrant.updates, 1);
    view->UpdateDisplay(0);
    EXPECT_EQ(reentrant.updates, 2);
}

// While an operator is started, UpdateDisplay skips the pass that runs the hooks, so the count
// stays at 0; once the operator has stopped, the same call runs it.
TEST_F(MapTest, DuringADragOnlyTheViewIsRedrawn) {
    auto* drag = new HBaseOperator(view);
    view->SetCurrentOperator(drag);
    view->SetOperatorCode(3);
    drag->SetOperatorStarted(true);
    view->UpdateDisplay(1);
    EXPECT_EQ(hooks.updates, 0);
    drag->SetOperatorStarted(false);
    view->UpdateDisplay(1);
    EXPECT_EQ(hooks.updates, 1);
}

TEST_F(MapTest, TheApplicationServesTheMapToTheSharedLibrary) {
    ASSERT_NE(app.GetHoopsAccess(), nullptr);
    EXPECT_EQ(app.GetNDCModel(), CMapServices::Current().GetMapModel());
    CgPoint collection;
    collection.setNDCkey(plg::CreateSegment("?include library/library points"));
    CgPoint point(&collection);
    point.setEasting(1), point.setNorthing(2);
    EXPECT_EQ(app.GetHoopsAccess()->DrawPoint(&point), 1);
    const plg::Key marker = point.getNDCkey();
    EXPECT_EQ(plg::ShowKeyType(marker), "marker");
    app.GetHoopsAccess()->DeleteSegment(marker);
    EXPECT_EQ(plg::ShowKeyStatus(marker), "invalid");
    point.setNDCkey(0);
    SegmentAccessServices& segments = SegmentAccessServices::Current();
    segments.OpenSegmentByKey(collection.getNDCkey());
    const long sub = segments.OpenSubSegment("group");
    segments.CloseSegment();
    segments.CloseSegment();
    EXPECT_EQ(plg::ShowOwner(sub), collection.getNDCkey());
}

TEST_F(MapTest, InitBuildsTheTreeWithTheColourMapAndErrorsGoToTheTrace) {
    EXPECT_TRUE(plg::SegmentExists("?project/workarea/target/arrow"));
    EXPECT_TRUE(plg::SegmentExists("?project/workarea/orientation"));
    EXPECT_TRUE(plg::SegmentExists("?project/hud"));
    EXPECT_TRUE(plg::SegmentExists("?include library/section"));
    EXPECT_TRUE(plg::SegmentExists("?style library/fcode/nocode"));
    EXPECT_EQ(model->GetSceneKey(), view->GetSceneKey());
    const auto file = TestOutputPath("map-errors.log");
    // A log from an earlier run would supply the first line, which is checked below.
    std::filesystem::remove(file);
    NDCErrorTrace::SetFile(file);
    const long before = NDCErrorTrace::Count();
    // No item has this key, so the engine reports an error; the trace must count it and write it
    // out at once, as the file is read while the trace still has it set.
    plg::OpenSegmentByKey(123456789);
    EXPECT_EQ(NDCErrorTrace::Count(), before + 1);
    std::ifstream in(file);
    std::string line;
    EXPECT_TRUE(std::getline(in, line));
    EXPECT_EQ(line.rfind("graphics", 0), 0u) << line;
    NDCErrorTrace::SetFile({});
    EXPECT_EQ(NDCView::MapMouseFlags(1 | 2 | 4 | 8 | 0x10 | 0x20), 0x10u | 0x40 | 0x20 | 4 | 2);
}

// Fifteen gives 0.65 and thirty 0.8, a hundredth per unit above 0.5. By that rule 0.5 would give
// 0.505, but 0.55 is expected: small radii do not go below a floor.
TEST(NDCViewTest, SelectionProximityOfTheScaledPickRadius) {
    EXPECT_NEAR(NDCView::SelectionProximity(15), 0.65, 1e-12);
    EXPECT_NEAR(NDCView::SelectionProximity(30), 0.8, 1e-12);
    EXPECT_NEAR(NDCView::SelectionProximity(0.5), 0.55, 1e-12);
}

// Pixels are three bytes each. The first pixel is background: black at first, white after the
// switch to scheme 2, so an image has to be loaded again when the scheme changes.
TEST_F(MapTest, BitmapsTurnTheirBackgroundIntoTheMapColour) {
    int w = 0, h = 0;
    auto pixels = model->LoadBitmapImage(3175, w, h);
    ASSERT_EQ(pixels.size(), std::size_t(w * h * 3));
    EXPECT_EQ(pixels[0] + pixels[1] + pixels[2], 0);
    model->SetColourScheme(2);
    pixels = model->LoadBitmapImage(3175, w, h);
    EXPECT_EQ(pixels[0] + pixels[1] + pixels[2], 3 * 255);
    // A failed load returns no pixels and also resets the size, which still held that of the
    // previous image.
    EXPECT_TRUE(model->LoadBitmapImage(1443, w, h).empty());
    EXPECT_EQ(w, 0);
    plg::OpenSegment("/north");
    EXPECT_NE(model->InsertImageMarker(0, 0, U, 3189, 0), 0);
    plg::CloseSegment();
    model->GetImageSize(3189, w, h);
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 24);
    model->GetImageSize(1, w, h);
    EXPECT_EQ(w + h, 0);
    // A bitmap that cannot be loaded draws nothing, not even the name.
    model->InsertPoint(Pnt(0, 0, 0), 1443, 7, 1, L"label", U, 8, 0);
    EXPECT_TRUE(plg::FindContents("?project/workarea/markers/7", "everything").empty());
    model->InsertPoint(Pnt(0, 0, 0), 3176, 7, 1, L"label", U, 8, 0);
    EXPECT_FALSE(plg::FindContents("?project/workarea/markers/7/3176", "images").empty());
}

TEST_F(MapTest, TheFirstDefinedPointFixesTheOrigin) {
    // An undefined easting does not fix the origin, so the next call can.
    double e = U, n = 4000, z = 100;
    model->ToLocal(e, n, z);
    EXPECT_EQ(model->IsOriginSet(), 0);
    e = 5000, n = 4000, z = 100;
    model->ToLocal(e, n, z);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(z, 0);
    // The origin is taken from each part: 5010 - 5000 = 10 and 4020 - 4000 = 20. An undefined
    // elevation counts as 0, so it becomes 0 - 100 = -100.
    e = 5010, n = 4020, z = U;
    model->ToLocal(e, n, z);
    EXPECT_EQ(e, 10);
    EXPECT_EQ(n, 20);
    EXPECT_EQ(z, -100);
    model->Reset();
    e = 1, n = 2, z = U;
    model->ToLocal(e, n, z);
    EXPECT_EQ(model->OriginElevation(), 0);
}

TEST_F(MapTest, InkSkipsRunsOfRepeatedPoints) {
    plg::OpenSegment("/ink");
    model->RestartInk();
    const plg::Key first = model->InkPoint(0, 0, 0, 0);
    ASSERT_NE(first, 0);
    // Each point is compared with the one offered before it, not with the last one inked: 0.0018
    // is that far from the inked 0 but only 0.0009 from its predecessor, so it is skipped too.
    // 0.0040 is 0.0013 past 0.0027 and is inked.
    for (double x : {0.0009, 0.0018, 0.0027})
        EXPECT_EQ(model->InkPoint(x, 0, 0, 0), 0) << x;
    EXPECT_EQ(plg::ShowPolylineCount(first), 1);
    EXPECT_EQ(model->InkPoint(0.0040, 0, 0, 0), first);
    EXPECT_EQ(plg::ShowPolylineCount(first), 2);
    model->RestartInk();
    EXPECT_NE(model->InkPoint(10, 10, 5, 0), 0);
    EXPECT_EQ(model->InkPoint(10, 10, 5, 0), 0);
    plg::CloseSegment();
}

TEST_F(MapTest, BreaklineModeFeedsTheSurfaceAndDrawsNothing) {
    plg::OpenSegment("/breaklines");
    model->SetBreaklineMode(1);
    model->SetNewBreakline(1);
    const Pnt a(0, 0, 1), b(10, 0, 2);
    EXPECT_EQ(model->InsertLine(&a, &b, 1), 0);
    model->SetBreaklineMode(0);
    EXPECT_TRUE(plg::FindContents(".", "everything").empty());
    plg::CloseSegment();
}

TEST_F(MapTest, ArcMiddleAndDirection) {
    struct Case {
        int direction;
        double e, n;
    };
    const Pnt start(0, 10, 0), end(10, 0, 0), centre(0, 0, 0);
    const double h = 10 / std::sqrt(2.0);
    // Start is north and end is east of the centre. Direction 0 goes clockwise over (7.07, 7.07),
    // 1 the other way over (-7.07, -7.07), and 2 gives the start point itself as the middle.
    for (const Case& c : {Case{0, h, h}, Case{1, -h, -h}, Case{2, 0, 10}}) {
        const Pnt m = NDCModel::ArcMiddle(start, end, centre, c.direction);
        EXPECT_NEAR(m.east, c.e, 1e-9) << c.direction;
        EXPECT_NEAR(m.north, c.n, 1e-9) << c.direction;
    }
    // Going from south to north, the west point is passed clockwise, which is direction 0, and the
    // east point gives 1. East is also the right-hand side of the line.
    const Pnt s(0, -1, 0), on(-1, 0, 0), e(0, 1, 0), onRight(1, 0, 0);
    EXPECT_EQ(NDCModel::GetArcDirection(&s, &e, &on), 0);
    EXPECT_EQ(NDCModel::GetArcDirection(&s, &e, &onRight), 1);
    EXPECT_EQ(NDCModel::IsRightOfLine(s, e, onRight), 1);
    EXPECT_EQ(NDCModel::IsRightOfLine(s, e, on), 0);
}

TEST_F(MapTest, ArcsThroughCollinearPointsBecomeLines) {
    plg::OpenSegment("/arcs");
    const Pnt a(100, 100, U), b(110, 100, U), c(120, 100, U);
    const plg::Key line = model->InsertArcThroughPnts(&a, &b, &c);
    EXPECT_EQ(plg::ShowKeyType(line), "polyline");
    EXPECT_EQ(plg::ShowPolylineCount(line), 3);
    // Azimuths 359.9999 and 0.0001 differ by nearly a whole turn: an arc.
    const double t = std::tan(0.0001 * 3.14159265358979 / 180) * 1000;
    const Pnt p(100, 100, 0), q(100 - t, 1100, 0), r(100, 2100, 0);
    EXPECT_EQ(plg::ShowKeyType(model->InsertArcThroughPnts(&p, &q, &r)), "circular arc");
    // Three points in a line have no circle through them; unlike the arc, the circle has no
    // straight substitute and gives 0.
    EXPECT_EQ(model->InsertCircleThroughPnts(&a, &b, &c, 1), 0);
    plg::CloseSegment();
    const plg::Key layer = model->OpenSketch("circles");
    const Pnt centre(105, 105, U);
    EXPECT_EQ(model->InsertStyledCircle(layer, &centre, 0, 1, "----", 1, 1, 3), 0);
    EXPECT_NE(model->InsertStyledCircle(layer, &centre, 2, 1, "----", 1, 1, 3), 0);
}

TEST_F(MapTest, ArcsOfProjectPointsGoThroughTheirPoints) {
    auto point = [](double e, double n) {
        auto p = std::make_unique<CgPoint>();
        p->setEasting(e), p->setNorthing(n), p->setElevation(0);
        return p;
    };
    const auto start = point(1000, 1010), end = point(1010, 1000), centre = point(1000, 1000);
    const auto onLine = point(1005, 1005);
    const plg::Key layer = model->OpenSketch("arcs");
    // InsertPointArc and InsertPointArcThrough return the key of a segment, not of the arc. This
    // looks inside it and gives its one item, or 0 when there is not exactly one, so that a wrong
    // count fails the checks that follow.
    const auto only = [](plg::Key segment) {
        plg::OpenSegmentByKey(segment);
        const auto items = plg::FindContents(".", "geometry");
        plg::CloseSegment();
        return items.size() == 1 ? items[0] : plg::Key(0);
    };
    // Clockwise about the centre: the middle at azimuth 45.
    const plg::Key arc =
        only(model->InsertPointArc(layer, start.get(), end.get(), centre.get(), 0, 1, "----", 1, 1));
    plg::Point a, b, c;
    ASSERT_TRUE(plg::ShowCircularArc(arc, a, b, c));
    // Differences from the start are compared because the origin is not at zero here. The middle
    // is at (1007.07, 1007.07) and the start at (1000, 1010), which gives 7.07 and -2.93.
    const double h = 10 / std::sqrt(2.0);
    EXPECT_NEAR(b.x - a.x, h, 1e-3);
    EXPECT_NEAR(b.y - a.y, h - 10, 1e-3);
    EXPECT_NEAR(c.x - a.x, 10, 1e-3);
    // Through a point on the chord: a line.
    const plg::Key line =
        only(model->InsertPointArcThrough(layer, start.get(), end.get(), onLine.get(), 1, "----", 1, 0));
    EXPECT_EQ(plg::ShowKeyType(line), "polyline");
    EXPECT_EQ(model->InsertPointArc(layer, start.get(), nullptr, centre.get(), 0, 1, "----", 1, 0), 0);
    EXPECT_EQ(model->InsertPointArcThrough(layer, nullptr, end.get(), onLine.get(), 1, "----", 1, 0), 0);
}

TEST_F(MapTest, ArcsThroughTriplesKeepTheirPointsInTheRegistry) {
    plg::OpenSegment("/triples");
    // Triples are east, north, elevation. The undefined elevation of the start is stored as 0.
    const double s[3] = {0, 0, U}, m[3] = {10, 10, 0}, e[3] = {20, 0, 2};
    const plg::Key arc = model->InsertArcThroughTriples(s, m, e, 0);
    EXPECT_EQ(plg::ShowKeyType(arc), "circular arc");
    double start[3] = {9, 9, 9}, end[3] = {};
    ASSERT_EQ(hoops_show_arc(arc, start, nullptr, end), 1);
    EXPECT_EQ(start[2], 0);
    EXPECT_EQ(end[0], 20);
    // In a line: a polyline of the three points, also in the registry.
    const double on[3] = {10, 0, 1};
    const plg::Key line = model->InsertArcThroughTriples(s, on, e, 0);
    EXPECT_EQ(plg::ShowKeyType(line), "polyline");
    int count = 0;
    double points[9] = {};
    EXPECT_EQ(hoops_show_polyline(line, &count, points), 3);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(points[3], 10);
    EXPECT_EQ(model->InsertArcThroughTriples(s, nullptr, e, 0), 0);
    plg::CloseSegment();
}

// ClearConstructionLines empties a layer but keeps its segment, while ClearSketch removes the
// segment and with it the key. Clearing a name that does not exist leaves the other sketch alone.
TEST_F(MapTest, LayersEmptyAsAsked) {
    const Pnt a(0, 0, 0), b(5, 5, 0);
    model->DrawConstructionLine(&a, &b, 1, 8, 98);
    ASSERT_TRUE(plg::SegmentExists("?project/workarea/constructionlines/98"));
    model->ClearConstructionLines(98);
    EXPECT_TRUE(plg::SegmentExists("?project/workarea/constructionlines/98"));
    EXPECT_TRUE(plg::FindContents("?project/workarea/constructionlines/98", "geometry").empty());
    const plg::Key sketch = model->OpenSketch("s1");
    EXPECT_EQ(model->OpenSketch("s1"), sketch);
    model->ClearSketch("none");
    EXPECT_EQ(plg::ShowKeyStatus(sketch), "valid");
    model->ClearSketch("s1");
    EXPECT_EQ(plg::ShowKeyStatus(sketch), "invalid");
    // Two calls that differ only in the last argument; ClearMarkers(7) has to empty layer 7L as
    // well as layer 7.
    model->InsertPoint(a, 3176, 7, 1, nullptr, U, 8, 1);
    model->InsertPoint(a, 3176, 7, 1, nullptr, U, 8, 0);
    EXPECT_FALSE(plg::FindContents("?project/workarea/markers/7L", "segments").empty());
    model->ClearMarkers(7);
    EXPECT_TRUE(plg::FindContents("?project/workarea/markers/7L", "everything").empty());
    EXPECT_TRUE(plg::FindContents("?project/workarea/markers/7", "everything").empty());
}

TEST_F(MapTest, ALongLabelIsDrawnWhole) {
    const std::wstring label(300, L'L');
    Pnt p(0, 0, 0);
    p.SetIdTxt(L"P1", nullptr);
    model->InsertPoint(p, 3175, 3, 1, label.c_str(), 45, 8, 1);
    const auto texts = plg::FindContents("?project/workarea/markers/3/3175/title45.000", "text");
    ASSERT_EQ(texts.size(), 1u);
}

TEST(NDCModelStyleTest, StoredPointStyleFollowsTheCodeAndTheStakeFade) {
    CEdFcfDocBase library;
    const std::unique_ptr<FeatureControl> fence(library.AddFeature(L"FENCE"));
    library.InsertFeature(fence.get());
    const std::string noCode = NDCModel::StoredPointStyle(L"", 0, &library, 0);
    struct Case {
        const wchar_t* code;
        int role;
        int fade;
        std::string style;
    };
    // The fade style needs both role 3 and the fade switch; it then wins even over an empty code.
    // The code is looked up without regard to case, but the style keeps the point's own spelling,
    // fence. A blank or unknown code gives the no-code style.
    for (const Case& c :
         {Case{L" ", 0, 0, noCode}, Case{L"UNKNOWN", 0, 0, noCode}, Case{L"FENCE", 0, 0, "FENCE"},
          Case{L"fence", 0, 1, "fence"}, Case{L"FENCE", 3, 0, "FENCE"}, Case{L"FENCE", 3, 1, "QVC_FadeStake"},
          Case{L"", 3, 1, "QVC_FadeStake"}}) {
        EXPECT_EQ(NDCModel::StoredPointStyle(c.code, c.role, &library, c.fade), c.style)
            << CString(c.code).utf8();
    }
    EXPECT_EQ(NDCModel::StoredPointStyle(L"FENCE", 0, nullptr, 0), noCode);
}

TEST_F(MapTest, RedrawingAStoredPointReplacesItsMarker) {
    CgPoint collection;
    collection.setNDCkey(plg::CreateSegment("?include library/points"));
    CgPoint point(&collection);
    point.setEasting(10), point.setNorthing(20);
    ASSERT_EQ(model->DrawStoredPoint(&point), 1);
    const plg::Key marker = point.getNDCkey();
    EXPECT_EQ(plg::ShowKeyType(marker), "marker");
    // The second draw deletes the first marker and stores a new key; without that each redraw
    // would leave another marker on the map.
    ASSERT_EQ(model->DrawStoredPoint(&point), 1);
    EXPECT_EQ(plg::ShowKeyStatus(marker), "invalid");
    EXPECT_EQ(plg::ShowOwner(plg::ShowOwner(point.getNDCkey())), collection.getNDCkey());
    point.setNDCkey(0);
}

// Stored points drawn in the styles of a feature library whose definitions have their style
// segments made as a load makes them; the library's document stands in as the project's.
class StoredPointStyleTest : public MapTest {
public:
    void SetUp() override {
        MapTest::SetUp();
        // The template pointer set below is really the fixture's Doc, and this lookup casts it
        // back. It must not be used as a template, and the casts hold only while CQVBaseDoc is the
        // first base of Doc.
        CQVBaseApp::SetFirstDocumentLookup(
            [](CSingleDocTemplate* t) { return reinterpret_cast<CQVBaseDoc*>(t); });
        app.SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&doc));
        drawing.emplace(*model, nullptr);
        auto* noCode = new FeatureControl;
        feature::styleKey(*noCode) = int(drawing->CreateCodeStyle(-1, *noCode, 0));
        library.SetFeatNoCode(noCode);
        library.InsertFeature(noCode);
        // The view is 200 wide around local (0, 0). The first point drawn fixes the origin, so the
        // tests draw their first point at easting 1000 and the others between 960 and 1080.
        view->SetCamera({{0, 0, 1000}, {0, 0, 0}, {0, 1, 0}, 200, 200, plg::Projection::Orthographic});
        plg::OpenSegmentByKey(model->GetModelKey());
        collection.setNDCkey(plg::OpenSegment("points"));
        plg::CloseSegment();
        plg::CloseSegment();
    }
    void TearDown() override {
        for (auto& p : points)
            p->setNDCkey(0);
        // The library holds plain pointers to these definitions and outlives them, being declared
        // earlier; they are taken out before they are freed.
        for (auto& d : definitions)
            library.RemoveFeature(d.get());
        app.SetProjectDocTemplate(nullptr);
        CQVBaseApp::SetFirstDocumentLookup(nullptr);
        MapTest::TearDown();
    }
    // A code with its style segment number, symbol index (into the glyph table), colour index and
    // symbol size (1: 12 pixels on this screen).
    FeatureControl& Define(const wchar_t* code, int number, short symbol, short colour, float size = 1) {
        // Fills in the symbol before CreateCodeStyle, which builds the style from it. The
        // definition is on the heap, so the reference returned stays good when more are added.
        FeatureControl& f = *definitions.emplace_back(std::make_unique<FeatureControl>());
        f.code = code;
        feature::symbolSize(f) = size;
        feature::symbolIndex(f) = symbol;
        feature::symbolColor(f) = colour;
        feature::styleKey(f) = int(drawing->CreateCodeStyle(number, f, 0));
        library.InsertFeature(&f);
        return f;
    }
    CgPoint& Draw(const CString& code, double easting, int role = 0) {
        CgPoint& p = *points.emplace_back(std::make_unique<CgPoint>(&collection));
        p.setCode(code);
        p.setRole(role);
        p.setEasting(easting), p.setNorthing(2000), p.setElevation(0);
        EXPECT_EQ(model->DrawStoredPoint(&p), 1);
        return p;
    }
    int PixelsAt(const CgPoint& p, int index) {
        const std::uint32_t rgb = NDCColourTable::Rgb(index);
        return PixelsNear(*this, p.getEasting(), 2000, 0, RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF), 6);
    }
    // The segment that holds the point's marker; points drawn for the same code share it, unless a
    // stake fade puts one elsewhere.
    static plg::Key SegmentOf(const CgPoint& p) { return plg::ShowOwner(p.getNDCkey()); }

    class Doc : public CQVBaseDoc {
    public:
        explicit Doc(CEdFcfDocBase& library) { m_pEdFcfDoc = &library; }
        // The library belongs to the fixture, so the pointer is cleared before the base destructor
        // can see it.
        ~Doc() override { m_pEdFcfDoc = nullptr; }
    };
    static constexpr int kRed = 1, kWhite = 255;
    std::optional<NDCFigureDrawing> drawing;
    CEdFcfDocBase library;
    Doc doc{library};
    std::vector<std::unique_ptr<FeatureControl>> definitions;
    CgPoint collection;
    std::vector<std::unique_ptr<CgPoint>> points;
};

TEST_F(StoredPointStyleTest, ACodedPointTakesItsDefinitionsSymbolAndColour) {
    // Symbol 11 "[*]", a filled square of 12 pixels; symbol 3 "." a dot; colour 1 red.
    FeatureControl& cp = Define(L"CP", 1, 11, kRed);
    FeatureControl& mh = Define(L"MH", 2, 3, kRed);
    FeatureControl& dark = Define(L"DARK", 3, 11, 0);
    Define(L"SMALL", 4, 11, kRed, 0.5f);
    const CgPoint& square = Draw(L"CP", 1000);
    const CgPoint& small = Draw(L"SMALL", 1080);
    const CgPoint& dot = Draw(L"MH", 1040);
    const CgPoint& onBackground = Draw(L"DARK", 960);
    view->UpdateDisplay(0);
    // A 12 by 12 square has 144 pixels; 120 leaves room for its edges. At half size it has 36,
    // which falls between the bounds 25 and 60.
    EXPECT_GT(PixelsAt(square, kRed), 120);
    // Size 0.5: a square of 6 pixels.
    EXPECT_GT(PixelsAt(small, kRed), 25);
    EXPECT_LT(PixelsAt(small, kRed), 60);
    EXPECT_GT(PixelsAt(dot, kRed), 0);
    EXPECT_LT(PixelsAt(dot, kRed), 10);
    EXPECT_EQ(PixelsAt(dot, kWhite), 0);
    // Colour 0 is the dark map's background: the symbol shows in the foreground colour.
    EXPECT_GT(PixelsAt(onBackground, kWhite), 60);
    // Each definition keeps its points' segment.
    for (const auto& [definition, point] : {std::pair{&cp, &square}, {&mh, &dot}, {&dark, &onBackground}}) {
        EXPECT_EQ(feature::drawKey(*definition), int(SegmentOf(*point))) << definition->code.utf8();
        EXPECT_EQ(feature::hasPointSegment(*definition), 1);
    }
}

TEST_F(StoredPointStyleTest, PointsWithoutAUsableCodeTakeTheNoCodeStyle) {
    Define(L"CP", 1, 11, kRed);
    // Made from the no-code definition, it shares its style, which draws in colour 0.
    definitions.emplace_back(library.AddFeature(L"COPY"));
    const CgPoint& first = Draw(L"", 1000);
    const CgPoint& copy = Draw(L"COPY", 1080);
    for (const CString& code : {CString(L" "), CString(L"UNKNOWN"), NDCModel::NoCodeWord()}) {
        const CgPoint& p = Draw(code, points.size() % 2 ? 1040 : 960);
        EXPECT_EQ(SegmentOf(p), SegmentOf(first)) << code.utf8();
    }
    view->UpdateDisplay(0);
    // The no-code style: a dot in the foreground colour, not the red square.
    for (const auto& p : points) {
        EXPECT_GT(PixelsAt(*p, kWhite), 0) << p->getCode().utf8();
        EXPECT_EQ(PixelsAt(*p, kRed), 0) << p->getCode().utf8();
    }
    // A code that is in the library gets its own segment even when it shares the no-code style.
    EXPECT_NE(SegmentOf(copy), SegmentOf(first));
    FeatureControl& noCode = *library.GetFeatNoCode();
    EXPECT_EQ(feature::drawKey(noCode), int(SegmentOf(first)));
    EXPECT_EQ(feature::hasPointSegment(noCode), 1);
}

TEST_F(StoredPointStyleTest, AStakedPointFadesAndHidingACodeHidesItsPoints) {
    FeatureControl& cp = Define(L"CP", 1, 11, kRed);
    app.stake.SetStakeFade(1);
    const CgPoint& staked = Draw(L"CP", 1000, 3);
    // The faded point went to the fade style's segment, so the code still has none of its own; the
    // next point, with role 0, is drawn in the code's colour.
    EXPECT_EQ(feature::hasPointSegment(cp), 0);
    const CgPoint& measured = Draw(L"CP", 1040);
    view->UpdateDisplay(0);
    EXPECT_EQ(PixelsAt(staked, kRed), 0);
    EXPECT_GT(PixelsAt(staked, model->FadedIndex()), 0);
    EXPECT_GT(PixelsAt(measured, kRed), 60);
    model->SetFeatureVisible(L"CP", 0);
    view->UpdateDisplay(0);
    EXPECT_EQ(PixelsAt(measured, kRed), 0);
    model->SetFeatureVisible(L"CP", 1);
    view->UpdateDisplay(0);
    EXPECT_GT(PixelsAt(measured, kRed), 60);
}

// A code's colour that would not show on the map's background is drawn in the foreground's: the
// window's index in both schemes, and the white index 7 on the white background.
TEST_F(MapTest, ACodesColourHiddenByTheBackgroundTakesTheForeground) {
    // In scheme 1 index 0 is the background and becomes 255, while 7 shows on black and stays. In
    // scheme 2 both 255 and 7 would be white on white and become 0.
    const struct {
        int scheme, index, drawn;
    } cases[] = {{1, 0, 255}, {1, 7, 7}, {1, 255, 255}, {1, 3, 3},
                 {2, 255, 0}, {2, 7, 0}, {2, 0, 0},     {2, 3, 3}};
    for (const auto& c : cases) {
        model->SetColourScheme(c.scheme);
        EXPECT_EQ(model->CodeColourIndex(c.index), c.drawn) << "scheme " << c.scheme << ", index " << c.index;
    }
    model->SetColourScheme(1);
}

// The library's setters, as the code attributes screen applies them, restyle the code's points at
// once; a colour on the background's index shows in the foreground's.
TEST_F(StoredPointStyleTest, TheLibrarysSymbolAndColourSettersRestyleTheDrawnPoints) {
    // The entry's setters are given no drawing and reach it through this service. It is taken away
    // again at the end, as the drawing lives no longer than the fixture.
    CFigureDrawingServices::Install(&*drawing);
    AutomapCollectionQV automap;
    auto* tree = new FeatureControl; // the entry owns it
    tree->code = L"TREE";
    feature::symbolSize(*tree) = 1;
    feature::symbolIndex(*tree) = 11;
    feature::symbolColor(*tree) = kRed;
    library.InsertFeature(tree);
    AutomapObjectQV* entry = automap.Add(tree, L"TREE,Oak");
    entry->CreateStyleSegment();
    const CgPoint& p = Draw(L"TREE", 1000);
    view->UpdateDisplay(0);
    EXPECT_GT(PixelsAt(p, kRed), 60);
    entry->SetMarkerColour(3);
    view->UpdateDisplay(0);
    EXPECT_EQ(PixelsAt(p, kRed), 0);
    EXPECT_GT(PixelsAt(p, 3), 60);
    entry->SetMarkerColour(0);
    view->UpdateDisplay(0);
    EXPECT_GT(PixelsAt(p, kWhite), 60) << "the dark background's index shows in the foreground";
    entry->SetSymbol(3); // a dot
    view->UpdateDisplay(0);
    EXPECT_LT(PixelsAt(p, kWhite), 10);
    EXPECT_GT(PixelsAt(p, kWhite), 0);
    // automap is destroyed at the end of this test and its entry frees the definition, while the
    // library lives on in the fixture; it has to forget the pointer first.
    library.RemoveFeature(tree);
    CFigureDrawingServices::Install(nullptr);
}

// A reload makes the style segments again in place from the edited definitions; the points drawn
// before follow.
TEST_F(StoredPointStyleTest, AnEditedDefinitionRestylesItsPoints) {
    FeatureControl& cp = Define(L"CP", 1, 3, kRed);
    const CgPoint& p = Draw(L"CP", 1000);
    view->UpdateDisplay(0);
    EXPECT_LT(PixelsAt(p, kRed), 10);
    feature::symbolIndex(cp) = 11;
    feature::symbolColor(cp) = 3;
    // The same number 1 makes the style again in place, so the marker drawn before takes the new
    // look without another DrawStoredPoint.
    drawing->CreateCodeStyle(1, cp, 0);
    view->UpdateDisplay(0);
    EXPECT_EQ(PixelsAt(p, kRed), 0);
    EXPECT_GT(PixelsAt(p, 3), 60);
}

TEST(NDCDrawCallbacksTest, ArrowHeadsOnlyInsideTheWindow) {
    NDCDrawCallbacks::SetWindowSize(100, 100);
    plg::DevicePoint head[3];
    // The line ends at x 50, where the tip goes; the head's second point lies 12 pixels back at
    // 38. The tip keeps the line's depth of 0.5, while the second point has depth 0.
    const plg::DevicePoint line[] = {{10, 50, 0.5f}, {50, 50, 0.5f}};
    ASSERT_TRUE(NDCDrawCallbacks::ArrowHead("arrow_line", line, head));
    EXPECT_FLOAT_EQ(head[0].x, 50);
    EXPECT_FLOAT_EQ(head[1].x, 38);
    EXPECT_FLOAT_EQ(head[0].z, 0.5f);
    EXPECT_FLOAT_EQ(head[1].z, 0);
    const plg::DevicePoint onBorder[] = {{50, 50, 0}, {0, 50, 0}};
    EXPECT_FALSE(NDCDrawCallbacks::ArrowHead("arrow_line", onBorder, head));
    EXPECT_FALSE(NDCDrawCallbacks::ArrowHead("arrow_ccw", line, head));
    // For arrow_cw the head goes to the first of the three points, x 20, not to the last.
    const plg::DevicePoint arc[] = {{20, 20, 0}, {30, 25, 0}, {40, 40, 0}};
    ASSERT_TRUE(NDCDrawCallbacks::ArrowHead("arrow_cw", arc, head));
    EXPECT_FLOAT_EQ(head[0].x, 20);
}

} // namespace
