#pragma once
// What a fix record needs of the program around it: the GNSS manager's GPS-UTC leap seconds, the
// application's instrument type, the magnetic declination and the conversion engine that moves a
// position. The application puts its own in place with Set(); until then (and in tests) the
// defaults answer: 18 leap seconds, the geodesy services' instrument type, the geomagnetic model
// of the resources, and no engine (a move then fails).
class CGPSPosition;

class G2FixServices {
public:
    static constexpr int kDeclinationComputed = 0;
    static constexpr int kDeclinationOutsideModel = 1;

    virtual ~G2FixServices() = default;

    // GPS time minus UTC, seconds.
    virtual int GetLeapSeconds() { return 18; }
    // 4 GNSS rover, 16 reference, 32 rover demo.
    virtual int GetInstrumentType();
    // Declination in degrees, east positive, for a date (each part -1 when unknown) and a WGS84
    // position (degrees, metres): 0 computed, 1 the date is outside the model, other values
    // failure.
    virtual int GetDeclination(int year, int month, int day, double latitude, double longitude, double height,
                               double& declination);
    // The engine a fix's position is moved with; none by default.
    virtual CGPSPosition* GetEngine() { return nullptr; }
    // A WGS84 position (degrees, metres) moved by east and north (metres) with that engine: 1 and
    // the moved position, or 0 without an engine or when the engine cannot move it.
    int OffsetGeodetic(double latitude, double longitude, double height, double east, double north,
                       double* movedLatitude, double* movedLongitude, double* movedHeight);

    static G2FixServices& Get();
    // Null puts the defaults back.
    static void Set(G2FixServices* services);
};
