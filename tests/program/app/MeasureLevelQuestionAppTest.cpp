// Measuring from the bar in the running program with a GeoCOM instrument on a pty: when the
// profile checks the level and the compensator reads the instrument out of level, the action asks
// whether to level it first. The first answer runs the level dialog as the driver's listener; the
// second does not; with either the measurement goes on. A level instrument is not asked about.
//
// The profile's level tolerance is 6 arc minutes (0.1 degree) by default: a cross incline of
// 0.2 degree is out of level, the simulator's own 0.001 and 0.002 degree are level.
#include "RunningAppSupport.h"
#include "platform/comm/PortMap.h"
#include "platform/framework/TestHarness.h"
#include "program/totalstation/CProfileT2.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/screens/CT2DialogBar.h"
#include "program/totalstation/screens/CT2LevelDlg.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CPrompt.h"
#include "tests/support/GeoComSimulator.h"
#include "tests/support/PtyPair.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

constexpr int kPort = 7;
constexpr std::uint32_t kGeoComModel = 0x10001;
constexpr int kDoMeasure = 2008, kAnglesAndTilt = 2003;

class MeasureLevelQuestionAppTest : public RunningAppTest {
protected:
    void SetUp() override {
        RunningAppTest::SetUp();
        CPortMap::SetDevicePath(kPort, pty.SlavePath());
        t2 = app.GetT2();
        ASSERT_NE(t2, nullptr);
        ASSERT_EQ(t2->SelectModel(kGeoComModel, 1), 1);
        structPortSettings& port = *t2->GetTSProfile()->GetPortSettings(0);
        port.Port = kPort;
        port.Baud = t2->GetModel().baudRate;
        // No status round of the driver's own in the middle of the test's exchange.
        t2->SetStatusPause(1);
        ASSERT_EQ(t2->Connect(nullptr), 1);
        ASSERT_EQ(t2->HasElectronicLevel(), 1);
        t2->GetTSProfile()->SetCheckLevel(1);
        simulator.SetPrism(90.0, 90.0, 10.0);
        CMainFrame* frame = CMainFrame::Instance();
        bar = frame ? dynamic_cast<CT2DialogBar*>(frame->GetBar(MainFrameBar::Measuring)) : nullptr;
        ASSERT_NE(bar, nullptr);
        bar->SetMode(CT2DialogBar::Mode::MeasureOnly);
    }
    void TearDown() override {
        ModalResponders::Clear();
        if (t2) t2->Disconnect(1);
        CPortMap::ClearDevicePath(kPort);
        RunningAppTest::TearDown();
    }
    // Whether the instrument was asked for a distance after it was asked for its tilt.
    bool measuredAfterTheTilt() const {
        const std::vector<int> asked = simulator.Procedures();
        const auto tilt = std::find(asked.begin(), asked.end(), kAnglesAndTilt);
        return tilt != asked.end() && std::find(tilt, asked.end(), kDoMeasure) != asked.end();
    }

    PtyPair pty;
    GeoComSimulator simulator{pty};
    T2* t2 = nullptr;
    CT2DialogBar* bar = nullptr;
};

TEST_F(MeasureLevelQuestionAppTest, OutOfLevelAsksTheLevelQuestionAndEachAnswerGoesOnMeasuring) {
    simulator.SetTilt(0.2, 0.0);
    struct Case {
        int button;
        int levelDialogs;
    };
    // The first button levels first; the second measures as the instrument stands.
    for (const Case c : {Case{IDOK, 1}, Case{IDCANCEL, 0}}) {
        simulator.ClearRequests();
        CString title, message, first, second;
        int questions = 0, levelDialogs = 0;
        bool listening = false;
        ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
            TestHarness::PumpUntilIdle();
            auto& box = static_cast<CPrompt&>(d);
            ++questions;
            title = box.GetTitle();
            message = box.GetMessageText();
            first = TestHarness::Text(&box, IDOK);
            second = TestHarness::Text(&box, IDCANCEL);
            d.EndDialog(c.button);
        });
        ModalResponders::AnswerDialogOfClass<CT2LevelDlg>([&](CDialog& d) {
            ++levelDialogs;
            listening = t2->GetListenerWnd() == d.GetSafeHwnd();
            d.EndDialog(IDOK);
        });
        bar->MeasureAndStore();
        ModalResponders::Clear();
        EXPECT_EQ(questions, 1) << "button " << c.button;
        EXPECT_EQ(title, CString(L"Instrument Error"));
        EXPECT_EQ(message, CString(L"The instrument is not level. Level it now?"));
        EXPECT_EQ(first, CString(L"Yes"));
        EXPECT_EQ(second, CString(L"No (OK)"));
        EXPECT_EQ(levelDialogs, c.levelDialogs) << "button " << c.button;
        EXPECT_EQ(listening, c.levelDialogs == 1) << "the driver tells the level dialog its readings";
        EXPECT_TRUE(measuredAfterTheTilt()) << "button " << c.button;
        EXPECT_NEAR(bar->GetObservation().slopeDist, 10.0, 1e-3) << "button " << c.button;
    }
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
}

TEST_F(MeasureLevelQuestionAppTest, ALevelInstrumentIsNotAskedAbout) {
    int questions = 0;
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        ++questions;
        d.EndDialog(IDCANCEL);
    });
    bar->MeasureAndStore();
    EXPECT_EQ(questions, 0);
    EXPECT_TRUE(measuredAfterTheTilt()) << "the tilt was read all the same";
    EXPECT_NEAR(bar->GetObservation().slopeDist, 10.0, 1e-3);
}

} // namespace
