// The L-band service dialog: the rows of each service kind from the receiver's L-band record, the
// OmniSTAR beam choice with its data rate, the Solvane source, satellite and mountpoint rows and
// their limits, and the datum transformation: built-in sets shown read-only and never stored, the
// user's parameters converted between shown and stored units.
#include "program/gnss/setup/CGPSDlgLBand.h"
#include "GnssSetupTestSupport.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemCheckBox.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemEdit.h"

namespace {

using Dlg = CGPSDlgLBand;

class LBandDialog : public GnssSetupTest {
protected:
    void SetUp() override {
        GnssSetupTest::SetUp();
        profile().modelCode = 0x800008;
        manager.Profiles().FindModel(0x800008, 0);
        driver = &adoptDriver();
    }
    INT_PTR runDialog(int kind, const std::function<void(Dlg&)>& script) {
        return run<Dlg>(
            [&] {
                Dlg dialog(manager);
                return dialog.DoModalForKind(kind);
            },
            script);
    }
    static void choose(Dlg& d, COptionTreeItemComboBox* list, int value) {
        list->SelectItemData(value, 1);
        d.GetTree()->SendNotify(COptionTree::kItemChanged, list);
    }
    static CString shown(COptionTreeItemEdit* edit) { return edit->GetEditText(); }
    ScriptedDriver* driver = nullptr;
};

TEST_F(LBandDialog, OmniSTARBeamsCarryTheirDataRateAndAutoSelectHidesTheUserRows) {
    driver->lbandRead = [](ScriptedDriver& d) {
        G2DataLBandConfig& r = d.lbandConfig;
        r.RemoveAllBeams();
        r.AddBeam(L"AORE", 1539972500, 1200, L"AORE");
        r.AddBeam(L"PORH", 1535125000, 600, L"PORH");
        r.selectedBeam = 1535125000;
        r.assignedDataRate = 600;
        return 1;
    };
    const INT_PTR answer = runDialog(Dlg::kOmniSTAR, [&](Dlg& d) {
        const Dlg::Items& it = d.GetItems();
        ASSERT_TRUE(it.frequency);
        EXPECT_EQ(it.frequency->GetSelectedData(), 1535125001);
        EXPECT_FALSE(COptionTreeItem::IsShown(it.userFrequency));
        choose(d, it.frequency, 1);
        EXPECT_TRUE(COptionTreeItem::IsShown(it.userFrequency));
        EXPECT_TRUE(COptionTreeItem::IsShown(it.dataRate));
        choose(d, it.frequency, 0);
        EXPECT_FALSE(COptionTreeItem::IsShown(it.dataRate));
        d.OnOK();
    });
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(driver->lbandConfig.selectedBeam, 0.0);
    EXPECT_EQ(driver->lbandWrites, 1);
    // Another receiver model has no OmniSTAR rows; a failed read closes the dialog.
    profile().modelCode = 0x200001;
    runDialog(Dlg::kOmniSTAR, [&](Dlg& d) { EXPECT_EQ(d.GetItems().frequency, nullptr); });
    driver->lbandRead = [](ScriptedDriver&) { return 0; };
    EXPECT_EQ(runDialog(Dlg::kOmniSTAR, nullptr), IDCANCEL);
    EXPECT_EQ(runDialog(12345, nullptr), IDCANCEL);
}

TEST_F(LBandDialog, SolvaneRowsFollowTheSourceAndTheLimitsHoldWhateverTheChoice) {
    driver->lbandRead = [](ScriptedDriver& d) {
        d.lbandConfig.ipDeliveryState = 2;
        return 1;
    };
    profile().lbandSourceMP = 9;
    runDialog(Dlg::kSolvane, [&](Dlg& d) {
        const Dlg::Items& it = d.GetItems();
        EXPECT_EQ(it.source, nullptr);
        EXPECT_EQ(it.autoConnect, nullptr);
        EXPECT_EQ(it.overIP, nullptr);
    });
    driver->lbandRead = [](ScriptedDriver& d) {
        d.lbandConfig.ipDeliveryState = 0;
        return 1;
    };
    struct Case {
        int satellite;
        double frequency;
        bool passes;
    };
    for (const Case& c : {Case{319, 1540.0, false}, Case{681, 1540.0, false}, Case{400, 1524.9, false},
                          Case{400, 1560.1, false}, Case{320, 1525.0, true}}) {
        profile().lbandUserDefSatID = c.satellite;
        profile().lbandUserDefSatFreq = c.frequency;
        boxes.clear();
        const int writes = driver->lbandWrites;
        const INT_PTR answer = runDialog(Dlg::kSolvane, [&](Dlg& d) {
            EXPECT_EQ(d.GetItems().mountpoint->GetSelectedData(), 0) << "SVGNSSCOMPACT.1 when unset";
            EXPECT_FALSE(COptionTreeItem::IsShown(d.GetItems().userSatellite));
            d.OnOK();
        });
        EXPECT_EQ(answer == IDOK, c.passes) << c.satellite << "/" << c.frequency;
        EXPECT_EQ(boxes.size(), c.passes ? 0u : 1u);
        EXPECT_EQ(driver->lbandWrites - writes, c.passes ? 1 : 0);
    }
    expectSettingsFileRoundTrip();
}

TEST_F(LBandDialog, BuiltInDatumsAreShownReadOnlyAndUserValuesConvert) {
    profile().lbandDatum.mode = 2;
    profile().lbandDatum.x = 0.001;
    runDialog(Dlg::kSolvane, [&](Dlg& d) {
        const Dlg::Items& it = d.GetItems();
        COptionTreeItemEdit* x = it.datumRows[0];
        EXPECT_EQ(shown(x), CString(L"1.0000"));
        EXPECT_EQ(x->IsReadOnly(), 0);
        x->SetWindowText(L"12.5");
        choose(d, it.datum, 3);
        EXPECT_EQ(shown(x), CString(L"995.6000"));
        EXPECT_EQ(shown(it.datumRows[7]), CString(L"1997"));
        EXPECT_EQ(x->IsReadOnly(), 1);
        EXPECT_DOUBLE_EQ(profile().lbandDatum.x, 0.0125);
        choose(d, it.datum, 2);
        EXPECT_EQ(shown(x), CString(L"12.5000"));
        choose(d, it.datum, 0);
        for (COptionTreeItemEdit* row : it.datumRows)
            EXPECT_FALSE(COptionTreeItem::IsShown(row));
    });
    EXPECT_EQ(profile().lbandDatum.mode, 0);
    EXPECT_DOUBLE_EQ(profile().lbandDatum.x, 0.0125);
    // The Atlas kinds offer ETRF2000 and never the Solvane sets.
    profile().lbandDatum.mode = 3;
    runDialog(Dlg::kAtlasRTK, [&](Dlg& d) {
        EXPECT_EQ(d.GetItems().datum->GetCurSel(), -1);
        EXPECT_TRUE(d.GetItems().artk);
        choose(d, d.GetItems().datum, 7);
        EXPECT_EQ(shown(d.GetItems().datumRows[0]), CString(L"53.1000"));
    });
    EXPECT_DOUBLE_EQ(profile().lbandDatum.x, 0.0125);
}

TEST_F(LBandDialog, AnAccessCodeThatCannotReachTheReceiverIsRefused) {
    driver->lbandRead = [](ScriptedDriver& d) {
        d.lbandConfig.accessControl = L"ABC";
        return 1;
    };
    const INT_PTR answer = runDialog(Dlg::kLBAS1, [&](Dlg& d) {
        d.GetItems().accessCode->SetWindowText(L"AB\r\nC");
        d.OnOK();
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_EQ(driver->lbandConfig.accessControl, CString(L"ABC"));
        d.GetItems().accessCode->SetWindowText(L"XYZ");
        d.OnOK();
    });
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(driver->lbandConfig.accessControl, CString(L"XYZ"));
}

TEST(LBandDatum, ShownAndStoredUnitsRoundTrip) {
    structDatumTransformation d;
    d.x = 0.0521, d.rx = -0.000891, d.scale = 1.34, d.refYear = 2000, d.rxRate = -0.000081, d.zRate = -1.8;
    const auto shown = Dlg::ShownDatum(d);
    EXPECT_DOUBLE_EQ(shown[0], 52.1);
    EXPECT_DOUBLE_EQ(shown[3], -0.891);
    EXPECT_DOUBLE_EQ(shown[6], 1.34);
    EXPECT_DOUBLE_EQ(shown[7], 2000);
    EXPECT_DOUBLE_EQ(shown[10], -1.8);
    EXPECT_DOUBLE_EQ(shown[11], -0.081);
    structDatumTransformation back;
    Dlg::StoreDatum(shown, back);
    EXPECT_DOUBLE_EQ(back.x, d.x);
    EXPECT_DOUBLE_EQ(back.rxRate, d.rxRate);
    EXPECT_EQ(back.refYear, 2000);
    EXPECT_FALSE(Dlg::BuiltInDatum(2));
    const auto gda94 = Dlg::BuiltInDatum(4);
    ASSERT_TRUE(gda94);
    EXPECT_NEAR((*gda94)[3], -1.6705, 1e-12);
    EXPECT_NEAR((*gda94)[7], 1994, 0);
    EXPECT_NEAR((*gda94)[10], 11.24, 1e-12);
}

} // namespace
