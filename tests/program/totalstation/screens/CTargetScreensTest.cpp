// The target screens driven by taps and typing: the new target's rules by family, the target list
// by family with copy and delete, the default heights and the target manager's pages, heights and
// OK; each screen shot at both handheld sizes.
#include "platform/framework/TestHarness.h"
#include "platform/resources/ResourceLibrary.h"
#include "program/totalstation/screens/CNewTargetDlg.h"
#include "program/totalstation/screens/CTargetHeightDefaults.h"
#include "program/totalstation/screens/CTargetListDlg.h"
#include "program/totalstation/screens/CTargetManager.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/program/totalstation/driver/T2TestSupport.h"
#include "tests/support/Screens.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Drives the modal target dialogs without a user. A test queues a script for a dialog class and
// then opens the dialog; the script runs inside that modal call, reads or fills the controls and
// ends the dialog, so it has to be queued before the call. Findings come back through locals the
// script captured by reference, and through the driver, the target collection and the recorded box
// texts that the fixture holds. Message boxes are handled by a standing responder, so a test can
// check a refusal by counting and comparing messages.
class TargetScreens : public ::testing::Test {
protected:
    // The parameter hides the member of the same name, so the harness takes its size from the
    // argument. The default lets plain TEST_F tests run on one screen.
    explicit TargetScreens(const Screen& screen = kQuarterVga)
        : screen(screen), harness(screen.width, screen.height, screen.dpi) {}
    // The responders are static and outlive a test, so leftovers are cleared before the first one
    // is registered. The driver and the settings are wired into the services before a dialog can
    // ask for them, and the built-in targets are added because the tests look some of them up by
    // name.
    void SetUp() override {
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        ModalResponders::Clear();
        ModalResponders::SetEndUnanswered(true);
        app.GetHiDpi()->InitScaling();
        services.driver = &driver;
        services.settings = &settings;
        targets().AddBuiltInTargets();
        answerBoxes();
    }
    // Every box is answered with boxAnswer and its text kept.
    void answerBoxes() {
        // A responder serves one dialog, so it registers its successor before it ends the box. The
        // answer is read from boxAnswer when the box appears, which lets a test change it halfway.
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) {
            answerBoxes();
            messages.push_back(static_cast<CPrompt&>(d).GetMessageText());
            d.EndDialog(boxAnswer);
        });
    }
    // Every dialog of class T runs the script, until the test ends.
    template <class T> static void always(std::function<void(T&)> run) {
        // The script is captured by value because it has to outlive this call. It is registered
        // again before it runs, so a second dialog of the same class finds an answer too. Pumping
        // first lets the dialog finish its pending messages before the script reads it.
        ModalResponders::AnswerDialogOfClass<T>([run](CDialog& d) {
            always<T>(run);
            TestHarness::PumpUntilIdle();
            run(static_cast<T&>(d));
        });
    }
    // Queued responders hold references to this fixture and to locals of the test, so they must be
    // dropped before those objects go away.
    void TearDown() override {
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
    }
    CTargetCollection& targets() { return *services.GetTargetCollection(); }
    // Serves the next dialog of class T only and does not close it: unless OnOK succeeds, the
    // script has to call EndDialog itself or the modal call keeps running.
    template <class T> static void script(std::function<void(T&)> run) {
        ModalResponders::AnswerDialogOfClass<T>([run](CDialog& d) {
            TestHarness::PumpUntilIdle();
            run(static_cast<T&>(d));
        });
    }
    void shot(const char* what) { harness.SavePng(ShotPath(what, screen)); }
    // Expected texts come from the same string resources as the dialogs, so a changed wording does
    // not break a comparison.
    static CString text(UINT id) { return CString(CLoadStr(id)); }
    // IsWindowVisible also answers no while a parent is hidden, so this is meaningful only from
    // inside a script, while the dialog is on the screen.
    static bool visible(CWnd& d, UINT id) {
        return ::IsWindowVisible(::GetDlgItem(d.GetSafeHwnd(), int(id))) != 0;
    }
    static bool enabled(CWnd& d, UINT id) {
        return ::IsWindowEnabled(::GetDlgItem(d.GetSafeHwnd(), int(id))) != 0;
    }
    // Typed into a field that the focus then leaves.
    static void type(CWnd& d, UINT id, const wchar_t* value, UINT next) {
        ::SetFocus(::GetDlgItem(d.GetSafeHwnd(), int(id)));
        // Setting the text moves no focus. The focus is put on the field first and taken to
        // another control afterwards, so that the dialog gets the kill-focus notification a user
        // would cause; next must therefore be a control that can take the focus.
        d.SetDlgItemText(int(id), value);
        ::SetFocus(::GetDlgItem(d.GetSafeHwnd(), int(next)));
        TestHarness::PumpUntilIdle();
    }
    // The grid counts its heading as a row, so an empty list gives 0 here.
    int rowsOf(CTargetListDlg& list) { return list.GetGrid().GetRowCount() - 1; }

    Screen screen;
    TestHarness harness;
    T2TestApp app;
    FakeT2Services services;
    DriverSettingsOwners owners{driver, services};
    DeviceFolder folder;
    CSettingsXML settings;
    T2 driver;
    // Kept in the order of appearance. A test that counts boxes clears this first, since texts
    // from earlier steps stay in it.
    std::vector<CString> messages;
    int boxAnswer = IDOK;
};

