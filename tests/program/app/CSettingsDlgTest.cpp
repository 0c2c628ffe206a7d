// The program settings dialog: which groups each page builds, the refusals that keep every setting
// as it was, the restart notice for flagged settings only, Cancel's return to the menus.
#include "program/app/CSettingsDlg.h"

#include "platform/framework/CWinApp.h"
#include "program/app/CSettingsTargets.h"
#include "program/settings/ProgramSettings.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemCheckBox.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CSurveyUtilityBase.h"
#include "tests/program/ui/ChooserTestSupport.h"

#include <map>

namespace {

// Answers no key and takes no value, as though no owner were there.
class NoOwnerTargets : public CSettingsTargets {
public:
    // An empty optional tells the dialog that a key has no owner, which a plain 0 could not do,
    // since 0 is a valid value. The 0 of the setters says the value was not taken, where
    // RecordingTargets answers 1.
    std::optional<int> Get(const CString&) override { return std::nullopt; }
    int Set(const CString&, int) override { return 0; }
    std::optional<double> GetDouble(const CString&) override { return std::nullopt; }
    int SetDouble(const CString&, double) override { return 0; }
    std::optional<CString> GetText(const CString&) override { return std::nullopt; }
    int SetText(const CString&, const CString&) override { return 0; }
};

// Keeps every key it is given, as though each had an owner.
class RecordingTargets : public CSettingsTargets {
public:
    std::optional<int> Get(const CString& key) override { return find(values, key); }
    // The comma stores the value first and then returns 1 for "taken", whatever the value is.
    // Returning the assignment itself would report a stored 0 as refused.
    int Set(const CString& key, int value) override { return values[key] = value, 1; }
    std::optional<double> GetDouble(const CString& key) override { return find(doubles, key); }
    int SetDouble(const CString& key, double value) override { return doubles[key] = value, 1; }
    std::optional<CString> GetText(const CString& key) override { return find(texts, key); }
    int SetText(const CString& key, const CString& value) override { return texts[key] = value, 1; }
    // For the tests' own reading. A fallback that differs from the expected value makes a key that
    // was not written show up as a failure, as with the -1 given for StationMarkInterval where 2
    // is expected.
    int Get(const CString& key, int fallback) { return Get(key).value_or(fallback); }
    double GetDouble(const CString& key, double fallback) { return GetDouble(key).value_or(fallback); }
    int SaveSettings() override { return ++saves; }
    void RedrawMap(int full) override { redraws.push_back(full); }
    void ClearMenuStack() override { ++menuClears; }
    // The effects share one list, so a test checks their order as well as which of them ran.
    void ApplyMapOrientation() override { effects.push_back("orientation"); }
    void LayOutBarsAgain() override { effects.push_back("bars"); }
    void SetHudFontChanged() override { effects.push_back("hud"); }
    void ApplyMapSelection() override { effects.push_back("selection"); }
    void RefreshCurrentAlignment() override { effects.push_back("alignment"); }
    // Keeps the argument of each call: the tests expect 1 after OK on the stakeout page and 0
    // after Cancel.
    void ResumeStakeBar(int applied) override { resumes.push_back(applied); }
    int ArePointsLoaded() override { return pointsLoaded; }
    std::vector<CString> GetLoadedSurfaces() override { return surfaces; }
    // Surface numbers start at 1, and 0 means no surface, so the second entry of
    // GetLoadedSurfaces() is surface 2.
    int GetCurrentSurface() override { return currentSurface; }
    void SetCurrentSurface(int index) override { currentSurface = index; }
    int IsSurfaceStaking() override { return surfaceStaking; }
    // One key can be locked through layoutLocked; the others are answered as open to change.
    int IsReadOnly(const CString& key) override { return key == L"ShowPointLayoutDlg" ? layoutLocked : 0; }
    int IsDistoSelected() override { return disto; }
    int layoutLocked = 0, disto = 0;
    int saves = 0, menuClears = 0, pointsLoaded = 0, currentSurface = 0, surfaceStaking = 0;
    std::vector<int> redraws, resumes;
    std::vector<std::string> effects;
    std::vector<CString> surfaces;
    std::map<CString, int> values;
    std::map<CString, double> doubles;
    std::map<CString, CString> texts;

private:
    // Looks a key up without adding it, which operator[] would do, and so keeps "not set" apart
    // from a stored 0 or empty text. The explicit optional in the second branch gives the
    // conditional a common type, as std::nullopt and a bare int have none.
    template <typename T> static std::optional<T> find(const std::map<CString, T>& in, const CString& key) {
        auto it = in.find(key);
        return it == in.end() ? std::nullopt : std::optional<T>(it->second);
    }
};

using G = CSettingsDlg::Group;

// The survey utility slot of the running application, reached as a derived class may.
struct UtilitySlot : CQVBaseApp {
    // A protected member may be named through the derived class, and the resulting member pointer
    // still has the type of CQVBaseApp, so it can be applied to an app that is no UtilitySlot. The
    // result is a reference because SetUp and TearDown assign to the slot.
    static CSurveyUtilityBase*& of(CQVBaseApp* app) {
        static constexpr CSurveyUtilityBase* CQVBaseApp::*slot = &UtilitySlot::m_pSurveyUtility;
        return app->*slot;
    }
};

// Runs the settings dialog against a ProgramSettings and a RecordingTargets of its own, with a
// survey utility put into the application's slot. These objects live through the whole test while
// run() makes a new dialog at each call, so values written by one run are the starting values of
// the next.
class CSettingsDlgTest : public ChooserTest {
protected:
    using ChooserTest::ChooserTest;
    void SetUp() override {
        ChooserTest::SetUp();
        // The slot holds a plain pointer to a member of this fixture. TearDown must set it back to
        // null before the fixture goes, or the application would keep a pointer to a destroyed
        // utility.
        UtilitySlot::of(&app) = &utility;
        // Counts and closes each CPrompt whatever it says. Without an answer from here a modal
        // prompt would hold up the test.
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) {
            ++prompts;
            d.EndDialog(IDOK);
        });
    }
    // Opens the dialog on the page, lets the script act on it and then presses OK once.
    void run(int page, std::function<void(CSettingsDlg&)> edit) {
        CSettingsDlg dlg(settings, targets);
        // The script has to be in place before DoModalPage, which does not return until the dialog
        // ends.
        Script<CSettingsDlg>([&](CSettingsDlg& d) {
            TestHarness::PumpUntilIdle();
            edit(d);
            d.OnOK();
            // An accepted OK closes the dialog, so one that is still visible has refused. It must
            // then be ended here, or DoModalPage would not return.
            if (d.IsWindowVisible()) {
                refused = true;
                d.EndDialog(IDCANCEL);
            }
        });
        dlg.DoModalPage(page);
    }
    // The cast is unchecked and FindItem returns null for an item the page did not build. The
    // caption must therefore belong to an edit item of the page that is open; the two helpers
    // below ask the same for their own kinds of item.
    static void setText(CSettingsDlg& d, UINT caption, const wchar_t* text) {
        static_cast<COptionTreeItemEdit*>(d.FindItem(caption))->SetWindowText(text);
    }
    static void setCheck(CSettingsDlg& d, UINT caption, int on) {
        static_cast<COptionTreeItemCheckBox*>(d.FindItem(caption))->SetCheck(on);
    }
    // Chooses the entry by its data, not by its row. Where one item governs another, the tests
    // send kItemChanged themselves after this call.
    static void select(CSettingsDlg& d, UINT caption, int data) {
        static_cast<COptionTreeItemComboBox*>(d.FindItem(caption))->SelectItemData(data, 1);
    }

    void TearDown() override {
        UtilitySlot::of(&app) = nullptr;
        ChooserTest::TearDown();
    }

    CSurveyUtility utility;
    ProgramSettings settings;
    RecordingTargets targets;
    // Neither this count nor the flag below is reset by run(). A test with several runs has to
    // clear refused itself and read prompts as a total.
    int prompts = 0;
    bool refused = false;
};

