#pragma once
// A check box row of the option tree.
#include "program/ui/COptionTreeCheckButton.h"
#include "program/ui/COptionTreeItem.h"

class COptionTreeItemCheckBox : public COptionTreeCheckButton, public COptionTreeItem {
public:
    COptionTreeItemCheckBox() { setType(kCheckBox); }
    ~COptionTreeItemCheckBox() override;

    // 0 when the row is not in a tree or its window exists already.
    BOOL CreateCheckBoxItem(int checked, DWORD options);
    void SetCheck(int checked) { checked_ = checked; }
    int GetCheck() const { return checked_; }

    void DrawAttribute(CDC* dc, const CRect& value) override;
    // Where the box is drawn in the value's rectangle (the list's pixels), whether or not it shows.
    static CRect CheckBoxRect(const CRect& value);
    void OnActivate() override;
    void OnMove() override;
    void OnRefresh() override;
    void OnCommit() override;
    void CleanDestroyWindow() override;

protected:
    void OnToggled() override { OnCommit(); }
    void OnFocusChange(bool gained, HWND other) override;

private:
    int hasFocus_ = 0;
};
