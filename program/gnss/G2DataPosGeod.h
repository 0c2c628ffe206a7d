#pragma once
// A geodetic position with its standard deviations: degrees, metres.
struct G2DataPosGeod {
    double latitude = 0;
    double longitude = 0;
    double height = 0;
    double sdNorth = 0;
    double sdEast = 0;
    double sdVertical = 0;
};
