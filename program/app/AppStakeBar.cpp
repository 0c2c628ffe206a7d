/*
 * Connects the stake bar with the rest of the program in both directions. Outward, the bar's
 * requests go to the total-station driver, the map view and model, the observation and measuring
 * bars and the main frame; each target is fetched at the moment of the call, and a missing one
 * gives a neutral result. Inward, job starts and ends, instrument shots and satellite positions
 * are handed to the one current bar instance. The only state kept between calls is the key of the
 * open sketch, which must be opened before the drawing calls have any effect.
 */
#include "program/app/AppStakeBar.h"

#include "program/app/AppFrameNeighbours.h"
#include "program/app/AppG2Services.h"
#include "program/app/AppLayerServices.h"
#include "program/app/AppParcels.h"
#include "program/app/AppT2Services.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CQuovaleView.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/gnssdata/G2Data.h"
#include "program/map/CNDCControl.h"
#include "program/map/CSelectPointToolbar.h"
#include "program/measure/COrientate.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/stakeout/CStakeBar.h"
#include "program/stakeout/StkManager.h"
#include "program/stakeout/StkServices.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/screens/CObservationToolbar.h"
#include "program/totalstation/screens/CT2DialogBar.h"
#include "program/ui/CFrameNeighbourServices.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/CMenuApp.h"
#include "program/ui/CPrompt.h"
#include "program/ui/CTextDlg.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CgPoint.h"

namespace {

// Opening and clearing must use the same name, since the model finds the sketch by it.
constexpr const char* kSketch = "staking";
constexpr int kAngleKind = 2; // angles only
constexpr int kInstrumentHeight = 4;
constexpr int kSettingsStakeoutPage = 1;
constexpr int kLineColour = 5, kFaceColour = 3, kMarkerColour = 1, kContrastColour = 7;

CStakeBar* bar() {
    return CStakeBar::Instance();
}

CMainFrame* frame() {
    return CMainFrame::Instance();
}

// Gives the application's own conversion utility, or a default-constructed one when there is no
// application or its utility is of another type. The fallback is static, so the returned reference
// stays valid after the call.
CSurveyUtility& utility() {
    static CSurveyUtility defaults;
    CQVBaseApp* app = CQVBaseApp::Current();
    auto* own = app ? dynamic_cast<CSurveyUtility*>(app->UtilBase()) : nullptr;
    return own ? *own : defaults;
}

} // namespace

int AppStakeBarServices::HasAnglePollCommand() {
    T2* driver = app_.GetT2();
    return driver ? driver->HasAnglePollCommand() : 0;
}

int AppStakeBarServices::HasMeasureModeCommands() {
    T2* driver = app_.GetT2();
    return driver ? driver->HasMeasureModeCommands() : 0;
}

int AppStakeBarServices::IsTrackingMeasureMode() {
    T2* driver = app_.GetT2();
    return driver && driver->GetMeasureMode() == 1 ? 1 : 0;
}

// A missing driver gives -1.0 here, not the 0.0 of the other numeric queries, so it can be told
// from a tolerance of zero.
double AppStakeBarServices::GetAngleTolerance() {
    T2* driver = app_.GetT2();
    return driver ? driver->GetTolHorzAngle() : -1.0;
}

double AppStakeBarServices::GetTargetHeight(int kind) {
    T2* driver = app_.GetT2();
    return driver ? driver->GetTargetHeight(kind) : 0.0;
}

// Both outputs are written only when a set-up is in force; on a return of 0 they keep the caller's
// values.
int AppStakeBarServices::GetBacksight(double* circle, double* azimuth) {
    COrientate setup;
    if (!CT2Services::Current().GetSetupInForce(setup)) return 0;
    *circle = setup.GetBacksightCircle();
    *azimuth = setup.m_backsightAzimuth;
    return 1;
}

