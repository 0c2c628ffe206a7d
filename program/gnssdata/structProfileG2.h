#pragma once
// One GNSS profile: the receiver model and the handheld's link to it, the antenna and its measured
// height, the reference station, every way corrections travel (the receiver's radio, modem,
// internet and Wi-Fi, an NTRIP caster, a network correction server, dynamic DNS, the internal RTK
// service, a second serial device, L-band), the NMEA output, bubble and tilt, the broadcast RTCM
// transformation switches, the echo sounder and three tolerance sets.
//
// A plain value: construction gives every field its first value (below), and copying a profile
// copies every field, so no part of one profile is shared with another. The comments name each
// group's element in the settings file and the keys that are not the field's own name.
// Passwords, the PIN and the PUK are SecretText (shown masked, traced as "***").
//
// Drivers name a setting by its flat key, its group's element joined with its key:
// CorrectionMode is correctionMode, AntennaModel antenna.model, MobileMode modem.mode. The
// reference station id that corrections are checked against (ReferenceID, "ReferenceStationId")
// is reference.id, -1 for any; the echo-sounder switch is depthSounder.autoConnect.
#include "platform/framework/CString.h"
#include "program/gnssdata/FixedText.h"
#include "program/link/structPortSettings.h"

#include <array>
#include <cstdint>

// A TCP port of a server or caster.
using GnssTcpPort = std::uint16_t;

// One tolerance set of the profile ("Tolerance01" to "Tolerance03" under "Tolerances"): what a
// GNSS point must meet to be accepted.
struct structToleranceG2 {
    CString description;
    int realTime = 1;     // the set applies to real-time measuring
    int observations = 5; // epochs to observe
    int solution = 2;     // the required solution type: one solution-type bit
    int svComputed = 5;   // least satellites in the solution
    int svElevation = 10; // elevation mask, degrees
    double pdop = 4.0;
    double stdDevHorz = 5.0;    // largest horizontal standard deviation, metres
    double stdDevVert = 5.0;    // largest vertical standard deviation, metres
    double correctionAge = 5.0; // largest age of corrections, seconds
    int postProcess = 0;        // a static occupation for post-processing
    int ppUsage = 0;            // 0 always, 1 only when real time fails, 2 after the user starts it
    // Minutes of static occupation with at most 4, 5, 6, 7 and 8 or more satellites.
    int ppTime4SV = 30, ppTime5SV = 25, ppTime6SV = 20, ppTime7SV = 15, ppTime8SV = 10;
    int autoStatistics = 0; // statistics without asking
    int autoStore = 0;      // storing without asking
    int override = 0;       // the user may store a point that misses the set ("Override")
};

// "Antenna": what the antenna-height reduction reads. Offsets in millimetres, heights in metres.
struct structAntennaSettings {
    int model = 0;       // the antenna's id in the catalogue
    int modelOffset = 0; // zero-based index of the measuring point (mount point) measured to
    double height = 0.0; // the height as measured, metres
    // The user-defined antenna: its L1 phase-centre offset and its one measuring point.
    double user0APCL1 = 0.0;
    CString user0OffsetDesc;
    double user0OffsetHorz = 0.0; // horizontal offset (the antenna's radius)
    double user0OffsetVert = 0.0;
};

// "Reference": the reference station.
struct structReferenceStation {
    CString description;
    int id = -1;            // "ID": the station's number in the correction messages; -1 any
    double latitude = 0.0;  // decimal degrees
    double longitude = 0.0; // decimal degrees
    double height = 0.0;    // metres
};

// "Mobile": the receiver's modem.
struct structMobileSettings {
    static constexpr int kInitCommands = 5;

    int model = 1; // modem kind: one bit of the kinds the receiver model offers
    int modelSubType = 0;
    int mode = 1; // connection kind: 1, 2, 4 or 8 (8 uses the NTRIP caster fields)
    FixedText<32> dialNumber;
    int dialDelay = 1;
    int dialRetry = 3;
    std::array<FixedText<70>, kInitCommands> atInit; // "ATDial1" to "ATDial5"
    FixedText<70> atDial;                            // "ATDial"
    FixedText<70> atHangup;                          // "ATHangup"
    FixedText<70> atEscape;                          // "ATEscape"
    int antennaExt = 0;                              // an external modem antenna
};

