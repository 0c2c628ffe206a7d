/*
 * Resets the current profile by building a new one rather than clearing the old one. The
 * constructor and later resets share SetDefaultProfile, which first copies the equipment fields
 * from the old profile, then sets the baud rates and the tolerance sets, and assigns the result
 * last. A field not named in keepAcrossReset falls back to its constructed value, so a new field
 * that must survive a reset has to be added there.
 */
#include "program/gnss/CGPSConfig.h"

#include "shared-library/appbase/CLoadStr.h"

namespace {

constexpr int kResetBaud = 38400;

// The reset's three tolerance sets: name, required solution, standard deviations in metres.
struct ResetTolerance {
    UINT name;
    int solution;
    double stdDev;
};
// The row number is the tolerance set's index. If kToleranceSets grew without a new row here, the
// missing rows would compile as zeros: text id 0, solution 0, deviation 0.
constexpr ResetTolerance kResetTolerances[structProfileG2::kToleranceSets] = {
    {26512, 8, 5.0},      // autonomous
    {26518, 2048, 0.1},   // RTK float
    {26520, 32768, 0.03}, // RTK fixed
};

// The fields a reset leaves as they were: set up once for the equipment, not per job.
void keepAcrossReset(const structProfileG2& from, structProfileG2& to) {
    to.serialRTKPort = from.serialRTKPort;
    to.gsmUMTS = from.gsmUMTS;
    to.ntripDescription = from.ntripDescription;
    to.networkDescription = from.networkDescription;
    to.ddnsProvider = from.ddnsProvider;
    to.ddnsHostName = from.ddnsHostName;
    to.ddnsPort = from.ddnsPort;
    to.ddnsUsername = from.ddnsUsername;
    to.ddnsPassword = from.ddnsPassword;
    to.ddnsConnectionsMax = from.ddnsConnectionsMax;
    to.intRTKDescription = from.intRTKDescription;
    to.lbandSourceAutoSwitch = from.lbandSourceAutoSwitch;
    to.lbandSourceMP = from.lbandSourceMP;

    // Copied field by field because antenna.model and modelOffset must not come along: the reset
    // profile names the constructed antenna but keeps the user-defined one's values.
    to.antenna.height = from.antenna.height;
    to.antenna.user0APCL1 = from.antenna.user0APCL1;
    to.antenna.user0OffsetDesc = from.antenna.user0OffsetDesc;
    to.antenna.user0OffsetHorz = from.antenna.user0OffsetHorz;
    to.antenna.user0OffsetVert = from.antenna.user0OffsetVert;

    to.nmeaZDA = from.nmeaZDA;
    to.nmeaGGA = from.nmeaGGA;
    to.nmeaGSA = from.nmeaGSA;
    to.nmeaGSV = from.nmeaGSV;
    to.nmeaVTG = from.nmeaVTG;
    to.nmeaGLL = from.nmeaGLL;
    to.nmeaGNS = from.nmeaGNS;
    to.nmeaRMC = from.nmeaRMC;
    to.nmeaGST = from.nmeaGST;

    to.bubbleEnable = from.bubbleEnable;
    to.bubbleTiltCompensated = from.bubbleTiltCompensated;
    to.bubbleTiltReject = from.bubbleTiltReject;
    to.bubbleTiltRejectValue = from.bubbleTiltRejectValue;
    to.bubbleMagneticDeclinationComputed = from.bubbleMagneticDeclinationComputed;
    to.bubbleMagneticDeclinationValue = from.bubbleMagneticDeclinationValue;
    to.bubbleMagneticFieldMax = from.bubbleMagneticFieldMax;
    to.rtcmTransformationEnable = from.rtcmTransformationEnable;
    to.rtcmUseProjection = from.rtcmUseProjection;
    to.rtcmUseGeoid = from.rtcmUseGeoid;
    to.rtcmUseTransformation = from.rtcmUseTransformation;
    to.depthSounder = from.depthSounder;
}

} // namespace

CGPSConfig::CGPSConfig() {
    SetDefaultProfile();
}

void CGPSConfig::SetDefaultProfile() {
    // Built beside the current profile, which is still the source of the kept fields until the
    // final assignment. Receiver threads see the reset only after PublishDriverProfile.
    structProfileG2 reset;
    keepAcrossReset(m_currentProfile, reset);
    // A constructed port has no Bluetooth device, as the reset wants.
    reset.port.Baud = kResetBaud;
    reset.correctionPort.Baud = kResetBaud;
    for (int i = 0; i < structProfileG2::kToleranceSets; ++i) {
        structToleranceG2& set = reset.tolerances[std::size_t(i)];
        set.description = CLoadStr(kResetTolerances[i].name);
        set.solution = kResetTolerances[i].solution;
        // Set 1, for example, gets solution 2048 and 0.1 m both horizontally and vertically.
        set.stdDevHorz = set.stdDevVert = kResetTolerances[i].stdDev;
    }
    m_currentProfile = reset;
}
