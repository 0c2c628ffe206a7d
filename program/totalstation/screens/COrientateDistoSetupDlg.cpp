/*
 * Runs a modeless station set-up on a private copy of the caller's record, with the azimuth as the
 * only kind of orientation. The field handlers read the controls, put the parsed value into the
 * record and call refresh, which rewrites the texts from the record. OnOK checks the input while
 * the window still exists, copies what it needs, destroys the window and then works through the
 * owner and the driver. Accepting and cancelling both end with a call back to the owner.
 */
#include "program/totalstation/screens/COrientateDistoSetupDlg.h"

#include "platform/framework/CDataExchange.h"
#include "platform/framework/WindowSystem.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "program/ui/TypedValue.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CgPoint.h"

namespace {

constexpr const wchar_t* kHelpPage = L"quicksetup.htm";
constexpr int kTextLimit = 30;
// Unit codes for length conversion and formatting. The record holds heights in the project's unit,
// while the driver is given metres.
constexpr int kProjectUnit = 0, kMetres = 1;
constexpr int kInstrumentHeight = 4;
constexpr int kBacksightTarget = 2;
constexpr int kForesightTarget = 1;
constexpr int kDirection = 1;
struct StaticText {
    UINT control;
    UINT text;
};
constexpr StaticText kStatics[] = {{821, 16584}, {3263, 15101}, {823, 27551}, {825, 16585}, {3276, 16586}};

CSurveyUtility& utility() {
    return CT2Services::Current().GetSurveyUtility();
}

} // namespace

COrientateDistoSetupDlg::COrientateDistoSetupDlg(Owner& owner, const structOrientate& record, int landscape,
                                                 CWnd* parent)
    : CXGDialog(landscape == 1 ? kLandscapeTemplate : kTemplate, parent), owner_(owner), record_(record) {
    // The fields are read when they lose the focus, not on every key, so parsing waits until a
    // text is finished. The four azimuth buttons below skip parsing and hand over degrees
    // directly.
    MapControl(EN_KILLFOCUS, kPointField, [this] { onPointLeft(); });
    MapControl(EN_KILLFOCUS, kHeightField, [this] { onHeightLeft(); });
    MapControl(EN_KILLFOCUS, kAzimuthField, [this] { onAzimuthLeft(); });
    MapCommand(kAzimuth0, [this] { setAzimuth(0.0); });
    MapCommand(kAzimuth180, [this] { setAzimuth(180.0); });
    MapCommand(kAzimuth270, [this] { setAzimuth(270.0); });
    MapCommand(kAzimuth90, [this] { setAzimuth(90.0); });
}

COrientateDistoSetupDlg::~COrientateDistoSetupDlg() = default;

// UpdateData(TRUE) moves the controls into the strings, UpdateData(FALSE) the strings into the
// controls. A text over 30 characters makes the reading fail, which is why the field handlers stop
// when readControls answers false.
void COrientateDistoSetupDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Text(dx, kPointField, pointText_);
    DDV_MaxChars(dx, pointText_, kTextLimit);
    DDX_Text(dx, kAzimuthField, azimuthText_);
    DDV_MaxChars(dx, azimuthText_, kTextLimit);
    DDX_Text(dx, kHeightField, heightText_);
    DDV_MaxChars(dx, heightText_, kTextLimit);
}

