// Each writer's records against hand-written lines in tests/data/raw/records.txt.
#include "RawTestSupport.h"

#include "shared-library/computation/CBlowFish.h"
#include "shared-library/computation/IniStore.h"
#include "shared-library/computation/TscStat.h"
#include "shared-library/model/CgPoint.h"

#include <functional>
#include <map>

namespace {

// The fixture's sections: "[name]" and the lines expected under it.
std::map<std::string, std::vector<std::string>> expectedSections() {
    // If the file cannot be opened, no line is read and the map stays empty, so the section count
    // in the test below fails instead of passing silently.
    std::ifstream in(std::filesystem::path(PL_TEST_DATA) / "raw" / "records.txt");
    std::map<std::string, std::vector<std::string>> sections;
    std::string current;
    for (std::string line; std::getline(in, line);) {
        // Blank lines and lines starting with # are dropped first, so neither can be expected from
        // a writer. The skip also guarantees that front() and back() below have a character to
        // look at.
        if (line.empty() || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            current = line.substr(1, line.size() - 2);
            // The lookup alone creates the entry, so a heading with nothing under it still counts
            // as a section, one that expects no lines.
            sections[current];
        } else {
            // A line before the first heading lands under the empty name. That extra section makes
            // the count in the test disagree with the writers.
            sections[current].push_back(line);
        }
    }
    return sections;
}

// MakePnt takes the point number, north, east, elevation and description. The backsight is 100 due
// north of the station, yet the set-up cases pass azimuths such as 45.5, so a writer that computed
// the azimuth from the points would print a different value.
const Pnt kStation = MakePnt(L"1", 5000.0, 1000.0, 100.0, L"STN");
const Pnt kBacksight = MakePnt(L"2", 5100.0, 1000.0, 101.5, L"BS");
// MakeShot takes the horizontal angle, the zenith angle, the slope distance and the target height.
// The distance has four decimals, one more than the precision the fixture sets.
const Shot kShot = MakeShot(90.5, 89.99, 12.3456, 1.6);

TscStat stakeStatus() {
    TscStat status;
    status.offsetShot = MakeShot(1.25, 0.5, 0.2, 0.0);
    status.rightAngleOffset = 90.0;
    status.vertAngleOffset = 2.5;
    status.hzDistOffset = 0.5;
    status.leftRightOffset = -1.25;
    status.elevOffset = 0.1;
    status.pntA = MakePnt(L"10", 0, 0, 0);
    status.pntB = MakePnt(L"11", 0, 0, 0);
    StakeStat& s = status.stake;
    s.designPnt = MakePnt(L"D1", 100.0, 200.0, 10.0, L"No description");
    // Measured against the design point, this is 0.012 further north, 0.005 further west and 0.034
    // higher. The differences are small enough that a precision of three decimals just shows them.
    s.stakedPnt = MakePnt(L"", 100.012, 199.995, 10.034);
    s.station = 1020.5;
    s.offsetDir = 1;
    s.offset = 0.0;
    s.offsetError = 0.02;
    s.elev = 10.034;
    s.designElev = 10.0;
    s.stationDiff = 0.1;
    s.hingeHz = 3.0;
    s.hingeVt = -0.5;
    s.clHz = 7.5;
    s.clVt = -1.0;
    s.cutFill = 1;
    s.designSlope = 0.5;
    s.obsSlope = 0.4987654;
    return status;
}

// Builds a record with its optional parts present: baseline, covariance, reference, tilt, depth
// and water elevation. The GNSS case writes it once as it stands and once from a copy with parts
// switched off.
RawGnssRecord gnssRecord() {
    RawGnssRecord r;
    r.epochs = 5;
    r.latitude = 47.123456789012;
    r.longitude = 8.5;
    r.height = 512.3456;
    r.sdNorth = 0.003;
    r.sdEast = 0.004;
    r.sdVertical = 0.01;
    r.baseline[0] = 100.5;
    r.baseline[1] = -20.25;
    r.baseline[2] = 3.0;
    // These numbers do not agree with the deviations above: the root of 1e-6 is 0.001, while
    // sdNorth is 0.003. A written value therefore tells which of the two it came from.
    r.covariance[0][0] = 1e-6;
    r.covariance[0][1] = 2e-7;
    r.covariance[1][1] = 3e-6;
    r.covariance[2][2] = 4e-6;
    r.pdopMax = 1.8;
    r.hdopMax = 0.9;
    r.vdopMax = 1.5;
    r.satellitesMin = 12;
    r.solutionType = 32;
    r.makerSolution = 4;
    r.referenceId = L"BASE";
    r.referenceLatitude = 47.5;
    r.referenceLongitude = 8.25;
    r.referenceHeight = 400.0;
    r.referenceFormat = L"RTCM3";
    r.tiltActive = 1;
    r.tiltCompensated = 1;
    r.tiltAngle = 12.346;
    r.depthPresent = 1;
    r.depth = 4.25;
    r.waterElevationPresent = 1;
    r.waterElevation = 402.5;
    r.depthStatus = L"Good";
    return r;
}

class RawRecordsTest : public RawFileTest {
protected:
    // The base set-up runs first, so the unit and precision chosen here are the last ones set
    // before a writer runs.
    void SetUp() override {
        RawFileTest::SetUp();
        app.utility.SetUnitLen(1, 0);
        app.utility.SetPrecLen(3, 0);
    }

