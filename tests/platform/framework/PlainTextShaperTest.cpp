#include "platform/framework/PlainTextShaper.h"
#include "platform/framework/CFont.h"
#include "platform/framework/FontEngine.h"

#include "DrawingFixture.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using FontPtr = std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)>;

FontPtr font(const char* description) {
    return FontPtr(pango_font_description_from_string(description), pango_font_description_free);
}

// Texts of digits only (Common script), of letters (Latin), with spaces at either end, kerning
// pairs and ligature candidates: each must come out as a single-paragraph layout of it would.
TEST(PlainTextShaper, GlyphsAndExtentsAreTheLayoutsOwn) {
    const char* fonts[] = {"DejaVu Sans 9px", "DejaVu Sans Bold 12px", "DejaVu Sans Mono 11px",
                           "DejaVu Serif 13.5px"};
    const char* texts[] = {"1",    "100000", "AV",     "Wa To.", "fi ffl", "N 1234.567", "-12.5%",
                           "TREE", " lead",  "trail ", "a-b_c~", "(x){y}", "1A",         "\"q\"'"};
    for (const char* description : fonts) {
        const FontPtr f = font(description);
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(description) + " / " + text);
            PlainTextShaper::Line line;
            ASSERT_TRUE(PlainTextShaper::Instance().Shape(f.get(), text, line));
            PangoLayout* layout = FontEngine::Instance().Layout(f.get(), text);
            pango_layout_set_single_paragraph_mode(layout, TRUE);
            PangoLayoutLine* laid = pango_layout_get_line_readonly(layout, 0);
            ASSERT_EQ(g_slist_length(laid->runs), 1u);
            const PangoGlyphString* expected = static_cast<PangoGlyphItem*>(laid->runs->data)->glyphs;
            ASSERT_EQ(line.glyphs->num_glyphs, expected->num_glyphs);
            for (int i = 0; i < expected->num_glyphs; ++i) {
                const PangoGlyphInfo &got = line.glyphs->glyphs[i], &want = expected->glyphs[i];
                EXPECT_EQ(got.glyph, want.glyph) << i;
                EXPECT_EQ(got.geometry.width, want.geometry.width) << i;
                EXPECT_EQ(got.geometry.x_offset, want.geometry.x_offset) << i;
                EXPECT_EQ(got.geometry.y_offset, want.geometry.y_offset) << i;
            }
            int width = 0, height = 0;
            pango_layout_get_pixel_size(layout, &width, &height);
            EXPECT_EQ(line.width, width);
            EXPECT_EQ(line.height, height);
            EXPECT_EQ(line.baseline, pango_layout_get_baseline(layout));
            g_object_unref(layout);
        }
    }
}

// The same text shaped in more fonts than the shaper keeps the analyses of, one size after another:
// a line kept from a font let go of is never given for the font that comes after it.
TEST(PlainTextShaper, KeepsNoLineOfAFontLetGo) {
    for (int pixels = 10; pixels <= 80; ++pixels) {
        const FontPtr f = font(("DejaVu Sans " + std::to_string(pixels) + "px").c_str());
        PlainTextShaper::Line line;
        ASSERT_TRUE(PlainTextShaper::Instance().Shape(f.get(), "Settings", line));
        PangoLayout* layout = FontEngine::Instance().Layout(f.get(), "Settings");
        int width = 0, height = 0;
        pango_layout_get_pixel_size(layout, &width, &height);
        g_object_unref(layout);
        EXPECT_EQ(line.width, width) << pixels;
    }
}

TEST(PlainTextShaper, LeavesAnythingButPrintableAsciiToALayout) {
    const FontPtr f = font("DejaVu Sans 9px");
    PlainTextShaper::Line line;
    for (const char* text : {"", "H\xc3\xb6he", "a\tb", "two\nlines", "\x7f"})
        EXPECT_FALSE(PlainTextShaper::Instance().Shape(f.get(), text, line)) << text;
    EXPECT_FALSE(PlainTextShaper::Instance().Shape(nullptr, "1", line));
}

// Text drawn from its glyphs lands on the pixels the layout of it covers when drawn at the same
// top-left corner (DrawText lays its text out off the user-interface thread).
class PlainTextDrawing : public DrawingTest {};

TEST_F(PlainTextDrawing, TextOutPaintsAsItsLayoutDoes) {
    CFont label;
    ASSERT_TRUE(label.CreatePointFont(70, L"Tahoma", &dc));
    CFont* oldFont = dc.SelectObject(&label);
    dc.SetBkMode(TRANSPARENT);
    for (const wchar_t* text : {L"100000", L"Wa To. 12", L"N 1234.567"}) {
        SCOPED_TRACE(ToUtf8(text, int(std::wcslen(text))));
        dc.FillSolidRect(0, 0, 200, 100, kBack);
        dc.TextOut(3, 7, CString(text));
        CRect box(3, 57, 200, 100);
        std::thread([&] {
            dc.DrawText(CString(text), &box, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        }).join();
        ASSERT_FALSE(Ink(CRect(0, 0, 200, 50)).IsRectEmpty());
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 200; ++x)
                ASSERT_EQ(bitmap.GetPixel(x, y), bitmap.GetPixel(x, y + 50)) << x << "," << y;
    }
    dc.SelectObject(oldFont);
}

