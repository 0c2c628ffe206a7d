// The receiver snapshot: its defaults, the fix time held in GPS time, the copy rules for the
// baseline and the tilt fields, the correction-age downgrade, and the statistics record built
// from it.
#include "program/gnssdata/G2Data.h"
#include "program/gnssdata/G2DataStatistics.h"
#include "program/gnssdata/G2FixServices.h"
#include "program/raw/RawGnssRecord.h"

#include <gtest/gtest.h>

namespace {

const COleDateTime kNoTime(1980, 1, 6, 0, 0, 0);

class LeapSeconds : public G2FixServices {
public:
    int GetLeapSeconds() override { return 18; }
};

TEST(G2DataTest, AFreshSnapshotHoldsTheDefaults) {
    const G2Data data;
    EXPECT_EQ(data.valid, 1);
    EXPECT_EQ(data.position.solutionType, 2);
    EXPECT_EQ(data.position.receiverSolutionCode, -1);
    EXPECT_EQ(data.correction.age, -1.0);
    EXPECT_EQ(data.position.speed, -99.0);
    EXPECT_EQ(data.position.course, -99.0);
    EXPECT_EQ(data.position.grid.status, 4);
    EXPECT_EQ(data.position.tilt.tiltLimitCheck, 1);
    EXPECT_EQ(data.position.tilt.tiltBeyondLimit, 1);
    EXPECT_EQ(data.position.GetDateTime(), kNoTime);
    EXPECT_EQ(data.position.timeState, 0);
    EXPECT_EQ(data.position.antennaHeightKind, 1);
    EXPECT_EQ(data.lband.subscriptionEnd, kNoTime);
    EXPECT_EQ(data.lband.lockTime, 0.0);
}

TEST(G2DataTest, SetDateTimeHoldsGpsTimeOrNothing) {
    LeapSeconds leap;
    G2FixServices::Install(&leap);
    const COleDateTime given(2024, 3, 1, 12, 0, 0);
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    struct Case {
        COleDateTime time;
        int system;
        COleDateTime stored;
        int state;
    } cases[] = {
        {given, 0, kNoTime, 0},   {given, 1, COleDateTime(2024, 3, 1, 12, 0, 18), 2},
        {given, 2, given, 2},     {given, 3, kNoTime, 0},
        {invalid, 2, kNoTime, 0},
    };
    for (const Case& c : cases) {
        G2DataPosition p;
        p.SetDateTime(c.time, c.system);
        EXPECT_EQ(p.GetDateTime(), c.stored) << c.system;
        EXPECT_EQ(p.timeState, c.state) << c.system;
    }
    G2FixServices::Install(nullptr);

    G2DataPosition p;
    EXPECT_EQ(p.GetTimeSystemText(1), CString());
    p.timeState = 2;
    EXPECT_EQ(p.GetTimeSystemText(1), CString(L"(GPS)"));
    p.timeState = 1;
    EXPECT_EQ(p.GetTimeSystemText(0), CString(L"UTC"));
}

TEST(G2DataTest, ABaselineSurvivesTheCopyOnlyForDifferentialSolutions) {
    for (int solution : {8, 64, 256, 1024, 32, 2048, 4096, 32768}) {
        G2Data source;
        source.position.solutionType = solution;
        source.correction.SetBaseline(3, 4, 12);
        G2Data copy;
        copy.CopyFrom(source);
        const bool kept = solution == 32 || solution >= 2048;
        EXPECT_EQ(copy.correction.baselineValid, kept ? 1 : 0) << solution;
        EXPECT_EQ(copy.correction.baselineLength, kept ? 13.0 : 0.0) << solution;
        EXPECT_EQ(source.correction.baselineValid, kept ? 1 : 0) << "the source is cleared too: " << solution;
    }
}

TEST(G2DataTest, CopyTakesEveryPartButTheReferenceLengthAndTheReceiverCompensation) {
    G2Data source;
    source.valid = 0;
    source.position.solutionType = 32768;
    source.position.geodetic = {47.1, 8.3, 500, 0.01, 0.02, 0.03};
    source.position.tilt.heading = 123;
    source.position.SetCompensatedPosition(1, 2, 3);
    source.correction.stationId = L"0042";
    source.correction.referenceLength = 7;
    source.satellites.AddSatellite(
        {.prn = 5, .constellation = 4, .azimuth = 10, .elevation = 20, .used = 1, .snr = {40}}, 0);
    source.satellites.pdop = 1.5;
    source.lband.beamFrequency[11] = 1545;
    source.lband.serviceSatellites[11][3] = 9;
    source.lband.serviceSatelliteCount = 0;
    source.radio.protocol = L"Satel 3AS";
    G2Data copy;
    copy.CopyFrom(source);
    EXPECT_EQ(copy.valid, 0);
    EXPECT_EQ(copy.position.geodetic.sdVertical, 0.03);
    EXPECT_EQ(copy.position.tilt.heading, 123);
    EXPECT_EQ(copy.position.compensated.present, 0);
    EXPECT_EQ(copy.correction.stationId, CString(L"0042"));
    EXPECT_EQ(copy.correction.referenceLength, 0);
    ASSERT_EQ(copy.satellites.GetCount(), 1);
    EXPECT_EQ(copy.satellites.GetSatellite(0)->used, 1);
    EXPECT_EQ(copy.satellites.pdop, 1.5);
    EXPECT_EQ(copy.lband.beamFrequency[11], 1545) << "whatever the counts say";
    EXPECT_EQ(copy.lband.serviceSatellites[11][3], 9);
    EXPECT_EQ(copy.radio.protocol, CString(L"Satel 3AS"));
}

// The correction record copies member by member, its texts only where they differ: a target
// holding other values takes every one of the source's but the reference length.
TEST(G2DataTest, ACorrectionCopyTakesEveryMemberButTheReferenceLength) {
    G2DataCorrection source;
    source.stationId = L"0042";
    source.referencePosition = {47.1, 8.3, 500, 0.1, 0.2, 0.3};
    source.format = L"RTCM3";
    source.age = 1.5;
    source.messagesReceived = 17;
    source.linkQuality = 90;
    source.linkStatus = L"Receiving data";
    source.referenceAntenna = L"";
    source.referenceLength = 7;
    source.SetBaseline(3, 4, 12);
    source.receiverAddress = L"10.0.0.1";
    source.receiverPort = 2101;
    G2DataCorrection target;
    target.stationId = L"0043";
    target.format = L"RTCM3";
    target.referenceAntenna = L"TRM55971.00";
    target.linkStatus = L"No data";
    target.CopyFrom(source);
    EXPECT_EQ(target.stationId, CString(L"0042"));
    EXPECT_EQ(target.referencePosition.latitude, 47.1);
    EXPECT_EQ(target.referencePosition.sdVertical, 0.3);
    EXPECT_EQ(target.format, CString(L"RTCM3"));
    EXPECT_EQ(target.age, 1.5);
    EXPECT_EQ(target.messagesReceived, 17u);
    EXPECT_EQ(target.linkQuality, 90);
    EXPECT_EQ(target.linkStatus, CString(L"Receiving data"));
    EXPECT_EQ(target.referenceAntenna, CString());
    EXPECT_EQ(target.referenceLength, 0);
    EXPECT_EQ(target.baselineLength, 13.0);
    EXPECT_EQ(target.baselineValid, 1);
    EXPECT_EQ(target.receiverAddress, CString(L"10.0.0.1"));
    EXPECT_EQ(target.receiverPort, 2101);
}

TEST(G2DataTest, CopyingAPositionWithKeepTiltLeavesTheSensorFields) {
    G2DataPosition source;
    source.tilt.tiltX = 3;
    source.tilt.sensorErrors = 64;
    source.solutionType = 2048;
    G2DataPosition target;
    target.tilt.tiltX = 1;
    target.tilt.heading = 90;
    target.CopyFrom(source, 1);
    EXPECT_EQ(target.solutionType, 2048);
    EXPECT_EQ(target.tilt.tiltX, 1);
    EXPECT_EQ(target.tilt.heading, 90);
    EXPECT_EQ(target.tilt.sensorErrors, 0);
    target.CopyFrom(source, 0);
    EXPECT_EQ(target.tilt.tiltX, 3);
    EXPECT_EQ(target.tilt.sensorErrors, 64);
}

TEST(G2DataTest, CheckCorrectionAgeDowngradesOnlyOldDifferentialSolutions) {
    struct Case {
        double age;
        int solution;
        int expected;
        int skipFirst, skipSecond;
        int result;
    } cases[] = {
        {12.5, 32768, 2048, 0, 0, 16},
        {10.0, 32768, 2048, 0, 0, 32768}, // not greater
        {12.5, 2, 2048, 0, 0, 2},
        {12.5, 512, 2048, 1, 0, 512},
        {12.5, 512, 2048, 0, 0, 16},
        {12.5, 8192, 2048, 0, 1, 8192},
        {12.5, 32768, 8, 0, 0, 32768}, // an autonomous expectation checks
                                       // nothing
        {-1.0, 32768, 32, 0, 0, 32768},
    };
    for (const Case& c : cases) {
        G2Data data;
        data.correction.age = c.age;
        data.position.solutionType = c.solution;
        data.CheckCorrectionAge(c.expected, c.age == -1.0 ? 0.0 : 10.0, c.skipFirst, c.skipSecond);
        EXPECT_EQ(data.position.solutionType, c.result) << c.age << " " << c.solution;
    }
}

TEST(G2DataTest, ResetFixStartsAnEpochKeepingSatellitesTimeAndCorrections) {
    G2Data data;
    data.position.solutionType = 32768;
    data.position.receiverSolutionCode = 4;
    data.position.fixTime = COleDateTime(2024, 1, 1, 0, 0, 0);
    data.satellites.pdop = 2;
    data.satellites.satellitesUsed = 9;
    data.satellites.AddSatellite(
        {.prn = 5, .constellation = 4, .azimuth = 10, .elevation = 20, .used = 0, .snr = {}}, 0);
    data.correction.age = 3;
    data.ResetFix();
    EXPECT_EQ(data.position.solutionType, 2);
    EXPECT_EQ(data.position.receiverSolutionCode, -1);
    EXPECT_EQ(data.satellites.pdop, 0);
    EXPECT_EQ(data.satellites.satellitesUsed, 0);
    EXPECT_EQ(data.satellites.GetCount(), 1);
    EXPECT_EQ(data.position.fixTime, COleDateTime(2024, 1, 1, 0, 0, 0));
    EXPECT_EQ(data.correction.age, 3);
}

TEST(G2DataTest, CorrectionBaselineAndReferencePosition) {
    G2DataCorrection c;
    EXPECT_EQ(c.HasReferencePosition(), 0);
    c.referencePosition.height = 0.5;
    EXPECT_EQ(c.HasReferencePosition(), 1);
    c.SetBaseline(3, 4, 12);
    EXPECT_EQ(c.baselineLength, 13);
    EXPECT_EQ(c.baselineValid, 1);
    c.ClearBaseline();
    EXPECT_EQ(c.baselineLength, 0);
    EXPECT_EQ(c.baselineValid, 0);
}

TEST(G2DataStatisticsTest, ResetKeepsTheCorrectionAndTiltSamplesAverage) {
    G2DataStatistics s;
    s.correction.stationId = L"7";
    s.pdop = 3;
    s.solutionType = 32768;
    s.receiverSolutionCode = 5;
    s.Reset();
    EXPECT_EQ(s.pdop, 0);
    EXPECT_EQ(s.solutionType, 2);
    EXPECT_EQ(s.receiverSolutionCode, -1);
    EXPECT_EQ(s.correction.stationId, CString(L"7"));

    for (double t : {2.0, 4.0, 6.0})
        s.AddTiltSample(t);
    EXPECT_EQ(s.maximumTilt, 6);
    EXPECT_EQ(s.meanTilt, 4);
    EXPECT_EQ(s.tiltSamples, 3);
    G2DataStatistics zero;
    zero.AddTiltSample(0);
    EXPECT_EQ(zero.maximumTilt, 0);
    EXPECT_EQ(zero.tiltRecorded, 1);

    zero.SetDepth(0, L"ok", 1, 12.5);
    EXPECT_EQ(zero.depthPresent, 1);
    zero.MarkTiltCompensated();
    EXPECT_EQ(zero.tiltCompensated, 1);
}

TEST(G2DataStatisticsTest, OneSnapshotMakesAOneEpochRecord) {
    G2Data data;
    data.position.solutionType = 2048;
    data.position.geodetic = {47, 8, 400, 0.1, 0.2, 0.3};
    data.position.antennaHeight = 1.8;
    data.position.baselineCovariance[8] = 0.5;
    data.position.fixTime = COleDateTime(2024, 5, 1, 10, 0, 0);
    data.satellites.satellitesUsed = 11;
    data.satellites.vdop = 1.7;
    data.correction.format = L"RTCM3";
    const G2DataStatistics s = data.MakeStatistics();
    EXPECT_EQ(s.epochCount, 1);
    EXPECT_EQ(s.baselineCount, 1);
    EXPECT_EQ(s.realTimeComplete, 1);
    EXPECT_EQ(s.postProcessingComplete, 0);
    EXPECT_EQ(s.startTime, s.endTime);
    EXPECT_EQ(s.startTime, COleDateTime(2024, 5, 1, 10, 0, 0));
    EXPECT_EQ(s.meanGrid.status, 4);
    EXPECT_EQ(s.meanPosition.sdVertical, 0.3);
    EXPECT_EQ(s.antennaHeight, 1.8);
    EXPECT_EQ(s.baselineCovariance[8], 0.5);
    EXPECT_EQ(s.satellitesUsed, 11);
    EXPECT_EQ(s.vdop, 1.7);
    EXPECT_EQ(s.solutionType, 2048);
    EXPECT_EQ(s.correction.format, CString(L"RTCM3"));
}

} // namespace

