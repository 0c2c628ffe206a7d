// The line angle offset and the line perpendicular point measured from the measuring bar against
// the GeoCOM simulator on a pty: the bar's modes 13 and 15 start the controller's dialogs, each
// measurement comes back into them, and compute-and-store writes the row notes and the SP record.
#include "platform/resources/ResourceLibrary.h"
#include "program/cogo/CCogoServices.h"
#include "program/cogo/CLineAngOffsetDlg.h"
#include "program/cogo/CLinePerpPntDlg.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/screens/CT2DialogBar.h"
#include "tests/program/totalstation/driver/T2SimulatorFixture.h"
#include "tests/program/totalstation/measure/TraverseCtrlTestSupport.h"
#include "tests/support/GeoComSimulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <fstream>
#include <functional>

namespace {

// The controller's screens with the line dialogs.
class LineScreens : public TestScreens {
public:
    // Both dialogs are handed over through the common measurement type, and the caller owns the
    // result. A mode other than the two line modes gets no dialog.
    std::unique_ptr<CLineMeasurement> MakeLineMeasurement(int mode) override {
        if (mode == TraverseCtrl::kLineAngleOffset) return std::make_unique<CLineAngOffsetDlg>();
        if (mode == TraverseCtrl::kLinePerpendicular) return std::make_unique<CLinePerpPntDlg>();
        return nullptr;
    }
};

// The bar's line modes reach the controller.
class LineWorkflows : public CT2DialogBarServices {
public:
    // Registers itself as the bar's services for as long as it lives, so only one such object
    // should exist at a time.
    explicit LineWorkflows(TraverseCtrl& controller) : controller_(controller) { Install(this); }
    ~LineWorkflows() override { Install(nullptr); }
    int StartLineTool(LineTool tool) override {
        return tool == LineTool::AngleOffset ? controller_.StartLineAngleOffset()
                                             : controller_.StartLinePerpendicular();
    }
    // Brings each finished measurement back to the controller, which passes it to the line dialog
    // that is waiting for it.
    void LineToolObservation(LineTool tool, const Shot* shot) override {
        if (tool == LineTool::AngleOffset)
            controller_.ContinueLineAngleOffset(shot);
        else
            controller_.ContinueLinePerpendicular(shot, nullptr);
    }

private:
    TraverseCtrl& controller_;
};

// The dialogs' services on the driver, the controller's set-up and the id store.
class DriverCogo : public CCogoServices {
public:
    DriverCogo(T2& driver, TraverseCtrl& controller, IdStore& store, CTDSRaw& raw)
        : driver_(driver), controller_(controller), store_(store), raw_(raw) {
        Install(this);
    }
    ~DriverCogo() override { Install(nullptr); }
    int ReduceObservation(const Shot& shot, Pnt* out) override {
        return driver_.ReduceObservation(shot, out, 0, nullptr);
    }
    double GetInstrumentHeight() override { return driver_.GetTargetHeight(4); }
    // Returns 0 and leaves both outputs untouched when the set-up has no station.
    int GetStation(Pnt* station, double* orientation) override {
        const Pnt* occupied = controller_.GetSetup().GetStationPnt();
        if (!occupied) return 0;
        *station = *occupied;
        *orientation = controller_.GetSetup().GetOrientationCorrection();
        return 1;
    }
    // The point gets its id before it is stored, and the controller is told of that id only once
    // the store has accepted the point. The kind and the text passed in play no part here.
    int StorePoint(Pnt& point, int, const CString&) override {
        point.SetIdTxt(controller_.GetNextPointId(), nullptr);
        if (store_.StorePoint(point, 0, StoreAttributes(), 0) != 1) return 0;
        controller_.SetNextPointId(point.idTxt, 0, 0);
        return 1;
    }
    CTDSRaw* GetRawFile() override { return &raw_; }
    // The bar may not exist, in which case the choice is dropped.
    void SetLineOffsetKind(int kind) override {
        if (CT2DialogBar* bar = CT2DialogBar::Instance()) bar->SetLineOffsetChoice(kind);
    }

private:
    T2& driver_;
    TraverseCtrl& controller_;
    IdStore& store_;
    CTDSRaw& raw_;
};

// The controller's bar resets reach the bar.
class BarReset : public CMeasuringBarServices {
public:
    BarReset() { Install(this); }
    ~BarReset() override { Install(nullptr); }
    void ResetMode() override {
        if (CT2DialogBar* bar = CT2DialogBar::Instance()) bar->ResetMode();
    }
};

// Connects the whole path a measurement takes: the bar starts a mode, the controller opens a line
// dialog, the scripted step closes it with OK, the simulator supplies the reading, and the
// controller opens the dialog again with it. The test scripts the openings first, then starts the
// mode and measures.
class LineModesBarTest : public SimulatorFixture {
protected:
    void SetUp() override {
        ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder());
        app.GetHiDpi()->InitScaling();
        points.Add(L"STN", 1000, 2000, 50);
        points.Add(L"BS", 1000, 2100, 52);
        // BS lies due north of STN and the backsight circle is 0, so a circle reading equals the
        // azimuth in these tests.
        controller.SetSetup(SetupPoints::Setup(L"STN", L"BS", 0, 1.5));
        screens.store = &store;
        ASSERT_EQ(raw.OpenAndReplay(L"\\job.rw5", 1), 1);
        store.raw = &raw;
        // Set before the controller resets its next id, so the first stored point is number 100,
        // which the record checks rely on.
        store.rangeMin = L"100";
        controller.ResetNextPointId();
        ASSERT_EQ(connect(0x10001), 1);
        // This is a copy: a later change to the controller's set-up would not reach the services
        // without copying again.
        services.setupInForce = controller.CopySetup();
        ASSERT_TRUE(TestHarness::CreateHost(host, RECT{0, 0, 60, 300}));
        ASSERT_TRUE(
            bar.Create(&host, CT2DialogBar::kTemplate, CBRS_RIGHT | WS_VISIBLE, CT2DialogBar::kTemplate));
        bar.Attach();
    }
    void TearDown() override {
        host.DestroyWindow();
        raw.Close();
    }
    // Each opening of the dialog is answered by the next step.
    void answerOpenings(std::deque<std::function<void(CLineMeasureDlg&)>> steps) {
        // Steps are used up in order, one for each opening, so their number has to match the
        // openings the test expects.
        steps_ = std::move(steps);
        answerNext();
    }
    void answerNext() {
        ModalResponders::AnswerDialogOfClass<CLineMeasureDlg>([this](CDialog& d) {
            TestHarness::PumpUntilIdle();
            auto& dlg = dynamic_cast<CLineMeasureDlg&>(d);
            ++openings;
            // An opening without a step is cancelled so that the test cannot hang. It is still
            // counted, so a check of openings reveals it.
            if (steps_.empty()) {
                d.EndDialog(int(CLineMeasurement::kCancel));
                return;
            }
            // The step is moved out before its place in the queue is removed, and the next
            // responder is registered before the step runs, as a responder serves one dialog.
            auto step = std::move(steps_.front());
            steps_.pop_front();
            answerNext();
            step(dlg);
        });
    }
    // The prism is placed before the bar measures, because the simulator answers from its current
    // position.
    void measureAt(double hz, double zenith, double slope) {
        simulator.SetPrism(hz, zenith, slope);
        bar.MeasureAndStore();
    }
    // Closes the raw file so that the records are on disk, reads them, and opens it again so the
    // test can go on writing. Carriage returns and the byte-order mark are removed first, as
    // either would spoil the comparisons; only notes and SP records are returned.
    std::vector<std::string> records() {
        raw.Close();
        std::ifstream in(folder.root / "job.rw5");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
            if (line.rfind("--", 0) == 0 || line.rfind("SP", 0) == 0) lines.push_back(line);
        }
        raw.OpenAndReplay(L"\\job.rw5", 1);
        return lines;
    }

    GeoComSimulator simulator{pty};
    DeviceFolder folder;
    SetupPoints points;
    IdStore store;
    LineScreens screens;
    CTDSRaw raw;
    TraverseCtrl controller;
    // The helpers from here on refer to members declared above them, so they are built after those
    // and destroyed before them.
    LineWorkflows workflows{controller};
    DriverCogo cogo{driver, controller, store, raw};
    BarReset barReset;
    CDialog host;
    CT2DialogBar bar;
    int openings = 0;

