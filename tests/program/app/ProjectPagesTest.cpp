// The units and scale page (family, form and precision follow each other) and the job page (one
// change writes all eight notes, none writes none).
#include "StartScreensSupport.h"
#include "program/app/CPageProjJob.h"
#include "program/app/CPageSettingsMisc.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/computation/TscStat.h"
#include "tests/support/ShownTexts.h"

namespace {

// Gives the tests direct access to the application's own units, so they can set the starting
// values and later see whether a page changed them.
class ProjectPagesTest : public StartScreenTest {
protected:
    using StartScreenTest::StartScreenTest;
    // The reference is to the live object, not a copy. The application's utility object must be a
    // CSurveyUtility, since the result of the cast is dereferenced directly.
    CSurveyUtility& units() { return *dynamic_cast<CSurveyUtility*>(app.UtilBase()); }
};
using ProjectPagesShot = Shots<ProjectPagesTest>;

TEST_F(ProjectPagesTest, FamilyFormAndPrecisionFollowEachOther) {
    // The last argument picks the set of values: 0 for those in use, 1 for the defaults that a new
    // project takes.
    units().SetUnitLen(1, 0);
    units().SetPrecLen(3, 0);
    units().SetUnitAng(8, 0);
    CPageSettingsMisc page;
    // A copy, so that the page's result and the application's untouched units can be compared at
    // the end.
    CSurveyUtility settings = units();
    page.Load(CPageSettingsMisc::kModeNewProject, 0, &settings);
    // Registered before DoModal and run while the page is up. It has to close the page itself, or
    // DoModal would not return.
    Script<CPageSettingsMisc>([&](CPageSettingsMisc& p) {
        EXPECT_FALSE(p.GetDlgItem(CPageSettingsMisc::kLengthForm)->IsWindowEnabled())
            << "metres have one form";
        selectChoice(p, CPageSettingsMisc::kLengthFamily, 2); // US survey feet
        // Choosing the family also picks a form and a precision for it, without a separate
        // selection in those lists.
        EXPECT_EQ(choiceData(p, CPageSettingsMisc::kLengthForm), 4);
        EXPECT_EQ(choiceData(p, CPageSettingsMisc::kLengthPrecision), 2);
        selectChoice(p, CPageSettingsMisc::kLengthForm, 1); // to a sixteenth
        // The fraction settles the precision, so the list is locked and shows 1/16 instead of a
        // number of decimals.
        EXPECT_FALSE(p.GetDlgItem(CPageSettingsMisc::kLengthPrecision)->IsWindowEnabled());
        EXPECT_EQ(TestHarness::Text(&p, CPageSettingsMisc::kLengthPrecision), L"1/16");
        selectChoice(p, CPageSettingsMisc::kAngleFamily, 1); // gons
        EXPECT_FALSE(p.GetDlgItem(CPageSettingsMisc::kAngleFormat)->IsWindowEnabled());
        // Going to gons and back has to restore the angle's unit: it is 8 at the start and 8 again
        // after OK.
        selectChoice(p, CPageSettingsMisc::kAngleFamily, 0);
        EXPECT_EQ(p.GetDlgItem(CPageSettingsMisc::kAngleFormat)->SendMessage(CB_GETCOUNT), 3);
        ::SetFocus(::GetDlgItem(p.GetSafeHwnd(), CPageSettingsMisc::kScale));
        ::SetWindowText(::GetDlgItem(p.GetSafeHwnd(), CPageSettingsMisc::kScale), L"0.9996");
        ::SetFocus(::GetDlgItem(p.GetSafeHwnd(), CPageSettingsMisc::kDirection));
        // The scale is taken over when its field loses the focus, so the messages must be handled
        // before the text is read. 0.9996 is then shown with ten decimals.
        TestHarness::PumpUntilIdle();
        EXPECT_EQ(TestHarness::Text(&p, CPageSettingsMisc::kScale), L"0.9996000000");
        // Zero, a negative number and text that is no number are each refused, and the last valid
        // scale comes back.
        for (const wchar_t* refused : {L"0", L"-1", L"abc"}) {
            ::SetFocus(::GetDlgItem(p.GetSafeHwnd(), CPageSettingsMisc::kScale));
            ::SetWindowText(::GetDlgItem(p.GetSafeHwnd(), CPageSettingsMisc::kScale), refused);
            ::SetFocus(::GetDlgItem(p.GetSafeHwnd(), CPageSettingsMisc::kDirection));
            TestHarness::PumpUntilIdle();
            EXPECT_EQ(TestHarness::Text(&p, CPageSettingsMisc::kScale), L"0.9996000000")
                << CString(refused).utf8();
        }
        TestHarness::Tap(&p, IDOK);
    });
    ASSERT_EQ(page.DoModal(), IDOK);
    page.ApplyTo(&settings);
    // The family at index 2 set the unit to 4, and the form at index 1 then turned it into 5.
    EXPECT_EQ(settings.GetUnitLen(0), 5);
    EXPECT_EQ(settings.GetPrecLen(0), CPageSettingsMisc::kSixteenth);
    EXPECT_EQ(settings.GetUnitAng(0), 8);
    EXPECT_DOUBLE_EQ(settings.GetScale(0), 0.9996);
    EXPECT_EQ(units().GetUnitLen(0), 1) << "nothing reaches the application before it is applied";
}

TEST_F(ProjectPagesTest, TheOpenProjectKeepsItsFamiliesAndLoadingForANewProjectTakesTheDefaults) {
    units().SetUnitLen(2, 1);
    units().SetPrecLen(9, 1);
    CSurveyUtility settings;
    CPageSettingsMisc page;
    // The 1 makes Load copy the defaults into settings, so the unit set above for new projects
    // arrives in the set in use.
    page.Load(CPageSettingsMisc::kModeNewProject, 1, &settings);
    EXPECT_EQ(settings.GetUnitLen(0), 2);
    CPageSettingsMisc project;
    project.Load(CPageSettingsMisc::kModeProject, 0, nullptr);
    Script<CPageSettingsMisc>([&](CPageSettingsMisc& p) {
        EXPECT_FALSE(p.GetDlgItem(CPageSettingsMisc::kLengthFamily)->IsWindowEnabled());
        EXPECT_FALSE(p.GetDlgItem(CPageSettingsMisc::kAngleFamily)->IsWindowEnabled());
        TestHarness::Tap(&p, IDCANCEL);
    });
    project.DoModal();
    CPageSettingsMisc high;
    // settings still carries the 9 decimals that the first Load took from the defaults; the page
    // shows 2 in their place.
    high.Load(CPageSettingsMisc::kModeNewProject, 0, &settings);
    Script<CPageSettingsMisc>([&](CPageSettingsMisc& p) {
        EXPECT_EQ(choiceData(p, CPageSettingsMisc::kLengthPrecision), 2) << "9 decimals become the default";
        TestHarness::Tap(&p, IDCANCEL);
    });
    high.DoModal();
}

TEST_F(ProjectPagesTest, SavingAsDefaultsWritesTheProgramSettingsAndEndsWithOk) {
    units().SetUnitLen(1, 1);
    CPageSettingsMisc page;
    page.Load(CPageSettingsMisc::kModeNewProject, 0, nullptr);
    std::vector<CString> messages;
    Script<CPageSettingsMisc>([&](CPageSettingsMisc& p) {
        selectChoice(p, CPageSettingsMisc::kLengthFamily, 1);
        // The answer must be ready before the tap, because the prompt opens while the tap is being
        // handled.
        answerPrompt(1, &messages);
        TestHarness::Tap(&p, CXGDialog::kThirdButton);
    });
    EXPECT_EQ(page.DoModal(), IDOK);
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
    EXPECT_EQ(messages, std::vector<CString>{CString(CLoadStr(23598))});
    // The defaults started at 1, so the 2 can only come from the family chosen on the page.
    EXPECT_EQ(units().GetUnitLen(1), 2);
    EXPECT_TRUE(std::filesystem::exists(folder / "device" / "Pellaro.ini"));
}

TEST_F(ProjectPagesTest, OneChangedTextWritesAllEightNotesAndNoneWritesNone) {
    CTDSRaw raw;
    ASSERT_EQ(raw.OpenAndReplay(L"\\job.raw", 1), 1);
    TscStat record;
    record.crewMembers = L"Ann";
    record.instrumentName = L"TS-1";
    CPageProjJob page;
    page.SetJob(&record);
    // The page still equals the record, so the call succeeds and the raw file stays empty.
    EXPECT_EQ(page.WriteJobChanges(&record, &raw), 1);
    EXPECT_TRUE(read(folder / "device" / "job.raw").empty());
    Script<CPageProjJob>([&](CPageProjJob& p) {
        ::SetFocus(::GetDlgItem(p.GetSafeHwnd(), 2627));
        // Seventy characters are typed and the field stops at 64.
        TestHarness::TypeText(std::wstring(70, L'x').c_str());
        EXPECT_EQ(TestHarness::Text(&p, 2627).GetLength(), 64);
        ::SetWindowText(::GetDlgItem(p.GetSafeHwnd(), 2627), L"ann");
        TestHarness::Tap(&p, IDOK);
    });
    ASSERT_EQ(page.DoModal(), IDOK);
    // "ann" differs from "Ann" in case alone, which is enough to count as a change. This has to
    // run before GetJob, which makes the record equal to the page and would leave nothing to
    // write.
    EXPECT_EQ(page.WriteJobChanges(&record, &raw), 1);
    const std::string notes = read(folder / "device" / "job.raw");
    int lines = 0;
    for (char c : notes)
        lines += c == '\n';
    EXPECT_EQ(lines, 8) << notes;
    EXPECT_NE(notes.find("Crew: ann"), std::string::npos);
    // The instrument was not edited, yet its note is written along with the crew's.
    EXPECT_NE(notes.find("Instrument: TS-1"), std::string::npos);
    EXPECT_EQ(page.GetJob(&record), 1);
    EXPECT_EQ(record.crewMembers, L"ann");
    EXPECT_EQ(page.WriteJobChanges(nullptr, &raw), 0);
    EXPECT_EQ(page.GetJob(nullptr), 0);
}

TEST_P(ProjectPagesShot, UnitsAndJob) {
    CPageSettingsMisc units;
    units.Load(CPageSettingsMisc::kModeNewProject, 0, nullptr);
    Script<CPageSettingsMisc>([&](CPageSettingsMisc& p) {
        shot("units-page", p);
        TestHarness::Tap(&p, IDCANCEL);
    });
    units.DoModal();
    TscStat record;
    record.crewMembers = L"Ann, Bo";
    record.temperature = L"21";
    CPageProjJob job;
    job.SetJob(&record);
    std::vector<CString> shown;
    Script<CPageProjJob>([&](CPageProjJob& p) {
        shot("job-page", p);
        // Collected inside the script, while the page's window still exists; after DoModal there
        // is nothing left to read.
        shown = ShownTexts(p.GetSafeHwnd());
        TestHarness::Tap(&p, IDCANCEL);
    });
    job.DoModal();
    EXPECT_TRUE(HasText(shown, L"Ann, Bo"));
    EXPECT_TRUE(HasText(shown, L"21"));
}

// Runs the pictures once for each entry of kScreens.
INSTANTIATE_TEST_SUITE_P(Screens, ProjectPagesShot, ::testing::ValuesIn(kScreens));

} // namespace
