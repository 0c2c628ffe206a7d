#include "DrawingFixture.h"

#include "platform/framework/CBrush.h"
#include "platform/framework/CImageList.h"
#include "platform/framework/CPen.h"
#include "platform/framework/CRgn.h"
#include "platform/framework/GdiObjectData.h"
#include "platform/framework/Icon.h"
#include "platform/framework/SysColor.h"
#include "platform/resources/ResourceLibrary.h"

#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);

class ResourceDrawing : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        ASSERT_TRUE(ResourceLibrary::Instance().Open(std::filesystem::path(PL_TEST_DATA) / "resources"));
    }
    // Other tests of this program find the library as they would without this one.
    void TearDown() override {
        ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder());
        DrawingTest::TearDown();
    }
};

TEST_F(ResourceDrawing, BitmapByNumberWithItsPixels) {
    CBitmap loaded;
    ASSERT_TRUE(loaded.LoadBitmap(100));
    EXPECT_EQ(loaded.GetSize().cx, 4);
    EXPECT_EQ(loaded.GetSize().cy, 2);
    EXPECT_EQ(loaded.GetPixel(1, 0), kRed);
    EXPECT_EQ(loaded.GetPixel(3, 1), kBlue);
    EXPECT_EQ(loaded.GetPixel(0, 1), RGB(255, 0, 255)); // the transparency colour is kept exactly
    EXPECT_EQ(loaded.GetPixel(4, 0), CLR_INVALID);
    EXPECT_FALSE(CBitmap().LoadBitmap(99));
    CBitmap byName;
    EXPECT_TRUE(byName.LoadBitmap(L"#100"));

    // Masked copy: the magenta pixel leaves the background.
    CDC source;
    source.CreateCompatibleDC(&dc);
    CBitmap* old = source.SelectObject(&loaded);
    dc.TransparentBlt(0, 0, 8, 4, &source, 0, 0, 4, 2, RGB(255, 0, 255));
    source.SelectObject(old);
    EXPECT_EQ(bitmap.GetPixel(0, 3), kBack);
    EXPECT_EQ(bitmap.GetPixel(2, 3), kRed);
    EXPECT_EQ(bitmap.GetPixel(7, 0), kBlue);
}

TEST_F(ResourceDrawing, IconsAtTheirOwnAndAChosenSize) {
    HICON own = LoadIconById(200);
    ASSERT_NE(own, nullptr);
    SIZE size;
    ASSERT_TRUE(GetIconSize(own, &size));
    EXPECT_EQ(size.cx, 8);
    HICON big = LoadIconById(200, 32, 32);
    ASSERT_TRUE(GetIconSize(big, &size));
    EXPECT_EQ(size.cx, 32);
    dc.FillSolidRect(0, 0, 100, 100, kGreen);
    dc.DrawIcon(0, 0, own);
    dc.DrawIconEx(40, 0, big, 0, 0);
    dc.DrawIconEx(80, 0, own, 16, 16);
    EXPECT_EQ(bitmap.GetPixel(4, 4), kRed);
    EXPECT_EQ(bitmap.GetPixel(0, 0), kGreen); // the transparent border shows what was under it
    EXPECT_EQ(bitmap.GetPixel(56, 16), kRed);
    EXPECT_EQ(bitmap.GetPixel(42, 2), kGreen);
    EXPECT_EQ(bitmap.GetPixel(88, 8), kRed);
    EXPECT_EQ(bitmap.GetPixel(95, 8), kGreen);
    EXPECT_TRUE(DestroyIcon(own));
    EXPECT_FALSE(DestroyIcon(own)); // a freed handle is refused, not used
    DestroyIcon(big);
    EXPECT_EQ(LoadIconById(12345), nullptr);
}

// Icons of one file and size share their pixels: one freed leaves the others, and ones asked for
// later, whole; another thread's icon is its own and draws the same.
TEST_F(ResourceDrawing, IconsOfOneSizeOutliveEachOther) {
    HICON first = LoadIconById(200, 16, 16);
    HICON second = LoadIconById(200, 16, 16);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(DestroyIcon(first));
    HICON later = LoadIconById(200, 16, 16);
    EXPECT_TRUE(DestroyIcon(second));
    HICON elsewhere = nullptr;
    std::thread([&] { elsewhere = LoadIconById(200, 16, 16); }).join();
    dc.FillSolidRect(0, 0, 100, 100, kGreen);
    dc.DrawIcon(0, 0, later);
    dc.DrawIcon(40, 0, elsewhere);
    for (const int x : {0, 40}) {
        EXPECT_EQ(bitmap.GetPixel(x + 8, 8), kRed) << x;
        EXPECT_EQ(bitmap.GetPixel(x + 1, 1), kGreen) << x;
    }
    EXPECT_TRUE(DestroyIcon(later));
    EXPECT_TRUE(DestroyIcon(elsewhere));
    HICON again = LoadIconById(200, 16, 16);
    SIZE size{};
    EXPECT_TRUE(GetIconSize(again, &size));
    EXPECT_EQ(size.cx, 16);
    DestroyIcon(again);
}