// One refused name for each rule: 17 characters against the limit of 16, a dot, blanks only, and
// the name of a built-in target. Every case expects exactly one box, so a name must not trip two
// rules at once.
TEST_F(TargetScreens, TheNewTargetsNameRules) {
    struct Case {
        const wchar_t* name;
        CString message;
    };
    CString tooLong;
    // The resource is a format string, and the 16 filled in is the length limit that the 17
    // letters of the first case exceed by one.
    tooLong.Format(text(15870).GetString(), 16);
    CString taken;
    taken.Format(text(28857).GetString(), L"Default Prism");
    for (const Case& c : {Case{L"ABCDEFGHIJKLMNOPQ", tooLong}, Case{L"Pole.1", text(28866)},
                          Case{L"  ", text(28865)}, Case{L"Default Prism", taken}}) {
        messages.clear();
        bool stayed = false;
        script<CNewTargetDlg>([&](CNewTargetDlg& d) {
            d.SetDlgItemText(CNewTargetDlg::kName, c.name);
            d.OnOK();
            stayed = ::IsWindow(d.GetSafeHwnd()) != 0;
            // A refused OK leaves the modal loop running, so the script has to cancel for
            // EditTarget to return.
            d.EndDialog(IDCANCEL);
        });
        CNewTargetDlg dialog;
        dialog.EditTarget(CNewTargetDlg::kNew, 0, &targets(), nullptr);
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0], c.message);
        EXPECT_TRUE(stayed);
    }
}

// Family 1 shows the prism constant relative to 34.4: the stored 34.4 appears as 0, and typing -5
// stores 34.4 - 5 = 29.4. Family 4 hides the second value, and family 7 requires it to be above
// zero.
TEST_F(TargetScreens, TheSecondValueByFamily) {
    CTarget prism(L"P", 0, 1, 0, 34.4, 0.0, 1);
    CString second, constantAfter;
    bool hidden4 = false;
    int types4 = 0;
    script<CNewTargetDlg>([&](CNewTargetDlg& d) {
        second = TestHarness::Text(&d, CNewTargetDlg::kSecond);
        // The value is committed by moving the focus to the name field before OK is pressed.
        type(d, CNewTargetDlg::kSecond, L"-5", CNewTargetDlg::kName);
        d.SetDlgItemText(CNewTargetDlg::kName, L"Copy1");
        d.OnOK();
    });
    CNewTargetDlg family1;
    ASSERT_EQ(family1.EditTarget(CNewTargetDlg::kCopy, 1, &targets(), &prism), IDOK);
    EXPECT_EQ(second, services.utility.FormatUnitLen(0.0, 0, 23, 23, 1));
    EXPECT_NEAR(family1.GetTarget().GetPrismConstant(), 29.4, 1e-9);
    EXPECT_EQ(family1.GetTarget().GetIcon(), 4) << "a family other than 0 stores the user shape";

    script<CNewTargetDlg>([&](CNewTargetDlg& d) {
        hidden4 = !visible(d, CNewTargetDlg::kSecond);
        types4 = int(d.SendDlgItemMessage(CNewTargetDlg::kType, CB_GETCOUNT));
        d.EndDialog(IDCANCEL);
    });
    CNewTargetDlg family4;
    family4.EditTarget(CNewTargetDlg::kNew, 4, &targets(), nullptr);
    EXPECT_TRUE(hidden4);
    EXPECT_EQ(types4, 1) << "only the prism";

    bool stayed = false;
    script<CNewTargetDlg>([&](CNewTargetDlg& d) {
        d.SetDlgItemText(CNewTargetDlg::kName, L"Sheet");
        // Zero is the boundary value: the rule asks for more than zero, so it is refused just as a
        // negative number would be.
        d.SetDlgItemText(CNewTargetDlg::kSecond, L"0");
        shot("new-target-family7");
        d.OnOK();
        stayed = ::IsWindow(d.GetSafeHwnd()) != 0;
        d.EndDialog(IDCANCEL);
    });
    messages.clear();
    CNewTargetDlg family7;
    family7.EditTarget(CNewTargetDlg::kNew, 7, &targets(), nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], CString(L"Tthe aperature value must be greater than zero."));
    EXPECT_TRUE(stayed);
}

