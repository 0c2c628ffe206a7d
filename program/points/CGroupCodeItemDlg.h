#pragma once
// A new code at the end of a group: its text (typed or picked from the code library) and its line
// toggle (no line, straight or smooth).
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

class CGroupCodeGroup;

class CGroupCodeItemDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3580;
    static constexpr UINT kTemplateLandscape = 3581;
    static constexpr UINT kCaption = 821;
    static constexpr UINT kCode = 744;
    static constexpr UINT kCodeList = 1151;
    static constexpr UINT kNoLine = 1157;
    static constexpr UINT kStraight = 1158;
    static constexpr UINT kSmooth = 1159;

    explicit CGroupCodeItemDlg(CWnd* parent = nullptr);
    ~CGroupCodeItemDlg() override;

    int SetGroup(CGroupCodeGroup* group);
    BOOL OnInitDialog() override;
    void OnOK() override;
    int GetLineToggle() const { return toggle_; }

private:
    void refresh();
    void onCodeList();
    void onToggle(int toggle);

    CGroupCodeGroup* group_ = nullptr;
    CEditEx code_;
    CBtn buttons_[4];
    int toggle_ = 0;
};
