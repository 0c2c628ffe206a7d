#include "program/points/CDlgEditPnts.h"

#include "platform/framework/CDataExchange.h"
#include "platform/framework/VirtualKeys.h"
#include "program/gnssdata/G2DataStatistics.h"
#include "program/points/CCoordAv_CollectionManager.h"
#include "program/points/CCoordAveragerDlg.h"
#include "program/points/CDlgAutomapList.h"
#include "program/points/CEdFcfDoc.h"
#include "program/points/CExistPntDlg.h"
#include "program/points/CFigureServices.h"
#include "program/points/CFigures.h"
#include "program/points/CGroupCodeEngine.h"
#include "program/points/CGroupCodeServices.h"
#include "program/points/CGroupCodeToolbar.h"
#include "program/projectmodel/AutomapCollectionQV.h"
#include "program/raw/CRawWriterServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CPrompt.h"
#include "program/ui/CTextDlg.h"
#include "program/ui/TypedValue.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CPntNames.h"
#include "shared-library/computation/tscalc.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"
#include "shared-library/model/fcode_brkDesc.h"

#include <cmath>

namespace {

constexpr UINT kTextPDOP = 21290;

enum Text : UINT {
    kSideshotText = 16239,
    kTraverseText = 16240,
    kGnssText = 16241,
    kPointText = 16242,
    kAverageText = 16243,
    kAverageTip = 16253,
    kNewTitle = 21242,
    kEditTitle = 21243,
    kStoreCaption = 21248,
    kGisTip = 21250,
    kCodeTip = 21251,
    kNoteTip = 21252,
    kArcTip = 21253,
    kSmoothTip = 21254,
    kStraightTip = 21255,
    kAdvancedTip = 21256,
    kInfoTip = 21258,
    kNoNote = 21261,
    kNoPosition = 21262,
    kBadDescription = 21263,
    kAddCode = 21264,
    kNoId = 21266,
    kBadId = 21267,
    kOutOfRange = 21268,
    kBlankEdge = 21270,
    kTargetHeight = 21271,
    kAntennaHeight = 21272,
    kUseNear = 21291,
    kNoCode = 22087,
    kNoDescription = 22088,
    kAlphaNumeric = 23547,
    kReportTitle = 15024,
    // The information report pads its coordinate labels to these widths (characters).
    kShotLabelWidth = 21,
    kGnssLabelWidth = 20,
    kViewOnlyCaption = 26296,
    kIdOnlyCaption = 26297,
};

constexpr int kNotWholeNumber = 17;
constexpr int kMaxIdLength = 32;

CStorePointServices& services() {
    return CStorePointServices::Current();
}

CSurveyUtility& utility() {
    return services().Utility();
}

CEdFcfDoc* library() {
    return dynamic_cast<CEdFcfDoc*>(CFigureServices::Current().GetFeatureLibrary());
}

// A resource text used as printf format.
template <class... A> CString formatText(UINT id, const A&... args) {
    const CString format = CLoadStr(id);
    return CString(FormatText(std::wstring_view(format.GetString()), args...));
}

CString length(double value) {
    return utility().FormatUnitLen(value, 0, 0, 0, -1);
}

} // namespace

CDlgEditPnts::CDlgEditPnts(CWnd* parent)
    : CXGDialog(CQVBaseApp::Current() && CQVBaseApp::Current()->IsLandscape() == 1 ? kTemplateLandscape
                                                                                   : kTemplate,
                parent) {
    for (int c = 0; c < 3; ++c)
        MapControl(EN_KILLFOCUS, kCoord0 + c, [this, c] { onCoordKillFocus(c); });
    MapControl(EN_KILLFOCUS, kId, [this] { onIdKillFocus(); });
    MapControl(EN_SETFOCUS, kHeight, [this] {
        targetHeightOnEntry_ = editedShot_.targetHgt;
        antennaHeightOnEntry_ = editedAntennaHeight_;
    });
    MapControl(EN_CHANGE, kHeight, [this] { onHeightChange(0); });
    MapControl(EN_KILLFOCUS, kHeight, [this] { onHeightChange(1); });
    MapControl(EN_CHANGE, kDescription, [this] { onDescriptionChange(); });
    MapControl(EN_KILLFOCUS, kDescription, [this] { onDescriptionKillFocus(); });
    MapControl(LBN_SELCHANGE, kCodeList, [this] { onListChoice(); });
    MapControl(CBN_SELCHANGE, kStoreMode, [this] { onStoreModeChange(); });
    MapCommand(kCodeButton, [this] { onCodeButton(); });
    MapCommand(kNote, [this] { onNote(); });
    MapCommand(kGis, [this] { onGis(); });
    MapCommand(kStraight, [this] { onLineCommand(kLineStraight); });
    MapCommand(kSmooth, [this] { onLineCommand(kLineSmooth); });
    MapCommand(kArc, [this] { onLineCommand(kLineArc); });
    MapCommand(kAdvanced, [this] { onAdvanced(); });
    MapCommand(kAverage, [this] { onAverage(); });
    MapCommand(kInfo, [this] { onInfo(); });
    MapMessage(WM_TIMER, [this](WPARAM wp, LPARAM) {
        onTimer(UINT_PTR(wp));
        return LRESULT(0);
    });
}

