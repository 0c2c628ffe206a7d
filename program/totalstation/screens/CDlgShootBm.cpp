/*
 * Works out the occupied station's elevation backwards from a shot to a benchmark, and after
 * confirmation stores it and writes the raw records. The handlers change the caller's benchmark,
 * observation and instrument height directly, then call refresh, which recomputes newElevation_
 * and rewrites the fields. mode_ is 1 for a typed elevation and 0 for a project point. OnOK uses
 * the values left by the last refresh, so new input has to end in that call.
 */
#include "program/totalstation/screens/CDlgShootBm.h"

#include "platform/framework/CDataExchange.h"
#include "program/points/CStorePointServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/tscalc.h"
#include "shared-library/model/CgPoint.h"

namespace {

constexpr UINT kTextBenchmark = 21678;
constexpr UINT kTextApply = 21679;
constexpr UINT kTextPickBenchmarkMap = 21680;
constexpr UINT kTextSetStationElevation = 21681;

constexpr const wchar_t* kHelpPage = L"measure_benchmark.htm";
constexpr UINT kIconPick = 633;

CSurveyUtility& units() {
    return CT2Services::Current().GetSurveyUtility();
}

CString length(double value) {
    return units().FormatUnitLen(value, 0, 0, 0, -1);
}

} // namespace

// The references are kept, not copied, so the caller's objects must outlive the dialog. Edits to
// them remain even when it is left without OK.
CDlgShootBm::CDlgShootBm(TraverseCtrl& controller, Pnt& benchmark, Shot& observation,
                         double& instrumentHeight)
    : CXGDialog(CMainFrameServices::Current().IsLandscape() ? kTemplateLandscape : kTemplate, nullptr),
      controller_(controller), benchmark_(benchmark), observation_(observation),
      instrumentHeight_(instrumentHeight) {
    for (UINT id : {kInstrumentHeight, kTargetHeight, kElevation, kPointId})
        MapControl(EN_KILLFOCUS, id, [this, id] { onKillFocus(id); });
    MapControl(BN_CLICKED, kTyped, [this] {
        mode_ = 1;
        refresh();
    });
    MapControl(BN_CLICKED, kFromPoint, [this] {
        mode_ = 0;
        refresh();
    });
    // Ends without passing through OnOK, so no elevation is stored; heights already committed
    // remain in the caller's objects.
    MapControl(BN_CLICKED, kPick, [this] { EndDialog(kResultPick); });
}

void CDlgShootBm::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Text(dx, kDifference, difference_);
    DDX_Text(dx, kNewElevation, newText_);
    DDX_Text(dx, kCurrentElevation, currentText_);
    DDX_Text(dx, kInstrumentHeight, instrumentText_);
    DDX_Text(dx, kTargetHeight, targetText_);
    DDX_Text(dx, kPointId, idText_);
    DDX_Text(dx, kElevation, elevationText_);
}

int CDlgShootBm::hasProjectPoint() const {
    return benchmark_.cgPoint ? 1 : 0;
}

BOOL CDlgShootBm::OnInitDialog() {
    SetTitle(CLoadStr(kTextBenchmark, L"Benchmark"));
    SetOkButton(CLoadStr(kTextApply, L"Apply"));
    SetHelpPage(kHelpPage);
    CXGDialog::OnInitDialog();
    idField_.SubclassDlgItem(kPointId, this);
    elevationField_.SubclassDlgItem(kElevation, this);
    targetField_.SubclassDlgItem(kTargetHeight, this);
    instrumentField_.SubclassDlgItem(kInstrumentHeight, this);
    for (CEditEx* field : {&idField_, &elevationField_, &targetField_, &instrumentField_})
        field->Init(CEditEx::kKeypad, this);
    pick_.Initialize(this, kPick, kIconPick,
                     CLoadStr(kTextPickBenchmarkMap, L"Pick the benchmark in the map"), 0, 32, 1);
    // A benchmark that arrives with a project point opens in point mode; otherwise mode_ keeps its
    // initial 1.
    if (hasProjectPoint()) mode_ = 0;
    refresh();
    return TRUE;
}

