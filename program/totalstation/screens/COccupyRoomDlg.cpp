/*
 * Sets up an instrument standing free in a room from two shots, the first to an origin point with
 * entered coordinates, the second to a point on a baseline of chosen compass direction. The object
 * outlives its window: onMeasure closes the dialog, AddObservation collects the shots meanwhile,
 * and the next OnInitDialog shows whatever page_ then says. The second shot makes computeSetup
 * solve the station, store the three points and hand the set-up to the controller. OK then leads
 * from the result page to the point page and on to finish, which writes codes, settings and raw
 * notes. Until finish has run, OnCancel can undo the stored points through stored_.
 */
#include "program/totalstation/screens/COccupyRoomDlg.h"

#include "platform/framework/CComboBox.h"
#include "platform/framework/CDataExchange.h"
#include "program/points/CGroupCodeServices.h"
#include "program/points/CStorePointServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/CSetupScreensServices.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/screens/CT2DialogBar.h"
#include "program/totalstation/screens/CT2DialogBarServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/computation/tscalc.h"
#include "shared-library/model/CgPoint.h"

#include <cmath>

namespace {

constexpr UINT kTextOK = 15269;
constexpr UINT kTextOccupyRoom = 16607;
constexpr UINT kTextReplaceCurrentSetUp = 16653;
constexpr UINT kTextMeasurePointBaseline = 23319;
constexpr UINT kTextMeasure = 23321;
constexpr UINT kTextMeasureOriginPoint = 23329;
constexpr UINT kTextBaselineDirection = 23336;

constexpr const wchar_t* kHelpPage = L"Occupy_Room.htm";
constexpr int kRoleMeasured = 1;
// The order is part of the calculation: the index times 90 is the baseline's azimuth, so 0 is
// north, 1 east (90), 2 south (180) and 3 west (270). The fallbacks below must keep the same
// order.
constexpr UINT kDirectionTexts[4] = {23325, 23326, 23327, 23328};
constexpr const wchar_t* kDirectionFallbacks[4] = {L"Baseline to the north", L"Baseline to the east",
                                                   L"Baseline to the south", L"Baseline to the west"};
// Three disjoint sets, one for each page. showPage shows one and hides the other two, so a control
// listed in none of them stays as it is on every page; a new control for one page has to be added
// to its list.
constexpr UINT kInputControls[] = {2656, 2657, 2658, 745, 746, 821, 823, 825, 3263, 3276, 3301};
constexpr UINT kResultControls[] = {3697, 3698, 3699, 3686, 3687, 3675, 3678, 3302,
                                    3234, 3305, 3309, 3473, 3674, 3676, 3677};
constexpr UINT kPointControls[] = {3688, 3689, 3690, 3691, 3692, 3693, 3694, 3695,
                                   3696, 3685, 3679, 3680, 3681, 3682, 3683, 3684};
// Where the three points' codes come from and go back to.
constexpr const wchar_t* kDefaultKeys[3] = {L"OcDesc", L"BsDesc", L"ReferMeasPntDesc"};

CSurveyUtility& units() {
    return CT2Services::Current().GetSurveyUtility();
}

CString length(double value) {
    return units().FormatUnitLen(value, 0, 0, 0, -1);
}

CStorePointServices& store() {
    return CStorePointServices::Current();
}

} // namespace