// GetTextExtent measures plain text from its glyphs and anything else from a layout; either way
// it is the box DrawText lays the text out in (off the user-interface thread), in a plain font and
// an underlined one.
TEST_F(PlainTextDrawing, TextExtentIsTheLayoutsBox) {
    for (const bool underline : {false, true}) {
        LOGFONT lf{};
        lf.lfHeight = -11;
        lf.lfUnderline = underline;
        wcsncpy(lf.lfFaceName, L"Tahoma", LF_FACESIZE - 1);
        CFont label;
        ASSERT_TRUE(label.CreateFontIndirect(&lf));
        CFont* oldFont = dc.SelectObject(&label);
        for (const wchar_t* text : {L"100000", L"Wa To. 12", L" lead", L"H\u00f6he 7", L"a\tb"}) {
            SCOPED_TRACE(ToUtf8(text, int(std::wcslen(text))) + (underline ? " underlined" : ""));
            CRect box(0, 0, 1, 1);
            std::thread([&] {
                dc.DrawText(CString(text), &box, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
            }).join();
            EXPECT_EQ(dc.GetTextExtent(CString(text)), box.Size());
        }
        dc.SelectObject(oldFont);
    }
}

// DrawText of plain text is drawn from its glyphs on the user-interface thread and from a layout on
// any other: both give the same pixels, rectangle and height for every way of placing one line
// (aligned in a width or not, cut with an ellipsis or not, too wide for the box, a box of odd and
// even widths, one just as wide as a text), for wrapped text that needs a second line, and for
// lines of their own (of unequal widths, empty ones first, between and last, and nothing but one).
TEST(PlainTextDrawText, GlyphsPaintAsTheLayoutDoes) {
    constexpr int kWidth = 120, kHeight = 40;
    const UINT formats[] = {DT_SINGLELINE | DT_NOPREFIX,
                            DT_SINGLELINE | DT_NOPREFIX | DT_CENTER | DT_VCENTER,
                            DT_SINGLELINE | DT_NOPREFIX | DT_RIGHT | DT_BOTTOM,
                            DT_SINGLELINE | DT_NOPREFIX | DT_CENTER | DT_END_ELLIPSIS,
                            DT_SINGLELINE | DT_NOPREFIX | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS,
                            DT_SINGLELINE | DT_NOPREFIX | DT_RIGHT | DT_END_ELLIPSIS,
                            DT_NOPREFIX | DT_CENTER,
                            DT_NOPREFIX | DT_RIGHT,
                            DT_NOPREFIX | DT_WORDBREAK,
                            DT_NOPREFIX | DT_CENTER | DT_WORDBREAK,
                            DT_NOPREFIX | DT_CENTER | DT_WORDBREAK | DT_END_ELLIPSIS,
                            DT_SINGLELINE | DT_CENTER};
    const wchar_t* texts[] = {L"Settings",
                              L"Arc",
                              L"Wa To. 12",
                              L"HR 0.000m",
                              L"Connect <Total Station>",
                              L" lead",
                              L"trail ",
                              L"two  gaps",
                              L"HR 0.000m\n",
                              L"Wide first\nab",
                              L"\nafter",
                              L"a\n\nlast",
                              L"Arc\r\nof 12",
                              L"\n",
                              L"<No description>",
                              L"No stn. at 12.5 m"};
    const int boxWidths[] = {63, 64, 95, 0};
    struct Drawn {
        std::vector<COLORREF> pixels;
        CRect calculated;
        int height = 0, calculatedHeight = 0;
    };
    const auto draw = [&](UINT format, const wchar_t* text, int boxWidth) {
        Drawn out;
        CDC dc;
        CBitmap bitmap;
        if (!dc.CreateCompatibleDC(nullptr) || !bitmap.CreateCompatibleBitmap(&dc, kWidth + 40, kHeight))
            return out;
        CBitmap* oldBitmap = dc.SelectObject(&bitmap);
        CFont font;
        font.CreatePointFont(90, L"Tahoma", &dc);
        CFont* oldFont = dc.SelectObject(&font);
        dc.FillSolidRect(0, 0, kWidth + 40, kHeight, RGB(255, 255, 255));
        dc.SetBkColor(RGB(200, 220, 240));
        CRect box(3, 2, 3 + boxWidth, kHeight - 3);
        out.height = dc.DrawText(CString(text), &box, format);
        out.calculated = CRect(3, 2, 3 + boxWidth, kHeight - 3);
        out.calculatedHeight = dc.DrawText(CString(text), &out.calculated, format | DT_CALCRECT);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth + 40; ++x)
                out.pixels.push_back(bitmap.GetPixel(x, y));
        dc.SelectObject(oldFont);
        dc.SelectObject(oldBitmap);
        return out;
    };
    // The width of the text on one line, as its layout measures it.
    const auto widthOf = [&](const wchar_t* text) {
        Drawn laidOut;
        std::thread([&] { laidOut = draw(DT_SINGLELINE | DT_NOPREFIX, text, 0); }).join();
        return laidOut.calculated.Width();
    };
    for (const wchar_t* text : texts) {
        std::vector<int> widths(std::begin(boxWidths), std::end(boxWidths));
        widths.push_back(widthOf(text));
        for (const UINT format : formats)
            for (const int boxWidth : widths) {
                SCOPED_TRACE(ToUtf8(text, int(std::wcslen(text))) + " format " + std::to_string(format) +
                             " in " + std::to_string(boxWidth));
                const Drawn glyphs = draw(format, text, boxWidth);
                Drawn laidOut;
                std::thread([&] { laidOut = draw(format, text, boxWidth); }).join();
                ASSERT_FALSE(glyphs.pixels.empty());
                EXPECT_EQ(glyphs.height, laidOut.height);
                EXPECT_EQ(glyphs.calculated, laidOut.calculated);
                EXPECT_EQ(glyphs.calculatedHeight, laidOut.calculatedHeight);
                EXPECT_TRUE(glyphs.pixels == laidOut.pixels);
            }
    }
}

} // namespace
