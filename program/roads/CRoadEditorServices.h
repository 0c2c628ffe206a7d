#pragma once
// What the road editors need around them: the dialog that opened them (the road stakeout settings,
// built later), the station equation dialog, the program setting that turns the following
// elements, and the map's pick tools. The opener's defaults show nothing and save the LandXML
// document after an accepted edit.
#include "platform/framework/CString.h"
#include "shared-library/model/Object.h"

#include <functional>
#include <vector>

class AlignmentQV;
class CAlignEditor;
class CgPoint;
class GradeSurfaceQV;
class CWnd;
class StaEquation;
class StkManager;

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
    // The road template editor closed (result 1 after OK, 0 after Cancel; fromTemplateTool 1). The
    // default saves the template's LandXML document after OK: 1, or 0 when the write failed.
    virtual int OnTemplateEditorClosed(GradeSurfaceQV* roadTemplate, int result, int fromTemplateTool);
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

    // The station equation dialog, modal, on the equation (none for a new one at the internal
    // station): 1 after OK with its values in `values` (internal and ahead station, description,
    // the rest as the equation has them); 0 after Cancel.
    virtual int EditStationEquation(AlignmentQV& alignment, StaEquation* equation, double internalStation,
                                    StaEquation& values);
    // The road tool's roads: every alignment of the project's design data, then those of the
    // background design layers, in one stable order.
    virtual std::vector<AlignmentQV*> CollectRoads();
    // The document's current road (null for none) and the alignment the last map tap hit.
    virtual AlignmentQV* GetCurrentRoad() { return currentRoad_; }
    virtual void SetCurrentRoad(AlignmentQV* road) { currentRoad_ = road; }
    virtual AlignmentQV* GetPickedRoad() { return currentRoad_; }
    // The stake manager's road stakeout: its settings dialog for the road, whether the road can be
    // staked (it says why not) and station/offset stakeout; nothing without a stake manager.
    virtual void ShowRoadSettings(AlignmentQV* road);
    virtual int CanStakeRoad(AlignmentQV* road);
    virtual void StakeRoad(AlignmentQV* road);

    // The alignment is about to be freed: the document forgets it as its current or picked one.
    virtual void ForgetRoad(AlignmentQV* road);
    // The open project's file name (empty without a project) and the run's stake manager (null
    // when there is none).
    virtual CString GetProjectFileName() { return CString(); }
    virtual StkManager* GetStakeManager() { return nullptr; }
    // The map drawn again; the main frame laid out again, and with its program menu resumed.
    virtual void RedrawMap();
    virtual void RestoreLayout();
    // The program settings dialog on its page, closed run when it closes; the default has none
    // to open.
    virtual void ShowProgramSettings(int page, std::function<void()> closed);
    virtual void ResumeProgramMenu();
    // Writes the LandXML document that holds the object to its own file: 1, or when nothing was to
    // be written; 0 when the write failed.
    static int SaveDesignOf(const Object* object);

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

private:
    AlignmentQV* currentRoad_ = nullptr;
};
