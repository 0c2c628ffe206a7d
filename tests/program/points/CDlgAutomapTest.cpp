// The code library screens driven by taps and typing: completion while typing, pick by tap and
// double tap, new code with its attributes, edit with a refused size, delete, and the question for
// a typed code the library lacks.
#include "../ui/DialogTestSupport.h"
#include "PointsTestSupport.h"

#include "platform/framework/TestHarness.h"
#include "platform/framework/VirtualKeys.h"
#include "program/points/CDlgAutomapAttr.h"
#include "program/points/CDlgAutomapList.h"
#include "program/projectmodel/AutomapCollectionQV.h"
#include "program/ui/CPrompt.h"
#include "shared-library/model/FeatureControl.h"

#include <deque>
#include <functional>

namespace {

// One screen the tests run on. The suffix goes into the picture names, so the runs do not
// overwrite each other's pictures.
struct ScreenSize {
    int width, height;
    int dpi;
    const char* suffix;
};

class AutomapDialogTest : public ::testing::TestWithParam<ScreenSize> {
protected:
    AutomapDialogTest() : harness(GetParam().width, GetParam().height, GetParam().dpi) {
        // The process id in the name keeps test processes running side by side out of each other's
        // folder; a leftover folder of that name is removed first.
        root_ = std::filesystem::temp_directory_path() / ("pl_automapdlg_" + std::to_string(getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        // The root has to be set and the file written before LoadAutomapFile, whose path starts at
        // the device root.
        DeviceRoot::SetRoot(root_);
        OpenResources();
        // The codes are written out of order, TREE, TRAIL, CURB, so the sorted rows the tests
        // expect cannot come from the file's own order.
        std::ofstream(root_ / "Site_automap.csv", std::ios::binary)
            << "KEY\nTREE,Oak,,,,,,,,,,1,VEG,,3,,,,,,14,0.5,2,0\nTRAIL,Path,,,,,,,,,,0,ROADS,,5,,,,,,1,0.5,4,"
               "0\n"
               "CURB,Kerb,,,,,,,,,,1,ROADS,,7,,,,,,10,0.5,1,0\n";
        library.LoadAutomapFile(L"\\Site_automap.csv");
        ModalResponders::SetEndUnanswered(true);
    }
    // The responders are shared by the whole process and some capture this fixture, so they are
    // cleared before it goes and cannot run in a later test.
    ~AutomapDialogTest() override {
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
        std::filesystem::remove_all(root_);
    }

    std::string shot(const char* name) const { return std::string(name) + GetParam().suffix + ".png"; }
    // Reads the bytes as they are, without line end translation, so comparing two results shows
    // any change to the file.
    std::string fileText() const {
        std::ifstream in(root_ / "Site_automap.csv", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Runs the list with the script, then closes it with Cancel when the script left it open.
    int runList(const CString& start, const std::function<void(CDlgAutomapList&)>& script) {
        CDlgAutomapList dialog(library);
        // The answer is registered before SelectCode because that call blocks in the modal loop;
        // the script runs from inside it.
        ModalResponders::AnswerDialogOfClass<CDlgAutomapList>([&](CDialog& d) {
            TestHarness::PumpUntilIdle();
            script(static_cast<CDlgAutomapList&>(d));
            // A script that tapped OK or picked a row has already ended the dialog; the check
            // keeps its result from being replaced with IDCANCEL.
            if (d.GetSafeHwnd() && d.IsWindowVisible()) d.EndDialog(IDCANCEL);
        });
        const int result = dialog.SelectCode(start);
        // The dialog lives only in this function, so the typed code is copied out for the checks
        // that follow.
        typed = dialog.GetTypedCode();
        return result;
    }
    // Row 0 is the header, so with the library as loaded row 1 is CURB, 2 is TRAIL and 3 is TREE.
    // The second tap follows at once at the same place, which makes it a double tap.
    static void tapRow(CDlgAutomapList& d, int row, bool twice = false) {
        CGridCtrl& grid = d.GetGrid();
        CRect cell = grid.GetCellRect(row, 1);
        POINT p{cell.CenterPoint().x, cell.CenterPoint().y};
        grid.ClientToScreen(&p);
        TestHarness::TapAt(p);
        if (twice) TestHarness::TapAt(p);
    }
    // Gives -1 when nothing is selected, which no grid row can be.
    static int selectedRow(CDlgAutomapList& d) {
        const CCellRange range = d.GetGrid().GetSelectedCellRange();
        return range.IsValid() ? range.GetMinRow() : -1;
    }
    static void answerYes(CPrompt& p) { p.EndDialog(1); }
    // The next message box or question of the program is answered so.
    void onPrompt(std::function<void(CPrompt&)> answer) {
        // One call answers one prompt. Calls queue up in order, so a test that expects two prompts
        // registers two answers. The answer is captured by value because it runs after this
        // function has returned.
        ModalResponders::AnswerDialogOfClass<CPrompt>([this, answer](CDialog& d) {
            TestHarness::PumpUntilIdle();
            prompts.push_back(static_cast<CPrompt&>(d).GetTitle());
            answer(static_cast<CPrompt&>(d));
        });
    }

    TestHarness harness;
    DialogTestApp app;
    RecordingServices dialogServices;
    FakeFigureServices services;
    // Must stay declared before library, which is built with a reference to it and so also has to
    // be destroyed first.
    AutomapCollectionQV automapLibrary;
    CEdFcfDoc library{automapLibrary};
    std::vector<CString> prompts;
    CString typed;
    std::filesystem::path root_;
};

TEST_P(AutomapDialogTest, TypingCompletesFromTheSortedCodes) {
    runList(L"", [&](CDlgAutomapList& d) {
        EXPECT_EQ(d.GetGrid().GetItemText(1, 0), L"CURB") << "rows in code order";
        EXPECT_EQ(d.GetGrid().GetItemText(3, 0), L"TREE");
        // Two codes start with T, and TRAIL comes first in the sorted order, so it is the one
        // filled in.
        TestHarness::TypeText(L"t");
        EXPECT_EQ(TestHarness::Text(&d, CDlgAutomapList::kCode), L"TRAIL");
        DWORD from = 0, to = 0;
        d.SendDlgItemMessage(CDlgAutomapList::kCode, EM_GETSEL, WPARAM(&from), LPARAM(&to));
        EXPECT_EQ(from, 1u) << "RAIL is the completed part";
        EXPECT_EQ(to, 5u);
        EXPECT_EQ(selectedRow(d), 2);
        harness.SavePng(ShotPath(shot("automap-list").c_str()));
        // Typing replaces the selected tail. R turns T into TR, which completes to TRAIL again,
        // and E makes TRE, which only TREE continues.
        TestHarness::TypeText(L"RE");
        EXPECT_EQ(TestHarness::Text(&d, CDlgAutomapList::kCode), L"TREE");
        EXPECT_EQ(selectedRow(d), 3);
        // After the completion only the last E is selected, so Backspace removes just that letter
        // and leaves TRE; the X then gives TREX.
        TestHarness::PressKey(VK_BACK);
        EXPECT_EQ(TestHarness::Text(&d, CDlgAutomapList::kCode), L"TRE") << "no completion after a backspace";
        TestHarness::TypeText(L"X");
        EXPECT_EQ(selectedRow(d), -1) << "a code no row begins with clears the selection";
        TestHarness::Tap(&d, IDOK);
    });
    EXPECT_EQ(typed, L"TREX");
    EXPECT_EQ(library.FindFeatNotDefault(L"TREX"), nullptr) << "PromptNewDesc off: not added";
}

TEST_P(AutomapDialogTest, TapAndDoubleTapPickACode) {
    EXPECT_EQ(runList(L"TREE",
                      [&](CDlgAutomapList& d) {
                          EXPECT_EQ(selectedRow(d), 3) << "the starting code is selected";
                          tapRow(d, 1);
                          EXPECT_EQ(TestHarness::Text(&d, CDlgAutomapList::kCode), L"CURB");
                          // The double tap ends the list with result 1 by itself, so the Cancel in
                          // runList does not come into play.
                          tapRow(d, 2, true);
                      }),
              1);
    EXPECT_EQ(typed, L"TRAIL");
}

TEST_P(AutomapDialogTest, ANewCodeWithItsAttributes) {
    // Both answers are registered ahead of runList, since tapping New opens the input box and then
    // the attributes modally before the tap returns. The code is typed in small letters and
    // expected back as POLE.
    onPrompt([](CPrompt& p) {
        p.SetDlgItemText(CPrompt::kInputId, L"pole");
        TestHarness::Tap(&p, IDOK);
    });
    ModalResponders::AnswerDialogOfClass<CDlgAutomapAttr>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        auto& attr = static_cast<CDlgAutomapAttr&>(d);
        EXPECT_EQ(TestHarness::Text(&d, CDlgAutomapAttr::kDescription), L"POLE");
        harness.SavePng(ShotPath(shot("automap-attributes").c_str()));
        TestHarness::Tap(&d, CDlgAutomapAttr::kSymbol);
        EXPECT_EQ(attr.GetPickerMode(), CDlgAutomapAttr::kSymbolPicker);
        EXPECT_EQ(attr.GetPicker().GetItemCount(), 27);
        harness.SavePng(ShotPath(shot("automap-symbols").c_str()));
        attr.GetPicker().SetItemState(5, LVIS_SELECTED, LVIS_SELECTED);
        // Setting the item state selects the symbol but is not a click, so the notification a tap
        // would cause is sent by hand; the dialog then takes the selected index 5.
        NMHDR click{attr.GetPicker().GetSafeHwnd(), CDlgAutomapAttr::kPicker, UINT(NM_CLICK)};
        d.SendMessage(WM_NOTIFY, CDlgAutomapAttr::kPicker, LPARAM(&click));
        EXPECT_EQ(attr.symbolIndex, 5);
        // The description starts out as the code itself and is changed here, so the grid and the
        // file must show the edited text and not the default.
        d.SetDlgItemText(CDlgAutomapAttr::kDescription, L"Power pole");
        TestHarness::Tap(&d, CDlgAutomapAttr::kConnect);
        EXPECT_EQ(TestHarness::CheckState(&d, CDlgAutomapAttr::kConnect), 1);
        TestHarness::Tap(&d, IDOK);
    });
    ASSERT_EQ(library.GetAutomap().Entries().size(), 3u);
    runList(L"", [&](CDlgAutomapList& d) {
        TestHarness::Tap(&d, CDlgAutomapList::kNew);
        // The size is checked while the list is still open: the code joins the library as soon as
        // the attributes are confirmed, not when the list closes.
        EXPECT_EQ(library.GetAutomap().Entries().size(), 4u);
        EXPECT_EQ(TestHarness::Text(&d, CDlgAutomapList::kCode), L"POLE");
        EXPECT_EQ(d.GetGrid().GetItemText(selectedRow(d), 1), L"Power pole");
    });
    AutomapObjectQV* pole = library.GetAutomap().Find(L"POLE");
    ASSERT_NE(pole, nullptr);
    EXPECT_EQ(pole->getFeature()->description, L"Power pole");
    // The layer was not touched and falls back to the code, POLE. The 5 near the end is the symbol
    // index picked above.
    EXPECT_NE(fileText().find("POLE,Power pole,,,,,,,,,,1,POLE,,0,,,,,,5,"), std::string::npos) << fileText();
}

TEST_P(AutomapDialogTest, CancellingANewCodeLeavesTheFile) {
    const std::string before = fileText();
    onPrompt([](CPrompt& p) {
        p.SetDlgItemText(CPrompt::kInputId, L"pole");
        TestHarness::Tap(&p, IDOK);
    });
    // The code has already been accepted at this point, so an unchanged file shows that nothing is
    // written before the attributes are confirmed.
    ModalResponders::AnswerDialogOfClass<CDlgAutomapAttr>([](CDialog& d) { d.EndDialog(IDCANCEL); });
    runList(L"", [&](CDlgAutomapList& d) { TestHarness::Tap(&d, CDlgAutomapList::kNew); });
    EXPECT_EQ(fileText(), before);
    EXPECT_EQ(library.FindFeatNotDefault(L"POLE"), nullptr);

    onPrompt([](CPrompt& p) {
        // The library file separates its fields with commas, so a comma inside a code would shift
        // the columns after it.
        p.SetDlgItemText(CPrompt::kInputId, L"a,b");
        TestHarness::Tap(&p, IDOK);
    });
    onPrompt([](CPrompt& p) { p.EndDialog(1); });
    runList(L"", [&](CDlgAutomapList& d) { TestHarness::Tap(&d, CDlgAutomapList::kNew); });
    EXPECT_EQ(library.GetAutomap().Entries().size(), 3u) << "a code with a comma is refused";
    // The prompts add up over both halves: one input box for pole, then the input box and the
    // refusal for a,b.
    EXPECT_EQ(prompts.size(), 3u) << "the input box, and then the refusal";
}

TEST_P(AutomapDialogTest, EditRefusesASizeOfTenAndDeleteRemovesTheCode) {
    // Two answers for the two refusals below; the third OK is expected to raise no prompt.
    onPrompt([](CPrompt& p) { p.EndDialog(0); });
    onPrompt([](CPrompt& p) { p.EndDialog(0); });
    // One answer covers all three taps on OK, because a refused value leaves the attribute dialog
    // open. First the size 10 fails, then the layer with the comma, and then size 0 with layer
    // KERBS goes through.
    ModalResponders::AnswerDialogOfClass<CDlgAutomapAttr>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        d.SetDlgItemText(CDlgAutomapAttr::kSize, L"10");
        TestHarness::Tap(&d, IDOK);
        d.SetDlgItemText(CDlgAutomapAttr::kSize, L"0");
        d.SetDlgItemText(CDlgAutomapAttr::kLayer, L"KERB,LINES");
        TestHarness::Tap(&d, IDOK);
        d.SetDlgItemText(CDlgAutomapAttr::kLayer, L"KERBS");
        TestHarness::Tap(&d, IDOK);
    });
    runList(L"", [&](CDlgAutomapList& d) {
        tapRow(d, 1);
        EXPECT_EQ(selectedRow(d), 1);
        TestHarness::Tap(&d, CDlgAutomapList::kEdit);
    });
    EXPECT_EQ(prompts, (std::vector<CString>{L"Invalid value", L"Invalid value"}))
        << "a size of 10 and a layer with a comma are refused";
    AutomapObjectQV* curb = library.GetAutomap().Find(L"CURB");
    ASSERT_NE(curb, nullptr);
    // Only the layer and the size differ from the line the fixture wrote; the description, the 7
    // and the 10 have to survive the edit.
    EXPECT_NE(fileText().find("CURB,Kerb,,,,,,,,,,1,KERBS,,7,,,,,,10,0.000000,"), std::string::npos)
        << fileText();