// The handlers run long after these loops have ended, hence the ids and indexes are captured by
// value.
COccupyRoomDlg::COccupyRoomDlg(TraverseCtrl& controller, CWnd* parent)
    : CXGDialog(kTemplate, parent), controller_(controller) {
    SetTitle(L"Occupy room");
    storeBaseline_ = CT2DialogBarServices::Current().GetStoreBaselinePoint();
    MapControl(CBN_SELCHANGE, kDirection, [this] {
        // GetCurSel gives -1 without a selection; the max turns that into 0, north, so the index
        // stays usable for the text tables and the rotation.
        if (direction_.GetSafeHwnd()) directionIndex_ = std::max(0, direction_.GetCurSel());
    });
    for (UINT id : {kInstrumentHeight, kOriginEast, kOriginNorth, kOriginElevation})
        MapControl(EN_KILLFOCUS, id, [this, id] { onLength(id); });
    MapControl(BN_CLICKED, kCheck, [this] { onCheck(); });
    // Station, origin, baseline: the same order is used for ids_, codes_, the default keys and the
    // point arrays below, and index i has to mean the same point in all of them.
    const UINT codeFields[3] = {kStationCode, kOriginCode, kBaselineCode};
    const UINT lists[3] = {kStationList, kOriginList, kBaselineList};
    for (int i = 0; i < 3; ++i) {
        MapControl(EN_KILLFOCUS, codeFields[i], [this] { UpdateData(TRUE); });
        MapControl(BN_CLICKED, lists[i], [this, i] { onCodeList(i); });
    }
    MapControl(BN_CLICKED, kStoreBaseline, [this] {
        UpdateData(TRUE);
        CT2DialogBarServices::Current().SetStoreBaselinePoint(storeBaseline_);
    });
    MapCommand(kMeasure, [this] { onMeasure(); });
}

// Returns 0 while another shot is needed and 1 when there is nothing more to collect, which
// includes a null observation; that one changes nothing. A reset returns before the observation is
// looked at, so it may be null then.
int COccupyRoomDlg::AddObservation(const Shot* observation, int reset) {
    if (reset) {
        // An undefined slope distance marks a shot as not taken; OnInitDialog keeps OK disabled
        // until both are defined.
        for (Shot& s : shots_)
            s.slopeDist = UNDEFINED_VALUE;
        directionIndex_ = count_ = 0;
        instrumentHeight_ = 0;
        questionPending_ = 1;
        for (Pnt* p : {&origin_, &station_, &baseline_}) {
            p->InitPnt();
            p->SetCoords(0, 0, 0);
        }
        tapedText_.Empty();
        differenceText_.Empty();
        lengthText_.Empty();
        length_ = difference_ = 0;
        page_ = kInputPage;
        return 0;
    }
    if (!observation) return 1;
    // The flow never delivers a third; one would start the pair again.
    if (count_ >= 2) count_ = 0;
    // The order of measuring decides the meaning: slot 0 is the shot to the origin, slot 1 the one
    // to the baseline.
    shots_[count_++] = *observation;
    if (count_ == 1) {
        CSetupScreensServices::Current().SetMapPrompt(
            CLoadStr(kTextMeasurePointBaseline, L"Measure a point on the baseline"));
        return 0;
    }
    computeSetup();
    return 1;
}

// Solves the station in the circle's own arbitrary orientation first, then turns the figure about
// the origin until the baseline has the wanted azimuth. Example at scale 1: origin 0,0, circle 180
// and 10 m to it, circle 90 and 10 m to the baseline point. The provisional station is N 10, E 0,
// the baseline point N 10, E 10, at azimuth 45 from the origin. For a baseline to the north the
// rotation is -45, and the station falls at azimuth 315: N 7.07, E -7.07.
Pnt COccupyRoomDlg::ComputeStation(const Pnt& origin, const Shot& toOrigin, const Shot& toBaseline,
                                   int directionIndex, double instrumentHeight) {
    const double d1 = hdist(&toOrigin);
    const double d2 = hdist(&toBaseline);
    Pnt provisional, baseline;
    const double back = rvrs_azm(&toOrigin.hzCircle);
    dcalc_trav(&origin, back, d1, &provisional, cogo_scaleFactor());
    dcalc_trav(&provisional, toBaseline.hzCircle, d2, &baseline, cogo_scaleFactor());
    // May be negative or beyond a full turn; normang below brings the sum with the back azimuth
    // into range.
    const double rotation = directionIndex * 90.0 - azm(&origin, &baseline);
    Pnt station;
    dcalc_trav(&origin, normang(back + rotation), d1, &station, cogo_scaleFactor());
    // Height comes from the origin shot alone. With origin 0, target 1.5, vertical difference -0.2
    // and instrument height 1.6 the station lies at 0 + 1.5 + 0.2 - 1.6 = 0.1.
    station.elev = origin.elev + toOrigin.targetHgt - vdist(&toOrigin) - instrumentHeight;
    return station;
}

