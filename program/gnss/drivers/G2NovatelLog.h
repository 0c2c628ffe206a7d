#pragma once
// NovAtel-style binary logs as the OEM receivers and the boards that copy their command language
// send them (the makers' published OEM "Commands and Logs" reference): the frame with its 0xAA
// 0x44 0x12 sync and CRC-32, and the messages BESTPOS (42), BESTVEL (99), PSRDOP (174) and
// REFSTATION (175), plus the satellite and power message 911 of the boards that add it. Frames:
//   byte 0-2 sync, 3 header length H, 4-5 message id, 8-9 message length L, 14-15 GPS week,
//   16-19 milliseconds of the week; the message from byte H, then the CRC-32 (little-endian) of
//   the H + L bytes before it: H + L + 4 bytes in all. Every field is little-endian.
// A message is decoded only when every offset it reads lies inside its length; the decoders say
// 0 for a message too short and leave their output alone. Shared by the drivers of the makes
// that speak the language; stateless.
#include <cstddef>
#include <cstdint>

class G2Data;
class G2DataCorrection;
class G2DataSatelliteList;

class G2NovatelLog {
public:
    static constexpr std::uint8_t kSync1 = 0xAA, kSync2 = 0x44, kSync3 = 0x12;
    // The header must hold the week and the milliseconds.
    static constexpr std::size_t kMinHeader = 20;
    static constexpr std::size_t kCrcBytes = 4;

    static constexpr int kBestPosition = 42;
    static constexpr int kBestVelocity = 99;
    static constexpr int kPseudorangeDop = 174;
    static constexpr int kReferenceStation = 175;
    static constexpr int kSatellitesAndPower = 911;
    static constexpr int kBaseline = 686;
    static constexpr int kSatelliteVisibility = 1043;
    static constexpr int kSatellitesUsed = 1194;
    static constexpr int kStationInfo = 1325;

    struct Header {
        int id = 0;
        int week = 0;
        double seconds = 0; // of the GPS week
        std::size_t headerLength = 0;
        std::size_t messageLength = 0;
        std::size_t FrameLength() const { return headerLength + messageLength + kCrcBytes; }
    };

    // What the bytes at the start of a buffer are.
    enum class Scan {
        More,     // a frame may begin here: more bytes are needed
        NotSync,  // byte 0 or 1 is not the sync: drop one byte
        BadThird, // bytes 0 and 1 are sync, byte 2 is not: drop two
        BadFrame, // a header length below the minimum, a frame longer than maxFrame, or a CRC that
                  // does not hold: drop one byte and look for the next sync
        Frame,    // a whole frame with a good CRC; header filled
    };
    // The bytes from a possible sync: what they hold, with frames up to maxFrame bytes.
    static Scan Inspect(const std::uint8_t* bytes, std::size_t available, std::size_t maxFrame,
                        Header& header);

    // BESTPOS: solution status and position type, degrees, metres, one-sigma metres, the
    // differential age in seconds and the satellites used. 66 bytes.
    struct BestPosition {
        std::uint32_t status = 0;
        std::uint32_t type = 0;
        double latitude = 0, longitude = 0, height = 0;
        double sdLatitude = 0, sdLongitude = 0, sdHeight = 0;
        double age = 0;
        int used = 0;
    };
    // BESTVEL: metres per second and degrees over ground. 44 bytes.
    static int DecodeBestVelocity(const std::uint8_t* message, std::size_t length, double& speed,
                                  double& track);
    // PSRDOP: PDOP and HDOP. 12 bytes.
    static int DecodePseudorangeDop(const std::uint8_t* message, std::size_t length, double& pdop,
                                    double& hdop);
    // REFSTATION: the station's Earth-centred position (metres), type and 8-character id. 44 bytes.
    struct ReferenceStation {
        double x = 0, y = 0, z = 0;
        std::uint32_t type = 0;
        char id[9] = {};
    };
    static int DecodeReferenceStation(const std::uint8_t* message, std::size_t length, ReferenceStation& out);
    // Message 911: the record count, power byte and flags; 6 + count x RecordSize bytes.
    struct SatelliteRecord {
        int prn = 0;
        int azimuth = 0;   // degrees
        int elevation = 0; // degrees
        int snr = 0;       // dB-Hz
    };
    static constexpr std::size_t kSatelliteRecordsAt = 6;
    static std::size_t SatelliteRecordSize(int flags) {
        return 8 + ((flags & 2) ? 4 : 0) + ((flags & 4) ? 4 : 0);
    }
    // 1 when the count's records lie inside the message; count, power and flags are then set.
    static int DecodeSatelliteHeader(const std::uint8_t* message, std::size_t length, int& count, int& power,
                                     int& flags);
    // Record i of a message whose header decoded.
    static SatelliteRecord DecodeSatellite(const std::uint8_t* message, std::size_t length, int flags, int i);

    // The snapshot's solution type of a BESTPOS position type; current for a type without one.
    static int SolutionOfType(std::uint32_t type, int current);

    // Messages into the snapshot, for the drivers of the boards whose engines send them. Each
    // says 0, and leaves the snapshot alone, for a message too short or holding a non-finite
    // number. BESTPOS: the fix of the week and seconds, the height less antennaHeight (metres to
    // the phase centre); statuses other than 0 and 13 and fewer than 4 satellites give no
    // solution, but for alsoSolved, a further status a make's boards send with a solution (0 adds
    // none). The caller publishes.
    static int ApplyBestPosition(const std::uint8_t* message, std::size_t length, int week, double seconds,
                                 double antennaHeight, G2Data& data, std::uint32_t alsoSolved = 0);
    // PSRDOP: PDOP, HDOP and the VDOP of both; a PDOP equal to noDop gives three zeros.
    static int ApplyDop(const std::uint8_t* message, std::size_t length, double noDop,
                        G2DataSatelliteList& list);
    // Message 686: the vector to the base (metres) and its variances on the covariance diagonal.
    static int ApplyBaseline(const std::uint8_t* message, std::size_t length, G2Data& data);
    // Message 1043: the satellites in view of one system; those of the system no longer listed go.
    static int ApplyVisibility(const std::uint8_t* message, std::size_t length, G2DataSatelliteList& list);
    // Message 1194: the used flag of each listed satellite.
    static int ApplySatellitesUsed(const std::uint8_t* message, std::size_t length,
                                   G2DataSatelliteList& list);
    // Message 1325: the reference station's position, id, antenna and format.
    static int ApplyStationInfo(const std::uint8_t* message, std::size_t length,
                                G2DataCorrection& correction);
    // REFSTATION into the correction record: type 0 clears it.
    static int ApplyReferenceStation(const std::uint8_t* message, std::size_t length,
                                     G2DataCorrection& correction);
    // The snapshot's constellation of a message's system number (1043, 1194).
    static int ConstellationOfSystem(std::uint32_t system);
};
