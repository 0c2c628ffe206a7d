/*
 * Obtains one distance along one of two paths. Without a connected distance meter the user types
 * it, and leaving the field parses the text into m_distance and writes it back formatted. With
 * one, OnInitDialog makes this window the driver's laser listener, and the first distance message
 * stores the reading and ends the dialog as OK. Each way out passes through stopWaiting, which
 * gives the listener up.
 */
#include "program/totalstation/screens/CManualDistanceDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CProfileT2.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

constexpr UINT kDefaultTitle = 23080;
constexpr const wchar_t* kHelpPage = L"measurement_mode_manual_distance.htm";
constexpr int kTotalStation = 2;
constexpr int kDistanceMeter = 256;
constexpr UINT kKeypadMode = 256;
constexpr WPARAM kDistanceReading = 0;

CSurveyUtility& units() {
    return CT2Services::Current().GetSurveyUtility();
}

// The model table marks no row as a rangefinder, so the distance meters whose readings come as
// "T2_Message" are known by the model codes a Disto profile holds.
bool deliversDistances(T2& driver) {
    return driver.IsLaserRangefinder(1) == 1 || CProfileBase::IsDistoProfileModel(driver.GetModel().code);
}

} // namespace

CManualDistanceDlg::CManualDistanceDlg(CWnd* parent) : CXGDialog(kTemplate, parent) {
    MapCommand(kHorizontalRadio, [this] { m_distanceKind = kHorizontal; });
    MapCommand(kSlopeRadio, [this] { m_distanceKind = kSlope; });
    MapControl(EN_KILLFOCUS, kDistanceField, [this] { OnKillFocusDistance(); });
    MapRegisteredMessage(L"T2_Message", [this](WPARAM kind, LPARAM l) { return OnT2Message(kind, l); });
}

// A closed dialog is never left as the driver's listener.
CManualDistanceDlg::~CManualDistanceDlg() {
    stopWaiting();
}

void CManualDistanceDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Text(dx, kDistanceField, m_text);
}

BOOL CManualDistanceDlg::OnInitDialog() {
    SetTitle(m_title.IsEmpty() ? CString(CLoadStr(kDefaultTitle)) : m_title);
    SetHelpPage(kHelpPage);
    CXGDialog::OnInitDialog();
    m_field.SubclassDlgItem(kDistanceField, this);
    CT2Services& services = CT2Services::Current();
    const int type = services.GetInstType();
    T2* driver = services.GetDriver();
    if ((type == kTotalStation || type == kDistanceMeter) && driver && deliversDistances(*driver) &&
        driver->IsConnected()) {
        m_driver = driver;
        m_driver->SetLaserListener(m_hWnd);
        m_waiting = 1;
    }
    if (CWnd* slope = GetDlgItem(kSlopeRadio)) slope->ShowWindow(m_slopeChoice == 1 ? SW_SHOW : SW_HIDE);
    CheckRadioButton(kSlopeRadio, kHorizontalRadio,
                     m_distanceKind == kSlope ? kSlopeRadio : kHorizontalRadio);
    // While a reading is awaited, the field is not filled from m_distance and gets no keypad.
    if (!m_waiting) {
        m_text = units().FormatUnitLen(m_distance, 0, 0, 0, -1);
        m_field.Init(kKeypadMode, this);
    }
    UpdateData(FALSE);
    m_field.SetFocus();
    m_field.SetSel(0, -1);
    // FALSE keeps the focus set above; TRUE would let the framework choose the control.
    return FALSE;
}

void CManualDistanceDlg::OnKillFocusDistance() {
    // Text to number and back, so the field shows the value m_distance really holds.
    UpdateData(TRUE);
    m_distance = units().ParseUnitLen(m_text, 0, 0, 1, nullptr, 0, 1);
    showDistance();
}

void CManualDistanceDlg::showDistance() {
    m_text = units().FormatUnitLen(m_distance, 0, 0, 0, -1);
    UpdateData(FALSE);
}

LRESULT CManualDistanceDlg::OnT2Message(WPARAM kind, LPARAM) {
    // Other message kinds, and a reading that comes after the wait has ended, are dropped, so a
    // second message cannot close the dialog again.
    if (kind != kDistanceReading || !m_waiting || !m_driver) return 0;
    // Read first, because stopWaiting clears m_driver.
    const double reading = m_driver->GetLaserDist();
    stopWaiting();
    m_distance = reading;
    showDistance();
    CXGDialog::OnOK();
    return 0;
}

void CManualDistanceDlg::stopWaiting() {
    // Makes repeated calls harmless, as when OnOK is followed by the destructor.
    if (!m_waiting) return;
    m_waiting = 0;
    // Another window may have become the listener since; its registration is left alone.
    if (m_driver && m_driver->GetLaserListener() == m_hWnd) m_driver->SetLaserListener(nullptr);
    m_driver = nullptr;
}

void CManualDistanceDlg::OnOK() {
    stopWaiting();
    CXGDialog::OnOK();
}

void CManualDistanceDlg::OnCancel() {
    stopWaiting();
    CXGDialog::OnCancel();
}
