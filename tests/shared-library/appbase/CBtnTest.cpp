// The standard button: the colour scheme, check and press flags, the click sound, scaled icons
// and its fonts.
#include "shared-library/appbase/CBtn.h"
#include "TestApp.h"
#include "platform/framework/SysColor.h"
#include "platform/framework/TestHarness.h"
#include "shared-library/appbase/structAppColours.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kId = 610;

class SchemeApp : public TestApp {
public:
    structAppColours scheme;
    int large = 0;
    structAppColours* GetAppColoursPtr() override { return &scheme; }
    int GetFontLarge() override { return large; }
};

// Shows the font the button draws with.
class ProbeBtn : public CBtn {
public:
    CFont* DrawingFont() const { return drawingFont(); }
};

LOGFONT FontOf(CFont* font) {
    LOGFONT lf{};
    if (font) font->GetLogFont(&lf);
    return lf;
}

class CBtnTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(TestHarness::CreateHost(parent)); }
    TestHarness harness{240, 320};
    SchemeApp app;
    CDialog parent;
    ProbeBtn button;
};

} // namespace

TEST_F(CBtnTest, TakesTheSchemeWhereItsBackgroundsAreSet) {
    app.scheme.colour[3] = RGB(1, 0, 0);
    app.scheme.colour[4] = RGB(2, 0, 0);
    app.scheme.colour[5] = RGB(3, 0, 0);
    app.scheme.colour[6] = RGB(0, 0, 0); // black: keep the kit's own
    app.scheme.colour[7] = RGB(0, 70, 0);
    app.scheme.colour[8] = RGB(0, 80, 0);
    button.AddButton(&parent, kId, 0, CRect(0, 0, 60, 40), 0, L"Store", 1, 16, 0);
    EXPECT_EQ(button.GetColor(CCeButtonST::BTNST_COLOR_FG_IN), RGB(1, 0, 0));
    EXPECT_EQ(button.GetColor(CCeButtonST::BTNST_COLOR_FG_OUT), RGB(2, 0, 0));
    EXPECT_EQ(button.GetColor(CCeButtonST::BTNST_COLOR_FG_FOCUS), RGB(3, 0, 0));
    EXPECT_EQ(button.GetColor(CCeButtonST::BTNST_COLOR_BK_IN), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(button.GetColor(CCeButtonST::BTNST_COLOR_BK_OUT), RGB(0, 70, 0));
    EXPECT_EQ(button.GetColor(CCeButtonST::BTNST_COLOR_BK_FOCUS), RGB(0, 80, 0));
    EXPECT_TRUE(button.IsCheckBox());
    EXPECT_EQ(button.GetSound(), CBtn::kClickSound);
    EXPECT_EQ(button.GetTooltipText(), CString(L"Store"));
    EXPECT_TRUE(::GetWindowLong(button.GetSafeHwnd(), GWL_STYLE) & WS_TABSTOP);
}

TEST_F(CBtnTest, InitializeOnADialogControlSetsFlagsAndScaledIcon) {
    app.GetHiDpi()->InitScaling(192, 192); // twice the base density
    ASSERT_TRUE(::CreateWindowEx(0, L"Button", L"", WS_CHILD | WS_VISIBLE, 0, 0, 60, 40, parent.GetSafeHwnd(),
                                 HMENU(UINT_PTR(kId)), nullptr));
    button.Initialize(&parent, kId, 570, L"", 0, 16, 0);
    EXPECT_NE(button.GetSafeHwnd(), nullptr);
    EXPECT_EQ(button.GetIcon(), 570);
    EXPECT_EQ(button.GetIconSize().cx, 32);
    EXPECT_FALSE(button.IsCheckBox());
    EXPECT_FALSE(button.IsPressEnabled());
    EXPECT_EQ(button.SetIcon(0, 16), 0u);
    EXPECT_EQ(button.GetIcon(), 0);
}

// An icon set with no size takes the standard 32, scaled; unsized it would be drawn at its file's
// size in the button's corner.
TEST_F(CBtnTest, AnIconOfNoSizeIsTheStandardSizeScaled) {
    app.GetHiDpi()->InitScaling(192, 192); // twice the base density
    button.AddButton(&parent, kId, 0, CRect(0, 0, 240, 64), 0, L"Store", 0, 32, 0);
    EXPECT_EQ(button.SetIcon(570, 0), 1u);
    EXPECT_EQ(button.GetIconSize().cx, 64);
    EXPECT_EQ(button.GetIconSize().cy, 64);
}

TEST_F(CBtnTest, FontsFollowTheSpecialFontElseTheLargeSetting) {
    app.InitButtonFonts();
    button.AddButton(&parent, kId, 0, CRect(0, 0, 60, 40), 0, L"", 0, 16, 1);
    EXPECT_EQ(FontOf(button.DrawingFont()).lfHeight, 13);
    button.EnableLargeFont(TRUE);
    EXPECT_EQ(FontOf(button.DrawingFont()).lfHeight, 13); // large only when the program says so
    app.large = 1;
    EXPECT_EQ(FontOf(button.DrawingFont()).lfHeight, 15);
    EXPECT_EQ(FontOf(button.DrawingFont()).lfWeight, FW_BOLD);

    app.GetHiDpi()->InitScaling(192, 192); // twice the base density
    button.SetSpecialFont(10, 1);
    ASSERT_NE(button.GetSpecialFont(), nullptr);
    EXPECT_EQ(button.DrawingFont(), button.GetSpecialFont());
    EXPECT_EQ(FontOf(button.DrawingFont()).lfHeight, 20);
    EXPECT_EQ(FontOf(button.DrawingFont()).lfWeight, FW_BOLD);
}
