// The extended static text: font height and weight, a control without a font, the text size.
#include "program/ui/CStaticEx.h"

#include "ChooserTestSupport.h"

namespace {

class CStaticExTest : public ChooserTest {
protected:
    void SetUp() override {
        ChooserTest::SetUp();
        ASSERT_TRUE(
            host.CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, 0, 0, 240, 300, nullptr, nullptr));
        ASSERT_TRUE(text.Create(L"Station 1+250.00", WS_CHILD | WS_VISIBLE, CRect(5, 5, 200, 30), &host));
    }
    CWnd host;
    CStaticEx text;
    CFont font;
};

TEST_F(CStaticExTest, FontSizeIgnoresTheSignAndBoldKeepsTheHeight) {
    ASSERT_TRUE(font.CreatePointFont(90, L"Tahoma"));
    text.SetFont(&font);
    ASSERT_TRUE(text.SetFontSize(12));
    EXPECT_EQ(text.GetFontSize(), 12);
    ASSERT_TRUE(text.SetFontSize(-12));
    EXPECT_EQ(text.GetFontSize(), 12);
    ASSERT_TRUE(text.SetBold(true));
    LOGFONT lf;
    text.GetFont()->GetLogFont(&lf);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(text.GetFontSize(), 12);
}

TEST_F(CStaticExTest, WithoutAFontNothingChanges) {
    if (text.GetFont()) GTEST_SKIP() << "statics get a default font here";
    EXPECT_FALSE(text.SetBold(true));
    EXPECT_FALSE(text.SetFontSize(10));
    EXPECT_EQ(text.GetFontSize(), 0);
}

TEST_F(CStaticExTest, TextExtentMeasuresTheGivenOrOwnText) {
    ASSERT_TRUE(font.CreatePointFont(90, L"Tahoma"));
    text.SetFont(&font);
    const CSize own = text.GetTextExtent(CString());
    const CSize shorter = text.GetTextExtent(L"1+250");
    EXPECT_GT(own.cx, shorter.cx);
    EXPECT_GT(own.cy, 0);
    text.SetWindowText(L"");
    EXPECT_EQ(text.GetTextExtent(CString()).cx, 0);
}

} // namespace
