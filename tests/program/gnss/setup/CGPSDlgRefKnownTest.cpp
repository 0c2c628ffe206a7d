// The reference station on a known point: the two entry forms following each other, the 900 m
// check against the receiver's own position (its Earth-centred distance checked against PROJ's
// cct), picked points with and without a geodetic position, and a busy conversion engine that
// is never used.
#include "tests/program/gnss/setup/GnssReferenceTestSupport.h"

#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/support/GeodesyTestSupport.h"
#include "tests/support/OutsideTools.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

// The same position goes into the profile's reference and into the receiver's published fix, so a
// test starts with a distance of zero and moves just one of the two.
constexpr double kLat = 34.5, kLon = -117.5, kHeight = 250.0;

// Gives each test a profile whose reference station already has coordinates and a receiver that
// reports the same spot. A test that needs another receiver position calls publish() before
// start(), so the dialog opens with it.
class RefKnown : public ReferenceTest {
protected:
    void SetUp() override {
        ReferenceTest::SetUp();
        structReferenceStation& r = g2->Profiles().CurrentProfile().reference;
        r.latitude = kLat;
        r.longitude = kLon;
        r.height = kHeight;
        publish(kLat, kLon, kHeight);
    }
    // The working data is replaced first and announced second, because the announcement makes
    // listeners read what is stored at that moment.
    void publish(double lat, double lon, double h) {
        receiver->WorkingData() = Autonomous(lat, lon, h);
        receiver->PublishPosition(1, 0);
    }
    // Opens the dialog through the measure command, as the program does. The queue must run dry
    // before known() is dereferenced, since the dialog has to exist by then.
    CGPSDlgRefKnown& start() {
        g2->RunMeasureCommand(42);
        TestHarness::PumpUntilIdle();
        return *known();
    }
    // Compares the whole text of each recorded box with the loaded string, so the check holds in
    // whatever language the resources are.
    bool asked(UINT id) const {
        const CString question = CLoadStr(id);
        for (const CString& box : boxes)
            if (box == question) return true;
        return false;
    }
};

TEST_F(RefKnown, GridAndGeodeticFormsFollowEachOther) {
    CGPSDlgRefKnown& d = start();
    ASSERT_TRUE(okEnabled(d));
    const double north = d.GetNorth();
    // CheckRadioButton only moves the mark and sends no click, so the handler is called by hand on
    // the next line.
    d.CheckRadioButton(CGPSDlgRefKnown::kGeodeticForm, CGPSDlgRefKnown::kGridForm,
                       CGPSDlgRefKnown::kGridForm);
    d.OnGridForm();
    // One thousandth of a degree of latitude is about 111 m on the ground, so the typed northing
    // should raise the latitude by 0.001. The tolerance of 0.00005 degrees, some 5.5 m, leaves
    // room for the grid's scale and its turn against true north.
    type(d, CGPSDlgRefKnown::kGrid[0], FormatText(L"%.3f", north + 111.0));
    d.OnFieldKillFocus(CGPSDlgRefKnown::kGrid[0]);
    EXPECT_NEAR(d.GetLatitude(), kLat + 0.001, 0.00005) << "the geodetic side follows the typed northing";
    EXPECT_EQ(field(d, CGPSDlgRefKnown::kLatitude), references.FormatLatitude(d.GetLatitude()));
    // Kept before the form changes back. The exact comparison afterwards shows that switching
    // forms does not send the position through the grid and back, which would alter the last
    // digits.
    const double latitude = d.GetLatitude();
    d.OnGeodeticForm();
    EXPECT_DOUBLE_EQ(d.GetLatitude(), latitude);
    EXPECT_NEAR(d.GetNorth(), north + 111.0, 0.001) << "the grid again from the unchanged position";
}

TEST_F(RefKnown, AReceiverWithoutAFixFailsThePlausibilityCheck) {
    // Zero latitude and longitude stand for a receiver without a fix. Measured straight through
    // the Earth, that point lies more than 10,000 km from the reference, far beyond the 900 m
    // limit.
    publish(0, 0, 0);
    CGPSDlgRefKnown& d = start();
    d.OnOK();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find(L"km"), -1);
    // The text is cut at its first digit, because the number stands inside a sentence. A value
    // above 1000 together with "km" shows that the distance was converted from metres.
    EXPECT_GT(CSurveyUtility::LeadingNumber(boxes[0].Mid(boxes[0].FindOneOf(L"0123456789"))), 1000.0);
    EXPECT_TRUE(log.empty()) << "nothing written";
    EXPECT_TRUE(d.IsWindowVisible());
}

TEST_F(RefKnown, ANearPositionIsAcceptedAndWritesTheRecordsInOrder) {
    publish(kLat + 0.005, kLon, kHeight); // about 555 m away
    CGPSDlgRefKnown& d = start();
    // The answer 0 declines the offer to store the point, which is why the base written below
    // carries no point id.
    answers = {0};
    d.OnOK();
    EXPECT_TRUE(asked(26978));
    // The order matters as much as the content: the antenna goes to the receiver before the base
    // position, and the link page opens only after both.
    EXPECT_EQ(log, (std::vector<std::string>{"antenna", "base with point", "link page"}));
    ASSERT_EQ(references.bases.size(), 1u);
    EXPECT_TRUE(references.bases[0].point.idTxt.IsEmpty()) << "neither stored nor picked";
    EXPECT_EQ(receiver->baseSetUp, 1);
}

