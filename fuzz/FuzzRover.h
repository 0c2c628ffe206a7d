#pragma once
// The rover profile the receiver-stream targets give their drivers, made once per process.
#include "program/gnss/structProfileG2.h"

inline structProfileG2& FuzzRoverProfile() {
    static structProfileG2 profile = [] {
        structProfileG2 rover;
        rover.profileType = structProfileG2::kTypeRover;
        return rover;
    }();
    return profile;
}
