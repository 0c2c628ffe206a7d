// The new project's name rules, its summary and the settings menu's working copy.
#include "program/app/CNewProjEngine.h"
#include "StartScreensSupport.h"
#include "program/app/AppServiceHandlers.h"
#include "program/app/CDlgStart.h"
#include "program/app/CNewProjNameDlg.h"
#include "program/app/CPageSettingsMisc.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/raw/CTDSRaw.h"
#include "program/ui/CMenu1Dlg.h"
#include "tests/support/GeodesyTestSupport.h"

namespace {

class CNewProjEngineTest : public StartScreenTest {
protected:
    using StartScreenTest::StartScreenTest;
    void SetUp() override {
        StartScreenTest::SetUp();
        auto* units = dynamic_cast<CSurveyUtility*>(app.UtilBase());
        ASSERT_NE(units, nullptr);
        // The two unit sets differ on purpose: set 0 gets code 1 and set 1 gets code 4. A prepared
        // engine whose own set 0 reads 4 has therefore taken its units from the application's set
        // 1.
        units->SetUnitLen(1, 0);
        units->SetUnitLen(4, 1);
        CString error;
        ASSERT_EQ(engine.Prepare(L"\\QV Projects\\", units, nullptr, &error), 1) << error.utf8();
    }
    CNewProjEngine engine;
};
using CNewProjNameShot = Shots<CNewProjEngineTest>;

TEST_F(CNewProjEngineTest, NameRulesInTheirOrder) {
    // The folder has to exist before the last two rows run. Both spellings, Taken and taken, are
    // refused, and the message repeats the name as it was typed.
    makeProject("Taken");
    const CString list = CString(CLoadStr(21531)) + L"? ' , * / | \\ . : ; \" < > ";
    struct Case {
        const wchar_t* name;
        CString error;
    };
    const Case cases[] = {
        {L"Site 1 North", CString()},
        {L"", CLoadStr(21537)},
        {L"Gel\u00E4nde", CLoadStr(21538)},
        {L"a.b", list},
        {L"a/b", list},
        {L"why?", list},
        {L"\u00E4.b", CLoadStr(21538)},
        {L"Site1 ",
         L"The project name provided ends with a space character. Please remove space character(s) "
         L"from end of project name."},
        {L"Taken", L"A project named Taken exists already."},
        {L"taken", L"A project named taken exists already."},
    };
    for (const Case& c : cases) {
        // Starts from a non-empty text, so a valid name passes only if the engine clears the error
        // itself.
        CString error = L"unset";
        EXPECT_EQ(engine.ValidateProjectName(c.name, &error), c.error.IsEmpty() ? 1 : 0)
            << CString(c.name).utf8();
        EXPECT_EQ(error, c.error) << CString(c.name).utf8();
    }
    // Without Prepare even a good name is refused with 0, and the error is emptied instead of
    // explaining why.
    CNewProjEngine unprepared;
    CString error = L"unset";
    EXPECT_EQ(unprepared.ValidateProjectName(L"Site1", &error), 0);
    EXPECT_TRUE(error.IsEmpty());
}

TEST_F(CNewProjEngineTest, PreparingStartsFromTheDefaultUnitsAndAMissingFolderFails) {
    EXPECT_EQ(engine.GetUnits().GetUnitLen(0), 4) << "set 1 of the application";
    CNewProjEngine other;
    CString error;
    EXPECT_EQ(other.Prepare(L"\\Missing", dynamic_cast<CSurveyUtility*>(app.UtilBase()), nullptr, &error), 0);
    // The message is the resource text, a space, the folder as it was passed in and a full stop.
    EXPECT_EQ(error, CString(CLoadStr(21539)) + L" \\Missing.");
    EXPECT_EQ(other.Prepare(L"\\QV Projects", nullptr, nullptr, &error), 0);
}

TEST_F(CNewProjEngineTest, TheSummaryNamesFilesOnlyWhenTheyDifferFromTheProject) {
    engine.SetProjectName(L"Site1");
    CProjectFiles& files = engine.GetProjectFiles();
    struct Case {
        const wchar_t* raw;
        const wchar_t* automap;
        bool rawShown;
        bool automapShown;
    };
    // With the project named Site1, site1.RAE and SITE1_automap.csv count as its own files, so
    // letter case is ignored and either raw extension will do. In the second row only codes.csv is
    // listed, in the third only Field.raw.
    for (const Case& c : {Case{L"site1.RAE", L"SITE1_automap.csv", false, false},
                          Case{L"Site1.raw", L"codes.csv", false, true},
                          Case{L"Field.raw", L"Site1_automap.csv", true, false}}) {
        files.SetRawFile(CString(L"\\QV Projects\\Site1\\") + c.raw);
        files.SetAutomapFile(CString(L"\\QV Projects\\Site1\\") + c.automap);
        files.SetUseTemplateFlag(0);
        const CString summary = engine.GetSummary();
        EXPECT_EQ(summary.Find(CString(L"Raw file: ") + c.raw) >= 0, c.rawShown) << summary.utf8();
        EXPECT_EQ(summary.Find(CString(L"Automap: ") + c.automap) >= 0, c.automapShown) << summary.utf8();
        // Units and system appear in each row, whatever the file names are. The unit is code 4,
        // which the engine has held since SetUp prepared it.
        EXPECT_GE(summary.Find(L"Units: US survey feet"), 0);
        EXPECT_GE(summary.Find(L"System: UTM83-11"), 0);
    }
}

// A new project in US feet on California zone 5: the summary names both, and once the system is
// applied the application's engine converts on it in metres, as cs2cs gives them.
TEST_F(CNewProjEngineTest, ANewProjectInUsFeetOnAUsFeetSystem) {
    const geodesytest::FeetSystem& system = geodesytest::kUsFeetSystem;
    // Made first so that the folder exists when CS-MAP is pointed at it. The path given to
    // CS_altdr is a device path, and this is the same folder on the host.
    std::filesystem::create_directories(folder / "device" / "mapping");
    ASSERT_EQ(CS_altdr("\\mapping\\"), 0);
    // Set before Prepare, because the test never passes the key to the new engine directly. The
    // summary and the converted coordinates can only get it from the application's settings.
    app.Settings().datumHorz = CString(system.key);
    AppServiceHandlers handlers(app);
    // A fresh engine is used since the fixture's own was prepared in SetUp, before the setting
    // above was changed.
    CNewProjEngine project;
    CString error;
    ASSERT_EQ(
        project.Prepare(L"\\QV Projects\\", dynamic_cast<CSurveyUtility*>(app.UtilBase()), nullptr, &error),
        1);
    EXPECT_EQ(project.GetUnits().GetUnitLen(0), 4);
    const CString summary = project.GetSummary();
    EXPECT_GE(summary.Find(CLoadStr(15926)), 0) << summary.utf8();
    EXPECT_GE(summary.Find(CString(system.key)), 0) << summary.utf8();
    ASSERT_EQ(project.ApplyCoordSys(), 1);
    EXPECT_EQ(app.GetEngine()->GetProjectKey(), CString(system.key));
    geodesytest::ExpectPlaceInMetres(*app.GetEngine(), system);
    // Releases what CS-MAP holds, as the counterpart of the CS_altdr call at the start.
    CS_recvr();
}

// The units page is closed with OK in both passes, so only the way the menu around it is left
// decides. Cancel must leave code 1 in the engine, OK must bring in code 4 and show it in the
// summary.
TEST_F(CNewProjEngineTest, TheSettingsMenuKeepsUnitsOnlyOnOk) {
    for (const int ok : {0, 1}) {
        SCOPED_TRACE(ok);
        // SetUp leaves code 4 here, the very value the page is about to choose. Going back to 1
        // makes a change visible and gives both passes the same start.
        engine.GetUnits().SetUnitLen(1, 0);
        CNewProjNameDlg names;
        names.SetEngine(&engine);
        CString summary;
        Script<CNewProjNameDlg>([&](CNewProjNameDlg& d) {
            // The menu is answered twice: this script picks entry 0, which opens the units page,
            // and the next one for the same class closes the menu when it comes back. All of them
            // are set up before the tap, because the tap runs these dialogs before it returns.
            Script<CMenu1Dlg>([](CMenu1Dlg& menu) { menu.Select(0); });
            Script<CPageSettingsMisc>([](CPageSettingsMisc& page) {
                EXPECT_EQ(page.GetLengthUnit(), 1);
                selectChoice(page, CPageSettingsMisc::kLengthFamily, 2);
                TestHarness::Tap(&page, IDOK);
            });
            Script<CMenu1Dlg>([ok](CMenu1Dlg& menu) { TestHarness::Tap(&menu, ok ? IDOK : IDCANCEL); });
            TestHarness::Tap(&d, CXGDialog::kThirdButton);
            // Read while the name dialog is still open, after the menu has closed, so it shows
            // whether the summary was rebuilt.
            summary = d.GetSummaryText();
            TestHarness::Tap(&d, IDCANCEL);
        });
        names.DoModal();
        // Nothing may be left unanswered; otherwise the dialogs did not open in the scripted order
        // and the checks below would mean little.
        EXPECT_TRUE(ModalResponders::Unanswered().empty());
        EXPECT_EQ(engine.GetUnits().GetUnitLen(0), ok ? 4 : 1);
        EXPECT_EQ(summary.Find(L"US survey feet") >= 0, ok == 1);
    }
}

// One run of the dialog covers both outcomes. The first OK is refused with a message and puts the
// focus back on the name, the second passes the rules, asks about the template and closes the
// dialog.
TEST_F(CNewProjEngineTest, AnInvalidNameKeepsTheDialogAndAValidOneEndsIt) {
    CNewProjNameDlg names;
    names.SetEngine(&engine);
    std::vector<CString> messages;
    Script<CNewProjNameDlg>([&](CNewProjNameDlg& d) {
        ::SetFocus(::GetDlgItem(d.GetSafeHwnd(), CNewProjNameDlg::kName));
        TestHarness::TypeText(L"a.b");
        // Prepared ahead of the tap, since the message box opens and has to be answered while the
        // tap is still running.
        answerPrompt(1, &messages);
        TestHarness::Tap(&d, IDOK);
        EXPECT_EQ(TestHarness::FocusId(), int(CNewProjNameDlg::kName));
        ::SetWindowText(::GetDlgItem(d.GetSafeHwnd(), CNewProjNameDlg::kName), L"Site1");
        answerPrompt(0, &messages);
        TestHarness::Tap(&d, IDOK);
    });
    EXPECT_EQ(names.DoModal(), IDOK);
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
    ASSERT_EQ(messages.size(), 2u) << "the rule's text, then the missing template";
    // Comparing the first ten characters is enough to recognise the rule's text without repeating
    // the character list after it.
    EXPECT_EQ(messages[0].Left(10), CString(CLoadStr(21531)).Left(10));
    EXPECT_EQ(engine.GetProjectName(), L"Site1");
}

TEST_P(CNewProjNameShot, NameAndSummary) {
    CNewProjNameDlg names;
    names.SetEngine(&engine);
    CString typed;
    Script<CNewProjNameDlg>([&](CNewProjNameDlg& d) {
        ::SetFocus(::GetDlgItem(d.GetSafeHwnd(), CNewProjNameDlg::kName));
        TestHarness::TypeText(L"Site1");
        ::SetFocus(::GetDlgItem(d.GetSafeHwnd(), CNewProjNameDlg::kSummary));
        TestHarness::PumpUntilIdle();
        shot("new-project-name", d);
        // Copied out here because the edit field is gone once Cancel has closed the dialog.
        typed = TestHarness::Text(&d, CNewProjNameDlg::kName);
        TestHarness::Tap(&d, IDCANCEL);
    });
    names.DoModal();
    EXPECT_EQ(typed, L"Site1");
}

// A TEST_P body runs only for the parameters listed here, so a screen size added to kScreens gets
// its own picture.
INSTANTIATE_TEST_SUITE_P(Screens, CNewProjNameShot, ::testing::ValuesIn(kScreens));

} // namespace

