/*
 * Draws through device contexts and compares single pixels or the bounding box of what was
 * painted. One test draws a small dialog on a headless display, saves it as PNG and reads it back;
 * those on the drawing fixture paint into its bitmap and look there directly. The fixture supplies
 * the context, the background colour and Ink, which gives the box around pixels that differ from
 * the background. Pens, brushes and bitmaps made in a test are selected out again where they would
 * otherwise die while a context still uses them.
 */
#include "DrawingFixture.h"

#include "platform/display/Display.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/framework/CBrush.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CPen.h"
#include "platform/framework/CRgn.h"
#include "platform/framework/SysColor.h"

#include <filesystem>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kBlack = RGB(0, 0, 0);

// Loads the picture anew for every pixel, which is slow but keeps no surface between calls. A row
// starts at y times the stride, which may exceed the width in bytes, and a pixel takes four bytes.
COLORREF PngPixel(const std::filesystem::path& file, int x, int y) {
    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    EXPECT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    const unsigned char* p =
        cairo_image_surface_get_data(png) + y * cairo_image_surface_get_stride(png) + 4 * x;
    // Cairo stores a pixel as a native 32-bit word with blue in the lowest byte, so on a
    // little-endian machine red is the third byte.
    const COLORREF c = RGB(p[2], p[1], p[0]);
    cairo_surface_destroy(png);
    return c;
}

