/*
 * Answers the observation bar's questions from the application's settings, stakeout, alignment and
 * receiver, and passes receiver and alignment changes on to the bar. Each answer is looked up
 * afresh on each call; the sources object keeps nothing but a reference to the application. The
 * frame, the bar, the receiver and its driver may each be absent, so the pointers are tested and a
 * missing part gives 0 or no action. Station and offset texts take the longest path: the
 * stakeout's reference wins, then the current alignment is used with a design elevation that
 * depends on the instrument. The receiver's update runs on its monitor thread, so code it reaches
 * must not assume the user-interface thread.
 */
#include "program/app/AppObservationSources.h"

#include "program/app/AppG2Services.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/gnss/G2.h"
#include "program/gnss/framework/DepthSounder.h"
#include "program/gnss/screens/G2LevelCtrl.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/ProfAlignQV.h"
#include "program/stakeout/CAlignStakeRefLogic.h"
#include "program/stakeout/StkManager.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/screens/CObservationToolbar.h"
#include "program/ui/CMainFrame.h"
#include "shared-library/model/CrossSectSurf.h"

namespace {

// The receiver's correction services that are L-band ones, and the profile's L-band link.
constexpr std::int32_t kLBandServices = 0x8000 | 0x10000;
// Compared for equality with the profile's correction mode, while kLBandServices is a mask over
// the receiver model's service bits. The shared value 0x8000 does not make the two fields
// interchangeable.
constexpr int kLBandLink = 0x8000;
constexpr int kProjectUnit = 0;

// The undefined value is a marker that is assigned, so an exact comparison finds it. After any
// arithmetic the marker may no longer match, so test before calculating.
bool isDefined(double value) {
    return value != AlignmentQV::kUndefined;
}

// The design elevation at the station and offset: the vertical profile for a receiver, the
// section surface the stakeout uses for a total station.
int designElevation(AlignmentQV& alignment, double station, double offset, int gnss, double* elevation) {
    if (gnss) {
        // The profile is read by distance along the alignment, so the station is converted first.
        // A profile that answers 1 but leaves the elevation undefined still counts as no design.
        ProfAlignQV* profile = alignment.GetVerticalProfile();
        return profile &&
               profile->GetElevationAtStation(elevation, alignment.StationToDistance(station)) == 1 &&
               isDefined(*elevation);
    }
    // Only the offset enters here. The surface stands for one cross section, and the station
    // passed in plays no part in this branch.
    return alignment.RoadSectionSurface &&
           alignment.RoadSectionSurface->getOffsetElev(offset, elevation) == 1;
}

} // namespace

int AppObservationSources::GetFontSize() {
    return app_.Settings().observationFontSize;
}

void AppObservationSources::SetFontSize(int points) {
    // An unchanged size returns early, which spares writing the settings again.
    if (app_.Settings().observationFontSize == points) return;
    app_.Settings().observationFontSize = points;
    app_.SaveSettings(nullptr);
}

int AppObservationSources::GetObservationState() {
    return app_.Settings().observationState;
}

void AppObservationSources::ShowObservationBar(int show) {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ShowObservationToolbar(show);
}

void AppObservationSources::RecalcFrameLayout() {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->RecalcLayout();
}

// A result of 1 promises the station and offset texts when the alignment is used, but not the
// height difference. That text stays as the caller left it when the point has no elevation or no
// design is found, so clear it before the call. With a stakeout reference, the reference logic's
// own answer is returned and the alignment is not consulted.
int AppObservationSources::GetStationOffsetTexts(const Pnt& point, int gnss, CString* station,
                                                 CString* offset, CString* heightDifference) {
    if (StkManager* stake = app_.GetStakeManager(); stake && stake->GetRefLogic().HasReference() == 1)
        return stake->GetRefLogic().GetObservationTexts(point, station, offset, heightDifference, nullptr);
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    AlignmentQV* alignment = doc ? doc->GetCurrentAlignment() : nullptr;
    double internal = AlignmentQV::kUndefined, side = AlignmentQV::kUndefined;
    // The internal station is kept without station equations. They are applied only to the text
    // shown, while the design elevation below is looked up with the internal value.
    if (!alignment || alignment->PointToStationOffset(point, &internal, &side) != 1) return 0;
    // A copy: the receiver's monitor thread formats beside the user-interface thread.
    auto* shared = dynamic_cast<CSurveyUtility*>(app_.UtilBase());
    if (!shared) return 0;
    CSurveyUtility units = *shared;
    *station = units.FormatUnitLen(alignment->ApplyStationEquations(internal, 0, nullptr), 1, kProjectUnit,
                                   kProjectUnit, -1);
    *offset = units.FormatUnitLen(side, 0, kProjectUnit, kProjectUnit, -1);
    double design = AlignmentQV::kUndefined;
    // Design minus point: with a design of 102.50 and a point at 102.20 the text shows 0.30, so a
    // positive value means that the point lies below the design. The elevation is tested first
    // because the undefined marker would otherwise enter the subtraction.
    if (isDefined(point.elev) && designElevation(*alignment, internal, side, gnss, &design))
        *heightDifference = units.FormatUnitLen(design - point.elev, 0, kProjectUnit, kProjectUnit, -1);
    return 1;
}

