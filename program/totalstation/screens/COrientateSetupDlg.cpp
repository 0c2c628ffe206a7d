/*
 * Collects the occupied point, the backsight as a point or an azimuth, and the instrument height,
 * then hands control to the registered traverse controller. Handlers write into m_record and call
 * refresh, which updates the screen and, with a backsight point, also computes the azimuth. accept
 * and cancel destroy the window first and tell the controller how to go on afterwards. With
 * multiple sets the OK and Cancel buttons exchange roles, so the captions, OnOK and OnCancel all
 * go by forSets and must agree.
 */
#include "program/totalstation/screens/COrientateSetupDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/screens/CInstrumentChoiceServices.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CPrompt.h"
#include "program/ui/TypedValue.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CgPoint.h"

namespace {

enum Text : UINT {
    kTextSamePoints = 26159,
    kTextTitle = 28712,
    kTextContinueSets = 28714,
    kTextNoOccupied = 28715,
    kTextNoBacksight = 28716,
    kTextOccupiedMissing = 28717,
    kTextBacksightMissing = 28718,
    kTextBackToSets = 16462,
};

constexpr const wchar_t* kHelpPage = L"Setup_Occupy_Point.htm";
constexpr int kMetres = 1;
constexpr int kProjectUnit = 0;
constexpr int kIconBack = 3790;

CSurveyUtility& utility() {
    return CT2Services::Current().GetSurveyUtility();
}

T2* driver() {
    return CT2Services::Current().GetDriver();
}

// The result may be null, as may that of driver, so the callers here test both before use.
TraverseCtrl* controller() {
    return TraverseCtrl::Registered();
}

} // namespace

COrientateSetupDlg::COrientateSetupDlg(CWnd* parent)
    : CXGDialog(CMainFrameServices::Current().IsLandscape() ? kTemplateLandscape : kTemplate, parent) {
    // Both point fields share one handler; the control id tells it which pointer of the record to
    // change.
    MapControl(EN_KILLFOCUS, kOccupied, [this] { onPointLeft(kOccupied); });
    MapControl(EN_KILLFOCUS, kBacksight, [this] { onPointLeft(kBacksight); });
    MapControl(EN_KILLFOCUS, kAzimuth, [this] { onAzimuthLeft(); });
    MapControl(EN_KILLFOCUS, kInstrumentHeight, [this] { onHeightLeft(); });
    MapControl(BN_CLICKED, kByPoint, [this] { onMode(0); });
    MapControl(BN_CLICKED, kByAzimuth, [this] { onMode(1); });
    MapControl(BN_CLICKED, kTarget, [this] { onTarget(); });
    MapCommand(kThirdButton, [this] {
        // Leads back to the settings of the sets without accepting or cancelling the set-up.
        DestroyWindow();
        if (TraverseCtrl* c = controller()) c->RunMultiSet(TraverseCtrl::kSetsSettings);
    });
}

bool COrientateSetupDlg::forSets() const {
    return CMeasuringBarServices::Current().GetPendingMode() == 0;
}

void COrientateSetupDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Text(dx, kAzimuth, m_azimuthText);
    DDX_Text(dx, kDistance, m_distanceText);
    DDX_Text(dx, kInstrumentHeight, m_heightText);
    DDX_Text(dx, kTargetHeight, m_targetHeightText);
    DDX_Text(dx, kBacksight, m_backsightText);
    DDX_Text(dx, kOccupied, m_occupiedText);
}

BOOL COrientateSetupDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTextTitle));
    SetHelpPage(kHelpPage);
    if (forSets()) {
        SetButtonLayout(4);
        // The captions and icons are exchanged to match OnOK and OnCancel: in sets mode the OK
        // button cancels and the Cancel button accepts.
        SetOkButton(m_standardCaptions[1], CXGDialog::kIconCancel, CXGDialog::kIconCancelDisabled);
        SetCancelButton(m_standardCaptions[3], CXGDialog::kIconOk, CXGDialog::kIconOkDisabled);
        SetThirdButton(CString(CLoadStr(kTextBackToSets)), kIconBack);
    } else {
        SetButtonLayout(3);
        // The caption belongs to the branch in accept that resumes the manual sets instead of
        // observing a new backsight.
        if (m_multiSetRestart == 1) SetOkButton(CString(CLoadStr(kTextContinueSets)));
    }
    CXGDialog::OnInitDialog();
    m_occupiedField.SubclassDlgItem(kOccupied, this);
    m_backsightField.SubclassDlgItem(kBacksight, this);
    m_targetHeightField.SubclassDlgItem(kTargetHeight, this);
    m_heightField.SubclassDlgItem(kInstrumentHeight, this);
    m_distanceField.SubclassDlgItem(kDistance, this);
    m_azimuthField.SubclassDlgItem(kAzimuth, this);
    m_occupiedField.Init(kPointIdMode, this);
    m_backsightField.Init(kPointIdMode, this);
    m_heightField.Init(CEditEx::kKeypad, this);
    m_azimuthField.Init(CEditEx::kKeypad, this);
    // Both fields only display: the distance follows from the two points and the target height
    // comes from the driver.
    m_distanceField.SetReadOnly(TRUE);
    m_targetHeightField.SetReadOnly(TRUE);
    m_targetButton = std::make_unique<CBtn>();
    m_targetButton->Initialize(this, kTarget, 0, CString(), 0, 32, 1);
    refresh();
    m_occupiedField.SetFocus();
    m_occupiedField.SetSel(0, -1);
    if (T2* t2 = driver()) t2->SetMeasureTargetKind(T2::kBacksight);
    // The focus was placed above; TRUE would let Windows move it to the first control in the tab
    // order.
    return FALSE;
}

