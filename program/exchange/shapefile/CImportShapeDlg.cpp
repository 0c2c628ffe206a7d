/*
 * Shows the attribute fields in a list headed by a "no field" entry and turns the selection into a
 * field index. SetFields must run before DoModal, since OnInitDialog fills the list from its
 * copies.
 */
#include "program/exchange/shapefile/CImportShapeDlg.h"

#include "program/exchange/shapefile/CImportShape.h"
#include "shared-library/appbase/CLoadStr.h"

CImportShapeDlg::CImportShapeDlg(CWnd* parent) : CXGDialog(kTemplate, parent) {}

void CImportShapeDlg::SetFields(const std::vector<CShapeDBFRecordInfo>& fields, const CString& typeName) {
    fields_ = fields;
    typeName_ = typeName;
}

BOOL CImportShapeDlg::OnInitDialog() {
    SetTitle(CLoadStr(CImportShape::kTextTitle));
    CXGDialog::OnInitDialog();
    CString prompt;
    prompt.Format(CLoadStr(CImportShape::kTextFieldPrompt).GetString(), typeName_.GetString());
    SetDlgItemText(kPrompt, prompt);
    list_.SubclassDlgItem(kFieldList, this);
    list_.AddString(CLoadStr(CImportShape::kTextNoField));
    for (const auto& field : fields_)
        list_.AddString(field.name);
    list_.SetCurSel(0);
    return TRUE;
}

void CImportShapeDlg::OnOK() {
    // The leading entry shifts the list by one: entry 0 gives -1, entry 3 gives field 2.
    choice_ = list_.GetCurSel() - 1;
    // Without a selection the list reports -1, which would become -2, the value of
    // kChoiceCancelled.
    if (choice_ < -1) choice_ = -1;
    CXGDialog::OnOK();
}