// Without a driver the result is 0 and status is left as the caller had it, so it must be
// initialised before the call.
int AppStakeBarServices::TurnToAngles(double hz, double zenith, int* status) {
    T2* driver = app_.GetT2();
    return driver ? driver->TurnToAngles(hz, zenith, 1, nullptr, status) : 0;
}

// The driver's error code ends in a local variable. The caller learns of a failure from the return
// value alone.
int AppStakeBarServices::MeasureAngles(Shot* out) {
    T2* driver = app_.GetT2();
    int error = 0;
    return driver ? driver->Measure(out, kAngleKind, nullptr, &error, 0) : 0;
}

int AppStakeBarServices::ReduceObservation(const Shot& shot, Pnt* out) {
    T2* driver = app_.GetT2();
    return driver ? driver->ReduceObservation(shot, out, 0, nullptr) : 0;
}

int AppStakeBarServices::GetTargetProtocol() {
    T2* driver = app_.GetT2();
    return driver ? driver->GetTargetProtocol() : 0;
}

void AppStakeBarServices::SetMeasuringMode(int code) {
    if (CT2DialogBar* measuring = CT2DialogBar::Instance()) measuring->SetMode(code);
}

void AppStakeBarServices::ResetMeasuringMode() {
    if (CT2DialogBar* measuring = CT2DialogBar::Instance()) measuring->ResetMode();
}

void AppStakeBarServices::SetGnssStatus(UINT heading, UINT message) {
    if (CT2DialogBar* measuring = CT2DialogBar::Instance())
        measuring->SetGnssStatus(CLoadStr(heading), CLoadStr(message), 0, 0);
}

// The last two arguments are the source and target units: 0 is the project's unit and 1 is metres.
// MetresToProject swaps them, so the pair must stay mirrored for a length to survive the round
// trip.
double AppStakeBarServices::ProjectToMetres(double length) {
    return utility().ConvertLength(length, 0, 1);
}

double AppStakeBarServices::MetresToProject(double length) {
    return utility().ConvertLength(length, 1, 0);
}

int AppStakeBarServices::IsSouthAzimuth() {
    return utility().GetDirection(0) == 1 ? 1 : 0;
}

std::string AppStakeBarServices::GetCurrentSurfaceName() {
    return app_.GetCurrentSurface().utf8();
}

CString AppStakeBarServices::GetCurrentSurfaceLabel() {
    return app_.GetCurrentSurface();
}

void AppStakeBarServices::PlaySound(int kind) {
    app_.playSound(kind);
}

// An empty label is passed as a null pointer, so the view receives either a real text or none.
void AppStakeBarServices::SetViewRotation(double azimuth, const CString& label) {
    if (NDCView* view = app_.GetNDCView())
        view->SetMapRotation(azimuth, label.IsEmpty() ? nullptr : label.GetString());
}

void AppStakeBarServices::UpdateDisplay() {
    if (NDCView* view = app_.GetNDCView()) view->UpdateDisplay(0);
}

// The camera call delivers field size and target together; this method keeps the size and drops
// the target, and GetCameraCentre does the reverse. Neither writes its outputs when there is no
// map view.
int AppStakeBarServices::GetCameraField(double* width, double* height) {
    NDCView* view = app_.GetNDCView();
    if (!view) return 0;
    float w = 0, h = 0;
    plg::Point target{};
    view->GetCameraState(w, h, target);
    *width = w;
    *height = h;
    return 1;
}

int AppStakeBarServices::GetCameraCentre(Pnt* centre) {
    NDCView* view = app_.GetNDCView();
    if (!view) return 0;
    float w = 0, h = 0;
    plg::Point target{};
    view->GetCameraState(w, h, target);
    centre->SetCoords(target.x, target.y, target.z);
    return 1;
}

void AppStakeBarServices::SetPromptText(const CString& text) {
    if (NDCView* view = app_.GetNDCView()) view->SetPromptText(text.GetString(), 0);
}

