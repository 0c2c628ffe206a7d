#include "TestApp.h"
#include "platform/framework/CBitmap.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CRgn.h"
#include "platform/framework/SysColor.h"
#include "shared-library/appbase/CBitmapDC.h"
#include "shared-library/appbase/CBitmapHandling.h"
#include "shared-library/appbase/CMemDC2.h"
#include "shared-library/appbase/CSTScreenBuffer.h"
#include "shared-library/appbase/CStaticTrans.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <vector>

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);

// A bitmap drawn from rows of characters: '.' transparent magenta, '#' black.
HBITMAP MaskBitmap(const std::vector<const char*>& rows) {
    CBitmap bitmap;
    const int width = int(std::strlen(rows[0])), height = int(rows.size());
    bitmap.CreateCompatibleBitmap(nullptr, width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, rows[y][x] == '.' ? kMagenta : RGB(0, 0, 0));
    return bitmap.Detach();
}

// Every pixel a different colour, so that copies show where each pixel went.
HBITMAP PatternBitmap(int width, int height) {
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(nullptr, width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, RGB(x * 10, y * 10, 7));
    return bitmap.Detach();
}

class BitmapApp : public TestApp {
public:
    std::map<UINT, std::function<HBITMAP()>> bitmaps;
    std::vector<HBITMAP> handedOut;
    HBITMAP LoadBitmapPL(UINT id) override {
        const auto it = bitmaps.find(id);
        if (it == bitmaps.end()) return nullptr;
        handedOut.push_back(it->second());
        return handedOut.back();
    }
};

struct MemoryDC {
    CDC dc;
    CBitmap bitmap;
    MemoryDC(int width, int height, COLORREF fill = RGB(0, 0, 0)) {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(nullptr, width, height);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, width, height, fill);
    }
};

} // namespace

TEST(CSTScreenBuffer, CorrectedWidthRoundsUpToFourPixels) {
    const std::pair<int, int> cases[] = {{1, 4}, {4, 4}, {5, 8}, {7, 8}, {8, 8}};
    for (const auto& [width, corrected] : cases)
        EXPECT_EQ(CSTScreenBuffer::CorrectedWidth(width), corrected) << width;
}

TEST(CSTScreenBuffer, PixelsLieBottomRowFirstInBlueGreenRed) {
    CSTScreenBuffer buffer;
    ASSERT_EQ(buffer.Create(5, 2, RGB(10, 20, 30)), 1);
    EXPECT_EQ(buffer.GetWidth(), 5);
    EXPECT_EQ(buffer.GetHeight(), 2);
    EXPECT_EQ(buffer.GetCorrectedWidth(), 8);
    EXPECT_EQ(buffer.GetPointRGB(4, 1), RGB(10, 20, 30));
    buffer.SetPoint(0, 0, 1, 2, 3);
    buffer.SetPointRGB(0, 1, RGB(4, 5, 6));
    const BYTE* bytes = buffer.GetPointsArray();
    EXPECT_EQ(bytes[24], 3);
    EXPECT_EQ(bytes[25], 2);
    EXPECT_EQ(bytes[26], 1);
    EXPECT_EQ(bytes[0], 6);
    EXPECT_EQ(bytes[2], 4);
    const BGRColor p = buffer.GetPoint(0, 0);
    EXPECT_EQ(p.blue, 3);
    EXPECT_EQ(p.green, 2);
    EXPECT_EQ(p.red, 1);
    // The fill covers only the requested width: the padding pixels keep the new bitmap's black.
    EXPECT_EQ(buffer.GetPointRGB(5, 0), RGB(0, 0, 0));
}