CDlgEditPnts::~CDlgEditPnts() = default;

int CDlgEditPnts::EditPoint(Pnt* caller, int flags, Shot* shot, G2DataStatistics* gnssStats, CString title) {
    if (!caller) return 2;
    gnssStats_ = gnssStats;
    shot_ = shot;
    if (shot) editedShot_ = *shot;
    editedAntennaHeight_ = gnssStats ? services().GetMeasuredAntennaHeight() : 0.0;
    antennaDelta_ = 0.0;
    flags_ = flags;
    initialised = 0;
    overwrite = 0;
    point = *caller;
    // A point without a horizontal position keeps it undefined: it cannot be stored until one is
    // typed. One with a position but no elevation gets elevation 0, unless the caller says it has none.
    if (defined(point.east) && defined(point.north) && !defined(point.elev) && !has(kNoElevation))
        point.elev = 0;

    if (CgPoint* stored = point.cgPoint) {
        isNew = 0;
        storedPoint = stored;
        attributes.dtmAttribute = stored->hasValue_DTMAttribute() ? stored->getDTMAttribute() : 12;
        attributes.role = stored->hasValue_Role() ? stored->getRole() : 0;
        if (has(kCalculated)) attributes.role = 4;
        attributes.pointGeometry = stored->hasValue_PointGeometry() ? stored->getPointGeometry() : 1;
        attributes.surveyType = stored->hasValue_PntSurv() ? stored->getPntSurv() : 0;
        attributes.zoneNumber = stored->hasValue_ZoneNumber() ? int(stored->getZoneNumber()) : 0;
    } else {
        isNew = 1;
        storedPoint = nullptr;
        if (!has(kKeepIdAndCode)) {
            point.SetIdTxt(services().GetNextPointId(), nullptr);
            point.SetDesc(services().GetCurrentCode(), nullptr);
        }
        CGroupCodeEngine* groupCodes = CGroupCodeServices::Current().GetEngine();
        if (groupCodes && groupCodes->IsActive()) {
            CString groupCode;
            groupCodes->GetCurrentCode(groupCode);
            point.SetDesc(groupCode, nullptr);
        }
        point.SetNote(services().GetRememberedNote(), nullptr);
        attributes.dtmAttribute = 1;
        attributes.role = has(kMeasured)      ? 1
                          : has(kCalculated)  ? 4
                          : has(kUserEntered) ? 6
                          : has(kStaked)      ? 8
                                              : 0;
        attributes.surveyType = 0;
        const int command = services().GetLineCommand();
        attributes.pointGeometry = command == kLineSmooth || command == kLineArc ? 2 : 1;
        attributes.zoneNumber = 0;
    }
    if (point.desc == CLoadStr(kNoCode) || point.desc == CLoadStr(kNoDescription)) point.desc.Empty();
    if (point.desc.Find(L':') >= 0) {
        CString code, text;
        fcode_brkDesc(point.desc, 0, 0, &code, nullptr, &text);
        point.SetDesc(code, nullptr);
        point.SetNote(text, nullptr);
    }
    title_ = !title.IsEmpty() ? title : CLoadStr(isNew ? kNewTitle : kEditTitle);

    if (has(kFindNear) && point.IsDefined()) {
        const double tolerance = utility().ConvertLength(0.001, 1, utility().GetUnitLen(0));
        if (CgPoint* near = services().FindPointNear(point.north, point.east, point.elev, tolerance)) {
            storedPoint = near;
            if (CPrompt(title_, GetParent()).AskYesNo(CLoadStr(kUseNear)) == 1) {
                near->getPnt(caller);
                return 1;
            }
        }
    }
    const int result = int(DoModal());
    if (result == 1) {
        *caller = point;
        caller->flag = 1;
    }
    return result;
}

int CDlgEditPnts::EnterPoints() {
    for (;;) {
        Pnt entered;
        entered.InitPnt();
        entered.SetCoords(0, 0, 0);
        if (EditPoint(&entered, kUserEntered, nullptr, nullptr, CString()) != 1) break;
        if (CTDSRaw* raw = services().GetRawFile()) raw->WriteStorePoint(entered);
    }
    return storedCount;
}