TEST_F(CSettingsDlgTest, PagesBuildTheirGroupsAndOkAppliesAndSaves) {
    std::vector<G> built;
    run(CSettingsDlg::kMapViewPage, [&](CSettingsDlg& d) {
        // A group that the page leaves out has no root. The list probes five groups, and finding
        // MapView alone shows that the other four were not built.
        for (G g : {G::Display, G::Interface, G::Points, G::MapView, G::Program})
            if (d.GetGroupRoot(g)) built.push_back(g);
        EXPECT_TRUE(d.GetGroupRoot(G::MapView)->IsExpanded());
        setCheck(d, 28974, 1); // label description
    });
    EXPECT_EQ(built, (std::vector<G>{G::MapView}));
    EXPECT_EQ(settings.labelDesc, 1);
    EXPECT_EQ(targets.saves, 1);
    EXPECT_EQ(targets.menuClears, 1);
    EXPECT_EQ(prompts, 0); // labels are not flagged

    run(CSettingsDlg::kAllGroups, [&](CSettingsDlg& d) {
        EXPECT_NE(d.GetGroupRoot(G::Display), nullptr);
        EXPECT_NE(d.GetGroupRoot(G::Program), nullptr);
        EXPECT_FALSE(d.GetGroupRoot(G::Points)->IsExpanded());
        select(d, 28880, 1); // map colour: flagged
    });
    EXPECT_EQ(settings.mapColour, 1);
    // The run before left the count at 0, so this one prompt belongs to the changed map colour.
    EXPECT_EQ(prompts, 1);
}