BOOL COrientateDistoSetupDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTextTitle));
    SetHelpPage(kHelpPage);
    SetOkButton(CString(CLoadStr(kTextOk)));
    CXGDialog::OnInitDialog();
    // Whatever orientation the record brought along is replaced: the dialog starts at azimuth 0
    // and already counts it as set, so OK with the azimuth untouched gives a set-up oriented to 0.
    record_.m_backsightByAzimuth = 1;
    record_.m_orientate.m_backsightAzimuth = 0.0;
    record_.m_orientate.m_orientationSet = 1;
    // The handle test keeps a repeated initialisation from creating a second font in the same
    // object. CreatePointFont counts in tenths of a point, so 90 is 9 points before scaling.
    if (!largeFont_.GetSafeHandle()) largeFont_.CreatePointFont(dlgscale::Y2(90), L"Tahoma");
    for (UINT id : {kTitleStatic, kOrientationStatic})
        if (CWnd* label = GetDlgItem(int(id))) label->SetFont(&largeFont_, TRUE);
    for (const StaticText& s : kStatics)
        SetDlgItemText(int(s.control), CString(CLoadStr(s.text)));
    if (owner_.IsSetupComplete() == 1 && questionPending_ == 1) {
        // Cleared before the prompt opens, so a further initialisation does not ask again.
        questionPending_ = 0;
        CPrompt box{CString(CLoadStr(kTextTitle))};
        if (box.AskYesNo(CLoadStr(kTextReplace)) != 1) {
            CMeasuringBarServices::Current().ResetMode();
            // Closed once it is up: the modeless start shows it after this.
            WindowSystem::PostTask([this] {
                // The base class closes the window here, so this class's OnCancel, which would
                // also clear the assistant mark, is not run. The task holds this, so the dialog
                // object must live until the task has run.
                CXGDialog::OnCancel();
                owner_.Cancelled();
            });
            return FALSE;
        }
    }
    questionPending_ = 0;
    pointField_.SubclassDlgItem(kPointField, this);
    heightField_.SubclassDlgItem(kHeightField, this);
    azimuthField_.SubclassDlgItem(kAzimuthField, this);
    pointField_.Init(kPointMode, this);
    heightField_.Init(CEditEx::kKeypad, this);
    azimuthField_.Init(CEditEx::kKeypad, this);
    refresh();
    // The focus is placed by hand, hence the FALSE at the end; TRUE would let Windows choose the
    // focused control.
    pointField_.SetFocus();
    pointField_.SetSel(0, -1);
    if (T2* driver = CT2Services::Current().GetDriver()) driver->SetMeasureTargetKind(kBacksightTarget);
    return FALSE;
}

// The record is the source for all three fields, so a text that was not taken over is replaced by
// the last accepted value. Handlers therefore have to read the controls before they call this.
void COrientateDistoSetupDlg::refresh() {
    COrientate& setup = record_.m_orientate;
    owner_.DrawOrientation(setup);
    const Pnt* station = setup.GetStationPnt();
    pointText_ = station ? station->GetIdTxt() : CString();
    azimuthText_ = utility().FormatUnitAng(setup.m_backsightAzimuth, kDirection, 0, 0, -1);
    heightText_ = utility().FormatUnitLen(setup.m_instrumentHeight, 0, kProjectUnit, kProjectUnit, -1);
    UpdateData(FALSE);
}

bool COrientateDistoSetupDlg::readControls() {
    return UpdateData(TRUE) == TRUE;
}

void COrientateDistoSetupDlg::onPointLeft() {
    if (!readControls()) return;
    CString id = pointText_;
    id.Trim();
    // An empty or blank text leaves the station as it is, and refresh puts its id back into the
    // field.
    if (!id.IsEmpty()) {
        CgPoint* point = nullptr;
        if (utility().RecallPoint(id, &point, 0) && point) {
            record_.m_orientate.SetStationPoint(point->GetPntId());
        } else {
            CPrompt box{CString(CLoadStr(kTextTitle))};
            box.ShowMessage(CLoadStr(kTextUnknownPoint));
            refresh();
            pointField_.SetFocus();
            pointField_.SetSel(0, -1);
            return;
        }
    }
    refresh();
}

void COrientateDistoSetupDlg::onHeightLeft() {
    if (!readControls()) return;
    record_.m_orientate.m_instrumentHeight = utility().ParseUnitLen(heightText_, 0, 0, 0, nullptr, 0, 1);
    // Leaving the field is enough to mark the height as set, even when its text was not changed.
    record_.m_orientate.m_heightSet = 1;
    refresh();
}