int CDlgEditPnts::GetPointAndSource(Pnt* out, int* source) const {
    if (!out || !source) return 0;
    *out = point;
    *source = shot_ ? 2 : gnssStats_ ? 1 : 0;
    return 1;
}

BOOL CDlgEditPnts::OnInitDialog() {
    SetTitle(title_);
    SetHelpPage(L"store_edit_points.htm");
    SetButtonLayout(3);
    if ((!shot_ || has(kNoObservationModes)) && has(kViewOnly)) {
        SetButtonLayout(2);
        SetCancelButton(CLoadStr(kViewOnlyCaption));
    } else if ((!shot_ || has(kNoObservationModes)) && has(kIdAndCodeOnly)) {
        SetOkButton(CLoadStr(kIdOnlyCaption));
    } else {
        SetOkButton(CLoadStr(kStoreCaption));
    }
    m_bodyAutoSize = 0;
    CXGDialog::OnInitDialog();
    setupControls();
    fillStoreModes();
    fillCodeList();
    updateControlStates();
    refreshFields(1);
    updateLineButtons();
    GetDlgItem(kInfo)->EnableWindow(shot_ || gnssStats_ ? TRUE : FALSE);
    GetDlgItem(kGis)->EnableWindow(services().HasAttributeTables() ? TRUE : FALSE);
    if (services().HasAttributeTables()) services().ResetPendingAttributes();
    if (!has(kIdAndCodeReadOnly)) {
        descriptionField_.SetFocus();
        descriptionField_.SetSel(0, -1);
    }
    initialised = 1;
    return FALSE;
}

void CDlgEditPnts::setupControls() {
    idField_.SubclassDlgItem(kId, this);
    idField_.Init(CEditEx::kKeypad, this);
    descriptionField_.SubclassDlgItem(kDescription, this);
    descriptionField_.Init(CEditEx::kKeypadLeftHalf, this);
    for (int c = 0; c < 3; ++c) {
        coordFields_[c].SubclassDlgItem(kCoord0 + c, this);
        coordFields_[c].Init(CEditEx::kKeypad, this);
    }
    heightField_.SubclassDlgItem(kHeight, this);
    heightField_.Init(CEditEx::kKeypad, this);
    codeList_.CreateFor(this, kCodeList);
    storeModeBox_.SubclassDlgItem(kStoreMode, this);
    struct ButtonSpec {
        UINT id;
        UINT tip;
        int check;
    };
    const ButtonSpec specs[9] = {
        {kCodeButton, kCodeTip, 0},   {kNote, kNoteTip, 0},     {kGis, kGisTip, 0},
        {kStraight, kStraightTip, 1}, {kSmooth, kSmoothTip, 1}, {kArc, kArcTip, 1},
        {kAdvanced, kAdvancedTip, 0}, {kInfo, kInfoTip, 0},     {kAverage, kAverageTip, 0}};
    const UINT icons[9] = {0, 0, 0, 392, 387, 389, 0, 0, 3303};
    for (int i = 0; i < 9; ++i) {
        CString caption;
        GetDlgItem(specs[i].id)->GetWindowText(caption);
        buttons_[i].Initialize(this, specs[i].id, icons[i], CLoadStr(specs[i].tip), specs[i].check,
                               icons[i] == 3303 ? 32 : 24, 1);
        buttons_[i].SetWindowText(caption);
        if (specs[i].check) buttons_[i].SetAlign(CCeButtonST::ST_ALIGN_VERT, FALSE);
    }
}

BOOL CDlgEditPnts::DestroyWindow() {
    for (CBtn& b : buttons_)
        b.Clear();
    return CXGDialog::DestroyWindow();
}

void CDlgEditPnts::fillStoreModes() {
    storeModeBox_.ResetContent();
    const auto add = [this](UINT text, int value) {
        const int i = storeModeBox_.AddString(CLoadStr(text));
        storeModeBox_.SetItemData(i, DWORD_PTR(value));
    };
    if (!shot_ || has(kNoObservationModes)) {
        if (gnssStats_)
            add(kGnssText, kModeGnss);
        else
            add(kPointText, kModePoint);
    } else {
        add(kSideshotText, kModeSideshot);
        if (!has(kSideshotOnly)) add(kTraverseText, kModeTraverse);
    }
    if (has(kOfferAveraging) && services().GetCount() > 0) add(kAverageText, kModeAverage);
    storeModeBox_.SetCurSel(0);
    const int show = isNew ? SW_SHOW : SW_HIDE;
    storeModeBox_.ShowWindow(show);
    GetDlgItem(kStoreModeLabel)->ShowWindow(show);
}

void CDlgEditPnts::onStoreModeChange() {
    readControls();
    const int i = storeModeBox_.GetCurSel();
    if (i >= 0) storeMode = int(storeModeBox_.GetItemData(i));
    updateControlStates();
}