void CDlgShootBm::refresh() {
    CheckRadioButton(int(kTyped), int(kFromPoint), int(mode_ ? kTyped : kFromPoint));
    pick_.EnableWindow(!mode_);
    idField_.EnableWindow(!mode_);
    elevationField_.EnableWindow(mode_);
    CWnd* ok = GetDlgItem(IDOK);
    if (mode_) {
        idText_.Empty();
        elevationText_ = length(elevation_);
    } else {
        idText_ = benchmark_.GetIdTxt();
        // The point's elevation replaces elevation_, so a later switch to typed mode starts from
        // this value and not from one typed earlier.
        elevation_ = benchmark_.elev;
        elevationText_ = hasProjectPoint() ? length(elevation_) : CString();
    }
    if (ok) ok->EnableWindow(mode_ || hasProjectPoint());
    instrumentText_ = length(instrumentHeight_);
    targetText_ = length(observation_.targetHgt);
    // Benchmark plus target height is the target's elevation; taking off the vertical distance and
    // the instrument height leads to the station's ground. With 100.000, 1.500, a vdist of 2.000
    // and 1.600 the result is 97.900.
    newElevation_ = elevation_ + observation_.targetHgt - vdist(&observation_) - instrumentHeight_;
    const Pnt* station = controller_.GetSetup().GetStationPnt();
    const double current = station ? station->elev : 0;
    newText_ = length(newElevation_);
    currentText_ = station ? length(current) : CString();
    difference_ = station ? length(newElevation_ - current) : CString();
    // With no project point chosen there is no benchmark to compute from, so the three results are
    // blanked; OK is disabled above in the same case.
    if (!mode_ && !hasProjectPoint()) newText_.Empty(), currentText_.Empty(), difference_.Empty();
    UpdateData(FALSE);
}

void CDlgShootBm::onKillFocus(UINT id) {
    // Copied before UpdateData(TRUE) overwrites the members, to tell an edited field from one that
    // was merely left.
    const CString shownInstrument = instrumentText_, shownTarget = targetText_,
                  shownElevation = elevationText_;
    if (!UpdateData(TRUE)) return;
    CSurveyUtility& u = units();
    // A field left as shown keeps its value, which its rounded text would lose.
    if (id == kInstrumentHeight && instrumentText_ != shownInstrument)
        instrumentHeight_ = u.ParseUnitLen(instrumentText_, 0, 0, 0, nullptr, 0, 1);
    if (id == kTargetHeight && targetText_ != shownTarget)
        observation_.targetHgt = u.ParseUnitLen(targetText_, 0, 0, 0, nullptr, 0, 1);
    if (id == kElevation && elevationText_ != shownElevation)
        elevation_ = u.ParseUnitLen(elevationText_, 0, 0, 0, nullptr, 0, 1);
    if (id == kPointId && !mode_) {
        CgPoint* point = idText_.IsEmpty() ? nullptr : CStorePointServices::Current().GetStoredPoint(idText_);
        // Reset first, so that an id that finds no point does not leave the previous benchmark's
        // data behind.
        benchmark_.InitPnt();
        if (point) {
            point->getPnt(benchmark_);
            // Set after getPnt has filled the struct; hasProjectPoint tests this link.
            benchmark_.cgPoint = point;
        }
        if (idText_.IsEmpty()) benchmark_.elev = 0;
    }
    refresh();
}

void CDlgShootBm::OnOK() {
    // Any answer but yes returns before the base call, so the dialog stays open and nothing is
    // written.
    if (CPrompt(GetTitle(), this, 4)
            .AskYesNo(CLoadStr(kTextSetStationElevation, L"Set the station elevation?")) != 1)
        return;
    COrientate& setup = controller_.GetSetup();
    CgPoint* station = setup.m_station;
    if (station) {
        station->setElevation(newElevation_);
        Pnt stored;
        station->getPnt(stored);
        StoreAttributes attributes;
        // Carried over so that the store call receives the role the station already has.
        attributes.role = station->getRole();
        CStorePointServices::Current().StorePoint(stored, 1, attributes, 0);
    }
    if (CTDSRaw* raw = CT2Services::Current().GetRawFile()) {
        // The raw file gets the heights first, then the remote elevation and, with an occupied
        // point, its store record. An empty Pnt takes the place of a missing occupied point.
        raw->WriteLineOfSight(instrumentHeight_, observation_.targetHgt, 0);
        const Pnt* occupied = setup.GetStationPnt();
        raw->WriteRemoteElevation(occupied ? *occupied : Pnt(), observation_, elevation_);
        if (occupied) raw->WriteStorePoint(*occupied);
    }
    CXGDialog::OnOK();
}
