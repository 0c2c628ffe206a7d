#pragma once
// The GNSS profile set: the current profile that every GNSS part reads and the profile pages
// edit, and the antenna catalogue. Built on the user-interface thread; the receiver drivers read
// the current profile and reduce antenna heights from their own threads.
#include "program/gnss/AntennaCatalogue.h"
#include "program/gnss/structProfileG2.h"

#include <mutex>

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

    AntennaList& Antennas() { return m_antennas; }

    // Antenna height kinds.
    static constexpr int kHeightMeasured = 0;
    static constexpr int kHeightPhaseCentre = 1; // vertical, ground mark to the L1 phase centre
    static constexpr int kHeightReference = 2;   // vertical, ground mark to the ARP
    enum class HeightFailure { None, UnknownKind, UnknownAntenna, UnknownMountPoint, SlantShorterThanRadius };

    // The current profile's antenna height in metres, of a kind above: the measured height as
    // stored, or reduced with the catalogue antenna and mount point the profile names (the
    // user-defined antenna first takes the profile's values). A slant height to a point off the
    // axis is reduced as the hypotenuse; a negative height gives a negative result, offsets
    // included. Kind 0 always succeeds. 0 with metres untouched (and why, when asked) for another
    // kind, an antenna or mount point the catalogue lacks, or a height shorter than the mount
    // point's radius: a caller that measures or stores refuses then rather than use a height 0.
    // Any thread.
    int GetAntennaHeight(int kind, double& metres, HeightFailure* why = nullptr);

private:
    structProfileG2 m_currentProfile;
    AntennaList m_antennas;
    // The user-defined antenna is rewritten at every height look-up, which drivers make from
    // their own threads.
    std::mutex m_antennaMutex;
};
