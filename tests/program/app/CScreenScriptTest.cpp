// The headless screen script: its steps, taps by control id in the modal dialog in front, and its
// reports of steps that cannot be carried out.
#include "program/app/CScreenScript.h"
#include "AppTestSupport.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/CPrompt.h"

#include <fstream>
#include <iterator>

namespace {

class CScreenScriptTest : public AppFolderTest {
protected:
    void SetUp() override {
        AppFolderTest::SetUp();
        made = std::make_unique<CScreenScript>(harness.Screen(), folder, [this] { ++exits; });
    }
    std::unique_ptr<CScreenScript> made;
    CScreenScript& script() { return *made; }
    int exits = 0;
};

TEST_F(CScreenScriptTest, AnUnknownStepIsRefusedWithItsLine) {
    std::string error;
    EXPECT_FALSE(script().Parse("# a comment\n\ntap 1\njump 3\n", &error));
    EXPECT_EQ(error, "line 4: unknown step \"jump\"");
    EXPECT_FALSE(script().Load(folder / "missing.script", &error));
}

TEST_F(CScreenScriptTest, AModalDialogRunsTheStepsUntilATapEndsIt) {
    ASSERT_TRUE(script().Parse("shot question\r\ntap 1\nexit\n", nullptr));
    script().AnswerDialogs();
    CPrompt box(L"Quovale");
    EXPECT_EQ(box.AskYesNo(L"Go on?"), 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "question.png"));
    // The rest runs on the window in front once the dialog has gone.
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(script().Step());
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(script().Step());
    EXPECT_EQ(script().Failures(), 0);
}

// The input is kept with taps on controls as screen points, and the screen each input was given on
// by the input's line.
TEST_F(CScreenScriptTest, TheInputGivenIsKeptWithTapsOnControlsAsScreenPoints) {
    ASSERT_TRUE(script().Parse("shot question\ntype 12\nkey 9\ntap 1\nclose\n", nullptr));
    const std::filesystem::path before = folder / "before";
    std::filesystem::create_directories(before);
    script().KeepScreensBeforeInput(before);
    script().AnswerDialogs();
    CPrompt box(L"Quovale");
    box.AskYesNo(L"Go on?");
    ASSERT_EQ(script().Input().size(), 4u);
    EXPECT_EQ(script().Input()[0], "shot question");
    EXPECT_EQ(script().Input()[1], "type 12");
    EXPECT_EQ(script().Input()[2], "key 9");
    EXPECT_EQ(script().Input()[3].rfind("tapat ", 0), 0u) << script().Input()[3];
    EXPECT_TRUE(script().Step());
    EXPECT_EQ(script().Input().back(), "close");
    for (int line = 0; line < 5; ++line)
        EXPECT_EQ(std::filesystem::exists(before / (std::to_string(line) + ".png")), line > 0) << line;
    EXPECT_EQ(script().Failures(), 0);
}

// The texts of the dialog in front go to a file, and give no input to replay.
TEST_F(CScreenScriptTest, TextsWriteTheFrontWindowsControlTexts) {
    ASSERT_TRUE(script().Parse("texts question\ntap 1\n", nullptr));
    script().AnswerDialogs();
    CPrompt box(L"Quovale");
    box.AskYesNo(L"Go on?");
    std::ifstream in(folder / "question.txt");
    const std::string texts{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(texts.find(": Go on?\n"), std::string::npos) << texts;
    EXPECT_EQ(texts.rfind("text ", 0), 0u) << texts;
    ASSERT_EQ(script().Input().size(), 1u);
    EXPECT_EQ(script().Input()[0].rfind("tapat ", 0), 0u);
    EXPECT_EQ(script().Failures(), 0);
}

// Seven entries are two columns on the small screen, filled column by column: entry 1 is on the
// third button, the fifth button shows entry 2, and there is no entry 7.
TEST_F(CScreenScriptTest, AnEntryStepTapsTheButtonThatShowsTheMenuEntry) {
    for (const auto& [step, command] : {std::pair{"entry 1", 101}, {"entry 2", 102}, {"tap 50001", 104}}) {
        SCOPED_TRACE(step);
        // The answer the last case's script left for the next dialog goes with it.
        ModalResponders::Clear();
        CScreenScript run(harness.Screen(), folder, [] {});
        ASSERT_TRUE(run.Parse(std::string(step) + "\nentry 7\n", nullptr));
        run.AnswerDialogs();
        CMenu1Dlg menu;
        for (int i = 0; i < 7; ++i)
            menu.AddItem(L"Entry", 100 + i, 0, 0, 1);
        menu.m_columnOrder = 1;
        EXPECT_EQ(menu.Run(1), CMenu1Dlg::kPicked);
        EXPECT_EQ(menu.GetSelectedId(), command);
        EXPECT_TRUE(run.Step());
        ASSERT_EQ(run.Reports().size(), 1u);
        EXPECT_EQ(run.Reports()[0], "line 2 (entry 7): no entry 7 in a menu in front");
    }
}

TEST_F(CScreenScriptTest, StepsThatCannotBeCarriedOutAreCountedAndTheScriptGoesOn) {
    ASSERT_TRUE(script().Parse("tap 4711\ntap x\nkey 0xZZ\ntapat 5\nshot\nkey 0x0D\n", nullptr));
    script().AnswerDialogs();
    CPrompt box(L"Quovale");
    box.ShowMessage(L"Read this");
    EXPECT_TRUE(script().Done());
    EXPECT_EQ(script().Failures(), 5);
    ASSERT_EQ(script().Reports().size(), 5u);
    EXPECT_EQ(script().Reports()[0], "line 1 (tap 4711): no control 4711 in the window in front");
}

} // namespace
