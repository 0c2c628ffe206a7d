#pragma once
// What the receiver status and tool screens need of the program around them: the project's
// coordinate system and vertical model as texts, and whether a site calibration is active. The
// defaults answer empty; the application installs its own.
#include "platform/framework/CString.h"

class CWnd;

// A project point as the seed position takes it: grid coordinates in the project's length unit,
// and its WGS84 position (degrees, metres) when it has one.
struct GnssChosenPoint {
    double north = 0, east = 0, elevation = 0;
    int hasGeodetic = 0;
    double latitude = 0, longitude = 0, height = 0;
    double sdNorth = 0, sdEast = 0, sdVertical = 0; // metres
};

class CGnssToolServices {
public:
    virtual ~CGnssToolServices() = default;

    static CGnssToolServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CGnssToolServices* services);

    // The project coordinate system's key name.
    virtual CString GetProjectCoordSys() { return CString(); }
    virtual int IsCalibrationActive() { return 0; }
    // The text of the application's vertical model setting.
    virtual CString GetVerticalModelText() { return CString(); }
    // A project point chosen from the point list; 0 when none was chosen.
    virtual int ChooseProjectPoint(CWnd* parent, GnssChosenPoint& point) { return 0; }
};
