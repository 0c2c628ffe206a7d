// The readings of multiple sets, manual and robotic: face 2 reduced to face 1, continuity across
// north, means and population spreads, the tolerance flags and questions, and the RB and RF
// records of a stored target on the face each reading was measured on.
#include "platform/framework/ModalResponders.h"
#include "program/raw/CTDSRaw.h"
#include "program/totalstation/CProfileT2.h"
#include "program/totalstation/measure/CMultiSetReadings.h"
#include "program/totalstation/measure/CMultiSetRoboticTargets.h"
#include "program/totalstation/measure/CMultiSetTargetList.h"
#include "program/ui/CPrompt.h"
#include "tests/program/measure/SetupTestSupport.h"
#include "tests/program/totalstation/driver/T2TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Without a slope distance the shot carries angles only, which the tests use for readings that
// must stay out of the distance means.
Shot shot(double hz, double zenith, double slope = UNDEFINED_VALUE, double target = 1.5) {
    Shot s;
    s.InitShot(hz, zenith, slope, target);
    return s;
}

class MultiSetRecordsTest : public ::testing::Test {
protected:
    // Angle limits are in seconds of arc, distance limits in metres. The two groups differ so that
    // a test shows which one applies: the manual list accepts a spread of 4 seconds, which the
    // limit of 2 for the robotic list would refuse.
    MultiSetRecordsTest() {
        services.driver = &driver;
        CProfileT2::Settings& s = driver.GetTSProfile()->settings;
        s.tolHorzAngle = 5;
        s.tolVertAngle = 5;
        s.tolDistance = 0.01;
        s.tolMultiSetHorzAngle = 2;
        s.tolMultiSetVertAngle = 2;
        s.tolMultiSetDistance = 0.01;
        ModalResponders::Clear();
        ModalResponders::SetEndUnanswered(true);
    }
    // The responders are static and outlive the test, so what the constructor switched on is
    // undone here; otherwise answers left over would reach the next test.
    ~MultiSetRecordsTest() override {
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
    }
    // The next tolerance question answered; its text kept.
    void answer(int yes) {
        // The answer has to be lined up before the call that asks. The text is read while the
        // dialog still exists, then the dialog is ended with OK or Cancel.
        ModalResponders::AnswerDialogOfClass<CPrompt>([this, yes](CDialog& d) {
            questions.push_back(static_cast<CPrompt&>(d).GetMessageText());
            d.EndDialog(yes ? IDOK : IDCANCEL);
        });
    }
    std::vector<std::string> rawLines(const char* prefix) {
        // Closing first brings the written records to the disk. The raw file stays closed
        // afterwards, so a test writes everything before it reads the first lines.
        raw.Close();
        std::ifstream in(folder.root / "job.rw5");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind(prefix, 0) == 0) lines.push_back(line);
        }
        return lines;
    }
    // The expected angles go through the same formatter as the records, so the record tests check
    // which angle is written on which face, not how it is spelled.
    static std::string angle(double degrees) { return CTDSRaw::FormatAngle(degrees).utf8(); }

    T2TestApp app;
    DeviceFolder folder;
    FakeT2Services services;
    SetupPoints points;
    T2 driver;
    CTDSRaw raw;
    std::vector<CString> questions;
};

TEST_F(MultiSetRecordsTest, FaceTwoReadingsAreReducedToFaceOne) {
    // Face 2 loses 180 degrees of circle and its zenith is taken from 360: 180 and 270 become 0
    // and 90. A zenith of 180 maps to itself, so only the circle, 200 to 20, shows the change of
    // face.
    const struct {
        double hz, zenith, wantHz, wantZenith;
        int face;
    } cases[] = {
        {10.0, 89.0, 10.0, 89.0, 0},
        {180.0, 270.0, 0.0, 90.0, 1},
        {200.0, 180.0, 20.0, 180.0, 1}, // zenith 180 itself is face 2
    };
    for (const auto& c : cases) {
        // Starts at a value that is no face, so a call that left it unset would fail the check.
        int face = -1;
        const Shot r = CMultiSetReadings::ToFaceOne(shot(c.hz, c.zenith), nullptr, &face);
        EXPECT_EQ(face, c.face) << c.zenith;
        EXPECT_NEAR(r.hzCircle, c.wantHz, 1e-12);
        EXPECT_NEAR(r.zenith, c.wantZenith, 1e-12);
        // Restoring needs the face found by the reduction, because the reduced angles alone no
        // longer tell on which face they were measured.
        const Shot back = CMultiSetReadings::RestoreFace(r, face);
        EXPECT_NEAR(back.hzCircle, c.hz, 1e-12) << "the measured face comes back";
        EXPECT_NEAR(back.zenith, c.zenith, 1e-12);
    }
}

