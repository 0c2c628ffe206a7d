// The inverse bar in the running program at each screen: its last point field, the To field,
// stands whole in the bar, its frame in sight short of the bar's edge.
#include "RunningAppSupport.h"
#include "program/cogo/CInverseToolbar.h"
#include "program/ui/CMainFrame.h"
#include "tests/support/Screens.h"

namespace {

constexpr Screen kLandscape{320, 240, 96, "320x240"};
const Screen kBarScreens[] = {kQuarterVga, kVga, kLandscape};

class InverseBarAppTest : public RunningAppTest, public ::testing::WithParamInterface<Screen> {
protected:
    InverseBarAppTest() : RunningAppTest(GetParam()) {}
};

TEST_P(InverseBarAppTest, TheToFieldEndsInsideTheBar) {
    CMainFrame* frame = CMainFrame::Instance();
    ASSERT_NE(frame, nullptr);
    CInverseToolbar* bar = frame->ActivateInverseTool(1, nullptr, nullptr, 0);
    ASSERT_NE(bar, nullptr);
    TestHarness::PumpUntilIdle();
    CWnd* to = bar->GetDlgItem(int(CInverseToolbar::kToField));
    ASSERT_NE(to, nullptr);
    CRect client;
    bar->GetClientRect(&client);
    bar->ClientToScreen(&client);
    CRect field;
    to->GetWindowRect(&field);
    EXPECT_GE(field.left, client.left);
    // A field flush with the edge loses its right frame line to the screen's border.
    EXPECT_LT(field.right, client.right) << "the To field runs to the bar's edge";
    frame->ActivateInverseTool(0, nullptr, nullptr, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, InverseBarAppTest, ::testing::ValuesIn(kBarScreens));

} // namespace
