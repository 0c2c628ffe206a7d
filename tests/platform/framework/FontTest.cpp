#include "DrawingFixture.h"

#include "platform/framework/CFont.h"
#include "platform/framework/FontEngine.h"

#include <string>

namespace {

TEST(Font, MissingFacesFallBackToInstalledOnes) {
    struct Case {
        const wchar_t* face;
        BYTE pitchAndFamily;
        const wchar_t* resolved;
    };
    const Case cases[] = {
        {L"Tahoma", FF_SWISS, L"DejaVu Sans"},
        {L"tahoma", 0, L"DejaVu Sans"},
        {L"Courier New", 0, L"DejaVu Sans Mono"},
        {L"Arial Unicode MS", 0, L"DejaVu Sans"},
        {L"No Such Face", FIXED_PITCH | FF_MODERN, L"DejaVu Sans Mono"},
        {L"No Such Face", FF_ROMAN, L"DejaVu Serif"},
        {L"", 0, L"DejaVu Sans"},
        {L"DejaVu Serif", 0, L"DejaVu Serif"},
        // An installed face is kept as it is named, in any case; part of a name is no face.
        {L"dejavu sans mono", FF_ROMAN, L"dejavu sans mono"},
        {L"DejaVu", FF_ROMAN, L"DejaVu Serif"},
        {L"Sans Mono", 0, L"DejaVu Sans"},
    };
    for (const Case& c : cases) {
        LOGFONT lf;
        lf.lfHeight = -12;
        lf.lfPitchAndFamily = c.pitchAndFamily;
        wcsncpy(lf.lfFaceName, c.face, LF_FACESIZE - 1);
        CFont font;
        ASSERT_TRUE(font.CreateFontIndirect(&lf));
        EXPECT_EQ(font.GetResolvedFace(), CString(c.resolved)) << CString(c.face).utf8();
    }
}

TEST(Font, PointFontAndTheLogFontReadBack) {
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(80, L"Tahoma"));
    LOGFONT lf;
    ASSERT_EQ(font.GetLogFont(&lf), int(sizeof(LOGFONT)));
    EXPECT_EQ(lf.lfHeight, -11); // 8 points at 96 pixels per inch
    EXPECT_STREQ(lf.lfFaceName, L"Tahoma");
    // A face name longer than the field is cut, never overrun.
    CFont longName;
    ASSERT_TRUE(longName.CreateFont(-10, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0,
                                    L"A face name that is much longer than thirty-two characters"));
    longName.GetLogFont(&lf);
    EXPECT_EQ(wcslen(lf.lfFaceName), size_t(LF_FACESIZE - 1));
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
}

using FontDrawing = DrawingTest;

TEST_F(FontDrawing, ExtentAndMetricsFollowTheFont) {
    CFont small, large, mono;
    small.CreatePointFont(80, L"Tahoma");
    large.CreatePointFont(160, L"Tahoma");
    mono.CreatePointFont(100, L"Courier New");
    dc.SelectObject(&small);
    const CSize s = dc.GetTextExtent(CString(L"Station"));
    TEXTMETRIC tmSmall;
    ASSERT_TRUE(dc.GetTextMetrics(&tmSmall));
    dc.SelectObject(&large);
    const CSize l = dc.GetTextExtent(CString(L"Station"));
    EXPECT_NEAR(double(l.cx) / s.cx, 2.0, 0.25);
    EXPECT_GT(l.cy, s.cy);
    EXPECT_EQ(dc.GetTextExtent(CString(L"")).cx, 0);
    EXPECT_GT(tmSmall.tmHeight, 10);
    EXPECT_EQ(tmSmall.tmHeight, tmSmall.tmAscent + tmSmall.tmDescent);
    EXPECT_GT(tmSmall.tmAveCharWidth, 3);
    dc.SelectObject(&small);
    const int charHeight = tmSmall.tmHeight - tmSmall.tmInternalLeading;
    EXPECT_FALSE(dc.IsTextCharHeightUnder(charHeight));
    EXPECT_TRUE(dc.IsTextCharHeightUnder(charHeight + 1));
    EXPECT_TRUE(tmSmall.tmPitchAndFamily & 1); // variable pitch

    dc.SelectObject(&mono);
    EXPECT_EQ(dc.GetTextExtent(CString(L"iiii")).cx, dc.GetTextExtent(CString(L"WWWW")).cx);
    TEXTMETRIC tmMono;
    dc.GetTextMetrics(&tmMono);
    EXPECT_FALSE(tmMono.tmPitchAndFamily & 1);
    wchar_t face[LF_FACESIZE];
    dc.GetTextFace(LF_FACESIZE, face);
    EXPECT_STREQ(face, L"DejaVu Sans Mono");

    int fit = 0, widths[4] = {};
    dc.GetTextExtentExPoint(L"WWWW", 4, widths[0] + 1, &fit, widths, nullptr);
    EXPECT_EQ(widths[3], dc.GetTextExtent(CString(L"WWWW")).cx);
    EXPECT_EQ(widths[1], 2 * widths[0]);
    dc.GetTextExtentExPoint(L"WWWW", 4, widths[1], &fit, nullptr, nullptr);
    EXPECT_EQ(fit, 2);
    dc.SelectStockObject(DEFAULT_GUI_FONT);
}