TEST_F(MultiSetRecordsTest, ContinuityAcrossNorthStartsPastExactly355) {
    // The limit itself doesn't count as past it: after a first reading of exactly 355 a reading of
    // 0 stays 0, while 355.000001 lifts it to 360. The reduced circle may therefore lie outside 0
    // to 360, so that readings on both sides of north can be averaged.
    const Shot first = shot(355.0, 90.0);
    EXPECT_NEAR(CMultiSetReadings::ToFaceOne(shot(0.0, 90.0), &first, nullptr).hzCircle, 0.0, 1e-12);
    const Shot low = shot(4.0, 90.0);
    EXPECT_NEAR(CMultiSetReadings::ToFaceOne(shot(359.5, 90.0), &low, nullptr).hzCircle, -0.5, 1e-9)
        << "a first reading below 180 pulls the new one down";
    const Shot past = shot(355.000001, 90.0);
    EXPECT_NEAR(CMultiSetReadings::ToFaceOne(shot(0.0, 90.0), &past, nullptr).hzCircle, 360.0, 1e-12);
}

TEST_F(MultiSetRecordsTest, ManualTargetMeansAcrossNorthAndFaces) {
    CMultiSetTargetList list;
    list.ResetList(L"BS1");
    ASSERT_NE(list.AddPoint(L"P1"), nullptr);
    EXPECT_EQ(list.AddPoint(L"P1"), nullptr) << "names are unique";
    EXPECT_NE(list.AddPoint(L"p1"), nullptr) << "names compare exactly";
    EXPECT_FALSE(list.AddObservation(L"P9", shot(1, 90)));
    ASSERT_TRUE(list.AddObservation(L"P1", shot(359.99, 90.0, 100.0)));
    // On face 1 this is 0.01, and as the first reading is past 355 it is kept as 360.01. The mean
    // of 359.99 and 360.01 is 360, brought back to 0; without the shift it would come out near
    // 180.
    ASSERT_TRUE(list.AddObservation(L"P1", shot(180.01, 270.0, 100.02)));
    structMultiSetListRec& p1 = *list.Find(L"P1");
    EXPECT_NEAR(p1.readings[1].obs.hzCircle, 360.01, 1e-9);
    EXPECT_EQ(p1.face1Count, 1);
    EXPECT_EQ(p1.face2Count, 1);
    CMultiSetTargetList::ComputeMean(p1);
    EXPECT_NEAR(p1.mean.hzCircle, 0.0, 1e-9);
    // The spread divides by the number of readings: two deviations of 0.01 give 0.01, where
    // dividing by one less would give 0.0141.
    EXPECT_NEAR(p1.spread.hzCircle, 0.01, 1e-9);
    EXPECT_NEAR(p1.mean.slopeDist, 100.01, 1e-9);
    EXPECT_NEAR(p1.spread.slopeDist, 0.01, 1e-9);

    // Every reading left out: the means are undefined, the spreads stay.
    CMultiSetTargetList::SetUse(p1, 0, 0);
    CMultiSetTargetList::SetUse(p1, 1, 0);
    EXPECT_EQ(p1.face1Count + p1.face2Count, 0);
    CMultiSetTargetList::ComputeMean(p1);
    EXPECT_FALSE(defined(p1.mean.hzCircle));
    EXPECT_FALSE(defined(p1.mean.slopeDist));
    EXPECT_NEAR(p1.spread.hzCircle, 0.01, 1e-9);

    const structMultiSetListRec& bs = *list.GetBacksight();
    // The backsight's record comes from resetting the list and is complete although no reading was
    // added to it.
    EXPECT_EQ(bs.kind, CString(L"BS"));
    EXPECT_EQ(bs.complete, 1);
}

