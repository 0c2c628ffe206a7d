#include "program/points/COffsetsTSDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/points/CStorePointServices.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

namespace {

constexpr UINT kTextTitle = 16413, kTextErrorTitle = 16445;
constexpr const wchar_t* kHelpPage = L"GroupCodes.htm";
constexpr UINT kFieldIds[3] = {COffsetsTSDlg::kFwdBack, COffsetsTSDlg::kRightLeft, COffsetsTSDlg::kUpDown};

struct ButtonSpec {
    UINT id;
    UINT tip;
    const wchar_t* tipText;
    int check;
};

constexpr ButtonSpec kButtons[11] = {
    {COffsetsTSDlg::kEveryShot, 16453, L"Apply to every shot", 1},
    {COffsetsTSDlg::kNextShotOnly, 16454, L"Apply to the next shot only", 1},
    {COffsetsTSDlg::kOff, 16451, L"Hold", 1},
    {COffsetsTSDlg::kFromInstrument, 16457, L"From instrument", 1},
    {COffsetsTSDlg::kFromTarget, 16458, L"From target", 1},
    {COffsetsTSDlg::kToggleFwdBack, 20964, L"Forward or back", 0},
    {COffsetsTSDlg::kToggleRightLeft, 20965, L"Right or left", 0},
    {COffsetsTSDlg::kToggleUpDown, 20966, L"Up or down", 0},
    {COffsetsTSDlg::kZeroFwdBack, 16470, L"Zero", 0},
    {COffsetsTSDlg::kZeroRightLeft, 16470, L"Zero", 0},
    {COffsetsTSDlg::kZeroUpDown, 16470, L"Zero", 0},
};

CSurveyUtility& units() {
    return CStorePointServices::Current().Utility();
}

UINT templateFor() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app && app->IsLandscape() ? COffsetsTSDlg::kTemplateLandscape : COffsetsTSDlg::kTemplate;
}

} // namespace

COffsetsTSDlg::COffsetsTSDlg(CWnd* parent) : CXGDialog(templateFor(), parent) {
    MapControl(BN_CLICKED, kEveryShot, [this] { command([](COffsetsTSDlg& d) { d.setState(0); }); });
    MapControl(BN_CLICKED, kNextShotOnly, [this] { command([](COffsetsTSDlg& d) { d.setState(1); }); });
    MapControl(BN_CLICKED, kOff, [this] { command([](COffsetsTSDlg& d) { d.setState(2); }); });
    MapControl(BN_CLICKED, kFromInstrument, [this] { command([](COffsetsTSDlg& d) { d.viewpoint(1); }); });
    MapControl(BN_CLICKED, kFromTarget, [this] { command([](COffsetsTSDlg& d) { d.viewpoint(0); }); });
    MapControl(BN_CLICKED, kToggleFwdBack,
               [this] { command([](COffsetsTSDlg& d) { d.forward_ = !d.forward_; }); });
    MapControl(BN_CLICKED, kToggleRightLeft,
               [this] { command([](COffsetsTSDlg& d) { d.right_ = !d.right_; }); });
    MapControl(BN_CLICKED, kToggleUpDown, [this] { command([](COffsetsTSDlg& d) { d.up_ = !d.up_; }); });
    MapControl(BN_CLICKED, kZeroFwdBack, [this] { command([](COffsetsTSDlg& d) { d.zero(0); }); });
    MapControl(BN_CLICKED, kZeroRightLeft, [this] { command([](COffsetsTSDlg& d) { d.zero(1); }); });
    MapControl(BN_CLICKED, kZeroUpDown, [this] { command([](COffsetsTSDlg& d) { d.zero(2); }); });
    for (int field = 0; field < 3; ++field)
        MapControl(EN_KILLFOCUS, kFieldIds[field], [this, field] { onKillFocus(field); });
}

void COffsetsTSDlg::SetOffsets(COffsets* offsets) {
    edited_ = offsets;
    if (offsets) copy_ = *offsets;
}

void COffsetsTSDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    for (int field = 0; field < 3; ++field)
        DDX_Text(dx, kFieldIds[field], texts_[field]);
}

BOOL COffsetsTSDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTextTitle, L"Offsets"));
    SetHelpPage(kHelpPage);
    SetButtonLayout(3);
    CXGDialog::OnInitDialog();
    for (int i = 0; i < 11; ++i)
        buttons_[i].Initialize(this, kButtons[i].id, 0, CLoadStr(kButtons[i].tip, kButtons[i].tipText),
                               kButtons[i].check, 32, 1);
    buttons_[0].SetWindowText(CString(L"Every shot"));
    buttons_[1].SetWindowText(CLoadStr(16456, L"Next only"));
    buttons_[2].SetWindowText(CLoadStr(16451, L"Hold"));
    buttons_[3].SetWindowText(CLoadStr(16457, L"From instrument"));
    buttons_[4].SetWindowText(CLoadStr(16458, L"From target"));
    for (int field = 0; field < 3; ++field) {
        fields_[field].SubclassDlgItem(kFieldIds[field], this);
        fields_[field].EnableWindow(TRUE);
        fields_[field].Init(CEditEx::kKeypad, this);
    }
    readMagnitudes();
    UpdateControls();
    return TRUE;
}

// The magnitudes and direction flags as seen in the copy's viewpoint.
void COffsetsTSDlg::readMagnitudes() {
    double magnitudes[3] = {0, 0, 0};
    copy_.GetFwdBackMagnitude(magnitudes[0], forward_);
    copy_.GetRightLeftMagnitude(magnitudes[1], right_);
    copy_.GetUpDownMagnitude(magnitudes[2], up_);
    for (int field = 0; field < 3; ++field)
        texts_[field] = units().FormatUnitLen(magnitudes[field], 0, 0, 0, -1);
}

void COffsetsTSDlg::UpdateControls() {
    const int state = copy_.GetRunningState();
    buttons_[0].SetCheck(state == COffsets::kEveryShot);
    buttons_[1].SetCheck(state == COffsets::kNextShotOnly);
    buttons_[2].SetCheck(state == COffsets::kOff);
    buttons_[3].SetCheck(copy_.GetFromInst() == 1);
    buttons_[4].SetCheck(copy_.GetFromInst() == 0);
    buttons_[5].SetWindowText(forward_ ? CLoadStr(20969, L"Forward") : CLoadStr(20970, L"Back"));
    buttons_[6].SetWindowText(right_ ? CLoadStr(20967, L"Right") : CLoadStr(20968, L"Left"));
    buttons_[7].SetWindowText(up_ ? CLoadStr(20971, L"Up") : CLoadStr(20972, L"Down"));
    UpdateData(FALSE);
}

void COffsetsTSDlg::command(void (*action)(COffsetsTSDlg&)) {
    if (!UpdateData(TRUE)) return;
    action(*this);
    UpdateControls();
}

void COffsetsTSDlg::viewpoint(int fromInstrument) {
    copy_.SetFromInst(fromInstrument);
}

void COffsetsTSDlg::zero(int field) {
    texts_[field] = units().FormatUnitLen(0, 0, 0, 0, -1);
}

void COffsetsTSDlg::onKillFocus(int field) {
    const CString before = texts_[field];
    if (!UpdateData(TRUE)) return;
    if (texts_[field] != before) {
        CString error;
        const double value = units().ParseUnitLen(texts_[field], 0, 0, 0, &error, 0, 1);
        if (error.IsEmpty()) {
            texts_[field] = units().FormatUnitLen(value, 0, 0, 0, -1);
            if (copy_.GetRunningState() == COffsets::kOff) copy_.SetRunningState(COffsets::kNextShotOnly);
        }
    }
    UpdateControls();
}

void COffsetsTSDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    int failed = 0;
    CString error;
    if (copy_.SetTsOffsetsFromText(units(), texts_[0], forward_, texts_[1], right_, texts_[2], up_, failed,
                                   error)) {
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