void CDlgEditPnts::updateControlStates() {
    const bool averaging = averageMode();
    CCoordAverager* averager = nullptr;
    services().GetCoordAvManager().FindForPoint(storedPoint, &averager);
    GetDlgItem(kAverage)->ShowWindow(!isNew && averagingAllowed ? SW_SHOW : SW_HIDE);
    GetDlgItem(kAverage)->EnableWindow(averager ? TRUE : FALSE);

    heightShow = isNew && (shot_ || gnssStats_) && !services().IsDistoMode() ? SW_SHOW : SW_HIDE;
    heightLabel = CLoadStr(shot_ ? kTargetHeight : kAntennaHeight);
    heightField_.EnableWindow(has(kHeightDisabled) ? FALSE : TRUE);

    for (int c = 0; c < 3; ++c)
        coordLabel[c] = utility().GetCoordLabel(c, 0, 1, 0, 0);
    const bool coordsEditable =
        (attributes.role == 6 || attributes.role == 0) && !has(kCoordsReadOnly) && !has(kViewOnly);
    for (CEditEx& f : coordFields_)
        f.SetReadOnly(coordsEditable ? 0 : 1);
    if (has(kIdAndCodeOnly)) {
        for (int c = 0; c < 3; ++c) {
            coordLabel[c].Empty();
            coordFields_[c].ShowWindow(SW_HIDE);
        }
    }
    if (has(kViewOnly)) {
        heightField_.SetReadOnly(1);
        for (UINT id : {kGis, kNote, kAdvanced})
            GetDlgItem(id)->EnableWindow(FALSE);
    }
    if (has(kNoExtras)) {
        heightShow = SW_HIDE;
        gisButtonShown = infoButtonShown = advancedButtonShown = 0;
        for (UINT id : {kGis, kAdvanced, kInfo})
            GetDlgItem(id)->ShowWindow(SW_HIDE);
    }
    heightField_.ShowWindow(heightShow);
    GetDlgItem(kHeightLabel)->ShowWindow(heightShow);
    const int lines = isNew && !averaging && !has(kNoExtras) && !has(kViewOnly) ? SW_SHOW : SW_HIDE;
    for (UINT id : {kStraight, kSmooth, kArc})
        GetDlgItem(id)->ShowWindow(lines);
    idField_.SetReadOnly(!isNew || averaging || has(kViewOnly) || has(kIdAndCodeReadOnly) ? 1 : 0);
    const bool codeEditable = !averaging && !has(kViewOnly) && !has(kIdAndCodeReadOnly);
    descriptionField_.SetReadOnly(codeEditable ? 0 : 1);
    GetDlgItem(kCodeButton)->EnableWindow(codeEditable ? TRUE : FALSE);
    const BOOL extras = !averaging && !has(kViewOnly) ? TRUE : FALSE;
    GetDlgItem(kNote)->EnableWindow(extras);
    GetDlgItem(kAdvanced)->EnableWindow(extras);
    if (initialised) writeControls();
}

void CDlgEditPnts::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Text(dx, kCoord0, coordText[0]);
    DDX_Text(dx, kCoord1, coordText[1]);
    DDX_Text(dx, kCoord2, coordText[2]);
    DDX_Text(dx, kId, idText);
    DDX_Text(dx, kHeight, heightText);
    DDX_Text(dx, kHeightLabel, heightLabel);
    DDX_Text(dx, kDescription, description);
    DDX_Text(dx, kLabel0, coordLabel[0]);
    DDX_Text(dx, kLabel1, coordLabel[1]);
    DDX_Text(dx, kLabel2, coordLabel[2]);
}

void CDlgEditPnts::readControls() {
    updating_ = 1;
    UpdateData(TRUE);
    updating_ = 0;
}

void CDlgEditPnts::writeControls() {
    updating_ = 1;
    UpdateData(FALSE);
    updating_ = 0;
}

void CDlgEditPnts::refreshFields(int reformatHeight) {
    if (reformatHeight) {
        if (shot_)
            heightText = length(editedShot_.targetHgt);
        else if (gnssStats_)
            heightText = length(utility().ConvertLength(editedAntennaHeight_, 1, utility().GetUnitLen(0)));
    }
    idText = point.idTxt;
    utility().SetCoordValue(&point);
    for (int c = 0; c < 3; ++c) {
        double value = UNDEFINED_VALUE;
        utility().GetCoordValue(c, value);
        coordText[c] = defined(value) ? length(value) : CString();
    }
    GetDlgItem(kNote)->SetWindowText(point.note.IsEmpty() ? CString(CLoadStr(kNoNote)) : point.note);
    description = point.desc;
    writeControls();
}