TEST(DcOnScreen, DialogDrawnHeadlessIsWrittenToPng) {
    // SetCurrent hands back the display it replaces. The test keeps it and puts it back at the
    // end, so that later tests do not draw on this one.
    auto previous = Display::SetCurrent(std::make_unique<HeadlessDisplay>(240, 160));
    Display& display = Display::Current();
    {
        // A window's context: its own origin and nothing outside its rectangle.
        CDC dc;
        // The window covers x 20 to 219 and y 10 to 149 of the screen, so client point (x, y)
        // appears at (x + 20, y + 10) in the picture. The inner block ends the context before the
        // display is saved and later replaced.
        ASSERT_TRUE(dc.AttachSurface(display.Surface(), RECT{20, 10, 220, 150}));
        const CRect client(0, 0, 200, 140);
        dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
        dc.Draw3dRect(&client, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
        CRect button(10, 100, 90, 130);
        dc.DrawFrameControl(&button, DFC_BUTTON, DFCS_BUTTONPUSH);
        CFont font;
        font.CreatePointFont(90, L"Tahoma");
        CFont* oldFont = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.DrawText(L"OK", &button, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        // font was declared after dc and is destroyed before it, so the old font goes back in
        // first. The same holds for the brush below.
        dc.SelectObject(oldFont);
        CBrush red(kRed);
        CBrush* oldBrush = dc.SelectObject(&red);
        dc.Ellipse(120, 20, 180, 80);
        dc.SelectObject(oldBrush);
        dc.FillSolidRect(190, -50, 100, 60, kBlue); // runs past the window: clipped
    }
    const auto file = std::filesystem::temp_directory_path() / "draw-dc-dialog.png";
    ASSERT_TRUE(display.SaveToPng(file));
    EXPECT_EQ(PngPixel(file, 0, 0), RGB(255, 255, 255));                // outside the window
    EXPECT_EQ(PngPixel(file, 20, 10), GetSysColor(COLOR_BTNHIGHLIGHT)); // its top-left edge
    EXPECT_EQ(PngPixel(file, 219, 149), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(PngPixel(file, 60, 40), GetSysColor(COLOR_BTNFACE));
    // The ellipse's box runs from (120, 20) to (180, 80), so its centre (150, 50) shows at (170,
    // 60).
    EXPECT_EQ(PngPixel(file, 170, 60), kRed);                       // the ellipse's middle
    EXPECT_EQ(PngPixel(file, 141, 31), GetSysColor(COLOR_BTNFACE)); // its box corner stays face
    // The blue rectangle would reach from (210, -40) to (310, 20) on the screen; only x 210 to 219
    // and y 10 to 19 may remain, so the points to the right and above stay white.
    EXPECT_EQ(PngPixel(file, 215, 15), kBlue);
    EXPECT_EQ(PngPixel(file, 225, 15), RGB(255, 255, 255));
    EXPECT_EQ(PngPixel(file, 215, 5), RGB(255, 255, 255));
    // The caption's dark pixels lie in the button's middle.
    int dark = 0;
    // The button lies at x 30 to 109 and y 110 to 139 on the screen; the scan stays clear of its
    // edges. Dark pixels are counted because the exact glyph shapes depend on the font.
    for (int y = 115; y < 135; ++y)
        for (int x = 50; x < 90; ++x)
            if (GetRValue(PngPixel(file, x, y)) < 100) ++dark;
    EXPECT_GT(dark, 10);

    // Part of the screen, clipped to it.
    ASSERT_TRUE(display.SaveToPng(file, RECT{160, 40, 400, 400}));
    // The part starts at (160, 40), so its point (10, 20) is the ellipse's centre again.
    EXPECT_EQ(PngPixel(file, 10, 20), kRed);
    // This rectangle lies wholly off the 240 by 160 screen, so nothing is left to save.
    EXPECT_FALSE(display.SaveToPng(file, RECT{300, 300, 400, 400}));
    std::filesystem::remove(file);
    Display::SetCurrent(std::move(previous));
}

using DcDrawing = DrawingTest;

TEST_F(DcDrawing, RectangleKeepsGdiPixelRules) {
    CPen pen(PS_SOLID, 1, kBlack);
    CBrush brush(kRed);
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    dc.Rectangle(10, 10, 20, 15);
    EXPECT_EQ(bitmap.GetPixel(10, 10), kBlack);
    EXPECT_EQ(bitmap.GetPixel(19, 14), kBlack);
    EXPECT_EQ(bitmap.GetPixel(11, 11), kRed);
    EXPECT_EQ(bitmap.GetPixel(18, 13), kRed);
    EXPECT_EQ(Ink(), CRect(10, 10, 20, 15)); // right and bottom lie outside

    dc.SelectStockObject(NULL_PEN);
    dc.Rectangle(30, 10, 40, 15);
    EXPECT_EQ(Ink(CRect(25, 0, 50, 30)), CRect(30, 10, 39, 14)); // no pen: one pixel less
    // pen and brush are locals that die before the fixture's context, so stock objects take their
    // places.
    dc.SelectStockObject(BLACK_PEN);
    dc.SelectStockObject(WHITE_BRUSH);
}

TEST_F(DcDrawing, LinesLeaveOutTheirEndPoint) {
    CPen pen(PS_SOLID, 1, kBlue);
    CPen* oldPen = dc.SelectObject(&pen);
    dc.MoveTo(5, 5);
    dc.LineTo(15, 5);
    dc.LineTo(15, 10);
    // The first line covers x 5 to 14 and the second starts at (15, 5) and stops at y = 9. The
    // corner is drawn by the second line, and the box ends at 16 and 10.
    EXPECT_EQ(Ink(), CRect(5, 5, 16, 10));
    EXPECT_EQ(bitmap.GetPixel(15, 10), kBack);
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(15, 10));
    const POINT zig[] = {{50, 50}, {60, 60}, {70, 50}};
    dc.Polyline(zig, 3);
    EXPECT_EQ(bitmap.GetPixel(55, 55), kBlue);
    EXPECT_EQ(dc.SelectObject(oldPen), &pen);
}

TEST_F(DcDrawing, PolygonEllipsePieAndRoundRectFill) {
    CBrush brush(kBlue);
    dc.SelectObject(&brush);
    dc.SelectStockObject(NULL_PEN);
    const POINT triangle[] = {{10, 10}, {50, 10}, {10, 50}};
    dc.Polygon(triangle, 3);
    EXPECT_EQ(bitmap.GetPixel(15, 15), kBlue);
    // The slanted side is x + y = 60: 15 + 15 lies inside and 45 + 45 outside.
    EXPECT_EQ(bitmap.GetPixel(45, 45), kBack);
    // The centre is (130, 30), and the arc runs counterclockwise from the first radial point to
    // the second, so just the upper right quarter is filled.
    dc.Pie(100, 0, 160, 60, 160, 30, 130, 0); // the quarter from three o'clock to twelve
    EXPECT_EQ(bitmap.GetPixel(145, 15), kBlue);
    EXPECT_EQ(bitmap.GetPixel(115, 45), kBack);
    dc.RoundRect(170, 60, 200, 90, 10, 10);
    EXPECT_EQ(bitmap.GetPixel(185, 75), kBlue);
    EXPECT_EQ(bitmap.GetPixel(170, 60), kBack); // a rounded corner
    dc.SelectStockObject(WHITE_BRUSH);
    dc.SelectStockObject(BLACK_PEN);
}

TEST_F(DcDrawing, ClipViewportAndSavedStates) {
    const int level = dc.SaveDC();
    dc.SetViewportOrg(100, 50);
    dc.IntersectClipRect(0, 0, 10, 10);
    CRect box;
    EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
    // The clip box comes back in logical coordinates, relative to the moved origin, while Ink
    // below reports the same square at its place in the bitmap.
    EXPECT_EQ(box, CRect(0, 0, 10, 10));
    dc.FillSolidRect(-50, -50, 100, 100, kRed);
    EXPECT_EQ(Ink(), CRect(100, 50, 110, 60));
    ASSERT_TRUE(dc.RestoreDC(level));
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));
    dc.FillSolidRect(0, 0, 5, 5, kBlue); // the clip came back with the state
    EXPECT_EQ(bitmap.GetPixel(0, 0), kBlue);

    CRgn region;
    region.CreateRectRgn(150, 0, 160, 10);
    CRgn second;
    second.CreateRectRgn(170, 0, 180, 10);
    // The region is both a source and the destination. The two parts leave a gap from 160 to 169,
    // so the result is no longer a single rectangle.
    region.CombineRgn(&region, &second, RGN_OR);
    EXPECT_EQ(dc.SelectClipRgn(&region), COMPLEXREGION);
    dc.FillSolidRect(140, 0, 60, 20, kBlack);
    EXPECT_EQ(bitmap.GetPixel(155, 5), kBlack);
    EXPECT_EQ(bitmap.GetPixel(165, 5), kBack);
    EXPECT_EQ(bitmap.GetPixel(175, 5), kBlack);
    // Passing null drops the region; without this the exclusion would work on what the region had
    // left.
    dc.SelectClipRgn(nullptr);
    dc.ExcludeClipRect(0, 0, 195, 100);
    dc.FillSolidRect(0, 0, 200, 100, kBlack);
    EXPECT_EQ(bitmap.GetPixel(196, 50), kBlack);
    EXPECT_EQ(bitmap.GetPixel(194, 50), kBack);
    // The one saved state has already been restored, so there is no level 5 to go back to.
    EXPECT_FALSE(dc.RestoreDC(5));
}

