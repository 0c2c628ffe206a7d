// The running program answers what the conversion engine and the links ask of it, in place of the
// interfaces' defaults: the instrument type and the display unit of a GNSS occupation and of
// automatic storing, the raw records of a chosen coordinate system, the active calibration that
// the raw file and the engine apply, the set-up record's instrument check, and a link's trace
// header, trace notice and acknowledge time-out.
#include "RunningAppSupport.h"
#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "platform/system/DeviceRoot.h"
#include "platform/system/Sound.h"
#include "program/calibration/CTransform.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/geodesy/CGeodesyServices.h"
#include "program/gnss/CGPSConfig.h"
#include "program/gnss/G2.h"
#include "program/gnssdata/CGPSToleranceMode.h"
#include "program/gnssdata/G2Data.h"
#include "program/gnssdata/G2DataStatistics.h"
#include "program/link/CGPSSerial.h"
#include "program/link/CLinkServices.h"
#include "program/measure/COrientateServices.h"
#include "program/raw/CRawCalibrationServices.h"
#include "program/raw/CRawWriterServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/totalstation/driver/T2.h"
#include "program/ui/CPrompt.h"
#include "program/ui/CWaitDlg.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CSurveyUtilityBase.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RealTimeToleranceMode.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

constexpr double kMetresPerUsFoot = 1200.0 / 3937.0;
constexpr int kUsFeet = 4;
constexpr int kGnssDemo = 32;

// A fix that meets the real-time tolerance mode.
G2Data goodFix() {
    G2Data fix;
    fix.position.solutionType = 4096;
    fix.satellites.satellitesUsed = 12;
    fix.satellites.pdop = 1.5;
    fix.correction.age = 1;
    fix.position.geodetic = {34.5, -117.5, 250.0, 0.01, 0.01, 0.02};
    fix.position.grid.status = 1;
    return fix;
}

class GeodesyLinkAnswersTest : public RunningAppTest {
protected:
    void TearDown() override {
        ModalResponders::Clear();
        pl::sys::SetSoundHook(nullptr);
        RunningAppTest::TearDown();
    }
    CGPSPosition& engine() { return *app.GetEngine(); }
    // Every box is closed and its text kept.
    void recordBoxes() {
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) {
            boxes.push_back(TestHarness::Text(&d, CPrompt::kMessageId));
            recordBoxes();
            d.EndDialog(IDOK);
        });
    }
    std::vector<CString> boxes;
};

// A sensor error of a receiver without tilt compensation rejects the epoch only while the
// application's instrument is the GNSS receiver itself (type 4).
TEST_F(GeodesyLinkAnswersTest, TheOccupationsSensorCheckFollowsTheApplicationsInstrument) {
    G2Data fix = goodFix();
    fix.position.tilt.compensationAvailable = 0;
    fix.position.tilt.sensorErrors = 1;
    const CString sensorText = fix.position.GetSensorErrorText(1);
    ASSERT_FALSE(sensorText.IsEmpty());
    struct Case {
        int instType;
        bool rejected;
    };
    for (const Case c : {Case{G2::kRover, true}, Case{kGnssDemo, false}, Case{G2::kReference, false}}) {
        SCOPED_TRACE(c.instType);
        app.SetInstType(c.instType);
        engine().StartOccupation(RealTimeToleranceMode());
        G2DataStatistics stats;
        engine().ProcessEpoch(&fix, &stats, 0, 0);
        EXPECT_EQ(stats.realTimeStatusText == sensorText, c.rejected) << stats.realTimeStatusText.utf8();
        EXPECT_EQ(stats.rejectedEpochs, c.rejected ? 1 : 0);
    }
}

