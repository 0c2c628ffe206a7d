#pragma once
// An edit row of the option tree on the program's input field, with the program's keypad.
#include "program/ui/COptionTreeItem.h"
#include "shared-library/appbase/CEditEx.h"

class COptionTreeItemEdit : public CEditEx, public COptionTreeItem {
public:
    static constexpr DWORD kReadOnly = 0x100;
    static constexpr DWORD kNumber = 0x200;
    static constexpr DWORD kPassword = 0x400;
    static constexpr DWORD kNoSpaces = 0x800;
    static constexpr DWORD kMultiLine = 0x40000;

    COptionTreeItemEdit() { setType(kEdit); }
    ~COptionTreeItemEdit() override;

    // 0 when the row is not in a tree. A limit of 0 or less sets none.
    BOOL CreateEditItem(DWORD options, DWORD extraStyle, int textLimit);
    CString GetEditText() const;
    double GetEditDouble() const;
    long GetEditLong() const;
    void SetEditDouble(double value, int decimals);
    void SetEditInt(int value);
    void SetEditLong(long value);

    void DrawAttribute(CDC* dc, const CRect& value) override;
    void OnActivate() override;
    void OnMove() override;
    void OnRefresh() override;
    void OnCommit() override;
    void CleanDestroyWindow() override;
    void OnDeSelect() override;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    bool forwardKey(UINT key, LPARAM lp);
    DWORD options_ = 0;
    int hasFocus_ = 0;
    int noSpaces_ = 0;
};
