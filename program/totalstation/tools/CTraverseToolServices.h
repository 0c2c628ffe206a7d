#pragma once
// What the traverse definition, the closure report and the traverse and offset intersection bars
// need of the application: the measurement controller's status record and set-up in force, the
// project's points and raw file, the map's sketches, construction lines and markers, the main
// frame's pick tools and bars, the store point dialog and the calculation history. The defaults
// stand for a program with no project, no set-up and no map: nothing is drawn, every store is
// cancelled and the status record is one kept here. The application installs its own.
//
// Units: coordinates in the project's length unit.
#include "platform/framework/CString.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/TscStat.h"

#include <functional>

class COrientate;
class CTDSRaw;
class CWnd;
class Shot;
struct structOrientate;
class CgPoint;
class Object;

class CTraverseToolServices {
public:
    // What a map pick tool hands back: the command (2382 a point was picked) and the point.
    using PickCallback = std::function<void(int code, CgPoint* point)>;

    virtual ~CTraverseToolServices() = default;
    static CTraverseToolServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CTraverseToolServices* services);

    virtual TscStat& GetState() { return state_; }
    // A copy of the measurement controller's set-up in force; 0 when there is no controller.
    virtual int GetSetup(COrientate& setup) { return 0; }

    virtual CgPoint* GetPoint(const CString& id) { return nullptr; }
    // Every project point in the point collection's order.
    virtual void ForEachPoint(const std::function<void(CgPoint&)>& visit) {}
    virtual CTDSRaw* GetRawFile() { return nullptr; }
    // The store point dialog on the point with the flags: 1 stored (the point then names the
    // project point), else not stored.
    virtual int EditPoint(Pnt& point, int flags) { return 0; }
    virtual void AppendCogoHistory(const CString& text) {}

    // The map: construction lines (type and sub-layer as the map counts them), sketch layers,
    // the work-area markers of a kind, the redraw.
    virtual void DrawConstructionLine(const Pnt& from, const Pnt& to, int type, int sublayer) {}
    virtual void ClearConstructionLines(int sublayer) {}
    virtual void ClearAllConstructionLines() {}
    virtual void ClearSketch(const char* name) {}
    virtual void OpenSketch(const char* name) {}
    // In the sketch opened last: a ring marker, a dashed line ("----", weight 1), a dashed
    // circle.
    virtual void SketchMarker(const Pnt& at, int colourIndex, int size) {}
    virtual void SketchLine(const Pnt& from, const Pnt& to, int colourIndex, int arrow) {}
    virtual void SketchCircle(const Pnt& centre, double radius) {}
    virtual void InsertMarker(const Pnt& at, int image, int kind, const CString& label) {}
    virtual void ClearMarkers(int kind) {}
    virtual void UpdateDisplay() {}

    // The main frame: the prompt over the map, the pick state with its receiver, the point
    // selection bar, its UI mode and orientation, the view control, the ends of the bars and the
    // program menu.
    virtual void SetPromptText(const CString& text) {}
    virtual void SetToolState(int state, Object* receiver) {}
    virtual void ClearToolState() {}
    virtual void SelectPointInMap(const CString& prompt, const CString& id, PickCallback callback) {}
    virtual void EndPointSelection() {}
    virtual int GetUIMode() { return 0; }
    virtual int IsLandscapeScreen() { return 0; }
    virtual void ShowViewControl() {}
    virtual void EndTraverseTool() {}
    virtual void EndOffsetIntersection() {}
    virtual void PostProgramMenu() {}

    // The resection, reference line and trilateration tools.
    // In the sketch opened last: a line in the pattern ("----", "- - "), weight 1.
    virtual void SketchPatternLine(const Pnt& from, const Pnt& to, int colourIndex, const char* pattern,
                                   int arrow) {}
    // The measurement controller's next point id (empty without one).
    virtual CString GetNextPointId() { return CString(); }
    // The point stored as a new calculated project point without DTM attribute, and the
    // controller's next id moved on past its id: 1 when stored.
    virtual int StoreCalculatedPoint(Pnt& point) { return 0; }
    // The backsight of a set-up made here judged and applied: 1 applied, 0 cancelled, 2 any other
    // ending.
    virtual int ShowBacksightResult(const structOrientate& record, const Shot& shot) { return 0; }
    // The set-up in force becomes this one, is written to the raw file and drawn.
    virtual void ApplySetup(const COrientate& setup) {}
    // The application's set-up-assistant mark when the controller uses the assistant on opening.
    virtual void MarkAssistantDone() {}
    // The instrument height (project unit) handed to the driver; the driver's value read back.
    virtual double SendInstrumentHeight(double height) { return height; }
    // The measuring bar: back to its last plain mode, and the frame's bar shown or hidden.
    virtual void ResetMeasuringMode() {}
    virtual void ShowMeasuringBar(int show) {}
    // The main frame: the resection tool ended, the view control shown or hidden, and the worker
    // bar run for a hidden dialog until the user returns to it.
    virtual void EndResectionTool() {}
    virtual void SetViewControl(int show) {}
    virtual void RunWorkerTool(CWnd* dialog) {}

private:
    TscStat state_;
};