// "LBandDatum": the datum transformation of L-band positions. Keys "DatumTransMode",
// "DatumRefYear", "DatumTransX" ... "DatumTransScale" and the rates "DatumTransXRate" ...
struct structDatumTransformation {
    int mode = 0;
    int refYear = 2000;
    double x = 0.0, y = 0.0, z = 0.0;
    double rx = 0.0, ry = 0.0, rz = 0.0;
    double scale = 0.0;
    double xRate = 0.0, yRate = 0.0, zRate = 0.0;
    double rxRate = 0.0, ryRate = 0.0, rzRate = 0.0;
    double scaleRate = 0.0;
};

// "DepthSounder": the echo sounder.
struct structDepthSounderSettings {
    int autoConnect = 0;
    structPortSettings port; // Port a COM number, or -1 for a Bluetooth link
    int model = 0;           // 0 "NMEA Depth Sounder", 1 "SonarMite"
    int unit = 0;            // of the depths it sends: 0 metre, 1 centimetre, 2 decimetre, 3 foot
    int frequency = 0;       // 0 high, 1 low, 2 both
    int waterElevationApply = 0;
    double waterElevationValue = 0.0;
};

struct structProfileG2 {
    static constexpr int kToleranceSets = 3;
    static constexpr int kReferenceMasks = 12;
    // Profile types.
    static constexpr int kTypeNone = 1;
    static constexpr int kTypeRover = 4;
    static constexpr int kTypeReference = 16;
    static constexpr int kTypeDemo = 32;
    // The model of a new or reset profile: the plain NMEA receiver.
    static constexpr int kDefaultModel = 0x400001;

    // Identity and the receiver link.
    CString description;
    int modelCode = kDefaultModel; // "Model"
    int profileType = kTypeNone;   // "Mode"
    int portId = 0;                // "PortID": the receiver port the handheld uses, an index 0 to 3
    structPortSettings port;       // the handheld's link to the receiver; Port -1 Bluetooth
    structAntennaSettings antenna;
    int positionUpdateRate = 1;
    structReferenceStation reference;

    // "Correction". The mode's bits: 4 the receiver's radio, 8 its modem, 1024 its internet
    // connection, 0x4000 its Wi-Fi, 0x8000 "Atlas", 8192 "RTX", 0x20000 "Star-Link"; the other
    // bits a receiver model offers are kept as chosen.
    int correctionMode = 1;            // "Mode"
    structPortSettings correctionPort; // Port an index 0 to 8 into the model's port names
    int correctionMessage = 4;         // "Message": one bit of the model's correction formats
    int correctionMsgRTCM = 1;         // "MsgRTCM": 1 RTK, 2 DGPS, 4 both
    int correctionNetwork = 0;         // "Network"
    structPortSettings serialRTKPort;  // "SerialRTK": the handheld's port for a second device

    // "Radio".
    int radioModel = 1; // "Model": one bit of the model's radio kinds
    int radioChannel = 0;
    double radioFrequency = 0.0;
    int radioRate = 0;
    int radioProtocol = 0;
    int radioPower = 0;

    // "Mobile", with the SIM and access point in its "GSM" element.
    structMobileSettings modem;
    SecretText<100> gsmPIN; // "PIN"
    SecretText<100> gsmPUK; // "PUK"
    int gsmDataRate = 0;
    int gsmProtocol = 0;
    int gsmElement = 0;
    int gsmBand = 0;
    int gsmUMTS = 1;
    FixedText<50> gsmAPN;        // "APN"
    FixedText<100> gsmUsername;  // "Username"
    SecretText<100> gsmPassword; // "Password"

    // "Internet", "WiFi" and "PPP". Mode 8 uses the NTRIP caster fields.
    int internetDataPort = 0;
    int internetMode = 8;
    int wifiMode = 8;
    FixedText<100> wifiSSID;
    SecretText<100> wifiPassword;
    FixedText<200> pppIPAddress;
    GnssTcpPort pppPort = 0;

