#pragma once
// An angle's degrees, minutes and whole seconds as the printf arguments of the command texts.
#include "program/totalstation/driver/T2.h"

struct T2Dms {
    double d = 0, m = 0, s = 0;

    // degrees brought into [0, 360).
    static T2Dms Of(double degrees) {
        int d = 0, m = 0;
        double s = 0;
        T2::SplitAngleDms(degrees, d, m, s, 0);
        return {double(d), double(m), s};
    }
};
