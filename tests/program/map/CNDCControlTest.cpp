// The map preview inside a dialog: its own engine window numbered per run, framing, panning by drag
// and the picture, at both window sizes.
#include "program/map/CNDCControl.h"
#include "MapFixture.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TestOutput.h"

#include <string>

namespace {

// Holds what both window sizes share: a preview opened on the dialog with a known scene, its
// camera, and stylus positions inside it. The size is a constructor argument so that PreviewLarge
// can run the same steps on a bigger screen.
class PreviewTest : public MapTest {
public:
    explicit PreviewTest(int width = 240, int height = 320) : MapTest(width, height) {}

    void Open(CNDCControl& control) {
        const int w = harness.Screen().Size().cx;
        // The place follows from the screen width: 240 gives (30, 30) to (210, 240), or 180 by 210
        // pixels, and 480 gives twice that. The margin leaves the dialog visible at pixel (1, 1),
        // which ShootPreview samples.
        ASSERT_TRUE(control.Create(L"", WS_CHILD | WS_VISIBLE, RECT{w / 8, w / 8, w - w / 8, w}, &host, 100));
        ASSERT_TRUE(control.IsCreated());
        plg::OpenSegmentByKey(control.GetWindowKey());
        plg::SetColor("windows=white, geometry=black");
        plg::OpenSegment("scene");
        // The first corner is repeated at the end because a polyline does not close itself.
        const plg::Point square[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}};
        plg::InsertPolyline(square);
        // The three points lie on a circle of radius 5 about (5, 5), so it touches the middle of
        // the square's sides.
        plg::InsertCircle({0, 5, 0}, {5, 10, 0}, {10, 5, 0});
        plg::CloseSegment();
        plg::CloseSegment();
        control.SetViewWindow(0, 10, 0, 10, 0.05, 0);
    }
    // The camera is read from the open segment, so the control's window is opened for the call and
    // closed again before returning, which leaves the engine as it was.
    plg::Camera Camera(CNDCControl& control) {
        plg::OpenSegmentByKey(control.GetWindowKey());
        const plg::Camera c = plg::ShowNetCamera();
        plg::CloseSegment();
        return c;
    }
    // Takes pixels counted from the control's own top left corner and turns them into the screen
    // positions the stylus calls are given.
    POINT Inside(CNDCControl& control, int x, int y) {
        POINT p{x, y};
        ::ClientToScreen(control.GetSafeHwnd(), &p);
        return p;
    }
};

class PreviewLarge : public PreviewTest {
public:
    PreviewLarge() : PreviewTest(480, 640) {}
};

TEST_F(PreviewTest, WindowsAreNumberedOnAndFramed) {
    // Kept outside the block so that it outlives both windows: the preview made after they are
    // gone must still get a path other than the first one's, so numbers are not handed out again.
    std::string first;
    {
        CNDCControl a;
        Open(a);
        first = plg::ShowSegmentPath(a.GetWindowKey());
        CNDCControl b;
        ASSERT_TRUE(b.Create(L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 50}, &host, 101));
        const std::string second = plg::ShowSegmentPath(b.GetWindowKey());
        EXPECT_NE(first, second);
        EXPECT_EQ(Camera(a).projection, plg::Projection::Orthographic);
        // The same window is set twice with only the last argument changed: 2 leaves the camera
        // orthographic, 1 makes it stretched. The target x of 5 is the middle of 0 to 10.
        a.SetViewWindow(0, 10, 0, 10, 0, 2);
        EXPECT_EQ(Camera(a).projection, plg::Projection::Orthographic);
        a.SetViewWindow(0, 10, 0, 10, 0, 1);
        EXPECT_EQ(Camera(a).projection, plg::Projection::Stretched);
        EXPECT_FLOAT_EQ(Camera(a).target.x, 5);
        b.DestroyWindow();
        EXPECT_EQ(b.GetWindowKey(), 0);
        a.DestroyWindow();
    }
    CNDCControl c;
    ASSERT_TRUE(c.Create(L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 50}, &host, 102));
    EXPECT_NE(plg::ShowSegmentPath(c.GetWindowKey()), first);
}

TEST_F(PreviewTest, DragPansOnlyWhenEnabled) {
    CNDCControl control;
    Open(control);
    // One value serves both drags, because the first one, with panning off, must leave the camera
    // exactly here.
    const float before = Camera(control).target.x;
    control.EnablePanning(0);
    TestHarness::StylusDown(Inside(control, 40, 40));
    TestHarness::StylusMove(Inside(control, 80, 40));
    TestHarness::StylusUp(Inside(control, 80, 40));
    EXPECT_FLOAT_EQ(Camera(control).target.x, before);
    control.EnablePanning(1);
    TestHarness::StylusDown(Inside(control, 40, 40));
    TestHarness::StylusMove(Inside(control, 80, 40));
    TestHarness::StylusUp(Inside(control, 80, 40));
    // The drag goes 40 pixels to the right and the scene follows the stylus, so the camera's
    // target has to move left, to a smaller x.
    EXPECT_LT(Camera(control).target.x, before);
}

// The white window of the preview and its black drawing (the square's outline, the filled circle)
// fill the control's place on the screen; the dialog around it keeps its own colour.
struct PreviewShown {
    int white;
    int black;
    int area;
    COLORREF outside;
};

// Takes the fixture by its base class, so both sizes go through the same steps and differ only in
// the screen and the picture's name.
PreviewShown ShootPreview(PreviewTest& t, const char* png) {
    CNDCControl control;
    t.Open(control);
    control.Redraw();
    // The redraw has to reach the screen before the picture is saved and the pixels are counted.
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(t.harness.Screen().SaveToPng(TestOutputPath(png)));
    RECT place{};
    ::GetWindowRect(control.GetSafeHwnd(), &place);
    return {CountPixels(t.harness.Screen(), RGB(255, 255, 255), 8, place),
            CountPixels(t.harness.Screen(), RGB(0, 0, 0), 8, place),
            (place.right - place.left) * (place.bottom - place.top), t.harness.Pixel(1, 1)};
}

TEST_F(PreviewTest, DrawsInsideTheDialog) {
    const PreviewShown shown = ShootPreview(*this, "map-preview-240x320.png");
    // Both limits are loose shares of the control's area, so they hold at either size. On the
    // small screen the area is 180 * 210 = 37800, which asks for more than 12600 white and 9450
    // black pixels.
    EXPECT_GT(shown.white, shown.area / 3);
    EXPECT_GT(shown.black, shown.area / 4) << "the square and the circle";
    EXPECT_NE(shown.outside, RGB(255, 255, 255));
}
TEST_F(PreviewLarge, DrawsInsideTheDialog) {
    const PreviewShown shown = ShootPreview(*this, "map-preview-480x640.png");
    EXPECT_GT(shown.white, shown.area / 3);
    EXPECT_GT(shown.black, shown.area / 4) << "the square and the circle";
    EXPECT_NE(shown.outside, RGB(255, 255, 255));
}

} // namespace
