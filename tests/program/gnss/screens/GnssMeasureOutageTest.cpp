// The point measurement screen fed the demo replay through the NMEA driver, with an outage put
// into it: an outage stops a complete occupation, offers no store and says so in red; and the
// horizontal precision is judged as the screen shows it, both axes together.
#include "tests/program/gnss/screens/GnssMeasureTestSupport.h"

#include "program/gnss/framework/G2NMEA.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr int kPlain = CGPSMeasureDlg::kPlain;

// "$<body>*hh" with the XOR checksum of the body.
std::string sentence(const std::string& body) {
    unsigned sum = 0;
    for (char c : body)
        sum ^= unsigned(static_cast<unsigned char>(c));
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X", sum);
    return "$" + body + tail;
}

// The demo's epochs as the NMEA driver publishes them; the GGA of epochs [lostFrom, lostTo) says
// no fix, no satellites.
std::vector<G2Data> demoReplay(structProfileG2& profile, int lostFrom, int lostTo) {
    std::ifstream in(std::filesystem::path(PL_TEST_DATA) / ".." / ".." / "demo" / "device" / "Programs" /
                     "DemoNMEA.txt");
    G2NMEA parser(profile, 0x10001);
    std::vector<G2Data> epochs;
    int gga = -1;
    std::string line;
    while (std::getline(in, line) && epochs.size() < 40) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("$GNGGA,", 0) == 0 && ++gga >= lostFrom && gga < lostTo) {
            const std::string time = line.substr(7, line.find(',', 7) - 7);
            line = sentence("GNGGA," + time + ",,,,,0,00,,,M,,M,,");
        }
        const int before = parser.PublishedCount();
        parser.ParseSentence(line);
        if (parser.PublishedCount() != before) {
            G2Data published;
            if (parser.GetData(published) == 1) epochs.push_back(published);
        }
    }
    return epochs;
}

class MeasureOutage : public MeasureTest {
protected:
    void SetUp() override {
        MeasureTest::SetUp();
        structToleranceG2& t = tolerance();
        t.realTime = 1;
        t.observations = 3;
        t.solution = G2Solution::kFixed;
        t.svComputed = 5;
        t.pdop = 4;
        // The demo rover drives on: wide enough for three of its epochs to average.
        t.stdDevHorz = t.stdDevVert = 50;
        t.correctionAge = 10;
    }
};

TEST_F(MeasureOutage, AnOutageStopsTheOccupationAndNothingIsStored) {
    const std::vector<G2Data> epochs = demoReplay(g2->Profiles().CurrentProfile(), 4, 7);
    ASSERT_GE(epochs.size(), 12u);
    ASSERT_EQ(epochs[4].position.solutionType, G2Solution::kNone);
    measure(kPlain, [&](CGPSMeasureDlg& d) {
        for (int i = 0; i < 4; ++i)
            feed(epochs[std::size_t(i)]);
        ASSERT_EQ(d.IsComplete(), 1);
        ASSERT_TRUE(okEnabled(d));
        feed(epochs[4]);
        EXPECT_EQ(d.IsComplete(), 0);
        EXPECT_EQ(d.IsPositionLost(), 1);
        EXPECT_FALSE(okEnabled(d));
        EXPECT_EQ(d.GetStatistics().epochCount, 0);
        CString status;
        d.ReadOut(CGPSMeasureDlg::kRealTimeStatus).GetWindowText(status);
        EXPECT_EQ(status, CString(CLoadStr(26908)));
        for (UINT id : {CGPSMeasureDlg::kRealTimeStatus, CGPSMeasureDlg::kSolution, CGPSMeasureDlg::kPdop,
                        CGPSMeasureDlg::kSatellites})
            EXPECT_EQ(d.ReadOut(id).GetTextColor(), CGPSMeasureDlg::kRed) << id;
        EXPECT_EQ(d.GetWarningShown(), 1);
        // OK pressed anyway (a key, a script): refused with a word, nothing stored.
        d.OnOK();
        EXPECT_EQ(d.IsModalRunning(), 1);
        EXPECT_TRUE(services.stores.empty());
        // The position returns: a fresh occupation of its own epochs completes.
        for (std::size_t i = 7; i < 10; ++i)
            feed(epochs[i]);
        EXPECT_EQ(d.IsComplete(), 1);
        EXPECT_EQ(d.GetStatistics().epochCount, 3);
        EXPECT_TRUE(okEnabled(d));
    });
    EXPECT_EQ(services.stores.size(), 1u);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front(), CString(CLoadStr(26909)));
}

TEST_F(MeasureOutage, HorizontalPrecisionIsJudgedOnBothAxesTogether) {
    tolerance().stdDevHorz = 0.05;
    tolerance().stdDevVert = 0.10;
    // 0.04 m north and east: each inside 0.05 m, together sqrt(2) * 0.04 = 0.057 m outside.
    measure(kPlain, [&](CGPSMeasureDlg& d) {
        for (int i = 0; i < 4; ++i)
            feed(RtkEpoch(0.001 * i, 0, 0.04));
        EXPECT_EQ(d.IsComplete(), 0);
        EXPECT_FALSE(okEnabled(d));
        EXPECT_EQ(d.ReadOut(CGPSMeasureDlg::kHorizontal).GetTextColor(), CGPSMeasureDlg::kRed);
        EXPECT_EQ(d.ReadOut(CGPSMeasureDlg::kVertical).GetTextColor(), CGPSMeasureDlg::kGreen);
        // 0.03 m on both: 0.042 m together, inside.
        for (int i = 0; i < 3; ++i)
            feed(RtkEpoch(0.001 * i, 0, 0.03));
        EXPECT_EQ(d.IsComplete(), 1);
        EXPECT_EQ(d.ReadOut(CGPSMeasureDlg::kHorizontal).GetTextColor(), CGPSMeasureDlg::kGreen);
    });
    EXPECT_EQ(services.stores.size(), 1u);
}

} // namespace
