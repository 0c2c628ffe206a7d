/*
 * Edits the automatic recording mode of the current profile and the one value that goes with it. A
 * single label and field serve both modes: UpdateControls fills them from the distance or the
 * time, and onValueKillFocus stores the text into whichever the mode selects. The distance and the
 * time are separate profile fields, so switching modes keeps both.
 */
#include "program/gnss/setup/CPageGPSCfgAuto.h"

#include "platform/framework/CDataExchange.h"
#include "program/gnss/CGnssServices.h"
#include "program/gnss/G2.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/IntegerOf.h"

namespace {

enum Text : UINT {
    kTitle = 15185,
    kDistance = 27031,
    kTime = 27032,
    kDistanceLabel = 27040,
    kTimeLabel = 27043
};
constexpr const wchar_t* kHelp = L"GPS_Auto_Recording.htm";
constexpr int kOkIcon = 594, kOkDisabledIcon = 628;
constexpr int kTextLimit = 256;

} // namespace

CPageGPSCfgAuto::CPageGPSCfgAuto(G2& manager, CWnd* parent)
    : CXGDialog(kTemplate, parent), manager_(manager) {
    MapControl(CBN_SELCHANGE, kModeList, [this] { onModeChange(); });
    MapControl(EN_KILLFOCUS, kValueField, [this] { onValueKillFocus(); });
}

void CPageGPSCfgAuto::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, kModeList, mode_);
    DDX_Control(dx, kValueField, value_);
    DDX_Text(dx, kValueLabel, labelText_);
    DDX_Text(dx, kValueField, valueText_);
}

BOOL CPageGPSCfgAuto::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetButtonLayout(1);
    SetOkButton(m_standardCaptions[0], kOkIcon, kOkDisabledIcon);
    SetHelpPage(kHelp);
    CXGDialog::OnInitDialog();
    value_.SetMode(CEditEx::kKeypad);
    value_.LimitText(kTextLimit);
    UpdateControls();
    return TRUE;
}

void CPageGPSCfgAuto::UpdateControls() {
    structProfileG2& p = manager_.Profiles().CurrentProfile();
    mode_.ResetContent();
    mode_.SetItemData(mode_.AddString(CLoadStr(kDistance)), kByDistance);
    mode_.SetItemData(mode_.AddString(CLoadStr(kTime)), kByTime);
    mode_.SelectItemData(p.autoRecordMode, 1);
    // Any mode other than kByDistance is shown as a time.
    const bool byDistance = p.autoRecordMode == kByDistance;
    labelText_ = CLoadStr(byDistance ? kDistanceLabel : kTimeLabel);
    valueText_ = byDistance ? CGnssServices::Current().FormatLength(p.autoRecordDistance)
                            : FormatText(L"%d", p.autoRecordTime);
    UpdateData(FALSE);
}

void CPageGPSCfgAuto::onModeChange() {
    const int selection = mode_.GetCurSel();
    if (selection < 0) return;
    manager_.Profiles().CurrentProfile().autoRecordMode = int(mode_.GetItemData(selection));
    // Redraws at once, since the label and the value belong to the old mode.
    UpdateControls();
}

void CPageGPSCfgAuto::onValueKillFocus() {
    UpdateData(TRUE);
    structProfileG2& p = manager_.Profiles().CurrentProfile();
    if (p.autoRecordMode == kByDistance) {
        double metres = p.autoRecordDistance;
        // A text that is not read leaves the stored distance as it was.
        if (CGnssServices::Current().ParseLength(valueText_, metres) == 1) p.autoRecordDistance = metres;
    } else {
        // The typed number is a double; clamping keeps a huge one within int, where a plain cast
        // would be undefined.
        p.autoRecordTime = ClampedIntegerOf<int>(CSurveyUtility::LeadingNumber(valueText_));
    }
    // Shows the value as stored, replacing what was typed.
    UpdateControls();
}

void CPageGPSCfgAuto::OnOK() {
    // Stores the text of a field that has not lost the focus yet.
    if (GetFocus() == &value_) onValueKillFocus();
    CXGDialog::OnOK();
}
