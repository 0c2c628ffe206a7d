// The tolerance set, reference limit and automatic recording pages: the tolerance checks with the
// last failing message winning, the collapsing branches and the model's missing items, the
// reference page's first failing check, and recording distances in feet and whole seconds.
#include "GnssSetupTestSupport.h"
#include "program/gnss/setup/CPageGPSCfgAuto.h"
#include "program/gnss/setup/CPageGPSCfgRef.h"
#include "program/gnss/setup/CPageGPSCfgTol.h"
#include "program/ui/COptionTreeItemCheckBox.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "tests/support/OptionTreeInput.h"

namespace {

// Runs the limit pages against the profile of the base fixture. The helpers hide the two steps
// that each page needs, preparing the model and running the modal loop.
class LimitPages : public GnssSetupTest {
protected:
    void SetUp() override {
        GnssSetupTest::SetUp();
        profile().modelCode = 0x200001;
    }
    // Shows the tolerance page for the set of that index, counted from 0, with the model cut to
    // the named fixture, and returns what the page ended with.
    INT_PTR runTolerance(int set, const std::function<void(CPageGPSCfgTol&)>& script,
                         const char* fixture = "tolerance-full") {
        return run<CPageGPSCfgTol>(
            [&] {
                // Selects the model first, so that the fixture is laid over the model the page
                // will read. Both happen before the page is built.
                manager.Profiles().FindModel(std::uint32_t(profile().modelCode), 0);
                EXPECT_TRUE(ApplyModelFixture(fixture, model()));
                CPageGPSCfgTol page(manager);
                return page.RunWithMode(set);
            },
            script);
    }
    static void type(COptionTreeItemEdit* edit, const wchar_t* text) { edit->SetWindowText(text); }
    static CString shown(COptionTreeItemEdit* edit) {
        CString text;
        edit->GetWindowText(text);
        return text;
    }
    // A reference into the current profile, so a test can reset a set by assignment and later read
    // what the page stored.
    structToleranceG2& set(int i) { return profile().tolerances[std::size_t(i)]; }
};

TEST_F(LimitPages, ANewSetShowsItsValuesAndTheModelDecidesTheItems) {
    set(1) = structToleranceG2{};
    runTolerance(1, [&](CPageGPSCfgTol& page) {
        // Sets are counted from 0 in the code and from 1 in the title, so set 1 is shown as 2.
        EXPECT_EQ(page.GetTitle(), CString(FormatText(Text(27334).GetString(), 2)));
        EXPECT_EQ(shown(page.Observations()), L"5");
        EXPECT_EQ(shown(page.Elevation()), L"10\u00B0");
        EXPECT_EQ(shown(page.Pdop()), L"4.00");
        EXPECT_EQ(shown(page.DeviationHorz()), L"5.000 m");
        EXPECT_EQ(shown(page.CorrectionAge()), L"5s");
        // The next line uses the post-processing items. If the ASSERT fails it leaves only this
        // script, and run then cancels the page.
        ASSERT_TRUE(page.PostProcess());
        EXPECT_EQ(shown(page.OccupationTime(0)), L"30 min");
        EXPECT_EQ(page.SolutionList()->GetCount(), 4);
        page.OnOK();
    });
    // The same set under a model with fewer features. Items the model does not have are null
    // pointers, so a script has to know its fixture before it uses one.
    runTolerance(
        1,
        [&](CPageGPSCfgTol& page) {
            EXPECT_FALSE(page.Elevation());
            EXPECT_FALSE(page.PostProcess());
            EXPECT_FALSE(page.UsageList());
            page.OnOK();
        },
        "tolerance-plain");
}

TEST_F(LimitPages, ToleranceChecksRefuseTheBoundsAndTheLastFailingMessageWins) {
    struct Case {
        const wchar_t *elevation, *pdop, *satellites;
        UINT message; // 0: accepted
    };
    // Each bound is tried from both sides: an elevation of 90 is refused and 89 accepted, a PDOP
    // of 0.99 refused and 1.00 accepted. Two satellites are refused, and five pass in the accepted
    // rows.
    const Case cases[] = {
        {L"90", L"4", L"5", 27337},
        {L"89", L"4", L"5", 0},
        {L"-1", L"4", L"5", 27337},
        {L"10", L"0.99", L"5", 27339},
        {L"10", L"1.00", L"5", 0},
        {L"10", L"4", L"2", 27341},
        // Three at once: the last in the checks' order is the one shown.
        {L"95", L"0.5", L"1", 27341},
    };
    for (const Case& c : cases) {
        set(0) = structToleranceG2{};
        boxes.clear();
        const INT_PTR result = runTolerance(0, [&](CPageGPSCfgTol& page) {
            type(page.Elevation(), c.elevation);
            type(page.Pdop(), c.pdop);
            type(page.Satellites(), c.satellites);
            page.OnOK();
            // A refused OK leaves the page open with the faulty item selected. The script then
            // ends it with IDOK, which is why the result is IDOK for every case.
            if (c.message) {
                EXPECT_TRUE(page.IsWindowVisible());
                // The casts give the three branches one common type, as the items are of different
                // classes.
                COptionTreeItem* pointed = c.message == 27337   ? (COptionTreeItem*)page.Elevation()
                                           : c.message == 27339 ? (COptionTreeItem*)page.Pdop()
                                                                : (COptionTreeItem*)page.Satellites();
                EXPECT_EQ(pointed->IsSelected(), 1);
                page.EndDialog(IDOK);
            }
        });
        const std::vector<CString> expected =
            c.message ? std::vector<CString>{Text(c.message)} : std::vector<CString>{};
        EXPECT_EQ(boxes, expected) << CString(c.elevation).utf8() << " " << CString(c.pdop).utf8();
        EXPECT_EQ(result, IDOK);
    }
    // The values applied stay in the profile even when refused.
    EXPECT_EQ(set(0).svElevation, 95);
}

TEST_F(LimitPages, TurningBothBranchesOffIsRefusedAndTheDescriptionIsKeptAtOnce) {
    set(2) = structToleranceG2{};
    runTolerance(2, [&](CPageGPSCfgTol& page) {
        page.DescriptionField().SetWindowText(L"Stake-out");
        // The script moves no focus, so the message that an edit field sends on losing it is sent
        // by hand. The description is then stored before OK is pressed, and it is still there
        // although the OK is refused.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(CPageGPSCfgTol::kDescription, EN_KILLFOCUS),
                         LPARAM(page.DescriptionField().GetSafeHwnd()));
        page.RealTime()->SetCheck(0);
        // Tells the page of the change as the tree does. The profile's flag and the collapsed
        // branch are checked right after it, before any OK.
        page.GetTree()->SendNotify(COptionTree::kItemChanged, page.RealTime());
        EXPECT_EQ(set(2).realTime, 0);
        EXPECT_EQ(page.RealTime()->IsExpanded(), 0);
        page.OnOK();
        EXPECT_TRUE(page.IsWindowVisible());
        page.EndDialog(IDOK);
    });
    EXPECT_EQ(boxes, std::vector<CString>{Text(15236)});
    EXPECT_EQ(set(2).description, L"Stake-out");
}

