#include "program/totalstation/screens/CDlgManualShot.h"

#include "platform/framework/CDataExchange.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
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

constexpr int kDecimalDegrees = 6;

// Into [0, 360) degrees; an undefined reading stays undefined.
double circleReading(double degrees) {
    return defined(degrees) ? CSurveyUtility::NormalizeAngle(degrees, kDecimalDegrees) : degrees;
}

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

void CDlgManualShot::onLeft(UINT id) {
    const CString shownHorizontal = m_horizontalText;
    const CString shownZenith = m_zenithText;
    const CString shownSlope = m_slopeText;
    if (!UpdateData(TRUE)) return;
    CSurveyUtility& u = utility();
    // Both are circle readings: one typed past a full circle is reduced into it, as an instrument
    // would read it. A field left as it was shown keeps its value, which its rounded text would
    // lose.
    if (id == kHorizontal && m_horizontalText != shownHorizontal)
        m_horizontal = circleReading(u.ParseUnitAng(m_horizontalText, 0, 0, 0, nullptr, 0, 1, 0));
    if (id == kZenith && m_zenithText != shownZenith)
        m_zenith = circleReading(u.ParseUnitAng(m_zenithText, 0, 0, 0, nullptr, 0, 1, 0));
    if (id == kSlopeDistance && m_kind == kWithDistance && m_slopeText != shownSlope)
        m_slopeDistance = u.ParseUnitLen(m_slopeText, 0, 0, 0, nullptr, 0, 1);
    refresh();
}

void CDlgManualShot::OnOK() {
    lastEntry() = {m_horizontal, m_zenith, m_slopeDistance};
    CXGDialog::OnOK();
}
