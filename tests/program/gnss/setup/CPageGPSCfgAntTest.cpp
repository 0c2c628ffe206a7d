// The antenna page: the model's known antennas only, the mount point reset by an antenna change,
// the user-defined antenna's own fields, "TBD" for values only a connected receiver knows, and a
// receiver that refuses the antenna told once per change with its own reason.
#include "program/gnss/setup/CPageGPSCfgAnt.h"
#include "GnssSetupTestSupport.h"
#include "program/gnss/AntennaCatalogue.h"

namespace {

using Page = CPageGPSCfgAnt;

// Picks two antennas out of the real catalogue, one with fixed values and one whose values come
// from the receiver, and offers them in the model's list beside the user-defined one.
class AntennaPage : public GnssSetupTest {
protected:
    void SetUp() override {
        GnssSetupTest::SetUp();
        AntennaList& catalogue = manager.Profiles().Antennas();
        for (int i = 0; i < catalogue.Count(); ++i) {
            Antenna* a = catalogue.At(i);
            // More than one offset is required because a test starts at mount point 1 and watches
            // it fall back to 0.
            if (a->userDefined == 0 && a->valuesFromReceiver == 0 && a->OffsetCount() > 1 && !plain)
                plain = a;
            if (a->userDefined == 0 && a->valuesFromReceiver == 1 && !fromReceiver) fromReceiver = a;
        }
        ASSERT_TRUE(plain);
        // A receiver-dependent antenna of the catalogue, marked so when the catalogue has none.
        if (!fromReceiver) {
            fromReceiver = catalogue.At(catalogue.Count() - 1);
            fromReceiver->valuesFromReceiver = 1;
        }
        // No antenna is expected under the id 9999, so the list of four ids yields three entries
        // on the page.
        model().antennaIds = {plain->id, 9999, Antenna::kUserDefinedId, fromReceiver->id};
    }
    // The page is constructed inside the first function, after the test has filled the profile,
    // and the script runs while DoModal() is active.
    INT_PTR runPage(const std::function<void(Page&)>& script) {
        return run<Page>(
            [this] {
                Page page(manager);
                return page.DoModal();
            },
            script);
    }
    // Selecting an entry from code does not raise CBN_SELCHANGE in Windows, so the message a
    // user's click would cause is sent afterwards. Without it the page would not learn of the
    // choice.
    static void choose(Page& page, CComboEx& list, UINT id, int data) {
        list.SelectItemData(data, 1);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(list.GetSafeHwnd()));
    }
    static CString text(CWnd& field) {
        CString t;
        field.GetWindowText(t);
        return t;
    }
    Antenna* plain = nullptr;
    Antenna* fromReceiver = nullptr;
};

TEST_F(AntennaPage, OnlyKnownAntennasAreListedAndAChangeResetsTheMountPoint) {
    profile().antenna.model = plain->id;
    // Starting from a mount point other than 0 makes the reset by the antenna change visible.
    profile().antenna.modelOffset = 1;
    runPage([&](Page& page) {
        EXPECT_EQ(page.AntennaChoice().GetCount(), 3);
        EXPECT_TRUE(page.MountChoice().IsWindowVisible());
        EXPECT_FALSE(page.Field(Page::kMountName).IsWindowVisible());
        EXPECT_EQ(page.MountChoice().GetCount(), plain->OffsetCount());
        // A catalogue antenna shows its phase centre with one decimal in a locked field. After the
        // switch to the user-defined antenna the same field can be edited.
        EXPECT_FALSE(page.Field(Page::kPhaseCentre).IsWindowEnabled());
        EXPECT_EQ(text(page.Field(Page::kPhaseCentre)), CString(FormatText(L"%.1f", plain->ngsL1)));
        choose(page, page.AntennaChoice(), Page::kAntennaList, Antenna::kUserDefinedId);
        EXPECT_EQ(profile().antenna.modelOffset, 0);
        EXPECT_FALSE(page.MountChoice().IsWindowVisible());
        EXPECT_TRUE(page.Field(Page::kMountName).IsWindowVisible());
        EXPECT_TRUE(page.Field(Page::kPhaseCentre).IsWindowEnabled());
        page.Field(Page::kPhaseCentre).SetWindowText(L"61.5");
        // Setting the text from code moves no focus, so the notification that makes the page take
        // the value over is sent by hand.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(Page::kPhaseCentre, EN_KILLFOCUS), 0);
        page.OnOK();
    });
    EXPECT_EQ(profile().antenna.model, Antenna::kUserDefinedId);
    EXPECT_DOUBLE_EQ(profile().antenna.user0APCL1, 61.5);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(AntennaPage, ValuesOnlyAConnectedReceiverKnowsShowTBD) {
    profile().antenna.model = fromReceiver->id;
    runPage([&](Page& page) {
        for (UINT id : {Page::kPhaseCentre, Page::kVertical, Page::kHorizontal})
            EXPECT_EQ(text(page.Field(id)), L"TBD") << id;
    });
    // The profile stays the same, and only the connected driver makes the difference between "TBD"
    // and a value.
    adoptDriver();
    runPage([&](Page& page) { EXPECT_NE(text(page.Field(Page::kPhaseCentre)), L"TBD"); });
}

TEST_F(AntennaPage, ARefusedAntennaIsReportedOncePerChangeWithTheReceiversReason) {
    profile().antenna.model = plain->id;
    ScriptedDriver& d = adoptDriver();
    // Four refusals lead to two boxes. The change that meets a reason shows it, and the change
    // that gets only empty texts falls back to string 27110.
    d.antennaAnswers = {{0, L""}, {0, L"Antenna unknown to the receiver"}, {0, L""}, {0, L""}};
    runPage([&](Page& page) {
        choose(page, page.AntennaChoice(), Page::kAntennaList, Antenna::kUserDefinedId);
        choose(page, page.AntennaChoice(), Page::kAntennaList, plain->id);
        page.EndDialog(IDOK);
    });
    EXPECT_EQ(d.antennaSends, 4);
    EXPECT_EQ(boxes, (std::vector<CString>{L"Antenna unknown to the receiver", Text(27110)}));
    // A refusal does not undo the choice: the profile keeps the antenna selected last.
    EXPECT_EQ(profile().antenna.model, plain->id);
}

TEST_F(AntennaPage, WithoutAReceiverNothingIsSentAndTheFileFollows) {
    // This test goes through EditAntenna() instead of building the page, so the screens holder
    // must live throughout the call. The responder is registered first because the call blocks
    // until the dialog closes.
    CGnssSetupScreensHolder screens(manager);
    ModalResponders::AnswerDialogOfClass<Page>([](CDialog& d) {
        TestHarness::PumpUntilIdle();
        static_cast<Page&>(d).OnOK();
    });
    manager.Profiles().EditAntenna(nullptr);
    EXPECT_TRUE(boxes.empty());
    expectSettingsFileRoundTrip();
}

} // namespace
