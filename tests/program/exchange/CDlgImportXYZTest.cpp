// The coordinate import dialog at both handheld screens: its preset choices, OK enabled only once a
// file is chosen, and OK importing with the chosen layout, delimiter, role and overwrite flag.
#include "../ui/DialogTestSupport.h"
#include "ImportTestSupport.h"

#include "platform/framework/TestHarness.h"
#include "program/exchange/coords/CDlgImportXYZ.h"
#include "program/ui/CPrompt.h"

namespace {

// Runs the import dialog as a real modal at each screen in kScreens, against files in a temporary
// folder that stands in as the device's root. DoModal does not return until something closes the
// dialog, so the test registers its responders first, works the controls inside them, and checks
// imports after the call returns. Imported points and their roles end up in imports, which the
// test hands over with SetTargets.
class ImportDialogTest : public ::testing::TestWithParam<Screen> {
protected:
    ImportDialogTest() : harness(GetParam().width, GetParam().height, GetParam().dpi) {
        // mkdtemp overwrites the XXXXXX in place, so the pattern must be a writable string, and
        // root can take the folder's name only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "pl-importdlg-XXXXXX").string();
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        DeviceRoot::SetRoot(root);
        OpenResources();
        CPointIdServices::Install(&ids);
        ModalResponders::SetEndUnanswered(true);
    }
    // The responders, the id services and the unanswered setting are reached through static calls
    // and would leak into the next test. Install(nullptr) runs while ids still exists, because
    // members are destroyed after this body. remove_all takes an error code so that a failed
    // cleanup does not throw out of a destructor.
    ~ImportDialogTest() override {
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
        CPointIdServices::Install(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // Reads the item data of the selected entry, not its index, so the checks hold whatever order
    // the list has.
    static int selected(CDialog& d, UINT id) {
        auto* box = static_cast<CComboEx*>(d.GetDlgItem(id));
        return int(box->GetItemData(box->GetCurSel()));
    }

    TestHarness harness;
    DialogTestApp app;
    std::filesystem::path root;
    StoredImports imports;
    NextIds ids;
};

TEST_P(ImportDialogTest, OkImportsTheChosenFileWithTheChosenLayout) {
    std::ofstream(root / "pts.txt") << "1 10 20 5 EP:edge\n1 11 21 6\n";
    // Point 1 exists beforehand, so the first line is already a duplicate and the second line
    // another. With overwrite on, both are stored: the count is 2 and the elevation goes to 5,
    // then 6.
    imports.stored["1"] = Pnt();
    std::vector<CString> messages;
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        messages.push_back(static_cast<CPrompt&>(d).GetMessageText());
        d.EndDialog(1);
    });
    ModalResponders::AnswerDialogOfClass<CDlgImportXYZ>([&](CDialog& dialog) {
        auto& d = static_cast<CDlgImportXYZ&>(dialog);
        TestHarness::PumpUntilIdle();
        EXPECT_EQ(selected(d, CDlgImportXYZ::kRole), CCoordImport::kDefaultRole);
        EXPECT_EQ(selected(d, CDlgImportXYZ::kFormat), CCoordImport::kSimple);
        EXPECT_EQ(selected(d, CDlgImportXYZ::kDelimiter), 0);
        EXPECT_EQ(d.IsDlgButtonChecked(CDlgImportXYZ::kWriteRaw), BST_CHECKED);
        EXPECT_FALSE(d.GetFooterButton(IDOK)->IsWindowEnabled()) << "no file yet";
        d.SetPath(L"\\pts.txt");
        EXPECT_TRUE(d.GetFooterButton(IDOK)->IsWindowEnabled());
        static_cast<CComboEx*>(d.GetDlgItem(CDlgImportXYZ::kDelimiter))->SetCurSel(1);
        // SetCurSel takes an index while the role is the entry's item data: entry 0 is expected to
        // give role 1, recorded once for each of the two lines.
        static_cast<CComboEx*>(d.GetDlgItem(CDlgImportXYZ::kRole))->SetCurSel(0);
        d.CheckDlgButton(CDlgImportXYZ::kOverwrite, BST_CHECKED);
        TestHarness::PumpUntilIdle();
        harness.SavePng(ShotPath("coordinate-import", GetParam()));
        TestHarness::Tap(&d, IDOK);
    });
    CDlgImportXYZ dialog;
    dialog.SetFolder(L"\\");
    dialog.SetTargets(&imports, nullptr, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetStoredCount(), 2);
    EXPECT_EQ(imports.stored["1"].elev, 6.0) << "overwritten by the second line";
    EXPECT_EQ(imports.roles, (std::vector<int>{1, 1}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].Find(L"2"), -1) << messages[0].narrow();
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, ImportDialogTest, ::testing::ValuesIn(kScreens));

} // namespace
