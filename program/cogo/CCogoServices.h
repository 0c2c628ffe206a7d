#pragma once
// What the line measurement dialogs and the inverse, baseline and invert tools need of the
// instrument, the station set-up, the point store, the raw file, the COGO history and the map.
// The application installs its own; until then (and in tests) there is no instrument, set-up,
// project or map: nothing reduces, every store is refused and the map calls do nothing.
//
// Units: angles in decimal degrees, coordinates and lengths in the project's length unit, the
// instrument height in metres.
#include "platform/framework/CString.h"

#include <vector>

class CAreaCalcDlg;
class CFigures;
class CgPoint;
class CTDSRaw;
class CWnd;
class FeatureControl;
class FigInfo;
class SegmentPnt;
class Object;
class Pnt;
class Shot;

class CCogoServices {
public:
    virtual ~CCogoServices() = default;
    static CCogoServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CCogoServices* services);

    // The observation reduced with the controller's set-up in force, not kept: 1 when reduced.
    virtual int ReduceObservation(const Shot& shot, Pnt* out) { return 0; }
    // The driver's instrument height (metres).
    virtual double GetInstrumentHeight() { return 0.0; }
    // The occupied point and the orientation (backsight azimuth less its circle reading) of the
    // set-up in force: 1 when there is a station.
    virtual int GetStation(Pnt* station, double* orientation) { return 0; }
    // The measuring bar's line-offset measuring kind: 24 angles and distance, 17 angles only.
    virtual void SetLineOffsetKind(int kind) {}
    // The store point dialog through the averaging store with the flags and title: 1 stored (the
    // point then bears its id and description), -1 without a project, else not stored.
    virtual int StorePoint(Pnt& point, int flags, const CString& title) { return 0; }
    virtual CTDSRaw* GetRawFile() { return nullptr; }
    virtual void AppendCogoHistory(const CString& text) {}
    // The text viewer on a report, without saving.
    virtual void ShowReport(const CString& title, const CString& text) {}
    // The measurement controller's "UseAssistantOnOpen" and the flag that the station set-up has
    // been dealt with.
    virtual int GetUseAssistantOnOpen() { return 0; }
    virtual void SetSetupDealtWith() {}

    // The map: the prompt, the construction layer (sub-layer 0 all, 1 the first), markers by
    // kind, the map's pick state with its listener, the frame's UI mode and the redraw.
    virtual void SetPrompt(const CString& text) {}
    virtual void ClearConstructionLines(int sublayer) {}
    virtual void DrawConstructionLine(const Pnt& a, const Pnt& b, int colourIndex, int type, int sublayer) {}
    virtual void ClearMarkers(int kind) {}
    virtual void InsertMarker(const Pnt& at, int bitmap, int kind) {}
    virtual void SetToolState(int state, Object* listener) {}
    virtual void ClearToolState() {}
    virtual int GetUIMode() { return 0; }
    virtual void UpdateDisplay() {}
    // The inverse sketch: emptied; a ring marker; a leg (kind 1 line, 2/3 arc about the centre
    // clockwise/counter-clockwise, 4 arc through the point on it).
    virtual void ClearSketch() {}
    virtual void SketchMarker(const Pnt& at, int colourIndex) {}
    virtual void SketchLeg(int kind, CgPoint* from, CgPoint* to, CgPoint* third, int colourIndex, int arrow) {
    }

    // Arcs of the construction layer (about a centre, or through a point on them) and a marker
    // with a label.
    virtual void DrawConstructionArc(const Pnt& start, const Pnt& centre, const Pnt& end, int longArc,
                                     int colourIndex, int type, int sublayer) {}
    virtual void DrawConstructionArc3Pt(const Pnt& start, const Pnt& onArc, const Pnt& end, int colourIndex,
                                        int type, int sublayer) {}
    virtual void InsertLabelledMarker(const Pnt& at, int bitmap, int kind, const CString& label) {}

    // The main frame's tools that the map tools start and end: start 1 or 0, with the tool's item.
    enum class Tool { Area, WorkerView, MapTool, LineCommand, LinePartition, Offset, Draw, StakeLineBar };
    virtual void ActivateTool(Tool tool, int start, const void* item) {}
    // Command 2589 to the main window: the program's menus come back.
    virtual void PostProgramMenu() {}
    // The area dialog the application keeps, made on first use; null without an application.
    virtual CAreaCalcDlg* GetAreaCalcDlg() { return nullptr; }

    // The instrument for the map tool's turn-to: its type (2 total station, 256 distance meter, 4,
    // 16 and 32 GNSS), whether it can turn now (turn command, connected, oriented), the target and
    // instrument heights (metres), the set-up's backsight circle reading and azimuth (degrees), and
    // the turn itself.
    virtual int GetInstrumentType() { return 0; }
    virtual int CanTurnTo() { return 0; }
    virtual double GetTargetHeight() { return 0.0; }
    virtual int GetBacksight(Pnt* station, double* circle, double* azimuth) { return 0; }
    virtual int TurnToAngles(double horizontal, double zenith) { return 0; }
    // A laser distance meter in use and connected.
    virtual int IsDistoInUse() { return 0; }

    // The project's figure store (null without a project), the measuring bar's current feature and
    // line command, and the figure commands that reach other subsystems.
    virtual CFigures* GetFigures() { return nullptr; }
    virtual FeatureControl* GetCurrentFeature() { return nullptr; }
    virtual void SetLineCommand(int command) {}
    virtual void ContinueFigure(FigInfo* figure) {}
    virtual void ConvertDrawingFigure(FigInfo* figure) {}
    // The line becomes the select-line bar's chosen line and is staked: the stake bar at the node
    // for a distance meter in use, else the line stakeout.
    virtual void StakeFigure(FigInfo* figure, SegmentPnt* node) {}
    // The next point name offered by the measurement controller, and its move on from a stored name.
    virtual CString GetNextPointId() { return CString(); }
    virtual void SetNextPointId(const CString& stored) {}
    // The line partition's sketch layer: emptied, or the segment dashed with its arrow and a marker
    // on every division point.
    virtual void ClearPartitionPreview() {}
    virtual void DrawPartitionPreview(SegmentPnt* segment, const std::vector<Pnt>& marks) {}
    // Stores a computed point as a new project point (no overwriting, role user entered, no DTM): 1.
    virtual int StoreNewPoint(Pnt& point) { return 0; }

    // The tools' ends: the inverse (through the main frame, which hands its result back), the
    // baseline and the invert tool.
    virtual void EndInverseTool() {}
    virtual void EndBaselineTool() {}
    virtual void EndInvertTool() {}
    // The point-selection tool with the prompt and callback (code 2382 picked, 2383 given up);
    // start 0 ends it.
    virtual void SelectPoint(int start, const CString& prompt, const CString& current,
                             void (*callback)(int, CgPoint*)) {}
};
