// The receiver model table: 199 rows and the make list of 47 makes, compiled in. The rows are
// grouped into families by the receiver driver that serves them; a family gives the capability
// fields, port names and information labels of its rows, and each row its code, name, profile
// types and antennas. GnssModelCapabilities.csv beside this file records each family's
// capability fields, the reasons for them and the names the drivers and screens use for the
// fields; the tests hold the table to it.
//
// Four rows are written out whole: "Basic" (NMEA), "GS18", "SL55+" and "T300"; the other rows of
// their families take their capabilities. Families whose receivers have no driver of their own
// yet offer what works through the handheld alone: its internet connection and a second serial
// device as correction links, and automatic recognition of the usual correction formats.
#include "program/gnss/GnssModelTable.h"

#include <array>

namespace {

using Model = structModelG2;
using Antennas = std::array<std::int32_t, structModelG2::kAntennas>;

constexpr std::int32_t kBoth = structModelG2::kRoverAndReference;
constexpr std::int32_t kRoverOnly = structModelG2::kRover;
constexpr Antennas kUserAntenna = {100};

// Port sets: bit 2 shifted by the port's index.
constexpr std::int32_t kPort0 = 2, kPort1 = 4, kPort2 = 8, kPort3 = 16;

// Correction-link kinds.
constexpr std::int32_t kLinkReceiverPort = 2; // a device on a port of the receiver
constexpr std::int32_t kLinkRadio = 4;
constexpr std::int32_t kLinkModem = 8;
constexpr std::int32_t kLinkHandheld = 0x400; // internet through the handheld
constexpr std::int32_t kLinkSecondDevice = 0x100;
constexpr std::int32_t kLinkAtlas = 0x8000;
constexpr std::int32_t kLinkInternalModule = std::int32_t(0x80000000u);

// Modes of the handheld's internet link offered to rovers.
constexpr std::int32_t kInternetNetworkServer = 4, kInternetCaster = 8;

// Correction formats.
constexpr std::int32_t kRtcm2 = 1, kRtcm3 = 2, kCmr = 4, kCmrPlus = 8, kAutoFormat = 0x800, kScmrx = 0x1000,
                       kMsm = 0x2000;
constexpr std::int32_t kUsualFormats = kRtcm2 | kRtcm3 | kCmr | kCmrPlus | kAutoFormat;

// Baud-rate sets.
constexpr std::int32_t kB4800 = 0x200, kB9600 = 0x800, kB19200 = 0x2000, kB38400 = 0x4000, kB57600 = 0x40000,
                       kB115200 = 0x20000;
constexpr std::int32_t kUsualBauds = kB9600 | kB19200 | kB38400 | kB57600 | kB115200;

// Solution types.
constexpr std::int32_t kAutonomous = 8, kCodeDifferential = 32, kSbas = 64, kServiceA2 = 512,
                       kServiceA3 = 1024, kFloat = 2048, kFixed = 32768;
constexpr std::int32_t kUsualSolutions = kAutonomous | kCodeDifferential | kSbas | kFloat | kFixed;
// Quality numbers of the solution groups.
constexpr std::int32_t kQualityFloat = 3, kQualityFixed = 4, kQualityCode = 6;

// Raw-data logging: the receiver's own format, and the eleven logging intervals.
constexpr std::int32_t kNativeFormat = 1;
constexpr std::int32_t kLoggedOnRequest = 8;
constexpr std::int32_t kAllLogIntervals = 0x7ff;

// A row's key, profile types and antennas on the values of another row or of a new record.
// Every row carries modelSwitch3 1 but the four written out whole and the rows named below.
constexpr Model withIdentity(Model m, std::uint32_t code, std::wstring_view name, std::int32_t types,
                             Antennas antennas) {
    m.modelCode = code;
    m.modelName = name;
    m.profileTypes = types;
    m.antennaIds = antennas;
    m.modelSwitch3 = 1;
    return m;
}

constexpr Model base(std::uint32_t code, std::wstring_view name, std::int32_t types, Antennas antennas) {
    return withIdentity(Model(), code, name, types, antennas);
}

// A row written out whole: every field it does not set is 0 or empty, but for the fields every row
// carries (the fixed link's data bits, stop bits and parity, the two counts and the link options).
constexpr Model wholeRow(std::uint32_t code, std::wstring_view name, std::int32_t types, Antennas antennas) {
    Model m = base(code, name, types, antennas);
    m.modelSwitch3 = 0;
    return m;
}

// The four rows written out whole.

constexpr Model basicRow() {
    Model m = wholeRow(0x00400001, L"Basic", kRoverOnly, kUserAntenna);
    m.portNames = {L"Data Port"};
    m.correctionModes = 0x500;
    // The handheld's internet as the plain NMEA driver serves it: a network server or an NTRIP
    // caster, for rovers.
    m.modemTypeOptions = kInternetNetworkServer | kInternetCaster;
    m.correctionFormats = 0x800;
    m.modemLinkOption = 0;
    m.solutionTypes = 0x8868;
    return m;
}

constexpr Model gs18Row() {
    Model m = wholeRow(0x00101000, L"GS18", kBoth, {254, 100});
    m.portNames = {L"Port 1", L"Internal"};
    m.batteryLabels = {L"Battery", L"Battery Ext"};
    m.infoLabels = {L"Hardware",     L"Serial Number", L"System Version", L"Measure Version",
                    L"Boot Version", L"CCP Expire",    L"Mobile Info",    L"",
                    L"IMU Info"};
    m.positionRates = 0x7;
    m.correctionModes = 0x41e;
    m.correctionFormats = 0x221e;
    m.rawLogFormats = 1;
    m.logNameLength = 30;
    m.solutionB = {{L"PPP Cnvrging", L"PPP", L"xRTK"}, {6, 3, 3}};
    m.solutionTypes = 0xc028;
    return m;
}

constexpr Model sl55Row() {
    Model m = wholeRow(0x80480002, L"SL55+", kRoverOnly, kUserAntenna);
    m.fixedLink = 1;
    m.linkPort = 3;
    m.linkBaud = 9600;
    m.portNames = {L"Data Port"};
    m.infoLabels = {L"Model", L"Software Version", L"Hardware Version"};
    m.correctionModes = 0x400;
    m.correctionFormats = 0x800;
    m.solutionTypes = 0x8868;
    return m;
}

constexpr Model t300Row() {
    Model m = wholeRow(0x80120001, L"T300", kBoth, {187, 100});
    m.portNames = {L"Internal Device", L"Data", L"Bluetooth"};
    m.batteryLabels = {L"Battery 1", L"Battery 2"};
    m.infoLabels = {L"Serial Number", L"HW Version", L"SW Version", L"Boot Version"};
    m.positionRates = 0x7;
    m.correctionModes = 0x40e;
    m.correctionFormats = 0x8067;
    m.customFormatName = L"RTCM 3 (BDS)";
    m.rawLogFormats = 1;
    m.solutionTypes = 0x8828;
    return m;
}

// Families of the other rows.

// Receivers reached as plain NMEA sources.
constexpr Model nmea(std::uint32_t code, std::wstring_view name) {
    Model m = withIdentity(basicRow(), code, name, kRoverOnly, kUserAntenna);
    m.modemLinkOption = 1;
    m.modelSwitch3 = 0;
    return m;
}

constexpr Model leica2(std::uint32_t code, std::wstring_view name, std::int32_t antenna) {
    return withIdentity(gs18Row(), code, name, kBoth, {antenna, 100});
}

// The other rows of the ComNav protocol also set up the receiver's NMEA output.
constexpr Model comNav(std::uint32_t code, std::wstring_view name) {
    Model m = withIdentity(t300Row(), code, name, kBoth, kUserAntenna);
    m.nmeaSentences = 0x1bf; // all but GNS
    m.nmeaPorts = kPort1 | kPort2;
    m.nmeaOptions = 1;
    m.nmeaBauds = kB4800 | kB9600 | kB19200 | kB38400 | kB57600 | kB115200;
    m.nmeaRates = 0x7f0;
    return m;
}

// The first Altus generation: COM3 to the handheld, the correction device behind COM2, the
// power controller behind COM1.
constexpr Model altus(std::uint32_t code, std::wstring_view name, Antennas antennas) {
    Model m = base(code, name, kBoth, antennas);
    m.linkBaud = 115200;
    m.portNames = {L"COM3", L"COM2", L"COM1"};
    m.batteryLabels = {L"Battery A", L"Battery B", L"External Power"};
    m.infoLabels = {L"Serial Number", L"Firmware Version", L"Hardware Version", L"Expire Date",
                    L"Antenna Type"};
    m.extraInfoLabels = {L"Radio Model", L"GPRS Model"};
    m.linkSetupOnConnect = 1;
    m.correctionModes = kLinkReceiverPort | kLinkRadio | kLinkModem | kLinkHandheld | kLinkInternalModule;
    m.radioPorts = kPort1;
    m.radioCorrectionPorts = kPort1;
    m.modemCorrectionPorts = kPort1;
    m.mode1024CorrectionPorts = kPort0;
    m.mode2CorrectionPorts = kPort1;
    m.correctionBauds = kUsualBauds;
    m.correctionFlowControls = 1 | 4;
    m.correctionFormats = kUsualFormats;
    m.rtcmKinds = 7;
    m.radioModels = m.radioModelsOnRadioPorts = 0x6000802;
    m.modemKinds = 2;
    m.modemModes = 0xdc;
    m.modemTypeOptions = 0x9c;
    m.rawLogFormats = kNativeFormat;
    m.nativeLogName = L"Native";
    m.logNameLength = 20;
    m.logChoices = kAllLogIntervals;
    m.postProcessing = 1;
    m.solutionA = {{L"", L"PPP", L"Precise"}, {0, kQualityFloat, kQualityFixed}};
    m.solutionTypes = kUsualSolutions | kServiceA2 | kServiceA3;
    m.referenceIdSupported = 1;
    m.taskMenuOption = 1;
    return m;
}

// The Altus models whose modem answers "at*e2" commands.
constexpr Model altusE2Modem(std::uint32_t code, std::wstring_view name, Antennas antennas) {
    Model m = altus(code, name, antennas);
    m.modemSwitch = 1;
    return m;
}

// The second Altus generation: a device on COM1, a radio through the receiver, its cellular
// modem with dial-up, TCP, NTRIP and dynamic DNS, or the handheld's internet over Bluetooth.
constexpr Model altus2(std::uint32_t code, std::wstring_view name, Antennas antennas, std::int32_t count2) {
    Model m = altus(code, name, antennas);
    m.modelCount1 = 30;
    m.modelCount2 = count2;
    m.portNames = {L"COM1", L"COM2", L"USB", L"Bluetooth"};
    m.batteryLabels = {L"Battery", L"External Power"};
    m.extraInfoLabels = {L"Radio Model", L"Cellular Model"};
    m.radioPorts = m.radioCorrectionPorts = m.modemCorrectionPorts = kPort1;
    m.mode1024CorrectionPorts = kPort3;
    m.mode2CorrectionPorts = kPort0;
    m.correctionFormats = kUsualFormats | kMsm;
    m.radioModels = m.radioModelsOnRadioPorts = 0x6001802;
    m.modemModes = 0x396;
    return m;
}

// Receivers behind a controller board: a device on the external port, the internal radio, the
// board's modem, or the handheld's internet.
constexpr Model vinsk(std::uint32_t code, std::wstring_view name) {
    Model m = base(code, name, kBoth, {311, 100});
    m.portNames = {L"Bluetooth", L"External Port", L"Internal Radio"};
    m.batteryLabels = {L"Battery"};
    m.infoLabels = {L"Serial Number", L"Firmware Version", L"Board Version", L"Engine"};
    m.linkSetupOnConnect = 1;
    m.correctionModes = kLinkReceiverPort | kLinkRadio | kLinkModem | kLinkHandheld;
    m.radioPorts = m.radioCorrectionPorts = kPort2;
    m.modemCorrectionPorts = kPort2;
    m.mode1024CorrectionPorts = kPort0;
    m.mode2CorrectionPorts = kPort1;
    m.correctionBauds = kB4800 | kB9600 | kB19200 | kB57600 | kB115200;
    m.correctionFormats = kRtcm2 | kRtcm3 | kCmr | kCmrPlus | kScmrx;
    m.rtcmKinds = 7;
    m.radioModels = m.radioModelsOnRadioPorts = 0x30000;
    m.modemKinds = 2;
    m.modemModes = 0x2008;
    m.modemTypeOptions = 0x1c;
    m.rawLogFormats = kNativeFormat;
    m.nativeLogName = L"MDB";
    m.logNameLength = 8;
    m.postProcessing = 1;
    m.solutionA = {{L"", L"L-band DGPS", L"L-band HP"}, {0, kQualityCode, kQualityFixed}};
    m.solutionTypes = kUsualSolutions | kServiceA2 | kServiceA3;
    m.referenceIdSupported = 1;
    return m;
}

// Receivers whose main processor speaks "$$" frames, with an internal radio and modem.
constexpr Model chc(std::uint32_t code, std::wstring_view name, std::int32_t radioPortOption) {
    Model m = base(code, name, kBoth, kUserAntenna);
    m.linkBaud = 19200;
    m.portNames = {L"Bluetooth", L"Serial", L"Internal Radio", L"Internal Modem"};
    m.batteryLabels = {L"Battery"};
    m.infoLabels = {L"Serial Number", L"Firmware Version", L"Board"};
    m.correctionModes = kLinkReceiverPort | kLinkRadio | kLinkModem | kLinkHandheld;
    m.radioPorts = m.radioCorrectionPorts = kPort2;
    m.radioPortOption = radioPortOption;
    m.modemCorrectionPorts = kPort3;
    m.mode1024CorrectionPorts = kPort0;
    m.mode2CorrectionPorts = kPort1;
    m.correctionBauds = kUsualBauds;
    m.correctionFormats = kUsualFormats;
    m.rtcmKinds = 7;
    m.radioModels = m.radioModelsOnRadioPorts = 0x41000;
    m.modelSwitch2 = 1;
    m.modemKinds = 4;
    m.modemModes = 8;
    m.modemTypeOptions = 0x18;
    m.rawLogFormats = kLoggedOnRequest;
    m.solutionTypes = kUsualSolutions;
    m.referenceIdSupported = 1;
    return m;
}

// Receivers without a driver of their own yet: corrections through the handheld only.
constexpr Model handheldOnly(std::uint32_t code, std::wstring_view name, std::int32_t types = kBoth,
                             Antennas antennas = kUserAntenna) {
    Model m = base(code, name, types, antennas);
    m.portNames = {L"Port 1", L"Port 2", L"Bluetooth"};
    m.infoLabels = {L"Serial Number", L"Firmware Version"};
    m.correctionModes = kLinkHandheld | kLinkSecondDevice;
    m.correctionFormats = kUsualFormats;
    m.rtcmKinds = 7;
    m.solutionTypes = kUsualSolutions;
    return m;
}

// The same, for receivers that log raw data in their own format.
constexpr Model handheldOnlyLogging(std::uint32_t code, std::wstring_view name, std::wstring_view format) {
    Model m = handheldOnly(code, name);
    m.rawLogFormats = kNativeFormat;
    m.nativeLogName = format;
    m.logNameLength = 8;
    m.postProcessing = 1;
    return m;
}

constexpr Model pradel(std::uint32_t code, std::wstring_view name, std::wstring_view format = L"Pradel") {
    Model m = handheldOnlyLogging(code, name, format);
    m.modelSwitch1 = 1;
    return m;
}

constexpr Model tormel(std::uint32_t code, std::wstring_view name) {
    return pradel(code, name, L"TORMEL");
}

constexpr Model ruide(std::uint32_t code, std::wstring_view name) {
    return pradel(code, name, L"Ruide");
}

constexpr Model novatel5(std::uint32_t code, std::wstring_view name) {
    Model m = handheldOnly(code, name);
    m.modelSwitch1 = 1;
    return m;
}

constexpr Model hemisphere2(std::uint32_t code, std::wstring_view name, std::int32_t types = kBoth) {
    Model m = handheldOnly(code, name, types);
    m.modelSwitch3 = 0;
    return m;
}

// The receiver with the "Atlas" L-band service.
constexpr Model atlasLink(std::uint32_t code, std::wstring_view name) {
    Model m = hemisphere2(code, name);
    m.correctionModes |= kLinkAtlas;
    m.serviceBits = 0x8000;
    return m;
}

// The receiver with the L-band service of service bit 0x20.
constexpr Model lBandNovatel(std::uint32_t code, std::wstring_view name) {
    Model m = novatel5(code, name);
    m.serviceBits = 0x20;
    return m;
}

// The receiver page offers the rate as "Auto Set (%d)".
constexpr Model autoBaud(Model m) {
    m.autoBaudRate = 115200;
    return m;
}

constexpr Model fixedLink(Model m, std::int32_t port, std::int32_t baud) {
    m.fixedLink = 1;
    m.linkPort = port;
    m.linkBaud = baud;
    return m;
}

constexpr std::array<Model, GnssModelTable::kModelCount> kModels = {
    // Orsolet
    altus2(0x80200004, L"Orsolet 0004", {273, 100}, 30),
    altus2(0x80200001, L"Orsolet 0001", {273, 100}, 6),
    altus(0x80200002, L"Orsolet 0002", {229, 100}),
    // Altus
    altus2(0x00010004, L"APS-NR2", {196, 100}, 2),
    altusE2Modem(0x00010001, L"APS-3 Rev 1", {101, 194, 195, 100}),
    altus(0x00010002, L"APS-3 Rev 2", {103, 194, 195, 100}),
    altus(0x00010008, L"APS3G", {102, 100}),
    // Kelmir
    handheldOnly(0x40000200, L"Kelmir 0200"),
    vinsk(0x40000080, L"Kelmir 0080"),
    vinsk(0x40000008, L"Kelmir 0008"),
    vinsk(0x40000040, L"Kelmir 0040"),
    altus(0x40000020, L"Kelmir 0020", {217, 100}),
    altus(0x40000004, L"Kelmir 0004", {192, 100}),
    altus(0x40000010, L"Kelmir 0010", {193, 100}),
    altus(0x40000002, L"Kelmir 0002", {185, 100}),
    altusE2Modem(0x40000001, L"Kelmir 0001", {104, 100}),
    // Linertec
    vinsk(0x80410002, L"LGN-100"),
    altus(0x80410001, L"LGN-200S", {185, 100}),
    // Vinsk
    handheldOnly(0x00020020, L"Vinsk 0020"),
    vinsk(0x00020010, L"Vinsk 0010"),
    handheldOnly(0x00020008, L"Vinsk 0008"),
    vinsk(0x00020004, L"Vinsk 0004"),
    handheldOnly(0x00020002, L"Vinsk 0002"),
    novatel5(0x00020001, L"Vinsk 0001"),
    // Belthorn
    handheldOnly(0x10000010, L"Belthorn 0010"),
    vinsk(0x10000004, L"Belthorn 0004"),
    handheldOnly(0x10000001, L"Belthorn 0001"),
    handheldOnly(0x10000002, L"Belthorn 0002"),
    // Hemisphere
    handheldOnly(0x00040002, L"S321"),
    hemisphere2(0x00040004, L"S320"),
    atlasLink(0x00040008, L"AtlasLink"),
    handheldOnly(0x00040001, L"Crescent"),
    // DT Research: receivers built into the handheld
    fixedLink(hemisphere2(0x80220001, L"Hemisphere", kRoverOnly), 3, 9600),
    handheldOnly(0x80220002, L"Trimble", kRoverOnly),
    // FAMBOR
    handheldOnly(0x80400100, L"FAMBOR 0100"),
    pradel(0x80400080, L"FAMBOR 0080"),
    hemisphere2(0x80400040, L"FAMBOR 0040"),
    hemisphere2(0x80400001, L"FAMBOR 0001"),
    hemisphere2(0x80400002, L"FAMBOR 0002"),
    hemisphere2(0x80400008, L"FAMBOR 0008"),
    handheldOnly(0x80400010, L"FAMBOR 0010"),
    nmea(0x80400004, L"FAMBOR 0004"),
    handheldOnly(0x80400020, L"FAMBOR 0020"),
    // Drovask
    handheldOnly(0x80000020, L"Drovask 0020"),
    handheldOnly(0x80000010, L"Drovask 0010"),
    handheldOnly(0x80000008, L"Drovask 0008"),
    handheldOnly(0x80000001, L"Drovask 0001"),
    nmea(0x80000002, L"Drovask 0002"),
    nmea(0x80000004, L"Drovask 0004"),
    // Satlab
    handheldOnly(0x80480008, L"SL800"),
    handheldOnly(0x80480004, L"SL600"),
    handheldOnly(0x80480001, L"SLC"),
    sl55Row(),
    // Leica
    gs18Row(),
    leica2(0x00100800, L"GS16", 244),
    leica2(0x00104000, L"GS16L", 245),
    leica2(0x00100040, L"GS15", 246),
    leica2(0x00100100, L"GS14", 247),
    leica2(0x00100080, L"GS10", 248),
    handheldOnly(0x00102000, L"GS07", kBoth, {249, 100}),
    handheldOnly(0x00100001, L"SmartRover"),
    handheldOnly(0x00100002, L"GPS1200"),
    handheldOnly(0x00100004, L"GPS900", kRoverOnly),
    handheldOnly(0x00100008, L"SR530"),
    handheldOnly(0x00100010, L"SR520"),
    handheldOnly(0x00100020, L"SR510"),
    // Ashtech
    handheldOnly(0x00200001, L"ProMark 500/800"),
    nmea(0x00200002, L"ProMark 100/200"),
    // NMEA
    basicRow(),
    // Leica
    nmea(0x00100400, L"Zeno Connect"),
    // Novatel
    autoBaud(novatel5(0x00800001, L"DL4")),
    autoBaud(handheldOnly(0x00800002, L"OEM3")),
    autoBaud(novatel5(0x00800004, L"OEM4")),
    autoBaud(lBandNovatel(0x00800008, L"ProPak-LB")),
    // Marvet
    handheldOnly(0x01000040, L"Marvet 0040"),
    handheldOnly(0x01000020, L"Marvet 0020"),
    handheldOnly(0x01000080, L"Marvet 0080"),
    handheldOnly(0x01000001, L"Marvet 0001"),
    novatel5(0x01000004, L"Marvet 0004"),
    handheldOnly(0x01000008, L"Marvet 0008"),
    novatel5(0x01000010, L"Marvet 0010"),
    // Pradel
    pradel(0x00038001, L"Pradel 8001"),
    pradel(0x00030200, L"Pradel 0200"),
    pradel(0x00032000, L"Pradel 2000"),
    pradel(0x00034000, L"Pradel 4000"),
    pradel(0x00031000, L"Pradel 1000"),
    pradel(0x00030100, L"Pradel 0100"),
    pradel(0x00030004, L"Pradel 0004"),
    pradel(0x00030008, L"Pradel 0008"),
    pradel(0x00038000, L"Pradel 8000"),
    pradel(0x00030800, L"Pradel 0800"),
    pradel(0x00030080, L"Pradel 0080"),
    handheldOnly(0x00030001, L"Pradel 0001"),
    handheldOnly(0x00030002, L"Pradel 0002"),
    novatel5(0x00030010, L"Pradel 0010"),
    handheldOnly(0x00030040, L"Pradel 0040"),
    handheldOnly(0x00030400, L"Pradel 0400"),
    fixedLink(handheldOnly(0x00030020, L"Pradel 0020", kRoverOnly), 5, 57600),
    // Tormel
    tormel(0x80034000, L"Tormel 4000"),
    tormel(0x80030002, L"Tormel 0002"),
    tormel(0x80030200, L"Tormel 0200"),
    tormel(0x80030400, L"Tormel 0400"),
    tormel(0x80030100, L"Tormel 0100"),
    tormel(0x80030040, L"Tormel 0040"),
    tormel(0x80030008, L"Tormel 0008"),
    tormel(0x80031000, L"Tormel 1000"),
    tormel(0x80030800, L"Tormel 0800"),
    tormel(0x80030080, L"Tormel 0080"),
    handheldOnly(0x80030001, L"Tormel 0001"),
    handheldOnly(0x80030004, L"Tormel 0004"),
    tormel(0x80032000, L"Tormel 2000"),
    tormel(0x80030020, L"Tormel 0020"),
    tormel(0x80030010, L"Tormel 0010"),
    // Ruide
    ruide(0x80040200, L"Ruide 0200"),
    ruide(0x80040080, L"COMET R8i"),
    ruide(0x80040020, L"R6p"),
    ruide(0x80040040, L"R90i"),
    ruide(0x80040010, L"NOVA R6i"),
    ruide(0x80040002, L"NOVA R6"),
    handheldOnly(0x80040001, L"R90T"),
    ruide(0x80040100, L"Ruide 0100"),
    ruide(0x80040008, L"Ruide 0008"),
    ruide(0x80040004, L"Ruide 0004"),
    // WEXTAL
    pradel(0x80240100, L"WEXTAL 0100"),
    pradel(0x80240020, L"WEXTAL 0020"),
    pradel(0x80240040, L"WEXTAL 0040"),
    pradel(0x80240010, L"WEXTAL 0010"),
    pradel(0x80240001, L"WEXTAL 0001"),
    pradel(0x80240080, L"WEXTAL 0080"),
    pradel(0x80240002, L"WEXTAL 0002"),
    pradel(0x80240008, L"WEXTAL 0008"),
    handheldOnly(0x80240004, L"WEXTAL 0004"),
    // TEXCEL
    pradel(0x80280001, L"TX10"),
    handheldOnly(0x80280002, L"TX08"),
    // Acnovo
    handheldOnly(0x80110010, L"GX900"),
    handheldOnly(0x80110008, L"GX10"),
    handheldOnly(0x80110004, L"GX9"),
    handheldOnly(0x80110001, L"RX9"),
    handheldOnly(0x80110002, L"BX9"),
    // GINTEC
    handheldOnly(0x80420002, L"GINTEC 0002"),
    handheldOnly(0x80420001, L"G9"),
    // Ostrell
    handheldOnly(0x04000001, L"Ostrell 0001"),
    handheldOnly(0x04000002, L"Ostrell 0002"),
    handheldOnly(0x04000004, L"Ostrell 0004"),
    handheldOnly(0x04000008, L"Ostrell 0008"),
    // Quendry
    handheldOnly(0x20000001, L"Quendry 0001"),
    handheldOnly(0x20000002, L"Quendry 0002"),
    // Lendric
    leica2(0x80010020, L"Lendric 0020", 252),
    handheldOnly(0x80010010, L"Lendric 0010"),
    handheldOnly(0x80010004, L"Lendric 0004"),
    leica2(0x80010002, L"Lendric 0002", 250),
    leica2(0x80010040, L"Lendric 0040", 253),
    leica2(0x80010008, L"Lendric 0008", 251),
    handheldOnly(0x80010001, L"Lendric 0001"),
    // Prexiso
    handheldOnly(0x80020001, L"G4/G5"),
    // Grivane
    handheldOnly(0x02000010, L"Grivane 0010"),
    handheldOnly(0x02000004, L"Grivane 0004"),
    handheldOnly(0x02000008, L"Grivane 0008"),
    handheldOnly(0x02000080, L"Grivane 0080"),
    handheldOnly(0x02000100, L"Grivane 0100"),
    handheldOnly(0x02000200, L"Grivane 0200"),
    handheldOnly(0x02000400, L"Grivane 0400"),
    handheldOnly(0x02000020, L"Grivane 0020"),
    handheldOnly(0x02000040, L"Grivane 0040"),
    handheldOnly(0x02000800, L"Grivane 0800"),
    handheldOnly(0x02000001, L"Grivane 0001"),
    handheldOnly(0x02000002, L"Grivane 0002"),
    // CHC
    chc(0x80080001, L"X91+/X900+", 1),
    // ZSurvey
    chc(0x80440002, L"Z6", 0),
    // ComNav
    comNav(0x80120004, L"T300 Plus"),
    t300Row(),
    comNav(0x80120008, L"T30"),
    comNav(0x80120002, L"G200"),
    // geo-FENNEL
    comNav(0x80140002, L"FGS100"),
    comNav(0x80140001, L"FGS1"),
    // Horizon
    pradel(0x80100004, L"Kronos 500"),
    pradel(0x80100002, L"Kronos 300"),
    handheldOnly(0x80100001, L"Kronos 200"),
    // KQ GEO
    handheldOnly(0x80180002, L"M8mini"),
    handheldOnly(0x80180001, L"M8"),
    // Spectra Precision
    handheldOnly(0x80210001, L"SP80", kBoth, {201, 100}),
    handheldOnly(0x80210002, L"SP60"),
    // SLAGEN
    nmea(0x80800004, L"SLAGEN 0004"),
    nmea(0x80800008, L"SLAGEN 0008"),
    hemisphere2(0x80800002, L"Z7sat"),
    handheldOnly(0x80800001, L"R9s"),
    // Emlid
    nmea(0x80820001, L"Reach RS"),
    // Tersus
    handheldOnlyLogging(0x80840004, L"Oscar", L"Tersus"),
    handheldOnly(0x80840001, L"NeoRTK"),
    handheldOnlyLogging(0x80840002, L"David", L"Tersus"),
    // CY
    handheldOnly(0x80880001, L"CY 0001"),
    // Geozone
    handheldOnly(0x81000001, L"Geozone 0001"),
    // marXact
    nmea(0x81010001, L"UNI-GR1"),
    // eSurvey
    handheldOnly(0x81020001, L"E600H"),
    handheldOnly(0x81020002, L"E600T"),
    handheldOnly(0x81020004, L"E600N"),
    handheldOnly(0x81020010, L"E300"),
    handheldOnly(0x81020008, L"E100"),
    // Bince
    handheldOnly(0x81040001, L"N90"),
};

constexpr GnssModelTable::Make kMakes[GnssModelTable::kMakeCount] = {
    {0x00080000, L"Javad"},       {0x00010000, L"Altus"},     {0x80200000, L"Orsolet"},
    {0x04000000, L"Ostrell"},     {0x01000000, L"Marvet"},    {0x00100000, L"Leica"},
    {0x00040000, L"Hemisphere"},  {0x00200000, L"Ashtech"},   {0x00800000, L"Novatel"},
    {0x00400000, L"NMEA"},        {0x02000000, L"Grivane"},   {0x00020000, L"Vinsk"},
    {0x10000000, L"Belthorn"},    {0x40000000, L"Kelmir"},    {0x80000000, L"Drovask"},
    {0x80480000, L"Satlab"},      {0x00030000, L"Pradel"},    {0x80010000, L"Lendric"},
    {0x80020000, L"Prexiso"},     {0x20000000, L"Quendry"},   {0x80030000, L"Tormel"},
    {0x80040000, L"Ruide"},       {0x80080000, L"CHC"},       {0x80120000, L"ComNav"},
    {0x80140000, L"geo-FENNEL"},  {0x80100000, L"Horizon"},   {0x80110000, L"Acnovo"},
    {0x80420000, L"GINTEC"},      {0x80180000, L"KQ GEO"},    {0x80210000, L"Spectra Precision"},
    {0x80220000, L"DT Research"}, {0x80240000, L"WEXTAL"},    {0x80280000, L"TEXCEL"},
    {0x80400000, L"FAMBOR"},      {0x80410000, L"Linertec"},  {0x80440000, L"ZSurvey"},
    {0x80800000, L"SLAGEN "},     {0x80810000, L"Benchmark"}, {0x80820000, L"Emlid"},
    {0x80840000, L"Tersus"},      {0x80880000, L"CY"},        {0x81000000, L"Geozone"},
    {0x81010000, L"marXact"},     {0x81020000, L"eSurvey"},   {0x81040000, L"Bince"},
    {0x81080000, L"eGPS"},        {0x81100000, L"IGAGE"},
};

} // namespace

std::span<const structModelG2> GnssModelTable::Models() {
    return kModels;
}

std::span<const GnssModelTable::Make> GnssModelTable::Makes() {
    return kMakes;
}