TEST_F(MultiSetRecordsTest, FaceOneOnlyAndTheLastUsedTargetHeight) {
    CMultiSetTargetList list;
    list.ResetList(CString());
    EXPECT_NE(list.Find(CMultiSetTargetList::BacksightName()), nullptr) << "a backsight without a point";
    list.AddPoint(L"P1");
    list.AddObservation(L"P1", shot(10.0, 90.0, UNDEFINED_VALUE, 1.5));
    list.AddObservation(L"P1", shot(10.002, 90.0, UNDEFINED_VALUE, 1.5));
    // A reading without angles or distance still counts as used. It leaves the mean circle at
    // 10.001, from 10 and 10.002, but its target height of 2.0 replaces 1.5.
    list.AddObservation(L"P1", shot(UNDEFINED_VALUE, UNDEFINED_VALUE, UNDEFINED_VALUE, 2.0));
    structMultiSetListRec& p1 = *list.Find(L"P1");
    CMultiSetTargetList::ComputeMean(p1);
    EXPECT_EQ(p1.face2Count, 0);
    EXPECT_NEAR(p1.mean.hzCircle, 10.001, 1e-9);
    EXPECT_NEAR(p1.spread.hzCircle, 0.001, 1e-9);
    EXPECT_EQ(p1.mean.targetHgt, 2.0) << "the last used reading, though it has no angles";
    EXPECT_FALSE(defined(p1.mean.slopeDist));
}

TEST_F(MultiSetRecordsTest, ManualToleranceQuestion) {
    structMultiSetListRec r;
    // The shot serves as a holder for the spreads: 4 seconds for both angles against the limit of
    // 5, and 0.005 against 0.01.
    r.spread = shot(4.0 / 3600, 4.0 / 3600, 0.005);
    EXPECT_EQ(CMultiSetTargetList::ConfirmTolerance(driver, L"T", r), 1) << "within: no question";
    r.spread.slopeDist = UNDEFINED_VALUE;
    EXPECT_EQ(CMultiSetTargetList::ConfirmTolerance(driver, L"T", r), 1) << "no distances: not compared";
    EXPECT_TRUE(questions.empty());
    // 6 seconds exceed the limit of 5, so each of the next two calls asks once and returns the
    // answer given. The question names the angle that failed.
    r.spread.hzCircle = 6.0 / 3600;
    answer(0);
    EXPECT_EQ(CMultiSetTargetList::ConfirmTolerance(driver, L"T", r), 0);
    answer(1);
    EXPECT_EQ(CMultiSetTargetList::ConfirmTolerance(driver, L"T", r), 1);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_NE(questions[0].Find(L"horizontal"), -1);
}