// A point under the next id, stored, with what it replaced kept for Cancel.
int COccupyRoomDlg::storeNew(Pnt& point, int role) {
    const CString id = controller_.GetNextPointId();
    // The old point has to be read before StorePoint overwrites it under the same id.
    Kept kept;
    kept.id = id;
    if (CgPoint* existing = store().GetStoredPoint(id)) {
        kept.existed = 1;
        existing->getPnt(kept.before);
        kept.role = existing->getRole();
    }
    point.SetIdTxt(id, nullptr);
    StoreAttributes attributes;
    attributes.role = role;
    if (store().StorePoint(point, 1, attributes, 0) != 1) return 0;
    // Noted only after a successful store, so OnCancel does not delete or restore an id this
    // dialog failed to write.
    stored_.push_back(kept);
    controller_.SetNextPointId(id, 0, 1);
    return 1;
}

// Order matters: storeNew gives the station its id, which SetStationPoint needs, and the set-up
// must be filled before the driver reduces the shots with it.
void COccupyRoomDlg::computeSetup() {
    page_ = kResultPage;
    station_ = ComputeStation(origin_, shots_[0], shots_[1], directionIndex_, instrumentHeight_);
    storeNew(station_, kRoleMeasured);
    storeNew(origin_, kRoleMeasured);
    if (T2* driver = CT2Services::Current().GetDriver())
        driver->SetTargetHeight(units().ConvertLength(instrumentHeight_, 0, 1), T2::kInstrumentHeightKind);
    COrientate setup = controller_.CopySetup();
    setup.Reset();
    setup.SetStationPoint(station_.GetIdTxt());
    // The origin serves as backsight: its computed azimuth paired with the first shot orients the
    // circle. The backsight's point id is left to finish, as it depends on the store-baseline
    // choice.
    setup.m_backsightAzimuth = azm(&station_, &origin_);
    setup.m_backsightShot = shots_[0];
    setup.m_instrumentHeight = instrumentHeight_;
    setup.m_orientationSet = setup.m_backsightObserved = setup.m_heightSet = 1;
    controller_.SetSetup(setup);
    Pnt originSeen;
    baseline_.InitPnt();
    if (T2* driver = CT2Services::Current().GetDriver()) {
        driver->ReduceObservation(shots_[0], &originSeen, 0, &setup);
        driver->ReduceObservation(shots_[1], &baseline_, 0, &setup);
    }
    // The spatial length: the scaled distance between the two reduced points is one leg, their
    // height difference the other. Legs of 4 and 3 give 5.
    length_ = std::hypot(dist(&originSeen, &baseline_, cogo_scaleFactor()) * units().GetScale(0),
                         baseline_.elev - originSeen.elev);
    lengthText_ = length(length_);
    // The controller now holds the set-up made here; without this the reopened dialog would ask
    // whether to replace its own result.
    questionPending_ = 0;
    storeNew(baseline_, kRoleMeasured);
}