// Does more than display: in point mode it also writes the azimuth into m_record, so it has to run
// after every change of the station, the backsight or the mode.
void COrientateSetupDlg::refresh() {
    COrientate& o = m_record.m_orientate;
    if (TraverseCtrl* c = controller()) c->DrawOrientation(&o);
    m_occupiedText = o.m_station ? o.m_station->getName() : CString();
    m_backsightText = o.m_backsight ? o.m_backsight->getName() : CString();
    const bool byPoint = m_record.m_backsightByAzimuth == 0;
    CheckDlgButton(kByPoint, byPoint ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kByAzimuth, byPoint ? BST_UNCHECKED : BST_CHECKED);
    // Just one of the two backsight inputs is open at a time. In point mode the azimuth is a
    // result, so its field is read-only and loses the keypad.
    m_backsightField.EnableWindow(byPoint);
    m_azimuthField.SetReadOnly(byPoint);
    m_azimuthField.SetMode(byPoint ? 0 : CEditEx::kKeypad);
    CSurveyUtility& u = utility();
    if (!byPoint) {
        m_azimuthText = u.FormatUnitAng(o.m_backsightAzimuth, 1, 0, 0, -1);
        // An azimuth alone has no backsight point to measure a distance to.
        m_distanceText.Empty();
    } else if (!o.m_station || !o.m_backsight) {
        m_azimuthText.Empty();
        m_distanceText.Empty();
    } else if (o.m_station != o.m_backsight) {
        // Reached only with two different points, because a point has no direction to itself. The
        // computed azimuth replaces a typed one and counts as the orientation, without any further
        // step by the user.
        o.m_backsightAzimuth = o.m_station->Direction(o.m_backsight);
        o.m_orientationSet = 1;
        m_azimuthText = u.FormatUnitAng(o.m_backsightAzimuth, 1, 0, 0, -1);
        m_distanceText = u.FormatUnitLen(o.m_station->Distance(o.m_backsight, 0), 0, 0, 0, -1);
    }
    m_heightText = u.FormatUnitLen(o.m_instrumentHeight, 0, 0, 0, -1);
    T2* t2 = driver();
    // The driver keeps the target height in metres: 1.5 is shown as about 4.92 in a project in
    // feet. Without a driver the field shows 0.
    const double target = t2 ? t2->GetTargetHeight(T2::kBacksight) : 0.0;
    m_targetHeightText = u.FormatUnitLen(u.ConvertLength(target, kMetres, kProjectUnit), 0, 0, 0, -1);
    UpdateData(FALSE);
}

void COrientateSetupDlg::onPointLeft(UINT id) {
    if (!UpdateData(TRUE)) return;
    COrientate& o = m_record.m_orientate;
    const CString& typed = id == kOccupied ? m_occupiedText : m_backsightText;
    // Clearing the field does not clear the point: the record keeps its pointer and refresh writes
    // the name back.
    if (!typed.IsEmpty()) {
        CgPoint* point = nullptr;
        if (utility().RecallPoint(typed, &point, 0) && point) {
            (id == kOccupied ? o.m_station : o.m_backsight) = point;
        } else {
            CPrompt box(GetTitle(), this);
            box.ShowMessage(CString(CLoadStr(id == kOccupied ? kTextNoOccupied : kTextNoBacksight)));
            CEditEx& field = id == kOccupied ? m_occupiedField : m_backsightField;
            // Puts the last valid name back before the text is selected, so the user overwrites
            // that and not the unknown entry.
            refresh();
            field.SetFocus();
            field.SetSel(0, -1);
            return;
        }
    }
    refresh();
}