TEST_F(MultiSetRecordsTest, RoboticReadingsMeansAndTolerances) {
    CMultiSetRoboticTargets list;
    list.ResetList(L"BS1");
    list.AddPoint(L"P1");
    list.AddObservation(L"P1", shot(359.9990, 90.0, 50.0), 1);
    // Kept as 360.0030 because the first reading is past 355. The mean with 359.9990 is 360.0010,
    // which is brought back to 0.0010.
    list.AddObservation(L"P1", shot(0.0030, 90.0, 50.0), 1);
    structMSRoboticListRec& p1 = *list.Find(L"P1");
    EXPECT_NEAR(p1.readings[1].reading.hzCircle, 360.0030, 1e-9);
    CMultiSetRoboticTargets::ReducePoint(p1, driver);
    EXPECT_NEAR(p1.mean.hzCircle, 0.0010, 1e-9);

    list.AddPoint(L"P2");
    list.AddObservation(L"P2", shot(10.0000, 90.0), 1);
    // The set number is passed counting from 1 but stored from 0, and the face is stored as 1 for
    // face 2. Reduced, the circle is 10.0010, so the mean is 10.0005 and the deviation 0.0005
    // degrees, or 1.8 seconds.
    list.AddObservation(L"P2", shot(190.0010, 270.0), 2);
    structMSRoboticListRec& p2 = *list.Find(L"P2");
    EXPECT_EQ(p2.readings[1].setIndex, 1);
    EXPECT_EQ(p2.readings[1].faceIndex, 1);
    CMultiSetRoboticTargets::ReducePoint(p2, driver);
    EXPECT_NEAR(p2.mean.hzCircle, 10.0005, 1e-9);
    EXPECT_NEAR(p2.deviations.hzCircle * 3600, 1.8, 1e-6);
    EXPECT_EQ(p2.hzTolMet, 1) << "1.8 within 2 seconds";
    EXPECT_EQ(p2.distTolMet, 1) << "no distances: not compared";
    EXPECT_EQ(p2.inTolerance, 1);
    // The limits are read from the profile at each reduction, so the same readings fail once the
    // limit drops below 1.8.
    driver.GetTSProfile()->settings.tolMultiSetHorzAngle = 1.5;
    CMultiSetRoboticTargets::ReducePoint(p2, driver);
    EXPECT_EQ(p2.hzTolMet, 0);
    EXPECT_EQ(p2.inTolerance, 0);

    for (auto& r : p2.readings)
        r.use = 0;
    CMultiSetRoboticTargets::ReducePoint(p2, driver);
    EXPECT_FALSE(defined(p2.mean.hzCircle));
    EXPECT_NEAR(p2.deviations.hzCircle * 3600, 1.8, 1e-6) << "the deviations stay";
}

TEST_F(MultiSetRecordsTest, RoboticListKeepsItsBacksight) {
    CMultiSetRoboticTargets list;
    list.ResetList(L"BS1");
    list.AddPoint(L"P1");
    EXPECT_NE(list.AddPoint(L"bs1"), nullptr) << "case differs: a second record";
    list.RemovePoint(L"BS1");
    // The three are BS1, P1 and bs1. Removing BS1 by name is ignored, and bs1 stays an ordinary
    // point despite the similar name.
    EXPECT_EQ(list.GetCount(), 3) << "the backsight is never removed";
    list.RemovePoint(L"P1");
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetBacksight()->stored, 1);
}

TEST_F(MultiSetRecordsTest, FeetProjectsConvertTheDistanceTolerance) {
    services.utility.SetUnitLen(2, 0);
    CMultiSetRoboticTargets list;
    list.ResetList(L"BS1");
    list.AddPoint(L"P1");
    list.AddObservation(L"P1", shot(10.0, 90.0, 100.0), 1);
    // The mean is 100.02 and the deviation 0.02. The limit of 0.01 m is about 0.033 ft, so this
    // passes; compared without conversion it would fail.
    list.AddObservation(L"P1", shot(10.0, 90.0, 100.04), 1);
    structMSRoboticListRec& p1 = *list.Find(L"P1");
    CMultiSetRoboticTargets::ReducePoint(p1, driver);
    EXPECT_EQ(p1.distTolMet, 1) << "0.02 ft is within 0.01 m";
    // With the third reading the mean is 100.047 and the deviation about 0.041 ft, above 0.033,
    // and reducing again clears the flag.
    list.AddObservation(L"P1", shot(10.0, 90.0, 100.1), 1);
    CMultiSetRoboticTargets::ReducePoint(p1, driver);
    EXPECT_EQ(p1.distTolMet, 0);
}

