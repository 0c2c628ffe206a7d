#pragma once
// The library's build and contour settings: global for the run, set by the application at start.
struct TinSettings {
    double contourInterval = 2;
    double minElev = 0;
    double maxElev = 1000;
    int filterElev = 0; // 1: only points with minElev <= z <= maxElev are used
    double gridSize = 0;
    double maxSide = 0; // 0: no limit
    int tinOrGrid = 0;  // 0 TIN, 1 grid sampled from the TIN

    bool UsesElevation(double z) const { return filterElev != 1 || (z >= minElev && z <= maxElev); }
};
