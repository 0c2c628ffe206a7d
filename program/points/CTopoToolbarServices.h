#pragma once
// What the measuring bars reach outside the frame: the point store, the measurement controller's
// next point id, the application's line command, the project's figures and feature codes, the
// code and figure lists, the program menu, the key map and the store/edit point dialog. The
// defaults stand for a program without an open project: nothing is stored, lists choose nothing.
#include "platform/framework/CString.h"

class CEdFcfDocBase;
class CFigures;
class FigInfo;
class Pnt;

class CTopoToolbarServices {
public:
    virtual ~CTopoToolbarServices() = default;
    static CTopoToolbarServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CTopoToolbarServices* services);

    // The project's point store: open, and its number of points.
    virtual int IsPointStoreOpen() { return 0; }
    virtual int GetPointCount() { return 0; }
    // The measurement controller's next point id; setting one gives the next free id from it.
    virtual CString GetNextPointId() { return nextId_; }
    virtual void SetNextPointId(const CString& id) { nextId_ = id; }
    // The application's current line command: 2332, 2333, 2334, anything else none.
    virtual int GetLineCommand() { return lineCommand_; }
    virtual void SetLineCommand(int command) { lineCommand_ = command; }
    // The open project's figures and feature-code library; null without a project.
    virtual CFigures* GetFigures();
    virtual CEdFcfDocBase* GetFeatureLibrary();
    // The automap code list with the current code: 1 and the picked code.
    virtual int SelectAutomapCode(CString& code) { return 0; }
    // The figure list: 1 when confirmed, with the chosen figure (null for none).
    virtual int ChooseFigure(FigInfo** chosen) { return 0; }
    virtual void OpenProgramMenu() {}
    virtual void RunKeyMapAction(int action) {}
    // The store/edit point dialog for a new point with the flags: 1 when the point was stored.
    virtual int EditNewPoint(Pnt& point, int flags) { return 0; }
    // The stored point's "SP" record in the raw file.
    virtual void WriteStorePoint(const Pnt& point) {}
    virtual void RedrawMap() {}

private:
    CString nextId_ = L"1";
    int lineCommand_ = 0;
};
