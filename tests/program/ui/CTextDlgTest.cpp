// The text report dialog: the plain viewer's one close button, scrolling a long report, the check
// box and the layout.
#include "program/ui/CTextDlg.h"
#include "DialogTestSupport.h"
#include "platform/framework/TestHarness.h"
#include "shared-library/appbase/CBtn.h"
#include "tests/support/ShownTexts.h"

#include <gtest/gtest.h>

namespace {

CString longReport() {
    CString text;
    for (int i = 1; i <= 80; ++i)
        text.AppendFormat(L"Line %d of the report\r\n", i);
    return text;
}

TEST(TextDlg, PlainViewerHasOneCloseButton) {
    TestHarness harness(240, 320);
    OpenResources();
    DialogTestApp app;
    RecordingServices services;
    CTextDlg dialog;
    CString caption;
    bool okShown = true;
    int focusAfterTap = 0;
    int top = -1, paged = -1, bottom = -1, lines = 0;
    ModalResponders::AnswerDialogOfClass<CTextDlg>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        auto& t = static_cast<CTextDlg&>(d);
        caption = TestHarness::Text(&d, IDCANCEL);
        okShown = t.GetFooterButton(IDOK)->IsWindowVisible();
        TestHarness::Tap(&d, CTextDlg::kText);
        focusAfterTap = TestHarness::FocusId();
        EXPECT_FALSE(t.GetCheckBox().IsWindowVisible());
        // The report opens at its top and a tap on its scroll bar's track pages through it.
        CEditEx& field = t.GetTextField();
        top = int(field.SendMessage(EM_GETFIRSTVISIBLELINE));
        CRect client;
        field.GetClientRect(&client);
        CPoint track(client.right + 6, client.bottom - ::GetSystemMetrics(SM_CXVSCROLL) - 6);
        field.ClientToScreen(&track);
        TestHarness::TapAt(track);
        paged = int(field.SendMessage(EM_GETFIRSTVISIBLELINE));
        field.SendMessage(WM_VSCROLL, SB_BOTTOM);
        bottom = int(field.SendMessage(EM_GETFIRSTVISIBLELINE));
        lines = int(field.SendMessage(EM_GETLINECOUNT));
        TestHarness::Tap(&d, IDCANCEL);
    });
    EXPECT_EQ(dialog.Run(L"Report", longReport(), 0, CString()), 2);
    EXPECT_EQ(caption, CString(L"Close"));
    EXPECT_FALSE(okShown);
    EXPECT_EQ(focusAfterTap, IDCANCEL);
    EXPECT_EQ(top, 0);
    EXPECT_GT(paged, 10);
    // 80 lines and the empty one after the last line break; the last page is full.
    EXPECT_EQ(lines, 81);
    EXPECT_EQ(bottom, lines - paged);
}

TEST(TextDlg, CheckBoxTakesRoomFromTheTextAndIsReadBack) {
    TestHarness harness(240, 320);
    OpenResources();
    DialogTestApp app;
    RecordingServices services;
    auto textHeight = [&](const CString& checkCaption, int* check) {
        CTextDlg dialog;
        dialog.SetButtonLayout(3);
        int h = 0;
        ModalResponders::AnswerDialogOfClass<CTextDlg>([&](CDialog& d) {
            TestHarness::PumpUntilIdle();
            CRect r;
            static_cast<CTextDlg&>(d).GetTextField().GetWindowRect(&r);
            h = r.Height();
            if (check) static_cast<CTextDlg&>(d).GetCheckBox().SetCheck(1);
            TestHarness::Tap(&d, IDOK);
        });
        EXPECT_EQ(dialog.Run(L"Report", L"text", 1, checkCaption), 1);
        if (check) *check = dialog.m_check;
        return h;
    };
    int checked = 0;
    const int none = textHeight(CString(), nullptr);
    const int shortCaption = textHeight(L"Apply", &checked);
    const int longCaption =
        textHeight(L"Apply this option to every point of the project when it is stored", nullptr);
    // Client 320 - header 20 - footer 32 and the pixel above it, less a pixel above and below.
    EXPECT_EQ(none, 320 - 20 - 33 - 2);
    EXPECT_LT(shortCaption, none);
    EXPECT_LT(longCaption, shortCaption);
    EXPECT_EQ(checked, 1);
}

TEST(TextDlg, ScreenshotsAtEachScreen) {
    for (const Screen& screen : kScreens) {
        TestHarness harness(screen.width, screen.height, screen.dpi);
        OpenResources();
        DialogTestApp app;
        RecordingServices services;
        CTextDlg dialog;
        bool saved = false;
        std::vector<CString> shown;
        CString title;
        int firstLine = -1;
        bool checkShown = false;
        ModalResponders::AnswerDialogOfClass<CTextDlg>([&](CDialog& d) {
            TestHarness::PumpUntilIdle();
            auto& t = static_cast<CTextDlg&>(d);
            t.GetTextField().SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 30));
            saved = harness.SavePng(ShotPath("text-report", screen));
            shown = ShownTexts(d.GetSafeHwnd());
            title = t.GetTitle();
            firstLine = int(t.GetTextField().SendMessage(EM_GETFIRSTVISIBLELINE));
            checkShown = t.GetCheckBox().IsWindowVisible() && t.GetCheckBox().IsWindowEnabled();
            TestHarness::Tap(&d, IDCANCEL);
        });
        dialog.Run(L"Report", longReport(), 1, L"Apply to every point of the project");
        EXPECT_TRUE(saved) << screen.name;
        EXPECT_EQ(title, CString(L"Report")) << screen.name;
        EXPECT_TRUE(HasText(shown, L"Line 80 of the report")) << screen.name;
        EXPECT_TRUE(HasText(shown, L"Apply to every point of the project")) << screen.name;
        EXPECT_TRUE(checkShown) << screen.name;
        // Mode 1 keeps the frame's two buttons, texts 2629 and 26291.
        EXPECT_TRUE(HasText(shown, L"OK")) << screen.name;
        EXPECT_TRUE(HasText(shown, L"Cancel")) << screen.name;
        // The thumb moved to line 30 shows line 31 at the top.
        EXPECT_EQ(firstLine, 30) << screen.name;
    }
}

} // namespace
