#pragma once
// The status of the correction link beside the fix: a satellite-delivered (L-band) correction
// service and a radio modem, as the drivers that support them report it. Texts are in the
// driver's own words; frequencies in Hz, levels in dBm, powers in mW, times in seconds.
#include "platform/framework/CString.h"
#include "platform/system/COleDateTime.h"
#include "program/gnssdata/G2DataPosition.h"

// The numbers and dates of the L-band status, copied whole.
struct G2DataLBandValues {
    static constexpr int kBeams = 12;
    static constexpr int kServiceSatellites = 12;
    static constexpr int kServiceValues = 4;

    double frequency = 0;
    double trackedFrequency = 0;
    int dataRate = 0;         // baud
    double signalToNoise = 0; // dB-Hz
    double lockTime = 0;      // seconds; -1.0 not reported
    double seedAge = 0;
    int seedKind = 0; // 0 none, 1 manual, 2 DGPS, 3 RTK fixed
    COleDateTime subscriptionEnd = G2DataPosition::NoTime();
    COleDateTime accessEnd = G2DataPosition::NoTime();
    int statusByte = 0;
    int beamFrequency[kBeams] = {}; // Hz
    int beamValue[kBeams] = {};
    int beamLongitude[kBeams] = {}; // degrees
    int serviceNumber[3] = {};
    int serviceSatellites[kServiceSatellites][kServiceValues] = {};
    int serviceSatelliteCount = 0;
    int serviceValue = 0;
    int licenceFlag = 0;
    COleDateTime licenceStart = G2DataPosition::NoTime();
    COleDateTime licenceEnd = G2DataPosition::NoTime();
    double percentage1 = 0, percentage2 = 0;
    COleDateTime quickStartDate = G2DataPosition::NoTime();
    int quickStartValue = 0;
    int serviceNumberB[3] = {}; // service numbers 4 to 6
};

// The texts of the L-band status, in the driver's words.
struct G2DataLBandTexts {
    CString trackingState;
    CString serviceStatus;
    CString statusText2, statusText3, statusText4, serviceId;
    CString subscriptionText;
    CString remainingTime1, remainingTime2;
    CString serviceText;
    CString serviceLevel;
    CString licenceType;
    CString licenceState;
    CString licenceArea;
    CString licenceNetwork;
    CString quickStartNumber;
    CString satelliteName;
};

class G2DataLBandInfo : public G2DataLBandValues, public G2DataLBandTexts {
public:
    G2DataLBandInfo() = default;
    virtual ~G2DataLBandInfo() = default;
    G2DataLBandInfo(const G2DataLBandInfo&) = default;
    G2DataLBandInfo& operator=(const G2DataLBandInfo&) = default;

    void Clear();
    // Every field, the whole beam and satellite tables whatever their counts say. The published
    // snapshot is rewritten every epoch while its texts rarely change: a text is copied only when
    // it differs.
    void CopyFrom(const G2DataLBandInfo& source);
};

// The numbers of the radio status, copied whole.
struct G2DataRadioValues {
    double frequency = 0;          // Hz
    double channelSpacing = 0;     // Hz
    double level1 = 0, level2 = 0; // dBm
    double transmitPower = 0;      // mW
    int radioNumber = 0;
};

struct G2DataRadioTexts {
    CString label1, value1;
    CString label2, value2;
    CString protocol;
};

class G2DataRadioInfo : public G2DataRadioValues, public G2DataRadioTexts {
public:
    G2DataRadioInfo() = default;
    virtual ~G2DataRadioInfo() = default;
    G2DataRadioInfo(const G2DataRadioInfo&) = default;
    G2DataRadioInfo& operator=(const G2DataRadioInfo&) = default;

    void Clear();
    // As the L-band status: texts only when they differ.
    void CopyFrom(const G2DataRadioInfo& source);
};
