#pragma once
// The two kinds of deferred raw records of an observation that may go into averaging: a
// total-station shot, written through the measurement controller, and a GNSS point, written
// through the GNSS manager's writer. Each is filled once by the code that measures and is used
// only when the averaging is accepted (its records) or abandoned (the records of a cancelled
// store, so that the field book keeps the shot).
#include "program/gnssdata/G2Data.h"
#include "program/gnssdata/G2DataStatistics.h"
#include "program/points/CSaveRawHelper.h"
#include "shared-library/computation/Shot.h"

#include <optional>

class TraverseCtrl;

class CSaveRawHelper_TraverseCtrl : public CSaveRawHelper {
public:
    // The measuring bar's mode; 27 is the check-shot mode, which asks for the next point.
    static constexpr int kModeCheckShot = 27;

    explicit CSaveRawHelper_TraverseCtrl(int measuringMode) : mode_(measuringMode) {}

    // The controller that stores the shot (borrowed), the observation kind, the shot and its
    // target height (project unit).
    void SetObservation(TraverseCtrl* controller, int kind, const Shot& shot, double targetHeight);
    int GetMeasuringMode() const { return mode_; }
    int GetKind() const { return kind_; }

    // "SS" (writer value 1) or "TR" for the averaged point; then, in the check-shot mode, the
    // controller asks for the next point. Nothing without controller or shot.
    int WriteRecords(const Pnt& point, int writerValue) override;
    // The sideshot as a note, as a cancelled store writes it.
    void WriteUnaveraged() override;

private:
    TraverseCtrl* controller_ = nullptr;
    int mode_;
    int kind_ = 0;
    std::optional<Shot> shot_;
    double targetHeight_ = 0.0;
};

class CSaveRawHelper_GPSMeasureDlg : public CSaveRawHelper {
public:
    // The mode of the GNSS measurement whose stored point is staked.
    static constexpr int kModeStake = 18;

    explicit CSaveRawHelper_GPSMeasureDlg(int measuringMode) : mode_(measuringMode) {}

    // Copies of the measured point, the statistics and the snapshot, and the occupation's
    // values; offsets in decimal degrees and the project unit.
    void SetObservation(const Pnt& point, const G2DataStatistics& statistics, int staked,
                        const G2Data& snapshot, const COleDateTime& start, const COleDateTime& stop,
                        int postProcessing, double offsetAzimuth, double offsetZenith,
                        double offsetSlopeDistance, double offsetInstrumentHeight, double offsetTargetHeight,
                        int toleranceOverride);
    int GetMeasuringMode() const { return mode_; }

    // The helper's own point and values with the id of the point given; the writer value is
    // not used.
    int WriteRecords(const Pnt& point, int writerValue) override;
    // A GNSS store that was not averaged is written as stored.
    void WriteUnaveraged() override;

private:
    int mode_;
    std::optional<Pnt> point_;
    G2DataStatistics statistics_;
    int staked_ = 0;
    G2Data snapshot_;
    COleDateTime start_;
    COleDateTime stop_;
    int postProcessing_ = 0;
    double offsets_[5] = {0, 0, 0, 0, 0};
    int toleranceOverride_ = 0;
};
