// The distance meters' quick set-up: the four azimuth buttons, the replace question asked once,
// Cancel clearing the assistant flag, no occupied point, and accepting on an angle encoder with a
// laser on a pty, whose measurement becomes the backsight observation; screenshots.
#include "program/totalstation/screens/COrientateDistoSetupDlg.h"
#include "platform/framework/ModalResponders.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/program/measure/SetupTestSupport.h"
#include "tests/program/totalstation/driver/T2SimulatorFixture.h"
#include "tests/support/LaserSimulators.h"
#include "tests/support/Screens.h"

namespace {

// Plays the dialog's owner: it answers from its fields, and for each report it keeps a count, the
// last argument or both. The dialog holds it by reference, so the fixture declares it first and
// destroys it after the dialog.
class RecordingOwner : public COrientateDistoSetupDlg::Owner {
public:
    int IsSetupComplete() override { return complete; }
    COrientate CurrentSetup() override { return current; }
    // The accepted set-up also becomes the one CurrentSetup returns, as with a real owner.
    void SetSetupInForce(const COrientate& setup) override {
        current = setup;
        ++setsInForce;
    }
    int IsAssistantOn() override { return assistant; }
    void SetAssistantDone(int done) override { assistantDone = done; }
    void DrawOrientation(const COrientate&) override { ++draws; }
    void WriteStorePoint(const Pnt& point) override { stored.push_back(point.GetIdTxt()); }
    void StoreBacksight(const structOrientate& record, const Shot& shot) override {
        backsightRecord = record;
        backsight = shot;
        ++backsights;
    }
    void Accepted(const structOrientate& record) override {
        accepted = record;
        ++accepts;
    }
    void Cancelled() override { ++cancels; }

    // The -1 is neither of the two values the dialog passes, so it shows that SetAssistantDone was
    // not called.
    int complete = 0, assistant = 1, assistantDone = -1, draws = 0, setsInForce = 0;
    int backsights = 0, accepts = 0, cancels = 0;
    COrientate current;
    structOrientate backsightRecord, accepted;
    Shot backsight;
    std::vector<CString> stored;
};

// Counts how often the dialog resets the measuring bar. It is installed for as long as the fixture
// lives.
class ModeRecorder : public CMeasuringBarServices {
public:
    ModeRecorder() { Install(this); }
    ~ModeRecorder() override { Install(nullptr); }
    void ResetMode() override { ++resets; }
    int resets = 0;
};

class DistoSetupTest : public SimulatorFixture {
public:
    explicit DistoSetupTest(const Screen& screen = kQuarterVga)
        : SimulatorFixture(screen.width, screen.height, screen.dpi) {}

protected:
    void SetUp() override {
        app.GetHiDpi()->InitScaling();
        points.Add(L"STN", 1000, 5000, 50);
        // Armed before any dialog opens, because the replace question comes up while the dialog is
        // being shown and would otherwise wait for a user.
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) { answer(d); });
    }
    // Keeps the text, closes the prompt with 1 for yes or 2 for no, and arms itself again so that
    // a second prompt in the same test is answered too. The flag is read when the prompt appears,
    // so a test may change it between two prompts.
    void answer(CDialog& d) {
        prompts.push_back(static_cast<CPrompt&>(d).GetMessageText());
        d.EndDialog(yes ? 1 : 2);
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& next) { answer(next); });
    }
    void open() {
        // The new dialog is built before the assignment deletes the previous one, so on a second
        // open both exist for a moment.
        dialog = std::make_unique<COrientateDistoSetupDlg>(owner, structOrientate(), 0);
        dialog->ShowModeless(1);
        TestHarness::PumpUntilIdle();
    }
    void type(UINT field, const CString& text) {
        // Setting the text does not move the focus, so the notification that makes the dialog read
        // the field is sent by hand.
        dialog->SetDlgItemText(int(field), text);
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(field, EN_KILLFOCUS), 0);
        TestHarness::PumpUntilIdle();
    }
    // Sends the command directly to the dialog, whatever the state of the button.
    void tap(UINT id) {
        dialog->SendMessage(WM_COMMAND, id, 0);
        TestHarness::PumpUntilIdle();
    }

    SetupPoints points;
    RecordingOwner owner;
    ModeRecorder bar;
    std::unique_ptr<COrientateDistoSetupDlg> dialog;
    std::vector<CString> prompts;
    bool yes = true;
};

TEST_F(DistoSetupTest, AzimuthButtons) {
    open();
    // 0 comes last on purpose: after 180 it has to be written by its button and cannot pass as the
    // initial value.
    struct Case {
        UINT button;
        double azimuth;
    } cases[] = {{COrientateDistoSetupDlg::kAzimuth270, 270},
                 {COrientateDistoSetupDlg::kAzimuth90, 90},
                 {COrientateDistoSetupDlg::kAzimuth180, 180},
                 {COrientateDistoSetupDlg::kAzimuth0, 0}};
    for (const Case& c : cases) {
        tap(c.button);
        EXPECT_EQ(dialog->GetRecord().m_orientate.m_backsightAzimuth, c.azimuth) << c.button;
        EXPECT_EQ(dialog->GetRecord().m_orientate.m_orientationSet, 1);
    }
    // A typed azimuth goes through text parsing, hence the tolerance, and leaves the record
    // oriented by azimuth.
    type(COrientateDistoSetupDlg::kAzimuthField, L"45");
    EXPECT_NEAR(dialog->GetRecord().m_orientate.m_backsightAzimuth, 45.0, 1e-9);
    EXPECT_EQ(dialog->GetRecord().m_backsightByAzimuth, 1);
}

