#pragma once
// GSOF records (the public "General Serial Output Format" of the data-collector protocol) of one
// collected message: type byte, length byte n, n data bytes, every number big-endian, angles in
// radians. Records 1 (position time), 2 (latitude, longitude, height), 6 (vector to the base), 8
// (velocity), 9 (DOP), 11 (position covariance), 12 (sigmas), 34 and 48 (satellites), 35 (received
// base) go into a snapshot; other types are skipped by their length. A record whose declared
// length runs past the data, or that is too short for its fields or holds a non-finite value, is
// dropped and counted. Shared by the drivers of the boards whose engines send GSOF; stateless.

#include "shared-library/computation/AngleConstants.h"

#include <cstddef>
#include <cstdint>
#include <functional>

class G2Data;

class G2Gsof {
public:
    // Packet types of the data-collector frames (STX status type length ... checksum ETX).
    static constexpr std::uint8_t kStx = 0x02, kEtx = 0x03;
    static constexpr std::uint8_t kGeneralOutput = 0x40;
    static constexpr std::uint8_t kApplicationFile = 0x64;
    static constexpr std::size_t kSatelliteEntry = 10;

    // Decodes the records of a complete message into data; antennaHeight (metres, the vertical
    // height to the phase centre) is taken off the heights of record 2, after which onPosition
    // runs (the driver's tilt step and publication). The number of records dropped.
    static unsigned Decode(const std::uint8_t* records, std::size_t length, G2Data& data,
                           double antennaHeight, const std::function<void()>& onPosition);
    // The snapshot's constellation code of a GSOF satellite system number.
    static int ConstellationOfSystem(int system);
    // The snapshot's solution type of record 1's flag bytes.
    static int SolutionOfFlags(int flags, int fixKind);
};