TEST_F(LimitPages, TheEditorsTolerancePageIsThisPageAndTheSettingsFileFollows) {
    // EditTolerance reaches the page through the installed screens, so the holder has to exist
    // before that call.
    CGnssSetupScreensHolder screens(manager);
    ModalResponders::AnswerDialogOfClass<CPageGPSCfgTol>([](CDialog& d) {
        TestHarness::PumpUntilIdle();
        auto& page = static_cast<CPageGPSCfgTol&>(d);
        page.Pdop()->SetWindowText(L"2.5");
        page.OnOK();
    });
    manager.Profiles().EditTolerance(0, nullptr);
    EXPECT_DOUBLE_EQ(set(0).pdop, 2.5);
    // Holds only if the edit was also saved, because the file is compared with the profiles in
    // memory.
    expectSettingsFileRoundTrip();
}

class ReferencePage : public LimitPages {
protected:
    // Runs the page on the model as it stands, with no fixture laid over it.
    INT_PTR runReference(const std::function<void(CPageGPSCfgRef&)>& script) {
        return run<CPageGPSCfgRef>(
            [&] {
                CPageGPSCfgRef page(manager);
                return page.DoModal();
            },
            script);
    }
    // Types a value and leaves the field, which makes the page take and reformat the text.
    static void enter(CPageGPSCfgRef& page, UINT id, const wchar_t* text) {
        page.Field(id).SetWindowText(text);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), LPARAM(page.Field(id).GetSafeHwnd()));
    }
};

