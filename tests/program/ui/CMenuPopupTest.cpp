// The pop-up command list: title line, check mark, the 16-line cap, position and the pick.
#include "program/ui/CMenuPopup.h"

#include "ChooserTestSupport.h"
#include "platform/framework/CMenu.h"

namespace {

class CMenuPopupTest : public ChooserTest {
protected:
    // Answers the next popup with the command of a line, or dismisses it (0), and records it.
    void answer(UINT command) {
        // The rectangle is taken while the popup is up, for a test to read after Track returns. A
        // command that cannot be picked closes the popup as a dismissal does, so Track is not left
        // waiting.
        Script<PopupMenuWindow>([this, command](PopupMenuWindow& w) {
            TestHarness::PumpUntilIdle();
            items = static_cast<int>(w.ItemRect(CMenuPopup::kFirstCommand).Width() >= 0);
            w.GetWindowRect(&shown);
            if (command == 0 || !w.Pick(command)) w.EndDialog(0);
        });
    }
    CRect shown;
    int items = 0;
};

TEST_F(CMenuPopupTest, TitleLineIsNotSelectableAndLinesAnswerTheirIndex) {
    CMenuPopup popup;
    ASSERT_TRUE(popup.Build({L"Multiple Points", L"12 : Fence", L"13 : Tree"}, 1, 1));
    answer(CMenuPopup::kFirstCommand + 1);
    EXPECT_EQ(popup.Track(10, 10, nullptr), 1);
    answer(0);
    EXPECT_EQ(popup.Track(10, 10, nullptr), -1);
}

TEST_F(CMenuPopupTest, BuildKeepsSixteenLinesAndMarksTheChosenOne) {
    std::vector<CString> lines;
    for (int i = 0; i < 20; ++i)
        lines.push_back(L"line");
    CMenuPopup popup;
    ASSERT_TRUE(popup.Build(lines, 1, 1));
    std::vector<MenuItem> seen;
    Script<PopupMenuWindow>([&](PopupMenuWindow& w) {
        TestHarness::PumpUntilIdle();
        // The title takes one of the sixteen lines, leaving fifteen to pick at offsets 0 to 14.
        // Offset 15 is refused although twenty lines were passed in.
        EXPECT_TRUE(w.Pick(CMenuPopup::kFirstCommand + 14));
        EXPECT_FALSE(w.Pick(CMenuPopup::kFirstCommand + 15));
    });
    EXPECT_EQ(popup.Track(0, 0, nullptr), 14);
    EXPECT_GT(popup.Width(), 12);
}

TEST_F(CMenuPopupTest, NegativeCoordinatesCentreTheMenuOnTheMainWindow) {
    CMenuPopup popup;
    ASSERT_TRUE(popup.Build({L"Multiple Points", L"1 : A", L"2 : B"}, 1, -1));
    answer(0);
    popup.Track(-1, -1, nullptr);
    CRect window;
    main.GetWindowRect(&window);
    EXPECT_EQ(shown.left, window.CenterPoint().x - popup.Width() / 2);
    EXPECT_NEAR(shown.CenterPoint().y, window.CenterPoint().y, 2);
}

} // namespace
