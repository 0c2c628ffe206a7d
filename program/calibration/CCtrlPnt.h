#pragma once
// One control point pair of the site calibration: a source position (WGS84 geodetic for GNSS
// control, grid for total-station control) and the known local point it should land on. Lengths
// in metres, angles in decimal degrees.
#include "platform/framework/CString.h"

class CCtrlPnt {
public:
    CCtrlPnt() = default;
    virtual ~CCtrlPnt() = default;
    CCtrlPnt(const CCtrlPnt&) = default;
    CCtrlPnt& operator=(const CCtrlPnt&) = default;

    void Reset() { *this = CCtrlPnt(); }
    // Copies every field; null is ignored.
    void Copy(const CCtrlPnt* source);
    // Sets the field of a localization-file value name ("Lat", "Lon", "Ellipsoid_Elv",
    // "Local_X", "Local_Y", "Local_Z", "Use_Horizontal", "Use_Vertical", "Description", "id",
    // compared exactly); false for any other name.
    bool SetValue(const CString& name, const CString& text);

    // 0: the source is geodetic (WGS84); 1: the source is a grid position.
    int SourceIsGrid = 0;
    CString SourceID;
    CString SourceDesc;
    // The source position: longitude, latitude and ellipsoidal height, or for a grid source its
    // X (easting), Y (northing) and Z in the same three fields.
    double Lon = 0.0;
    double Lat = 0.0;
    double Ellipsoid_Elv = 0.0;
    CString ID;
    CString Description;
    double Local_X = 0.0;
    double Local_Y = 0.0;
    double Local_Z = 0.0;
    int Use_Horizontal = 1;
    int Use_Vertical = 1;
};