TEST_F(ReferencePage, TheFirstFailingCheckIsTheOnlyOneShown) {
    struct Case {
        const wchar_t *elevation, *pdop, *satellites;
        UINT message;
    };
    // The first case breaks all three limits and shows the elevation message alone, where the
    // tolerance page would show the satellite one. The last case sits on the accepted bounds: 89
    // degrees, a PDOP of 1 and three satellites.
    for (const Case c :
         {Case{L"95", L"0.5", L"2", 27309}, Case{L"90", L"2", L"5", 27309}, Case{L"0", L"0.9", L"5", 27310},
          Case{L"89", L"1", L"2", 27311}, Case{L"89", L"1", L"3", 0}}) {
        boxes.clear();
        runReference([&](CPageGPSCfgRef& page) {
            enter(page, CPageGPSCfgRef::kElevation, c.elevation);
            enter(page, CPageGPSCfgRef::kPdop, c.pdop);
            enter(page, CPageGPSCfgRef::kSatellites, c.satellites);
            CString pdop;
            page.Field(CPageGPSCfgRef::kPdop).GetWindowText(pdop);
            // The PDOP is rewritten with two decimals on leaving the field: 2 becomes 2.00, with
            // the point at index 1 and a length of 4, and 4 - 3 is 1.
            EXPECT_EQ(pdop.Find(L'.'), pdop.GetLength() - 3) << pdop.utf8();
            page.OnOK();
            if (c.message) {
                EXPECT_TRUE(page.IsWindowVisible());
                page.EndDialog(IDOK);
            }
        });
        const std::vector<CString> expected =
            c.message ? std::vector<CString>{Text(c.message)} : std::vector<CString>{};
        EXPECT_EQ(boxes, expected) << CString(c.elevation).utf8();
    }
    // The value of the last case, the one that was accepted.
    EXPECT_EQ(set(0).svComputed, 3);
}

TEST_F(ReferencePage, AutomaticRecordingTakesFeetAndWholeSeconds) {
    // Switched on before the page is built, so that its first text is already in feet.
    services.feet = true;
    profile().autoRecordMode = CPageGPSCfgAuto::kByDistance;
    run<CPageGPSCfgAuto>(
        [&] {
            CPageGPSCfgAuto page(manager);
            return page.DoModal();
        },
        [&](CPageGPSCfgAuto& page) {
            page.ValueField().SetWindowText(L"10");
            page.SendMessage(WM_COMMAND, MAKEWPARAM(CPageGPSCfgAuto::kValueField, EN_KILLFOCUS),
                             LPARAM(page.ValueField().GetSafeHwnd()));
            CString shown;
            page.ValueField().GetWindowText(shown);
            EXPECT_EQ(shown, L"10.000 ft");
            // Selecting by code does not send the list's change message, so the next line sends
            // it; the page then changes the value and the label to time.
            page.ModeList().SelectItemData(CPageGPSCfgAuto::kByTime, 1);
            page.SendMessage(WM_COMMAND, MAKEWPARAM(CPageGPSCfgAuto::kModeList, CBN_SELCHANGE),
                             LPARAM(page.ModeList().GetSafeHwnd()));
            page.ValueField().GetWindowText(shown);
            EXPECT_EQ(shown, L"5");
            CString label;
            page.GetDlgItemText(CPageGPSCfgAuto::kValueLabel, label);
            EXPECT_EQ(label, Text(27043));
            // Typed with a fraction to show that seconds are cut and not rounded: 7.9 is stored as
            // 7.
            page.ValueField().SetWindowText(L"7.9");
            page.SendMessage(WM_COMMAND, MAKEWPARAM(CPageGPSCfgAuto::kValueField, EN_KILLFOCUS),
                             LPARAM(page.ValueField().GetSafeHwnd()));
            page.OnOK();
        });
    // Ten feet are 10 * 0.3048 = 3.048 metres. The distance was taken when its field lost the
    // focus and is still there after the switch to time.
    EXPECT_NEAR(profile().autoRecordDistance, 3.048, 1e-9);
    EXPECT_EQ(profile().autoRecordTime, 7);
    EXPECT_EQ(profile().autoRecordMode, CPageGPSCfgAuto::kByTime);
}

} // namespace
