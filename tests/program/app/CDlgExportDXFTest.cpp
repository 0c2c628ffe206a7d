// The drawing export's choices: the enable rules of the labels, their layers and the text height
// at both handheld screens, the choices kept through the program INI file with their defaults,
// and the drawing name that follows the DWG choice.
#include "program/app/CDlgExportDXF.h"
#include "AppTestSupport.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/ProgramIniFile.h"
#include "tests/support/Screens.h"

namespace {

class DxfOptionsTest : public AppFolderTest, public ::testing::WithParamInterface<Screen> {
protected:
    DxfOptionsTest() : AppFolderTest(GetParam()) {}
    void SetUp() override {
        AppFolderTest::SetUp();
        app.SetScreenSize(GetParam().width, GetParam().height);
        app.GetHiDpi()->InitScaling();
    }
    CQuovaleApp app;
};

bool enabled(CDialog& d, UINT id) {
    return d.GetDlgItem(id)->IsWindowEnabled();
}

TEST_P(DxfOptionsTest, LabelsLayersAndTextHeightFollowTheirChecks) {
    CDxfExportSettings settings;
    settings.Points = 0;
    settings.ID = 1;
    app.SetDxfExportSettings(settings);
    ModalResponders::AnswerDialogOfClass<CDlgExportDXF>([&](CDialog& dialog) {
        TestHarness::PumpUntilIdle();
        for (const UINT id : {CDlgExportDXF::kId, CDlgExportDXF::kDesc, CDlgExportDXF::kNote,
                              CDlgExportDXF::kElev, CDlgExportDXF::kIdLayer, CDlgExportDXF::kTextHeight})
            EXPECT_FALSE(enabled(dialog, id)) << id;
        EXPECT_EQ(TestHarness::Text(&dialog, CDlgExportDXF::kTextHeight), L"0.200000");
        TestHarness::Tap(&dialog, CDlgExportDXF::kPoints);
        EXPECT_TRUE(enabled(dialog, CDlgExportDXF::kDesc));
        EXPECT_TRUE(enabled(dialog, CDlgExportDXF::kIdLayer)) << "its label is on";
        EXPECT_FALSE(enabled(dialog, CDlgExportDXF::kDescLayer)) << "its label is off";
        EXPECT_TRUE(enabled(dialog, CDlgExportDXF::kTextHeight));
        TestHarness::Tap(&dialog, CDlgExportDXF::kId);
        EXPECT_FALSE(enabled(dialog, CDlgExportDXF::kIdLayer));
        EXPECT_FALSE(enabled(dialog, CDlgExportDXF::kTextHeight)) << "no label left";
        TestHarness::Tap(&dialog, CDlgExportDXF::kElev);
        TestHarness::PumpUntilIdle();
        harness.SavePng(ShotPath("dxf-export-options", GetParam()));
        dialog.EndDialog(IDCANCEL);
    });
    CDlgExportDXF dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(app.GetDxfExportSettings().Points, 0) << "cancel keeps the settings";
}

INSTANTIATE_TEST_SUITE_P(Screens, DxfOptionsTest, ::testing::ValuesIn(kScreens));

TEST(DxfExportSettingsTest, DefaultsAndProgramIniRoundTrip) {
    const CDxfExportSettings defaults;
    EXPECT_EQ(defaults.Points + defaults.Lines + defaults.Contours, 3);
    EXPECT_EQ(defaults.ID + defaults.Desc + defaults.Note + defaults.Elev, 0);
    EXPECT_EQ(defaults.IDLayer, L"PNT_ID");
    EXPECT_EQ(defaults.ElevLayer, L"PNT_ELEV");
    EXPECT_EQ(defaults.TextHgt, 0.2);

    const std::filesystem::path root = TestOutputPath("dxf-settings-ini");
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    const auto previous = DeviceRoot::Root();
    DeviceRoot::SetRoot(root);
    CDxfExportSettings chosen;
    chosen.Contours = 0;
    chosen.Note = 1;
    chosen.NoteLayer = L"NOTES";
    chosen.TextHgt = 0.35;
    ProgramSettings saved;
    chosen.To(saved);
    ASSERT_EQ(ProgramIniFile::Save(L"\\Pellaro.ini", saved, nullptr), 1);
    ProgramSettings loaded;
    ASSERT_EQ(ProgramIniFile::Load(L"\\Pellaro.ini", loaded, nullptr), 1);
    const CDxfExportSettings back = CDxfExportSettings::From(loaded);
    EXPECT_EQ(back.Contours, 0);
    EXPECT_EQ(back.Note, 1);
    EXPECT_EQ(back.NoteLayer, L"NOTES");
    EXPECT_EQ(back.TextHgt, 0.35);
    EXPECT_EQ(back.IDLayer, L"PNT_ID");
    DeviceRoot::SetRoot(previous);
}

TEST(DxfExportSettingsTest, DrawingNameFollowsTheDwgChoice) {
    EXPECT_EQ(CDlgExportDXF::DrawingPath(L"\\a\\site.dwg", 0), L"\\a\\site.dxf");
    EXPECT_EQ(CDlgExportDXF::DrawingPath(L"\\a\\site.DWG", 0), L"\\a\\site.dxf");
    EXPECT_EQ(CDlgExportDXF::DrawingPath(L"\\a\\site.dwg", 1), L"\\a\\site.dwg");
    EXPECT_EQ(CDlgExportDXF::DrawingPath(L"\\a\\site.dxf", 0), L"\\a\\site.dxf");
}

} // namespace
