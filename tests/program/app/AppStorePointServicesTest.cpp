// The store dialog in the running program on the demo project: the application's services store
// into the project's points and raw file, refuse ids as the point store does, and hand the line
// command, the measuring bar's code, the next id and the averaging collection to the program.
#include "AppTestSupport.h"
#include "StartUpTestSupport.h"
#include "platform/kits/CGridCtrl.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/map/CSelectPointToolbar.h"
#include "program/points/CCgPointDBFDlg.h"
#include "program/points/CCoordAv_CollectionManager.h"
#include "program/points/CCoordAveragerDlg.h"
#include "program/points/CDlgEditPnts.h"
#include "program/points/CExistPntDlg.h"
#include "program/points/CFigureServices.h"
#include "program/points/CFigures.h"
#include "program/points/CSaveRawHelper.h"
#include "program/points/CStorePointServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CPrompt.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"
#include "tests/support/RecordingRawHelper.h"

#include <functional>
#include <memory>

namespace {

using Script = std::function<void(CDialog&)>;

class AppStorePointServicesTest : public AppFolderTest {
protected:
    explicit AppStorePointServicesTest(const Screen& screen = kQuarterVga) : AppFolderTest(screen) {}
    void SetUp() override {
        AppFolderTest::SetUp();
        CopyDemoProjects(folder / "device");
        start = std::make_unique<ScriptedStart>();
        start->OpenNext(L"\\QV Projects", L"Demo");
        ModalResponders::AnswerDialogOfClass<CPrompt>([](CDialog& d) { d.EndDialog(IDOK); });
        app = std::make_unique<CQuovaleApp>();
        app->SetProgramHostFolder(folder);
        app->Settings().firstLoadLanguage = 0;
        ASSERT_TRUE(app->InitInstance());
        TestHarness::PumpUntilIdle();
        ASSERT_EQ(app->IsProjectOpened(), 1);
        ModalResponders::Clear();
        recordPrompts();
    }
    void TearDown() override {
        if (app) {
            app->ShutDown();
            TestHarness::PumpUntilIdle();
            app->ExitInstance();
            app.reset();
        }
        start.reset();
        AppFolderTest::TearDown();
    }

    // Every message box from now on is recorded and closed.
    void recordPrompts() {
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) {
            TestHarness::PumpUntilIdle();
            messages.push_back(TestHarness::Text(&d, CPrompt::kMessageId));
            recordPrompts();
            d.EndDialog(IDOK);
        });
    }
    static void type(CDialog& d, UINT id, const wchar_t* text) {
        CWnd* field = d.GetDlgItem(int(id));
        field->SetFocus();
        field->SendMessage(EM_SETSEL, 0, -1);
        TestHarness::TypeText(text);
    }
    // Types the id and the coordinates and taps OK; a dialog left open is cancelled.
    static Script storeAs(const wchar_t* id, bool* leftOpen = nullptr) {
        return [id, leftOpen](CDialog& d) {
            TestHarness::PumpUntilIdle();
            type(d, CDlgEditPnts::kId, id);
            type(d, CDlgEditPnts::kCoord0, L"300");
            type(d, CDlgEditPnts::kCoord1, L"400");
            TestHarness::Tap(&d, IDOK);
            TestHarness::PumpUntilIdle();
            const bool open = d.GetSafeHwnd() && d.IsWindowVisible();
            if (leftOpen) *leftOpen = open;
            if (open) TestHarness::Tap(&d, IDCANCEL);
        };
    }
    // Runs the store dialog on a new point with the script.
    int storeNew(const Script& script, Pnt* stored = nullptr) {
        ModalResponders::AnswerDialogOfClass<CDlgEditPnts>(script);
        Pnt p;
        p.SetCoords(0, 0, 0);
        CDlgEditPnts dialog;
        const int result = dialog.EditPoint(&p, CDlgEditPnts::kUserEntered, nullptr, nullptr, CString());
        if (stored) *stored = p;
        return result;
    }
    CSvPnts& store() { return *CQuovaleDoc::Current()->GetPoints(); }
    // The raw file's records of the code, as written so far.
    std::vector<std::string> records(const char* code) {
        const auto host = DeviceRoot::ToHost(app->GetRawFile()->GetPath().GetString());
        std::vector<std::string> found;
        if (!host) return found;
        std::ifstream in(*host, std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
            if (line.rfind(code, 0) == 0) found.push_back(line);
        }
        return found;
    }
    // Measures 1 cm east of the point and stores it under the id in the dialog's averaging mode;
    // the averaging dialog that follows is confirmed.
    int averageNear(const CgPoint& point, const wchar_t* id) {
        ModalResponders::AnswerDialogOfClass<CDlgEditPnts>([id](CDialog& d) {
            TestHarness::PumpUntilIdle();
            type(d, CDlgEditPnts::kId, id);
            const int last = int(d.SendDlgItemMessage(CDlgEditPnts::kStoreMode, CB_GETCOUNT)) - 1;
            d.SendDlgItemMessage(CDlgEditPnts::kStoreMode, CB_SETCURSEL, WPARAM(last));
            d.SendMessage(WM_COMMAND, MAKEWPARAM(CDlgEditPnts::kStoreMode, CBN_SELCHANGE),
                          LPARAM(d.GetDlgItem(CDlgEditPnts::kStoreMode)->GetSafeHwnd()));
            TestHarness::Tap(&d, IDOK);
        });
        ModalResponders::AnswerDialogOfClass<CCoordAveragerDlg>([](CDialog& d) {
            TestHarness::PumpUntilIdle();
            TestHarness::Tap(&d, IDOK);
        });
        Pnt measured;
        point.getPnt(&measured);
        measured.cgPoint = nullptr;
        measured.SetCoords(measured.east + 0.01, measured.north, measured.elev);
        return app->StorePointWithAverage(std::make_unique<RecordingRawHelper>(), &measured,
                                          CDlgEditPnts::kMeasured, nullptr, nullptr, L"");
    }
    bool lastMessageHas(const wchar_t* text) const {
        return !messages.empty() && messages.back().Find(text) >= 0;
    }

    std::unique_ptr<ScriptedStart> start;
    std::unique_ptr<CQuovaleApp> app;
    std::vector<CString> messages;
};