void COrientateDistoSetupDlg::onAzimuthLeft() {
    if (!readControls()) return;
    // A text that is no direction is refused with the reader's message, never read as 0.
    double azimuth = 0.0;
    const bool refused = typed::Angle(utility(), azimuthText_, &azimuth) == typed::Taken::Refused;
    if (!refused) {
        record_.m_orientate.m_backsightAzimuth = azimuth;
        record_.m_orientate.m_orientationSet = 1;
    }
    // Runs before the refusal, so the field shows the last accepted azimuth again when the message
    // comes.
    refresh();
    if (refused) typed::Refuse(&azimuthField_);
}

void COrientateDistoSetupDlg::setAzimuth(double degrees) {
    readControls();
    record_.m_orientate.m_backsightAzimuth = degrees;
    record_.m_orientate.m_orientationSet = 1;
    refresh();
}

void COrientateDistoSetupDlg::OnOK() {
    if (owner_.IsAssistantOn() == 1) owner_.SetAssistantDone(1);
    readControls();
    COrientate& working = record_.m_orientate;
    const Pnt* station = working.GetStationPnt();
    if (!station) {
        CPrompt box{CString(CLoadStr(kTextTitle))};
        box.ShowMessage(CLoadStr(kTextNoPoint));
        return;
    }
    // Copied by value: the pointer came from the set-up in record_, which is overwritten below
    // while the point is still needed.
    const Pnt occupied = *station;
    double azimuth = 0.0;
    // The text is parsed again instead of trusting the record, and a refused one keeps the dialog
    // open.
    if (typed::Angle(utility(), azimuthText_, &azimuth) == typed::Taken::Refused) {
        refresh();
        typed::Refuse(&azimuthField_);
        return;
    }
    const double height = working.m_instrumentHeight;
    largeFont_.DeleteObject();
    // From here on the controls are gone but the object lives, so only members and local copies
    // may be used.
    DestroyWindow();

    T2* driver = CT2Services::Current().GetDriver();
    // The driver takes metres: in a project in feet, a height of 5 is passed on as about 1.524.
    if (driver)
        driver->SetTargetHeight(utility().ConvertLength(height, kProjectUnit, kMetres), kInstrumentHeight);
    COrientate current = owner_.CurrentSetup();
    // Comes before the new values are written, so that it cannot undo them.
    current.Reset();
    current.SetStationPoint(occupied.GetIdTxt());
    current.m_backsightAzimuth = azimuth;
    current.m_orientationSet = 1;
    current.m_instrumentHeight = height;
    current.m_heightSet = 1;
    owner_.SetSetupInForce(current);
    record_.m_orientate = current;
    // A point without an id is not written, nor is one the project already has, which avoids a
    // duplicate.
    if (!occupied.GetIdTxt().IsEmpty() && !utility().PointExists(occupied.GetIdTxt(), 0))
        owner_.WriteStorePoint(occupied);
    if (driver && driver->IsDistoModelCode()) {
        driver->SetMeasureTargetKind(kForesightTarget);
        Shot shot;
        int error = 0;
        // When the measurement fails only the backsight observation is left out; the set-up stays
        // in force and is still reported as accepted.
        if (driver->Measure(&shot, T2::kFullObservation, nullptr, &error, 0) == 1) {
            structOrientate measured = record_;
            measured.m_orientate = current;
            owner_.StoreBacksight(measured, shot);
        }
    }
    // Has to stay the last statement, because the owner deletes the dialog after this call.
    owner_.Accepted(record_);
}

void COrientateDistoSetupDlg::OnCancel() {
    owner_.SetAssistantDone(0);
    CMeasuringBarServices::Current().ResetMode();
    CXGDialog::OnCancel();
    owner_.Cancelled();
}
