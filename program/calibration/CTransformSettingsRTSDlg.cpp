/*
 * Shows a similarity's shifts, rotation and scale as read-only rows beside one check box, and
 * refits when that box changes. Run stores the caller's two pointers and opens the dialog;
 * OnInitDialog then builds the tree and binds each row to a field of that similarity. A change
 * arrives through OnNotify, which writes the flag, calls Fit and has the rows show the fields
 * again. Rows are never read back here, so display rounding can't reach the similarity.
 */
#include "program/calibration/CTransformSettingsRTSDlg.h"

#include "program/calibration/CTransSimilarity.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemCheckBox.h"
#include "shared-library/appbase/CLoadStr.h"

using calibration::Form;

namespace {

enum Text : UINT {
    kTitle = 35611,
    kCalculateScale = 35620,
    kShiftNorth = 35625,
    kShiftEast = 35626,
    kRotation = 35627,
    kScaleLabel = 35628,
    kShiftElevation = 35629,
    kSection = 35636,
};

constexpr const wchar_t* kHelpPage = L"transformation_parameters.htm";

} // namespace

CTransformSettingsRTSDlg::CTransformSettingsRTSDlg(CWnd* parent)
    : CXGDialog(kTemplate, parent), tree_(std::make_unique<COptionTree>()) {
    MapRegisteredMessage(L"G2_Message", [](WPARAM, LPARAM) { return LRESULT(0); });
}

CTransformSettingsRTSDlg::~CTransformSettingsRTSDlg() {
    // The rows hold a reference to the tree and pointers to its items, so they go before the
    // tree's window.
    rows_.reset();
    if (tree_->GetSafeHwnd()) tree_->DestroyWindow();
}

INT_PTR CTransformSettingsRTSDlg::Run(CTransSimilarity* similarity, CTransControl* pairs) {
    if (!similarity || !pairs) return 3;
    // Both pointers are borrowed and used until the modal loop ends, so the objects must outlive
    // DoModal.
    similarity_ = similarity;
    pairs_ = pairs;
    return DoModal();
}

BOOL CTransformSettingsRTSDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetButtonLayout(1);
    SetHelpPage(kHelpPage);
    CXGDialog::OnInitDialog();
    // The tree's window comes before its items; if it can't be made, the dialog ends with 2,
    // distinct from the 3 for a missing argument.
    if (!calibration::CreateParameterTree(*tree_, this, kTree)) {
        EndDialog(2);
        return TRUE;
    }
    COptionTreeItem* section = tree_->InsertItem(new COptionTreeItem, nullptr, CString(CLoadStr(kSection)));
    calculateScale_ = static_cast<COptionTreeItemCheckBox*>(
        tree_->InsertItem(new COptionTreeItemCheckBox, section, CString(CLoadStr(kCalculateScale))));
    calculateScale_->CreateCheckBoxItem(0, 1024);
    rows_ = std::make_unique<calibration::ParameterRows>(*tree_);
    const auto readOnly = [&](UINT caption, double* value, Form form, int decimals = 0) {
        rows_->Add({.section = section,
                    .caption = CString(CLoadStr(caption)),
                    .value = value,
                    .form = form,
                    .decimals = decimals,
                    .editable = [] { return false; }});
    };
    // Each row keeps the field's address, so a later Show picks up refitted values without
    // rebuilding the rows. North is bound to TransY and east to TransX.
    readOnly(kShiftNorth, &similarity_->TransY, Form::Length);
    readOnly(kShiftEast, &similarity_->TransX, Form::Length);
    readOnly(kShiftElevation, &similarity_->TransZ, Form::Length);
    readOnly(kRotation, &similarity_->Rotation, Form::Angle);
    readOnly(kScaleLabel, &similarity_->Scale, Form::Number, 10);
    tree_->ExpandAllItems();
    calculateScale_->SetCheck(similarity_->CalculateScale);
    rows_->Show();
    tree_->SendUpdateMessage();
    SetLayoutPending();
    return TRUE;
}

void CTransformSettingsRTSDlg::OnLayout(const CRect& body) {
    tree_->SetWindowPos(nullptr, body.left + 1, body.top + 1, body.Width() - 2, body.Height() - 3,
                        SWP_NOZORDER);
}

BOOL CTransformSettingsRTSDlg::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) {
    if (UINT(wp) != kTree || !lp) return CXGDialog::OnNotify(wp, lp, result);
    const auto* note = reinterpret_cast<const NMOPTIONTREE*>(lp);
    if (result) *result = 0;
    // A click on an item counts as a change even if no value moved, so Cancel will then ask its
    // question.
    if (int(note->hdr.code) == COptionTree::kItemClicked && note->opItem) modified_ = 1;
    if (int(note->hdr.code) == COptionTree::kItemChanged && note->opItem == calculateScale_) {
        modified_ = 1;
        // The flag is stored before Fit so the fit runs with the new choice, and Show follows Fit
        // because the row texts are made from the fitted fields.
        similarity_->CalculateScale = calculateScale_->GetCheck();
        similarity_->Fit(*pairs_);
        rows_->Show();
        tree_->SendUpdateMessage();
    }
    return TRUE;
}

void CTransformSettingsRTSDlg::OnOK() {
    // The values are read-only: only the check goes back; the fitted values keep their precision.
    similarity_->CalculateScale = calculateScale_->GetCheck();
    CXGDialog::OnOK();
}

void CTransformSettingsRTSDlg::OnCancel() {
    if (calibration::ConfirmCancel(modified_, GetTitle(), this)) CXGDialog::OnCancel();
}