void COrientateSetupDlg::onAzimuthLeft() {
    if (!UpdateData(TRUE)) return;
    CEditEx* refused = nullptr;
    // In point mode the text is ignored, since refresh computes the azimuth from the points.
    if (m_record.m_backsightByAzimuth == 1) {
        // A text that is no direction is refused with the reader's message, never read as 0.
        double azimuth = 0.0;
        if (typed::Angle(utility(), m_azimuthText, &azimuth) == typed::Taken::Refused) {
            refused = &m_azimuthField;
        } else {
            m_record.m_orientate.m_backsightAzimuth = azimuth;
            m_record.m_orientate.m_orientationSet = 1;
        }
    }
    refresh();
    // The pointer is null unless the text was refused. Coming after refresh, the refusal finds the
    // last accepted azimuth back in the field.
    typed::Refuse(refused);
}

void COrientateSetupDlg::onHeightLeft() {
    if (!UpdateData(TRUE)) return;
    m_record.m_orientate.m_instrumentHeight = utility().ParseUnitLen(m_heightText, 0, 0, 0, nullptr, 0, 1);
    // Leaving the field marks the height as set, even if the text is the one refresh wrote.
    m_record.m_orientate.m_heightSet = 1;
    refresh();
}

void COrientateSetupDlg::onMode(int mode) {
    UpdateData(TRUE);
    m_record.m_backsightByAzimuth = mode;
    // The azimuth computed from the point stays in the record as the starting value for typing.
    // Going back to point mode finds no backsight, so the point has to be entered again.
    if (mode == 1) m_record.m_orientate.m_backsight = nullptr;
    refresh();
}

void COrientateSetupDlg::onTarget() {
    T2* t2 = driver();
    if (t2 && t2->IsDistoMode() == 1) return;
    CT2Services::Current().RunTargetManager(this);
    // The backsight kind is selected again after the target manager has run, and refresh then
    // reads the height for that kind, which may have changed.
    if (t2) t2->SetMeasureTargetKind(T2::kBacksight);
    refresh();
}

void COrientateSetupDlg::accept() {
    UpdateData(TRUE);
    const COrientate& o = m_record.m_orientate;
    // Text id of the message that refuses the set-up, or 0 to go on. A missing backsight is an
    // obstacle only in point mode, as onMode clears the pointer for an azimuth.
    UINT refusal = 0;
    if (o.m_station == o.m_backsight)
        refusal = kTextSamePoints;
    else if (!o.m_station)
        refusal = kTextOccupiedMissing;
    else if (m_record.m_backsightByAzimuth == 0 && !o.m_backsight)
        refusal = kTextBacksightMissing;
    if (refusal) {
        CPrompt box(GetTitle(), this);
        box.ShowMessage(CString(CLoadStr(refusal)));
        return;
    }
    const bool sets = forSets();
    // m_multiSetRestart is still read after this, so the object has to outlive its window.
    DestroyWindow();
    TraverseCtrl* c = controller();
    if (!sets) {
        CInstrumentChoiceServices& app = CInstrumentChoiceServices::Current();
        if (app.GetUseAssistantOnOpen() == 1) app.SetAssistantMark(CInstrumentChoiceServices::kAssistantDone);
    }
    if (!c) return;
    // Opened again by the manual multiple sets: they go on from this set-up.
    if (m_multiSetRestart == 1)
        c->RunBacksightCheck(TraverseCtrl::kManualAfterSetup);
    else
        c->SetupStation(TraverseCtrl::kSetupObserveBacksight);
}

void COrientateSetupDlg::cancel() {
    // Has to be read before ResetMode below, because forSets depends on the pending mode and the
    // assistant is marked only outside the sets.
    const bool sets = forSets();
    DestroyWindow();
    if (TraverseCtrl* c = controller()) c->SetupStation(TraverseCtrl::kSetupCancel);
    CMeasuringBarServices::Current().ResetMode();
    CInstrumentChoiceServices& app = CInstrumentChoiceServices::Current();
    if (!sets && app.GetUseAssistantOnOpen() == 1)
        app.SetAssistantMark(CInstrumentChoiceServices::kAssistantDone);
}

// The only place, together with OnCancel, where the exchanged buttons are resolved; accept and
// cancel themselves keep their plain meaning.
void COrientateSetupDlg::OnOK() {
    if (forSets())
        cancel();
    else
        accept();
}

void COrientateSetupDlg::OnCancel() {
    if (forSets())
        accept();
    else
        cancel();
}