TEST_F(RefKnown, TheDistanceIsPROJsEarthCentredOne) {
    ASSERT_TRUE(outside::Program("cct"));
    // cct reads longitude before latitude, while GeodeticToXyz takes latitude first, so the rows
    // here and the arrays in the loop are written in opposite order. Four decimals of output are
    // finer than the 1 mm tolerance.
    const auto rows = geodesytest::RunProjTool("cct -d 4 +proj=cart +ellps=WGS84",
                                               {"-117.5 34.5 250", "-117.5 34.505 250", "0 0 0"});
    ASSERT_TRUE(rows);
    for (std::size_t i = 0; i < 3; ++i) {
        const double lat[] = {34.5, 34.505, 0}, lon[] = {-117.5, -117.5, 0}, h[] = {250, 250, 0};
        double x = 0, y = 0, z = 0;
        ASSERT_EQ(engine->GeodeticToXyz(lat[i], lon[i], h[i], &x, &y, &z), 1);
        EXPECT_NEAR(x, (*rows)[i][0], 0.001);
        EXPECT_NEAR(y, (*rows)[i][1], 0.001);
        EXPECT_NEAR(z, (*rows)[i][2], 0.001);
    }
}

TEST_F(RefKnown, APointWithAGeodeticPositionIsUsedDirectly) {
    CgPoint& point = references.addPoint(L"P7", 1.0, 2.0, 3.0);
    // Shifted by 0.001 degrees both ways, the point is about 144 m from the receiver, so OK passes
    // the distance check without a complaint.
    point.SetGeodetic(kLat + 0.001, kLon + 0.001, 260.0, 0, 0, 0);
    CGPSDlgRefKnown& d = start();
    d.OnPick();
    ASSERT_TRUE(references.pick);
    EXPECT_FALSE(d.IsWindowVisible()) << "hidden while picking";
    // Calling the stored callback plays the user's choice of a point. The assertion before it
    // stops the test if OnPick() never asked for one.
    references.pick(&point);
    EXPECT_TRUE(d.IsWindowVisible());
    EXPECT_DOUBLE_EQ(d.GetLatitude(), kLat + 0.001);
    EXPECT_DOUBLE_EQ(d.GetHeight(), 260.0);
    EXPECT_EQ(d.GetPickedPoint(), &point);
    d.OnOK();
    EXPECT_FALSE(asked(26978)) << "a picked point is not offered for storing";
    ASSERT_EQ(references.bases.size(), 1u);
    EXPECT_EQ(references.bases[0].point.idTxt, CString(L"P7"));
}

TEST_F(RefKnown, APointWithoutGeodeticPositionIsGivenOne) {
    CGPSDlgRefKnown& d = start();
    const double north = d.GetNorth(), east = d.GetEast(), elevation = d.GetElevation();
    // Built from the dialog's own grid values plus 50 m, the point has grid coordinates only. The
    // dialog must compute the geodetic position and write it into the point itself, as the next
    // checks show.
    CgPoint& point = references.addPoint(L"P8", north + 50.0, east, elevation);
    d.OnPick();
    references.pick(&point);
    EXPECT_EQ(point.HasGeodetic(), 1);
    EXPECT_NEAR(d.GetNorth(), north + 50.0, 0.001) << "the grid side shows the point's grid position";
    EXPECT_DOUBLE_EQ(d.GetLatitude(), point.GetLat());
    // Typing after a pick drops it: OK offers storing again.
    type(d, CGPSDlgRefKnown::kHeight, L"251.0");
    // Typed text is taken over when the field loses the focus. Until then the picked point would
    // still count.
    d.OnFieldKillFocus(CGPSDlgRefKnown::kHeight);
    EXPECT_EQ(d.GetPickedPoint(), nullptr);
    answers = {0};
    d.OnOK();
    EXPECT_TRUE(asked(26978));
}

TEST_F(RefKnown, ABusyEngineShowsBusyAndIsNeverUsed) {
    CGPSDlgRefKnown& d = start();
    std::atomic<int> held{0}, release{0};
    // The conversion run is held by a second thread, so the dialog's thread finds the engine
    // taken. Both flags are atomics that live on this stack frame, hence the join before the
    // function ends.
    std::thread holder([&] {
        CGPSPosition::ConversionRun run(engine.get());
        held = 1;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    // Without this wait Recompute() could run before the other thread holds the engine, and the
    // busy case would not be tested.
    while (!held)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    d.Recompute();
    // While the thread runs only EXPECT is used: a failed ASSERT would return at once and destroy
    // a thread that is still joinable, which ends the whole program.
    EXPECT_EQ(field(d, CGPSDlgRefKnown::kGrid[0]), CString(CLoadStr(26969)));
    EXPECT_FALSE(okEnabled(d));
    // The handler is called although its button is disabled, to show that OnOK() itself refuses to
    // write while no valid conversion exists.
    d.OnOK();
    // Must come before the join, since the holder loops until it sees this flag.
    release = 1;
    holder.join();
    EXPECT_TRUE(log.empty());
    d.Recompute();
    EXPECT_TRUE(okEnabled(d)) << "a successful recomputation offers OK again";
}

} // namespace