TEST_F(DcDrawing, BlitsStretchesAndBackgroundModes) {
    CDC source;
    source.CreateCompatibleDC(&dc);
    CBitmap pixels;
    pixels.CreateCompatibleBitmap(&dc, 4, 2);
    BITMAP info;
    // The return value is the number of bytes written to the structure.
    ASSERT_EQ(pixels.GetBitmap(&info), int(sizeof(BITMAP)));
    EXPECT_EQ(info.bmWidth, 4);
    EXPECT_EQ(info.bmHeight, 2);
    EXPECT_EQ(pixels.GetPixel(0, 0), kBlack); // a new bitmap is black
    CBitmap* oldPixels = source.SelectObject(&pixels);
    source.FillSolidRect(0, 0, 2, 2, kRed);
    source.FillSolidRect(2, 0, 2, 2, kBlue);
    dc.BitBlt(10, 10, 4, 2, &source, 0, 0, SRCCOPY);
    EXPECT_EQ(bitmap.GetPixel(11, 10), kRed);
    EXPECT_EQ(bitmap.GetPixel(12, 11), kBlue);
    // 4 by 2 becomes 40 by 20, a factor of 10, so red fills x 20 to 39 and blue x 40 to 59.
    dc.StretchBlt(20, 20, 40, 20, &source, 0, 0, 4, 2, SRCCOPY);
    EXPECT_EQ(bitmap.GetPixel(25, 30), kRed);
    EXPECT_EQ(bitmap.GetPixel(55, 30), kBlue);
    EXPECT_EQ(Ink(CRect(15, 15, 70, 50)), CRect(20, 20, 60, 40));
    // A copy within one bitmap reads the pixels as they were.
    dc.BitBlt(22, 20, 40, 20, &dc, 20, 20, SRCCOPY);
    EXPECT_EQ(bitmap.GetPixel(22, 30), kRed);
    // pixels is destroyed before source, so it must not stay selected.
    source.SelectObject(oldPixels);

    dc.PatBlt(100, 0, 10, 10, DSTINVERT);
    EXPECT_EQ(bitmap.GetPixel(105, 5), kBlack);
    // Inverting the left half a second time brings the background back there.
    CRect invert(100, 0, 105, 10);
    dc.InvertRect(&invert);
    EXPECT_EQ(bitmap.GetPixel(102, 5), kBack);
}