    // "NTRIP": the caster.
    FixedText<200> ntripDescription;
    FixedText<200> ntripIPAddress;
    GnssTcpPort ntripPort = 0;
    FixedText<100> ntripUsername;
    SecretText<100> ntripPassword;
    FixedText<100> ntripCasterMountpoint;
    int ntripCasterFormat = 0;
    int ntripCasterNMEA = 0; // send the rover's position to the caster

    // "Network": the network correction server.
    FixedText<200> networkDescription;
    FixedText<200> networkIPAddress;
    GnssTcpPort networkPort = 0;
    FixedText<100> networkUsername;
    SecretText<100> networkPassword;
    int networkNMEA = 0;

    // "DynamicDNS".
    int ddnsProvider = 1;
    FixedText<200> ddnsHostName;
    GnssTcpPort ddnsPort = 0;
    FixedText<100> ddnsUsername;
    SecretText<100> ddnsPassword;
    int ddnsConnectionsMax = 5;

    // "NetServer" and "intRTK".
    FixedText<200> netServerIPAddress;
    GnssTcpPort netServerPort = 0;
    FixedText<100> netServerBaseID;
    // The login the receiver's modem gives the network server; empty: the receiver's serial number.
    FixedText<100> netServerUsername;
    SecretText<100> netServerPassword;
    // The relay caster's logins: a client's "user:password" and a source's password.
    SecretText<100> relayCredentials{"Yeld:Porminax"};
    SecretText<100> relaySourcePassword{"7kez2wub"};
    FixedText<200> intRTKDescription;
    FixedText<200> intRTKIPAddress;
    GnssTcpPort intRTKPort = 0;
    FixedText<100> intRTKUserID;
    FixedText<100> intRTKStationID;

    // L-band: "LBandDatum", the service fields in "Solvane", the OmniSTAR fields in "OmniSTAR".
    structDatumTransformation lbandDatum;
    int lbandSourceAutoSwitch = 0;
    int lbandSourceMP = 0;
    double lbandBeamFrequency = 0.0;
    int lbandChannelSelection = 0;
    int lbandUserDefSatID = 0;
    double lbandUserDefSatFreq = 0.0;
    int omniSTARMode = 1; // "Mode"
    // "HPReferenceMask01" to "HPReferenceMask12": the reference stations of the HP service.
    std::array<int, kReferenceMasks> omniSTARHPReferenceMask{};

    // "RawLogging" and "Tolerances".
    FixedText<80> rawLoggingFilename; // "Filename"
    int rawLoggingRate = 16;          // "Rate"
    int rawLoggingActive = 0;         // "Active"
    int selectedTolerance = 0;        // "Selected_Tolerance": the set in force, 0 to 2
    std::array<structToleranceG2, kToleranceSets> tolerances;
    // The tolerance set in force; none while selectedTolerance is not 0 to 2.
    const structToleranceG2* SelectedTolerance() const {
        return selectedTolerance >= 0 && selectedTolerance < kToleranceSets
                   ? &tolerances[std::size_t(selectedTolerance)]
                   : nullptr;
    }

    // "AutoRecord" ("Mode", "Distance", "Time") and "NMEA" (the sentences' own names).
    int autoRecordMode = 1;          // 1 by distance, else by time
    double autoRecordDistance = 5.0; // metres
    int autoRecordTime = 5;          // seconds
    int nmeaZDA = 0, nmeaGGA = 0, nmeaGSA = 0, nmeaGSV = 0, nmeaVTG = 0, nmeaGLL = 0, nmeaGNS = 0,
        nmeaRMC = 0, nmeaGST = 0;

    // "ElectronicBubble", "RTCMTransformation" and "DepthSounder".
    int bubbleEnable = 1;
    int bubbleTiltCompensated = 1;
    int bubbleTiltReject = 1;
    double bubbleTiltRejectValue = 0.5;
    int bubbleMagneticDeclinationComputed = 1; // from the magnetic model, not the value below
    double bubbleMagneticDeclinationValue = 0.0;
    double bubbleMagneticFieldMax = 70.0;
    int rtcmTransformationEnable = 0; // "Enable"
    int rtcmUseProjection = 1;        // "UseProjection"
    int rtcmUseGeoid = 1;             // "UseGeoid"
    int rtcmUseTransformation = 1;    // "UseTransformation"
    structDepthSounderSettings depthSounder;
};
