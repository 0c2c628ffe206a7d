/*
 * Takes a code text and a line toggle and appends them as a new code to the group given by
 * SetGroup. The chosen toggle lives in toggle_; the three check buttons only display it, so each
 * change ends in refresh. Picking from the code list fills the text and may also set the toggle.
 * OnOK leaves the checking to AddItem and keeps the dialog open when the code is refused.
 */
#include "program/points/CGroupCodeItemDlg.h"

#include "program/points/CGroupCodeGroup.h"
#include "program/points/CGroupCodeServices.h"
#include "program/points/CheckButtonLook.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

namespace {

enum Text : UINT {
    kTitle = 16422,
    kAddTo = 16423,
    kRefusedTitle = 16424,
    kCodeListTip = 16434,
    kCodeListCaption = 16435,
    kNoLineTip = 16436,
    kStraightTip = 16437,
    kSmoothTip = 16438,
};

// Evaluated before the base class is constructed, so it relies on the application object alone and
// falls back to the normal template without one.
UINT templateFor() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app && app->IsLandscape() == 1 ? CGroupCodeItemDlg::kTemplateLandscape
                                          : CGroupCodeItemDlg::kTemplate;
}

} // namespace

CGroupCodeItemDlg::CGroupCodeItemDlg(CWnd* parent) : CXGDialog(templateFor(), parent) {
    MapCommand(kCodeList, [this] { onCodeList(); });
    MapCommand(kNoLine, [this] { onToggle(CGroupCodeItem::kNoLine); });
    MapCommand(kStraight, [this] { onToggle(CGroupCodeItem::kStraight); });
    MapCommand(kSmooth, [this] { onToggle(CGroupCodeItem::kSmooth); });
}

CGroupCodeItemDlg::~CGroupCodeItemDlg() = default;

int CGroupCodeItemDlg::SetGroup(CGroupCodeGroup* group) {
    // The group is not owned and must outlive the dialog. With null, OnOK closes the dialog
    // without adding anything.
    group_ = group;
    return group ? 1 : 0;
}

BOOL CGroupCodeItemDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetHelpPage(L"GroupCodes.htm");
    SetButtonLayout(3);
    CXGDialog::OnInitDialog();
    code_.SubclassDlgItem(kCode, this);
    code_.Init(CEditEx::kKeypad, this);
    buttons_[0].Initialize(this, kCodeList, 0, CLoadStr(kCodeListTip), 0, 24, 1);
    buttons_[0].SetWindowText(CLoadStr(kCodeListCaption));
    // Button i + 1 takes entry i of each array, as buttons_[0] is the code list. The order must
    // match the toggles array in refresh, or a button would show the state of another.
    const UINT ids[] = {kNoLine, kStraight, kSmooth};
    const UINT icons[] = {393, 416, 733};
    const UINT tips[] = {kNoLineTip, kStraightTip, kSmoothTip};
    for (int i = 0; i < 3; ++i) {
        buttons_[i + 1].Initialize(this, ids[i], icons[i], CLoadStr(tips[i]), 1, 24, 1);
        ShowCheckState(buttons_[i + 1]);
    }
    refresh();
    code_.SetFocus();
    return FALSE;
}

void CGroupCodeItemDlg::refresh() {
    SetDlgItemText(kCaption, CLoadStr(kAddTo) + L" " + (group_ ? group_->GetName() : CString()));
    // All three buttons are set each time, so the one matching toggle_ is checked and the earlier
    // one is released.
    const int toggles[] = {CGroupCodeItem::kNoLine, CGroupCodeItem::kStraight, CGroupCodeItem::kSmooth};
    for (int i = 0; i < 3; ++i)
        buttons_[i + 1].SetCheck(toggle_ == toggles[i] ? 1 : 0);
}

void CGroupCodeItemDlg::onCodeList() {
    CString code;
    code_.GetWindowTextW(code);
    CGroupCodeServices& services = CGroupCodeServices::Current();
    // The text typed so far goes in and the picked code comes back in the same variable. With any
    // result but 1 the field and the toggle stay as they were.
    if (services.SelectAutomapCode(code) == 1) {
        code_.SetWindowText(code);
        const int connects = services.CodeConnectsPoints(code);
        // A negative answer keeps the user's toggle. Otherwise it is replaced: with smooth chosen,
        // 1 gives straight and 0 gives no line.
        if (connects >= 0) toggle_ = connects ? CGroupCodeItem::kStraight : CGroupCodeItem::kNoLine;
    }
    refresh();
}

void CGroupCodeItemDlg::onToggle(int toggle) {
    toggle_ = toggle;
    refresh();
}

void CGroupCodeItemDlg::OnOK() {
    if (!group_) {
        CXGDialog::OnOK();
        return;
    }
    CString code;
    code_.GetWindowTextW(code);
    CString error;
    // AddItem appends the code and makes the group's first code current, not the new one. On a
    // refusal the group is unchanged.
    if (group_->AddItem(code, toggle_, nullptr, &error)) {
        CXGDialog::OnOK();
        return;
    }
    CPrompt(CLoadStr(kRefusedTitle), this).ShowMessage(error);
    code_.SetFocus();
    // Selects the whole text, so typing replaces the refused code.
    code_.SetSel(0, -1);
}
