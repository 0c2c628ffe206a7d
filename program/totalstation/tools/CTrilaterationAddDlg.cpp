/*
 * Edits a trilateration point in place through the reference given to the constructor. The side
 * buttons, the id field on losing the focus and the description choice each write into the point
 * at once, not on OK. A caller that wants Cancel to change nothing must therefore pass a point it
 * can throw away.
 */
#include "program/totalstation/tools/CTrilaterationAddDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/points/CTopoToolbarServices.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

constexpr UINT kTitle = 28750;
constexpr UINT kDescriptionCaption = 28751;
constexpr UINT kNoDescription = 28752;
constexpr UINT kIdModes = 256;
constexpr int kFooterOkCancel = 3;

} // namespace

CTrilaterationAddDlg::CTrilaterationAddDlg(structTrilaterationPoint& point, CWnd* parent)
    : CXGDialog(kTemplate, parent), m_point(point) {
    MapControl(EN_KILLFOCUS, kIdField, [this] { OnIdKillFocus(); });
    MapCommand(kDescription, [this] { OnChooseDescription(); });
    MapCommand(kLeftRadio, [this] { m_point.m_side = 0; });
    MapCommand(kRightRadio, [this] { m_point.m_side = 1; });
}

void CTrilaterationAddDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Text(dx, kIdField, m_idText);
}

BOOL CTrilaterationAddDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetButtonLayout(kFooterOkCancel);
    CXGDialog::OnInitDialog();
    m_descriptionButton.Initialize(this, kDescription, 0, CString(), 0, 32, 1);
    m_descriptionButton.SetWindowText(CLoadStr(kDescriptionCaption));
    m_idField.SubclassDlgItem(kIdField, this);
    m_idField.Init(kIdModes, this);
    fillControls();
    return TRUE;
}

// Reloads the controls from the point, so a typed id that OnIdKillFocus has not yet taken over is
// replaced by the point's own.
void CTrilaterationAddDlg::fillControls() {
    m_idText = m_point.m_pnt.idTxt;
    UpdateData(FALSE);
    const CString& description = m_point.m_pnt.desc;
    m_descriptionButton.SetWindowText(description.IsEmpty() ? CString(CLoadStr(kNoDescription))
                                                            : description);
    CheckRadioButton(kLeftRadio, kRightRadio, m_point.m_side == 1 ? kRightRadio : kLeftRadio);
}

void CTrilaterationAddDlg::OnIdKillFocus() {
    UpdateData(TRUE);
    m_idText.Trim();
    m_point.m_pnt.SetIdTxt(m_idText, nullptr);
}

// Works on a copy of the description, so a selection that does not return 1 leaves the point as it
// was.
void CTrilaterationAddDlg::OnChooseDescription() {
    CString code = m_point.m_pnt.desc;
    if (CTopoToolbarServices::Current().SelectAutomapCode(code) == 1) m_point.m_pnt.SetDesc(code, nullptr);
    fillControls();
}
