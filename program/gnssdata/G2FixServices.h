#pragma once
// What a fix record needs of the program around it: the GNSS manager's GPS-UTC leap seconds, the
// application's instrument type, the magnetic declination and the conversion engine that moves a
// position. These live above the records, so the defaults here know none of them: 18 leap seconds,
// a GNSS rover, no declination and no engine (a move then fails). The GNSS folder's G2FixGeodesy
// answers from the geodesy; the application installs its own with Install().
class CGPSPosition;

class G2FixServices {
public:
    static constexpr int kDeclinationComputed = 0;
    static constexpr int kDeclinationOutsideModel = 1;
    static constexpr int kDeclinationUnknown = 2;

    virtual ~G2FixServices() = default;

    // GPS time minus UTC, seconds.
    virtual int GetLeapSeconds() { return 18; }
    // 4 GNSS rover, 16 reference, 32 rover demo.
    virtual int GetInstrumentType() { return 4; }
    // Declination in degrees, east positive, for a date (each part -1 when unknown) and a WGS84
    // position (degrees, metres): 0 computed, 1 the date is outside the model, other values
    // failure.
    virtual int GetDeclination(int, int, int, double, double, double, double&) { return kDeclinationUnknown; }
    // The engine a fix's position is moved with; none by default.
    virtual CGPSPosition* GetEngine() { return nullptr; }
    // A WGS84 position (degrees, metres) moved by east and north (metres) with the engine: 1 and
    // the moved position, or 0 without an engine or when the engine cannot move it.
    virtual int OffsetGeodetic(double, double, double, double, double, double*, double*, double*) {
        return 0;
    }

    static G2FixServices& Current();
    // Null puts the defaults back.
    static void Install(G2FixServices* services);
};