void CDlgEditPnts::onCoordKillFocus(int column) {
    if (!initialised || updating_) return;
    readControls();
    double value = UNDEFINED_VALUE;
    if (typed::Length(utility(), coordText[column], &value) == typed::Taken::Refused) {
        refreshFields(1);
        typed::Refuse(GetDlgItem(int(kCoord0) + column));
        return;
    }
    if (column == 0) utility().UpdateCoordValue0(value, &point, nullptr, nullptr, nullptr);
    if (column == 1) utility().UpdateCoordValue1(value, &point, nullptr, nullptr, nullptr);
    if (column == 2) utility().UpdateCoordValue2(value, &point, nullptr, nullptr, nullptr);
    refreshFields(1);
}

void CDlgEditPnts::onIdKillFocus() {
    if (!initialised || updating_) return;
    readControls();
    if (idText != point.idTxt) point.SetIdTxt(idText, nullptr);
    refreshFields(1);
}

// The height is edited on copies; the shot, the statistics and the profile take it only when OK
// stores the point.
void CDlgEditPnts::onHeightChange(int lostFocus) {
    if (!initialised || updating_) return;
    readControls();
    double value = 0;
    const typed::Taken taken = typed::Length(utility(), heightText, &value, lostFocus != 0);
    if (taken == typed::Taken::Value) {
        if (shot_) {
            editedShot_.targetHgt = value;
        } else if (gnssStats_) {
            editedAntennaHeight_ = utility().ConvertLength(value, utility().GetUnitLen(0), 1);
        }
        previewHeight();
    }
    const bool refused = lostFocus && taken == typed::Taken::Refused;
    if (refused) {
        editedShot_.targetHgt = targetHeightOnEntry_;
        editedAntennaHeight_ = antennaHeightOnEntry_;
        previewHeight();
    }
    if (lostFocus && gnssStats_ && services().IsReceiverActive()) antennaHeightChanged = 1;
    refreshFields(lostFocus);
    if (refused) typed::Refuse(GetDlgItem(kHeight));
}

void CDlgEditPnts::previewHeight() {
    if (shot_) {
        Pnt reduced = point;
        if (services().ReduceObservation(editedShot_, reduced))
            point.SetCoords(reduced.east, reduced.north, reduced.elev);
        return;
    }
    if (!gnssStats_) return;
    const double before = services().TrueAntennaHeight(services().GetMeasuredAntennaHeight());
    antennaDelta_ = before - services().TrueAntennaHeight(editedAntennaHeight_);
    point.elev =
        gnssStats_->meanGrid.elevation + utility().ConvertLength(antennaDelta_, 1, utility().GetUnitLen(0));
}

bool CDlgEditPnts::heightEdited() const {
    if (shot_) return editedShot_.targetHgt != shot_->targetHgt;
    return gnssStats_ && editedAntennaHeight_ != services().GetMeasuredAntennaHeight();
}

void CDlgEditPnts::applyHeight() {
    if (!heightEdited()) return;
    if (shot_) {
        *shot_ = editedShot_;
        return;
    }
    services().StoreMeasuredAntennaHeight(editedAntennaHeight_);
    gnssStats_->meanPosition.height += antennaDelta_;
    gnssStats_->meanGrid.elevation += utility().ConvertLength(antennaDelta_, 1, utility().GetUnitLen(0));
}

void CDlgEditPnts::OnLayout(const CRect& body) {
    codeListBottom_ = body.bottom - 2;
    if (listOpen_) showCodeList(1);
}

void CDlgEditPnts::fillCodeList() {
    codeList_.ResetContent();
    if (CEdFcfDoc* codes = library()) {
        for (AutomapObjectQV* entry : codes->GetAutomap().Entries())
            if (FeatureControl* f = entry->getFeature()) codeList_.AddString(f->code);
    }
    showCodeList(0);
}

void CDlgEditPnts::showCodeList(int open) {
    if (!GetSafeHwnd()) return;
    listOpen_ = open;
    const int shown = open ? SW_HIDE : SW_SHOW;
    const int height = open || has(kNoExtras) ? SW_HIDE : heightShow;
    GetDlgItem(kHeightLabel)->ShowWindow(height);
    heightField_.ShowWindow(height);
    for (CEditEx& f : coordFields_)
        f.ShowWindow(open || has(kIdAndCodeOnly) ? SW_HIDE : SW_SHOW);
    storeModeBox_.ShowWindow(!open && isNew ? SW_SHOW : SW_HIDE);
    GetDlgItem(kNote)->ShowWindow(shown);
    const int shownFlags[3] = {gisButtonShown, advancedButtonShown, infoButtonShown};
    const UINT covered[3] = {kGis, kAdvanced, kInfo};
    for (int i = 0; i < 3; ++i)
        if (shownFlags[i]) GetDlgItem(covered[i])->SetRedraw(open ? FALSE : TRUE);
    if (open) {
        CRect field;
        descriptionField_.GetWindowRect(&field);
        POINT bottom{0, codeListBottom_};
        ClientToScreen(&bottom);
        codeList_.DropBelow(field, bottom.y);
    } else {
        codeList_.Close();
        Invalidate();
    }
}

