#include "program/points/COffsetsTSDlg.h"

#include "program/points/CStorePointServices.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

namespace {

constexpr UINT kTextFromInstrument = 16457;
constexpr UINT kTextFromTarget = 16458;
constexpr UINT kTextRight = 20967;
constexpr UINT kTextLeft = 20968;
constexpr UINT kTextForward = 20969;
constexpr UINT kTextBack = 20970;
constexpr UINT kTextUp = 20971;
constexpr UINT kTextDown = 20972;

constexpr UINT kFieldIds[3] = {COffsetsTSDlg::kFwdBack, COffsetsTSDlg::kRightLeft, COffsetsTSDlg::kUpDown};

struct ButtonSpec {
    UINT id;
    UINT tip;
    const wchar_t* tipText;
    int check;
};

constexpr ButtonSpec kButtons[8] = {
    {COffsetsTSDlg::kFromInstrument, 16457, L"From instrument", 1},
    {COffsetsTSDlg::kFromTarget, 16458, L"From target", 1},
    {COffsetsTSDlg::kToggleFwdBack, 20964, L"Forward or back", 0},
    {COffsetsTSDlg::kToggleRightLeft, 20965, L"Right or left", 0},
    {COffsetsTSDlg::kToggleUpDown, 20966, L"Up or down", 0},
    {COffsetsTSDlg::kZeroFwdBack, 16470, L"Zero", 0},
    {COffsetsTSDlg::kZeroRightLeft, 16470, L"Zero", 0},
    {COffsetsTSDlg::kZeroUpDown, 16470, L"Zero", 0},
};

UINT templateFor() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app && app->IsLandscape() ? COffsetsTSDlg::kTemplateLandscape : COffsetsTSDlg::kTemplate;
}

} // namespace

COffsetsTSDlg::COffsetsTSDlg(CWnd* parent) : COffsetsDlg(templateFor(), kFieldIds, parent) {
    MapControl(BN_CLICKED, kFromInstrument, [this] { command([this] { copy_.SetFromInst(1); }); });
    MapControl(BN_CLICKED, kFromTarget, [this] { command([this] { copy_.SetFromInst(0); }); });
    MapControl(BN_CLICKED, kToggleFwdBack, [this] { command([this] { forward_ = !forward_; }); });
    MapControl(BN_CLICKED, kToggleRightLeft, [this] { command([this] { right_ = !right_; }); });
    MapControl(BN_CLICKED, kToggleUpDown, [this] { command([this] { up_ = !up_; }); });
    MapControl(BN_CLICKED, kZeroFwdBack, [this] { command([this] { zero(0); }); });
    MapControl(BN_CLICKED, kZeroRightLeft, [this] { command([this] { zero(1); }); });
    MapControl(BN_CLICKED, kZeroUpDown, [this] { command([this] { zero(2); }); });
}

void COffsetsTSDlg::initExtras() {
    for (int i = 0; i < 8; ++i)
        buttons_[i].Initialize(this, kButtons[i].id, 0, CLoadStr(kButtons[i].tip, kButtons[i].tipText),
                               kButtons[i].check, 32, 1);
    buttons_[0].SetWindowText(CLoadStr(kTextFromInstrument, L"From instrument"));
    buttons_[1].SetWindowText(CLoadStr(kTextFromTarget, L"From target"));
}

void COffsetsTSDlg::readTexts() {
    double magnitudes[3] = {0, 0, 0};
    copy_.GetFwdBackMagnitude(magnitudes[0], forward_);
    copy_.GetRightLeftMagnitude(magnitudes[1], right_);
    copy_.GetUpDownMagnitude(magnitudes[2], up_);
    for (int field = 0; field < 3; ++field)
        texts_[field] = formatField(field, magnitudes[field]);
}

int COffsetsTSDlg::storeTexts(int& failed, CString& error) {
    return copy_.SetTsOffsetsFromText(CStorePointServices::Current().Utility(), texts_[0], forward_,
                                      texts_[1], right_, texts_[2], up_, failed, error);
}

void COffsetsTSDlg::updateExtras() {
    buttons_[0].SetCheck(copy_.GetFromInst() == 1);
    buttons_[1].SetCheck(copy_.GetFromInst() == 0);
    buttons_[2].SetWindowText(forward_ ? CLoadStr(kTextForward, L"Forward") : CLoadStr(kTextBack, L"Back"));
    buttons_[3].SetWindowText(right_ ? CLoadStr(kTextRight, L"Right") : CLoadStr(kTextLeft, L"Left"));
    buttons_[4].SetWindowText(up_ ? CLoadStr(kTextUp, L"Up") : CLoadStr(kTextDown, L"Down"));
}
