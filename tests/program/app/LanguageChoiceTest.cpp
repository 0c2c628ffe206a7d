// The language menu: its twenty choices in their order, a pick kept for the next start with a word
// to the user, a language file of the user's own, and what the next start loads.
#include "AppTestSupport.h"
#include "StartUpTestSupport.h"
#include "platform/framework/ModalResponders.h"
#include "program/app/CQuovaleApp.h"
#include "program/ui/CFileBrowseQV.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/CMenu2Dlg.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CHiDpi.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/support/ScreenInput.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;

// Drives CQuovaleApp::ChooseLanguage through scripted dialogs and checks the menu's entries, the
// stored settings and the boxes shown to the user. Answers are queued before the call, since it
// returns only when its dialogs have closed. The title and captions are replaced each time a menu
// is answered, while the boxes pile up over a whole test. One test writes an INI file and a
// language file and starts a second application object from them, and the last one takes pictures
// of the menu.
constexpr int kOwnFile = 18;
constexpr int kCancel = -1;

class LanguageChoiceTest : public AppFolderTest {
protected:
    explicit LanguageChoiceTest(const Screen& screen = kQuarterVga) : AppFolderTest(screen) {
        // Orientation and size are set before the scaling is initialised, so that it starts from
        // the screen under test and not from the application's defaults.
        app.SetLandscape(0);
        app.SetScreenSize(screen.width, screen.height);
        app.GetHiDpi()->InitScaling();
    }
    void TearDown() override {
        // The resource library is a single shared instance, so a language loaded by one test would
        // otherwise change the texts the next one reads.
        ResourceLibrary::Instance().SetLanguage(L"");
        AppFolderTest::TearDown();
    }
    // The next language menu is recorded and the entry of the value picked; kCancel cancels it.
    void answerMenu(int value, std::function<void(CMenu1Dlg&)> seen = nullptr) {
        // The answer runs later, inside the menu's modal loop, so the value and the callback are
        // captured by copy.
        ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([this, value, seen](CDialog& d) {
            TestHarness::PumpUntilIdle();
            auto& menu = static_cast<CMenu1Dlg&>(d);
            title = menu.GetTitle();
            captions.clear();
            for (int i = 0; i < menu.GetCount(); ++i)
                captions.push_back(menu.GetCaption(i));
            // The callback sees the menu while it is still open, before an entry is picked or
            // Cancel tapped.
            if (seen) seen(menu);
            for (int i = 0; i < menu.GetCount(); ++i) {
                // Entries are matched by command value, not by row: value 4 is German, though row
                // 4 counted from 0 is Dutch, whose value is 19. The return keeps Cancel from being
                // tapped after a pick.
                if (value != kCancel && menu.GetCommand(i) == value) return menu.Select(i);
            }
            // Also reached when no entry has the wanted value, so the menu still closes and the
            // caller's check of the result fails.
            TestHarness::Tap(&menu, IDCANCEL);
        });
    }
    // Every box from now on is recorded and closed.
    void recordBoxes() {
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) {
            // Queues the answer for the next box before closing this one, so a box that opens as a
            // result of the tap is met as well.
            recordBoxes();
            TestHarness::PumpUntilIdle();
            boxes.push_back(TestHarness::Text(&d, CPrompt::kMessageId));
            // A box whose Cancel button is hidden is closed with OK.
            TestHarness::Tap(&d, d.GetDlgItem(IDCANCEL)->IsWindowVisible() ? IDCANCEL : IDOK);
        });
    }

    CQuovaleApp app;
    CString title;
    std::vector<CString> captions;
    std::vector<CString> boxes;
};
using LanguageMenuShots = Shots<LanguageChoiceTest>;
INSTANTIATE_TEST_SUITE_P(Screens, LanguageMenuShots, ::testing::ValuesIn(kScreens));