void CDlgEditPnts::onDescriptionChange() {
    if (!initialised || updating_) return;
    if (!autoComplete) {
        readControls();
        point.SetDesc(description, nullptr);
        codeList_.SetCurSel(-1);
        autoComplete = 1;
        return;
    }
    int caret = 0, end = 0;
    descriptionField_.GetSel(caret, end);
    CString typed;
    descriptionField_.GetWindowText(typed);
    typed.MakeUpper();
    const int found = typed.IsEmpty() ? -1 : codeList_.FindString(-1, typed);
    if (found < 0) {
        codeList_.SetCurSel(-1);
        description = typed;
        point.SetDesc(description, nullptr);
        writeControls();
        descriptionField_.SetSel(caret, caret);
    } else {
        showCodeList(1);
        codeList_.SetCurSel(found);
        codeList_.SetTopIndex(found);
        codeList_.GetText(found, description);
        point.SetDesc(description, nullptr);
        writeControls();
        descriptionField_.SetSel(caret, description.GetLength());
    }
    autoComplete = 1;
}

BOOL CDlgEditPnts::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->hwnd == descriptionField_.GetSafeHwnd()) {
        const UINT key = UINT(msg->wParam);
        if (key == VK_DELETE || key == VK_BACK) {
            autoComplete = 0;
        } else if (key == VK_UP || key == VK_DOWN) {
            const int at = codeList_.GetCurSel();
            if (at >= 0) {
                const int next =
                    std::max(0, std::min(codeList_.GetCount() - 1, at + (key == VK_UP ? -1 : 1)));
                codeList_.SetCurSel(next);
                codeList_.GetText(next, description);
                point.SetDesc(description, nullptr);
                writeControls();
                return TRUE;
            }
        } else if (key == VK_RETURN || key == VK_TAB) {
            showCodeList(0);
        } else {
            autoComplete = 1;
        }
    }
    return CXGDialog::PreTranslateMessage(msg);
}

void CDlgEditPnts::onDescriptionKillFocus() {
    if (!initialised || updating_) return;
    // The list never takes the focus, so whatever took it closes the list, a moment later.
    listTimer = SetTimer(kListTimer, kListDelayMs);
    readControls();
    point.SetDesc(description, nullptr);
}

void CDlgEditPnts::onTimer(UINT_PTR id) {
    if (id != kListTimer) {
        OnTimer(id);
        return;
    }
    showCodeList(0);
    KillTimer(kListTimer);
    listTimer = 0;
}

void CDlgEditPnts::onListChoice() {
    const int at = codeList_.GetCurSel();
    if (at < 0 || updating_) return;
    codeList_.GetText(at, description);
    point.SetDesc(description, nullptr);
    writeControls();
    showCodeList(0);
}

void CDlgEditPnts::onCodeButton() {
    CEdFcfDoc* codes = library();
    if (!codes) return;
    readControls();
    CDlgAutomapList list(*codes, this);
    if (list.SelectCode(description) == 1) {
        point.SetDesc(list.GetTypedCode(), nullptr);
        if (const FeatureControl* f = codes->FindFeatNotDefault(list.GetTypedCode()))
            attributes.zoneNumber = int(f->zoneNumber);
    }
    refreshFields(1);
}

void CDlgEditPnts::onNote() {
    CString note = point.note;
    if (services().EditNote(point.idTxt, note)) point.SetNote(note, nullptr);
    refreshFields(1);
}

void CDlgEditPnts::onGis() {
    if (!services().HasAttributeTables()) return;
    storedPoint = services().GetStoredPoint(point.idTxt);
    services().EditGisAttributes(point.idTxt, point.desc, storedPoint ? 1 : 0);
}

void CDlgEditPnts::onLineCommand(int command) {
    services().SetLineCommand(services().GetLineCommand() == command ? kLineNone : command);
    updateLineButtons();
}

