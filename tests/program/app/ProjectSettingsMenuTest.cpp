// The settings menu's project entries through the menu services: each page or dialog runs on the
// open project, OK writes the project INI file and answers 1 so the menus close, Cancel leaves all
// as it was.
#include "StartScreensSupport.h"
#include "program/app/CPageProjJob.h"
#include "program/app/CPageSettingsMisc.h"
#include "program/points/CGroupCodeCollectDlg.h"
#include "program/points/CGroupCodeServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/ui/CMenuServices.h"

namespace {

class ProjectSettingsMenuTest : public StartScreenTest {
protected:
    void SetUp() override {
        StartScreenTest::SetUp();
        makeProject("Job1", false);
        // This device path and the host path from ini() name the same Job1 folder, so what the
        // program writes through the one is checked through the other.
        doc.GetProjectFiles().SetProjectFile(L"\\QV Projects\\Job1");
    }
    std::filesystem::path ini() const { return projects() / "Job1" / "Job1.ini"; }
    // The next dialog of class T is ended with the button.
    template <class T> static void end(UINT button) {
        // The button is captured by value because the script runs later, when the dialog is up and
        // this call has returned.
        Script<T>([button](T& d) { TestHarness::Tap(&d, int(button)); });
    }
};

TEST_F(ProjectSettingsMenuTest, OkWritesTheProjectIniAndClosesTheMenusCancelLeavesItAlone) {
    const struct {
        MenuOp op;
        std::function<void(UINT)> end;
    } cases[] = {
        {MenuOp::EditJobInfo, end<CPageProjJob>},
        {MenuOp::EditUnitsAndScale, end<CPageSettingsMisc>},
        {MenuOp::EditGroupCodes, end<CGroupCodeCollectDlg>},
    };
    for (const auto& c : cases) {
        // Each round starts without the INI file, so a file found after OK was written by this
        // entry and not by the one before. Cancel goes first because after OK the file would
        // already be there.
        std::filesystem::remove(ini());
        c.end(IDCANCEL);
        EXPECT_EQ(CMenuServices::Current().Run(c.op), 0);
        EXPECT_FALSE(std::filesystem::exists(ini()));
        c.end(IDOK);
        EXPECT_EQ(CMenuServices::Current().Run(c.op), 1);
        EXPECT_TRUE(std::filesystem::exists(ini()));
    }
    // Catches a box that came up with no script waiting for it.
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
}

TEST_F(ProjectSettingsMenuTest, ChangedJobTextsGoToTheRawFileTheProjectAndItsIni) {
    ASSERT_EQ(app.GetRawFile()->OpenAndReplay(L"\\QV Projects\\Job1\\Job1.raw", 1), 1);
    // Set in memory only, so a page that shows Ann has read the open project's settings.
    doc.GetProjectSettings().job[0] = L"Ann";
    CString shown;
    Script<CPageProjJob>([&](CPageProjJob& p) {
        // Read before the field is overwritten, and checked once the page has closed.
        shown = TestHarness::Text(&p, CPageProjJob::kFieldIds[0]);
        ::SetWindowText(::GetDlgItem(p.GetSafeHwnd(), CPageProjJob::kFieldIds[0]), L"Bob");
        TestHarness::Tap(&p, IDOK);
    });
    EXPECT_EQ(app.EditJobInfo(), 1);
    EXPECT_EQ(shown, L"Ann") << "the page starts from the project's texts";
    EXPECT_EQ(doc.GetProjectSettings().job[0], L"Bob");
    EXPECT_NE(read(ini()).find("Bob"), std::string::npos);
    EXPECT_NE(read(projects() / "Job1" / "Job1.raw").find("Crew: Bob"), std::string::npos);
}

TEST_F(ProjectSettingsMenuTest, TheAutomapListStartsFromTheCurrentCode) {
    struct Lists : CGroupCodeServices {
        int SelectAutomapCode(CString& code) override {
            // Keeps the code as it came in, then overwrites it whatever the answer is. The second
            // run is still handed TREE, so CURB from the run answered 0 did not become the current
            // code.
            codes.push_back(code);
            code = L"CURB";
            return answer;
        }
        std::vector<CString> codes;
        int answer = 0;
    } lists;
    CGroupCodeServices::Install(&lists);
    app.SetCurrentCode(L"TREE");
    EXPECT_EQ(CMenuServices::Current().Run(MenuOp::EditAutomapLibrary), 0);
    lists.answer = 1;
    EXPECT_EQ(CMenuServices::Current().Run(MenuOp::EditAutomapLibrary), 1);
    // Taken out before lists, a local, goes out of scope. The EXPECT checks above do not leave the
    // test, so a failed one still gets here.
    CGroupCodeServices::Install(nullptr);
    EXPECT_EQ(lists.codes, (std::vector<CString>{L"TREE", L"TREE"}));
}

} // namespace
