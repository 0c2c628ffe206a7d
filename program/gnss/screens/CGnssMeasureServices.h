#pragma once
// What the GNSS point measurement screens need of the program around them: the point store and
// its store dialog, the next point id, the codes, figures and group codes of the measuring bar,
// the running offsets, the check shot, the site calibration, the raw notes and the application's
// ready flag. The application installs its own; the defaults stand for a program without a
// project: nothing stored, no codes, no check shot (it does nothing), no calibration.
#include "platform/framework/CString.h"
#include "platform/system/COleDateTime.h"
#include "program/gnssdata/G2Data.h"
#include "program/gnssdata/G2DataStatistics.h"
#include "shared-library/computation/Pnt.h"

#include <vector>

// The offset observation of a measured point as the raw records carry it: azimuth and zenith
// angle in decimal degrees, distances in the project's length unit.
struct GnssOffsetObservation {
    double azimuth = 0;
    double zenith = 90.0;
    double slope = 0;
    double horizontal = 0;
    double vertical = 0;
};

// Everything a store passes on to the raw records of a measured point.
struct GnssObservation {
    Pnt point;
    G2DataStatistics statistics;
    int stake = 0;
    G2Data snapshot;
    COleDateTime start = G2DataPosition::NoTime();
    COleDateTime end = G2DataPosition::NoTime();
    int postProcessing = 0;
    GnssOffsetObservation offset;
    int overridden = 0;
};

// One item of the current code group, as the multi-code store walks it.
struct GnssGroupItem {
    CString code;
    int skip = 0;
    int figure = 0;
    int lineFlags[3] = {};
};

class CGnssMeasureServices {
public:
    static constexpr int kStored = 1;
    static constexpr int kCancelled = 2;
    // Sounds: 2 a point stored or an occupation complete.
    static constexpr int kSoundDone = 2;

    virtual ~CGnssMeasureServices() = default;

    // The installed services, else the defaults.
    static CGnssMeasureServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CGnssMeasureServices* services);

    // The application: its ready flag (0 holds back map redraws), sounds, lengths between
    // metres and the project's unit, and a length in metres formatted in the project's unit.
    virtual void SetReady(int on) {}
    virtual void PlaySound(int type) {}
    virtual double MetresToProject(double metres) { return metres; }
    virtual double ProjectToMetres(double value) { return value; }
    virtual CString FormatLength(double metres);
    // A direction in decimal degrees as the project shows angles.
    virtual CString FormatAngle(double degrees);
    // A typed direction into decimal degrees; 0 when it is no angle (after the user was told).
    virtual int ParseAngle(const CString& text, double& degrees);
    // A typed length in the project's unit; 0 when it is no length.
    virtual int ParseLength(const CString& text, double& value);
    // The project's labels of coordinate columns 0, 1 and 2, and a grid point's value in each.
    virtual CString GetCoordLabel(int column);
    virtual CString GetCoordValue(int column, const Pnt& point);

    // The active site calibration on a grid point (project unit).
    virtual void TransformPoint(double& east, double& north, double& elevation) {}
    virtual void AddMeasuredControl(double latitude, double longitude, double height) {}
    virtual void SetReferencePosition(double latitude, double longitude, double height) {}
    // The measuring bar back to its plain measuring mode.
    virtual void ResetBarMode() {}

    // The measuring bar's code, the application's line command and whether the bar's feature
    // builds linework (the point is then stored with kind 2).
    virtual CString GetBarCode() { return CString(); }
    virtual int GetLineCommand() { return 0; }
    virtual void SetLineCommand(int command) {}
    virtual int FeatureBuildsLines() { return 0; }
    // The figures: the current one's number (0 none), making the numbered one current, the job
    // record's figure number, and the point added by the line command (offering a code without a
    // feature of its own for the feature library first when groupCodes is 1): the figure's
    // number, which also becomes the active figure, or 0.
    virtual int GetCurrentFigure() { return 0; }
    virtual void SetCurrentFigure(int number) {}
    virtual void SetJobFigure(int number) {}
    virtual int AddToFigure(const Pnt& point, int lineCommand, const CString& code, int groupCodes) {
        return 0;
    }

    // Point ids: the next one offered, its successor set from a stored id, and the program's id
    // range (empty bounds are open): 1 inside, else 0 with the bounds.
    virtual CString GetNextPointId() { return CString(); }
    virtual void SetNextPointId(const CString& id) {}
    virtual int IsIdInRange(const CString& id, CString& lowest, CString& highest) { return 1; }
    // Stores a measured point (role measured) with the kind and line command; 1 when stored.
    virtual int StorePoint(Pnt& point, int kind, int lineCommand) { return 0; }
    // The store dialog on the point with the flags; with average 1 through the application's
    // store with averaging, which takes the observation along. 1 stored (the stored id and the
    // dialog's antenna flag given back), 123456 averaged into an existing point, else 2.
    virtual int StoreWithDialog(Pnt& point, int flags, const GnssObservation& observation, int average,
                                CString& storedId, int& antennaFlag) {
        return kCancelled;
    }
    // The store dialog asking the id and description of a receiver's point event: 1 on OK.
    virtual int NamePointEvent(Pnt& point) { return kCancelled; }

    // Group codes: on, the multi-code switch, the automatic store, the current group's items,
    // making one current, its current code, its figure, the store hook (tool bar refreshed).
    virtual int GroupCodesOn() { return 0; }
    virtual int GroupMultiCode() { return 0; }
    virtual int GroupAutoStore() { return 0; }
    virtual std::vector<GnssGroupItem> GroupItems() { return {}; }
    virtual void SelectGroupItem(int index) {}
    virtual CString GroupCurrentCode() { return CString(); }
    virtual void SetGroupFigure(int number) {}
    virtual void OnGroupPointStored() {}
    // Offsets: the running ones (1 when they give offsets: converted into the observation and
    // applied to the point), and those of group item index (a one-shot item's set to off after).
    virtual int ApplyRunningOffsets(Pnt& point, GnssOffsetObservation& offset) { return 0; }
    virtual int ApplyItemOffsets(int index, Pnt& point, GnssOffsetObservation& offset) { return 0; }

    // The check shot on the point picked in the map: 1 when one is held; the check-shot dialog
    // comparing it with the measured point (1 when it asks to store); the prompt cleared and the
    // bar reset.
    virtual int HasPickedPoint() { return 0; }
    virtual int RunCheckShot(const Pnt& measured) { return 0; }
    virtual void ClearPromptAndResetBar() {}

    // The raw data file: a note, a GNSS point record (heights in the project's unit, time
    // hhmmss, offsets 0 and 90 for none) and a stored-point record.
    virtual void WriteNote(const CString& text) {}
    virtual void WriteGnssPoint(const Pnt& point, double trueHeight, double measuredHeight, double timeCode,
                                const G2DataStatistics& statistics) {}
    virtual void WriteStorePoint(const Pnt& point) {}
    // The local time of day as hh * 10000 + mm * 100 + ss.
    virtual double TimeOfDay();
};
