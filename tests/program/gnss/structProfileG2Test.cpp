// The GNSS profile record: its first values, the reset of the profile set and what it keeps,
// whole-record copies, and the 8-bit texts that never run past their width.
#include "GnssTestSupport.h"

#include <functional>
#include <string>

namespace {

struct Value {
    const char* what;
    double actual;
    double expected;
};

void expectValues(const std::vector<Value>& values) {
    for (const Value& v : values)
        EXPECT_DOUBLE_EQ(v.actual, v.expected) << v.what;
}

TEST(GnssProfileRecord, AConstructedRecordHoldsItsFirstValues) {
    const structProfileG2 p;
    EXPECT_TRUE(p.description.IsEmpty());
    const structPortSettings& link = p.port;
    expectValues({
        {"model", double(p.modelCode), 0x400001},
        {"type", double(p.profileType), 1},
        {"port id", double(p.portId), 0},
        {"link port", double(link.Port), 1},
        {"link baud", double(link.Baud), 9600},
        {"link data bits", double(link.DataBits), 8},
        {"link stop bits", double(link.StopBits), 1},
        {"link parity", double(link.Parity + link.Flow), 0},
        {"position rate", double(p.positionUpdateRate), 1},
        {"reference id", double(p.reference.id), -1},
        {"correction mode", double(p.correctionMode), 1},
        {"correction baud", double(p.correctionPort.Baud), 9600},
        {"correction message", double(p.correctionMessage), 4},
        {"RTCM kind", double(p.correctionMsgRTCM), 1},
        {"second device baud", double(p.serialRTKPort.Baud), 9600},
        {"radio", double(p.radioModel), 1},
        {"modem model", double(p.modem.model), 1},
        {"modem mode", double(p.modem.mode), 1},
        {"dial delay", double(p.modem.dialDelay), 1},
        {"dial retry", double(p.modem.dialRetry), 3},
        {"UMTS", double(p.gsmUMTS), 1},
        {"internet mode", double(p.internetMode), 8},
        {"Wi-Fi mode", double(p.wifiMode), 8},
        {"DDNS provider", double(p.ddnsProvider), 1},
        {"DDNS connections", double(p.ddnsConnectionsMax), 5},
        {"datum year", double(p.lbandDatum.refYear), 2000},
        {"OmniSTAR mode", double(p.omniSTARMode), 1},
        {"raw rate", double(p.rawLoggingRate), 16},
        {"auto record mode", double(p.autoRecordMode), 1},
        {"auto record distance", p.autoRecordDistance, 5.0},
        {"auto record time", double(p.autoRecordTime), 5},
        {"bubble", double(p.bubbleEnable + p.bubbleTiltCompensated + p.bubbleTiltReject), 3},
        {"tilt limit", p.bubbleTiltRejectValue, 0.5},
        {"field limit", p.bubbleMagneticFieldMax, 70.0},
        {"RTCM transformation", double(p.rtcmTransformationEnable), 0},
        {"RTCM parts", double(p.rtcmUseProjection + p.rtcmUseGeoid + p.rtcmUseTransformation), 3},
        {"sounder baud", double(p.depthSounder.port.Baud), 9600},
    });
    for (const structToleranceG2& t : p.tolerances) {
        EXPECT_TRUE(t.description.IsEmpty());
        expectValues({
            {"real time", double(t.realTime), 1},
            {"observations", double(t.observations), 5},
            {"solution", double(t.solution), 2},
            {"satellites", double(t.svComputed), 5},
            {"elevation", double(t.svElevation), 10},
            {"PDOP", t.pdop, 4.0},
            {"horizontal", t.stdDevHorz, 5.0},
            {"vertical", t.stdDevVert, 5.0},
            {"correction age", t.correctionAge, 5.0},
            {"post-processing", double(t.postProcess), 0},
            {"times",
             double(t.ppTime4SV * 10000 + t.ppTime5SV * 1000 + t.ppTime6SV * 100 + t.ppTime7SV * 10 +
                    t.ppTime8SV),
             30 * 10000 + 25 * 1000 + 20 * 100 + 15 * 10 + 10},
        });
    }
}

class GnssProfileReset : public GnssConfigTest {};

TEST_F(GnssProfileReset, SetsTheFirstValuesAndKeepsTheEquipmentSetUp) {
    structProfileG2& p = config->CurrentProfile();
    // Set up for a job ...
    p.description = L"Job rover";
    p.modelCode = 0x80120001;
    p.profileType = 4;
    p.port.Port = -1;
    p.port.SetBluetoothFields(L"Rover", L"T300", L"0x0012F3A1B2C3", L"1234", L"", nullptr);
    p.correctionPort.Baud = 115200;
    p.correctionPort.BluetoothName = L"radio";
    p.antenna.model = 187;
    p.antenna.modelOffset = 1;
    p.reference.id = 12;
    p.ntripIPAddress.Set("caster.example.org");
    p.ntripPassword.Set("secret");
    p.tolerances[2].observations = 99;
    // ... and for the equipment.
    p.serialRTKPort.Port = 4;
    p.serialRTKPort.Baud = 4800;
    p.depthSounder.autoConnect = 1;
    p.depthSounder.port.Port = 6;
    p.antenna.height = 1.82;
    p.antenna.user0APCL1 = 61.5;
    p.antenna.user0OffsetDesc = L"Hook";
    p.antenna.user0OffsetVert = -12.0;
    p.antenna.user0OffsetHorz = 80.0;
    p.bubbleEnable = 0;
    p.bubbleTiltRejectValue = 2.5;
    p.rtcmTransformationEnable = 1;
    p.nmeaGGA = 16;
    p.ddnsHostName.Set("base.example.net");
    p.ddnsConnectionsMax = 2;
    p.lbandSourceMP = 3;
    p.ntripDescription.Set("Office caster");
    p.networkDescription.Set("Office server");
    p.intRTKDescription.Set("Service");
    p.gsmUMTS = 0;

    config->SetDefaultProfile();
    const structProfileG2 fresh;
    EXPECT_TRUE(p.description.IsEmpty());
    EXPECT_EQ(p.modelCode, fresh.modelCode);
    EXPECT_EQ(p.profileType, 1);
    EXPECT_EQ(p.port.Port, 1);
    EXPECT_EQ(p.port.Baud, 38400);
    EXPECT_TRUE(p.port.BluetoothAddress.IsEmpty() && p.port.BluetoothPIN.IsEmpty());
    EXPECT_EQ(p.correctionPort.Baud, 38400);
    EXPECT_TRUE(p.correctionPort.BluetoothName.IsEmpty());
    EXPECT_EQ(p.antenna.model, 0);
    EXPECT_EQ(p.antenna.modelOffset, 0);
    EXPECT_EQ(p.reference.id, -1);
    EXPECT_TRUE(p.ntripIPAddress.IsEmpty() && p.ntripPassword.IsEmpty());

    const UINT names[] = {26512, 26518, 26520};
    const int solutions[] = {8, 2048, 32768};
    const double deviations[] = {5.0, 0.1, 0.03};
    for (int i = 0; i < 3; ++i) {
        const structToleranceG2& t = p.tolerances[std::size_t(i)];
        EXPECT_EQ(t.description, Text(names[i])) << i;
        EXPECT_EQ(t.solution, solutions[i]) << i;
        EXPECT_DOUBLE_EQ(t.stdDevHorz, deviations[i]) << i;
        EXPECT_DOUBLE_EQ(t.stdDevVert, deviations[i]) << i;
        EXPECT_EQ(t.observations, 5) << i;
        EXPECT_EQ(t.ppTime4SV, 30) << i;
    }

    EXPECT_EQ(p.serialRTKPort.Port, 4);
    EXPECT_EQ(p.serialRTKPort.Baud, 4800);
    EXPECT_EQ(p.depthSounder.autoConnect, 1);
    EXPECT_EQ(p.depthSounder.port.Port, 6);
    EXPECT_DOUBLE_EQ(p.antenna.height, 1.82);
    EXPECT_DOUBLE_EQ(p.antenna.user0APCL1, 61.5);
    EXPECT_EQ(p.antenna.user0OffsetDesc, CString(L"Hook"));
    EXPECT_DOUBLE_EQ(p.antenna.user0OffsetVert, -12.0);
    EXPECT_DOUBLE_EQ(p.antenna.user0OffsetHorz, 80.0);
    EXPECT_EQ(p.bubbleEnable, 0);
    EXPECT_DOUBLE_EQ(p.bubbleTiltRejectValue, 2.5);
    EXPECT_EQ(p.rtcmTransformationEnable, 1);
    EXPECT_EQ(p.nmeaGGA, 16);
    EXPECT_EQ(p.ddnsHostName.View(), "base.example.net");
    EXPECT_EQ(p.ddnsConnectionsMax, 2);
    EXPECT_EQ(p.lbandSourceMP, 3);
    EXPECT_EQ(p.ntripDescription.View(), "Office caster");
    EXPECT_EQ(p.networkDescription.View(), "Office server");
    EXPECT_EQ(p.intRTKDescription.View(), "Service");
    EXPECT_EQ(p.gsmUMTS, 0);
}

TEST(GnssProfileRecord, ACopyChangedInATextAPortAndAToleranceSetLeavesItsSourceAlone) {
    structProfileG2 source;
    source.description = L"Base";
    source.port.BluetoothName = L"receiver";
    source.ntripCasterMountpoint.Set("MOUNT1");
    source.tolerances[1].description = L"Float";
    source.tolerances[1].pdop = 3.0;

    structProfileG2 copy;
    copy = source;
    EXPECT_EQ(copy.description, source.description);
    EXPECT_EQ(copy.port.BluetoothName, CString(L"receiver"));
    EXPECT_EQ(copy.ntripCasterMountpoint, source.ntripCasterMountpoint);
    EXPECT_DOUBLE_EQ(copy.tolerances[1].pdop, 3.0);

    copy.description += L" 2";
    copy.port.BluetoothName = L"other";
    copy.port.Baud = 115200;
    copy.ntripCasterMountpoint.Set("MOUNT2");
    copy.tolerances[1].description = L"Fixed";
    copy.tolerances[1].pdop = 2.0;
    EXPECT_EQ(source.description, CString(L"Base"));
    EXPECT_EQ(source.port.BluetoothName, CString(L"receiver"));
    EXPECT_EQ(source.port.Baud, 9600);
    EXPECT_EQ(source.ntripCasterMountpoint.View(), "MOUNT1");
    EXPECT_EQ(source.tolerances[1].description, CString(L"Float"));
    EXPECT_DOUBLE_EQ(source.tolerances[1].pdop, 3.0);
}

// Fills a field with a text far beyond any width and tells how many characters it kept.
template <class Text> std::size_t keptOfLongText(Text& field) {
    field.Set(std::string(500, 'x'));
    return field.Length() == std::string_view(field.c_str()).size() ? field.Length() : 0;
}

TEST(GnssProfileRecord, EveryEightBitTextIsCutAtItsWidthLessOne) {
    using Fill = std::function<std::size_t(structProfileG2&)>;
    const std::vector<std::pair<Fill, std::size_t>> fields = {
        {[](structProfileG2& p) { return keptOfLongText(p.modem.dialNumber); }, 31},
        {[](structProfileG2& p) { return keptOfLongText(p.gsmAPN); }, 49},
        {[](structProfileG2& p) { return keptOfLongText(p.modem.atInit[0]); }, 69},
        {[](structProfileG2& p) { return keptOfLongText(p.modem.atInit[4]); }, 69},
        {[](structProfileG2& p) { return keptOfLongText(p.modem.atDial); }, 69},
        {[](structProfileG2& p) { return keptOfLongText(p.modem.atHangup); }, 69},
        {[](structProfileG2& p) { return keptOfLongText(p.modem.atEscape); }, 69},
        {[](structProfileG2& p) { return keptOfLongText(p.rawLoggingFilename); }, 79},
        {[](structProfileG2& p) { return keptOfLongText(p.gsmPIN); }, 99},
        {[](structProfileG2& p) { return keptOfLongText(p.gsmPUK); }, 99},
        {[](structProfileG2& p) { return keptOfLongText(p.gsmUsername); }, 99},
        {[](structProfileG2& p) { return keptOfLongText(p.gsmPassword); }, 99},
        {[](structProfileG2& p) { return keptOfLongText(p.wifiSSID); }, 99},
        {[](structProfileG2& p) { return keptOfLongText(p.wifiPassword); }, 99},
        {[](structProfileG2& p) { return keptOfLongText(p.pppIPAddress); }, 199},
        {[](structProfileG2& p) { return keptOfLongText(p.ntripDescription); }, 199},
        {[](structProfileG2& p) { return keptOfLongText(p.ntripIPAddress); }, 199},
        {[](structProfileG2& p) { return keptOfLongText(p.ntripUsername); }, 99},
        {[](structProfileG2& p) { return keptOfLongText(p.ntripPassword); }, 99},
        {[](structProfileG2& p) { return keptOfLongText(p.ntripCasterMountpoint); }, 99},
        {[](structProfileG2& p) { return keptOfLongText(p.networkDescription); }, 199},
        {[](structProfileG2& p) { return keptOfLongText(p.networkIPAddress); }, 199},
        {[](structProfileG2& p) { return keptOfLongText(p.networkUsername); }, 99},
        {[](structProfileG2& p) { return keptOfLongText(p.networkPassword); }, 99},
        {[](structProfileG2& p) { return keptOfLongText(p.ddnsHostName); }, 199},
        {[](structProfileG2& p) { return keptOfLongText(p.ddnsUsername); }, 99},
        {[](structProfileG2& p) { return keptOfLongText(p.ddnsPassword); }, 99},
        {[](structProfileG2& p) { return keptOfLongText(p.netServerIPAddress); }, 199},
        {[](structProfileG2& p) { return keptOfLongText(p.netServerBaseID); }, 99},
        {[](structProfileG2& p) { return keptOfLongText(p.intRTKDescription); }, 199},
        {[](structProfileG2& p) { return keptOfLongText(p.intRTKIPAddress); }, 199},
        {[](structProfileG2& p) { return keptOfLongText(p.intRTKUserID); }, 99},
        {[](structProfileG2& p) { return keptOfLongText(p.intRTKStationID); }, 99},
    };
    structProfileG2 p;
    for (std::size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(fields[i].first(p), fields[i].second) << "field " << i;
    // Wide text through the code page, and the neighbour of a full field untouched.
    p.gsmAPN.Set(CString(L"caf\u00e9 \u4e00"));
    EXPECT_EQ(p.gsmAPN.View(), "caf\xe9 ?");
    EXPECT_EQ(p.gsmAPN.GetText(), CString(L"caf\u00e9 ?"));
    EXPECT_EQ(p.gsmUsername.Length(), 99u);
}

TEST(GnssProfileRecord, TheSetInForceIsOneOfTheThreeOrNone) {
    structProfileG2 p;
    p.selectedTolerance = 2;
    EXPECT_EQ(p.SelectedTolerance(), &p.tolerances[2]);
    for (int outside : {-1, 3}) {
        p.selectedTolerance = outside;
        EXPECT_EQ(p.SelectedTolerance(), nullptr) << outside;
    }
}

TEST(GnssProfileRecord, SecretsAreMaskedOnScreenAndHiddenInTraces) {
    structProfileG2 p;
    p.ntripPassword.Set(std::string_view("pa\0ss", 5)); // an embedded NUL ends the text
    EXPECT_EQ(p.ntripPassword.View(), "pa");
    p.gsmPUK.Set("12345678");
    EXPECT_EQ(p.gsmPUK.Masked(), CString(L"********"));
    EXPECT_EQ(decltype(p.gsmPIN)::Traced(), "***");
    EXPECT_TRUE(SecretText<100>().Masked().IsEmpty());
}

} // namespace