namespace {

// Follows one crew name from the engine to three places: the ini file, the document's job settings
// and the notes in the raw file. The application's set 0 was given code 1 in SetUp, so reading 4
// afterwards shows that the project's units replaced it.
TEST_F(CNewProjEngineTest, CreatingTheProjectWritesItsIniAndTheJobNotesIntoItsOwnRawFile) {
    engine.SetProjectName(L"Site2");
    engine.GetJob().crewMembers = L"Ann";
    engine.GetUnits().SetUnitLen(4, 0);
    ASSERT_EQ(doc.CreateProject(engine), 1);
    const auto site = projects() / "Site2";
    const std::string ini = read(site / "Site2.ini");
    EXPECT_NE(ini.find("CrewMembers=Ann"), std::string::npos) << ini;
    EXPECT_EQ(doc.GetProjectSettings().job[0], L"Ann");
    EXPECT_EQ(app.UtilBase()->GetUnitLen(0), 4) << "the new project's units";
    const std::string notes = read(site / "Site2.raw");
    EXPECT_NE(notes.find("Crew: Ann"), std::string::npos) << notes;
    // The application must now write to the new project's raw file. This is the device path of the
    // file read through the host path above.
    EXPECT_EQ(app.GetRawFile()->GetPath(), L"\\QV Projects\\Site2\\Site2.raw");
}

// Opens the name dialog twice from one start screen. The cancelled attempt keeps the start screen
// open and changes the caption of its leave button; the second ends it with kResultNew and a path
// made of the projects folder, the name and a closing backslash.
TEST_F(CNewProjEngineTest, TheProjectManagerHandsANewNameBackAndACancelRenamesLeaving) {
    CDlgStart start;
    start.SetProjectsFolder(L"\\QV Projects\\");
    CString leave;
    Script<CDlgStart>([&](CDlgStart& s) {
        Script<CNewProjNameDlg>([](CNewProjNameDlg& d) { TestHarness::Tap(&d, IDCANCEL); });
        TestHarness::Tap(&s, CDlgStart::kNewProject);
        leave = TestHarness::Text(&s, IDCANCEL);
        // Registered only after the first name dialog is done, so each tap on the new project
        // button meets exactly one script.
        Script<CNewProjNameDlg>([](CNewProjNameDlg& d) {
            ::SetFocus(::GetDlgItem(d.GetSafeHwnd(), CNewProjNameDlg::kName));
            TestHarness::TypeText(L"Site3");
            answerPrompt(0);
            TestHarness::Tap(&d, IDOK);
        });
        TestHarness::Tap(&s, CDlgStart::kNewProject);
    });
    EXPECT_EQ(start.Run(&engine, 0), CDlgStart::kResultNew);
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
    EXPECT_EQ(leave, CString(CLoadStr(15026)));
    EXPECT_EQ(start.GetProjectName(), L"Site3");
    EXPECT_EQ(start.GetProjectPath(), L"\\QV Projects\\Site3\\");
}

} // namespace
