#include "program/app/CPntEditAdvanced.h"

#include "platform/framework/CDataExchange.h"
#include "program/ui/DialogScale.h"
#include "program/ui/TypedValue.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/model/PointAttributeTexts.h"

#include <climits>

namespace {

enum Text : UINT {
    kSurveyTypeText = 15856,
    kGeometryText = 15857,
    kDtmText = 15858,
    kTitle = 23769,
    kRoleText = 27586,
};

constexpr UINT kLabelIds[4] = {CPntEditAdvanced::kRoleLabel, CPntEditAdvanced::kDtmLabel,
                               CPntEditAdvanced::kSurveyTypeLabel, CPntEditAdvanced::kGeometryLabel};
constexpr UINT kLabelTexts[4] = {kRoleText, kDtmText, kSurveyTypeText, kGeometryText};
// Space kept right of the widened fields, base pixels.
constexpr int kRightMargin = 6;

// The zone number of a typed number, cut to an integer; a number beyond an int is held at its
// ends rather than overflowing.
int zoneOf(double value) {
    if (value >= double(INT_MAX)) return INT_MAX;
    if (value <= double(INT_MIN)) return INT_MIN;
    return int(value);
}

} // namespace

CPntEditAdvanced::CPntEditAdvanced(CWnd* parent) : CXGDialog(kTemplate, parent) {}

void CPntEditAdvanced::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Text(dx, kTimeStamp, m_timeStamp);
    DDX_Text(dx, kZone, m_zoneText);
    for (int i = 0; i < 4; ++i)
        DDX_Text(dx, kLabelIds[i], m_labels[i]);
}

BOOL CPntEditAdvanced::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetHelpPage(L"Store_Edit_Points.htm");
    CXGDialog::OnInitDialog();
    m_roleBox.SubclassDlgItem(kRole, this);
    m_dtmBox.SubclassDlgItem(kDtm, this);
    m_surveyTypeBox.SubclassDlgItem(kSurveyType, this);
    m_geometryBox.SubclassDlgItem(kGeometry, this);
    fill(m_roleBox, {0, 5, 4, 7, 1, 3, 8, 2, 6}, PointRoleText, m_role);
    fill(m_dtmBox, {0, 1, 12, 2}, PointDtmText, m_dtmAttribute);
    fill(m_surveyTypeBox, {0, 2, 1, 3}, PointSurveyTypeText, m_surveyType);
    fill(m_geometryBox, {0, 1, 2}, PointGeometryText, m_pointGeometry);
    m_zoneText.Format(L"%d", m_zoneNumber);
    m_zoneField.SubclassDlgItem(kZone, this);
    m_zoneField.Init(CEditEx::kKeypad, nullptr);
    for (int i = 0; i < 4; ++i)
        m_labels[i] = CLoadStr(kLabelTexts[i]);
    UpdateData(FALSE);
    return TRUE;
}

void CPntEditAdvanced::fill(CComboEx& box, std::initializer_list<int> codes, CodeText text, int selected) {
    box.ResetContent();
    for (int code : codes) {
        const int index = box.AddString(text(UINT(code)));
        box.SetItemData(index, DWORD_PTR(code));
    }
    box.SelectItemData(selected, 1);
}

void CPntEditAdvanced::readChoice(const CComboEx& box, int& member) {
    const int selected = box.GetCurSel();
    if (selected >= 0) member = int(box.GetItemData(selected));
}

void CPntEditAdvanced::OnOK() {
    if (!UpdateData(TRUE)) return;
    readChoice(m_roleBox, m_role);
    readChoice(m_dtmBox, m_dtmAttribute);
    readChoice(m_surveyTypeBox, m_surveyType);
    readChoice(m_geometryBox, m_pointGeometry);
    double zone = 0.0; // nothing typed is zone 0
    if (typed::Number(m_zoneText, &zone, CLoadStr(kTitle)) == typed::Taken::Refused) {
        typed::Refuse(&m_zoneField);
        return;
    }
    m_zoneNumber = zoneOf(zone);
    CXGDialog::OnOK();
}

// The fields reach to the body's right edge, so a wide screen shows the code texts whole.
void CPntEditAdvanced::OnLayout(const CRect& body) {
    CWnd* fields[] = {&m_roleBox, &m_dtmBox, &m_surveyTypeBox, &m_geometryBox, &m_zoneField};
    for (CWnd* field : fields) {
        if (!field->GetSafeHwnd()) continue;
        CRect r;
        field->GetWindowRect(&r);
        ScreenToClient(&r);
        field->MoveWindow(r.left, r.top, body.right - dlgscale::X(kRightMargin) - r.left, r.Height());
    }
}