void AppStakeBarServices::SetColorMode(int mode) {
    CFrameNeighbourServices::Current().SetColorMode(mode);
}

// Only the value 1 has an effect, the same one as ForceMapUpdate. Any other value is ignored and
// does not take an earlier request back.
void AppStakeBarServices::SetMapReady(int ready) {
    if (NDCView* view = app_.GetNDCView(); view && ready == 1) view->SetArrowForce(1);
}

void AppStakeBarServices::ResetArrow() {
    if (NDCView* view = app_.GetNDCView()) view->RefreshArrow();
}

void AppStakeBarServices::SaveZoomHistory() {
    if (CQuovaleView* view = CQuovaleView::Instance()) view->ZoomHistory(1);
}

void AppStakeBarServices::PanToPoint(const Pnt& point) {
    if (NDCView* view = app_.GetNDCView()) view->PanToPoint(point, 0);
}

void AppStakeBarServices::ZoomToPoints(const Pnt& a, const Pnt& b, double margin) {
    if (NDCView* view = app_.GetNDCView()) view->ZoomToPoints(a, b, margin);
}

// The key is zeroed even when there is no model, so later drawing calls are skipped until
// OpenSketch supplies a new one.
void AppStakeBarServices::ClearSketch() {
    if (NDCModel* model = app_.GetNDCModel()) model->ClearSketch(kSketch);
    sketch_ = 0;
}

// The key stored here is the one the marker, line and circle calls draw into. They test both the
// model and the key, so drawing before this call does nothing.
void AppStakeBarServices::OpenSketch() {
    if (NDCModel* model = app_.GetNDCModel()) sketch_ = model->OpenSketch(kSketch);
}

// Any non-zero contrast is passed on as 1; the contrast colour is handed over in either case.
void AppStakeBarServices::SketchMarker(const Pnt& at, int size, int contrast) {
    NDCModel* model = app_.GetNDCModel();
    if (model && sketch_)
        model->InsertSketchMarker(sketch_, &at, kMarkerColour, NDCModel::kRingMarker, size, contrast ? 1 : 0,
                                  kContrastColour);
}

void AppStakeBarServices::SketchLine(const Pnt& a, const Pnt& b, const char* pattern, int weight) {
    NDCModel* model = app_.GetNDCModel();
    if (model && sketch_) model->InsertStyledLine(sketch_, &a, &b, kMarkerColour, pattern, weight, 0);
}

void AppStakeBarServices::SketchCircle(const Pnt& centre, double radius, int filled) {
    NDCModel* model = app_.GetNDCModel();
    if (model && sketch_)
        model->InsertSketchCircle(sketch_, &centre, radius, kLineColour, "----", 1, kFaceColour, filled);
}

void AppStakeBarServices::ShowStakeRows(int on, int rows) {
    CObservationToolbar* observation = CObservationToolbar::Instance();
    if (!observation) return;
    // Rows need the bar to know its instrument family, which its first reading would tell it.
    if (on == 1 && observation->GetInstrumentKind() == 0) {
        // Types 4, 16 and 32 select the satellite family and every other type the total station:
        // type 16 gives kGnss, type 2 gives kTotalStation. This is done only while the kind is
        // still 0, so a family already set by a reading is not overwritten.
        const UINT type = StkServices::Current().GetInstType();
        const bool gnss = type == 4 || type == 16 || type == 32;
        observation->SetInstrumentKind(gnss ? CObservationToolbar::kGnss
                                            : CObservationToolbar::kTotalStation);
    }
    observation->SetStakeoutMode(on, rows);
}

