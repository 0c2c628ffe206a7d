#pragma once
// What the road editors need around them: the dialog that opened them (the road stakeout settings,
// built later), the element editors that come later (line, spiral, spiral-curve-spiral, station
// equation), the program setting that turns the following elements, and the map's pick tools.
// The defaults open nothing, change nothing and save the LandXML document after an accepted edit.
#include "platform/framework/CString.h"
#include "shared-library/model/Object.h"

class AlignmentQV;
class CAlignEditor;
class CgPoint;
class CWnd;
class CurveQV;
class LineQV;
class SpiralQV;
class StaEquation;

// The opener of the alignment and profile editors.
class CRoadEditorOwner {
public:
    virtual ~CRoadEditorOwner() = default;
    // Shows the opener again; the default has nothing to show.
    virtual void ShowOwner() {}
    // An edit of the alignment (or of one of its profiles) ended: result 1 after OK, 0 after
    // Cancel. The default saves the alignment's LandXML document after OK; 1 when nothing was to
    // be saved or the file was written, 0 when the write failed.
    virtual int Refresh(AlignmentQV* alignment, int result);
};

// A requester of the map's line-pick tool: the frame hands it the picked figure.
class CPickedLineReceiver : public Object {
public:
    CPickedLineReceiver() : Object(nullptr) {}
    void toXml(FStream&) const override {}
    // figure: the picked FigInfo, or null when the pick ended without a line.
    virtual void OnLinePicked(void* figure) = 0;
};

class CRoadEditorServices {
public:
    using PointPicked = void (*)(int code, CgPoint* point);

    virtual ~CRoadEditorServices() = default;
    static CRoadEditorServices& Current();
    // Null puts the defaults back; the caller keeps ownership.
    static void Install(CRoadEditorServices* services);

    // The element editors: 1 when the editor opened (it reports back through
    // CAlignEditor::OnElementEdited); the defaults open nothing (0).
    virtual int EditLine(LineQV& line, AlignmentQV& alignment, CAlignEditor& editor) { return 0; }
    virtual int EditSpiral(SpiralQV& spiral, AlignmentQV& alignment, CAlignEditor& editor) { return 0; }
    virtual int EditSpiralCurveSpiral(SpiralQV& first, CurveQV& curve, SpiralQV& second,
                                      AlignmentQV& alignment, CAlignEditor& editor) {
        return 0;
    }
    // The station equation dialog, modal: 1 after OK with its values in `values` (internal and
    // ahead station, description); the default is cancelled (0).
    virtual int EditStationEquation(AlignmentQV& alignment, StaEquation* equation, double internalStation,
                                    StaEquation& values) {
        return 0;
    }
    // "DynamicHorizontal": 1 turns the elements after an edited one with it.
    virtual int DynamicHorizontal() { return 1; }

    // The main frame's pick tools: start 1 starts, 0 ends; the defaults do nothing.
    virtual void SelectPoint(int start, const CString& prompt, PointPicked callback);
    virtual void SelectLine(int start, CPickedLineReceiver* requester);
    // The worker tool bar that shows the dialog again when it ends.
    virtual void StartWorkerTool(CWnd* dialog);
    // The project point of that name, or null; the project keeps it.
    virtual CgPoint* FindPoint(const CString& name);
    // The store point dialog for a new point at the position (grid metres), with type flag 2.
    virtual int StorePoint(double easting, double northing, double elevation);
};
