#pragma once
// The status of the correction link beside the fix: a satellite-delivered (L-band) correction
// service and a radio modem, as the drivers that support them report it. Texts are in the
// driver's own words; frequencies in Hz, levels in dBm, powers in mW, times in seconds.
#include "platform/framework/CString.h"
#include "platform/system/COleDateTime.h"

class G2DataLBandInfo {
public:
    static constexpr int kBeams = 12;
    static constexpr int kServiceSatellites = 12;
    static constexpr int kServiceValues = 4;

    G2DataLBandInfo() { Clear(); }
    virtual ~G2DataLBandInfo() = default;
    G2DataLBandInfo(const G2DataLBandInfo&) = default;
    G2DataLBandInfo& operator=(const G2DataLBandInfo&) = default;

    void Clear();
    // Every field, the whole beam and satellite tables whatever their counts say.
    void CopyFrom(const G2DataLBandInfo& source) { *this = source; }

    double frequency = 0;
    double trackedFrequency = 0;
    int dataRate = 0;         // baud
    double signalToNoise = 0; // dB-Hz
    double lockTime = 0;      // seconds; -1.0 not reported
    double seedAge = 0;
    int seedKind = 0; // 0 none, 1 manual, 2 DGPS, 3 RTK fixed
    CString trackingState;
    CString serviceStatus;
    CString statusText2, statusText3, statusText4, serviceId;
    COleDateTime subscriptionEnd;
    CString subscriptionText;
    COleDateTime accessEnd;
    CString remainingTime1, remainingTime2;
    int statusByte = 0;
    int beamFrequency[kBeams] = {}; // Hz
    int beamValue[kBeams] = {};
    int beamLongitude[kBeams] = {}; // degrees
    CString serviceText;
    int serviceNumber[3] = {};
    int serviceSatellites[kServiceSatellites][kServiceValues] = {};
    int serviceSatelliteCount = 0;
    int serviceValue = 0;
    CString serviceLevel;
    CString licenceType;
    int licenceFlag = 0;
    CString licenceState;
    COleDateTime licenceStart, licenceEnd;
    CString licenceArea;
    CString licenceNetwork;
    double percentage1 = 0, percentage2 = 0;
    CString quickStartNumber;
    COleDateTime quickStartDate;
    int quickStartValue = 0;
    CString satelliteName;
    int serviceNumberB[3] = {}; // service numbers 4 to 6
};

class G2DataRadioInfo {
public:
    G2DataRadioInfo() { Clear(); }
    virtual ~G2DataRadioInfo() = default;
    G2DataRadioInfo(const G2DataRadioInfo&) = default;
    G2DataRadioInfo& operator=(const G2DataRadioInfo&) = default;

    void Clear();
    void CopyFrom(const G2DataRadioInfo& source) { *this = source; }

    CString label1, value1;
    CString label2, value2;
    double frequency = 0;          // Hz
    double channelSpacing = 0;     // Hz
    double level1 = 0, level2 = 0; // dBm
    double transmitPower = 0;      // mW
    int radioNumber = 0;
    CString protocol;
};
