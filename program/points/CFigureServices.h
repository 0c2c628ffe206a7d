#pragma once
// What the figures and the feature-code library need of the application, the job record, the
// point store and the map until those are connected: settings, questions, the point lookup,
// number formats. The defaults let the library run without an application (tests, tools).
#include "platform/framework/CString.h"
#include "platform/framework/GdiTypes.h"

class AutomapCollectionQV;
class CEdFcfDocBase;
class CFigures;
class Pnt;

class CFigureServices {
public:
    virtual ~CFigureServices() = default;

    // The installed services, else the defaults.
    static CFigureServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CFigureServices* services);

    // The feature-code library of the open project; null when there is none.
    virtual CEdFcfDocBase* GetFeatureLibrary() { return nullptr; }
    // The open project's automap collection (the project document's), whose entries own the
    // library's definitions: every edit of a code goes through it and writes the automap file;
    // null without a project.
    virtual AutomapCollectionQV* GetAutomapCollection() { return nullptr; }
    // The figures of the open project; null when there are none.
    virtual CFigures* GetFigures() { return nullptr; }
    // The project point with the id, as a computation point that refers to it; 0 when none.
    virtual int GetPoint(const CString& id, Pnt& point) { return 0; }
    // Brings the stored point's point geometry (1 point, 2 curve) to the value, rewriting its record
    // when it changes.
    virtual void SetPointGeometry(const CString& id, int geometry) {}
    // The code of the stored point with the id; empty when none.
    virtual CString GetPointCode(const CString& id) { return CString(); }
    // The job record's last figure number.
    virtual int GetLastFigureNumber() { return 0; }
    virtual void SetLineCommand(int command) {}
    // An integer program setting (group "SETTINGS" of the program INI file).
    virtual int GetSetting(const CString& key, int fallback) { return fallback; }
    // The project's distance unit code (2 metres).
    virtual int GetDistanceUnits() { return 2; }
    // Whether chains name their points by code and id.
    virtual int UseCodedPointNames() { return 0; }
    // The application's free-memory check for the amount (kilobytes), warning when it is short.
    virtual void CheckFreeMemory(double requiredKB) {}

    virtual void ShowMessage(const CString& title, const CString& text) {}
    // 1 for yes.
    virtual int AskYesNo(const CString& title, const CString& text) { return 0; }

    // Colour i (0 to 254) of the map's palette.
    virtual COLORREF GetPaletteColor(int index);
    // The measuring bar's current code.
    virtual void SetCurrentCode(const CString& code) {}
    // After the library changed: every project point linked again to its code and redrawn.
    virtual void RelinkAndRedrawPoints() {}
    // Rebuilds the current surface when it is shown.
    virtual void UpdateCurrentSurface() {}

    virtual CString FormatLength(double value);
    virtual CString FormatAngle(double degrees);

    // Whether the caller runs on the user-interface thread, which owns the station and area
    // calculators.
    virtual bool OnUiThread();
};