int AppObservationSources::IsVerticalModelEllipsoidal() {
    CGPSPosition* engine = app_.GetEngine();
    return engine && engine->GetVerticalModelKind() == CGPSPosition::kEllipsoidWgs84 ? 1 : 0;
}

// Null both when there is no receiver object and when that object has no driver, so callers need
// just one test.
G2Base* AppObservationSources::driver() {
    return app_.GetG2() ? app_.GetG2()->Driver() : nullptr;
}

int AppObservationSources::IsEchoSounderRunning() {
    G2Base* d = driver();
    return d && d->Sounder().IsRunning() == 1 ? 1 : 0;
}

// Two answers in one: the result says whether the sounder replied, and *valid whether the reply
// holds a depth. A reply with quality kNoDepth gives 1 with *valid 0. When the result is 0, *valid
// is not written. The wait time is ignored here.
int AppObservationSources::GetDepth(int, double* metres, int* valid, CString* status) {
    G2Base* d = driver();
    // Starts as no depth, so a quality that the sounder does not fill in is not taken for a valid
    // depth.
    int quality = DepthSounder::kNoDepth;
    if (!d || d->Sounder().GetDepth(*metres, *status, quality) != 1) return 0;
    *valid = quality != DepthSounder::kNoDepth ? 1 : 0;
    return 1;
}

// The receiver model must offer an L-band service and the service must be in use. Service bits of
// 0x10000 pass the mask 0x18000, whereas 0x4000 gives 0 at once. Use then means either the
// profile's L-band link or a service enabled in the driver; the first still counts without a
// driver.
int AppObservationSources::IsLBandInUse() {
    G2* g2 = app_.GetG2();
    if (!g2 || (g2->Profiles().CurrentModel().serviceBits & kLBandServices) == 0) return 0;
    G2Base* d = g2->Driver();
    return g2->Profiles().CurrentProfile().correctionMode == kLBandLink ||
                   (d && d->lbandConfig.serviceEnabled == 1)
               ? 1
               : 0;
}

int AppObservationSources::HasTiltSensor() {
    G2Base* d = driver();
    return d && d->HasTiltHardware() == 1 ? 1 : 0;
}

int AppObservationSources::IsBubbleEnabled() {
    G2* g2 = app_.GetG2();
    return g2 && g2->Profiles().CurrentProfile().bubbleEnable == 1 ? 1 : 0;
}

// The heading switch, limit check and limits are set before SetData, so the control already has
// the current profile's values when it takes the new reading. Both limit members get the same
// reject value.
void AppObservationSources::SetLevelData(G2LevelCtrl& control, const G2Data& data) {
    G2* g2 = app_.GetG2();
    if (!g2) return;
    const structProfileG2& profile = g2->Profiles().CurrentProfile();
    control.m_bShowHeading = HasTiltSensor();
    control.m_bCheckLimit = profile.bubbleTiltReject;
    control.m_dLimit = control.m_dRejectValue = profile.bubbleTiltRejectValue;
    control.SetData(data);
}

void AppAlignmentServices::SetAlignmentActive(int active) {
    if (CObservationToolbar* bar = CObservationToolbar::Instance()) bar->SetAlignmentPage(active);
}

void AppG2Services::SetObservationToolbarGnss() {
    if (CObservationToolbar* bar = CObservationToolbar::Instance())
        bar->SetInstrumentKind(CObservationToolbar::kGnss);
}

// Leaving the state hides the bar through the frame; the instrument kind set by
// SetObservationToolbarGnss is not changed here.
void AppG2Services::LeaveObservationToolbarState() {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ShowObservationToolbar(0);
}

// The receiver's monitor thread: the bar formats, copies under its lock and posts to itself.
void AppG2Services::ObservationToolbarUpdate(const G2Data& data, int newPosition, int notify) {
    if (CObservationToolbar* bar = CObservationToolbar::Instance())
        bar->UpdateGnss(data, newPosition, notify);
}
