#pragma once
// What the background layer manager needs of the application and the project: the project folder
// and name, the project INI file, the memory check, the point group's segment, the map's
// station and tracked position, the project's LandXML document, current alignment and surface, and
// the point store. The defaults stand for no project: nothing to draw, nothing stored, files kept
// where they are. The application installs its own.
#include "outside/plgraphics/Graphics.h"
#include "platform/framework/CString.h"

class AlignmentQV;
class CBackgroundManager;
class DXFCollectionQV;
class LXDocQV;
class Pnt;

class CBackGndServices {
public:
    virtual ~CBackGndServices() = default;
    static CBackGndServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CBackGndServices* services);

    // The project folder with its trailing backslash, empty without a project.
    virtual CString GetProjectFolder() { return CString(); }
    virtual CString GetProjectName() { return CString(); }
    // Where the file browser starts.
    virtual CString GetDataFolder() { return L"\\"; }
    virtual int SaveProjectIni() { return 1; }
    // 1 when this much memory is free; otherwise the memory warning was shown.
    virtual int CheckFreeMemory(double kilobytes) { return 1; }
    // Bytes that a picture's pixels may take at most.
    virtual double GetFreeMemoryBytes();

    // Total station, its demo and the laser distance meter draw a station set-up.
    virtual int GetInstrumentType() { return 0; }
    virtual plg::Key GetStationSegment() { return 0; }
    // 1 with the map's tracked position in project coordinates.
    virtual int GetTrackedPosition(double& easting, double& northing) { return 0; }

    // The point database.
    virtual plg::Key GetPointGroupSegment() { return 0; }

    virtual DXFCollectionQV& GetDxfCollection();

    // LandXML documents.
    virtual LXDocQV* GetProjectDocument() { return nullptr; }
    virtual CBackgroundManager* GetBackgroundManager() { return nullptr; }
    virtual AlignmentQV* GetCurrentAlignment() { return nullptr; }
    virtual void ClearCurrentAlignment() {}
    // Clears the current surface when it belongs to the document.
    virtual void ClearCurrentSurfaceOf(LXDocQV* document) {}
    // The project's length unit (1 metres, 2 and 3 international feet, 4 and 5 US survey feet,
    // others) and its display name.
    virtual int GetLengthUnit() { return 1; }
    virtual CString GetLengthUnitName() { return L"Meters"; }

    // The point store and the next point id; 0 when nothing was stored.
    virtual CString GetNextPointId() { return L"1"; }
    virtual void SetNextPointId(const CString& storedId, int updateDisplay) {}
    virtual int StoreNewPoint(Pnt& point) { return 0; }
    virtual void SetImmediateFlush(int on) {}
};
