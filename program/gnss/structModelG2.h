#pragma once
// One receiver model of the compiled-in model table: its code and name, the profile types it can
// serve, its fixed link, the names of its ports and of its information fields, the antennas that
// fit it, and the sets of correction links, ports, baud rates, radios, modems, correction formats,
// raw-data formats, solution types and NMEA outputs it supports. The profile set keeps a copy of
// the current model's row, from which the GNSS screens and drivers read the receiver's
// capabilities; they may change their copy, never the table.
//
// A model code carries the make in its high 16 bits and the model in its low 16 bits, as a rule
// one bit per model. A port set holds bit 2 shifted left by the port's index in portNames (index
// 0 is 2, index 9 is 1024); 1 stands for no port. Baud-rate sets: 0x10 300, 0x20 600, 0x40 1200,
// 0x100 2400, 0x200 4800, 0x800 9600, 0x1000 14400, 0x2000 19200, 0x4000 38400, 0x8000 56000,
// 0x40000 57600, 0x10000 128000, 0x20000 115200.
//
// Texts are views of the table's literals and hold at most their width less one characters.
#include <array>
#include <cstdint>
#include <string_view>

// The texts and quality numbers of three receiver-family solution types.
struct structSolutionGroupG2 {
    static constexpr int kTypes = 3;
    static constexpr int kTextWidth = 30;

    std::array<std::wstring_view, kTypes> texts{};
    std::array<std::int32_t, kTypes> quality{}; // the solution classes of the raw data file
};

struct structModelG2 {
    static constexpr int kNameWidth = 100;
    static constexpr int kPorts = 10;
    static constexpr int kPortNameWidth = 20;
    static constexpr int kLabelWidth = 50;
    static constexpr int kBatteryLabels = 3;
    static constexpr int kInfoLabels = 10;
    static constexpr int kExtraInfoLabels = 15;
    static constexpr int kAntennas = 4;
    // Profile types.
    static constexpr std::int32_t kRover = 4;
    static constexpr std::int32_t kReference = 16;
    static constexpr std::int32_t kRoverAndReference = kRover | kReference;

