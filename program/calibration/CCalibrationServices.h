#pragma once
// What the site calibration needs of the subsystems around it: the conversion engine, the raw
// data file, the project's files and points, the store-point dialog, the map point pick, the
// raw-file replay, the set-up reset and the figure redraw. The application installs its own with
// Set(); until then (and in tests) the defaults answer "not available": no engine (every
// conversion counts as busy), no raw file, no project, no points, and dialogs that are cancelled.
#include "platform/framework/CString.h"
#include "shared-library/computation/Pnt.h"

#include <vector>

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

    // An information box; by default the program's message box.
    virtual void ShowMessage(const CString& title, const CString& text);
    // A yes/no (or OK/cancel when okCancel) question; 1 for yes or OK.
    virtual int Ask(const CString& title, const CString& text, bool okCancel);

    static CCalibrationServices& Get();
    // Null puts the defaults back. The caller keeps ownership.
    static void Set(CCalibrationServices* services);
};