TEST(CSTScreenBuffer, RefusesEmptySizesAndMissingSources) {
    CSTScreenBuffer buffer;
    EXPECT_EQ(buffer.Create(0, 5, RGB(1, 1, 1)), 0);
    EXPECT_EQ(buffer.GetPointsArray(), nullptr);
    EXPECT_EQ(buffer.Create(4, -1), 0);
    EXPECT_EQ(buffer.Create(HBITMAP(nullptr), 1.0), 0);
    EXPECT_EQ(buffer.CreateRGB(nullptr, 2, 2), 0);
    EXPECT_EQ(buffer.GetDC(), nullptr);
    MemoryDC target(4, 4);
    EXPECT_FALSE(buffer.Draw(&target.dc, POINT{0, 0}));
}

TEST(CSTScreenBuffer, CopiesAndScalesABitmap) {
    HBITMAP source = PatternBitmap(10, 20);
    CSTScreenBuffer same;
    ASSERT_EQ(same.Create(source, 1.0), 1);
    EXPECT_EQ(same.GetWidth(), 10);
    EXPECT_EQ(same.GetHeight(), 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(same.GetPointRGB(x, y), RGB(x * 10, y * 10, 7)) << x << "," << y;

    CSTScreenBuffer half;
    ASSERT_EQ(half.Create(source, 0.5), 1);
    EXPECT_EQ(half.GetWidth(), 5);
    EXPECT_EQ(half.GetHeight(), 10);
    EXPECT_EQ(GetBValue(half.GetPointRGB(4, 9)), 7);
    // The source stays the caller's.
    EXPECT_TRUE(::DeleteObject(source));
}

TEST(CSTScreenBuffer, LoadsTheApplicationsBitmapAndReleasesIt) {
    BitmapApp app;
    app.bitmaps[7] = [] { return PatternBitmap(3, 2); };
    CSTScreenBuffer buffer;
    ASSERT_EQ(buffer.Create(2, 2, RGB(9, 9, 9)), 1);
    EXPECT_EQ(buffer.LoadBmp(8), 0);
    EXPECT_EQ(buffer.GetWidth(), 2);
    EXPECT_EQ(buffer.GetPointRGB(1, 1), RGB(9, 9, 9));

    ASSERT_EQ(buffer.LoadBmp(7), 1);
    EXPECT_EQ(buffer.GetWidth(), 3);
    EXPECT_EQ(buffer.GetPointRGB(2, 1), RGB(20, 10, 7));
    ASSERT_EQ(app.handedOut.size(), 1u);
    EXPECT_FALSE(::DeleteObject(app.handedOut[0]));
}

TEST(CSTScreenBuffer, DrawShowsEveryDirectWrite) {
    CSTScreenBuffer buffer;
    ASSERT_EQ(buffer.Create(3, 2, RGB(0, 0, 255)), 1);
    MemoryDC target(6, 6);
    EXPECT_TRUE(buffer.Draw(&target.dc, POINT{2, 3}));
    EXPECT_EQ(target.dc.GetPixel(2, 3), RGB(0, 0, 255));
    EXPECT_EQ(target.dc.GetPixel(4, 4), RGB(0, 0, 255));
    // Only width by height pixels are copied, not the row padding.
    EXPECT_EQ(target.dc.GetPixel(5, 3), RGB(0, 0, 0));
    EXPECT_EQ(target.dc.GetPixel(2, 5), RGB(0, 0, 0));

    buffer.SetPointRGB(1, 0, RGB(255, 0, 0));
    EXPECT_TRUE(buffer.Draw(&target.dc, POINT{2, 3}));
    EXPECT_EQ(target.dc.GetPixel(3, 3), RGB(255, 0, 0));
}

TEST(CSTScreenBuffer, DrawingThroughItsContextReachesThePixels) {
    CSTScreenBuffer buffer;
    ASSERT_EQ(buffer.Create(4, 4, RGB(255, 255, 255)), 1);
    CDC* dc = buffer.GetDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(buffer.GetDC(), dc);
    dc->FillSolidRect(0, 0, 2, 1, RGB(0, 128, 0));
    buffer.ReleaseDC();
    EXPECT_EQ(buffer.GetPointRGB(1, 0), RGB(0, 128, 0));
    EXPECT_EQ(buffer.GetPointRGB(2, 0), RGB(255, 255, 255));

    // Pixels written after the release are seen by the next context.
    buffer.SetPointRGB(3, 3, RGB(1, 2, 3));
    EXPECT_EQ(buffer.GetDC()->GetPixel(3, 3), RGB(1, 2, 3));
}

TEST(CSTScreenBuffer, CopiesAnAreaOfAContext) {
    MemoryDC source(8, 8, RGB(50, 50, 50));
    source.dc.SetPixel(3, 2, RGB(200, 0, 0));
    CSTScreenBuffer buffer;
    ASSERT_EQ(buffer.Create(&source.dc, CRect(3, 2, 6, 4)), 1);
    EXPECT_EQ(buffer.GetWidth(), 3);
    EXPECT_EQ(buffer.GetHeight(), 2);
    EXPECT_EQ(buffer.GetPointRGB(0, 0), RGB(200, 0, 0));
    EXPECT_EQ(buffer.GetPointRGB(2, 1), RGB(50, 50, 50));
    EXPECT_NE(buffer.GetDC(), nullptr);
}

TEST(CSTScreenBuffer, BuildsFromRedGreenBlueRowsTopFirst) {
    const BYTE bytes[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, //
                          1,   2, 3, 4, 5,   6, 7, 8, 9};
    CSTScreenBuffer buffer;
    ASSERT_EQ(buffer.CreateRGB(bytes, 3, 2), 1);
    EXPECT_EQ(buffer.GetPointRGB(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(buffer.GetPointRGB(2, 0), RGB(0, 0, 255));
    EXPECT_EQ(buffer.GetPointRGB(1, 1), RGB(4, 5, 6));

    HBITMAP bitmap = CSTScreenBuffer::CreateBitmapByRGBArray(bytes, 3, 2);
    ASSERT_NE(bitmap, nullptr);
    CBitmap* wrapper = CBitmap::FromHandle(bitmap);
    EXPECT_EQ(wrapper->GetPixel(1, 0), RGB(0, 255, 0));
    EXPECT_EQ(wrapper->GetPixel(2, 1), RGB(7, 8, 9));
    EXPECT_TRUE(::DeleteObject(bitmap));
}

TEST(DibSection, TakesOnlyUncompressed24BitBitmaps) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 4;
    info.bmiHeader.biHeight = 2;
    info.bmiHeader.biBitCount = 32;
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biWidth = 0;
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);

    // A negative height is a top-down bitmap; rows are padded to 4 bytes.
    info.bmiHeader.biWidth = 3;
    info.bmiHeader.biHeight = -2;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    auto* bytes = static_cast<BYTE*>(bits);
    bytes[12 + 3 + 2] = 255; // pixel (1, 1), red
    EXPECT_EQ(CBitmap::FromHandle(bitmap)->GetPixel(1, 1), RGB(255, 0, 0));
    EXPECT_TRUE(::DeleteObject(bitmap));
}

TEST(CBitmapDC, HandsOutItsFilledBitmapOnce) {
    CBitmap* bitmap = nullptr;
    {
        CBitmapDC dc(4, 3, nullptr, RGB(10, 20, 30));
        EXPECT_EQ(dc.GetPixel(3, 2), RGB(10, 20, 30));
        dc.SetPixel(0, 0, RGB(255, 0, 0));
        bitmap = dc.Close();
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(dc.Close(), nullptr);
    }
    // The context went without deleting the bitmap it handed out.
    EXPECT_EQ(bitmap->GetSize().cx, 4);
    EXPECT_EQ(bitmap->GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(bitmap->GetPixel(2, 2), RGB(10, 20, 30));
    delete bitmap;
}

TEST(CMemDC2, CopiesToTheTargetWhenItGoes) {
    MemoryDC target(6, 6, RGB(0, 0, 0));
    const CRect rect(0, 0, 4, 4);
    {
        CMemDC2 memory(&target.dc, &rect);
        EXPECT_EQ(memory.GetPixel(3, 3), GetSysColor(COLOR_3DFACE));
        memory.SetPixel(1, 1, RGB(255, 0, 0));
        EXPECT_EQ(target.dc.GetPixel(1, 1), RGB(0, 0, 0));
    }
    EXPECT_EQ(target.dc.GetPixel(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(target.dc.GetPixel(3, 3), GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(target.dc.GetPixel(4, 4), RGB(0, 0, 0));

    // Without a rectangle nothing is made or copied.
    CMemDC2 none(&target.dc, nullptr);
    EXPECT_EQ(none.GetSafeHdc(), nullptr);
}

TEST(CBitmapHandling, OutlineRunsDownTheLeftAndUpTheRight) {
    struct Case {
        std::vector<const char*> rows;
        std::vector<POINT> outline;
    };
    const Case cases[] = {
        {{"...", ".#.", "..."}, {{1, 1}, {1, 1}}},
        {{"...", "..."}, {}},
        {{".##.", "....", "#..#"}, {{1, 0}, {0, 2}, {3, 2}, {2, 0}}},
    };
    for (const Case& c : cases) {
        HBITMAP bitmap = MaskBitmap(c.rows);
        std::vector<POINT> points;
        EXPECT_EQ(HandlingBitmaps::CBitmapHandling::Contour(nullptr, bitmap, &points),
                  int(c.outline.size()) - 1);
        ASSERT_EQ(points.size(), c.outline.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(points[i].x, c.outline[i].x) << c.rows[0] << " point " << i;
            EXPECT_EQ(points[i].y, c.outline[i].y) << c.rows[0] << " point " << i;
        }
        ::DeleteObject(bitmap);
    }
}

TEST(CBitmapHandling, TracesTheApplicationsBitmapIntoARegion) {
    BitmapApp app;
    app.bitmaps[3] = [] { return MaskBitmap({"....", ".##.", "###.", "...."}); };
    HandlingBitmaps::CBitmapHandling handling;
    CRgn region;
    EXPECT_EQ(handling.BitMapContourToWinRgn(&region, 3), 3);
    EXPECT_TRUE(region.PtInRegion(1, 1));
    EXPECT_TRUE(region.PtInRegion(0, 2));
    EXPECT_TRUE(region.PtInRegion(2, 2));
    EXPECT_FALSE(region.PtInRegion(0, 1));
    EXPECT_FALSE(region.PtInRegion(3, 2));
    EXPECT_FALSE(::DeleteObject(app.handedOut.at(0)));
    EXPECT_EQ(handling.BitMapContourToWinRgn(&region, 99), -1);
}

TEST(CBitmapHandling, StaysWithinItsListsOnTallBitmaps) {
    CBitmap tall;
    tall.CreateCompatibleBitmap(nullptr, 1, 2100);
    EXPECT_EQ(HandlingBitmaps::CBitmapHandling::Contour(nullptr, tall.GetSafeHandle()),
              2 * HandlingBitmaps::CBitmapHandling::kMaxRows - 1);
}

TEST(CStaticTrans, AnswersTheHollowBrushWithTransparentText) {
    CStaticTrans label;
    label.SetTextColor(RGB(0, 0, 200));
    label.ST_SetFont(new CFont);
    label.ST_SetFont(new CFont);
    MemoryDC target(2, 2);
    target.dc.SetBkMode(OPAQUE);
    EXPECT_EQ(label.CtlColor(&target.dc, 6), ::GetStockObject(HOLLOW_BRUSH));
    EXPECT_EQ(target.dc.GetBkMode(), TRANSPARENT);
    EXPECT_EQ(target.dc.GetTextColor(), RGB(0, 0, 200));
}