// Turns one row of three columns into the separate label, value and colour arrays the tool bar
// takes. Column order must be the same in all three, or a value would appear under another's
// label.
void AppStakeBarServices::SetStakeRow(int index, const StakeValueRow& row) {
    CObservationToolbar* observation = CObservationToolbar::Instance();
    if (!observation) return;
    const CObservationPages::Texts labels{row.labels[0], row.labels[1], row.labels[2]};
    const CObservationPages::Texts values{row.values[0], row.values[1], row.values[2]};
    const CObservationPages::Colours colours{row.colours[0], row.colours[1], row.colours[2]};
    observation->SetStakeoutValues(index, labels, values, colours, 1);
}

int AppStakeBarServices::IsObservationToolbarShown() {
    return CMainFrameServices::Current().GetObservationBar();
}

void AppStakeBarServices::ShowObservationToolbar(int show) {
    if (CMainFrame* f = frame()) f->ShowObservationToolbar(show);
}

// Ends a job through the same frame activation that belongs to its kind, with 0 as the first
// argument. Station-offset and alignment jobs share one activation, and any kind not listed is
// ended as a point job.
void AppStakeBarServices::EndStakeState(int finishKind) {
    CMainFrame* f = frame();
    if (!f) return;
    switch (finishKind) {
    case CStakeBar::kFinishStationOffset:
    case CStakeBar::kAlignment:
        f->ActivateStakeBar(0, nullptr, nullptr, nullptr);
        return;
    case CStakeBar::kArea:
        f->ActivateStakeSurface(0);
        return;
    case CStakeBar::kElevation:
        f->ActivateStakeHeight(0, 0.0);
        return;
    default:
        f->ActivateStakePoint(0, nullptr);
    }
}

plg::Key AppStakeBarServices::ShowSectionView(int on) {
    CMainFrame* f = frame();
    return f ? f->ShowSectionView(on) : 0;
}

// Acts only if the preview's window is still the segment the caller holds. A key from a closed or
// replaced preview is ignored, so another view is not reframed by mistake.
void AppStakeBarServices::FrameSectionView(plg::Key segment, double minOffset, double maxOffset,
                                           double minElev, double maxElev, double margin, int stretched) {
    CNDCControl* preview = parcelbars::SectionPreview();
    if (!preview || preview->GetWindowKey() != segment) return;
    preview->SetViewWindow(minOffset, maxOffset, minElev, maxElev, margin, stretched);
    preview->Redraw();
}

void AppStakeBarServices::ShowButtonMenu() {
    if (CMenuApp* menus = app_.GetMenuApp()) menus->Run();
}

namespace {

// Plain function handed to the frame as the pick callback, so it has no object to work on and
// looks up frame and bar again when the pick ends. The tool is closed before the bar is told; in
// the other order, a new pick begun by the bar's reaction would be closed at once. Any code other
// than kChosen reaches the bar as a null point, which tells it that nothing was picked.
void onStakePointPicked(int code, CgPoint* point) {
    if (CMainFrame* f = frame()) f->ActivateSelectPointTool(0, nullptr, nullptr, nullptr, 0, nullptr, 0);
    if (CStakeBar* bar = CStakeBar::Instance())
        bar->OnMapPointPicked(code == CSelectPointToolbar::kChosen ? point : nullptr);
}

} // namespace

void AppStakeBarServices::StartPointPick() {
    if (CMainFrame* f = frame())
        f->ActivateSelectPointTool(1, nullptr, nullptr, &onStakePointPicked, 0, nullptr, 0);
}

double AppStakeBarServices::GetTargetConstant() {
    T2* driver = app_.GetT2();
    return driver ? driver->GetPrismOffset(T2::kOtherTarget) : 0.0;
}

// A driver can be present without a profile, so both are tested before the target data is read.
int AppStakeBarServices::IsAutoLoc() {
    T2* driver = app_.GetT2();
    CProfileT2* profile = driver ? driver->GetTSProfile() : nullptr;
    return profile ? profile->GetTHData().GetAutoLoc(1) : 0;
}

double AppStakeBarServices::GetCoordinatesOriented() {
    return app_.Settings().coordinatesOriented;
}

