// The Lendric "meas/", "get/" and "set/" replies: measurements with their "@E" statuses, the
// tilt in radians, the live angle read-out, the information texts and the settings values.
#include "T2ReplyTestSupport.h"

namespace {

constexpr std::uint32_t kLendric = 0x10000004;

// The base class supplies what the tests use: select chooses the model, parse hands a request and
// its reply to the parser, values reads the result, and runTable does this for each row of a
// table.
class T2MeasGetTest : public ReplyParserTest {};

TEST_F(T2MeasGetTest, MeasurementsAndTheirErrors) {
    // Angles come in gon and are kept in degrees: 100 gon x 0.9 is 90, and 50 gon is 45. The
    // number of fields must fit the request, so two fields for "meas/all" or three for
    // "meas/angle_gon" return 0. Error codes must match as a whole: "@E15" is not taken for
    // "@E151" or "@E155".
    runTable({
        {kLendric, "meas/all\r\n", "12.345,100.0000,100.0000", 1, 0, 90.0, 90.0, 12.345, 1},
        {kLendric, "meas/all\r\n", "@E155", 1, 64},
        {kLendric, "meas/all\r\n", "@E139", 1, 64},
        {kLendric, "meas/all\r\n", "@E156", 1, 64},
        {kLendric, "meas/all\r\n", "@E151", 1, 4096},
        {kLendric, "meas/all\r\n", "@E15", 0, 7},
        {kLendric, "meas/all\r\n", "12.345,100.0000", 0, 7},
        {kLendric, "meas/all\r\n", "@W127", 0, 7},
        {kLendric, "meas/angle_gon\r\n", "100,50", 1, 0, 90.0, 45.0},
        {kLendric, "meas/angle_gon\r\n", "100,50,1", 0},
        {kLendric, "meas/tilt_all\r\n", "@E103", 1, 2},
        {kLendric, "meas/tilt_all\r\n", "0.001", 0},
        {kLendric, "set/edm_mode/0\r\n", "?", 1},
        {kLendric, "get/edm_mode\r\n", "?", 0},
        {kLendric, "dance\r\n", "1,2", 0},
    });
    select(kLendric);
    ASSERT_EQ(parse("meas/tilt_all\r\n", "0.001,-0.002"), 1);
    // Radians become degrees and the sign turns: 0.001 x 180 / pi is 0.0573, kept as -0.0573, and
    // -0.002 becomes 0.1146.
    EXPECT_NEAR(values().m_tiltX, -0.0573, 1e-4);
    EXPECT_NEAR(values().m_tiltY, 0.1146, 1e-4);
    ASSERT_EQ(parse("meas/angle_degree\r\n", "45.3000,90.0000"), 1);
    // The request answers in degrees, minutes and seconds, so 45.3000 is 45 degrees 30 minutes, or
    // 45.5.
    EXPECT_DOUBLE_EQ(values().m_trackHz, 45.5);
    EXPECT_DOUBLE_EQ(values().m_trackVz, 90.0);
    EXPECT_EQ(values().m_hz, kUnset) << "the read-out leaves the measured angles";
    // The command is kept without its line end.
    EXPECT_EQ(driver.GetLastCommand(), "meas/angle_degree");
}

TEST_F(T2MeasGetTest, InformationAndSettingsValues) {
    select(kLendric);
    parse("get/SN\r\n", "A123");
    parse("get/instrument_model\r\n", "LX 5");
    parse("get/battery_level\r\n", "80");
    parse("get/laser_pl_intensity\r\n", "3");
    parse("get/ppm\r\n", "12.5");
    parse("get/refraction_coeff\r\n", "0.13");
    // The two fields are read one by one, so the temperature is taken although the pressure beside
    // it is unreadable.
    parse("get/temp_pressure\r\n", "21.5,x");
    parse("get/compensator\r\n", "2");
    parse("get/hz_correction\r\n", "1");
    EXPECT_EQ(parse("get/display_illumination\r\n", "0"), 1);
    EXPECT_EQ(values().m_instSerial, CString(L"Serial Number: A123"));
    EXPECT_EQ(values().m_instModel, CString(L"Model: LX 5"));
    EXPECT_EQ(values().m_instBattery, CString(L"Battery Power: 80%"));
    EXPECT_EQ(driver.GetPlummetIntensity(), 3);
    const T2InstrumentSettings& s = driver.GetInstrumentSettings();
    EXPECT_DOUBLE_EQ(s.ppm, 12.5);
    EXPECT_DOUBLE_EQ(s.refractionCoefficient, 0.13);
    EXPECT_DOUBLE_EQ(s.temperature, 21.5);
    EXPECT_DOUBLE_EQ(s.pressure, 0) << "unreadable: unchanged";
    EXPECT_EQ(s.compensator, 2);
    EXPECT_EQ(s.horizontalCorrection, 1);
    EXPECT_EQ(s.displayIllumination, 5) << "0 is kept as 5";
    EXPECT_EQ(parse("get/ppm\r\n", "x"), 1) << "unreadable values still answer";
    EXPECT_DOUBLE_EQ(s.ppm, 12.5);
}

} // namespace
