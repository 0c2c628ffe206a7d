#pragma once
// The application's side of the raw file's record writers: the open project's file name, the
// site calibration, the averagers' descriptions, GPS time, and the GNSS profile's tolerance notes,
// antenna and caster mount point (from the copy receiver threads read). The instrument, set-up
// and solution answers stay the defaults until the program has a measurement controller and a GNSS
// manager; the raw editor's rows are read by the raw file itself.
#include "program/raw/CRawWriterServices.h"

class CQuovaleApp;

class AppRawWriterServices : public CRawWriterServices {
public:
    explicit AppRawWriterServices(CQuovaleApp& app) : app_(app) {}

    CString GetProjectFileName() override;
    // The total-station driver's instrument height and prism in use.
    double GetInstrumentHeight() override;
    // The measurement controller's set-up in force.
    bool GetCurrentSetup(RawSetup* setup) override;
    RawPrismState GetPrismState() override;
    int GetGpsWeek(double date) override;
    double GetGpsSecondsOfWeek(double date) override;
    RawCalibration GetCalibration() override;
    bool DescribeAverage(const CCoordAverager& averager, RawAverage* average) override;
    void GetToleranceNotes(CString* realTime, CString* postProcessing) override;
    bool GetAntenna(RawAntenna* antenna) override;
    CString GetMountPoint() override;
    // The GNSS manager's solution names and the raw data file's solution classes.
    CString GetSolutionText(unsigned solutionType, int longForm) override;
    int GetSolutionModeCode(unsigned solutionType) override;
    // The reference-line stakeout's note of the staked point.
    CString GetStakeNoteText(const CAlignStakeRefLogic& logic, const Pnt& point) override;

private:
    CQuovaleApp& app_;
};