private:
    std::deque<std::function<void(CLineMeasureDlg&)>> steps_;
};

// Sights at 80 and 100 degrees, both 10 long, give two points at east 1000 + 10 * cos(10°) =
// 1009.848 and 1.736 north and south of the station. The line therefore runs north to south, and
// the third sight at 90 degrees crosses it at north 2000. The 30 of the third sight plays no part,
// since that row takes angles only.
TEST_F(LineModesBarTest, AngleOffsetFromTheBarStoresThePointWithItsNotes) {
    auto measure = [](CLineMeasureDlg& d) { d.OnOK(); };
    answerOpenings({measure, measure, measure, [](CLineMeasureDlg& d) {
                        ASSERT_TRUE(d.CanCompute());
                        d.OnComputeAndStore();
                        d.OnCancel();
                    }});
    bar.RunMeasurementMode(TraverseCtrl::kLineAngleOffset, CString());
    ASSERT_EQ(bar.GetMode(), TraverseCtrl::kLineAngleOffset);
    measureAt(80, 90, 10);
    measureAt(100, 90, 10);
    EXPECT_EQ(bar.GetLineOffsetChoice(), CT2DialogBar::kAnglesOnly) << "row 3 is measured with angles only";
    measureAt(90, 90, 30);
    EXPECT_EQ(openings, 4);
    // Asserted before the first stored point is read, which would not exist in an empty store.
    ASSERT_EQ(store.points.size(), 1u);
    const Pnt& point = store.points.begin()->second;
    EXPECT_NEAR(point.east, 1000 + 10 * std::cos(10 * M_PI / 180), 2e-3);
    EXPECT_NEAR(point.north, 2000, 2e-3);
    const std::vector<std::string> lines = records();
    ASSERT_GE(lines.size(), 5u);
    // The dialog writes five lines: the title, one note for each of the three rows, and the SP
    // record. Counting from the end skips earlier notes, and the assertion above keeps the
    // subtraction from wrapping.
    const size_t first = lines.size() - 5;
    EXPECT_EQ(lines[first], "--Line angle offset");
    EXPECT_NE(lines[first + 1].find(",SD10.0000,--Pnt 1 of Line"), std::string::npos) << lines[first + 1];
    EXPECT_NE(lines[first + 2].find(",SD10.0000,--Pnt 2 of Line"), std::string::npos) << lines[first + 2];
    EXPECT_NE(lines[first + 3].find("--Angle Offset"), std::string::npos) << lines[first + 3];
    EXPECT_EQ(lines[first + 4].rfind("SP,PN100,", 0), 0u) << lines[first + 4];
    EXPECT_NE(bar.GetMode(), TraverseCtrl::kLineAngleOffset) << "the cancel ended the mode";
}

