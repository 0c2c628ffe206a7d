#pragma once
// The offset tool bar and the point tool bar as the program has them: their main-frame slots and
// the frame, map, project, station set-up, stake manager and receiver they reach.
#include "program/cogo/COffsetPointServices.h"
#include "program/ui/CFrameNeighbourServices.h"

#include <memory>

class CQuovaleApp;
class NDCModel;

class AppOffsetPointServices : public COffsetPointServices {
public:
    explicit AppOffsetPointServices(CQuovaleApp& app) : app_(app) {}

    int GetUIMode() override;
    void SetPickReceiver(Object* receiver) override;
    void ClearToolState() override;
    void SetPrompt(const CString& text) override;

    void ClearSketch(const char* layer) override;
    long OpenSketch(const char* layer) override;
    long SetLineStyle(long layer, int colourIndex, const char* pattern, int weight) override;
    void InsertStyledLine(long key, const Pnt& from, const Pnt& to, int colourIndex, const char* pattern,
                          int weight, int arrow) override;
    void InsertSketchMarker(long key, const Pnt& at, int colourIndex, const char* symbol, double size,
                            int rim, int rimColour) override;
    void UpdateDisplay() override;
    void ZoomToPoint(const Pnt& at) override;
    void SetReady(int ready) override;

    void EndOffsetTool(int backToMenu) override;
    void SelectLineFor(Object* requester) override;
    void StartOffsetTool(const CgPoint* point) override;
    void EndPointTool() override;
    void StartInverseTool(CgPoint* from) override;
    void StartDrawTool(const Pnt& at) override;
    CgPoint* BrowsePoint() override;
    void NotifyMeasuringBar() override;

    CFigures* GetFigures() override;
    void SetCurrentAlignment(AlignmentQV* alignment) override;
    int EditPoint(Pnt& point, int flags) override;
    int StoreNewPoint(Pnt& point, int role, int dtmAttribute) override;
    CString GetNextPointId() override;
    void SetNextPointId(const CString& stored) override;
    int GetNextPoint(Pnt* point) override;
    int GetPrevPoint(Pnt* point) override;
    int DeletePoint(CgPoint* point) override;
    CTDSRaw* GetRawFile() override;
    int IsProjectPoint(const Object* point) override;
    int ChooseGeodeticPoint(CgPoint** point, const CString& title) override;

    int StationRole(const CgPoint* point) override;
    void ResetStationSetup() override;

    int IsDistoMode() override;
    int ChooseStakeMode() override;
    void StartStakeMode() override;
    void StakePoint(const Pnt& point) override;

    int OffersSeedPosition() override;
    G2Base* GetConnectedReceiver() override;

private:
    NDCModel* model() const;

    CQuovaleApp& app_;
};

namespace offsetpointbars {

// The bar of the slot (Offset or PointTool), null for any other slot.
std::unique_ptr<CXGToolbar> Create(MainFrameBar slot);
// False for a slot that is not one of these.
bool Start(MainFrameBar slot, const ToolStart& start);
bool End(MainFrameBar slot);
// The point tool bar follows a point that the stake manager stakes.
void FollowStakedPoint(CgPoint* point);

} // namespace offsetpointbars