TEST_F(DcDrawing, OpaqueTextPaintsItsBackground) {
    dc.SetBkColor(kBlue);
    // Text in the background's own colour leaves the blue box as the evidence. It spans exactly
    // the text extent, so column 10 + cx is already untouched.
    dc.SetTextColor(kBack);
    dc.TextOut(10, 10, CString(L"Wide"));
    const CSize size = dc.GetTextExtent(CString(L"Wide"));
    EXPECT_EQ(bitmap.GetPixel(10, 10), kBlue);
    EXPECT_EQ(bitmap.GetPixel(10 + size.cx - 1, 10 + size.cy - 1), kBlue);
    EXPECT_EQ(bitmap.GetPixel(10 + size.cx, 10), kBack);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kRed);
    dc.TextOut(10, 50, CString(L"Wide"));
    EXPECT_EQ(bitmap.GetPixel(10, 50), kBack);
    EXPECT_FALSE(Ink(CRect(10, 50, 10 + size.cx, 50 + size.cy)).IsRectEmpty());

    // Centred alignment places the text around its point.
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    dc.TextOut(150, 50, CString(L"Wide"));
    const CRect ink = Ink(CRect(100, 45, 200, 100));
    // Blank margins beside the first and last letters differ, so the ink's middle may be off by a
    // few pixels.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 150, 3);
}

// A radio button is round and a check box square: the mark's corner shows what lies under it on a
// radio button only, and a chosen radio button has its dot in the middle.
TEST_F(DcDrawing, RadioButtonIsRoundAndACheckBoxSquare) {
    const COLORREF face = RGB(200, 10, 10);
    dc.FillSolidRect(0, 0, 200, 100, face);
    // The three marks are 26 pixels square, so the centres lie 13 in, at x = 23, 63 and 103, with
    // y = 23.
    CRect radio(10, 10, 36, 36), box(50, 10, 76, 36), chosen(90, 10, 116, 36);
    dc.DrawFrameControl(&radio, DFC_BUTTON, DFCS_BUTTONRADIO);
    dc.DrawFrameControl(&box, DFC_BUTTON, DFCS_BUTTONCHECK);
    dc.DrawFrameControl(&chosen, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
    EXPECT_EQ(bitmap.GetPixel(11, 11), face);
    EXPECT_EQ(bitmap.GetPixel(35, 35), face);
    EXPECT_EQ(bitmap.GetPixel(18, 23), GetSysColor(COLOR_WINDOW)); // inside the circle
    EXPECT_NE(bitmap.GetPixel(51, 11), face);
    EXPECT_NE(bitmap.GetPixel(75, 35), face);
    EXPECT_EQ(bitmap.GetPixel(23, 23), GetSysColor(COLOR_WINDOW)); // an unchosen one has no dot
    EXPECT_NE(bitmap.GetPixel(103, 23), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(bitmap.GetPixel(91, 11), face);
}

TEST(DcDevice, CapsComeFromTheDisplay) {
    auto previous = Display::SetCurrent(std::make_unique<HeadlessDisplay>(320, 240, 192));
    CDC dc;
    ASSERT_TRUE(dc.CreateScreenDC());
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 192);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 192);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 320);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 240);
    HDC plain = GetScreenDC();
    EXPECT_EQ(GetDeviceCaps(plain, LOGPIXELSY), 192);
    ReleaseScreenDC(plain);
    Display::SetCurrent(std::move(previous));
    // A null context falls back to 96; the display with 192 has been replaced by then.
    EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSX), 96);
}

} // namespace
