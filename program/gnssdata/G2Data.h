#pragma once
// One snapshot of everything a GNSS receiver reports in one epoch: the fix, the correction state,
// the satellites in view and the L-band and radio link status. A plain value that owns all its
// parts; a driver fills a working one and publishes copies of it.
#include "program/gnssdata/G2DataCorrection.h"
#include "program/gnssdata/G2DataLinkInfo.h"
#include "program/gnssdata/G2DataPosition.h"
#include "program/gnssdata/G2DataSatelliteList.h"

class G2DataStatistics;

// What a point occupation reads of some receivers beside the records: the reference stations a
// satellite-delivered service's solution used, twelve extra accuracy values of the receiver
// (metres) and the progress of its own compensation start-up (percent).
struct G2DataReceiverExtras {
    static constexpr int kReferenceStations = 12;
    static constexpr int kAccuracyValues = 12;

    int referenceStations[kReferenceStations] = {};
    double accuracy[kAccuracyValues] = {};
    int shakeProgress = 0;
};

class G2Data {
public:
    G2Data() { Reset(); }
    virtual ~G2Data() = default;
    G2Data(const G2Data&) = default;
    G2Data& operator=(const G2Data&) = default;

    void Reset();
    // A new epoch: no solution, no DOPs or counts; satellites, time and corrections stay.
    void ResetFix();
    // Copies the source. A source whose solution is below 2048 and not 32 loses its baseline
    // first (the source itself is changed). Reuses this snapshot's storage: no allocation once it
    // has held a snapshot as large.
    void CopyFrom(G2Data& source);
    // Downgrades a differential solution to 16 when the corrections are older than maximumAge
    // (seconds) and expected is 32, 2048 or 32768; the skips keep the receiver-family classes.
    void CheckCorrectionAge(int expected, double maximumAge, int skipFirstGroup, int skipSecondGroup);
    // The statistics record of one epoch, as automatic storing builds it.
    G2DataStatistics MakeStatistics() const;

    int valid = 1;
    G2DataPosition position;
    G2DataCorrection correction;
    G2DataSatelliteList satellites;
    G2DataLBandInfo lband;
    G2DataRadioInfo radio;
    G2DataReceiverExtras extras;
};