// The same line as in the angle offset test, but the third point is measured with its distance and
// lies at east 1020, north 2000. Its foot on the line at east 1009.848 is what gets stored.
TEST_F(LineModesBarTest, PerpendicularPointFromTheBarStoresTheFoot) {
    auto measure = [](CLineMeasureDlg& d) { d.OnOK(); };
    answerOpenings({measure, measure, measure, [](CLineMeasureDlg& d) {
                        d.OnComputeAndStore();
                        d.OnCancel();
                    }});
    bar.RunMeasurementMode(TraverseCtrl::kLinePerpendicular, CString());
    measureAt(80, 90, 10);
    measureAt(100, 90, 10);
    measureAt(90, 90, 20);
    ASSERT_EQ(store.points.size(), 1u);
    const Pnt& point = store.points.begin()->second;
    EXPECT_NEAR(point.east, 1000 + 10 * std::cos(10 * M_PI / 180), 2e-3);
    EXPECT_NEAR(point.north, 2000, 2e-3);
    const std::vector<std::string> lines = records();
    ASSERT_GE(lines.size(), 5u);
    const size_t first = lines.size() - 5;
    EXPECT_EQ(lines[first], "--Line perpendicular point");
    // Here the distance of the third row counts, so its note carries the 20 that was measured.
    EXPECT_NE(lines[first + 3].find(",SD20.0000,--Offset Pnt"), std::string::npos) << lines[first + 3];
    EXPECT_EQ(lines[first + 4].rfind("SP,PN100,", 0), 0u) << lines[first + 4];
}

} // namespace
