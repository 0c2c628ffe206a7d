#pragma once
// A new code group: its name and the group it starts as a copy of (an empty group, a group of the
// project or one of the defaults).
#include "program/ui/CComboEx.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

#include <vector>

class CGroupCodeCollect;
class CGroupCodeGroup;

class CGroupCodeGroupDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3578;
    static constexpr UINT kTemplateLandscape = 3579;
    static constexpr UINT kName = 744;
    static constexpr UINT kTemplateCombo = 2779;
    static constexpr UINT kDescription = 823;

    explicit CGroupCodeGroupDlg(CWnd* parent = nullptr);
    ~CGroupCodeGroupDlg() override;

    int SetCollection(CGroupCodeCollect* collection);
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void showDescription();
    const CGroupCodeGroup* chosenTemplate() const;

    CGroupCodeCollect* collection_ = nullptr;
    CEditEx name_;
    CComboEx templates_;
    // The template groups in the order of their entries after the first.
    std::vector<const CGroupCodeGroup*> templateGroups_;
};
