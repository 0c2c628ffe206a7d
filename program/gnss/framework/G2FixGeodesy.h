#pragma once
// The fix services answered from the geodesy: the geodesy services' instrument type, the
// geomagnetic model of the resources, and a move on whatever engine GetEngine() gives (none here).
// The application's handler derives from it for the engine and the leap seconds; tests that read
// fixes install one of their own.
#include "program/gnssdata/G2FixServices.h"

class G2FixGeodesy : public G2FixServices {
public:
    int GetInstrumentType() override;
    int GetDeclination(int year, int month, int day, double latitude, double longitude, double height,
                       double& declination) override;
    int OffsetGeodetic(double latitude, double longitude, double height, double east, double north,
                       double* movedLatitude, double* movedLongitude, double* movedHeight) override;
};