TEST_F(MultiSetRecordsTest, RawRecordsShowEachReadingOnItsFace) {
    ASSERT_EQ(raw.OpenAndReplay(L"\\job.rw5", 1), 1);
    points.Add(L"STN", 0, 0, 0);
    points.Add(L"BS1", 0, 100, 0);
    COrientate setup = SetupPoints::Setup(L"STN", L"BS1", 0, 1.5);
    CMultiSetRoboticTargets list;
    list.ResetList(L"BS1");
    // Both faces reduce to 0 and 90 in the list. The second RB record must nevertheless show 180
    // and 270, so writing has to restore the measured face.
    list.AddObservation(L"BS1", shot(0.0, 90.0, 100.0), 1);
    list.AddObservation(L"BS1", shot(180.0, 270.0, 100.0), 1);
    list.AddPoint(L"P1");
    list.AddObservation(L"P1", shot(359.99, 90.0), 1);
    list.AddObservation(L"P1", shot(180.01, 270.0), 1);
    // Leaves out the face 1 reading. The backsight still gets both of its records, while the point
    // gets one RF record with the face 2 angles.
    list.Find(L"P1")->readings[0].use = 0;
    structMSRoboticListRec& p1 = *list.Find(L"P1");
    CMultiSetRoboticTargets::ReducePoint(p1, driver);
    Pnt stored(10, 10, 0);
    stored.SetIdTxt(L"P1", nullptr);
    CMultiSetRoboticTargets::WriteRawRecords(raw, driver, p1, list.GetBacksight(), setup, 1.5, 1, stored);
    const auto notes = rawLines("--");
    // Other notes may stand around the one with the method, so the test looks for it in any of
    // them.
    bool method = false;
    for (const auto& n : notes)
        method = method || n.find("B1-B2/F1-F2") != std::string::npos;
    EXPECT_TRUE(method) << "method 1's note";
    const auto rb = rawLines("RB");
    ASSERT_EQ(rb.size(), 2u);
    EXPECT_NE(rb[0].find(",AR" + angle(0.0) + ",ZE" + angle(90.0)), std::string::npos) << rb[0];
    EXPECT_NE(rb[1].find(",AR" + angle(180.0) + ",ZE" + angle(270.0)), std::string::npos) << rb[1];
    const auto rf = rawLines("RF");
    ASSERT_EQ(rf.size(), 1u) << "only the used reading";
    EXPECT_NE(rf[0].find("RF,OPSTN,FPP1,AR" + angle(180.01) + ",ZE" + angle(270.0)), std::string::npos)
        << rf[0];
}

TEST_F(MultiSetRecordsTest, ManualRawRecordsLineByLine) {
    ASSERT_EQ(raw.OpenAndReplay(L"\\job.rw5", 1), 1);
    points.Add(L"STN", 0, 0, 0);
    points.Add(L"BS1", 0, 100, 0);
    COrientate setup = SetupPoints::Setup(L"STN", L"BS1", 0, 1.5);
    CMultiSetTargetList list;
    list.ResetList(L"BS1");
    list.AddObservation(L"BS1", shot(0.0, 90.0, 100.0));
    list.AddPoint(L"P1");
    list.AddObservation(L"P1", shot(359.99, 90.0, 10.0));
    // Measured without a distance: its record keeps the SD field but leaves it empty, so a comma
    // follows SD directly. The first reading of the point has a distance and the records keep the
    // order of the readings.
    list.AddObservation(L"P1", shot(180.01, 270.0));
    structMultiSetListRec& p1 = *list.Find(L"P1");
    CMultiSetTargetList::ComputeMean(p1);
    Pnt stored(10, 10, 0);
    stored.SetIdTxt(L"P1", nullptr);
    CMultiSetTargetList::WriteRawRecords(raw, driver, p1, *list.GetBacksight(), setup, 1.5, stored);
    const auto rb = rawLines("RB");
    ASSERT_EQ(rb.size(), 1u);
    EXPECT_EQ(rb[0].rfind("RB,OPSTN,BPBS1,AR" + angle(0.0) + ",ZE" + angle(90.0) + ",SD", 0), 0u) << rb[0];
    const auto rf = rawLines("RF");
    ASSERT_EQ(rf.size(), 2u);
    EXPECT_EQ(rf[0].rfind("RF,OPSTN,FPP1,AR" + angle(359.99) + ",ZE" + angle(90.0) + ",SD", 0), 0u) << rf[0];
    EXPECT_EQ(rf[1].rfind("RF,OPSTN,FPP1,AR" + angle(180.01) + ",ZE" + angle(270.0) + ",SD,", 0), 0u)
        << "no distance: an empty field; " << rf[1];
}

} // namespace
