// The sky plot: where a satellite is drawn for its azimuth and elevation, the mask circle, the
// list's order and band columns, and the constellation choice that sends only a change.
#include "program/gnss/screens/CGPSDlgSkyPlot.h"
#include "GnssToolsTestSupport.h"
#include "program/ui/COptionTreeItemCheckBox.h"
#include "shared-library/appbase/CBtn.h"

namespace {

using Dialog = CGPSDlgSkyPlot;

struct Projection {
    int azimuth, elevation;
    CPoint expected; // in a 200 by 200 plot: centre (100, 100), radius 80
};

class SkyPlotProjection : public ::testing::TestWithParam<Projection> {};

TEST_P(SkyPlotProjection, PutsTheMarkerWhereAzimuthAndElevationSay) {
    const Dialog::Geometry g = Dialog::Place(200, 200, 12);
    ASSERT_EQ(g.radius, 80);
    EXPECT_EQ(Dialog::MarkerCentre(g, GetParam().azimuth, GetParam().elevation), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, SkyPlotProjection,
                         ::testing::Values(Projection{0, 90, {100, 100}},  // zenith at the centre
                                           Projection{0, 0, {100, 20}},    // north on the rim, up
                                           Projection{90, 0, {180, 100}},  // east to the right
                                           Projection{180, 0, {100, 180}}, // south below
                                           Projection{270, 45, {60, 100}}));

// In a 200 by 200 plot (centre 100,100, radius 80, marker 4) with letters 8 by 12, E stands at
// 182..190 x 94..106. A satellite low in the east (azimuth 89, elevation 2: r = 88 * 80 / 90 = 78,
// marker at 100 + 78 sin 89 = 177, 100 - 78 cos 89 = 99) would put a 14 by 12 number above right
// of it at 181..195 x 83..95, over the E: it goes above left instead, at 159..173 x 83..95.
TEST(SkyPlotGeometry, ASatelliteNumberKeepsOffTheLettersOfTheRim) {
    const Dialog::Geometry g = Dialog::Place(200, 200, 12);
    const CSize letter(8, 12), number(14, 12);
    EXPECT_EQ(Dialog::LetterPlaces(g, letter)[1], CRect(182, 94, 190, 106));
    const CPoint low = Dialog::MarkerCentre(g, 89, 2);
    ASSERT_EQ(low, CPoint(177, 99));
    EXPECT_EQ(Dialog::LabelPlace(g, low, number, letter), CRect(159, 83, 173, 95));
    // Away from the letters a number stands above right of its marker.
    EXPECT_EQ(Dialog::LabelPlace(g, CPoint(120, 60), number, letter), CRect(124, 44, 138, 56));
}

TEST(SkyPlotGeometry, TheMaskCircleLiesAtNinetyLessTheMaskOverNinetyOfTheRadius) {
    const Dialog::Geometry g = Dialog::Place(300, 200, 12); // the smaller side sets the radius
    EXPECT_EQ(g.radius, 80);
    EXPECT_EQ(Dialog::ElevationRadius(g, 10), 80 * 80 / 90);
    EXPECT_EQ(Dialog::ElevationRadius(g, 0), 80);
    EXPECT_EQ(g.marker, 4) << "at least four pixels";
}

class SkyPlot : public GnssToolsTest {
protected:
    void SetUp() override {
        GnssToolsTest::SetUp();
        driver = &adoptTools();
    }
    void withDialog(const std::function<void(Dialog&)>& script) {
        run<Dialog>(
            [&] {
                Dialog dialog(manager);
                return dialog.DoModal();
            },
            script);
    }
    ToolsDriver* driver = nullptr;
};

TEST_F(SkyPlot, ListsByConstellationThenNumberWithOneSignalColumnPerBand) {
    driver->Publish(
        withSatellites({satellite(8, 3, 10, 20, 0, {40, 30}), satellite(4, 12, 50, 60, 1, {45, 0}),
                        satellite(4, 2, 0, -1, 0, {0, 33}), satellite(0x100, 193, 5, 5, 0)}));
    withDialog([&](Dialog& d) {
        d.OnOK(); // to the list
        ASSERT_EQ(d.GetView(), Dialog::kList);
        CGridCtrl& g = d.Grid();
        ASSERT_EQ(g.GetRowCount(), 5);
        EXPECT_EQ(g.GetItemText(1, 0), L"2");
        EXPECT_EQ(g.GetItemText(2, 0), L"12");
        EXPECT_EQ(g.GetItemText(3, 1), L"GLONASS");
        EXPECT_EQ(g.GetItemText(4, 1), L"QZSS");
        EXPECT_EQ(g.GetItemText(1, 3), L"-1\u00b0") << "a satellite without elevation is listed";
        EXPECT_EQ(g.GetItemImage(2, 0), 13);
        EXPECT_EQ(g.GetItemImage(1, 0), 12);
        ASSERT_EQ(g.GetColumnCount(), 6);
        EXPECT_EQ(g.GetItemText(0, 4), CString(CLoadStr(27008)));
        EXPECT_EQ(g.GetItemText(0, 5), CString(CLoadStr(27009)));
        EXPECT_EQ(g.GetItemText(2, 4), L"45.0");
        EXPECT_EQ(g.GetItemText(2, 5), L"") << "no value shows empty";
        // Only the first band left: one column, "SNR", built anew.
        driver->Publish(withSatellites({satellite(4, 7, 0, 30, 1, {42})}));
        d.Refresh();
        EXPECT_EQ(d.ListBandMask(), 1);
        ASSERT_EQ(g.GetColumnCount(), 5);
        EXPECT_EQ(g.GetItemText(0, 4), L"SNR");
        EXPECT_EQ(g.GetItemText(1, 4), L"42.0");
    });
}

TEST_F(SkyPlot, DrawsSatellitesAboveTheHorizonOnlyAndTheMaskOnlyWhenSet) {
    driver->SetEnabled(4);
    driver->Publish(withSatellites({satellite(4, 5, 0, 90, 1), satellite(4, 6, 90, -5, 1)}));
    withDialog([&](Dialog& d) {
        CSTScreenBuffer target;
        ASSERT_EQ(target.Create(200, 200, RGB(1, 2, 3)), 1);
        CDC* dc = target.GetDC();
        d.DrawPlot(*dc, CRect(0, 0, 200, 200));
        target.ReleaseDC();
        EXPECT_EQ(target.GetPointRGB(100, 100), Dialog::ConstellationColour(4))
            << "the used satellite at the zenith";
        // Elevation -5 at azimuth 90 would lie just outside the rim to the east.
        EXPECT_NE(target.GetPointRGB(187, 100), Dialog::ConstellationColour(4));
        const Dialog::Geometry g = Dialog::Place(200, 200, 12);
        const int maskRadius = Dialog::ElevationRadius(g, 30);
        EXPECT_NE(target.GetPointRGB(100 - maskRadius, 100), RGB(255, 0, 0)) << "mask 0 draws no circle";
        driver->SetElevationMask(30);
        dc = target.GetDC();
        d.DrawPlot(*dc, CRect(0, 0, 200, 200));
        target.ReleaseDC();
        bool red = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                red = red || target.GetPointRGB(100 - maskRadius + dx, 100 + dy) == RGB(255, 0, 0);
        EXPECT_TRUE(red) << "the mask circle at (90 - 30) / 90 of the radius";
    });
}

TEST_F(SkyPlot, OffersNoChoiceButtonWithoutConstellations) {
    driver->SetCapability(0);
    withDialog([&](Dialog& d) {
        EXPECT_EQ(d.GetButtonLayout(), 3);
        d.OnOK();
        EXPECT_EQ(d.GetButtonLayout(), 3);
    });
    driver->SetCapability(0x1c);
    withDialog([&](Dialog& d) { EXPECT_EQ(d.GetButtonLayout(), 4); });
    EXPECT_EQ(driver->satelliteOutput, (std::vector<int>{1, 0, 1, 0})) << "satellite output on while open";
}

// The choice shows only its OK; back from it, the plot and the list can be closed again.
TEST_F(SkyPlot, CancelClosesTheScreenAgainAfterTheChoice) {
    driver->SetCapability(4 | 8);
    withDialog([&](Dialog& d) {
        const auto shown = [&](UINT id) {
            CBtn* button = d.GetFooterButton(id);
            return button && button->IsWindowVisible();
        };
        TestHarness::PumpUntilIdle();
        EXPECT_TRUE(shown(IDCANCEL));
        d.OnFilter();
        TestHarness::PumpUntilIdle();
        EXPECT_FALSE(shown(IDCANCEL));
        d.OnOK();
        TestHarness::PumpUntilIdle();
        EXPECT_TRUE(shown(IDCANCEL)) << "the plot after the choice";
        d.OnOK();
        TestHarness::PumpUntilIdle();
        EXPECT_TRUE(shown(IDCANCEL)) << "the list";
    });
}

// A receiver that reports no choice of its own shows ticked the systems it tracks.
TEST_F(SkyPlot, TheChoiceOfAReceiverThatReportsNoneTicksTheSystemsItTracks) {
    driver->SetCapability(4 | 8 | 0x40);
    driver->ownConstellations = 1;
    driver->Publish(withSatellites({satellite(4, 12, 50, 60, 1, {45}), satellite(4, 7, 0, 30, 1, {42})}));
    withDialog([&](Dialog& d) {
        d.OnFilter();
        ASSERT_EQ(d.GetView(), Dialog::kChoice);
        EXPECT_EQ(d.ChoiceItem(4)->GetCheck(), 1);
        EXPECT_EQ(d.ChoiceItem(8)->GetCheck(), 0);
        EXPECT_EQ(d.ChoiceItem(0x40)->GetCheck(), 0);
    });
}

TEST_F(SkyPlot, TheChoiceSendsOnlyAChangeAndReturnsToTheViewItCameFrom) {
    driver->SetCapability(4 | 8 | 0x10);
    driver->receiverConstellations = 4 | 8;
    withDialog([&](Dialog& d) {
        d.OnOK(); // list
        d.OnFilter();
        ASSERT_EQ(d.GetView(), Dialog::kChoice);
        ASSERT_TRUE(d.ChoiceItem(4) && d.ChoiceItem(8) && d.ChoiceItem(0x10));
        EXPECT_EQ(d.ChoiceItem(0x20), nullptr) << "only what the receiver offers";
        EXPECT_EQ(d.ChoiceItem(4)->GetCheck(), 1);
        EXPECT_EQ(d.ChoiceItem(0x10)->GetCheck(), 0);
        d.OnOK();
        EXPECT_TRUE(driver->sentConstellations.empty()) << "an unchanged choice sends nothing";
        EXPECT_EQ(d.GetView(), Dialog::kList);
        d.OnFilter();
        d.ChoiceItem(0x10)->SetCheck(1);
        d.OnOK();
        ASSERT_EQ(driver->sentConstellations.size(), 1u);
        EXPECT_EQ(driver->sentConstellations[0], std::uint32_t(4 | 8 | 0x10));
    });
}

} // namespace

// The satellites of a recorded NMEA file as the plain NMEA driver reads them, listed by the sky
// plot, against the last SKY report gpsd's decoder gives for the same file.
#include "program/gnss/framework/G2NMEA.h"
#include "tests/support/OutsideTools.h"

#include <cstdio>
#include <fstream>
#include <regex>

namespace {

struct SkySatellite {
    int prn;
    double elevation, azimuth, snr;
    bool used;
};

std::vector<SkySatellite> lastSkyReport(const std::string& file) {
    std::vector<SkySatellite> found;
    FILE* pipe = popen(("gpsdecode -j < '" + file + "'").c_str(), "r");
    if (!pipe) return found;
    std::string output, sky;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    pclose(pipe);
    for (std::size_t at = output.find("\"class\":\"SKY\""); at != std::string::npos;
         at = output.find("\"class\":\"SKY\"", at + 1))
        sky = output.substr(at, output.find('\n', at) - at);
    const std::regex entry(
        R"re(\{"PRN":(\d+),"el":([-\d.]+),"az":([-\d.]+),"ss":([-\d.]+),"used":(true|false))re");
    for (std::sregex_iterator it(sky.begin(), sky.end(), entry), end; it != end; ++it)
        found.push_back({std::stoi((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]),
                         (*it)[5] == "true"});
    return found;
}

TEST_F(SkyPlot, ARecordedFileListsTheSatellitesGpsdReports) {
    ASSERT_TRUE(outside::Program("gpsdecode"));
    const std::string file = std::string(PL_TEST_DATA) + "/gnss/sky.nmea";
    const std::vector<SkySatellite> expected = lastSkyReport(file);
    ASSERT_EQ(expected.size(), 6u);
    manager.DestroyDriver();
    auto nmea = std::make_unique<G2NMEA>(profile(), 0x400001);
    G2NMEA& reader = *nmea;
    manager.AdoptDriver(std::move(nmea));
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        reader.ParseSentence(line);
    withDialog([&](Dialog& d) {
        d.OnOK();
        CGridCtrl& g = d.Grid();
        ASSERT_EQ(g.GetRowCount(), int(expected.size()) + 1);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const int row = int(i) + 1;
            const SkySatellite& s = expected[i];
            EXPECT_EQ(g.GetItemText(row, 0), FormatText(L"%d", s.prn)) << row;
            EXPECT_EQ(g.GetItemText(row, 2), FormatText(L"%d\u00b0", int(s.azimuth))) << row;
            EXPECT_EQ(g.GetItemText(row, 3), FormatText(L"%d\u00b0", int(s.elevation))) << row;
            EXPECT_EQ(g.GetItemText(row, 4), s.snr > 0 ? FormatText(L"%.1lf", s.snr) : CString()) << row;
            EXPECT_EQ(g.GetItemImage(row, 0), s.used ? 13 : 12) << row;
        }
    });
}

} // namespace