// Lengths pass through as text, not as numbers; onLength and onCheck do the parsing, so units and
// rounding stay with the survey utility.
void COccupyRoomDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Text(dx, kInstrumentHeight, heightText_);
    DDX_Text(dx, kOriginEast, eastText_);
    DDX_Text(dx, kOriginNorth, northText_);
    DDX_Text(dx, kOriginElevation, elevationText_);
    DDX_Text(dx, kLength, lengthText_);
    DDX_Text(dx, kDifference, differenceText_);
    DDX_Text(dx, kTaped, tapedText_);
    DDX_Text(dx, kStationEast, stationTexts_[0]);
    DDX_Text(dx, kStationNorth, stationTexts_[1]);
    DDX_Text(dx, kStationElevation, stationTexts_[2]);
    const UINT idFields[3] = {kStationId, kOriginId, kBaselineId};
    const UINT codeFields[3] = {kStationCode, kOriginCode, kBaselineCode};
    for (int i = 0; i < 3; ++i) {
        DDX_Text(dx, idFields[i], ids_[i]);
        DDX_Text(dx, codeFields[i], codes_[i]);
    }
    DDX_Check(dx, kStoreBaseline, storeBaseline_);
}

BOOL COccupyRoomDlg::OnInitDialog() {
    SetButtonLayout(page_ == kInputPage ? 4 : 3);
    SetOkButton(CLoadStr(kTextOK, L"OK"), CXGDialog::kIconOk, CXGDialog::kIconOkDisabled);
    SetThirdButton(CLoadStr(kTextMeasure, L"Measure"));
    SetHelpPage(kHelpPage);
    CXGDialog::OnInitDialog();
    // Asked once after a reset, and only if a complete set-up would be lost. A refusal closes the
    // dialog before any field is subclassed.
    if (questionPending_ && controller_.GetSetup().IsComplete(1) == 1) {
        questionPending_ = 0;
        if (CPrompt(GetTitle(), this, 4)
                .AskYesNo(CLoadStr(kTextReplaceCurrentSetUp, L"Replace the current set-up?")) != 1) {
            EndDialog(IDCANCEL);
            return TRUE;
        }
    }
    questionPending_ = 0;
    for (auto [field, id] :
         {std::pair{&heightField_, kInstrumentHeight}, std::pair{&eastField_, kOriginEast},
          std::pair{&northField_, kOriginNorth}, std::pair{&elevationField_, kOriginElevation},
          std::pair{&tapedField_, kTaped}}) {
        field->SubclassDlgItem(id, this);
        field->Init(CEditEx::kKeypad, this);
    }
    if (direction_.SubclassDlgItem(kDirection, this)) {
        direction_.ResetContent();
        for (int i = 0; i < 4; ++i)
            direction_.AddString(CLoadStr(kDirectionTexts[i], kDirectionFallbacks[i]));
        direction_.SetCurSel(directionIndex_);
    }
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(defined(shots_[0].slopeDist) && defined(shots_[1].slopeDist));
    Pnt* points[3] = {&station_, &origin_, &baseline_};
    for (int i = 0; i < 3; ++i) {
        // The points were stored in computeSetup before these codes were known to them, so finish
        // writes the codes to the stored copies as well.
        const CString code = CT2DialogBarServices::Current().GetDefaultCode(kDefaultKeys[i]);
        codes_[i] = code;
        points[i]->SetDesc(code, nullptr);
    }
    UpdateDisplay();
    showPage(page_);
    CSetupScreensServices::Current().SetMapPrompt(CString());
    return TRUE;
}

// Rewrites every text derived from a value, then all controls. A handler must call
// UpdateData(TRUE) first, or codes and taped length typed since the last exchange are overwritten.
// Without a window just the members change.
void COccupyRoomDlg::UpdateDisplay() {
    heightText_ = length(instrumentHeight_);
    eastText_ = length(origin_.east);
    northText_ = length(origin_.north);
    elevationText_ = length(origin_.elev);
    stationTexts_[0] = length(station_.east);
    stationTexts_[1] = length(station_.north);
    stationTexts_[2] = length(station_.elev);
    lengthText_ = length(length_);
    const Pnt* points[3] = {&station_, &origin_, &baseline_};
    for (int i = 0; i < 3; ++i)
        ids_[i] = points[i]->GetIdTxt();
    if (GetSafeHwnd()) UpdateData(FALSE);
}