void AppStakeBarServices::ReportDriverError(int code) {
    if (CT2DialogBar* measuring = CT2DialogBar::Instance()) measuring->ReportMeasureResult(nullptr, 0, code);
}

void AppStakeBarServices::ForceMapUpdate() {
    if (NDCView* view = app_.GetNDCView()) view->SetArrowForce(1);
}

// Finds the point by the name the frame currently holds. No frame, no document, an empty name or
// an unknown point gives 0 and leaves the output alone.
int AppStakeBarServices::GetFramePoint(Pnt* out) {
    CMainFrame* f = frame();
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    if (!f || !doc || f->GetCurrentPointName().IsEmpty()) return 0;
    CgPoint* point = StkServices::Current().GetPoint(f->GetCurrentPointName());
    if (!point) return 0;
    point->getPnt(out);
    return 1;
}

void AppStakeBarServices::ShowSettings() {
    app_.ShowSettingsDlg(kSettingsStakeoutPage);
}

// Uses each entry's position as its menu id, so the result is an index into the list. With three
// entries the ids are 0, 1 and 2, and picking the second returns 1. Leaving without a pick, or an
// id outside the list, returns -1.
int AppStakeBarServices::RunMenu(UINT title, const std::vector<CString>& entries) {
    CMenu1Dlg menu;
    menu.SetTitle(CLoadStr(title));
    for (size_t i = 0; i < entries.size(); ++i)
        menu.AddItem(entries[i], int(i), 0, 0, 1);
    if (menu.Run(0) != CMenu1Dlg::kPicked) return -1;
    const int picked = menu.GetSelectedId();
    return picked >= 0 && picked < int(entries.size()) ? picked : -1;
}

void AppStakeBarServices::ShowMessage(UINT title, UINT text) {
    CPrompt box{CString(CLoadStr(title))};
    box.ShowMessage(CLoadStr(text));
}

void AppStakeBarServices::ShowText(UINT title, const CString& text) {
    CTextDlg viewer;
    viewer.Run(CLoadStr(title), text, 0, CString());
}

std::unique_ptr<CXGToolbar> AppStakeBarServices::CreateBar() {
    return std::make_unique<CStakeBar>();
}

// Starts the job described by the generic start record. The record's pointers are untyped and cast
// without a check: item must be a point, item2 an alignment and item3, for option 1, the reference
// logic. A starter that fills them differently causes undefined behaviour. Without a bar the
// request is dropped.
void AppStakeBarServices::StartTool(const ToolStart& start) {
    CStakeBar* b = bar();
    if (!b) return;
    auto* alignment = static_cast<AlignmentQV*>(const_cast<void*>(start.item2));
    const auto* point = static_cast<const Pnt*>(start.item);
    switch (start.extra) {
    case kStakeKindSurface:
        b->StakeArea();
        return;
    case kStakeKindHeight:
        b->StakeElevation(start.value);
        return;
    case kStakeKindLine:
        if (alignment) b->StakeAlignment(alignment, -1, 1, 0);
        return;
    case kStakeKindStationOffset: {
        // The design point's station and offset on the alignment it was given on.
        double station = alignment ? alignment->m_workValues[2] : 0.0, offset = 0.0;
        // Option 1 means the caller has already worked out station and offset. They are passed on
        // unchanged with the reference logic, and the point is not projected again.
        if (start.option == 1) {
            auto* logic = static_cast<CAlignStakeRefLogic*>(const_cast<void*>(start.item3));
            const int fromLineDlg = start.text2 == L"record" ? 1 : 0;
            b->StakeStationOffset(alignment, point, fromLineDlg, start.value, start.value2, logic);
            return;
        }
        // With both line and point, the projection replaces the defaults for station and offset.
        // With a line alone, the whole alignment is staked, with 0 as third argument where the
        // line kind passes 1. With a point alone, the job starts with a null alignment and zero
        // for both values.
        if (alignment && point) alignment->PointToStationOffset(*point, &station, &offset);
        if (alignment && !point) return b->StakeAlignment(alignment, -1, 0, 0);
        b->StakeStationOffset(alignment, point, 0, station, offset, nullptr);
        return;
    }
    default:
        // Every other kind is a point job; without a point nothing is started.
        if (point) b->StakePoint(point);
    }
}