TEST_F(CSettingsDlgTest, ARefusalAppliesNothingAndSelectsTheItem) {
    struct Case {
        const wchar_t* low;
        const wchar_t* high;
        const wchar_t* increment;
        UINT failing;
    };
    // The first case has a low bound above the high one, 200 against 100, and fails at the low
    // bound's item. The other five have a valid low bound and an empty high one, which passes, and
    // fail at the increment: zero, one step beyond 100000 on either side, a word, and infinity.
    for (const Case& c : {Case{L"200", L"100", L"1", 28925}, Case{L"1", L"", L"0", 16291},
                          Case{L"1", L"", L"100001", 16291}, Case{L"1", L"", L"-100001", 16291},
                          Case{L"1", L"", L"abc", 16291}, Case{L"1", L"", L"inf", 16291}}) {
        // Each case starts from fresh settings, since the expectations below are the start values.
        // The flag is cleared because run() can set it but does not clear it.
        settings = ProgramSettings();
        refused = false;
        COptionTreeItem* selected = nullptr;
        run(0, [&](CSettingsDlg& d) {
            setCheck(d, 28900, 1); // menu shortcuts: accepted, yet not applied after a refusal
            setText(d, 28925, c.low);
            setText(d, 28926, c.high);
            setText(d, 16291, c.increment);
            // OK is pressed here as well as in run(), because the selected item has to be looked
            // at while the dialog is still open after the refusal. The second OK is then refused
            // too, which sets the flag.
            d.OnOK();
            selected = d.FindItem(c.failing);
            EXPECT_TRUE(selected->IsSelected()) << c.increment;
        });
        EXPECT_TRUE(refused);
        EXPECT_EQ(settings.menuShortcuts, 0);
        EXPECT_EQ(settings.pointIdMin, L"1");
        EXPECT_EQ(settings.pointIdInterval, 1);
    }
    EXPECT_EQ(targets.saves, 0);
}

TEST_F(CSettingsDlgTest, AcceptedValuesAreTrimmedAndBoundsHold) {
    // Both ends of the increment's range are accepted, while the test above refuses the values one
    // step further out. The blanks around the 5 are dropped before it is stored, and an empty high
    // bound is allowed.
    for (const wchar_t* increment : {L"-100000", L"100000"}) {
        run(0, [&](CSettingsDlg& d) {
            setText(d, 28925, L" 5 ");
            setText(d, 28926, L"");
            setText(d, 16291, increment);
        });
        EXPECT_EQ(settings.pointIdMin, L"5");
        EXPECT_EQ(settings.pointIdInterval, std::wcstol(increment, nullptr, 10));
    }
    // The resolution has to be above zero. After both refusals it still has its start value of 10.
    for (const wchar_t* res : {L"0", L"-3"}) {
        refused = false;
        run(0, [&](CSettingsDlg& d) { setText(d, 28886, res); });
        EXPECT_TRUE(refused) << res;
    }
    EXPECT_EQ(settings.viewRes, 10);
}