    // The writers of each fixture section, run on a fresh raw file.
    std::map<std::string, std::function<void()>> writers() {
        // The keys must equal the section names in the fixture. The functions capture this, so the
        // map must not outlive the test object.
        return {
            {"job",
             [this] {
                 raw.WriteJobHeader(1);
                 raw.WriteMode(1, 4, 8, 0.9996, 1);
                 raw.WriteMode(7, 1, 12, 1.0, 0);
             }},
            {"setup",
             [this] {
                 raw.WriteSetup(&kStation, &kBacksight, 45.5, MakeShot(0.0, 90.0, 100.0123, 1.6), 0);
                 raw.WriteSetup(&kStation, nullptr, 10.0, MakeShot(359.5, 90.0, 0.0, 0.0), 1);
                 raw.WriteSetup(nullptr, &kBacksight, 10.0, kShot, 0);
                 // The target height moves by 0.00005 from the first call to the second and is
                 // 0.0002 above the first in the third; the fourth call repeats the third with a
                 // last argument of 1. The expected section settles which of these steps yield a
                 // line, so their order must stay.
                 raw.WriteLineOfSight(1.5, 1.6, 0);
                 raw.WriteLineOfSight(1.5, 1.60005, 0);
                 raw.WriteLineOfSight(1.5, 1.6002, 0);
                 raw.WriteLineOfSight(1.5, 1.6002, 1);
             }},
            {"current setup",
             [this] {
                 // WriteCurrentSetup takes no arguments, so the set-up has to be in place in
                 // services before it is called.
                 services.hasSetup = true;
                 services.setup.occupied = kStation;
                 services.setup.hasBacksight = true;
                 services.setup.backsight = kBacksight;
                 services.setup.backsightAzimuth = 0.0;
                 services.setup.backsightShot = MakeShot(0.0, 90.0, 100.0, 1.6);
                 raw.WriteLineOfSight(1.5, 1.6, 0);
                 raw.WriteCurrentSetup();
             }},
            {"shots",
             [this] {
                 Pnt tree = MakePnt(L"101", 0, 0, 0, L"tree");
                 // The comma inside the note is deliberate input: commas also separate the fields
                 // of a record.
                 tree.note = L"under the oak, north";
                 raw.WriteSideshot(kStation, tree, kShot, 0);
                 raw.WriteSideshot(kStation, MakePnt(L"102", 0, 0, 0, L"No description"), kShot, 1);
                 raw.WriteTraverse(kStation, MakePnt(L"103", 0, 0, 0, L"TP"),
                                   MakeShot(180.0, 91.0, 50.0, 1.7), 1);
                 raw.WriteObservation(kStation, MakePnt(L"104", 0, 0, 0, L"No description"), kShot);
                 raw.WriteResection(L"2", kShot);
                 // UNDEFINED_VALUE as the distance makes this a shot of angles alone, a form the
                 // resection and reference writers below are given too.
                 raw.WriteResection(L"2", MakeShot(10.0, 90.0, UNDEFINED_VALUE, 0.0));
                 raw.WriteResectionBacksight(kStation, nullptr, MakeShot(10.0, 90.0, UNDEFINED_VALUE, 1.6));
                 raw.WriteResectionBacksight(kStation, &kBacksight, kShot);
                 raw.WriteRemoteElevation(kStation, kShot, 123.4567);
                 raw.WriteReferenceShot(kStation, kBacksight, MakeShot(10.0, 90.0, UNDEFINED_VALUE, 1.6));
             }},
            {"points",
             [this] {
                 Pnt stored = MakePnt(L"200", 1.5, 2.25, 3.0, L"CP");
                 stored.note = L"found";
                 raw.WriteStorePoint(stored);
                 raw.WriteAddPoint(MakePnt(L"201", 10.0, 20.0, UNDEFINED_VALUE, L"No description"));
                 raw.WriteDeletePoint(L"202");
                 // The same point is stored a second time with notes off, so the two results
                 // differ by the note alone. Notes are not switched on again in this section.
                 raw.SetIncludeNotes(0);
                 raw.WriteStorePoint(stored);
                 raw.SetTimeStamp(1);
                 raw.WriteStorePoint(MakePnt(L"203", 1.0, 2.0, 3.0));
                 raw.SetTimeStamp(0);
                 // The project's own point type goes through a separate writer, so its fields are
                 // set one by one here and not through MakePnt.
                 CgPoint project;
                 project.setName(L"204");
                 project.setNorthing(7.0);
                 project.setEasting(8.0);
                 project.setElevation(9.0);
                 project.setDesc(L"No description");
                 raw.WriteStoreProjectPoint(project);
             }},
            {"stake",
             [this] {
                 const TscStat status = stakeStatus();
                 raw.WriteStakeShot(kStation, nullptr, kShot);
                 raw.WriteStakeShot(kStation, &status.stake.designPnt, kShot);
                 // The codes are written in this order, with 2003 after 2014, and the expected
                 // lines follow it. The status is the same for each code, so differences between
                 // the lines come from the code.
                 for (const int code : {2006, 2007, 2008, 2009, 2011, 2013, 2014, 2003})
                     raw.WriteOffsets(status, code);
                 // Work on copies keeps status unchanged. The later variant without an elevation
                 // thus starts from the full values and not from the undefined design point set
                 // here.
                 TscStat withOffset = status;
                 withOffset.stake.offset = 2.5;
                 withOffset.stake.designPnt.north = UNDEFINED_VALUE;
                 withOffset.stake.designPnt.east = UNDEFINED_VALUE;
                 withOffset.stake.designPnt.elev = UNDEFINED_VALUE;
                 raw.WriteOffsets(withOffset, 2014);
                 TscStat noElevation = status;
                 noElevation.stake.stakedPnt.elev = UNDEFINED_VALUE;
                 raw.WriteOffsets(noElevation, 2011);
                 services.stakeNote = L"Stake: 1+020.500, 2.500 R";
                 raw.WriteStakeNote(status.stake.designPnt,
                                    *reinterpret_cast<const CAlignStakeRefLogic*>(&status));
             }},
            {"gnss group",
             [this] {
                 services.toleranceRealTime = L"GNSS Profile Tolerance RT: H=0.030 V=0.050";
                 services.tolerancePostProcessing = L"GNSS Profile Tolerance PP: Not Active";
                 services.mountPoint = L"VRS";
                 services.hasAntenna = true;
                 services.antenna = {
                     L"Rover pole", L"NGS ANTENNA TYPE 1234567890", 60.1, 58.2, true, 25.5, 0.0};
                 Pnt point = MakePnt(L"300", 5000.0, 1000.0, 100.0, L"GNSS");
                 point.note = L"by the gate";
                 raw.WriteGnssPoint(point, 2.0, 1.9, 93005.0, gnssRecord(), 45.0, 90.0, 1.5, 1.5, 0.0, 1.5,
                                    0.0, 0, 1);
                 RawGnssRecord plain = gnssRecord();
                 // Baseline and covariance are zeroed, but tilt and depth lose just their flags:
                 // tiltAngle, depth and depthStatus keep their values, and waterElevationPresent
                 // stays 1. A writer that looked at the values instead of the flags would give
                 // itself away.
                 plain.baseline[0] = plain.baseline[1] = plain.baseline[2] = 0.0;
                 plain.covariance[0][0] = plain.covariance[0][1] = plain.covariance[1][1] = 0.0;
                 plain.covariance[2][2] = 0.0;
                 plain.solutionType = 4;
                 plain.makerSolution = -1;
                 plain.tiltActive = 0;
                 plain.specialCompensation = 1;
                 plain.depthPresent = 0;
                 plain.realTimeStatistics = 0;
                 plain.postProcessing = 1;
                 plain.postProcessingFile = L"log0001.dat";
                 // The occupation is in milliseconds: 300000 is 300 seconds, or five minutes.
                 plain.occupationMs = 300000.0;
                 plain.postProcessingSatellitesMin = 9;
                 plain.startTime = 1.0;
                 plain.stopTime = 2.0;
                 // The form is switched between the two points, so the first is written with the
                 // form in force before and the second with form 0.
                 raw.SetEpPrecisionForm(0);
                 raw.WriteGnssPoint(MakePnt(L"301", 1.0, 2.0, 3.0), 2.0, 1.9, 120000.0, plain, 0.0, 90.0, 0.0,
                                    0.0005, 0.0, 0.0, 0.0, 1, 0);
             }},
            {"base and antenna",
             [this] {
                 // The same heights twice, then changed ones: the sequence covers a first call, a
                 // repeat and a change, so the calls cannot be reordered.
                 raw.WriteAntennaHeight(2.0, 1.9, 1);
                 raw.WriteAntennaHeight(2.0, 1.9, 1);
                 raw.WriteAntennaHeight(2.1, 2.0, 1);
                 const Pnt base = MakePnt(L"BASE", 5000.0, 1000.0, 100.0);
                 raw.WriteBaseSetup(&base, 2.0, 1.9, 47.5, 8.25, 400.0);
                 raw.WriteBaseSetup(nullptr, 2.0, 1.9, 47.5, 8.25, 400.0);
                 raw.WriteDepth(base, 3.5, 0, 0.0, L"");
             }},
            {"calibration",
             [this] {
                 // Both adjustments are written once before services holds a calibration. Moving
                 // the assignment above these calls would lose the case of a job without one.
                 raw.WriteHorizontalAdjust();
                 raw.WriteVerticalAdjust(L"3:geoid, 2012");
                 // Two of these values carry 13 decimals, as many as the RT and SC fields of the
                 // HA record in the replay test, so rounding any earlier would show.
                 services.calibration = {2,    5000.0, 1000.0, 0.25, -0.5, 0.0012345678901, 1.0000123456789,
                                         0.75, 1.5e-5, -2.5e-5};
                 raw.WriteHorizontalAdjust();
                 raw.WriteVerticalAdjust(L"0:WGS84");
                 raw.WriteCoordSys(L"UTM, WGS84", L"UTM84-32N");
             }},
            {"averaging",
             [this] {
                 raw.WriteAveragedPoint(L"100", L"0", 1, MakePnt(L"100", 10.0, 20.0, 30.0),
                                        L"2026-12-26T09:30:05", 1.234, 11, 0.012, 0.0156, 0.03, L"Fixed");
                 raw.WriteAveragedPoint(L"100", L"1", 2, MakePnt(L"100", 10.1, 20.1, 30.1),
                                        L"2026-12-26T09:40:00", 0.0, 0, 0.0, 0.0, 0.0, L"");
                 services.average.weighted = true;
                 services.average.hasPointName = true;
                 services.average.pointName = L"100";
                 services.average.observations = {{MakePnt(L"a", 10.0, 20.0, 30.0), true},
                                                  {MakePnt(L"b", 10.1, 20.1, 30.1), false},
                                                  {MakePnt(L"c", 10.2, 19.9, 29.9), true}};
                 // This is the mean of the first and third observations, the ones marked true:
                 // north (10.0 + 10.2) / 2 = 10.1, east (20.0 + 19.9) / 2 = 19.95, elevation (30.0
                 // + 29.9) / 2 = 29.95. The middle one is left out.
                 const Pnt mean = MakePnt(L"100", 10.1, 19.95, 29.95);
                 raw.WriteCoordAverage(mean, reinterpret_cast<const CCoordAverager*>(&services));
                 raw.WriteCoordAverage(mean, nullptr);
                 services.average.weighted = false;
                 services.average.hasPointName = false;
                 raw.WriteCoordAverage(mean, reinterpret_cast<const CCoordAverager*>(&services));
             }},
            {"prism",
             [this] {
                 // The note is asked for in five states in a row: the initial one, a new constant,
                 // that constant again, a named target, and a constant of zero with no target.
                 // Each state builds on the one before.
                 raw.WritePrismConstantNote();
                 services.prism.constant = -0.0344;
                 services.prism.modelPrismFlag = 1;
                 raw.WritePrismConstantNote();
                 raw.WritePrismConstantNote();
                 services.prism.applyOffset = 0;
                 services.prism.hasTarget = true;
                 services.prism.targetName = L"Mini, 360";
                 services.prism.targetKind = 2;
                 services.prism.targetConstant = 0.0175;
                 raw.WritePrismConstantNote();
                 services.prism.constant = 0.0;
                 services.prism.hasTarget = false;
                 raw.WritePrismConstantNote();
             }},
        };
    }
};

} // namespace