// An icon at the file's own size is the decoded picture on the user-interface thread; another
// thread's is a picture of its own all the same, which the two threads never draw from at once.
TEST_F(ResourceDrawing, AnotherThreadsIconAtItsOwnSizeIsItsOwn) {
    HICON here = LoadIconById(200);
    HICON elsewhere = nullptr;
    std::thread([&] { elsewhere = LoadIconById(200, 8, 8); }).join();
    ASSERT_NE(here, nullptr);
    ASSERT_NE(elsewhere, nullptr);
    EXPECT_NE(gdi::Get(here)->surface, gdi::Get(elsewhere)->surface);
    dc.FillSolidRect(0, 0, 100, 100, kGreen);
    dc.DrawIcon(0, 0, here);
    dc.DrawIcon(40, 0, elsewhere);
    for (const int x : {0, 40}) {
        EXPECT_EQ(bitmap.GetPixel(x + 4, 4), kRed) << x;
        EXPECT_EQ(bitmap.GetPixel(x, 0), kGreen) << x;
    }
    DestroyIcon(here);
    DestroyIcon(elsewhere);
}

TEST_F(ResourceDrawing, ImageListCutsAStripWithAMaskColour) {
    CImageList images;
    ASSERT_TRUE(images.Create(101, 16, 16, RGB(255, 255, 255)));
    EXPECT_EQ(images.GetImageCount(), 2);
    dc.FillSolidRect(0, 0, 100, 100, kBlue);
    images.Draw(&dc, 0, CPoint(0, 0), ILD_NORMAL);
    images.Draw(&dc, 1, CPoint(20, 0), ILD_TRANSPARENT);
    EXPECT_FALSE(images.Draw(&dc, 2, CPoint(0, 0), ILD_NORMAL));
    EXPECT_EQ(bitmap.GetPixel(8, 8), kGreen);
    EXPECT_EQ(bitmap.GetPixel(21, 1), kBlue); // white was the mask
    EXPECT_EQ(bitmap.GetPixel(28, 8), RGB(0, 0, 0));

    HICON icon = LoadIconById(200);
    EXPECT_EQ(images.Add(icon), 2);
    DestroyIcon(icon);
    images.Draw(&dc, 2, CPoint(40, 0), ILD_NORMAL);
    EXPECT_EQ(bitmap.GetPixel(48, 8), kRed); // scaled to the list's size
    EXPECT_EQ(bitmap.GetPixel(41, 1), kBlue);
    EXPECT_TRUE(images.Remove(0));
    EXPECT_EQ(images.GetImageCount(), 2);
}

TEST(GdiObjects, HandlesWrappersAndStockObjects) {
    CPen pen(PS_SOLID, 2, RGB(1, 2, 3));
    LOGPEN lp;
    ASSERT_EQ(pen.GetLogPen(&lp), int(sizeof(LOGPEN)));
    EXPECT_EQ(lp.lopnWidth.x, 2);
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
    EXPECT_EQ(CPen::FromHandle(pen.GetSafeHandle()), &pen);
    EXPECT_EQ(CBrush::FromHandle(pen.GetSafeHandle()), nullptr); // the wrong kind

    HGDIOBJ loose = CreateSolidBrush(kRed);
    CBrush* wrapper = CBrush::FromHandle(loose);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(CBrush::FromHandle(loose), wrapper);
    EXPECT_TRUE(DeleteObject(loose));
    EXPECT_FALSE(DeleteObject(loose));

    EXPECT_FALSE(DeleteObject(GetStockObject(BLACK_PEN)));
    EXPECT_EQ(GetStockObject(NULL_BRUSH), GetStockObject(HOLLOW_BRUSH));
    EXPECT_EQ(GetStockObject(999), nullptr);
    {
        CBrush stock;
        stock.CreateStockObject(WHITE_BRUSH);
    }
    EXPECT_NE(CBrush::FromHandle(GetStockObject(WHITE_BRUSH)), nullptr); // outlived its wrapper

    // An object freed while selected leaves the context drawing with what it had.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap pixels;
    pixels.CreateCompatibleBitmap(&dc, 4, 4);
    dc.SelectObject(&pixels);
    {
        CBrush brush(kGreen);
        dc.SelectObject(&brush);
    }
    dc.Rectangle(0, 0, 4, 4);
    EXPECT_EQ(pixels.GetPixel(1, 1), kGreen);
}