TEST_F(LanguageChoiceTest, TheMenuOffersTheTwentyChoicesInOrderAndCancelChangesNothing) {
    answerMenu(kCancel);
    recordBoxes();
    // Starts at 1 so that the check below can tell an untouched setting from one cleared by the
    // cancelled menu.
    app.Settings().firstLoadLanguage = 1;
    EXPECT_EQ(app.ChooseLanguage(), 0);
    EXPECT_EQ(title, CString(CLoadStr(16356)));
    // Comparing whole vectors checks the number, the order and the exact spelling, including the
    // space at the end of "Chinese Simplified ".
    const std::vector<CString> expected{L"English (Default)",
                                        L"Chinese Simplified ",
                                        L"Chinese Traditional",
                                        L"Czech",
                                        L"Dutch",
                                        L"French",
                                        L"German",
                                        L"Greek",
                                        L"Hungarian",
                                        L"Italian",
                                        L"Japanese",
                                        L"Korean",
                                        L"Polish",
                                        L"Portuguese",
                                        L"Russian",
                                        L"Slovak",
                                        L"Spanish",
                                        L"Swedish",
                                        L"Turkish",
                                        L"Select a Language Resource File"};
    EXPECT_EQ(captions, expected);
    EXPECT_EQ(app.Settings().firstLoadLanguage, 1) << "asked again at the next start";
    EXPECT_TRUE(app.Settings().language.IsEmpty());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(LanguageChoiceTest, APickIsKeptForTheNextStartAndTheUserIsToldOnlyOfAChange) {
    struct Case {
        const char* name;
        int value;
        const wchar_t* library;
        // The total number of boxes so far, not those of this case. Picking German again leaves it
        // at 1; Dutch then makes it 2 and English 3.
        size_t boxes;
    };
    recordBoxes();
    for (const Case& c : {Case{"German", 4, L"ResDEU.dll", 1}, Case{"German again", 4, L"ResDEU.dll", 1},
                          Case{"Dutch", 19, L"ResNLD.dll", 2}, Case{"English", 0, L"", 3}}) {
        SCOPED_TRACE(c.name);
        // Set back to 1 in every round, so the 0 checked below comes from this round's pick.
        app.Settings().firstLoadLanguage = 1;
        answerMenu(c.value);
        EXPECT_EQ(app.ChooseLanguage(), 1);
        EXPECT_EQ(app.Settings().language, c.library);
        EXPECT_EQ(app.Settings().firstLoadLanguage, 0);
        // Asserted because back() needs a filled vector. In the repeated German round it still
        // gives the box of the round before.
        ASSERT_EQ(boxes.size(), c.boxes);
        EXPECT_EQ(boxes.back(), CString(CLoadStr(28958)));
    }
}

TEST_F(LanguageChoiceTest, ALanguageFileOfTheUsersOwnIsChosenByItsPath) {
    // The device folder stands for the root of the device, so a file directly inside it is
    // expected in the settings as \strings-de.xml.
    std::ofstream(folder / "device" / "strings-de.xml") << "<Strings/>";
    recordBoxes();
    answerMenu(kOwnFile);
    ModalResponders::AnswerDialogOfClass<CFileBrowseQV>([](CDialog& d) {
        TestHarness::PumpUntilIdle();
        auto& browser = static_cast<CFileBrowseQV&>(d);
        // With exactly one row in the list, the tap on row 0 is bound to hit the file written
        // above.
        ASSERT_EQ(browser.List().GetItemCount(), 1) << "only language files are listed";
        ASSERT_TRUE(screeninput::TapListViewRow(browser.List(), 0));
        TestHarness::Tap(&browser, IDOK);
    });
    EXPECT_EQ(app.ChooseLanguage(), 1);
    EXPECT_EQ(app.Settings().language, L"\\strings-de.xml");
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
}

// The next start reads the chosen file's texts over English.
TEST_F(LanguageChoiceTest, TheNextStartLoadsTheChosenFile) {
    const fs::path programs = folder / "device" / "Programs";
    fs::create_directories(programs);
    std::ofstream(programs / "strings-de.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Strings><String "
           "id=\"28961\">Sprache</String></Strings>";
    // The language path starts at the device root and names the file just written.
    // FirstLoadLanguage=0 marks the choice as already made.
    std::ofstream(programs / "Pellaro.ini")
        << "[SETTINGS]\nFirstLoadLanguage=0\nLanguage=\\Programs\\strings-de.xml\n";
    ScriptedStart start;
    // A separate application object, so the language must come from the INI file and not from
    // settings the fixture's own object holds in memory.
    CQuovaleApp next;
    // Must come before InitInstance, which has to find the INI file in this folder.
    next.SetProgramHostFolder(programs);
    ASSERT_TRUE(next.InitInstance());
    EXPECT_EQ(CString(CLoadStr(28961)), L"Sprache");
    EXPECT_EQ(CString(CLoadStr(27610)), L"Cancel") << "a text the file lacks stays English";
    next.ExitInstance();
}

TEST_P(LanguageMenuShots, TheLanguageMenu) {
    answerMenu(kCancel, [this](CMenu1Dlg& menu) {
        EXPECT_TRUE(harness.SavePng(ShotPath("language-menu", GetParam()), menu.GetSafeHwnd()));
        CMenu2Dlg* panel = menu.GetPanel();
        // A failed assertion leaves only this callback; answerMenu then goes on to tap Cancel, so
        // the menu does not stay open.
        ASSERT_NE(panel, nullptr);
        CWnd* bar = panel->GetDlgItem(CMenu2Dlg::kScrollBarId);
        // A scroll bar control sends WM_VSCROLL to its parent with its own handle in the last
        // parameter, and the loop imitates that. Four pages are meant to reach the end of the list
        // for the second picture.
        for (int page = 0; page < 4; ++page)
            panel->SendMessage(WM_VSCROLL, SB_PAGEDOWN, LPARAM(bar->GetSafeHwnd()));
        TestHarness::PumpUntilIdle();
        EXPECT_TRUE(harness.SavePng(ShotPath("language-menu-end", GetParam()), menu.GetSafeHwnd()));
    });
    app.ChooseLanguage();
}

} // namespace