TEST_F(CSettingsDlgTest, AComboWithoutAMatchingEntryKeepsItsValue) {
    // No entry of the two lists stands for 7 or for 2, so nothing is selected in them. OK must
    // then leave the settings alone; a changed map colour would also bring up the restart notice,
    // hence the check for no prompts.
    settings.mapColour = 7;
    settings.memoryStatusCheck = 2;
    run(0, [](CSettingsDlg&) {});
    EXPECT_EQ(settings.mapColour, 7);
    EXPECT_EQ(settings.memoryStatusCheck, 2);
    EXPECT_EQ(prompts, 0);
}

TEST_F(CSettingsDlgTest, AlphanumericIdsGovernTheCaseSensitivityItem) {
    settings.alphaNumericIds = 0;
    run(0, [](CSettingsDlg& d) {
        EXPECT_EQ(d.FindItem(16397)->IsReadOnly(), 1);
        setCheck(d, 28924, 1);
        // Setting the check from code is followed by the notice the tree sends for a change, on
        // which the dialog opens the case-sensitivity item that was read-only until then.
        d.GetTree()->SendNotify(COptionTree::kItemChanged, d.FindItem(28924));
        EXPECT_EQ(d.FindItem(16397)->IsReadOnly(), 0);
    });
    EXPECT_EQ(settings.alphaNumericIds, 1);
    EXPECT_EQ(prompts, 1);
}

TEST_F(CSettingsDlgTest, CancelAppliesNothingAndBringsTheMenuBack) {
    CSettingsDlg dlg(settings, targets);
    dlg.SetPage(0);
    dlg.ShowModeless(1);
    TestHarness::PumpUntilIdle();
    // Gives Cancel a change to throw away; without it the unchanged setting below would prove
    // nothing.
    setCheck(dlg, 28900, 1);
    dlg.OnCancel();
    EXPECT_EQ(settings.menuShortcuts, 0);
    MSG msg;
    bool posted = false;
    // Takes messages off the queue while looking for the command, as Cancel posts it and does not
    // send it. The limit ends the loop even if messages keep coming.
    for (int n = 0; n < 10000 && WindowSystem::Peek(msg, true); ++n)
        if (msg.message == WM_COMMAND && LOWORD(msg.wParam) == CSettingsDlg::kCmdMenuAgain) posted = true;
    EXPECT_TRUE(posted);
    EXPECT_EQ(targets.saves, 0);
    dlg.DestroyWindow();
}

TEST_F(CSettingsDlgTest, AnOpenersHookRunsOnOkAndCancelInPlaceOfTheMenu) {
    CSettingsDlg dlg(settings, targets);
    int closed = 0;
    dlg.SetPage(2);
    dlg.SetClosedHook([&] { ++closed; });
    // The same dialog is shown twice, cancelled first and then accepted, so the hook must still be
    // set after its first call. Two closings give a count of 2.
    for (bool ok : {false, true}) {
        dlg.ShowModeless(1);
        TestHarness::PumpUntilIdle();
        ok ? dlg.OnOK() : dlg.OnCancel();
    }
    EXPECT_EQ(closed, 2);
    MSG msg;
    bool posted = false;
    for (int n = 0; n < 10000 && WindowSystem::Peek(msg, true); ++n)
        if (msg.message == WM_COMMAND && LOWORD(msg.wParam) == CSettingsDlg::kCmdMenuAgain) posted = true;
    EXPECT_FALSE(posted) << "the opener comes back, not the menu";
    dlg.DestroyWindow();
}