// A font's character height and the extent of an empty text come from the font's heights alone:
// they are what GetTextMetrics gives and what Pango measures an empty line in the font as, for
// faces and sizes that screens use, narrow, bold and underlined ones among them.
TEST_F(FontDrawing, CharHeightAndEmptyExtentAreTheMetricsAndTheLayoutsOwn) {
    struct Case {
        LONG height, width, weight;
        bool underline;
        const wchar_t* face;
    };
    const Case cases[] = {
        {26, 0, FW_NORMAL, false, L"Tahoma"},          {-16, 6, FW_NORMAL, false, L"Tahoma"},
        {23, 8, FW_NORMAL, false, L"Tahoma"},          {-27, 0, FW_BOLD, false, L"Tahoma"},
        {-11, 0, FW_NORMAL, true, L"Tahoma"},          {-13, 0, FW_NORMAL, false, L"Courier New"},
        {20, 0, FW_NORMAL, false, L"Times New Roman"},
    };
    for (const Case& c : cases) {
        LOGFONT lf{};
        lf.lfHeight = c.height;
        lf.lfWidth = c.width;
        lf.lfWeight = c.weight;
        lf.lfUnderline = c.underline;
        wcsncpy(lf.lfFaceName, c.face, LF_FACESIZE - 1);
        std::wstring resolved;
        PangoFontDescription* description = FontEngine::Instance().Describe(lf, resolved);
        char* named = pango_font_description_to_string(description);
        SCOPED_TRACE(named);
        g_free(named);
        CFont font;
        ASSERT_TRUE(font.CreateFontIndirect(&lf));
        CFont* oldFont = dc.SelectObject(&font);
        TEXTMETRIC tm;
        ASSERT_TRUE(dc.GetTextMetrics(&tm));
        EXPECT_EQ(dc.GetTextCharHeight(), tm.tmHeight - tm.tmInternalLeading);
        PangoLayout* empty = FontEngine::Instance().Layout(description, "");
        if (c.underline) {
            PangoAttrList* attrs = pango_attr_list_new();
            pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
            pango_layout_set_attributes(empty, attrs);
            pango_attr_list_unref(attrs);
        }
        int width = -1, height = -1;
        pango_layout_get_pixel_size(empty, &width, &height);
        EXPECT_EQ(dc.GetTextExtent(CString(L"")), CSize(width, height));
        EXPECT_EQ(dc.GetTextExtent(nullptr, 0), CSize(width, height));
        g_object_unref(empty);
        pango_font_description_free(description);
        dc.SelectObject(oldFont);
    }
}

