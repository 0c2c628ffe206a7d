#pragma once
// What the rotate, translate and scale page needs of the open project and the program around it:
// the project's point group, the point store, the raw data file, the station set-up, the figures,
// the menus and the point table. The application installs its own; until then (and in tests that
// install none) there is no project: nothing is found, every store is refused and the rest does
// nothing.
//
// Units: coordinates in the project's grid unit.
#include "platform/framework/CString.h"

class CgPointsQV;
class CTDSRaw;
class CWnd;
class Pnt;

class CRotTransServices {
public:
    virtual ~CRotTransServices() = default;
    static CRotTransServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CRotTransServices* services);

    // The open project's point group, or null.
    virtual CgPointsQV* GetPointGroup() { return nullptr; }
    // Stores the record over the point of its id (overwrite, surface flag 1, no line command, kept
    // among the recent ids) with the role, DTM attribute, survey type and zone given: 1 stored.
    virtual int StorePoint(Pnt& point, int role, int dtm, int surveyType, int zone) { return 0; }
    virtual CTDSRaw* GetRawFile() { return nullptr; }
    // Whether the id is the occupied or the backsight point of the current station set-up.
    virtual int IsSetupPoint(const CString& id) { return 0; }
    // Forgets the current station set-up, refreshes its drawing and removes the navigation arrow.
    virtual void ResetStationSetup() {}
    // The application's free-memory check with its warning; 1 when the memory is there.
    virtual int CheckFreeMemory(int kilobytes) { return 1; }
    // The measuring bar's current figure dropped, the line command ended and every figure redrawn.
    virtual void RedrawFigures() {}
    // The program menu's stack emptied.
    virtual void ClearMenuStack() {}
    // Command 1573 sent to the main window (the point table comes back) or command 2589 posted
    // to it (the program menu comes back).
    virtual void ShowPointTable() {}
    virtual void PostProgramMenu() {}
    // The window the progress windows stand over.
    virtual CWnd* GetMainWindow() { return nullptr; }
};
