#pragma once
// A position held within a range, as progress bars and trackbars keep it.
#include <algorithm>

struct ControlRange {
    int min = 0;
    int max = 100;
    int pos = 0;

    // A high end below the low one is taken as the low one; the position moves into the range.
    void SetRange(int low, int high) {
        min = low;
        max = std::max(low, high);
        pos = std::clamp(pos, min, max);
    }
    // Moves to pos kept within the range; true when it moved.
    bool SetPos(int to) {
        const int old = pos;
        pos = std::clamp(to, min, max);
        return pos != old;
    }
    // How far along length the position stands (0 for an empty range).
    int Scaled(int length) const {
        if (max <= min) return 0;
        return int((long long)(pos - min) * length / (max - min));
    }
};