namespace {

TEST(G2DataStatisticsTest, TheRawRecordCarriesWhatTheRawFileWrites) {
    G2DataStatistics s;
    s.epochCount = 4;
    s.meanPosition = {47, 8, 400, 0.1, 0.2, 0.3};
    s.baselineCovariance[5] = 0.25;
    s.solutionType = 32768;
    s.correction.stationId = L"0042";
    s.loggingTime = 120000;
    s.startTime = COleDateTime(2024, 5, 1, 10, 0, 0);
    s.AddTiltSample(3);
    s.AddTiltSample(1);
    RawGnssRecord r = RawGnssRecord::FromStatistics(s);
    EXPECT_EQ(r.epochs, 4);
    EXPECT_EQ(r.sdVertical, 0.3);
    EXPECT_EQ(r.covariance[1][2], 0.25);
    EXPECT_EQ(r.solutionType, 32768u);
    EXPECT_EQ(r.referenceId, CString(L"0042"));
    EXPECT_EQ(r.referenceLatitude, UNDEFINED_VALUE) << "no reference position";
    EXPECT_EQ(r.realTimeStatistics, 1);
    EXPECT_EQ(r.postProcessing, 0);
    EXPECT_EQ(r.startTime, COleDateTime(2024, 5, 1, 10, 0, 0).GetDate());
    EXPECT_EQ(r.tiltActive, 1);
    EXPECT_EQ(r.tiltAngle, 3);

    s.postProcessingComplete = 1;
    s.correction.referencePosition.latitude = 46.9;
    r = RawGnssRecord::FromStatistics(s);
    EXPECT_EQ(r.postProcessing, 1);
    EXPECT_EQ(r.occupationMs, 120000);
    EXPECT_EQ(r.referenceLatitude, 46.9);
}

} // namespace
