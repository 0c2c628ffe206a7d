// The calibration's reference-point step in the running program on the demo project: the local
// point is entered in the store-point dialog, chosen in the point table or picked in the map, and
// the one-point calibration is made on it; the import of a calibration file starts in the data
// folder.
#include "RunningAppSupport.h"
#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/calibration/CTransform.h"
#include "program/map/CSelectPointToolbar.h"
#include "program/points/CCgPointDBFDlg.h"
#include "program/points/CDlgEditPnts.h"
#include "program/ui/CFileBrowseQV.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/CPrompt.h"
#include "shared-library/model/CgPoint.h"

#include <functional>

namespace {

// Runs the reference-point step once for each way of supplying the local point, then compares the
// single control pair it leaves with the stored point. The step shows modal screens, so their
// answers are queued before it is called. Entry and list choice finish inside the step, while the
// map pick only finishes afterwards, through the select-point toolbar. One prompt responder queues
// itself again at every box and collects the texts in a shared list. A last test looks only at the
// folder in which the import browser opens.
constexpr double kLat = 34.5, kLon = -115.2, kHeight = 1200;
// The values go straight to CMenu1Dlg::Select as row positions, so they have to follow the order
// of the entries in the menu.
enum Entry { kEnterPoint = 0, kChooseFromList = 1, kPickInMap = 2 };

class CalibrationReferencePointTest : public RunningAppTest {
protected:
    void SetUp() override {
        RunningAppTest::SetUp();
        // Done after the base set-up, so that nothing queued during the start stays ahead of the
        // prompt responder.
        ModalResponders::Clear();
        answerPrompts();
    }
    void TearDown() override {
        // A prompt responder holding this fixture's pointer is always pending, so it is dropped
        // before the fixture goes away.
        ModalResponders::Clear();
        RunningAppTest::TearDown();
    }
    // Every box is confirmed and its text kept.
    void answerPrompts() {
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) {
            TestHarness::PumpUntilIdle();
            boxes.push_back(TestHarness::Text(&d, CPrompt::kMessageId));
            // Queued again before the box is ended, so that a box opening right after this one
            // already finds its answer.
            answerPrompts();
            d.EndDialog(IDOK);
        });
    }
    static void pickEntry(int entry) {
        // The entry is captured by value because the lambda runs only when the menu opens, after
        // this function has returned.
        ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([entry](CDialog& d) {
            TestHarness::PumpUntilIdle();
            static_cast<CMenu1Dlg&>(d).Select(entry);
        });
    }
    static void type(CDialog& d, UINT id, const wchar_t* text) {
        CWnd* field = d.GetDlgItem(int(id));
        // TypeText names no window, so the field needs the focus first; selecting 0 to -1 marks
        // the whole content, which the typed text then replaces.
        field->SetFocus();
        field->SendMessage(EM_SETSEL, 0, -1);
        TestHarness::TypeText(text);
    }
    CTransform& calibration() { return *app.GetTransform(); }
    CSvPnts& store() { return *CQuovaleDoc::OpenPoints(); }
    CSelectPointToolbar* pointBar() {
        // Null when the bar is missing or of another class; the test checks this before it uses
        // the bar.
        return dynamic_cast<CSelectPointToolbar*>(CMainFrame::Instance()->GetBar(MainFrameBar::SelectPoint));
    }

    std::vector<CString> boxes;
};

