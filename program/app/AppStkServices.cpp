/*
 * Answers the stake manager's questions from the application's live objects: the driver, the GNSS
 * manager, the measurement controller, the open document and the main frame. Each is fetched at
 * the moment of the call, and where one of them is absent the answer is 0 or null, or the command
 * is dropped. Point lookups share points(), which follows the current document. Most methods only
 * forward; the receiver position is worked out here, passing from geodetic to grid coordinates,
 * then to project units and through the site transform.
 */
#include "program/app/AppStkServices.h"
#include "program/app/AppOffsetPointTools.h"

#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/calibration/CTransform.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/gnss/G2.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/ui/CFrameNeighbourServices.h"
#include "program/ui/CMainFrame.h"
#include "shared-library/computation/Pnt.h"

namespace {
constexpr int kMetres = 1;
constexpr int kProjectUnit = 0;
} // namespace

UINT AppStkServices::GetInstType() {
    return app_.GetInstType();
}

int AppStkServices::IsConnected() {
    T2* driver = app_.GetT2();
    return driver ? driver->IsConnected() : 0;
}

int AppStkServices::IsDistoMode() {
    T2* driver = app_.GetT2();
    return driver ? driver->IsDistoMode() : 0;
}

int AppStkServices::GetLiveUpdate() {
    T2* driver = app_.GetT2();
    return driver ? driver->GetLiveUpdate() : 0;
}

int AppStkServices::SetLiveUpdate(int on) {
    T2* driver = app_.GetT2();
    return driver ? driver->SetLiveUpdate(on) : 0;
}

void AppStkServices::AttachMeasuringBar() {
    if (T2* driver = app_.GetT2()) CMeasuringBarServices::Current().Attach(*driver);
}

// A null target is refused here, before the measuring bar is asked.
int AppStkServices::ReduceLastReading(Pnt* out) {
    return out ? CMeasuringBarServices::Current().ReduceLastReading(out) : 0;
}

int AppStkServices::IsReceiverActive() {
    G2* gnss = app_.GetG2();
    return gnss ? gnss->IsReceiverActive() : 0;
}

// The target is written only after every step has succeeded, so a result of 0 leaves the caller's
// point as it was.
int AppStkServices::GetGnssPosition(Pnt* out) {
    G2* gnss = app_.GetG2();
    G2Data data;
    // The engine is required as well as a position, since it does the grid conversion below.
    if (!out || !gnss || !gnss->Engine() || gnss->GetPosition(data) != 1) return 0;
    const G2DataPosGeod& g = data.position.geodetic;
    double north = 0, east = 0, elevation = 0;
    // The grid result comes back north first, in metres. Only kFailed stops the calculation; any
    // other result code goes on.
    if (gnss->Engine()->GeodeticToGrid(g.latitude, g.longitude, g.height, &north, &east, &elevation) ==
        CGPSPosition::kFailed)
        return 0;
    // Lengths are converted before the site transform, so the transform works on project units;
    // swapping the two steps would feed it metres.
    const auto* utility = dynamic_cast<const CSurveyUtility*>(app_.UtilBase());
    if (utility) {
        north = utility->ConvertLength(north, kMetres, kProjectUnit);
        east = utility->ConvertLength(east, kMetres, kProjectUnit);
        elevation = utility->ConvertLength(elevation, kMetres, kProjectUnit);
    }
    // East comes first here and in SetCoords, unlike in the grid conversion above. The transform
    // changes the three values in place, and without one they go out as converted.
    if (CTransform* transform = app_.GetTransform()) transform->TransformPoint(east, north, elevation);
    out->SetCoords(east, north, elevation);
    return 1;
}

void AppStkServices::RunInstrumentProfile() {
    CFrameNeighbourServices::Current().RunInstrumentProfile();
}

int AppStkServices::RequireOrientation() {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    return controller ? controller->RequireOrientation(0) : 0;
}

// Hands out a copy, so the caller can change its point without touching the set-up. 1 requires a
// controller, a station in its set-up and a target.
int AppStkServices::GetStationPnt(Pnt* out) {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    const Pnt* station = controller ? controller->GetSetup().GetStationPnt() : nullptr;
    if (!station || !out) return 0;
    *out = *station;
    return 1;
}

int AppStkServices::IsStationPoint(const CString& id) {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    return controller ? controller->IsStationPoint(id) : 0;
}

// Asks for the document on every call, so the point methods follow a change of project without
// being told.
CSvPnts* AppStkServices::points() const {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    return doc ? doc->GetPoints() : nullptr;
}

CgPoint* AppStkServices::GetPoint(const CString& id) {
    CSvPnts* store = points();
    return store ? store->GetPoint(id) : nullptr;
}

int AppStkServices::GetNextPoint(Pnt* pnt) {
    CSvPnts* store = points();
    return store ? store->GetNextPoint(pnt) : 0;
}

int AppStkServices::GetPrevPoint(Pnt* pnt) {
    CSvPnts* store = points();
    return store ? store->GetPrevPoint(pnt) : 0;
}

CgPoint* AppStkServices::GetLastPoint() {
    CSvPnts* store = points();
    return store ? store->GetLastPoint() : nullptr;
}

CgPoint* AppStkServices::FindNearestPoint(double north, double east, const CString& exclude) {
    CSvPnts* store = points();
    return store ? store->FindNearestPoint(north, east, exclude, 0, 1) : nullptr;
}

StakingListQV* AppStkServices::GetStakingList() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    return doc ? doc->GetStakingList() : nullptr;
}

void AppStkServices::ActivateStakePoint(const Pnt* point) {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ActivateStakePoint(1, point);
}

void AppStkServices::ActivateStakeBar(const Pnt* point) {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ActivateStakeBar(1, nullptr, point, nullptr);
}

CTDSRaw* AppStkServices::GetRawFile() {
    return app_.GetRawFile();
}

CgPoint* AppStkServices::SelectPointFromTable() {
    CMainFrame* frame = CMainFrame::Instance();
    return frame ? frame->DBFBrowseSelect(0) : nullptr;
}

void AppStkServices::SetPointToolPoint(CgPoint* point) {
    offsetpointbars::FollowStakedPoint(point);
}
