// The default replacement question of an import: the program's message box with its check box,
// answered through the same taps a user makes, at both screen sizes.
#include "platform/framework/TestHarness.h"
#include "platform/resources/ResourceLibrary.h"
#include "program/geodesy/CGeodesyServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "tests/support/TestOutput.h"

#include <gtest/gtest.h>

namespace {

class QuestionApp : public CQVBaseApp {};

struct Screen {
    int width, height;
    const char* shot;
};

class ReplaceQuestionTest : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        ModalResponders::Clear();
        ModalResponders::SetEndUnanswered(true);
        ASSERT_TRUE(main.CreateEx(0, nullptr, L"main", WS_POPUP | WS_VISIBLE, 0, 0, GetParam().width,
                                  GetParam().height, nullptr, nullptr));
        app.m_pMainWnd = &main;
    }
    void TearDown() override {
        app.m_pMainWnd = nullptr;
        main.DestroyWindow();
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
    }
    TestHarness harness{GetParam().width, GetParam().height};
    QuestionApp app;
    CWnd main;
};

TEST_P(ReplaceQuestionTest, TickedBoxAndAnswerComeBack) {
    CGeodesyServices services;
    bool saved = false;
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& box) {
        TestHarness::PumpUntilIdle();
        TestHarness::Tap(&box, CPrompt::kCheckId);
        TestHarness::PumpUntilIdle();
        saved = harness.SavePng(TestOutputPath(GetParam().shot));
        TestHarness::Tap(&box, IDOK);
    });
    int checked = 0;
    EXPECT_EQ(services.AskYesNoWithCheck(CLoadStr(15453), CString(L"FIXTM:") + CLoadStr(15454),
                                         CLoadStr(15455), checked),
              1);
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(saved);

    ModalResponders::AnswerDialogOfClass<CPrompt>([](CDialog& box) {
        TestHarness::PumpUntilIdle();
        TestHarness::Tap(&box, IDCANCEL);
    });
    EXPECT_EQ(services.AskYesNoWithCheck(L"Q", L"Replace?", L"All", checked), 0);
    EXPECT_EQ(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReplaceQuestionTest,
                         ::testing::Values(Screen{240, 320, "csmap-replace-240x320.png"},
                                           Screen{480, 640, "csmap-replace-480x640.png"}));

} // namespace
