#include "program/totalstation/screens/CDlgManualShot.h"

#include "platform/framework/CDataExchange.h"
#include "platform/framework/FormatArg.h"
#include "platform/framework/VirtualKeys.h"
#include "platform/framework/WindowSystem.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/ui/CPrompt.h"
#include "program/ui/TypedValue.h"
#include "shared-library/appbase/CLoadStr.h"

#include <cmath>

namespace {

constexpr UINT kTextTitle = 21483;
constexpr const wchar_t* kHelpPage = L"measurement_mode_manual_entry.htm";
constexpr double kZenithZero = 0.000001;

struct LastEntry {
    double horizontal = 0.0;
    double zenith = 0.0;
    double slopeDistance = 0.0;
};

// One record for the program run; the user-interface thread alone reads and writes it.
LastEntry& lastEntry() {
    static LastEntry entry;
    return entry;
}

CSurveyUtility& utility() {
    return CT2Services::Current().GetSurveyUtility();
}

// A circle reading lies from 0 up to a full circle, in degrees.
constexpr double kFullCircle = 360.0;
constexpr const wchar_t* kNotAReading = L"%s is not a circle reading: a reading lies from %s to %s.";

} // namespace

int CDlgManualShot::Run(int kind, const Shot* preset, Shot& typed) {
    if (preset) SetInitialValues(preset->hzCircle, preset->zenith, preset->slopeDist);
    CDlgManualShot dialog;
    dialog.m_kind = kind;
    const int confirmed = dialog.DoModal() == IDOK ? 1 : 0;
    typed.InitShot(dialog.m_horizontal, dialog.m_zenith, dialog.m_slopeDistance, typed.targetHgt);
    return confirmed;
}

CDlgManualShot::CDlgManualShot(CWnd* parent) : CXGDialog(kTemplate, parent) {
    for (UINT id : {kHorizontal, kZenith, kSlopeDistance})
        MapControl(EN_KILLFOCUS, id, [this, id] { onLeft(id); });
}

void CDlgManualShot::SetInitialValues(double horizontal, double zenith, double slopeDistance) {
    if (!defined(horizontal) || !defined(zenith) || !defined(slopeDistance)) return;
    lastEntry() = {horizontal, zenith, slopeDistance};
}

void CDlgManualShot::ResetLastEntry() {
    lastEntry() = {};
}

void CDlgManualShot::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Text(dx, kHorizontal, m_horizontalText);
    DDV_MaxChars(dx, m_horizontalText, kTextLimit);
    DDX_Text(dx, kZenith, m_zenithText);
    DDV_MaxChars(dx, m_zenithText, kTextLimit);
    DDX_Text(dx, kSlopeDistance, m_slopeText);
    DDV_MaxChars(dx, m_slopeText, kTextLimit);
}

BOOL CDlgManualShot::OnInitDialog() {
    SetTitle(CLoadStr(kTextTitle));
    SetHelpPage(kHelpPage);
    CXGDialog::OnInitDialog();
    const LastEntry& last = lastEntry();
    m_horizontal = last.horizontal;
    m_zenith = last.zenith;
    m_slopeDistance = m_kind == kAnglesOnly ? UNDEFINED_VALUE : last.slopeDistance;
    if (!defined(m_zenith) || std::fabs(m_zenith) < kZenithZero) m_zenith = 90.0;
    m_horizontalField.SubclassDlgItem(kHorizontal, this);
    m_zenithField.SubclassDlgItem(kZenith, this);
    m_slopeField.SubclassDlgItem(kSlopeDistance, this);
    for (CEditEx* field : {&m_horizontalField, &m_zenithField, &m_slopeField})
        field->Init(CEditEx::kKeypad, this);
    m_slopeField.EnableWindow(m_kind == kWithDistance);
    refresh();
    m_horizontalField.SetFocus();
    m_horizontalField.SetSel(0, -1);
    m_horizontalField.SendMessage(EM_SCROLLCARET);
    return FALSE;
}

void CDlgManualShot::refresh() {
    m_horizontalText = utility().FormatUnitAng(m_horizontal, 0, 0, 0, -1);
    m_zenithText = utility().FormatUnitAng(m_zenith, 0, 0, 0, -1);
    m_slopeText = m_kind == kWithDistance ? utility().FormatUnitLen(m_slopeDistance, 0, 0, 0, -1) : CString();
    UpdateData(FALSE);
}

void CDlgManualShot::onLeft(UINT) {
    readFields();
}

// A field left as it was shown keeps its value, which its rounded text would lose. An empty
// field reads 0, as the reader gives it.
bool CDlgManualShot::readReading(const CString& text, const CString& shown, double& value) {
    if (text == shown) return true;
    double read = 0.0;
    if (typed::Angle(utility(), text, &read) == typed::Taken::Refused) return false;
    if (read < 0.0 || read > kFullCircle) {
        CSurveyUtility& u = utility();
        CPrompt box(GetTitle(), this);
        box.ShowMessage(FormatText(kNotAReading, text.GetString(),
                                   u.FormatUnitAng(0.0, 0, 0, 0, -1).GetString(),
                                   u.FormatUnitAng(kFullCircle, 0, 0, 0, -1).GetString()));
        return false;
    }
    value = read;
    return true;
}

bool CDlgManualShot::readDistance(const CString& text, const CString& shown) {
    if (m_kind != kWithDistance || text == shown) return true;
    double read = 0.0;
    if (typed::Length(utility(), text, &read) == typed::Taken::Refused) return false;
    m_slopeDistance = read;
    return true;
}

bool CDlgManualShot::readFields() {
    const CString shown[3] = {m_horizontalText, m_zenithText, m_slopeText};
    if (!UpdateData(TRUE)) return false;
    CEditEx* refused = nullptr;
    if (!readReading(m_horizontalText, shown[0], m_horizontal)) refused = &m_horizontalField;
    if (!refused && !readReading(m_zenithText, shown[1], m_zenith)) refused = &m_zenithField;
    if (!refused && !readDistance(m_slopeText, shown[2])) refused = &m_slopeField;
    refresh();
    typed::Refuse(refused);
    return refused == nullptr;
}

CEditEx& CDlgManualShot::lastField() {
    return m_kind == kWithDistance ? m_slopeField : m_zenithField;
}

BOOL CDlgManualShot::PreTranslateMessage(MSG* msg) {
    // Tab and Enter stop at the last field that takes an entry: wrapping round to the first
    // would put the rest of a record typed ahead into a filled field.
    const bool forward = msg->message == WM_KEYDOWN && (msg->wParam == VK_TAB || msg->wParam == VK_RETURN) &&
                         !WindowSystem::IsKeyDown(VK_SHIFT);
    if (forward && msg->hwnd == lastField().GetSafeHwnd()) return TRUE;
    return CXGDialog::PreTranslateMessage(msg);
}

void CDlgManualShot::OnOK() {
    // What is still being typed is read as on leaving its field; a refused entry keeps the screen.
    // A tap on OK that leaves a field whose text is refused is no OK: the box took it.
    if (!readFields()) return;
    lastEntry() = {m_horizontal, m_zenith, m_slopeDistance};
    CXGDialog::OnOK();
}