// Each way ends in the one-point calibration on the local point (the demo project is in metres).
TEST_F(CalibrationReferencePointTest, EachWayCalibratesOnTheLocalPoint) {
    CMainFrame* frame = CMainFrame::Instance();
    CSelectPointToolbar* bar = pointBar();
    ASSERT_NE(bar, nullptr);
    // Lives outside the table because two lambdas share it: the responder fills it while the point
    // table is open, and finish reads it after the step.
    CString chosen;
    struct Case {
        Entry entry;
        // Answers the entry's screen before the step.
        std::function<void()> answer;
        // Runs after the step; the id of the local point.
        std::function<CString()> finish;
    };
    const Case cases[] = {
        {kEnterPoint,
         [] {
             ModalResponders::AnswerDialogOfClass<CDlgEditPnts>([](CDialog& d) {
                 TestHarness::PumpUntilIdle();
                 type(d, CDlgEditPnts::kId, L"REF1");
                 type(d, CDlgEditPnts::kCoord0, L"3300");
                 type(d, CDlgEditPnts::kCoord1, L"4400");
                 TestHarness::Tap(&d, IDOK);
             });
         },
         [] { return CString(L"REF1"); }},
        {kChooseFromList,
         [&chosen] {
             ModalResponders::AnswerDialogOfClass<CCgPointDBFDlg>([&chosen](CDialog& d) {
                 TestHarness::PumpUntilIdle();
                 auto& table = static_cast<CCgPointDBFDlg&>(d);
                 // Selects row 2 across columns 0 to 9 by code, then has the buttons updated to
                 // match before OK is tapped. The id is read before the tap, while the dialog is
                 // still open.
                 table.GetGrid().SetSelectedRange(2, 0, 2, 9);
                 table.UpdateCommandButtons();
                 chosen = table.GetGrid().GetItemText(2, 0);
                 TestHarness::Tap(&d, IDOK);
             });
         },
         [&chosen] { return chosen; }},
        {kPickInMap, [] {},
         [&] {
             // Here the step has returned with the frame still in its pick mode. The callback
             // hands over point 1 and the accept button completes the calibration.
             EXPECT_EQ(frame->GetUIMode(), CMainFrame::kModeSelectPoint) << "the map pick waits";
             bar->InputCallback(CSelectPointToolbar::kChosen, store().GetPoint(L"1"), 0, 2);
             TestHarness::Tap(bar, CSelectPointToolbar::kAccept);
             TestHarness::PumpUntilIdle();
             EXPECT_NE(frame->GetUIMode(), CMainFrame::kModeSelectPoint) << "the pick tool is ended";
             return CString(L"1");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Without this the pair and type of the previous case would remain, and the checks below
        // could pass on old results.
        calibration().Clear(0, 0);
        calibration().SetReferencePosition(kLat, kLon, kHeight);
        boxes.clear();
        pickEntry(c.entry);
        c.answer();
        calibration().RunReferencePointStep();
        TestHarness::PumpUntilIdle();
        // Has to come before the checks, since for the map pick the calibration is made only in
        // here.
        const CString id = c.finish();
        ASSERT_EQ(calibration().Type, CTransform::kTypeSimilarity) << "no calibration was made";
        ASSERT_EQ(calibration().GnssControl.GetCount(), 1);
        const CCtrlPnt& control = *calibration().GnssControl.GetAt(0);
        EXPECT_EQ(control.ID, id);
        const CgPoint* local = store().GetPoint(id);
        ASSERT_NE(local, nullptr) << "the entered point is stored";
        // Comparing with the stored point serves all three ways without knowing its coordinates; X
        // pairs with easting and Y with northing.
        EXPECT_DOUBLE_EQ(control.Local_X, local->getEasting());
        EXPECT_DOUBLE_EQ(control.Local_Y, local->getNorthing());
        EXPECT_DOUBLE_EQ(control.Lat, kLat);
        EXPECT_EQ(boxes.size(), 2u) << "the question and the confirmation";
        // Clearing removes unused answers but also the pending prompt responder, so that one is
        // queued again for the next case.
        ModalResponders::Clear();
        answerPrompts();
    }
    const CgPoint* entered = store().GetPoint(L"REF1");
    ASSERT_NE(entered, nullptr);
    // 3300 + 4400 = 7700 holds whichever of the two fields is the northing.
    EXPECT_DOUBLE_EQ(entered->getNorthing() + entered->getEasting(), 7700.0);
}

TEST_F(CalibrationReferencePointTest, TheImportBrowserStartsInTheDataFolder) {
    app.Settings().dataPath = L"\\QV Projects\\";
    // Differs from the expected folder, so the test fails if the browser never opens.
    CString folder = L"(not opened)";
    ModalResponders::AnswerDialogOfClass<CFileBrowseQV>([&folder](CDialog& d) {
        folder = static_cast<CFileBrowseQV&>(d).GetFolderPath();
        d.EndDialog(IDCANCEL);
    });
    calibration().ImportLocFile();
    EXPECT_EQ(folder.utf8(), "\\QV Projects\\");
}

} // namespace