void COccupyRoomDlg::showPage(Page page) {
    page_ = page;
    for (UINT id : kInputControls)
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(page == kInputPage ? SW_SHOW : SW_HIDE);
    for (UINT id : kResultControls)
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(page == kResultPage ? SW_SHOW : SW_HIDE);
    for (UINT id : kPointControls)
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(page == kPointPage ? SW_SHOW : SW_HIDE);
}

void COccupyRoomDlg::onLength(UINT id) {
    // Copied before UpdateData replaces the members; afterwards an edit could no longer be told
    // from an untouched field.
    const CString shown[4] = {heightText_, eastText_, northText_, elevationText_};
    if (!UpdateData(TRUE)) return;
    CSurveyUtility& u = units();
    auto take = [&u](const CString& text, const CString& before, double& value) {
        // Unchanged text is not parsed, because it is rounded: a value of 1.23456 shown as 1.235
        // would otherwise become 1.235 merely by tabbing through the field.
        if (text != before) value = u.ParseUnitLen(text, 0, 0, 1, nullptr, 0, 1);
    };
    if (id == kInstrumentHeight) take(heightText_, shown[0], instrumentHeight_);
    if (id == kOriginEast) take(eastText_, shown[1], origin_.east);
    if (id == kOriginNorth) take(northText_, shown[2], origin_.north);
    if (id == kOriginElevation) take(elevationText_, shown[3], origin_.elev);
    UpdateDisplay();
}

void COccupyRoomDlg::onCheck() {
    if (!UpdateData(TRUE) || tapedText_.IsEmpty()) return;
    // Positive when the computed length exceeds the taped one: 5.000 against 4.990 gives 0.010. An
    // empty taped field returns above and leaves the earlier result standing.
    difference_ = length_ - units().ParseUnitLen(tapedText_, 0, 0, 1, nullptr, 0, 1);
    differenceText_ = length(difference_);
    // Makes finish write the compared lengths to the raw file instead of the not-measured notes.
    checkDone_ = 1;
    UpdateDisplay();
}

void COccupyRoomDlg::onCodeList(int which) {
    UpdateData(TRUE);
    CString code = codes_[which];
    if (CGroupCodeServices::Current().SelectAutomapCode(code) == 1) codes_[which] = code;
    UpdateDisplay();
}

void COccupyRoomDlg::onMeasure() {
    UpdateData(TRUE);
    CSetupScreensServices::Current().SetMapPrompt(
        CLoadStr(kTextMeasureOriginPoint, L"Measure the origin point"));
    if (CT2DialogBar* bar = CT2DialogBar::Instance()) bar->SetMode(CT2DialogBar::Mode::OccupyRoom);
    // The next shot delivered to AddObservation is thereby the origin again, even if a pair was
    // half done.
    count_ = 0;
    EndDialog(kResultMeasure);
}

CString COccupyRoomDlg::directionText() const {
    // The mask keeps the index within the four entries; 5, for example, would read entry 1.
    return CLoadStr(kDirectionTexts[directionIndex_ & 3], kDirectionFallbacks[directionIndex_ & 3]);
}

void COccupyRoomDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // The first OK on the result page merely turns to the point page, where the codes can still be
    // edited and Cancel still undoes the stores.
    if (page_ == kResultPage) {
        showPage(kPointPage);
        if (controller_.GetUseAssistantOnOpen()) CT2DialogBarServices::Current().MarkSetupDone();
        UpdateDisplay();
        Invalidate();
        return;
    }
    finish();
    // Goes straight to the base class, past this class's own OnCancel; the set-up was already
    // marked done on leaving the result page.
    CXGDialog::OnCancel();
}