TEST_F(RawRecordsTest, EveryWriterMatchesTheHandWrittenLines) {
    const auto expected = expectedSections();
    const auto cases = writers();
    // Equal counts here, together with the lookup of each name in the loop, mean that no fixture
    // section is left without a writer.
    ASSERT_EQ(expected.size(), cases.size());
    int number = 0;
    // The map runs the cases in alphabetical order, "averaging" first and "stake" last, and this
    // loop does not put services back between them. Renaming a case can therefore change what
    // state a later one starts with.
    for (const auto& [name, write] : cases) {
        ASSERT_TRUE(expected.count(name)) << name;
        const std::string file = "case" + std::to_string(number++) + ".raw";
        UseRaw(file.c_str());
        write();
        const std::vector<std::string> lines = Lines(file.c_str());
        // This comparison also catches missing or extra lines. The loop after it stops at the
        // shorter list and names the line that differs.
        EXPECT_EQ(lines, expected.at(name)) << name;
        for (size_t i = 0; i < std::min(lines.size(), expected.at(name).size()); ++i)
            EXPECT_EQ(lines[i], expected.at(name)[i]) << name << " line " << i;
        // The writer is reset after each case, so what it remembers of earlier records does not
        // reach the next file.
        raw.Reset();
    }
}

TEST_F(RawRecordsTest, SettingsComeFromTheProgramIni) {
    WriteBytes(
        "program.ini",
        "[SETTINGS]\nTimeStamp=1\nIncludeNotes=0\nEP+Record=0\nDODUzODEZarevod=1\nRawCipherKey=Other\n");
    const CString ini = L"\\program.ini";
    config_setIniFileName(&ini);
    ASSERT_EQ(config_openIniFile(), 1);
    ASSERT_EQ(config_loadAllGroups(), 1);
    raw.LoadSettings();
    // The ini store is released before any record is written, so everything below depends on what
    // LoadSettings took over into raw.
    config_freeAll();
    UseRaw("job.raw");
    Pnt point = MakePnt(L"1", 1.0, 2.0, 3.0);
    point.note = L"not written";
    raw.WriteStorePoint(point);
    // The time is packed as hhmmss, so 10000.0 comes out as 01:00:00. The deviations 0.3 and 0.4
    // combine to RH, the root of 0.09 + 0.16 = 0.5, and the third, 0.5, becomes RV.
    raw.WriteEpoch(10000.0, 1.0, 2.0, 3.0, 0.3, 0.4, 0.5, 1.0, 2.0, 3);
    RawGnssRecord record;
    record.realTimeStatistics = 0;
    raw.WriteGnssPoint(point, 1.0, 1.0, 0.0, record, 0.0, 90.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0, 0);
    const std::vector<std::string> lines = Lines("job.raw");
    ASSERT_GE(lines.size(), 9u);
    // With TimeStamp=1 a JB line stands before the point and again before the epoch. No note line
    // comes between them, because IncludeNotes is 0.
    EXPECT_EQ(lines[0], "JB,NMjob.qvp,DT12-26-2026,TM09:30:05");
    EXPECT_EQ(lines[1], "SP,PN1,N 1.0000,E 2.0000,EL3.0000,--");
    EXPECT_EQ(lines[2], "JB,NMjob.qvp,DT12-26-2026,TM09:30:05");
    EXPECT_EQ(lines[3].substr(0, 28), "EP,TM01:00:00.0000,LA1.00000");
    EXPECT_NE(lines[3].find(",RH0.5000,RV0.5000,"), std::string::npos) << lines[3];
    EXPECT_EQ(lines[6], "--PP Time: StartWeek=2450,StartSec=0.0,StopWeek=2450,StopSec=0.0");

    // The enciphered form takes the key of the settings.
    UseRaw("job.rae");
    raw.WriteDeletePoint(L"12345678");
    std::string block = ReadBytes("job.rae");
    // Two length bytes and 16 bytes of cipher text: the record has 13 characters and is filled up
    // with three ~ to the next multiple of Blowfish's 8-byte block.
    ASSERT_EQ(block.size(), 18u);
    CBlowFish other(reinterpret_cast<const unsigned char*>("Other"), 5);
    // The two length bytes are not enciphered, so decryption starts after them. Using the cipher
    // directly proves the key without relying on the replay.
    other.Decrypt(reinterpret_cast<unsigned char*>(block.data()) + 2, 16, CBlowFish::ECB);
    EXPECT_EQ(block.substr(2), "DP,PN12345678~~~");
}