TEST_F(DistoSetupTest, ReplacingACompleteSetupIsAskedOnce) {
    owner.complete = 1;
    // Answering no gives up the whole dialog: the measuring mode is reset and the owner told, just
    // as for Cancel.
    yes = false;
    open();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0], CString(CLoadStr(COrientateDistoSetupDlg::kTextReplace)));
    EXPECT_EQ(bar.resets, 1);
    EXPECT_EQ(owner.cancels, 1);
    // Either a destroyed or a hidden window will do. IsWindow comes first so that visibility is
    // not asked of a window that is gone.
    EXPECT_FALSE(::IsWindow(dialog->GetSafeHwnd()) && dialog->IsWindowVisible());

    yes = true;
    open();
    // One prompt from the first opening and one from this one, so each opening asks once.
    EXPECT_EQ(prompts.size(), 2u);
    EXPECT_TRUE(dialog->IsWindowVisible());
}

TEST_F(DistoSetupTest, CancelClearsTheAssistantFlag) {
    // Starts at 1 so that the 0 below can come from Cancel alone.
    owner.assistantDone = 1;
    open();
    tap(IDCANCEL);
    EXPECT_EQ(owner.assistantDone, 0);
    EXPECT_EQ(bar.resets, 1);
    EXPECT_EQ(owner.cancels, 1);
    EXPECT_EQ(owner.accepts, 0);
}

TEST_F(DistoSetupTest, AcceptingNeedsAnOccupiedPoint) {
    open();
    // Nothing has been typed, so the dialog explains the refusal and stays open for another try.
    tap(IDOK);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0], CString(CLoadStr(COrientateDistoSetupDlg::kTextNoPoint)));
    EXPECT_EQ(owner.accepts, 0);
    EXPECT_TRUE(dialog->IsWindowVisible());
    type(COrientateDistoSetupDlg::kPointField, L"NOPE");
    EXPECT_EQ(prompts.size(), 2u) << "an id of no project point";
    // An id that is not found must leave the station null, or a later OK could accept a point that
    // does not exist.
    EXPECT_EQ(dialog->GetRecord().m_orientate.m_station, nullptr);
}

TEST_F(DistoSetupTest, AcceptedSetupTakesTheMetersBacksight) {
    PtyPair link;
    // The port has to lead to the simulator's end before connect opens it.
    CPortMap::SetDevicePath(kPort, link.SlavePath());
    LaserTechSimulator simulator(link);
    ASSERT_EQ(connect(0x1000010), 1);
    driver.GetTSProfile()->SetModelCode(0x1000010); // the profile that chose the encoder
    ASSERT_EQ(driver.IsDistoModelCode(), 1);
    // The sentence carries a horizontal distance of 10.0, a direction of 30.0, an inclination of
    // 1.0 and a slope distance of 10.002. The inclination counts from the horizon and the zenith
    // angle from straight up, so the backsight is expected at 90 - 1 = 89. It is ready before OK,
    // which takes the measurement.
    simulator.Fire("$PLTIT,HV,10.0,M,30.0,D,1.0,D,10.002,M");
    open();
    type(COrientateDistoSetupDlg::kPointField, L"STN");
    type(COrientateDistoSetupDlg::kHeightField, L"1.25");
    tap(COrientateDistoSetupDlg::kAzimuth90);
    tap(IDOK);
    EXPECT_EQ(owner.assistantDone, 1);
    EXPECT_EQ(owner.setsInForce, 1);
    ASSERT_NE(owner.current.GetStationPnt(), nullptr);
    EXPECT_EQ(owner.current.GetStationPnt()->GetIdTxt(), CString(L"STN"));
    EXPECT_EQ(owner.current.m_backsightAzimuth, 90.0);
    EXPECT_EQ(owner.current.m_instrumentHeight, 1.25);
    // The height must reach the driver as well as the set-up, since both keep one of their own.
    EXPECT_NEAR(driver.GetInstrumentHeight(), 1.25, 1e-9);
    ASSERT_EQ(owner.backsights, 1);
    EXPECT_NEAR(owner.backsight.hzCircle, 30.0, 1e-9);
    EXPECT_NEAR(owner.backsight.zenith, 89.0, 1e-9);
    EXPECT_NEAR(owner.backsight.slopeDist, 10.002, 1e-9);
    EXPECT_EQ(owner.accepts, 1);
    EXPECT_TRUE(owner.stored.empty()) << "a project point is not written again";
}

class DistoSetupShot : public Shots<DistoSetupTest> {};

TEST_P(DistoSetupShot, QuickSetup) {
    open();
    type(COrientateDistoSetupDlg::kPointField, L"STN");
    // 180 is easy to find in the field's text, whatever unit sign or decimals follow it.
    tap(COrientateDistoSetupDlg::kAzimuth180);
    EXPECT_TRUE(harness.SavePng(ShotPath("disto-quick-setup", GetParam()), dialog->GetSafeHwnd()));
    EXPECT_EQ(TestHarness::Text(dialog.get(), COrientateDistoSetupDlg::kPointField), L"STN");
    EXPECT_NE(TestHarness::Text(dialog.get(), COrientateDistoSetupDlg::kAzimuthField).Find(L"180"), -1)
        << TestHarness::Text(dialog.get(), COrientateDistoSetupDlg::kAzimuthField).utf8();
}

INSTANTIATE_TEST_SUITE_P(Screens, DistoSetupShot, ::testing::ValuesIn(kScreens));

} // namespace
