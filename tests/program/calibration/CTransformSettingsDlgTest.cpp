// The calibration's settings dialogs and the point choice, driven by taps and typing: what each
// type shows, the Helmert units, an untouched OK that keeps every parameter bit for bit, the
// scale reference, the questions, the total-station fit and the point choice's range field.
#include "program/calibration/CTransformSettingsDlg.h"
#include "CalibrationScreenSupport.h"
#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "platform/framework/VirtualKeys.h"
#include "program/calibration/CTransformSelectDlg.h"
#include "program/calibration/CTransformSettingsRTSDlg.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemCheckBox.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CgPoint.h"
#include "tests/support/Screens.h"
#include "tests/support/ShownTexts.h"

#include <array>
#include <filesystem>

namespace {

class SettingsServices : public FakeCalibrationServices {
public:
    int IsReceiverActive() override { return receiver; }
    CgPoint* BrowseProjectPoint() override { return browsed; }
    int receiver = 0;
    CgPoint* browsed = nullptr;
};

class TransformSettingsTest : public CalibrationScreenTest<SettingsServices> {
protected:
    explicit TransformSettingsTest(const Screen& screen = kQuarterVga) : CalibrationScreenTest(screen) {}
    void SetUp() override {
        CalibrationScreenTest::SetUp();
        ModalResponders::SetEndUnanswered(true);
    }
    void TearDown() override {
        ModalResponders::SetEndUnanswered(false);
        CalibrationScreenTest::TearDown();
    }
    // Runs the dialog class with the script, which ends it; Cancel when it did not.
    template <class D> void script(const std::function<void(D&)>& run) {
        ModalResponders::AnswerDialogOfClass<D>([run](CDialog& d) {
            TestHarness::PumpUntilIdle();
            run(static_cast<D&>(d));
            if (d.GetSafeHwnd() && d.IsWindowVisible()) d.EndDialog(IDCANCEL);
        });
    }
    // Typed into a row; the next tap elsewhere commits it.
    static void type(COptionTree* tree, COptionTreeItem* item, const CString& text) {
        ASSERT_TRUE(item);
        tapItem(tree, item);
        static_cast<COptionTreeItemEdit*>(item)->SetSel(0, -1);
        TestHarness::TypeText(text);
        TestHarness::PumpUntilIdle();
    }
    int rawNotes() {
        int n = 0;
        for (const std::string& line : RawLines())
            n += line.find("Local Transformation") != std::string::npos ? 1 : 0;
        return n;
    }
    void addGnssPairs() {
        const double positions[3][3] = {
            {34.50, -117.50, 300.0}, {34.51, -117.49, 310.0}, {34.505, -117.51, 305.0}};
        for (const auto& p : positions) {
            double x, y, z;
            Grid(p[0], p[1], p[2], x, y, z);
            CCtrlPnt pair;
            pair.Lat = p[0], pair.Lon = p[1], pair.Ellipsoid_Elv = p[2];
            pair.Local_X = x + 100.0, pair.Local_Y = y - 50.0, pair.Local_Z = z + 2.0;
            calibration->GnssControl.Add(&pair, 0);
        }
    }