// The tape is already in the collection when it is edited, so a duplicate check that included the
// target itself would refuse the OK with a box. The type is read as the text of the selected
// entry, which does not depend on the entry's position in the list.
TEST_F(TargetScreens, EditingKeepsTheNameAndTheTapeType) {
    CTarget tape(L"Tape A", CTarget::kTape, 4, 9, 34.4, 0.0, 0);
    targets().AddOrMerge(&tape);
    CString typeShown;
    bool nameEnabled = true;
    script<CNewTargetDlg>([&](CNewTargetDlg& d) {
        const int sel = int(d.SendDlgItemMessage(CNewTargetDlg::kType, CB_GETCURSEL));
        CComboBox* list = static_cast<CComboBox*>(d.GetDlgItem(CNewTargetDlg::kType));
        list->GetLBText(sel, typeShown);
        nameEnabled = enabled(d, CNewTargetDlg::kName);
        d.OnOK();
    });
    CNewTargetDlg dialog;
    ASSERT_EQ(dialog.EditTarget(CNewTargetDlg::kEdit, 1, &targets(), &tape), IDOK);
    EXPECT_EQ(typeShown, CString(L"Tape"));
    EXPECT_FALSE(nameEnabled);
    EXPECT_TRUE(messages.empty()) << "an edited target's name is not checked against itself";
    EXPECT_EQ(dialog.GetTarget().GetType(), CTarget::kTape);
}

TEST_F(TargetScreens, TheListShowsTheFamilysTargetsAndTheUsersOwn) {
    struct Case {
        int family;
        int rows;
        bool absoluteColumn;
        bool apertureColumn;
    };
    // The row counts follow from the built-in targets, so adding or removing one of those changes
    // them. A column that does not apply to the family has width 0. No case expects 0 rows, so a
    // script that never ran is noticed.
    for (const Case& c : {Case{0, 2, false, false}, Case{5, 9, true, false}, Case{7, 7, false, true}}) {
        int rows = 0, absoluteWidth = -1, apertureWidth = -1;
        bool newEnabled = true;
        script<CTargetListDlg>([&](CTargetListDlg& d) {
            rows = rowsOf(d);
            absoluteWidth = d.GetGrid().GetColumnWidth(4);
            apertureWidth = d.GetGrid().GetColumnWidth(5);
            newEnabled = enabled(d, CTargetListDlg::kNew);
            if (c.family == 7) shot("target-list-family7");
            d.EndDialog(IDOK);
        });
        CTargetListDlg list;
        list.SetContext(&targets(), 0, c.family);
        list.DoModal();
        EXPECT_EQ(rows, c.rows) << c.family;
        EXPECT_EQ(absoluteWidth > 0, c.absoluteColumn) << c.family;
        EXPECT_EQ(apertureWidth > 0, c.apertureColumn) << c.family;
        EXPECT_EQ(newEnabled, c.family != 5);
    }
}