void CDlgEditPnts::updateLineButtons() {
    const int active = services().GetLineCommand();
    const int commands[3] = {kLineStraight, kLineSmooth, kLineArc};
    for (int i = 0; i < 3; ++i)
        buttons_[3 + i].SetCheck(active == commands[i] ? 1 : 0);
    bool arcAllowed = !point.cgPoint;
    CFigures* figures = CFigureServices::Current().GetFigures();
    FigInfo* figure = figures ? figures->GetActiveFigure() : nullptr;
    if (arcAllowed && figure) {
        const SegmentPnt* last = figures->GetLastSegment(figure);
        arcAllowed = !last || (last->nodeType != SegmentPnt::kArcCentreShort &&
                               last->nodeType != SegmentPnt::kArcCentreLong &&
                               last->nodeType != SegmentPnt::kPointOnArc);
    }
    GetDlgItem(kArc)->EnableWindow(arcAllowed ? TRUE : FALSE);
}

void CDlgEditPnts::onAdvanced() {
    const CString stamp = storedPoint ? storedPoint->getTimeStamp() : CString();
    if (services().EditAdvanced(stamp, attributes)) updateControlStates();
}

void CDlgEditPnts::onAverage() {
    CCoordAverager* averager = nullptr;
    if (!services().GetCoordAvManager().FindForPoint(storedPoint, &averager)) return;
    CCoordAverager copy(*averager);
    CCoordAveragerDlg dialog(this);
    dialog.SetAverager(&copy);
    if (dialog.DoModal() != IDOK) return;
    *averager = copy;
    int weighted = 0;
    if (dialog.GetResult(&weighted) != 1) return;
    Pnt mean;
    const int count = weighted ? averager->ComputeWeightedMean(&mean) : averager->ComputeMean(&mean);
    if (count == 0) return;
    point.SetCoords(mean.east, mean.north, mean.elev);
    refreshFields(1);
}

void CDlgEditPnts::onInfo() {
    CString text;
    const auto line = [&text](UINT label, const CString& value, bool gap = false) {
        text += CLoadStr(label) + value + (gap ? L"\r\n\r\n" : L"\r\n");
    };
    // The point's coordinates in the project's order, each label padded to the report's width.
    const auto coords = [this, &text](int labelWidth) {
        utility().SetCoordValue(&point);
        for (int c = 0; c < 3; ++c) {
            double v = UNDEFINED_VALUE;
            utility().GetCoordValue(c, v);
            text += utility().GetCoordLabel(c, 1, 1, labelWidth, 0) + length(v) +
                    (c == 2 ? L"\r\n\r\n" : L"\r\n");
        }
    };
    if (shot_) {
        line(21275, utility().FormatUnitAng(editedShot_.hzCircle, 0, 0, 0, -1));
        line(21276, utility().FormatUnitAng(editedShot_.zenith, 0, 0, 0, -1));
        line(21277, length(editedShot_.slopeDist));
        line(21278, length(hdist(&editedShot_)));
        line(21279, length(vdist(&editedShot_)), true);
        coords(kShotLabelWidth);
    } else if (gnssStats_) {
        const G2DataStatistics& s = *gnssStats_;
        line(21280, utility().FormatUnitAng(s.meanPosition.latitude, 0, 0, 9, -1));
        line(21281, utility().FormatUnitAng(s.meanPosition.longitude, 0, 0, 10, -1));
        line(21282, length(utility().ConvertLength(s.meanPosition.height, 1, utility().GetUnitLen(0))), true);
        coords(kGnssLabelWidth);
        line(21283, length(s.meanPosition.sdNorth));
        line(21284, length(s.meanPosition.sdEast));
        line(21285, length(s.meanPosition.sdVertical), true);
        line(21286, CRawWriterServices::Current().GetSolutionText(unsigned(s.solutionType), 1));
        line(21287, FormatText(L"%d", s.epochCount));
        line(21288, FormatText(L"%d", s.satellitesUsed));
        line(21274, FormatText(L"%.2f", s.hdop));
        line(21289, FormatText(L"%.2f", s.vdop));
        text += CLoadStr(kTextPDOP) + FormatText(L"%.2f", s.pdop);
    }
    CTextDlg report(this);
    report.Run(CLoadStr(kReportTitle), text, 0, CString());
}

int CDlgEditPnts::prompt(UINT text, const CString& detail) {
    CPrompt box(title_, this);
    box.ShowMessage(CLoadStr(text), detail);
    return box.m_checkState;
}

void CDlgEditPnts::message(const CString& text) {
    CPrompt(title_, this).ShowMessage(text);
}