    SettingsServices& settingsServices = screenServices;
};

TEST_F(TransformSettingsTest, EachTypeShowsItsSectionAndTheSimilarityIsFittedAtOnce) {
    addGnssPairs();
    calibration->Type = CTransform::kTypeHelmert;
    script<CTransformSettingsDlg>([&](CTransformSettingsDlg& d) {
        EXPECT_EQ(d.GetHelmertSection()->IsHidden(), 0);
        EXPECT_EQ(d.GetSimilaritySection()->IsHidden(), 1);
        choose(d.GetTree(), d.GetTypeChoice(), CTransform::kTypeSimilarity);
        EXPECT_EQ(d.GetSimilaritySection()->IsHidden(), 0);
        EXPECT_EQ(d.GetHelmertSection()->IsHidden(), 1);
        EXPECT_NEAR(d.GetSimilarity().TransX - d.GetSimilarity().OriginX, 100.0, 0.01) << "fitted at once";
        EXPECT_EQ(d.FindRow(CLoadStr(35626))->IsReadOnly(), 1) << "fitted values are read-only";
        EXPECT_EQ(d.GetMethodChoice()->GetCount(), 2) << "no GNSS method without a receiver";
        TestHarness::Tap(&d, IDOK);
    });
    UseRaw();
    settingsServices.raw = &raw;
    CTransformSettingsDlg dialog;
    EXPECT_EQ(dialog.Run(calibration.get()), IDOK);
    EXPECT_EQ(calibration->Type, CTransform::kTypeSimilarity);
    EXPECT_NEAR(calibration->Similarity.TransX - calibration->Similarity.OriginX, 100.0, 0.01);
    EXPECT_EQ(rawNotes(), 1) << "a change is recorded";
}

TEST_F(TransformSettingsTest, HelmertUnitsReachFullPrecisionAndAnUntouchedOkKeepsEveryBit) {
    calibration->Type = CTransform::kTypeHelmert;
    calibration->Helmert.Tx = 0.123456789012345;
    calibration->ScaleModel.ScaleGrid = 0.99987654321987;
    calibration->Similarity.Rotation = 12.3456789012345;
    calibration->Similarity.OriginX = 1234.567890123456;
    const CTransHelmert helmert = calibration->Helmert;
    const CTransScale scale = calibration->ScaleModel;
    const CTransSimilarity similarity = calibration->Similarity;
    UseRaw();
    settingsServices.raw = &raw;
    script<CTransformSettingsDlg>([](CTransformSettingsDlg& d) { TestHarness::Tap(&d, IDOK); });
    CTransformSettingsDlg untouched;
    ASSERT_EQ(untouched.Run(calibration.get()), IDOK);
    EXPECT_EQ(calibration->Helmert.Tx, helmert.Tx);
    EXPECT_EQ(calibration->ScaleModel.ScaleGrid, scale.ScaleGrid);
    EXPECT_EQ(calibration->Similarity.Rotation, similarity.Rotation);
    EXPECT_EQ(calibration->Similarity.OriginX, similarity.OriginX);
    EXPECT_TRUE(std::filesystem::exists(root / "job.loc")) << "the file is saved";
    EXPECT_EQ(rawNotes(), 0) << "nothing was touched";

    script<CTransformSettingsDlg>([](CTransformSettingsDlg& d) {
        type(d.GetTree(), d.FindRow(L"Tx (mm)"), L"12.3");
        type(d.GetTree(), d.FindRow(L"Rx CCW (mas)"), L"1.5");
        type(d.GetTree(), d.FindRow(L"Scale (ppb)"), L"2.5");
        TestHarness::Tap(&d, IDOK);
    });
    CTransformSettingsDlg edited;
    ASSERT_EQ(edited.Run(calibration.get()), IDOK);
    EXPECT_DOUBLE_EQ(calibration->Helmert.Tx, 0.0123);
    EXPECT_DOUBLE_EQ(calibration->Helmert.Rx, 1.5 / 3600000.0);
    EXPECT_DOUBLE_EQ(calibration->Helmert.Scale, 2.5e-9);
    EXPECT_EQ(calibration->Helmert.Ty, 0.0) << "the rows not typed in stay";
    EXPECT_EQ(rawNotes(), 1);
}

// An entered length, angle or number typed as a text that is not one is refused with the reader's
// box: the value keeps every bit and its row shows it again.
TEST_F(TransformSettingsTest, AnUnreadableEnteredLengthOrAngleOrNumberKeepsItsValue) {
    calibration->Type = CTransform::kTypeSimilarity;
    calibration->Similarity.OriginY = 1234.567890123456;
    calibration->Similarity.Rotation = 12.3456789012345;
    calibration->Similarity.Scale = 1.0000123456789;
    const CTransSimilarity similarity = calibration->Similarity;
    UseRaw();
    settingsServices.raw = &raw;
    constexpr UINT kOriginNorth = 35623, kRotation = 35627, kScale = 35628, kEnteredSource = 0;
    std::vector<CString> refusedRows;
    CPrompt::InstallAsAppMessageBox(true); // the reader's box is a prompt, recorded
    script<CTransformSettingsDlg>([&](CTransformSettingsDlg& d) {
        choose(d.GetTree(), d.GetCalculateChoice(), kEnteredSource);
        for (UINT caption : {kOriginNorth, kRotation, kScale}) {
            auto* row = static_cast<COptionTreeItemEdit*>(d.FindRow(CLoadStr(caption)));
            ASSERT_TRUE(row);
            const CString shown = row->GetEditText();
            boxes.clear();
            type(d.GetTree(), row, L"12x4");
            tapItem(d.GetTree(), d.GetCalculateChoice()); // the row is left
            if (boxes.size() == 1 && row->GetEditText() == shown) refusedRows.push_back(CLoadStr(caption));
        }
        TestHarness::Tap(&d, IDOK);
    });
    CTransformSettingsDlg dialog;
    ASSERT_EQ(dialog.Run(calibration.get()), IDOK);
    CPrompt::InstallAsAppMessageBox(false);
    EXPECT_EQ(refusedRows,
              (std::vector<CString>{CLoadStr(kOriginNorth), CLoadStr(kRotation), CLoadStr(kScale)}));
    EXPECT_EQ(calibration->Similarity.OriginY, similarity.OriginY);
    EXPECT_EQ(calibration->Similarity.Rotation, similarity.Rotation);
    EXPECT_EQ(calibration->Similarity.Scale, similarity.Scale);
}

TEST_F(TransformSettingsTest, TheScaleReferenceComesFromAPointWithAGeodeticPosition) {
    CgPoint plain, measured;
    measured.SetGeodetic(34.5, -117.5, 300.0, 0, 0, 0);
    calibration->ScaleModel.Latitude = 10.0;
    script<CTransformSettingsDlg>([&](CTransformSettingsDlg& d) {
        choose(d.GetTree(), d.GetMethodChoice(), 1);
        ASSERT_EQ(d.GetPointAction()->IsHidden(), 0);
        settingsServices.browsed = &plain;
        tapItem(d.GetTree(), d.GetPointAction());
        EXPECT_EQ(boxes, (std::vector<CString>{CLoadStr(35634)}));
        EXPECT_DOUBLE_EQ(d.GetScale().Latitude, 10.0) << "unchanged";
        settingsServices.browsed = &measured;
        tapItem(d.GetTree(), d.GetPointAction());
        EXPECT_DOUBLE_EQ(d.GetScale().Latitude, 34.5);
        EXPECT_EQ(d.FindRow(CLoadStr(35642))->IsReadOnly(), 1);
        TestHarness::Tap(&d, IDOK);
    });
    CTransformSettingsDlg dialog;
    dialog.Run(calibration.get());
    EXPECT_DOUBLE_EQ(calibration->ScaleModel.Latitude, 34.5);

    calibration->ScaleModel.Method = 0;
    script<CTransformSettingsDlg>([](CTransformSettingsDlg& d) { TestHarness::Tap(&d, IDOK); });
    CTransformSettingsDlg factors;
    factors.Run(calibration.get());
    EXPECT_EQ(calibration->ScaleModel.Latitude, 0.0) << "entered factors keep no reference";

    settingsServices.receiver = 1;
    script<CTransformSettingsDlg>(
        [](CTransformSettingsDlg& d) { EXPECT_EQ(d.GetMethodChoice()->GetCount(), 3); });
    CTransformSettingsDlg withReceiver;
    withReceiver.Run(calibration.get());
}

TEST_F(TransformSettingsTest, CancelAfterATapAsksFirst) {
    answers = {0};
    script<CTransformSettingsDlg>([&](CTransformSettingsDlg& d) {
        TestHarness::Tap(&d, IDCANCEL);
        EXPECT_TRUE(boxes.empty()) << "untouched: no question";
    });
    CTransformSettingsDlg quiet;
    EXPECT_EQ(quiet.Run(calibration.get()), IDCANCEL);
    script<CTransformSettingsDlg>([&](CTransformSettingsDlg& d) {
        tapItem(d.GetTree(), d.FindRow(CLoadStr(35642)));
        TestHarness::Tap(&d, IDCANCEL);
        EXPECT_EQ(boxes, (std::vector<CString>{CLoadStr(35635)}));
        EXPECT_TRUE(d.IsWindowVisible()) << "a no keeps the dialog";
    });
    CTransformSettingsDlg asked;
    asked.Run(calibration.get());
}

TEST_F(TransformSettingsTest, TheTotalStationFitFollowsItsScaleCheck) {
    CTransformSettingsRTSDlg missing;
    EXPECT_EQ(missing.Run(nullptr, &calibration->RtsControl), 3);
    CTransControl pairs;
    for (auto [sx, sy, lx, ly] :
         {std::array<double, 4>{0, 0, 10, 20}, {100, 0, 110.02, 20}, {0, 100, 10, 120.02}}) {
        CCtrlPnt pair = GridPair(L"P", sx, sy, 0, lx, ly, 0);
        pairs.Add(&pair, 1);
    }
    CTransSimilarity similarity;
    similarity.Reset(1);
    similarity.CalculateScale = 0;
    script<CTransformSettingsRTSDlg>([&](CTransformSettingsRTSDlg& d) {
        tapItem(d.GetTree(), d.GetScaleCheck());
        TestHarness::Tap(&d, IDOK);
    });
    CTransformSettingsRTSDlg dialog;
    EXPECT_EQ(dialog.Run(&similarity, &pairs), IDOK);
    EXPECT_EQ(similarity.CalculateScale, 1);
    EXPECT_NEAR(similarity.Scale, 1.0002, 1e-6) << "refitted with the scale";
}

TEST_F(TransformSettingsTest, ThePointChoiceRangeFollowsItsCheck) {
    script<CTransformSelectDlg>([](CTransformSelectDlg& d) {
        CWnd* range = d.GetDlgItem(CTransformSelectDlg::kRange);
        EXPECT_FALSE(range->IsWindowEnabled());
        TestHarness::Tap(&d, CTransformSelectDlg::kRangePoints);
        EXPECT_TRUE(range->IsWindowEnabled());
        TestHarness::Tap(&d, CTransformSelectDlg::kRange);
        TestHarness::TypeText(L"1-20");
        TestHarness::Tap(&d, CTransformSelectDlg::kRangePoints);
        CString text;
        range->GetWindowText(text);
        EXPECT_TRUE(text.IsEmpty()) << "clearing the check empties the range";
        TestHarness::Tap(&d, CTransformSelectDlg::kRangePoints);
        TestHarness::Tap(&d, CTransformSelectDlg::kRange);
        TestHarness::TypeText(L"5-9");
        TestHarness::Tap(&d, CTransformSelectDlg::kRawFilePoints);
        TestHarness::Tap(&d, IDOK);
    });
    CTransformSelectDlg dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.UsesRawFilePoints(), 1);
    EXPECT_EQ(dialog.UsesRange(), 1);
    EXPECT_EQ(dialog.GetRange(), L"5-9");
}

using TransformSettingsShot = Shots<TransformSettingsTest>;

TEST_P(TransformSettingsShot, TheParametersOfASimilarity) {
    calibration->Type = CTransform::kTypeSimilarity;
    std::vector<CString> settings, choices;
    script<CTransformSettingsDlg>([&](CTransformSettingsDlg& d) {
        harness.SavePng(ShotPath("calibration-settings", GetParam()));
        settings = ShownTexts(d.GetSafeHwnd());
    });
    CTransformSettingsDlg dialog;
    dialog.Run(calibration.get());
    script<CTransformSelectDlg>([&](CTransformSelectDlg& d) {
        harness.SavePng(ShotPath("calibration-select", GetParam()));
        choices = ShownTexts(d.GetSafeHwnd());
    });
    CTransformSelectDlg select;
    select.DoModal();
    EXPECT_FALSE(settings.empty());
    EXPECT_FALSE(choices.empty());
    EXPECT_EQ(calibration->Type, CTransform::kTypeSimilarity) << "looking changes nothing";
}

INSTANTIATE_TEST_SUITE_P(Screens, TransformSettingsShot, ::testing::ValuesIn(kScreens));

} // namespace
