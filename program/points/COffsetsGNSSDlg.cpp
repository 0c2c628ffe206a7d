#include "program/points/COffsetsGNSSDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/points/CStorePointServices.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

namespace {

constexpr UINT kTextTitle = 16413, kTextErrorTitle = 16445, kTextZero = 16470;
constexpr const wchar_t* kHelpPage = L"GroupCodes.htm";
constexpr UINT kFieldIds[3] = {COffsetsGNSSDlg::kDirection, COffsetsGNSSDlg::kHzDist,
                               COffsetsGNSSDlg::kVtDist};
constexpr UINT kButtonIds[6] = {COffsetsGNSSDlg::kEveryShot,  COffsetsGNSSDlg::kNextShotOnly,
                                COffsetsGNSSDlg::kOff,        COffsetsGNSSDlg::kZeroDirection,
                                COffsetsGNSSDlg::kZeroHzDist, COffsetsGNSSDlg::kZeroVtDist};

CSurveyUtility& units() {
    return CStorePointServices::Current().Utility();
}

UINT templateFor() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app && app->IsLandscape() ? COffsetsGNSSDlg::kTemplateLandscape : COffsetsGNSSDlg::kTemplate;
}

CString formatted(int field, double value) {
    return field == 0 ? units().FormatUnitAng(value, 0, 0, 0, -1) : units().FormatUnitLen(value, 0, 0, 0, -1);
}

} // namespace

COffsetsGNSSDlg::COffsetsGNSSDlg(CWnd* parent) : CXGDialog(templateFor(), parent) {
    MapControl(BN_CLICKED, kEveryShot,
               [this] { command([](COffsetsGNSSDlg& d) { d.copy_.SetRunningState(0); }); });
    MapControl(BN_CLICKED, kNextShotOnly,
               [this] { command([](COffsetsGNSSDlg& d) { d.copy_.SetRunningState(1); }); });
    MapControl(BN_CLICKED, kOff, [this] { command([](COffsetsGNSSDlg& d) { d.copy_.SetRunningState(2); }); });
    MapControl(BN_CLICKED, kZeroDirection, [this] { command([](COffsetsGNSSDlg& d) { d.zero(0); }); });
    MapControl(BN_CLICKED, kZeroHzDist, [this] { command([](COffsetsGNSSDlg& d) { d.zero(1); }); });
    MapControl(BN_CLICKED, kZeroVtDist, [this] { command([](COffsetsGNSSDlg& d) { d.zero(2); }); });
    for (int field = 0; field < 3; ++field)
        MapControl(EN_KILLFOCUS, kFieldIds[field], [this, field] { onKillFocus(field); });
}

void COffsetsGNSSDlg::SetOffsets(COffsets* offsets) {
    edited_ = offsets;
    if (offsets) copy_ = *offsets;
}

void COffsetsGNSSDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    for (int field = 0; field < 3; ++field)
        DDX_Text(dx, kFieldIds[field], texts_[field]);
}

BOOL COffsetsGNSSDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTextTitle, L"Offsets"));
    SetHelpPage(kHelpPage);
    SetButtonLayout(3);
    CXGDialog::OnInitDialog();
    const UINT tips[6] = {16453, 16454, 16451, kTextZero, kTextZero, kTextZero};
    const wchar_t* tipTexts[6] = {
        L"Apply to every shot", L"Apply to the next shot only", L"Hold", L"Zero", L"Zero", L"Zero"};
    for (int i = 0; i < 6; ++i)
        buttons_[i].Initialize(this, kButtonIds[i], 0, CLoadStr(tips[i], tipTexts[i]), i < 3 ? 1 : 0, 32, 1);
    buttons_[0].SetWindowText(CString(L"Every shot"));
    buttons_[1].SetWindowText(CLoadStr(16456, L"Next only"));
    buttons_[2].SetWindowText(CLoadStr(16451, L"Hold"));
    for (int field = 0; field < 3; ++field) {
        fields_[field].SubclassDlgItem(kFieldIds[field], this);
        fields_[field].EnableWindow(TRUE);
        fields_[field].Init(CEditEx::kKeypad, this);
    }
    texts_[0] = formatted(0, copy_.GetDirection());
    texts_[1] = formatted(1, copy_.GetHzDist());
    texts_[2] = formatted(2, copy_.GetVtDist());
    UpdateControls();
    return TRUE;
}

void COffsetsGNSSDlg::UpdateControls() {
    const int state = copy_.GetRunningState();
    for (int i = 0; i < 3; ++i)
        buttons_[i].SetCheck(state == i);
    UpdateData(FALSE);
}

void COffsetsGNSSDlg::command(void (*action)(COffsetsGNSSDlg&)) {
    if (!UpdateData(TRUE)) return;
    action(*this);
    UpdateControls();
}

void COffsetsGNSSDlg::zero(int field) {
    texts_[field] = formatted(field, 0);
}

void COffsetsGNSSDlg::onKillFocus(int field) {
    const CString before = texts_[field];
    if (!UpdateData(TRUE)) return;
    if (texts_[field] != before) {
        CString error;
        const double value = field == 0 ? units().ParseUnitAng(texts_[field], 0, 0, 0, &error, 0, 1, 0)
                                        : units().ParseUnitLen(texts_[field], 0, 0, 0, &error, 0, 1);
        if (error.IsEmpty()) {
            texts_[field] = formatted(field, value);
            // A new direction alone does not arm the offsets.
            if (field > 0 && copy_.GetRunningState() == COffsets::kOff)
                copy_.SetRunningState(COffsets::kNextShotOnly);
        }
    }
    UpdateControls();
}

void COffsetsGNSSDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    int failed = 0;
    CString error;
    if (copy_.SetGnssOffsetsFromText(units(), texts_[0], texts_[1], texts_[2], failed, error)) {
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