namespace {

TEST_F(RawFileTest, ToleranceNotesAreWrittenForTheFirstPointAndAgainWhenEitherChanges) {
    UseRaw("job.raw");
    RawGnssRecord record;
    record.realTimeStatistics = 0;
    auto notesOfAPoint = [&](const wchar_t* postProcessing) {
        services.toleranceRealTime = L"GNSS Profile Tolerance RT: Obs=5";
        services.tolerancePostProcessing = postProcessing;
        // The line count before the write marks where this point's lines begin, so notes of
        // earlier points are not returned again.
        const std::size_t before = Lines("job.raw").size();
        raw.WriteGnssPoint(MakePnt(L"1", 1.0, 2.0, 3.0), 1.0, 1.0, 0.0, record, 0.0, 90.0, 0.0, 0.0, 0.0, 0.0,
                           0.0, 0, 0);
        std::vector<std::string> notes;
        const std::vector<std::string> lines = Lines("job.raw");
        for (std::size_t i = before; i < lines.size(); ++i)
            if (lines[i].rfind("--GNSS Profile Tolerance", 0) == 0) notes.push_back(lines[i]);
        return notes;
    };
    const std::vector<std::string> first = notesOfAPoint(L"GNSS Profile Tolerance PP: Not Active");
    EXPECT_EQ(first, (std::vector<std::string>{"--GNSS Profile Tolerance RT: Obs=5",
                                               "--GNSS Profile Tolerance PP: Not Active"}));
    EXPECT_TRUE(notesOfAPoint(L"GNSS Profile Tolerance PP: Not Active").empty());
    EXPECT_EQ(notesOfAPoint(L"GNSS Profile Tolerance PP: Usage=Always").size(), 2u)
        << "a change of the post-processing part writes both again";
}

} // namespace