// Storing by distance: the 2 m interval is compared in the project's length unit, where the
// fixes' grid positions are.
TEST_F(GeodesyLinkAnswersTest, AutoStoreByDistanceCountsTheIntervalInTheProjectsUnit) {
    struct Case {
        int lengthUnit;
        double perMetre;
    };
    for (const Case c : {Case{1, 1.0}, Case{kUsFeet, 1.0 / kMetresPerUsFoot}}) {
        SCOPED_TRACE(c.lengthUnit);
        app.UtilBase()->SetUnitLen(c.lengthUnit, 0);
        engine().SetAutoStore(2048, 5, 4, 0.05, 0.1, 1, 2.0);
        G2Data fix = goodFix();
        double n = 0, e = 0, z = 0;
        fix.position.grid.easting = 2000;
        EXPECT_EQ(engine().CheckAutoStore(fix, &n, &e, &z), 1);
        fix.position.grid.northing = 1.99 * c.perMetre;
        EXPECT_EQ(engine().CheckAutoStore(fix, &n, &e, &z), 4) << "less than 2 m from the last";
        fix.position.grid.northing = 2.01 * c.perMetre;
        EXPECT_EQ(engine().CheckAutoStore(fix, &n, &e, &z), 1);
    }
}

// A chosen coordinate system goes into the project's raw file as its CS and VA records (commas
// taken out of the names, no calibration in force) and its parameter notes as "--" notes.
TEST_F(GeodesyLinkAnswersTest, TheChosenCoordinateSystemIsRecordedInTheProjectsRawFile) {
    CGeodesyServices& services = CGeodesyServices::Current();
    services.WriteRawCoordSys(L"UTM, NAD83", L"UTM83-11", L"3:g2018u0.byn");
    services.WriteRawNote(L"Datum Parameters: NAD83");
    const auto host = DeviceRoot::ToHost(app.GetRawFile()->GetPath().GetString());
    ASSERT_TRUE(host);
    std::ifstream in(*host, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (const char* line :
         {"CS,CO3,ZGUTM NAD83,ZNUTM83-11,DN",
          "VA,PV3,N 0.0000,E 0.0000,LZ0.0000,SO0.0000000000000,SA0.0000000000000,GN3:g2018u0.byn",
          "--Datum Parameters: NAD83"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

// The raw file's calibration records rebuild the application's own calibration, whose similarity
// the writer then records.
TEST_F(GeodesyLinkAnswersTest, TheRawFileReachesTheApplicationsCalibration) {
    CTransform& calibration = *app.GetTransform();
    ASSERT_EQ(CTransform::GetActive(), &calibration);
    calibration.LoadedFromFile = 0;
    CRawCalibrationServices& raw = CRawCalibrationServices::Current();
    raw.ReplayHorizontalAdjust(100.0, 200.0, 1.5, -2.5, 0.5, 1.0001);
    raw.ReplayVerticalAdjust(0.25, 0.001, -0.002);
    EXPECT_DOUBLE_EQ(calibration.Similarity.OriginY, 100.0);
    EXPECT_DOUBLE_EQ(calibration.Similarity.TransX, -2.5);
    EXPECT_DOUBLE_EQ(calibration.Similarity.Scale, 1.0001);
    EXPECT_DOUBLE_EQ(calibration.Similarity.SlopeX, -0.002);
    calibration.Type = CTransform::kTypeSimilarity;
    calibration.Publish();
    const RawCalibration written = CRawCalibrationServices::Current().GetRawCalibration();
    EXPECT_EQ(written.type, CTransform::kTypeSimilarity);
    EXPECT_DOUBLE_EQ(written.originEast, 200.0);
    EXPECT_DOUBLE_EQ(written.verticalConstant, 0.25);
}

// The set-up record's station and backsight belong to the instrument only for the optical ones:
// total station (2), its demo (3) and the Disto (256).
TEST_F(GeodesyLinkAnswersTest, TheSetupsInstrumentCheckFollowsTheApplicationsInstrument) {
    struct Case {
        int instType;
        int optical;
    };
    for (const Case c : {Case{T2::kInstTotalStation, 1}, Case{T2::kInstDemo, 1}, Case{T2::kInstDisto, 1},
                         Case{G2::kRover, 0}, Case{kGnssDemo, 0}}) {
        app.SetInstType(c.instType);
        EXPECT_EQ(COrientateServices::Current().IsOpticalInstrument(), c.optical) << c.instType;
    }
}

// The header's last field is the model of the instrument the link serves.
TEST_F(GeodesyLinkAnswersTest, TheTraceHeaderNamesTheInstrumentsModel) {
    ASSERT_NE(app.GetT2(), nullptr);
    ASSERT_NE(app.GetGPSConfig(), nullptr);
    struct Case {
        int instType;
        std::uint32_t model;
        const char* name;
    };
    for (const Case& c :
         {Case{T2::kInstTotalStation, 0x10080, "Nova MS50/MS60"}, Case{T2::kInstDisto, 0x20000008, "S910"},
          Case{G2::kRover, 0x00400001, "Basic"}, Case{G2::kReference, 0x00400001, "Basic"}}) {
        SCOPED_TRACE(c.name);
        app.SetInstType(c.instType);
        if (c.instType == T2::kInstTotalStation || c.instType == T2::kInstDisto)
            ASSERT_EQ(app.GetT2()->SelectModel(c.model, 0), 1);
        else
            ASSERT_EQ(app.GetGPSConfig()->FindModel(c.model, G2::kRover), c.model);
        CGPSSerial link;
        const std::string header = link.TraceHeader();
        const std::string end = std::string("** ") + c.name + " **";
        ASSERT_GE(header.size(), end.size()) << header;
        EXPECT_EQ(header.substr(header.size() - end.size()), end) << header;
    }
}

// A total station's link tells it in a box, also when it opens on another thread; a receiver's
// link tells it in the connection wait dialog.
TEST_F(GeodesyLinkAnswersTest, TheTraceNoticeReachesTheUser) {
    const CString notice = CLoadStr(27087);
    ASSERT_FALSE(notice.IsEmpty());
    recordBoxes();
    CLinkServices& links = CLinkServices::Current();
    links.NotifyTraceOn(T2::kInstTotalStation);
    std::thread opener([&links] { links.NotifyTraceOn(T2::kInstDisto); });
    opener.join();
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(boxes, (std::vector<CString>{notice, notice}));

    boxes.clear();
    CString status;
    ModalResponders::AnswerDialogOfClass<CWaitDlg>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        links.NotifyTraceOn(G2::kRover);
        status = static_cast<CWaitDlg&>(d).GetState()->Snapshot().message;
        d.EndDialog(IDCANCEL);
    });
    app.ShowWaitDialog(L"GNSS", L"Connecting", 0);
    EXPECT_EQ(status, notice);
    EXPECT_TRUE(boxes.empty()) << "the receiver's notice is no box";
}

// A link whose trace lies on a full disk says so once, as the program's other failed writes do,
// and the link goes on.
TEST_F(GeodesyLinkAnswersTest, ATraceOnAFullDiskIsToldOnce) {
    recordBoxes();
    app.Settings().traceLog = 1;
    prompts.shown.clear();
    prompts.titles.clear();
    LoopbackServer server;
    CGPSSerial link;
    link.SetTraceFile(L"/dev/full");
    ASSERT_EQ(link.ConnectSocket(server.Port(), L"127.0.0.1", 0), 1);
    ASSERT_GE(server.Accept(), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(link.Write("AT\r", 0), 1);
    EXPECT_EQ(server.Receive(9), "AT\rAT\rAT\r");
    link.Close();
    TestHarness::PumpUntilIdle();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.titles[0], "Link trace");
    EXPECT_NE(prompts.shown[0].find("/dev/full could not be written"), std::string::npos) << prompts.shown[0];
    app.Settings().traceLog = 0;
}

// Fifteen default beeps 200 ms apart, after which the reader goes on.
TEST_F(GeodesyLinkAnswersTest, AnAcknowledgeTimeOutBeepsFifteenTimes) {
    std::atomic<int> beeps{0};
    pl::sys::SetSoundHook([&beeps](const pl::sys::SoundEvent& e) {
        if (e.kind == pl::sys::SoundEvent::Kind::MessageBeep && e.type == MB_OK) ++beeps;
    });
    const auto start = std::chrono::steady_clock::now();
    CLinkServices::Current().AcknowledgeTimedOut();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(beeps.load(), 15);
    EXPECT_GE(elapsed, std::chrono::milliseconds(14 * 200));
}

} // namespace
