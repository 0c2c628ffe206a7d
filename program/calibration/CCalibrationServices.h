#pragma once
// What the site calibration needs of the subsystems around it: the conversion engine, the raw
// data file, the project's files and points, the store-point dialog, the map point pick, the
// raw-file replay, the set-up reset and the figure redraw. The application installs its own with
// Install(); until then (and in tests) the defaults answer "not available": no engine (every
// conversion counts as busy), no raw file, no project, no points, and dialogs that are cancelled.
#include "platform/framework/CString.h"
#include "shared-library/computation/Pnt.h"

#include <functional>
#include <vector>

class CgPoint;
class CgPoints;

class CGPSPosition;
class CTDSRaw;

class CCalibrationServices {
public:
    virtual ~CCalibrationServices() = default;

    // The one conversion engine, or null.
    virtual CGPSPosition* GetEngine() { return nullptr; }
    // The job's raw data file, or null.
    virtual CTDSRaw* GetRawFile() { return nullptr; }
    // The project's calibration file (the project's name with ".loc"); empty without a project.
    virtual CString GetCalibrationPath() { return CString(); }
    // The folder the import browser starts in.
    virtual CString GetDataPath() { return CString(); }

    // A project point by name in the project's length unit (name, code, north, east,
    // elevation); false when there is none.
    virtual bool GetProjectPoint(const CString& id, Pnt* point) { return false; }
    // The point list chooser; false when nothing was chosen.
    virtual bool ChoosePoint(Pnt* point) { return false; }
    // The store and edit point dialog with the given title and flags on the point; 1 when stored.
    virtual int EditPoint(const CString& title, Pnt* point, unsigned flags) { return 0; }
    // Writes the program INI file.
    virtual void SaveSettings() {}
    // Starts the map point-selection tool that hands the pick to
    // CTransform::OnReferencePointPicked; 0 when it cannot be started. StopPointPick ends it.
    virtual int StartPointPick() { return 0; }
    virtual void StopPointPick() {}

    // The raw-file replay in one mode over the job's raw file; 1 when the pass succeeded.
    virtual int ReplayRawFile(int mode) { return 0; }
    // The ids of the points the raw file's set-ups and shots name (occupied, backsight and
    // foresight points), in file order; 0 when the raw file could not be read.
    virtual int GetReferencedPoints(std::vector<CString>* ids);
    // Forgets the measurement controller's set-up and refreshes its drawing.
    virtual void ResetOrientation() {}
    // Redraws every figure of the project.
    virtual void RedrawFigures() {}

    // The project's points; by default the open project document's, null without one.
    virtual CgPoints* GetProjectPoints();
    // The project's coordinate-system key.
    virtual CString GetProjectCoordSys() { return CString(); }
    // Whether a GNSS receiver is connected and running; the receiver's measure command by code.
    virtual int IsReceiverActive() { return 0; }
    virtual void RunGnssMeasureCommand(int code) {}
    // The main frame's point-pick tool with its prompt text; picked gets the tool's code (2382
    // for a chosen point) and the point. 0 when the tool cannot start. EndPointSelection ends it.
    virtual int SelectPointOnMap(const CString& prompt,
                                 std::function<void(int code, CgPoint* point)> picked) {
        return 0;
    }
    virtual void EndPointSelection() {}
    // The point chooser of the coordinate database; null when cancelled.
    virtual CgPoint* BrowseProjectPoint() { return nullptr; }
    // The receiver's measurement by command code; 1 with the measured WGS84 position.
    virtual int MeasureGnssPosition(int code, double* latitude, double* longitude, double* height) {
        return 0;
    }
    // A project point stored again at moved coordinates (project unit) with its own role, attribute,
    // flags, geometry and zone; 1 when stored.
    virtual int StoreMovedPoint(const CgPoint& point, const Pnt& moved) { return 0; }
    // The undo list of the rotate, translate and scale page: emptied, and the old state of a point
    // kept, before Apply moves points, so that the page's undo reverts that run.
    virtual void ClearUndoPoints() {}
    virtual void KeepUndoPoint(const Pnt& old) {}
    // Whether the point is the occupied or the backsight point of the current set-up.
    virtual int IsSetupPoint(const CString& name) { return 0; }
    // The main frame's command that brings the point table back.
    virtual void ReturnToPointTable() {}
    // The menus emptied, so that none comes back after a dialog closes.
    virtual void ClearMenuStack() {}
    // The menus' resume flag cleared.
    virtual void ClearMenuResume() {}
    // The menus shown again when a dialog the menu handed over to closes.
    virtual void ResumeMenus() {}

    // An information box; by default the program's message box.
    virtual void ShowMessage(const CString& title, const CString& text);
    // A yes/no (or OK/cancel when okCancel) question; 1 for yes or OK.
    virtual int Ask(const CString& title, const CString& text, bool okCancel);

    static CCalibrationServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CCalibrationServices* services);
};