TEST_F(TargetScreens, CopyAddsAUserTargetRefusesADuplicateAndDeleteKeepsTheFirstIndex) {
    const int before = targets().GetCount();
    int copies = 0;
    // Each tap on Copy opens a new-target dialog from within the list, so this responder has to
    // serve more than one. Only the first copy is renamed; the second keeps the name it is
    // offered, which is taken by then.
    always<CNewTargetDlg>([&](CNewTargetDlg& d) {
        if (copies++ == 0) d.SetDlgItemText(CNewTargetDlg::kName, L"My Round");
        d.OnOK();
    });
    // The standing responder reads this when a box opens, so it holds for all later boxes of this
    // test.
    boxAnswer = IDYES;
    int selectedAfterDelete = -1;
    script<CTargetListDlg>([&](CTargetListDlg& d) {
        TestHarness::Tap(&d, CTargetListDlg::kCopy); // "Leica Round Prism" under a new name
        const int copied = d.GetSelected();
        TestHarness::Tap(&d, CTargetListDlg::kCopy); // the copy again under its own name
        shot("target-list-copied");
        EXPECT_EQ(d.GetSelected(), copied);
        d.OnCancel();
    });
    CTargetListDlg list;
    list.SetContext(&targets(), 2, 1);
    list.DoModal();
    // A new target is appended, so the old count is the index of the copy. The assertion stops the
    // test before that index could lie past the end.
    ASSERT_EQ(targets().GetCount(), before + 1);
    const CTarget* copy = targets().GetAt(before);
    EXPECT_EQ(copy->GetName(), CString(L"My Round"));
    EXPECT_EQ(copy->GetManufacturer(), 0);
    EXPECT_EQ(copy->GetIcon(), 4) << "so every family's list shows it";
    CString taken;
    taken.Format(text(28857).GetString(), L"My Round");
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), taken);
    EXPECT_TRUE(std::filesystem::exists(folder.SettingsFile())) << "closing the list writes the file";

    // A separate collection that holds only the copy, so the delete empties it without touching
    // the collection of the services. The selected index stays 0 even though no target is left.
    CTargetCollection user(nullptr);
    user.AddOrMerge(copy);
    script<CTargetListDlg>([&](CTargetListDlg& d) {
        TestHarness::Tap(&d, CTargetListDlg::kDelete);
        selectedAfterDelete = d.GetSelected();
        d.EndDialog(IDOK);
    });
    CTargetListDlg deleting;
    deleting.SetContext(&user, 0, 0);
    deleting.DoModal();
    EXPECT_EQ(user.GetCount(), 0);
    EXPECT_EQ(selectedAfterDelete, 0);
}

// Three openings share one driver. The first, for family 0, unticks a box that was set to 1; the
// second, after a model of another family is selected, works in feet; the third types text that is
// no number and must leave the stored height alone.
TEST_F(TargetScreens, DefaultHeightsByFamilyAndInFeet) {
    driver.SetDefaultHeight2(1.0);
    driver.GetTSProfile()->settings.prismOffsetApply = 1;
    bool boxShown = false;
    script<CTargetHeightDefaults>([&](CTargetHeightDefaults& d) {
        boxShown = visible(d, CTargetHeightDefaults::kApplyOffsets);
        d.CheckDlgButton(CTargetHeightDefaults::kApplyOffsets, 0);
        shot("target-height-defaults");
        d.OnOK();
    });
    CTargetHeightDefaults family0;
    ASSERT_EQ(family0.DoModal(), IDOK);
    EXPECT_TRUE(boxShown);
    EXPECT_EQ(driver.GetPrismOffsetApply(), 0) << "the box's state is written back";

    ASSERT_EQ(driver.SelectModel(0x10001, 0), 1);
    services.utility.SetUnitLen(2, 0);
    CString feet;
    script<CTargetHeightDefaults>([&](CTargetHeightDefaults& d) {
        boxShown = visible(d, CTargetHeightDefaults::kApplyOffsets);
        feet = TestHarness::Text(&d, CTargetHeightDefaults::kHeight2);
        d.SetDlgItemText(CTargetHeightDefaults::kHeight1, L"5");
        d.OnOK();
    });
    // Put back to 1 so that the 0 checked below can only come from this OK and not from the first
    // dialog. The 5 typed in feet is stored as 5 * 0.3048 = 1.524 metres.
    driver.SetPrismOffsetApply(1);
    CTargetHeightDefaults family1;
    ASSERT_EQ(family1.DoModal(), IDOK);
    EXPECT_FALSE(boxShown);
    EXPECT_EQ(feet, services.utility.FormatUnitLen(1.0, 0, 1, 0, -1));
    EXPECT_NEAR(driver.GetDefaultHeight1(), 5 * 0.3048, 1e-6) << "stored in metres";
    EXPECT_EQ(driver.GetPrismOffsetApply(), 0) << "another family writes 0";

    int focus = 0;
    script<CTargetHeightDefaults>([&](CTargetHeightDefaults& d) {
        d.SetDlgItemText(CTargetHeightDefaults::kHeight2, L"abc");
        d.OnOK();
        // Read before EndDialog, because the focus leaves the field when the dialog closes.
        focus = TestHarness::FocusId();
        d.EndDialog(IDCANCEL);
    });
    messages.clear();
    // Differs from the 1.0 used above, so the final check shows that the refused OK left this very
    // value in place.
    driver.SetDefaultHeight2(2.0);
    CTargetHeightDefaults invalid;
    invalid.DoModal();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(focus, int(CTargetHeightDefaults::kHeight2));
    EXPECT_EQ(driver.GetDefaultHeight2(), 2.0) << "nothing is stored";
}