// The point table's new-point command enters points through the store dialog until Cancel; each
// lands in the project's table and its raw file.
TEST_F(AppStorePointServicesTest, ThePointTablesNewPointCommandStoresIntoTheProject) {
    ASSERT_EQ(store().GetCount(), 6);
    CCgPointDBFDlg& table = CCgPointDBFDlg::ShowBrowser();
    TestHarness::PumpUntilIdle();
    ASSERT_EQ(table.GetGrid().GetRowCount(), 7);
    ModalResponders::AnswerDialogOfClass<CDlgEditPnts>(storeAs(L"50"));
    ModalResponders::AnswerDialogOfClass<CDlgEditPnts>([](CDialog& d) { d.EndDialog(IDCANCEL); });
    TestHarness::Tap(&table, CCgPointDBFDlg::kNewPoints);
    TestHarness::PumpUntilIdle();
    CgPoint* stored = store().GetPoint(L"50");
    ASSERT_NE(stored, nullptr);
    EXPECT_DOUBLE_EQ(stored->getNorthing() + stored->getEasting(), 700.0);
    EXPECT_EQ(stored->getRole(), 6) << "a user-entered point";
    EXPECT_EQ(table.GetGrid().GetRowCount(), 8);
    EXPECT_EQ(table.GetGrid().GetItemText(7, 0), L"50") << "read back from the point table";
    const auto sp = records("SP");
    ASSERT_EQ(sp.size(), 1u);
    EXPECT_EQ(sp[0].rfind("SP,PN50,", 0), 0u) << sp[0];
    table.OnCancel();
}