    // Deleting asks first, so a yes is queued. CURB was row 1, and with it gone TRAIL moves up
    // into that row.
    onPrompt(answerYes);
    runList(L"", [&](CDlgAutomapList& d) {
        tapRow(d, 1);
        TestHarness::Tap(&d, CDlgAutomapList::kDelete);
        EXPECT_EQ(d.GetGrid().GetItemText(1, 0), L"TRAIL");
    });
    EXPECT_EQ(library.FindFeatNotDefault(L"CURB"), nullptr);
    EXPECT_EQ(fileText().find("CURB"), std::string::npos);
}

TEST_P(AutomapDialogTest, ATypedCodeTheLibraryLacksIsAddedOnRequest) {
    // With this setting a typed code the library lacks raises a question; TREX in the typing test,
    // run without it, was not added.
    services.settings[L"PromptNewDesc"] = 1;
    onPrompt(answerYes);
    runList(L"", [&](CDlgAutomapList& d) {
        // No code starts with W, so nothing is completed and the text stays as typed, only in
        // upper case. Return takes the place of a tap on OK.
        TestHarness::TypeText(L"wall");
        TestHarness::PressKey(VK_RETURN);
    });
    EXPECT_EQ(typed, L"WALL");
    EXPECT_NE(library.FindFeatNotDefault(L"WALL"), nullptr);
    EXPECT_NE(fileText().find("WALL,"), std::string::npos);
}

// Runs each TEST_P above once per screen, at normal and at double resolution, so row positions
// must come from the grid and not from fixed pixels.
INSTANTIATE_TEST_SUITE_P(Screens, AutomapDialogTest,
                         ::testing::Values(ScreenSize{240, 320, 96, "-240x320"},
                                           ScreenSize{480, 640, 192, "-480x640"}));

} // namespace