    std::uint32_t modelCode = 0;
    std::wstring_view modelName;
    std::int32_t profileTypes = 0;
    std::int32_t modelSwitch1 = 0; // carried with the row; nothing reads it
    std::int32_t modelCount1 = 1;  // carried with the row; nothing reads it
    // A baud rate the receiver page offers as "Auto Set (%d)", or 0.
    std::int32_t autoBaudRate = 0;
    // 1: the receiver sits on a fixed serial port of the handheld, and the profile set copies the
    // next five fields into the profile's receiver link.
    std::int32_t fixedLink = 0;
    std::int32_t linkPort = 1;
    std::int32_t linkBaud = 38400;
    std::int32_t linkDataBits = 8;
    std::int32_t linkStopBits = 1;
    std::int32_t linkParity = 0;
    std::array<std::wstring_view, kPorts> portNames{};
    // Field names of the receiver information screen: power, hardware and further sections.
    std::array<std::wstring_view, kBatteryLabels> batteryLabels{};
    std::array<std::wstring_view, kInfoLabels> infoLabels{};
    std::array<std::wstring_view, kExtraInfoLabels> extraInfoLabels{};
    // Catalogue antennas that fit, 0 for an empty slot; the first is the default.
    std::array<std::int32_t, kAntennas> antennaIds{};
    std::int32_t positionRates = 0; // 1 "1 Hz", 2 "2 Hz", 4 "5 Hz"; 0 no rate choice
    // 1: a rover connecting to a receiver that already has the solution 2048 or 0x8000 may skip
    // the correction-link set-up.
    std::int32_t keepLBandOnConnect = 0;
    // 1: the correction-link page opens after a rover connects to a configurable receiver.
    std::int32_t linkSetupOnConnect = 0;
    std::int32_t correctionModes = 0; // correction-link kinds: bits of the profile's correctionMode
    std::int32_t radioPorts = 0;      // port set wired to the internal radio
    std::int32_t radioPortOption = 0;
    std::int32_t radioCorrectionPorts = 0;    // port set for corrections by the receiver's radio
    std::int32_t modemCorrectionPorts = 0;    // ... by its modem
    std::int32_t mode1024CorrectionPorts = 0; // ... by its internet connection
    std::int32_t mode2CorrectionPorts = 0;    // ... by link kind 2
    std::int32_t correctionBauds = 0;         // baud-rate set of the correction port
    std::int32_t parityEditable = 0;
    std::int32_t dataBitsEditable = 0;
    std::int32_t stopBitsEditable = 0;
    // Flow-control choices: 1 none (value 0), 2 value 1, 4 value 2; 0 no choice.
    std::int32_t correctionFlowControls = 0;
    // Correction formats: 1 RTCM 2, 2 RTCM 3, 4 CMR, 8 CMR+, 0x10 Leica, 0x20 RTCM 3 MSM4,
    // 0x40 RTCM 3 MSM5, 0x80 Quendry ZAV, 0x200 Leica 4G, 0x400 Hemisphere ROX, 0x800 automatic
    // detection, 0x1000 sCMRx, 0x2000 RTCM 3 MSM, 0x4000 Novatel X, 0x8000 customFormatName.
    std::int32_t correctionFormats = 0;
    std::wstring_view customFormatName;
    std::int32_t rtcmKinds = 0;               // 1 RTK, 2 DGPS, 4 RTK and DGPS
    std::int32_t radioModels = 0;             // radio kinds of the internal radio
    std::int32_t radioModelsOnRadioPorts = 0; // radio kinds allowed on radioPorts
    std::int32_t modelSwitch2 = 0;            // carried with the row; nothing reads it
    std::int32_t modemKinds = 0;              // modem entries of correction mode 8: 2, 4, 8
    std::int32_t modemSwitch = 0;
    std::int32_t modemModes = 0; // modem connection kinds: bits of the profile's modem mode
    std::int32_t modemOptions = 0;
    // 1 with correction mode 8 and modem mode 8: the task menu may offer the caster entry.
    std::int32_t modemLinkOption = 1;
    // Modem-page options by profile type: 4 and 8 rovers; 0x10, 0x40, 0x80 and 0x200 reference
    // stations, which are offered correction mode 0x400 only with one of these.
    std::int32_t modemTypeOptions = 0;
    std::int32_t roverModemOptions = 0;
    std::int32_t referenceModemOptions = 0;
    std::int32_t roverModemOptions2 = 0;
    // 1 with correction mode 0x4000 and Wi-Fi mode 8: the task menu may offer the caster entry.
    std::int32_t wifiLinkOption = 1;
    std::int32_t modelCount2 = 1; // carried with the row; nothing reads it
    // Raw-data formats: 1 the receiver's own (nativeLogName), 2 RINEX2, 4 RINEX3; 8: the receiver
    // logs raw data when its correction link asks. Logging is offered for every value but 0, 8
    // and 16.
    std::int32_t rawLogFormats = 0;
    std::wstring_view nativeLogName;
    std::int32_t logNameLength = 0; // most characters of a raw file name
    std::int32_t logChoices = 0;    // entries 1 to 0x400 of the logging screen's choice list
    std::int32_t logButton1 = 0;
    std::int32_t logButton2 = 0;
    std::array<std::int32_t, 5> logSwitches{}; // carried with the row; nothing reads them
    // 1: the tolerance page offers post-processing; 0: a measurement clears it.
    std::int32_t postProcessing = 0;
    structSolutionGroupG2 solutionA; // solution types 256, 512, 1024
    structSolutionGroupG2 solutionB; // 4096, 8192, 16384
    structSolutionGroupG2 solutionC; // 0x10000, 0x20000, 0x40000
    std::int32_t solutionTypes = 0;  // the solution types tolerances may require
    std::int32_t toleranceOption = 0;
    // 1: the receiver accepts a reference station id; 0: a rover's may be reset to any (-1).
    std::int32_t referenceIdSupported = 0;
    std::int32_t modelSwitch3 = 0;   // carried with the row; nothing reads it
    std::int32_t taskMenuOption = 0; // the receiver's command console in the task menu
    // NMEA sentences the receiver can output: 1 ZDA, 2 GGA, 4 GSA, 8 GSV, 0x10 VTG, 0x20 GLL,
    // 0x40 GNS, 0x80 RMC, 0x100 GST; not 0: the task menu offers NMEA output.
    std::int32_t nmeaSentences = 0;
    std::int32_t nmeaVersions = 0; // 1 "4.0", 2 "4.1"
    std::int32_t nmeaPorts = 0;    // port set that can output NMEA (the handheld-port bits)
    std::int32_t nmeaOptions = 0;  // carried with the row; nothing reads it
    std::int32_t nmeaBauds = 0;    // baud-rate set of the NMEA output
    std::int32_t nmeaRates = 0;    // carried with the row; nothing reads it
    // Correction services the task menu offers: 0x20 and 0x40 L-band services, 0x200 the L-band
    // service (set by a driver that finds the receiver's access file), 0x800, 0x1000, 0x8000 and
    // 0x10000 further satellite services.
    std::int32_t serviceBits = 0;
    // The L-band link's service boxes: 0x2 VBS, 0x4 HP.
    std::int32_t lbandOptions = 0;
};
