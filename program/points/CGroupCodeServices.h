#pragma once
// What the group codes and the figure list need of the application, the main frame, the measuring
// bar, the offsets screens and the GIS attribute store until those are connected. The defaults
// stand for a program with no engine, no frame and no attribute tables; the line command and the
// measuring bar's code are those the storing tools use.
#include "platform/framework/CString.h"

class CGroupCodeEngine;
class CGroupCodePanel;
class CGroupCodeToolbar;
class COffsets;
class CWnd;
class FigInfo;

class CGroupCodeServices {
public:
    virtual ~CGroupCodeServices() = default;

    // The installed services, else the defaults.
    static CGroupCodeServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CGroupCodeServices* services);

    // The engine in use: the project's when a project document exists, else the defaults.
    virtual CGroupCodeEngine* GetEngine() { return nullptr; }
    // The defaults of the settings store and their file; 1 when "Settings.xml" was written.
    virtual CGroupCodeEngine* GetDefaults() { return nullptr; }
    virtual int SaveSettings() { return 0; }
    // The project document writes its INI file; 1 when written.
    virtual int SaveProjectIni() { return 0; }
    // The project file's name, empty without a project.
    virtual CString GetProjectFileName() { return CString(); }

    // The main frame: the group-code tool, its panel over the map, the map window and its redraw.
    virtual void ActivateGroupCodeBar(int start) {}
    virtual void ShowGroupCodePanel(int show) {}
    virtual CGroupCodePanel* GetGroupCodePanel() { return nullptr; }
    // The tool bar while it is shown, else null.
    virtual CGroupCodeToolbar* GetVisibleToolbar() { return nullptr; }
    virtual CWnd* GetMapView() { return nullptr; }
    virtual void RedrawMap() {}
    // The figure is about to be deleted: the line command bar lets go of its segment when it lies on it.
    virtual void ReleaseLineBarSegment(const FigInfo* figure) {}

    // The measuring bar's code text and its return to the last plain measuring mode.
    virtual CString GetTopoCode();
    virtual void SetTopoCode(const CString& code);
    virtual void ResetMeasuringMode() {}
    // The application's line command.
    virtual int GetLineCommand();
    virtual void SetLineCommand(int command);
    // The automap code list starting at the code; 1 with the chosen code in place.
    virtual int SelectAutomapCode(CString& code) { return 0; }
    // The feature definition of the code connects its points: 1 yes, 0 no, -1 no definition.
    virtual int CodeConnectsPoints(const CString& code) { return -1; }

    // Offsets: the application's running offsets (null when none), the receiver, the dialogs.
    virtual COffsets* GetRunningOffsets() { return nullptr; }
    virtual int IsReceiverActive() { return 0; }
    // The GNSS (gnss 1) or total-station offsets dialog on the record; 1 on OK.
    virtual int EditOffsets(COffsets& offsets, int gnss) { return 0; }

    // The GIS attribute tables: loaded with the project, and the figure table's dialog for a key;
    // 1 when the user confirmed and the attributes were written.
    virtual int HasAttributeTables() { return 0; }
    virtual int EditFigureAttributes(const CString& key, const CString& name) { return 0; }
};
