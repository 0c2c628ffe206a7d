// The advanced point attributes: the code lists in their order with the caller's values chosen,
// OK reading back what was chosen and typed, Cancel keeping the caller's values.
#include "program/app/CPntEditAdvanced.h"
#include "StartScreensSupport.h"
#include "program/app/AppServiceHandlers.h"
#include "program/points/CStorePointServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/model/PointAttributeTexts.h"
#include "tests/support/ShownTexts.h"

namespace {

// Drives the attributes dialog as a user would, in a real modal loop. A test fills the public
// members, queues a script with Script, and calls DoModal(), which runs the script against the
// open window; the members are read again once it returns. The script therefore has to be queued
// before DoModal(), and whatever is wanted from the window has to be captured inside it. One test
// takes the longer way through CStorePointServices, where the return value tells OK from Cancel.
class PntEditAdvancedTest : public StartScreenTest {
protected:
    using StartScreenTest::StartScreenTest;

    // Reads the code stored behind each row and not the text shown, so the order can be checked
    // whatever language the texts are in.
    static std::vector<int> codes(CWnd& dialog, int id) {
        CWnd* box = dialog.GetDlgItem(id);
        std::vector<int> result;
        const int count = int(box->SendMessage(CB_GETCOUNT));
        for (int i = 0; i < count; ++i)
            result.push_back(int(box->SendMessage(CB_GETITEMDATA, WPARAM(i))));
        return result;
    }
    // Typed keys go to the window with the focus, so the field gets it first and is emptied, or
    // the new digits would join the old zone. Pumping lets the keystrokes arrive before the
    // caller's next step.
    static void typeZone(CWnd& dialog, const CString& text) {
        CWnd* field = dialog.GetDlgItem(CPntEditAdvanced::kZone);
        ::SetFocus(field->GetSafeHwnd());
        field->SetWindowText(L"");
        TestHarness::TypeText(text);
        TestHarness::PumpUntilIdle();
    }
    // Has to run before DoModal(), because the lists choose their rows from these members when the
    // dialog opens.
    static void setValues(CPntEditAdvanced& d, int role, int dtm, int type, int geometry, int zone) {
        d.m_role = role;
        d.m_dtmAttribute = dtm;
        d.m_surveyType = type;
        d.m_pointGeometry = geometry;
        d.m_zoneNumber = zone;
    }
};
using PntEditAdvancedShot = Shots<PntEditAdvancedTest>;

TEST_F(PntEditAdvancedTest, ListsComeInTheirOrderWithTheCallersValuesChosen) {
    CPntEditAdvanced dialog;
    dialog.SetTimeStamp(L"2026-12-27T00:40:00");
    // Codes 8 and 12 are not their own row numbers: 8 stands in row 6 of the role list and 12 in
    // row 2 of the DTM list. A dialog that mixed up codes and rows would fail here.
    setValues(dialog, 8, 12, 3, 2, 33);
    Script<CPntEditAdvanced>([&](CPntEditAdvanced& d) {
        EXPECT_EQ(d.GetTitle(), CLoadStr(23769));
        EXPECT_EQ(codes(d, CPntEditAdvanced::kRole), (std::vector<int>{0, 5, 4, 7, 1, 3, 8, 2, 6}));
        EXPECT_EQ(codes(d, CPntEditAdvanced::kDtm), (std::vector<int>{0, 1, 12, 2}));
        EXPECT_EQ(codes(d, CPntEditAdvanced::kSurveyType), (std::vector<int>{0, 2, 1, 3}));
        EXPECT_EQ(codes(d, CPntEditAdvanced::kGeometry), (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(choiceData(d, CPntEditAdvanced::kRole), 8);
        EXPECT_EQ(TestHarness::Text(&d, CPntEditAdvanced::kRole), PointRoleText(8));
        EXPECT_EQ(choiceData(d, CPntEditAdvanced::kDtm), 12);
        EXPECT_EQ(choiceData(d, CPntEditAdvanced::kSurveyType), 3);
        EXPECT_EQ(choiceData(d, CPntEditAdvanced::kGeometry), 2);
        EXPECT_EQ(TestHarness::Text(&d, CPntEditAdvanced::kZone), L"33");
        EXPECT_EQ(TestHarness::Text(&d, CPntEditAdvanced::kTimeStamp), L"2026-12-27T00:40:00");
        EXPECT_EQ(TestHarness::Text(&d, CPntEditAdvanced::kRoleLabel), CLoadStr(27586));
        EXPECT_EQ(TestHarness::Text(&d, CPntEditAdvanced::kDtmLabel), CLoadStr(15858));
        EXPECT_EQ(TestHarness::Text(&d, CPntEditAdvanced::kSurveyTypeLabel), CLoadStr(15856));
        EXPECT_EQ(TestHarness::Text(&d, CPntEditAdvanced::kGeometryLabel), CLoadStr(15857));
        TestHarness::Tap(&d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Nothing was touched before OK, so the values have to make the full round from member to list
    // and back unchanged.
    EXPECT_EQ(dialog.m_role, 8) << "the staked-point role is kept";
    EXPECT_EQ(dialog.m_dtmAttribute, 12);
    EXPECT_EQ(dialog.m_surveyType, 3);
    EXPECT_EQ(dialog.m_pointGeometry, 2);
    EXPECT_EQ(dialog.m_zoneNumber, 33);
}

TEST_F(PntEditAdvancedTest, OkReadsTheChoicesAndCutsTheZone) {
    CPntEditAdvanced dialog;
    setValues(dialog, 1, 1, 0, 1, 5);
    Script<CPntEditAdvanced>([&](CPntEditAdvanced& d) {
        // selectChoice takes a row, not a code. Role row 3 holds 7, DTM row 3 holds 2, survey type
        // row 2 holds 1 and geometry row 2 holds 2, which are the values expected after OK.
        selectChoice(d, CPntEditAdvanced::kRole, 3); // control
        selectChoice(d, CPntEditAdvanced::kDtm, 3);  // do not include
        selectChoice(d, CPntEditAdvanced::kSurveyType, 2);
        selectChoice(d, CPntEditAdvanced::kGeometry, 2);
        // The fraction is dropped, not rounded: 12.7 becomes 12, not 13.
        typeZone(d, L"12.7");
        TestHarness::Tap(&d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_role, 7);
    EXPECT_EQ(dialog.m_dtmAttribute, 2);
    EXPECT_EQ(dialog.m_surveyType, 1);
    EXPECT_EQ(dialog.m_pointGeometry, 2);
    EXPECT_EQ(dialog.m_zoneNumber, 12);
}

TEST_F(PntEditAdvancedTest, CodesOutsideTheListsStayAndZonesOutOfRangeAreHeld) {
    struct Case {
        const wchar_t* zone;
        int expected;
    };
    // Cutting goes towards zero, so -3.9 gives -3 and not -4. An empty field counts as 0, and
    // numbers too large for an int stop at its limits instead of wrapping round.
    for (const Case& c : {Case{L"-3.9", -3}, Case{L"", 0}, Case{L"99999999999999999999", INT_MAX},
                          Case{L"-99999999999999999999", INT_MIN}}) {
        CPntEditAdvanced dialog;
        // None of 42, 7, 9 and 5 occurs in its list, so no row is chosen (-1) and OK has to leave
        // the four members alone instead of storing -1.
        setValues(dialog, 42, 7, 9, 5, 1);
        Script<CPntEditAdvanced>([&](CPntEditAdvanced& d) {
            for (int id : {CPntEditAdvanced::kRole, CPntEditAdvanced::kDtm, CPntEditAdvanced::kSurveyType,
                           CPntEditAdvanced::kGeometry})
                EXPECT_EQ(choiceData(d, id), -1) << id;
            typeZone(d, c.zone);
            TestHarness::Tap(&d, IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_role, 42);
        EXPECT_EQ(dialog.m_dtmAttribute, 7);
        EXPECT_EQ(dialog.m_surveyType, 9);
        EXPECT_EQ(dialog.m_pointGeometry, 5);
        EXPECT_EQ(dialog.m_zoneNumber, c.expected) << CString(c.zone).utf8();
    }
}

// A zone typed as a text that is not a number keeps the dialog open with a box and the field
// selected to try again; the zone is never taken as 0 or as the number it starts with.
TEST_F(PntEditAdvancedTest, AZoneThatIsNotANumberIsRefused) {
    CPntEditAdvanced dialog;
    setValues(dialog, 0, 0, 0, 0, 33);
    std::vector<CString> boxes;
    int focus = 0;
    bool open = false;
    // The switch is static and would reach into later tests, so it is turned off again after the
    // dialog has closed. While it is on, application message boxes come up as CPrompt, the class
    // answered below.
    CPrompt::InstallAsAppMessageBox(true);
    Script<CPntEditAdvanced>([&](CPntEditAdvanced& d) {
        // Queued before the tap on OK, because the box opens and closes within that tap.
        ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& box) {
            boxes.push_back(TestHarness::Text(&box, CPrompt::kMessageId));
            box.EndDialog(IDOK);
        });
        typeZone(d, L"12x");
        TestHarness::Tap(&d, IDOK);
        // Taken now, while the window exists; after DoModal() there is nothing left to ask.
        open = d.IsWindowVisible() != FALSE;
        focus = TestHarness::FocusId();
        typeZone(d, L"12");
        TestHarness::Tap(&d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    CPrompt::InstallAsAppMessageBox(false);
    EXPECT_TRUE(open);
    // Exactly one box also shows that the second OK, with the plain 12, raised no complaint.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_GE(boxes[0].Find(L"12x"), 0) << boxes[0].utf8();
    EXPECT_EQ(focus, int(CPntEditAdvanced::kZone));
    EXPECT_EQ(dialog.m_zoneNumber, 12);
}

// The store point dialog reaches the dialog through its services; Cancel hands nothing back.
TEST_F(PntEditAdvancedTest, TheStoreDialogsServiceRunsItAndCancelKeepsTheAttributes) {
    // The object is not named again: constructing it puts the application behind
    // CStorePointServices::Current(), and it stays alive over both calls below.
    AppServiceHandlers handlers(app);
    StoreAttributes attributes{4, 1, 2, 1, 17};
    Script<CPntEditAdvanced>([](CPntEditAdvanced& d) {
        EXPECT_EQ(TestHarness::Text(&d, CPntEditAdvanced::kTimeStamp), L"2026-01-02T03:04:05");
        // Role and zone are both changed before Cancel, so a dialog that wrote through to the
        // attributes at once would be caught by the checks for 4 and 17.
        selectChoice(d, CPntEditAdvanced::kRole, 0);
        typeZone(d, L"9");
        TestHarness::Tap(&d, IDCANCEL);
    });
    EXPECT_EQ(CStorePointServices::Current().EditAdvanced(L"2026-01-02T03:04:05", attributes), 0);
    EXPECT_EQ(attributes.role, 4);
    EXPECT_EQ(attributes.zoneNumber, 17);
    // Only geometry and zone are changed in this second run; role 4, dtmAttribute 1 and surveyType
    // 2 have to come through OK untouched.
    Script<CPntEditAdvanced>([](CPntEditAdvanced& d) {
        selectChoice(d, CPntEditAdvanced::kGeometry, 2);
        typeZone(d, L"31");
        TestHarness::Tap(&d, IDOK);
    });
    EXPECT_EQ(CStorePointServices::Current().EditAdvanced(CString(), attributes), 1);
    EXPECT_EQ(attributes.role, 4);
    EXPECT_EQ(attributes.dtmAttribute, 1);
    EXPECT_EQ(attributes.surveyType, 2);
    EXPECT_EQ(attributes.pointGeometry, 2);
    EXPECT_EQ(attributes.zoneNumber, 31);
}

TEST_P(PntEditAdvancedShot, Attributes) {
    CPntEditAdvanced dialog;
    dialog.SetTimeStamp(L"2026-12-27T00:40:00");
    setValues(dialog, 8, 12, 3, 1, 33);
    std::vector<CString> shown;
    Script<CPntEditAdvanced>([&](CPntEditAdvanced& d) {
        shot("pnt-edit-advanced", d);
        // The texts are gathered while the window is open. The "2026" looked for afterwards can
        // come from the time stamp set above, which shows that the stamp is visible on the screen.
        shown = ShownTexts(d.GetSafeHwnd());
        TestHarness::Tap(&d, IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_TRUE(HasText(shown, L"2026"));
}

INSTANTIATE_TEST_SUITE_P(Screens, PntEditAdvancedShot, ::testing::ValuesIn(kScreens));

} // namespace
