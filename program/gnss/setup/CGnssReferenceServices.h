#pragma once
// What the reference station set-ups need of the program around them: the project's units and
// coordinate order, its points and store dialog, the raw data file's base set-up records, the
// active site calibration and the map's point pick. The application installs its own; the
// defaults stand for a program without a project: metres and decimal degrees, northing first,
// no points, nothing stored or written, no calibration, no pick.
#include "platform/framework/CString.h"
#include "shared-library/computation/Pnt.h"

#include <functional>

class CgPoint;

class CGnssReferenceServices {
public:
    static constexpr int kStored = 1;
    static constexpr int kCancelled = 2;
    // A latitude lies within 90 degrees of the equator, a longitude within 180 of the meridian.
    static constexpr double kMaxLatitude = 90.0, kMaxLongitude = 180.0;

    virtual ~CGnssReferenceServices() = default;

    // The installed services, else the defaults.
    static CGnssReferenceServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CGnssReferenceServices* services);

    // Lengths between metres and the project's unit.
    virtual double MetresToProject(double metres) { return metres; }
    virtual double ProjectToMetres(double value) { return value; }
    // A WGS84 latitude or longitude in decimal degrees in the project's latitude or longitude
    // form with hemisphere, and a height in metres in the project's unit.
    virtual CString FormatLatitude(double degrees);
    virtual CString FormatLongitude(double degrees);
    virtual CString FormatHeight(double metres);
    // Typed text into decimal degrees or metres: 1 when read; 0 when the text is refused (the
    // reader says why) or empty, and the value is left as it was.
    virtual int ParseLatitude(const CString& text, double& degrees);
    virtual int ParseLongitude(const CString& text, double& degrees);
    virtual int ParseHeight(const CString& text, double& metres);
    // Grid columns 0, 1 and 2 of the project's coordinate order: the label, a grid position
    // (metres) shown in the project's unit, and a typed value (metres) put into the coordinate
    // the column shows.
    virtual CString GetCoordLabel(int column);
    virtual CString FormatCoordColumn(int column, double northMetres, double eastMetres,
                                      double elevationMetres);
    virtual void UpdateCoordColumn(int column, double metres, double& north, double& east, double& elevation);

    // The project point of that id, null when there is none.
    virtual CgPoint* FindPoint(const CString& id) { return nullptr; }
    // The store dialog on the point (project unit) with the flags and title: 1 stored with the
    // stored id given back, else 2.
    virtual int StoreWithDialog(Pnt& point, int flags, const CString& title, CString& storedId) {
        return kCancelled;
    }
    // The raw data file's base set-up records (heights in the project's unit, WGS84 degrees).
    virtual int WriteBaseSetup(const Pnt* point, double reducedHeight, double measuredHeight, double latitude,
                               double longitude, double height) {
        return 0;
    }
    // The active site calibration: 1 when it is built on control points (types 2 and 3), and a
    // one-point calibration in its place (grid in the project's unit, WGS84 degrees and metres).
    virtual int UsesControlPoints() { return 0; }
    virtual void SetOnePointCalibration(const CString& id, const CString& description, double east,
                                        double north, double elevation, double latitude, double longitude,
                                        double height, int scale, int geoid) {}
    // The map's select-point tool with the prompt; picked is called with the point or null. 1
    // when the tool started. EndPointPick ends the tool.
    virtual int PickPoint(const CString& prompt, std::function<void(CgPoint*)> picked) { return 0; }
    virtual void EndPointPick() {}
};