// A value a hair below zero is written as zero: readers of the raw file take "-0.0000" as a
// value of its own. Values that round away from zero keep their sign.
TEST_F(RawFileTest, NumbersThatRoundToZeroAreWrittenWithoutASign) {
    UseRaw("job.raw");
    raw.WriteStorePoint(MakePnt(L"1", -0.00001, -0.0000499, -0.0005));
    // The sign is dropped from fixed-point fields alone: %.3f of -0.0004 gives 0.000, while %e
    // keeps the minus of -0.0.
    raw.WriteRecord(L"OF,HD%.4f,VD%.3f,ZE%e", -1e-9, -0.0004, -0.0);
    EXPECT_EQ(Lines("job.raw"), (std::vector<std::string>{"SP,PN1,N 0.0000,E 0.0000,EL-0.0005,--",
                                                          "OF,HD0.0000,VD0.000,ZE-0.000000e+00"}));
    for (const int unit : {8, 11, 12}) {
        app.utility.SetUnitAng(unit, 0);
        EXPECT_EQ(CTDSRaw::FormatAngle(-1e-9), CTDSRaw::FormatAngle(0.0)) << unit;
        // The counterpart to the line above: a real negative angle must keep its sign in each
        // unit.
        EXPECT_EQ(CTDSRaw::FormatAngle(-1.0).Left(1), CString(L"-")) << unit;
    }
}