// A kind of 0 means no job is running, and ending is then skipped. This path passes 0 to EndStake,
// while EndStaking passes 1.
void AppStakeBarServices::EndTool() {
    if (CStakeBar* b = bar(); b && b->m_nStakeKind != 0) b->EndStake(0);
}

void AppStakeBarServices::OnObservation(const Shot& shot) {
    if (CStakeBar* b = bar()) b->OnInstrumentObservation(shot);
}

void AppStakeBarServices::OnPosition(double northing, double easting, double elevation) {
    if (CStakeBar* b = bar()) b->ComputeSolution(northing, easting, elevation, 0.0, 0.0);
}

// The neighbours of the frame, the map view, the measuring bar, the total-station driver and the
// GNSS fan-out reach the bar here.

void AppFrameNeighbours::UpdateStakeBar(const Shot& shot) {
    AppStakeBarServices::OnObservation(shot);
}

void AppFrameNeighbours::PanToPoint(const Pnt& point) {
    if (NDCView* view = app_.GetNDCView()) view->PanToPoint(point, 0);
}

// Expects exactly this order in the array; nothing here checks it.
void AppFrameNeighbours::UpdateTrack(const double values[5]) {
    // Northing, easting, elevation, speed and the azimuth of the movement.
    if (NDCView* view = app_.GetNDCView())
        view->UpdateArrowFromInstrument(values[0], values[1], values[2], values[3], values[4]);
}

void AppLayerExtents::UpdateStakeBar(double northing, double easting, double elevation) {
    AppStakeBarServices::OnPosition(northing, easting, elevation);
}

// A store request is ignored unless a job is running, so the command can arrive at any time.
void AppBarWorkflows::StoreStakedPoint() {
    if (CStakeBar* b = bar(); b && b->m_nStakeKind != 0) b->OnStore();
}

void AppBarWorkflows::EndStaking() {
    if (CStakeBar* b = bar(); b && b->m_nStakeKind != 0) b->EndStake(1);
}

// Gives the target of the running job as a shot, with the horizontal tolerance in project units.
// It returns 0 without a bar, a job or a target shot, and the tolerance is then not written.
int AppT2Services::GetStakeTargetShot(Shot& shot, double& tolerance) {
    CStakeBar* b = bar();
    if (!b || b->m_nStakeKind == 0 || !b->GetTargetShot(&shot)) return 0;
    tolerance = app_.GetStakeManager()->GetHorzTolerance(StkManager::kProjectUnit);
    return 1;
}

// Live means that the bar has a fix, not merely that it exists.
int AppG2Services::IsStakeBarLive() {
    CStakeBar* b = bar();
    return b && b->m_bHaveFix == 1 ? 1 : 0;
}

void AppG2Services::StakeBarUpdate(const G2Data& data) {
    const G2DataPosition& p = data.position;
    // A position without grid coordinates is dropped whole, so the bar keeps its last one.
    if (p.grid.status == G2DataPosCart::kNoGrid) return;
    // A negative speed or course is replaced by 0.0 before use: a course of -1 reaches the bar as
    // 0.0, while 90 stays 90. Speed is converted from metres to the project's length unit, to
    // match the lengths the bar works with.
    const double speed = p.speed < 0 ? 0.0 : utility().ConvertLength(p.speed, 1, 0);
    const double heading = p.course < 0 ? 0.0 : p.course;
    if (CStakeBar* b = bar())
        b->OnGnssPosition(p.grid.northing, p.grid.easting, p.grid.elevation, speed, heading);
}
