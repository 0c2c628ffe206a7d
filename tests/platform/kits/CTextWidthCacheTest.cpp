// Column widths measured through the cache are those of measuring every text: numbers of one
// pattern share a width only where the font's digits really are interchangeable.
#include "platform/kits/CTextWidthCache.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CFont.h"
#include "platform/framework/TestHarness.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

TEST(CTextWidthCache, GivesTheWidthsOfMeasuringEachText) {
    TestHarness harness(240, 320);
    const wchar_t* texts[] = {L"10001.002", L"19999.998", L"-5.012", L"-1.111", L"11111",  L"00000", L"1/7",
                              L"EP",        L"WWW",       L"iii",    L"C 0.12", L"F 1.47", L"",      L"7"};
    for (const wchar_t* face : {L"DejaVu Sans", L"DejaVu Sans Mono"}) {
        LOGFONT description;
        description.lfHeight = -13;
        std::wcsncpy(description.lfFaceName, face, LF_FACESIZE - 1);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CFont font;
        font.CreateFontIndirect(&description);
        CFont* old = dc.SelectObject(&font);
        CTextWidthCache widths(dc, description);
        for (int pass = 0; pass < 2; ++pass)
            for (const wchar_t* text : texts)
                EXPECT_EQ(widths.Width(text), int(dc.GetTextExtent(CString(text)).cx))
                    << CString(face).narrow() << " " << CString(text).narrow();
        dc.SelectObject(old);
    }
}

} // namespace
