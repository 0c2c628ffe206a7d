#pragma once
// One GNSS fix as a receiver driver writes it: the ground mark's geodetic position (degrees,
// metres, one-sigma precisions in metres), its grid position once published, the solution, the
// baseline, the fix time held in GPS time, and the tilt sensor and compass fields with the
// compensation from the antenna down to the pole tip. A plain value: copied member by member.
#include "platform/framework/CString.h"
#include "platform/system/COleDateTime.h"

// A WGS84 position with its precisions: degrees, metres.
struct G2DataPosGeod {
    double latitude = 0;
    double longitude = 0;
    double height = 0;  // ellipsoidal
    double sdNorth = 0; // precision of the latitude
    double sdEast = 0;  // precision of the longitude
    double sdVertical = 0;

    void Clear() { *this = G2DataPosGeod(); }
};

// A grid position in the project's length unit after publication; status 4: no grid position.
struct G2DataPosCart {
    static constexpr int kNoGrid = 4;

    double easting = 0;
    double northing = 0;
    double elevation = 0;
    double sdEasting = 0;
    double sdNorthing = 0;
    double sdElevation = 0;
    int status = kNoGrid;

    void Clear() { *this = G2DataPosCart(); }
};

// The solution types a fix holds (exactly one of them).
namespace G2Solution {
inline constexpr int kNone = 2;
inline constexpr int kManual = 4;
inline constexpr int kAutonomous = 8;
inline constexpr int kOldCorrections = 16;
inline constexpr int kCodeDifferential = 32;
inline constexpr int kSbas = 64;
inline constexpr int kFloat = 2048;
inline constexpr int kFixed = 32768;
} // namespace G2Solution

class G2DataPosition {
public:
    static constexpr int kTimeNone = 0;
    static constexpr int kTimeUtc = 1;
    static constexpr int kTimeGps = 2;
    // Time systems a receiver gives to SetDateTime.
    static constexpr int kSystemUtc = 1;
    static constexpr int kSystemGps = 2;
    // Sensor warning and error bits.
    static constexpr int kWarningDeclinationExpired = 2;
    static constexpr int kErrorDeclination = 2;

    // The tilt sensor and compass fields: reset and copied together.
    struct Tilt {
        double tiltX = 0, tiltY = 0; // degrees
        int compensationAvailable = 0;
        int tiltLimitCheck = 1;
        int tiltBeyondLimit = 1;
        double heading = 0; // degrees, 0 <= heading < 360
        int headingValid = 0;
        int compensationApplied = 0;
        int applyDeclination = 0;
        int declinationFromModel = 0;
        double userDeclination = 0; // degrees, east positive
        int sensorWarnings = 0;
        int sensorErrors = 0;
    };
    // A pole-tip position the receiver computed itself; consumed before publication, never copied.
    struct Compensated {
        double latitude = 0, longitude = 0, height = 0;
        int present = 0;
    };

    G2DataPosition() { Reset(0); }
    virtual ~G2DataPosition() = default;

    // keepTilt 1 leaves the tilt, compass and compensated fields as they are.
    void Reset(int keepTilt);
    void CopyFrom(const G2DataPosition& source, int keepTilt);

    COleDateTime GetDateTime() const { return fixTime; }
    // Time system 1 (UTC, the leap seconds added) or 2 (GPS) gives GPS time with state 2; an
    // invalid date or any other system 1980-01-06 with state 0.
    void SetDateTime(COleDateTime dateTime, int timeSystem);
    // "UTC", "GPS" or empty; bracketed 1 puts a text between parentheses.
    CString GetTimeSystemText(int bracketed) const;

    // Tilt angles in degrees; the maximum tilt too.
    void SetTiltAngles(int valid, double tiltX, double tiltY, int checkLimit, double maximumTilt);
    // Total tilt of the pole and its direction relative to the sensor, degrees in [0, 360).
    double GetTiltAngle() const;
    double GetTiltDirection() const;
    void SetCompensatedPosition(double latitude, double longitude, double height);
    // The sensor's magnetic heading, degrees; the declination the fields ask for is added.
    void SetCompassHeading(double magneticHeading);
    // Moves the fix from the antenna to the pole tip when enabled and the tilt and heading allow;
    // heightOffset (metres) is added to a receiver-compensated height only. A move the engine
    // refuses keeps the fix and clears "compensation applied".
    void ApplyTiltCompensation(int enable, double heightOffset);
    int HasSensorWarnings() const { return tilt.sensorWarnings != 0 ? 1 : 0; }
    int HasSensorErrors() const { return tilt.sensorErrors != 0 ? 1 : 0; }
    // The text of the highest-priority bit, lines separated by CR LF (one blank with singleLine 1).
    CString GetSensorWarningText(int singleLine) const;
    CString GetSensorErrorText(int singleLine) const;

    // 1980-01-06 00:00:00, the date of no fix.
    static const COleDateTime& NoTime();

    G2DataPosGeod geodetic;
    G2DataPosCart grid;
    double antennaHeight = 0;  // metres, already subtracted from the height
    int antennaHeightKind = 1; // 1 phase centre, 2 antenna reference point
    double speed = -99.0;      // metres per second; -99.0 not reported
    double course = -99.0;     // degrees; -99.0 not reported
    int solutionType = G2Solution::kNone;
    int receiverSolutionCode = -1;
    double baseline[3] = {};           // dX, dY, dZ metres
    double baselineCovariance[9] = {}; // row by row
    COleDateTime fixTime = NoTime();
    int timeState = kTimeNone;
    Tilt tilt;
    Compensated compensated;
};