// The id check runs against the project: its point store's errors and range, and the existing
// point dialog for a used id, whose next-free choice stores at the store's next free id.
TEST_F(AppStorePointServicesTest, IdsAreCheckedAgainstTheProject) {
    app->Settings().alphaNumericIds = 0;
    app->Settings().pointIdMax = L"500";
    struct Case {
        const wchar_t* id;
        const wchar_t* message;
    } cases[] = {
        {L"A1", L"whole number"},
        {L"A1", L"\"A1\""},
        {L"900", L"outside the range 1 to 500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.id).utf8());
        messages.clear();
        bool leftOpen = false;
        EXPECT_EQ(storeNew(storeAs(c.id, &leftOpen)), IDCANCEL);
        EXPECT_TRUE(leftOpen);
        EXPECT_TRUE(lastMessageHas(c.message)) << (messages.empty() ? std::string() : messages.back().utf8());
    }
    EXPECT_EQ(store().GetCount(), 6);

    const double east = store().GetPoint(L"3")->getEasting();
    int asked = 0;
    for (int answer : {int(IDCANCEL), int(CExistPntDlg::kNextFree)}) {
        ModalResponders::AnswerDialogOfClass<CExistPntDlg>([&asked, answer](CDialog& d) {
            ++asked;
            TestHarness::PumpUntilIdle();
            TestHarness::Tap(&d, answer);
        });
        storeNew(storeAs(L"3"));
    }
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(store().GetCount(), 7) << "back stores nothing";
    ASSERT_NE(store().GetPoint(L"7"), nullptr) << "the first free id after 3";
    EXPECT_EQ(store().GetPoint(L"3")->getEasting(), east) << "the stored point stays";
}

// A new point opens with the project's next id and the measuring bar's code; storing it hands the
// code back to the bar and the arc command falls back to straight in the application.
TEST_F(AppStorePointServicesTest, TheDialogUsesTheApplicationsIdCodeAndLineCommand) {
    app->SetCurrentCode(L"TREE");
    app->SetLineCommand(CDlgEditPnts::kLineArc);
    CString offeredId, offeredCode;
    Pnt stored;
    EXPECT_EQ(storeNew(
                  [&](CDialog& d) {
                      TestHarness::PumpUntilIdle();
                      offeredId = TestHarness::Text(&d, CDlgEditPnts::kId);
                      offeredCode = TestHarness::Text(&d, CDlgEditPnts::kDescription);
                      type(d, CDlgEditPnts::kDescription, L"MH");
                      TestHarness::Tap(&d, IDOK);
                  },
                  &stored),
              1);
    EXPECT_EQ(offeredId, L"7");
    EXPECT_EQ(offeredCode, L"TREE");
    CgPoint* point = store().GetPoint(L"7");
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->getCode(), L"MH");
    EXPECT_EQ(point->getPointGeometry(), 2) << "a point on an arc";
    EXPECT_EQ(app->GetCurrentCode(), L"MH");
    EXPECT_EQ(app->GetLineCommand(), CDlgEditPnts::kLineStraight);
}

// The line button that ends a line ends its figure: the line started again makes a figure of its
// own instead of going on with the last one.
TEST_F(AppStorePointServicesTest, EndingTheLineEndsItsFigure) {
    CFigures* figures = CFigureServices::Current().GetFigures();
    ASSERT_NE(figures, nullptr);
    const auto storeOnLine = [&](const wchar_t* id, const wchar_t* east) {
        return storeNew([id, east](CDialog& d) {
            TestHarness::PumpUntilIdle();
            type(d, CDlgEditPnts::kId, id);
            type(d, CDlgEditPnts::kCoord0, L"300");
            type(d, CDlgEditPnts::kCoord1, east);
            TestHarness::Tap(&d, IDOK);
        });
    };
    app->SetLineCommand(CDlgEditPnts::kLineStraight);
    ASSERT_EQ(storeOnLine(L"20", L"400"), 1);
    ASSERT_EQ(storeOnLine(L"21", L"410"), 1);
    FigInfo* first = figures->GetActiveFigure();
    ASSERT_NE(first, nullptr);
    const int firstNumber = first->figNum;

    app->SetLineCommand(0);
    EXPECT_EQ(figures->GetActiveFigure(), nullptr);
    EXPECT_EQ(app->GetLineCommand(), 0);
    app->SetLineCommand(CDlgEditPnts::kLineStraight);
    ASSERT_EQ(storeOnLine(L"22", L"420"), 1);
    ASSERT_EQ(storeOnLine(L"23", L"430"), 1);
    FigInfo* second = figures->GetActiveFigure();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->figNum, firstNumber);
    EXPECT_EQ(figures->GetLastSegment(first)->pnt.idTxt, L"21") << "the ended figure keeps its two points";
}

