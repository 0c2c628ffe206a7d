#include "program/points/COffsetsDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/points/CStorePointServices.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

constexpr UINT kTextHold = 16451;
constexpr UINT kTextNextOnly = 16456;

constexpr UINT kTextTitle = 16413, kTextErrorTitle = 16445;
constexpr const wchar_t* kHelpPage = L"GroupCodes.htm";

struct StateButton {
    UINT id;
    UINT tip;
    const wchar_t* tipText;
};

// In the order of the running states.
constexpr StateButton kStateButtons[3] = {
    {COffsetsDlg::kEveryShot, 16453, L"Apply to every shot"},
    {COffsetsDlg::kNextShotOnly, 16454, L"Apply to the next shot only"},
    {COffsetsDlg::kOff, 16451, L"Hold"},
};

CSurveyUtility& units() {
    return CStorePointServices::Current().Utility();
}

} // namespace

COffsetsDlg::COffsetsDlg(UINT templateId, const UINT (&fieldIds)[3], CWnd* parent)
    : CXGDialog(templateId, parent), fieldIds_{fieldIds[0], fieldIds[1], fieldIds[2]} {
    for (int state = 0; state < 3; ++state)
        MapControl(BN_CLICKED, kStateButtons[state].id,
                   [this, state] { command([this, state] { copy_.SetRunningState(state); }); });
    for (int field = 0; field < 3; ++field)
        MapControl(EN_KILLFOCUS, fieldIds_[field], [this, field] { onKillFocus(field); });
}

void COffsetsDlg::SetOffsets(COffsets* offsets) {
    edited_ = offsets;
    if (offsets) copy_ = *offsets;
}

void COffsetsDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    for (int field = 0; field < 3; ++field)
        DDX_Text(dx, fieldIds_[field], texts_[field]);
}

BOOL COffsetsDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTextTitle, L"Offsets"));
    SetHelpPage(kHelpPage);
    SetButtonLayout(3);
    CXGDialog::OnInitDialog();
    for (int i = 0; i < 3; ++i)
        stateButtons_[i].Initialize(this, kStateButtons[i].id, 0,
                                    CLoadStr(kStateButtons[i].tip, kStateButtons[i].tipText), 1, 32, 1);
    initExtras();
    stateButtons_[0].SetWindowText(CString(L"Every shot"));
    stateButtons_[1].SetWindowText(CLoadStr(kTextNextOnly, L"Next only"));
    stateButtons_[2].SetWindowText(CLoadStr(kTextHold, L"Hold"));
    for (int field = 0; field < 3; ++field) {
        fields_[field].SubclassDlgItem(fieldIds_[field], this);
        fields_[field].EnableWindow(TRUE);
        fields_[field].Init(CEditEx::kKeypad, this);
    }
    readTexts();
    UpdateControls();
    return TRUE;
}

void COffsetsDlg::UpdateControls() {
    const int state = copy_.GetRunningState();
    for (int i = 0; i < 3; ++i)
        stateButtons_[i].SetCheck(state == i);
    updateExtras();
    UpdateData(FALSE);
}

CString COffsetsDlg::formatField(int field, double value) const {
    return isAngle(field) ? units().FormatUnitAng(value, 0, 0, 0, -1)
                          : units().FormatUnitLen(value, 0, 0, 0, -1);
}

void COffsetsDlg::zero(int field) {
    texts_[field] = formatField(field, 0);
}

void COffsetsDlg::onKillFocus(int field) {
    const CString before = texts_[field];
    if (!UpdateData(TRUE)) return;
    if (texts_[field] != before) {
        CString error;
        const double value = isAngle(field) ? units().ParseUnitAng(texts_[field], 0, 0, 0, &error, 0, 1, 0)
                                            : units().ParseUnitLen(texts_[field], 0, 0, 0, &error, 0, 1);
        if (error.IsEmpty()) {
            texts_[field] = formatField(field, value);
            if (!isAngle(field) && copy_.GetRunningState() == COffsets::kOff)
                copy_.SetRunningState(COffsets::kNextShotOnly);
        }
    }
    UpdateControls();
}

void COffsetsDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    int failed = 0;
    CString error;
    if (storeTexts(failed, error)) {
        if (edited_) *edited_ = copy_;
        CXGDialog::OnOK();
        return;
    }
    CPrompt(CLoadStr(kTextErrorTitle, L"Offsets"), this, 4).ShowMessage(error);
    CEditEx& field = fields_[failed];
    field.SetFocus();
    field.SetSel(0, -1);
    field.SendMessage(EM_SCROLLCARET);
}