TEST_F(CSettingsDlgTest, ProjectDefaultsChainBaseFormAndPrecisionAndLeaveSet0Alone) {
    CSurveyUtilityBase* u = &utility;
    // Length unit 1 goes into sets 0 and 1 alike. The dialog works on set 1, and the last check of
    // the test shows that set 0 still has its 1.
    u->SetUnitLen(1, 0);
    u->SetUnitLen(1, 1);
    u->SetPrecLen(3, 1);
    // A choice followed by its change notice, so that the dependent items are brought up to date
    // before the next step reads them.
    auto commit = [](CSettingsDlg& d, UINT caption, int data) {
        select(d, caption, data);
        d.GetTree()->SendNotify(COptionTree::kItemChanged, d.FindItem(caption));
    };
    auto data = [](CSettingsDlg& d, UINT caption) {
        return static_cast<COptionTreeItemComboBox*>(d.FindItem(caption))->GetSelectedData();
    };
    run(0, [&](CSettingsDlg& d) {
        EXPECT_EQ(d.FindItem(28977)->IsReadOnly(), 1); // metres have no form
        EXPECT_EQ(data(d, 28978), 3);
        // One choice leads to the next: base unit 2 opens the form item and sets it to 2, then
        // form 3 sets the precision to 16 and locks it.
        commit(d, 29002, 2); // international feet
        EXPECT_EQ(d.FindItem(28977)->IsReadOnly(), 0);
        EXPECT_EQ(data(d, 28977), 2);
        commit(d, 28977, 3); // feet and inches
        EXPECT_EQ(data(d, 28978), 16);
        EXPECT_EQ(d.FindItem(28978)->IsReadOnly(), 1);
        commit(d, 28979, 12); // gons
        EXPECT_EQ(d.FindItem(28980)->IsReadOnly(), 1);
        commit(d, 28979, 8);
        EXPECT_EQ(data(d, 28980), 8);
    });
    // What is stored is the form's 3 and not the 2 chosen as the base unit, since feet and inches
    // is a unit of its own.
    EXPECT_EQ(u->GetUnitLen(1), 3);
    EXPECT_EQ(u->GetUnitAng(1), 8);
    EXPECT_EQ(u->GetUnitLen(0), 1);
}

TEST_F(CSettingsDlgTest, AScaleFactorMustBeAPositiveFiniteNumber) {
    CSurveyUtilityBase* u = &utility;
    u->SetScale(1.0, 1);
    // The words nan and inf are read as numbers by the standard C conversions, so a check that the
    // text is a number would let them through. Zero and negative factors are refused as well.
    for (const wchar_t* text : {L"0", L"-1", L"nan", L"inf", L"x"}) {
        refused = false;
        run(0, [&](CSettingsDlg& d) { setText(d, 29000, text); });
        EXPECT_TRUE(refused) << text;
    }
    run(0, [&](CSettingsDlg& d) { setText(d, 29000, L"0.9996"); });
    EXPECT_DOUBLE_EQ(u->GetScale(1), 0.9996);
}

TEST_F(CSettingsDlgTest, RoadingPageAndTheFieldGroupsNumbers) {
    std::vector<G> built;
    run(CSettingsDlg::kRoadingPage, [&](CSettingsDlg& d) {
        for (G g : {G::Display, G::Points, G::MapView, G::Gnss, G::Roading, G::Program})
            if (d.GetGroupRoot(g)) built.push_back(g);
        // The interval is kept as a whole number and the fraction is cut off: 2.9 becomes 2, not
        // 3.
        setText(d, 16213, L"2.9");
    });
    EXPECT_EQ(built, (std::vector<G>{G::Roading}));
    EXPECT_EQ(targets.Get(L"StationMarkInterval", -1), 2);

    // A negative count is refused and nothing is stored, so the lookup gives its fallback of 18.
    // Zero lies within the range, and the run after this one stores it.
    run(0, [&](CSettingsDlg& d) { setText(d, 16684, L"-1"); });
    EXPECT_TRUE(refused);
    EXPECT_EQ(targets.Get(L"GPSLeapSecondValue", 18), 18);
    refused = false;
    run(0, [&](CSettingsDlg& d) { setText(d, 16684, L"0"); });
    EXPECT_FALSE(refused);
    EXPECT_EQ(targets.Get(L"GPSLeapSecondValue", 18), 0);
}

