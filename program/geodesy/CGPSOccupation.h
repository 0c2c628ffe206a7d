#pragma once
// A GNSS point occupation: every fix is judged against the selected tolerance mode of the GNSS
// profile, accepted fixes are averaged, and an optional static occupation runs a timer whose
// length depends on the number of satellites. The profile, the clock and the receiver's status
// text come through CGeodesyServices. For the user-interface thread.
#include "program/geodesy/CGPSEpochAverage.h"
#include "program/gnssdata/CGPSToleranceMode.h"
#include "program/gnssdata/G2Data.h"
#include "program/gnssdata/G2DataStatistics.h"

class CGPSPosition;

class CGPSOccupation {
public:
    static constexpr int kComplete = 1;
    static constexpr int kNotComplete = 4;

    explicit CGPSOccupation(CGPSPosition& engine) : m_engine(engine) {}

    void StartOccupation(const CGPSToleranceMode& mode);
    // Fix may be null; statistics (when given) receives a copy of the occupation's statistics.
    int ProcessEpoch(const G2Data* fix, G2DataStatistics* statistics, int staticStarted, int shakeMode);

    const G2DataStatistics& Statistics() const { return m_statistics; }
    const CGPSToleranceMode& ToleranceMode() const { return m_mode; }

private:
    void realTimePart(const G2Data& fix, const CGPSProfileSettings& profile, int shakeMode);
    // The reason a fix fails the real-time tolerances, or empty when it passes them; deviations
    // tells that the standard deviations were the reason.
    CString rejection(const G2Data& fix, const CGPSProfileSettings& profile, int shakeMode,
                      bool& deviations) const;
    bool deviationsTooLarge(const G2Data& fix) const;
    bool withinDeviations(const G2DataPosGeod& position) const;
    void acceptEpoch(const G2Data& fix, int shakeMode);
    void copyQuality(const G2Data& fix, bool first);
    // The statistics' grid position of the mean; false when the conversion failed.
    bool toGrid(const G2DataPosGeod& mean);
    void staticPart(const G2Data& fix, int staticStarted, unsigned now);
    int requiredMinutes() const;

    CGPSPosition& m_engine;
    CGPSToleranceMode m_mode;
    G2DataStatistics m_statistics;
    CGPSEpochAverage m_realTime;
    CGPSEpochAverage m_static;
    bool m_started = false;
    unsigned m_start = 0;
};
