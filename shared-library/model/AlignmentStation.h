#pragma once
// A station on an alignment, both ways: the continuous internal station of the geometry and the
// display station the user reads once station equations are applied.

class AlignmentStation {
public:
    AlignmentStation() = default;
    AlignmentStation(const AlignmentStation&) = default;
    AlignmentStation& operator=(const AlignmentStation&) = default;
    virtual ~AlignmentStation() = default;

    void SetStation(double internal, double display) {
        internal_ = internal;
        display_ = display;
    }
    double GetInternalStation() const { return internal_; }
    double GetDisplayStation() const { return display_; }

private:
    double internal_ = 0.0;
    double display_ = 0.0;
};