// A brush kept in a static that a process makes before its first object is freed when the static
// is destroyed at exit, as a dialog kept for the whole run frees its fonts and icons.
TEST(GdiObjects, AnObjectKeptInAStaticIsFreedAtExit) {
    struct Kept {
        CBrush brush;
        ~Kept() {
            if (!brush.DeleteObject()) std::_Exit(3);
        }
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static Kept kept;
            kept.brush.CreateSolidBrush(kRed);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(GdiObjects, SystemColoursAndTheirBrushes) {
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetSysColor(-1), 0u);
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    LOGBRUSH lb;
    GetObject(face, sizeof(lb), &lb);
    EXPECT_EQ(lb.lbColor, GetSysColor(COLOR_BTNFACE));
    EXPECT_FALSE(DeleteObject(face));
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
}

TEST(Regions, CombineTestAndEllipse) {
    CRgn a, b, result;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(5, 5, 15, 15);
    result.CreateRectRgn(0, 0, 0, 0);
    struct Case {
        int mode;
        int kind;
        POINT in;
        POINT out;
    };
    const Case cases[] = {
        {RGN_AND, SIMPLEREGION, {7, 7}, {2, 2}},
        {RGN_OR, COMPLEXREGION, {12, 12}, {12, 2}},
        {RGN_DIFF, COMPLEXREGION, {2, 2}, {7, 7}},
        {RGN_XOR, COMPLEXREGION, {12, 12}, {7, 7}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(result.CombineRgn(&a, &b, c.mode), c.kind) << c.mode;
        EXPECT_TRUE(result.PtInRegion(c.in)) << c.mode;
        EXPECT_FALSE(result.PtInRegion(c.out)) << c.mode;
    }
    CRect box;
    result.CombineRgn(&a, &b, RGN_OR);
    EXPECT_EQ(result.GetRgnBox(&box), COMPLEXREGION);
    EXPECT_EQ(box, CRect(0, 0, 15, 15));
    result.OffsetRgn(100, 0);
    EXPECT_TRUE(result.PtInRegion(100, 0));
    EXPECT_FALSE(result.EqualRgn(&a));

    CRgn ellipse;
    ellipse.CreateEllipticRgn(0, 0, 20, 10);
    EXPECT_TRUE(ellipse.PtInRegion(10, 5));
    EXPECT_FALSE(ellipse.PtInRegion(0, 0));
    EXPECT_FALSE(ellipse.PtInRegion(19, 9));
    EXPECT_EQ(result.CombineRgn(&a, nullptr, RGN_AND), RGN_ERROR);
}

TEST(DibSectionLayout, GetObjectReportsTheSectionsOwnMemory) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 5; // 15 bytes a row, padded to 16
    info.bmiHeader.biHeight = -3;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(section, nullptr);
    BITMAP bm{};
    EXPECT_EQ(::GetObject(section, sizeof(bm), &bm), int(sizeof(bm)));
    EXPECT_EQ(bm.bmWidth, 5);
    EXPECT_EQ(bm.bmHeight, 3);
    EXPECT_EQ(bm.bmWidthBytes, 16);
    EXPECT_EQ(bm.bmBitsPixel, 24);
    EXPECT_EQ(bm.bmPlanes, 1);
    EXPECT_EQ(bm.bmBits, bits);
    EXPECT_TRUE(::DeleteObject(section));

    // An ordinary bitmap still answers its 32-bit drawing surface.
    CBitmap plain;
    ASSERT_TRUE(plain.CreateBitmap(5, 3, 1, 32, nullptr));
    ASSERT_EQ(plain.GetBitmap(&bm), int(sizeof(bm)));
    EXPECT_EQ(bm.bmBitsPixel, 32);
    EXPECT_EQ(bm.bmWidthBytes, 20);
}

} // namespace
