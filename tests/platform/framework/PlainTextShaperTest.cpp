#include "platform/framework/PlainTextShaper.h"
#include "platform/framework/CFont.h"
#include "platform/framework/FontEngine.h"

#include "DrawingFixture.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>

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

TEST(PlainTextShaper, LeavesAnythingButPrintableAsciiToALayout) {
    const FontPtr f = font("DejaVu Sans 9px");
    PlainTextShaper::Line line;
    for (const char* text : {"", "H\xc3\xb6he", "a\tb", "two\nlines", "\x7f"})
        EXPECT_FALSE(PlainTextShaper::Instance().Shape(f.get(), text, line)) << text;
    EXPECT_FALSE(PlainTextShaper::Instance().Shape(nullptr, "1", line));
}

// Text drawn from its glyphs lands on the pixels the layout of it covers when drawn at the same
// top-left corner (DrawText always lays its text out).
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
        dc.DrawText(CString(text), &box, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        ASSERT_FALSE(Ink(CRect(0, 0, 200, 50)).IsRectEmpty());
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 200; ++x)
                ASSERT_EQ(bitmap.GetPixel(x, y), bitmap.GetPixel(x, y + 50)) << x << "," << y;
    }
    dc.SelectObject(oldFont);
}

// GetTextExtent measures plain text from its glyphs and anything else from a layout; either way
// it is the box DrawText lays the text out in, in a plain font and an underlined one.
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
            dc.DrawText(CString(text), &box, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
            EXPECT_EQ(dc.GetTextExtent(CString(text)), box.Size());
        }
        dc.SelectObject(oldFont);
    }
}

} // namespace
