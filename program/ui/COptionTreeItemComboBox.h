#pragma once
// A drop-down list row of the option tree: texts with an integer item data each.
#include "platform/framework/CComboBox.h"
#include "program/ui/COptionTreeItem.h"

class COptionTreeItemComboBox : public CComboBox, public COptionTreeItem {
public:
    COptionTreeItemComboBox();
    ~COptionTreeItemComboBox() override;

    // 0 when the row is not in a tree.
    BOOL CreateComboItem(DWORD extraStyle);
    void AddItem(const CString& text, int data);
    void SelectItemData(int value, int exact);
    int GetSelectedData() const;

    void DrawAttribute(CDC* dc, const CRect& value) override;
    void OnActivate() override;
    void OnMove() override;
    void OnRefresh() override;
    void OnCommit() override;
    void CleanDestroyWindow() override;
    void OnDeSelect() override;

protected:
    // The selected entry's text stands on two lines in a row grown for it when too wide for one;
    // the row keeps its height while the list is open over it.
    bool layoutValue(CDC* dc, int width, int* extra) override;

private:
    void moveToValue();
    CString shownText() const;
    int buttonSide() const;
    int hasFocus_ = 0;
    int dropHeight_;
};