TEST_F(FontDrawing, DrawTextFlags) {
    CFont font;
    font.CreatePointFont(90, L"Tahoma");
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    const CSize one = dc.GetTextExtent(CString(L"Stake out"));

    // Calc-rect of one line: its own width and height, nothing drawn.
    CRect calc(10, 10, 11, 11);
    EXPECT_EQ(dc.DrawText(CString(L"Stake out"), &calc, DT_CALCRECT | DT_SINGLELINE), one.cy);
    EXPECT_EQ(calc, CRect(10, 10, 10 + one.cx, 10 + one.cy));
    EXPECT_TRUE(Ink().IsRectEmpty());

    // Word break keeps the width and grows the height by whole lines.
    CRect wrapped(0, 0, one.cx + 4, 0);
    const int height =
        dc.DrawText(CString(L"Stake out Stake out Stake out"), &wrapped, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(wrapped.Width(), one.cx + 4);
    EXPECT_NEAR(height, 3 * one.cy, 3);
    EXPECT_EQ(wrapped.Height(), height);

    // Drawn with word break, the lines stay inside the box's width.
    CRect box(0, 0, one.cx + 4, 100);
    dc.DrawText(CString(L"Stake out Stake out Stake out"), &box, DT_WORDBREAK);
    CRect ink = Ink();
    EXPECT_LE(ink.right, box.right);
    EXPECT_GT(ink.Height(), 2 * one.cy);
    dc.FillSolidRect(0, 0, 200, 100, kBack);

    // Centred in both directions on one line.
    CRect centre(20, 20, 180, 80);
    dc.DrawText(CString(L"OK"), &centre, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ink = Ink();
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 3);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 50, 4);
    dc.FillSolidRect(0, 0, 200, 100, kBack);

    // Right alignment and bottom.
    CRect corner(20, 20, 180, 80);
    dc.DrawText(CString(L"OK"), &corner, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
    ink = Ink();
    EXPECT_NEAR(ink.right, 180, 3);
    EXPECT_NEAR(ink.bottom, 80, 5);
    EXPECT_GT(ink.top, 60);
    dc.FillSolidRect(0, 0, 200, 100, kBack);

    // A text too long for its box ends in an ellipsis inside the box; without it the text is clipped.
    const CString longText(L"A description that is far too long for its field");
    CRect narrow(10, 10, 90, 40);
    dc.DrawText(longText, &narrow, DT_SINGLELINE | DT_END_ELLIPSIS);
    const CRect cut = Ink();
    EXPECT_LE(cut.right, 90);
    EXPECT_GE(cut.left, 10);
    dc.FillSolidRect(0, 0, 200, 100, kBack);
    CRect plain(10, 10, 90, 40);
    dc.DrawText(longText, &plain, DT_SINGLELINE);
    EXPECT_LE(Ink().right, 90);
    dc.FillSolidRect(0, 0, 200, 100, kBack);
    // The ellipsis itself: the end of the box holds dots, not letters, so it has ink only near the baseline.
    CRect tail(10, 10, 90, 40);
    dc.DrawText(longText, &tail, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
    const CRect dots = Ink(CRect(cut.right - 6, 0, cut.right, 100));
    EXPECT_LT(dots.Height(), 4);
    dc.FillSolidRect(0, 0, 200, 100, kBack);

    // A prefix character is not shown unless DT_NOPREFIX asks for it.
    CRect prefixed(0, 0, 1, 1), literal(0, 0, 1, 1);
    dc.DrawText(CString(L"&Save"), &prefixed, DT_CALCRECT | DT_SINGLELINE);
    dc.DrawText(CString(L"&Save"), &literal, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(prefixed.Width(), dc.GetTextExtent(CString(L"Save")).cx);
    EXPECT_EQ(literal.Width(), dc.GetTextExtent(CString(L"&Save")).cx);
    CRect doubled(0, 0, 1, 1);
    dc.DrawText(CString(L"A&&B"), &doubled, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(doubled.Width(), dc.GetTextExtent(CString(L"A&B")).cx);

    CRect empty(5, 5, 50, 50);
    EXPECT_EQ(dc.DrawText(CString(L""), &empty, DT_CALCRECT), 0);
    dc.SelectStockObject(DEFAULT_GUI_FONT);
}

} // namespace
