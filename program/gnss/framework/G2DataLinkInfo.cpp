#include "program/gnss/framework/G2DataLinkInfo.h"

#include "program/gnss/framework/G2DataPosition.h"

#include <algorithm>

namespace {

template <class T, std::size_t N> void zero(T (&values)[N]) {
    std::fill(std::begin(values), std::end(values), T());
}

} // namespace

void G2DataLBandInfo::Clear() {
    const COleDateTime none = G2DataPosition::NoTime();
    frequency = trackedFrequency = 0;
    dataRate = 0;
    signalToNoise = lockTime = seedAge = 0;
    seedKind = 0;
    for (CString* text :
         {&trackingState, &serviceStatus, &statusText2, &statusText3, &statusText4, &serviceId,
          &subscriptionText, &remainingTime1, &remainingTime2, &serviceText, &serviceLevel, &licenceType,
          &licenceState, &licenceArea, &licenceNetwork, &quickStartNumber, &satelliteName})
        text->Empty();
    subscriptionEnd = accessEnd = licenceStart = licenceEnd = quickStartDate = none;
    statusByte = 0;
    zero(beamFrequency);
    zero(beamValue);
    zero(beamLongitude);
    zero(serviceNumber);
    for (auto& row : serviceSatellites)
        zero(row);
    serviceSatelliteCount = serviceValue = licenceFlag = quickStartValue = 0;
    percentage1 = percentage2 = 0;
    zero(serviceNumberB);
}

void G2DataRadioInfo::Clear() {
    for (CString* text : {&label1, &value1, &label2, &value2, &protocol})
        text->Empty();
    frequency = channelSpacing = level1 = level2 = transmitPower = 0;
    radioNumber = 0;
}
