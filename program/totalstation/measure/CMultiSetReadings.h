#pragma once
// The readings of multiple sets of angles as the manual and robotic target lists keep them: a
// measured shot reduced to face 1 and kept continuous across north with the target's first
// reading, the mean and population spreads of the used readings, and a reading put back on the
// face it was measured on.
//
// Units: angles in decimal degrees; slope distances and target heights in the project's length
// unit. Undefined values are UNDEFINED_VALUE.
#include "shared-library/computation/Shot.h"

#include <vector>

class CMultiSetReadings {
public:
    // 0 face 1 (zenith below 180), 1 face 2 (180 itself included).
    static int FaceOf(const Shot& shot);
    // The pair turned to the other face: the horizontal reading reversed, the zenith 360 less.
    static void ChangeFace(double& hz, double& zenith);
    // The shot reduced to face 1; its face is given back. With a first reading of the target the
    // horizontal reading is moved by a whole turn when the two lie more than 355 apart.
    static Shot ToFaceOne(const Shot& shot, const Shot* first, int* face);
    // The reading as the instrument gave it, the horizontal reading in [0, 360).
    static Shot RestoreFace(const Shot& reading, int face);

    // Means and spreads of the used readings, summed one at a time.
    class Mean {
    public:
        void Add(const Shot& reading);
        // mean and spread take the results; a spread of an empty count keeps its value, and the
        // mean angles go into [0, 360).
        void Finish(Shot& mean, Shot& spread) const;

    private:
        struct Values {
            double hz, zenith, dist;
        };
        Values sum_{0, 0, 0};
        int angles_ = 0;
        int distances_ = 0;
        double targetHeight_ = 0.0;
        bool any_ = false;
        // The readings themselves for the second pass.
        std::vector<Shot> readings_;
    };
};