void COccupyRoomDlg::finish() {
    Pnt* points[3] = {&station_, &origin_, &baseline_};
    for (int i = 0; i < 3; ++i) {
        points[i]->SetDesc(codes_[i], nullptr);
        // The member point and the project's copy are separate, so the code is set on both; a
        // point no longer in the project is skipped.
        if (CgPoint* stored = store().GetStoredPoint(points[i]->GetIdTxt())) stored->setCode(codes_[i]);
        CT2DialogBarServices::Current().SetDefaultCode(kDefaultKeys[i], codes_[i]);
    }
    // The codes and the store-baseline choice outlive a program that is switched off in the field.
    CT2Services::Current().SaveSettings();
    COrientate setup = controller_.CopySetup();
    setup.SetBacksightPoint(origin_.GetIdTxt());
    CTDSRaw* raw = CT2Services::Current().GetRawFile();
    if (raw) {
        raw->WriteNote(CLoadStr(kTextOccupyRoom, L"Occupy room"));
        raw->WriteNote(CString(CLoadStr(kTextBaselineDirection, L"Baseline direction: ")) + directionText());
    }
    if (storeBaseline_ && raw) {
        if (checkDone_) {
            raw->WriteNote(L"Calculated Baseline Length (3D): " + lengthText_);
            raw->WriteNote(L"Measured Distance Check: " + tapedText_);
            raw->WriteNote(L"Measured Difference: " + differenceText_);
        } else {
            raw->WriteNote(L"Calculated Baseline Length (3D): N/A");
            raw->WriteNote(L"Measured Distance Check - Not Measured");
            raw->WriteNote(L"Measured Difference - N/A");
        }
        CString text = FormatTextUnsignedZero(L"N %.4f,E %.4f,EL%.4f,--Origin Pnt", origin_.north,
                                              origin_.east, origin_.elev);
        raw->WriteNote(text);
        const wchar_t* endings[2] = {L"--Pnt for Origin", L"--Pnt on Baseline"};
        for (int i = 0; i < 2; ++i) {
            text = FormatTextUnsignedZero(L"HI%.3f,HR%.3f,AR%s,ZE%s,SD%.4f,%s", instrumentHeight_,
                                          shots_[0].targetHgt, CTDSRaw::FormatAngle(shots_[i].hzCircle),
                                          CTDSRaw::FormatAngle(shots_[i].zenith), shots_[i].slopeDist,
                                          endings[i]);
            raw->WriteNote(text);
        }
        raw->WriteStorePoint(origin_);
        raw->WriteStorePoint(baseline_);
    }
    // Without the stored baseline the set-up keeps its backsight azimuth but names no backsight
    // point. This has to precede SetSetup, and WriteCurrentSetup follows it so that the controller
    // already holds the final set-up.
    if (!storeBaseline_) setup.SetBacksightPoint(CString());
    controller_.SetSetup(setup);
    if (raw) raw->WriteCurrentSetup();
    controller_.DrawOrientation();
    if (CT2DialogBar* bar = CT2DialogBar::Instance()) bar->RunMeasurementMode(2, CString());
    CT2DialogBarServices::Current().FitMap();
    // From here the points are permanent: with the list empty, a later cancel has nothing to undo.
    stored_.clear();
}

// Only what this dialog stored goes: new points are deleted, replaced ones restored.
void COccupyRoomDlg::OnCancel() {
    // Backwards, so that an id stored twice ends in its earliest state: if the first store created
    // it and the second replaced it, the replacement is undone first and then the point is
    // deleted.
    for (auto kept = stored_.rbegin(); kept != stored_.rend(); ++kept) {
        if (!kept->existed) {
            CT2DialogBarServices::Current().DeleteProjectPoint(kept->id);
            continue;
        }
        StoreAttributes attributes;
        attributes.role = kept->role;
        store().StorePoint(kept->before, 1, attributes, 0);
    }
    stored_.clear();
    if (controller_.GetUseAssistantOnOpen()) CT2DialogBarServices::Current().MarkSetupDone();
    CXGDialog::OnCancel();
}