int CDlgEditPnts::CheckPointId() {
    for (;;) {
        if (idText.IsEmpty()) {
            prompt(kNoId);
            return 0;
        }
        int error = 0;
        CString errorText;
        if (!services().ValidatePointId(idText, &error, &errorText)) {
            const CString text = errorText.IsEmpty() ? formatText(kBadId, idText) : errorText;
            CPrompt box(title_, this);
            if (error == kNotWholeNumber) {
                box.ShowMessage(text, CLoadStr(kAlphaNumeric));
                if (box.m_checkState) services().SetAlphaNumericIds(1, 1);
            } else {
                box.ShowMessage(text);
            }
            return 0;
        }
        if (isNew) {
            const CString from = services().GetTextSetting(L"PointIDRangeMin");
            const CString to = services().GetTextSetting(L"PointIDRangeMax");
            if (!CPntNames::IsInList(idText, from, to)) {
                message(formatText(kOutOfRange, idText, from, to));
                return 0;
            }
        }
        if (idText.GetLength() > kMaxIdLength || idText.Left(1) == L" " || idText.Right(1) == L" ") {
            prompt(kBlankEdge);
            return 0;
        }
        if (!isNew) return 1;
        averageWithExisting = 0;
        if (!services().PointExists(idText)) return 1;
        if (storeMode == kModeAverage) {
            averageWithExisting = 1;
            return 1;
        }
        Pnt existing;
        if (CgPoint* stored = services().GetStoredPoint(idText)) stored->getPnt(existing);
        const CString nextFree = services().GetNextFreeId(idText);
        CExistPntDlg ask(this);
        ask.Setup(idText, existing, point, nextFree, has(kOfferAveraging) ? 1 : 0);
        switch (int(ask.DoModal())) {
        case IDOK:
            overwrite = 1;
            return 1;
        case CExistPntDlg::kNextFree:
            idText = nextFree;
            point.SetIdTxt(nextFree, nullptr);
            overwrite = 0;
            writeControls();
            continue;
        case CExistPntDlg::kAverageResult:
            averageWithExisting = 1;
            storeMode = kModeAverage;
            overwrite = 1;
            return 1;
        case 0:
        case IDCANCEL:
            return 0;
        default:
            return 1;
        }
    }
}

int CDlgEditPnts::checkDescription() {
    if (point.desc.Find(L',') >= 0 || point.desc.Find(L'"') >= 0) {
        prompt(kBadDescription);
        return 0;
    }
    CEdFcfDoc* codes = library();
    // A code of the project's feature list is known although the automap list lacks it.
    if (point.desc.IsEmpty() || !codes || codes->FindFeatNotDefault(point.desc) ||
        services().IsFeatureListCode(point.desc) || services().GetIntSetting(L"PromptNewDesc", 0) != 1 ||
        has(kNoLibraryAdd))
        return 1;
    if (CPrompt(title_, this).AskYesNo(formatText(kAddCode, point.desc)) != 1) return 1;
    return codes->AddCode(point.desc);
}

int CDlgEditPnts::addToFigure() {
    const int command = services().GetLineCommand();
    if (command == kLineNone) return 0;
    CFigures* figures = CFigureServices::Current().GetFigures();
    int joined = 0;
    if (FigInfo* figure = figures ? figures->AddPoint(point, command, services().GetCurrentFeature(),
                                                      figures->GetActiveFigure(), 0)
                                  : nullptr) {
        services().SetLastFigureNumber(figure->figNum);
        figures->SetActiveFigure(figure->figNum);
        joined = figure->figNum;
    }
    if (command == kLineArc) services().SetLineCommand(kLineStraight);
    return joined;
}

void CDlgEditPnts::OnOK() {
    readControls();
    point.SetDesc(description, nullptr);
    if (storeMode == kModeTraverse) sideshot = 0;
    if (!has(kIdAndCodeOnly) && (!defined(point.east) || !defined(point.north))) {
        prompt(kNoPosition);
        return;
    }
    if (!has(kCallerStores) && !has(kIdAndCodeOnly)) {
        if (isNew) point.SetIdTxt(idText, nullptr);
        if (!CheckPointId()) return;
    }
    if (!checkDescription()) return;
    services().SetCurrentCode(point.desc.CompareNoCase(CLoadStr(kNoCode)) == 0 ? CString() : point.desc);
    if (point.desc.CompareNoCase(CLoadStr(kNoCode)) == 0) point.desc.Empty();
    if (services().HasAttributeTables() && !has(kIdAndCodeOnly))
        services().CommitPendingAttributes(point.idTxt);
    if (storeMode == kModeAverage || has(kCallerStores) || has(kIdAndCodeOnly)) {
        applyHeight();
        CXGDialog::OnOK();
        return;
    }
    Pnt stored = point;
    if (!services().StorePoint(stored, 1, attributes, services().GetLineCommand())) return;
    applyHeight();
    if (isNew) CGroupCodeToolbar::PointStored(addToFigure());
    storedPoint = services().GetStoredPoint(point.idTxt);
    if (isNew) services().SetNextPointId(point.idTxt);
    CFigures* figures = CFigureServices::Current().GetFigures();
    if ((!isNew || overwrite) && figures) figures->DrawAll();
    if (!overwrite) ++storedCount;
    CXGDialog::OnOK();
}