// The table's edit stores the selected point again under its id and records it.
TEST_F(AppStorePointServicesTest, ThePointTablesEditStoresThePointAgain) {
    CCgPointDBFDlg& table = CCgPointDBFDlg::ShowBrowser();
    TestHarness::PumpUntilIdle();
    ASSERT_EQ(table.GetGrid().GetItemText(2, 0), L"2");
    table.GetGrid().SetSelectedRange(2, 0, 2, 9);
    table.UpdateCommandButtons();
    bool idReadOnly = false;
    ModalResponders::AnswerDialogOfClass<CDlgEditPnts>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        idReadOnly = (d.GetDlgItem(CDlgEditPnts::kId)->GetStyle() & ES_READONLY) != 0;
        type(d, CDlgEditPnts::kDescription, L"CP");
        TestHarness::Tap(&d, IDOK);
    });
    TestHarness::Tap(&table, CCgPointDBFDlg::kEdit);
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(idReadOnly);
    EXPECT_EQ(store().GetCount(), 6);
    EXPECT_EQ(store().GetPoint(L"2")->getCode(), L"CP");
    const auto sp = records("SP");
    ASSERT_EQ(sp.size(), 1u);
    EXPECT_EQ(sp[0].rfind("SP,PN2,", 0), 0u) << sp[0];
    table.OnCancel();
}

// A measurement averaged into the point of its id goes to the application's collection and the
// raw file; closing the project empties the collection.
TEST_F(AppStorePointServicesTest, AveragingGoesToTheApplicationsCollection) {
    CCoordAv_CollectionManager& averaging = CStorePointServices::Current().GetCoordAvManager();
    EXPECT_EQ(&averaging, &app->GetCoordAvManager());
    CgPoint* two = store().GetPoint(L"2");
    EXPECT_EQ(averageNear(*two, L"2"), CCoordAv_CollectionManager::kAveraged);
    EXPECT_EQ(store().GetCount(), 6) << "no new point";
    ASSERT_EQ(averaging.GetCount(), 1);
    EXPECT_EQ(averaging.FindForPoint(two), 1);
    EXPECT_EQ(averaging.GetAt(0)->GetCount(), 2) << "the point's own position and the measurement";
    EXPECT_EQ(records("PA").size(), 2u);
    CQuovaleDoc::Current()->DeleteContents();
    EXPECT_EQ(averaging.GetCount(), 0);
}

// A measurement whose id no point has is averaged into the point picked on the map; the pick
// offers the stored point nearest the measurement.
TEST_F(AppStorePointServicesTest, AnUnknownIdIsAveragedIntoThePointPickedOnTheMap) {
    CgPoint* two = store().GetPoint(L"2");
    EXPECT_EQ(averageNear(*two, L"60"), CCoordAv_CollectionManager::kAveraged);
    TestHarness::PumpUntilIdle();
    auto* bar = dynamic_cast<CSelectPointToolbar*>(CMainFrame::Instance()->GetBar(MainFrameBar::SelectPoint));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsWindowVisible());
    EXPECT_EQ(TestHarness::Text(bar, CSelectPointToolbar::kField), L"2") << "the nearest point";
    EXPECT_EQ(app->GetCoordAvManager().GetCount(), 0) << "nothing averaged before the pick";
    TestHarness::Tap(bar, CSelectPointToolbar::kAtOnce);
    CMainFrame::Instance()->NotifyPointPicked(two, 0);
    TestHarness::PumpUntilIdle();
    ASSERT_EQ(app->GetCoordAvManager().FindForPoint(two), 1);
    EXPECT_EQ(app->GetCoordAvManager().GetAt(0)->GetCount(), 2);
    EXPECT_EQ(store().GetPoint(L"60"), nullptr);
    EXPECT_FALSE(bar->IsWindowVisible()) << "the pick ended";
}

using AppStorePointServicesShots = Shots<AppStorePointServicesTest>;

// The point store's own refusal text in the store dialog's message box.
TEST_P(AppStorePointServicesShots, TheStoresRefusalOfALetterId) {
    app->Settings().alphaNumericIds = 0;
    ModalResponders::Clear();
    bool shown = false;
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        shown = true;
        harness.SavePng(ShotPath("store-refused-id", GetParam()));
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(storeNew(storeAs(L"A1")), IDCANCEL);
    EXPECT_TRUE(shown);
}

INSTANTIATE_TEST_SUITE_P(Screens, AppStorePointServicesShots, ::testing::ValuesIn(kScreens));

} // namespace
