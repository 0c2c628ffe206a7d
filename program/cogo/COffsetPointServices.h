#pragma once
// What the offset tool bar and the point tool bar need of the main frame, the map's sketch
// layers, the project's points, figures and alignments, the raw file, the station set-up, the
// stake manager and the GNSS receiver. The application installs its own; the defaults stand for
// a program without frame, map, project, instrument or receiver: nothing is drawn, every store
// is refused and every question is left unanswered.
//
// Units: coordinates, stations and lengths in the project's length unit; geodetic heights and
// their deviations handed to the receiver in metres.
#include "platform/framework/CString.h"
#include "shared-library/computation/Pnt.h"

class AlignmentQV;
class CFigures;
class CgPoint;
class CTDSRaw;
class FigInfo;
class G2Base;
class Object;

class COffsetPointServices {
public:
    virtual ~COffsetPointServices() = default;
    static COffsetPointServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(COffsetPointServices* services);

    // The main frame: its UI mode, the map pick receiver (tool state 2) and its end, the prompt
    // over the map.
    virtual int GetUIMode() { return 0; }
    virtual void SetPickReceiver(Object* receiver) {}
    virtual void ClearToolState() {}
    virtual void SetPrompt(const CString& text) {}

    // The map's named sketch layers (keys 0 without a map).
    virtual void ClearSketch(const char* layer) {}
    virtual long OpenSketch(const char* layer) { return 0; }
    virtual long SetLineStyle(long layer, int colourIndex, const char* pattern, int weight) { return 0; }
    virtual void InsertStyledLine(long key, const Pnt& from, const Pnt& to, int colourIndex,
                                  const char* pattern, int weight, int arrow) {}
    virtual void InsertSketchMarker(long key, const Pnt& at, int colourIndex, const char* symbol, double size,
                                    int rim, int rimColour) {}
    virtual void UpdateDisplay() {}
    // The camera onto the point and one zoom step in.
    virtual void ZoomToPoint(const Pnt& at) {}
    // The application's ready flag: map redraws are skipped while it is 0.
    virtual void SetReady(int ready) {}

    // The frame's tools. The offset tool ends (posting the program menu with backToMenu 1), the
    // line selection starts for the requester, the offset tool starts from a point (the line is
    // picked first); the point tool ends; the inverse and drawing tools start at a point.
    virtual void EndOffsetTool(int backToMenu) {}
    virtual void SelectLineFor(Object* requester) {}
    virtual void StartOffsetTool(const CgPoint* point) {}
    virtual void EndPointTool() {}
    virtual void StartInverseTool(CgPoint* from) {}
    virtual void StartDrawTool(const Pnt& at) {}
    // The frame's point browser: the chosen point, null when cancelled.
    virtual CgPoint* BrowsePoint() { return nullptr; }
    // Command 1761 to the measuring bar, as every point-storing path sends it.
    virtual void NotifyMeasuringBar() {}

    // The project: its figure store (null without a project), a new alignment owned by the caller
    // and made current in the document, the point store and the raw file (null without one).
    virtual CFigures* GetFigures() { return nullptr; }
    virtual AlignmentQV* NewAlignment();
    virtual void SetCurrentAlignment(AlignmentQV* alignment) {}
    // The store and edit point dialog on the record (role from the flags): 1 when stored, the
    // record then holding the stored point.
    virtual int EditPoint(Pnt& point, int flags) { return 0; }
    // A new project point without a dialog (no overwriting): 1 when stored.
    virtual int StoreNewPoint(Pnt& point, int role, int dtmAttribute) { return 0; }
    virtual CString GetNextPointId() { return CString(); }
    virtual void SetNextPointId(const CString& stored) {}
    // The point after or before the record's id in point-table order: 1 and the record filled.
    virtual int GetNextPoint(Pnt* point) { return 0; }
    virtual int GetPrevPoint(Pnt* point) { return 0; }
    // Deletes without a question: 1 when deleted.
    virtual int DeletePoint(CgPoint* point) { return 0; }
    virtual CTDSRaw* GetRawFile() { return nullptr; }
    // Whether the point object belongs to the project's point collection (not to a drawing or
    // another collection).
    virtual int IsProjectPoint(const Object* point) { return 0; }
    // The point chooser over the points with a geodetic position, the point preselected: 1 and
    // the chosen point.
    virtual int ChooseGeodeticPoint(CgPoint** point, const CString& title) { return 0; }

    // The current station set-up: 1 when the point is its occupied point, 2 its backsight point,
    // else 0; its reset forgets both points and draws the set-up again.
    virtual int StationRole(const CgPoint* point) { return 0; }
    virtual void ResetStationSetup() {}

    // Staking: the distance meter's measuring mode, the staking-mode menu (0 when cancelled), the
    // start of staking mode and the stake of the point.
    virtual int IsDistoMode() { return 0; }
    virtual int ChooseStakeMode() { return 0; }
    virtual void StartStakeMode() {}
    virtual void StakePoint(const Pnt& point) {}

    // The GNSS manager: whether the seed button is offered (a connected receiver under a profile
    // of type 32 whose option flags hold 4), and the connected receiver's driver (null when none).
    virtual int OffersSeedPosition() { return 0; }
    virtual G2Base* GetConnectedReceiver() { return nullptr; }
};
