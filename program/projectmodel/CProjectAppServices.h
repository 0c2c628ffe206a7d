#pragma once
// What the project's objects, the point tools and the map reach of the application: the open
// document with its point store, current alignment and figures, the raw file, the
// store-and-average dialog, the progress and memory checks and the surface display settings. The
// defaults stand for no application: no document, nothing stored, the settings' defaults.
#include "platform/framework/CString.h"
#include "platform/system/Types.h"
#include "program/projectmodel/ProjectServices.h"

class AlignmentQV;
class CFigures;
class CProgressWnd;
class CProjectPointStore;
class CTDSRaw;
class Pnt;

// The surface settings of the program settings file.
struct SurfaceDisplaySettings {
    int colours = 1;
    int preserveTin = 1;
};

class CProjectAppServices : public ProjectServiceSlot<CProjectAppServices> {
public:
    virtual ~CProjectAppServices() = default;

    // The document's point store (null without a document), and whether a project is open in it.
    virtual CProjectPointStore* GetPoints() { return nullptr; }
    virtual int IsProjectOpen() { return 0; }
    // The open project's folder and its "_User.xml" (full paths); empty without an open project.
    virtual CString GetProjectFolder() { return CString(); }
    virtual CString GetUserXmlPath() { return CString(); }
    // The document's current alignment, null for none; setting it draws it as the current one.
    virtual AlignmentQV* GetCurrentAlignment() { return nullptr; }
    virtual void SetCurrentAlignment(AlignmentQV* alignment) {}
    virtual CFigures* GetFigures() { return nullptr; }
    // 1 when the GIS attribute tables were read at the project's load.
    virtual int HasAttributeTables() { return 0; }

    // The project's raw file; null without one.
    virtual CTDSRaw* GetRawFile() { return nullptr; }
    // The store and edit point dialog over the point, averaged as measured points are; 1 when
    // stored.
    virtual int StorePointWithAverage(Pnt& point) { return 0; }
    // The progress window follows the application's text size; the free memory is checked
    // against the need in kilobytes, with a warning when short (1 enough).
    virtual void FollowProgressText(CProgressWnd& window) {}
    virtual int CheckFreeMemory(double requiredKB, int showMessage) { return 1; }

    virtual SurfaceDisplaySettings GetSurfaceSettings() { return {}; }
};
