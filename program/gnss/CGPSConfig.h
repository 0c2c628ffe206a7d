#pragma once
// The GNSS profile set: the current profile that every GNSS part reads and the profile pages
// edit. Built on the user-interface thread; the receiver drivers read the current profile from
// their own threads (see the operations that say so).
#include "program/gnss/structProfileG2.h"

class CGPSConfig {
public:
    // The current profile starts reset (SetDefaultProfile).
    CGPSConfig();

    structProfileG2& CurrentProfile() { return m_currentProfile; }
    const structProfileG2& CurrentProfile() const { return m_currentProfile; }

    // Resets the current profile: the link and correction port at 38400 baud without a Bluetooth
    // device, the three tolerance sets "Autonomous", "RTK Float" and "RTK Fixed". What the user
    // set up once for the equipment stays: the second serial device, dynamic DNS, the NMEA
    // output, bubble and tilt, the RTCM transformation switches, the echo sounder, the L-band
    // source choice, the measured antenna height and the user-defined antenna, the names of the
    // caster, the network server and the internal RTK service, and whether UMTS is allowed.
    void SetDefaultProfile();

private:
    structProfileG2 m_currentProfile;
};