TEST_F(CSettingsDlgTest, StakeoutLengthsInFeetAndTheirRefusals) {
    // Stakeout lengths are shown in the unit of set 0 but kept in metres. The stored 0.03 is
    // therefore shown as 0.03 / 0.3048, about 0.098 feet, and the 0.1 typed in comes back as
    // 0.03048.
    utility.SetUnitLen(2, 0); // international feet
    targets.SetDouble(L"Tolerance", 0.03);
    CString shown;
    run(CSettingsDlg::kStakeoutPage, [&](CSettingsDlg& d) {
        EXPECT_EQ(d.GetGroupRoot(G::Points), nullptr);
        shown = static_cast<COptionTreeItemEdit*>(d.FindItem(28930))->GetEditText();
        setText(d, 28930, L"0.1");
        // A slope of 0 is accepted but not kept: 1.0 is stored in its place. The lookup below
        // falls back to 0, so its 1.0 must have been written.
        setText(d, 28948, L"0");
    });
    EXPECT_FALSE(refused);
    EXPECT_EQ(shown, utility.FormatUnitLen(0.03 / 0.3048, 0, 0, 0, -1));
    EXPECT_NEAR(targets.GetDouble(L"Tolerance", 0), 0.03048, 1e-9);
    EXPECT_DOUBLE_EQ(targets.GetDouble(L"CutSlope", 0), 1.0);

    for (const wchar_t* bad : {L"abc", L"inf"}) {
        refused = false;
        run(CSettingsDlg::kStakeoutPage, [&](CSettingsDlg& d) { setText(d, 27918, bad); });
        EXPECT_TRUE(refused) << bad;
        EXPECT_DOUBLE_EQ(targets.GetDouble(L"CompassThreshold", 4.0), 4.0); // untouched: not re-read rounded
    }
}

TEST_F(CSettingsDlgTest, WithTheDistoSelectedThereIsNoRoboticMode) {
    // Set to 1 beforehand, so that an OK without the item would be caught if it wrote a 0 for the
    // check box that is not there.
    targets.values[L"RoboticMode"] = 1;
    for (int disto : {0, 1}) {
        targets.disto = disto;
        bool built = false;
        run(CSettingsDlg::kStakeoutPage, [&](CSettingsDlg& d) {
            built = d.FindItem(28947) != nullptr;
            if (built) setCheck(d, 28947, 1);
        });
        EXPECT_EQ(built, disto == 0) << disto;
        EXPECT_EQ(targets.values[L"RoboticMode"], 1);
    }
}

// Keys no owner answers are shown at their start values and kept, each once, for the test of the
// running program to find.
TEST_F(CSettingsDlgTest, KeysNoOwnerAnswersAreKept) {
    NoOwnerTargets none;
    CSettingsDlg dlg(settings, none);
    CString interval;
    Script<CSettingsDlg>([&](CSettingsDlg& d) {
        TestHarness::PumpUntilIdle();
        interval = static_cast<COptionTreeItemEdit*>(d.FindItem(16213))->GetEditText();
        // Keys without an owner do not stop OK from closing the dialog. This script has no other
        // way to end it, unlike run().
        d.OnOK();
    });
    dlg.DoModalPage(CSettingsDlg::kRoadingPage);
    EXPECT_EQ(interval, L"0");
    // The comparison covers the order too, so a key noted twice or in another place fails the
    // test.
    EXPECT_EQ(
        dlg.UnownedKeys(),
        (std::vector<CString>{L"StationFormat", L"ForceTangential", L"DynamicHorizontal", L"StationLabels",
                              L"StationMarkInterval", L"StationLabelAngle", L"StationLabelSize"}));
}

TEST_F(CSettingsDlgTest, AnOffsetOfTheStakePointsScreenHoldsItsLayoutOption) {
    for (int locked : {0, 1}) {
        targets.layoutLocked = locked;
        // Starts at a value that neither case expects, so a script that did not run cannot pass
        // for an open item.
        int readOnly = -1;
        run(CSettingsDlg::kStakeoutPage,
            [&](CSettingsDlg& d) { readOnly = d.FindItem(15325)->IsReadOnly(); });
        EXPECT_EQ(readOnly, locked);
    }
}

