#pragma once
// What the raw data file's record writers need of the subsystems around them: the instrument's
// heights and targets, the current station set-up, the GNSS profile, antenna and solution texts,
// GPS time, the site calibration, coordinate averaging, stake note texts, the project's name and
// the raw editor's rows. The application installs its own; until then (and in tests) the defaults
// answer with undefined values, empty texts and "none", so the writers record what they can.
// Calls may come from the GNSS monitor thread while the raw file lock is held.
#include "platform/framework/CString.h"
#include "platform/system/SystemTime.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Shot.h"

#include <vector>

class CAlignStakeRefLogic;
class CCoordAverager;

// The measurement controller's current station set-up.
struct RawSetup {
    Pnt occupied;
    bool hasBacksight = false;
    Pnt backsight;
    double backsightAzimuth = UNDEFINED_VALUE; // decimal degrees
    Shot backsightShot;
};

// The prism constant in use and what the prism-constant note says about it.
struct RawPrismState {
    double constant = UNDEFINED_VALUE; // metres
    int applyOffset = 1;               // the profile's "PrismOffset" "Apply"
    int modelPrismFlag = 0;
    int targetProtocol = 0;
    bool hasTarget = false;
    CString targetName;
    int targetKind = 0;                      // 1, 2 or 3
    double targetConstant = UNDEFINED_VALUE; // metres
};

// The current GNSS profile's antenna as the catalogue knows it.
struct RawAntenna {
    CString displayName;
    CString ngsType;
    double l1Offset = 0.0; // mm
    double l2Offset = 0.0; // mm
    bool hasMeasureUp = false;
    double arpVertical = 0.0;   // mm
    double arpHorizontal = 0.0; // mm
};

// The active site calibration's similarity model (lengths in metres, rotation in degrees).
struct RawCalibration {
    int type = 0; // 2: horizontal similarity with an inclined vertical plane
    double originNorth = 0.0;
    double originEast = 0.0;
    double transNorth = 0.0;
    double transEast = 0.0;
    double rotation = 0.0;
    double scale = 1.0;
    double verticalConstant = 0.0;
    double slopeNorth = 0.0;
    double slopeEast = 0.0;
};

// One coordinate averaging set as the averaging notes describe it.
struct RawAverage {
    struct Observation {
        Pnt point;
        bool used = true;
    };
    bool weighted = false;
    bool hasPointName = false; // false: the averager is bound to no point
    CString pointName;
    std::vector<Observation> observations;
};

class CRawWriterServices {
public:
    virtual ~CRawWriterServices() = default;

    // The installed services, else the defaults.
    static CRawWriterServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CRawWriterServices* services);

    // The project file's name without folder (JB records).
    virtual CString GetProjectFileName() { return CString(); }
    // Local date and time of the device; false when it cannot be read.
    virtual bool GetLocalTime(SYSTEMTIME* time);

    // The driver's own height value (kind 4) in metres.
    virtual double GetInstrumentHeight() { return UNDEFINED_VALUE; }
    virtual RawPrismState GetPrismState() { return RawPrismState(); }
    // False when the set-up has no occupied point.
    virtual bool GetCurrentSetup(RawSetup* setup) { return false; }

    // The current GNSS profile's real-time and post-processing tolerance notes; empty when none.
    virtual void GetToleranceNotes(CString* realTime, CString* postProcessing) {}
    // False when the profile's antenna is not in the catalogue.
    virtual bool GetAntenna(RawAntenna* antenna) { return false; }
    virtual CString GetSolutionText(unsigned solutionType, int longForm) { return CString(); }
    virtual int GetSolutionModeCode(unsigned solutionType) { return 0; }
    virtual CString GetMountPoint() { return CString(); }
    // GPS week and seconds of week of an OLE Automation date.
    virtual int GetGpsWeek(double date) { return -1; }
    virtual double GetGpsSecondsOfWeek(double date) { return UNDEFINED_VALUE; }

    // The active site calibration, else none.
    virtual RawCalibration GetCalibration();
    // False when the averager cannot be described (nothing is written then).
    virtual bool DescribeAverage(const CCoordAverager& averager, RawAverage* average) { return false; }
    virtual CString GetStakeNoteText(const CAlignStakeRefLogic& logic, const Pnt& point) { return CString(); }
    // The raw editor's record texts in file order; false when no editor holds any.
    virtual bool GetRawEditorRows(std::vector<CString>* rows) { return false; }
};
