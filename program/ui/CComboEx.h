#pragma once
// A combo box whose typed entry behaves like the program's input field, whose window is always
// as high as it is dropped down, whose list may be wider than the box, and which selects entries
// by their item data.
#include "platform/framework/CComboBox.h"
#include "shared-library/appbase/CEditEx.h"

class CComboEx : public CComboBox {
public:
    CComboEx();
    ~CComboEx() override;

    void PreSubclassWindow() override;
    BOOL SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags);
    // The rectangle's bottom is set to its top plus the drop-down height.
    void MoveWindow(RECT* rect, BOOL repaint = TRUE);

    // Exact 1 picks the first entry with that data (else nothing changes); exact 0 the nearest.
    void SelectItemData(int value, int exact);
    int SetCurSelByData(int value);
    CString GetSelectedText() const;
    // Appends an entry carrying data; its index.
    int AddItem(const CString& text, int data);
    // Selects the first entry with exactly that data, else none, without a notification; its
    // index or -1.
    int SelectExact(int value);
    // The selected entry's data, or fallback without a selection.
    int GetSelectedData(int fallback) const;

    void SetDroppedListWidth(int width) { droppedWidth_ = width; }
    int GetDropDownHeight() const { return dropDownHeight_; }
    CEditEx& EntryField() { return entry_; }

private:
    void notifySelectionOnce();
    LRESULT onCtlColorEdit(LPARAM child);

    CEditEx entry_;
    int selectionNotified_ = 0;
    int dropDownHeight_ = 0;
    int droppedWidth_ = -1;
};