TEST_F(CSettingsDlgTest, ReferenceItemsFollowTheReferenceModesAndNeedLoadedPoints) {
    auto commit = [](CSettingsDlg& d, UINT caption, int data) {
        select(d, caption, data);
        d.GetTree()->SendNotify(COptionTree::kItemChanged, d.FindItem(caption));
    };
    auto hidden = [](CSettingsDlg& d, UINT caption) { return d.FindItem(caption)->IsHidden(); };
    targets.Set(L"RefModeTS", 4);
    targets.SetText(L"RefPnt", L"7");
    // Without loaded points the reference items are not built at all. OK must then leave the
    // stored point 7 as it is, and not write an empty text for the missing item.
    run(CSettingsDlg::kStakeoutPage, [&](CSettingsDlg& d) {
        EXPECT_EQ(d.FindItem(28937), nullptr) << "no points loaded";
        EXPECT_EQ(d.FindItem(29005), nullptr);
    });
    EXPECT_EQ(targets.texts[L"RefPnt"], L"7");

    // With points loaded the items exist, and those the current modes do not need are hidden
    // instead of left out. Here total-station mode 4 shows the reference point and hides the two
    // ends of the line.
    targets.pointsLoaded = 1;
    run(CSettingsDlg::kStakeoutPage, [&](CSettingsDlg& d) {
        ASSERT_NE(d.FindItem(28937), nullptr);
        EXPECT_EQ(hidden(d, 28937), 0) << "total-station mode 4";
        EXPECT_EQ(hidden(d, 29005), 1);
        EXPECT_EQ(hidden(d, 29006), 1);
        commit(d, 28873, 7); // GNSS reference line
        EXPECT_EQ(hidden(d, 29005), 0);
        EXPECT_EQ(hidden(d, 29006), 0);
        // The total-station mode goes to 0 and the reference point is hidden, although the GNSS
        // mode stays at 7. The line's first point can still be filled in below and is stored.
        commit(d, 28883, 0);
        EXPECT_EQ(hidden(d, 28937), 1);
        setText(d, 29005, L"101");
    });
    EXPECT_EQ(targets.texts[L"RefLine1"], L"101");
    EXPECT_EQ(targets.Get(L"RefModeGS", 0), 7);
    EXPECT_EQ(targets.resumes, (std::vector<int>{1, 1})) << "the stake bar goes on after each OK";
}

TEST_F(CSettingsDlgTest, TheSurfaceListOffersLoadedSurfacesAndSetsSurfaceStaking) {
    // Lists the data of the entries in their order: 0 for no surface, then the numbers of the
    // loaded surfaces from 1 up.
    auto entries = [](CSettingsDlg& d) {
        auto* surfaces = static_cast<COptionTreeItemComboBox*>(d.FindItem(28950));
        std::vector<int> data;
        for (int i = 0; i < surfaces->GetCount(); ++i)
            data.push_back(int(surfaces->GetItemData(i)));
        return data;
    };
    run(CSettingsDlg::kStakeoutPage,
        [&](CSettingsDlg& d) { EXPECT_EQ(entries(d), (std::vector<int>{0})) << "only no surface"; });
    targets.surfaces = {L"Ground", L"Design"};
    run(CSettingsDlg::kStakeoutPage, [&](CSettingsDlg& d) {
        EXPECT_EQ(entries(d), (std::vector<int>{0, 1, 2}));
        // Choosing surface 2 sets the current surface and also turns surface staking on. Choosing
        // 0 in the next run turns it off again.
        select(d, 28950, 2);
    });
    EXPECT_EQ(targets.currentSurface, 2);
    EXPECT_EQ(targets.Get(L"SurfaceStaking", 0), 1);
    run(CSettingsDlg::kStakeoutPage, [&](CSettingsDlg& d) { select(d, 28950, 0); });
    EXPECT_EQ(targets.currentSurface, 0);
    EXPECT_EQ(targets.Get(L"SurfaceStaking", 1), 0);
    // While a surface is being staked the entry for no surface is left out, so the stakeout cannot
    // lose its surface through this list.
    targets.surfaceStaking = 1;
    run(CSettingsDlg::kStakeoutPage, [&](CSettingsDlg& d) {
        EXPECT_EQ(entries(d), (std::vector<int>{1, 2})) << "staking a surface";
    });
}