TEST_F(TargetScreens, TheManagersPagesTheOtherKindAndOk) {
    ASSERT_EQ(driver.SelectModel(0x10001, 0), 1);
    bool otherHidden = false;
    script<CTargetManager>([&](CTargetManager& d) {
        // Read while page 0 is showing; the switch belongs to page 1, where it is tapped further
        // down.
        otherHidden = !visible(d, CTargetManager::kOtherHeight) && !visible(d, CTargetManager::kOtherKind) &&
                      !visible(d, CTargetManager::kOtherDefault);
        shot("target-manager-backsight");
        d.SetDlgItemText(CTargetManager::kHeight, L"abc");
        TestHarness::Tap(&d, CTargetManager::kForesightPage);
        EXPECT_EQ(d.GetPage(), 0) << "an invalid height keeps the page";
        d.SetDlgItemText(CTargetManager::kHeight, L"1.5");
        TestHarness::Tap(&d, CTargetManager::kForesightPage);
        EXPECT_EQ(d.GetPage(), 1);
        TestHarness::Tap(&d, CTargetManager::kOtherKind);
        shot("target-manager-foresight");
        d.OnOK();
    });
    messages.clear();
    CTargetManager manager(nullptr, 1);
    ASSERT_EQ(manager.DoModal(), IDOK);
    EXPECT_TRUE(otherHidden);
    // The one box belongs to the refused page change with "abc". The change with 1.5 and the OK
    // raise none.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(driver.GetMeasureTargetKind(), T2::kOtherTarget);

    // The foresight target of family 1 with constant 17.5 gives the offset in metres.
    int mini = -1;
    // Looked up by name and manufacturer, as the index depends on the order of the built-in
    // targets. The assertion below stops the test if mini is still -1.
    for (int i = 0; i < targets().GetCount(); ++i)
        if (targets().GetAt(i)->GetName() == L"Leica Mini Prism" &&
            targets().GetAt(i)->GetManufacturer() == 1)
            mini = i;
    ASSERT_GE(mini, 0);
    targets().SetForesightIndex(mini);
    // Writing the settings file made the demo profile current; the robot comes back.
    ASSERT_EQ(driver.SelectModel(0x10001, 0), 1);
    bool otherOn = false;
    script<CTargetManager>([&](CTargetManager& d) {
        // Read before the tap, which then switches the other kind off again. The OK stores the
        // foresight offset, 17.5 millimetres as 0.0175 metres, and restores the foresight kind.
        otherOn = d.SendDlgItemMessage(CTargetManager::kOtherKind, BM_GETCHECK) == BST_CHECKED;
        TestHarness::Tap(&d, CTargetManager::kOtherKind);
        d.OnOK();
    });
    CTargetManager again(nullptr, 0);
    ASSERT_EQ(again.DoModal(), IDOK);
    EXPECT_EQ(targets().GetForesightIndex(), mini);
    EXPECT_TRUE(otherOn) << "the switch shows the kind";
    EXPECT_NEAR(driver.GetTSProfile()->settings.prismOffsetFS, 0.0175, 1e-12);
    EXPECT_EQ(driver.GetMeasureTargetKind(), T2::kForesight) << "switched off, the kind before comes back";
}

using TargetScreenShots = Shots<TargetScreens>;

TEST_P(TargetScreenShots, EachScreenAtTheHandheldSizes) {
    ASSERT_EQ(driver.SelectModel(0x40001, 0), 1);
    script<CTargetManager>([&](CTargetManager& d) {
        shot("target-manager");
        d.EndDialog(IDCANCEL);
    });
    CTargetManager(nullptr, 0).DoModal();
    script<CTargetListDlg>([&](CTargetListDlg& d) {
        shot("target-list");
        d.EndDialog(IDOK);
    });
    CTargetListDlg list;
    list.SetContext(&targets(), 0, 7);
    list.DoModal();
    script<CNewTargetDlg>([&](CNewTargetDlg& d) {
        shot("new-target");
        d.EndDialog(IDCANCEL);
    });
    CNewTargetDlg().EditTarget(CNewTargetDlg::kNew, 7, &targets(), nullptr);
    script<CTargetHeightDefaults>([&](CTargetHeightDefaults& d) {
        shot("height-defaults");
        d.EndDialog(IDCANCEL);
    });
    CTargetHeightDefaults().DoModal();
    // Each dialog above had its own script, so an entry here would mean that a further dialog or
    // box came up.
    EXPECT_EQ(ModalResponders::Unanswered(), std::vector<CString>{});
}

INSTANTIATE_TEST_SUITE_P(Screens, TargetScreenShots, ::testing::ValuesIn(kScreens));

} // namespace