TEST_F(CSettingsDlgTest, SettingsWithAnEffectActAtOnceAfterOk) {
    settings.hudFontSize = 7;
    // OK without an edit still carries out these four effects. The heads-up font is the exception,
    // as it is compared with the value it had.
    run(CSettingsDlg::kAllGroups, [](CSettingsDlg&) {});
    EXPECT_EQ(targets.effects, (std::vector<std::string>{"orientation", "bars", "selection", "alignment"}))
        << "an unchanged heads-up font is not flagged";
    // The list grows from run to run, so it is emptied before the map view page is tried. That
    // page brings neither the orientation nor the bars, but the selection and the alignment are
    // applied again.
    targets.effects.clear();
    run(CSettingsDlg::kMapViewPage, [](CSettingsDlg& d) { setText(d, 15289, L"9"); });
    EXPECT_EQ(settings.hudFontSize, 9);
    EXPECT_EQ(targets.effects, (std::vector<std::string>{"hud", "selection", "alignment"}));
    EXPECT_TRUE(targets.resumes.empty()) << "the stake bar only hears of its own page";

    // Cancel on the stakeout page calls the stake bar as well, with 0 to say that nothing was
    // applied.
    CSettingsDlg dlg(settings, targets);
    dlg.SetPage(CSettingsDlg::kStakeoutPage);
    dlg.ShowModeless(1);
    TestHarness::PumpUntilIdle();
    dlg.OnCancel();
    EXPECT_EQ(targets.resumes, (std::vector<int>{0}));
    dlg.DestroyWindow();
}

using CSettingsDlgShot = Shots<CSettingsDlgTest>;

TEST_P(CSettingsDlgShot, EachGroupOpen) {
    // Each group under its root caption, opened with its first row drawn in sight.
    struct Shot {
        G group;
        const char* name;
        UINT rootCaption;
    };
    for (const Shot& shot :
         {Shot{G::Display, "settings-display", 28872}, Shot{G::Interface, "settings-interface", 28891},
          Shot{G::Points, "settings-points", 28923}, Shot{G::MapView, "settings-mapview", 28972},
          Shot{G::Defaults, "settings-defaults", 15633}, Shot{G::Gnss, "settings-gnss", 28918},
          Shot{G::TotalStation, "settings-totalstation", 28910},
          Shot{G::MultiSet, "settings-multiset", 16758}, Shot{G::Stakeout, "settings-stakeout", 28929},
          Shot{G::Roading, "settings-roading", 28952}, Shot{G::Program, "settings-program", 28907}}) {
        // Each shot gets a dialog of its own, so a group opened for the one before does not push
        // the next out of place.
        CSettingsDlg dlg(settings, targets);
        bool saved = false;
        Script<CSettingsDlg>([&](CSettingsDlg& d) {
            COptionTreeItem* root = d.GetGroupRoot(shot.group);
            d.GetTree()->ExpandAndScrollTo(root);
            TestHarness::PumpUntilIdle();
            saved = harness.SavePng(ShotPath(shot.name));
            ASSERT_NE(root, nullptr) << shot.name;
            EXPECT_EQ(root->GetLabel(), CString(CLoadStr(shot.rootCaption))) << shot.name;
            EXPECT_TRUE(root->IsExpanded()) << shot.name;
            ASSERT_NE(root->GetChild(), nullptr) << shot.name;
            // Children of a collapsed group or rows out of sight have nothing to draw, so a label
            // box with an area shows that the first row was laid out in the picture.
            EXPECT_FALSE(root->GetChild()->GetLabelBox().IsRectEmpty()) << shot.name;
            d.EndDialog(IDCANCEL);
        });
        // Page 0 builds all the groups of the list above. The script leaves with IDCANCEL, so no
        // shot changes the settings of the next.
        dlg.DoModalPage(0);
        EXPECT_TRUE(saved) << shot.name;
    }
}

// Runs the shots once for each entry of kScreens.
INSTANTIATE_TEST_SUITE_P(Screens, CSettingsDlgShot, ::testing::ValuesIn(kScreens));

} // namespace
