#pragma once
// Popup menus: a list of commands shown over the screen; TrackPopupMenu waits for the pick.
#include "platform/framework/CDialog.h"

#include <vector>

inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_CENTERALIGN = 0x0004;
inline constexpr UINT TPM_RIGHTALIGN = 0x0008;
inline constexpr UINT TPM_TOPALIGN = 0x0000;
inline constexpr UINT TPM_VCENTERALIGN = 0x0010;
inline constexpr UINT TPM_BOTTOMALIGN = 0x0020;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

struct MenuItem {
    UINT flags = 0;
    UINT id = 0;
    CString text;
};

class CMenu {
public:
    BOOL CreatePopupMenu();
    BOOL DestroyMenu();
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr);
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr);
    BOOL RemoveMenu(UINT position, UINT flags);
    BOOL DeleteMenu(UINT position, UINT flags) { return RemoveMenu(position, flags); }
    UINT CheckMenuItem(UINT item, UINT check);
    UINT EnableMenuItem(UINT item, UINT enable);
    int GetMenuItemCount() const { return created_ ? int(items_.size()) : -1; }
    UINT GetMenuItemID(int position) const;
    int GetMenuString(UINT item, CString& text, UINT flags) const;
    // Shows the menu at (x, y) on the screen. With TPM_RETURNCMD answers the picked command (0 for
    // none) and sends nothing; otherwise posts WM_COMMAND to owner and answers nonzero when picked.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* ignored = nullptr);
    const std::vector<MenuItem>& Items() const { return items_; }

private:
    MenuItem* find(UINT item, UINT flags);
    bool created_ = false;
    std::vector<MenuItem> items_;
};

// The window a tracked popup menu shows; a test's responder finds it by its class.
class PopupMenuWindow : public CDialog {
public:
    // Row heights, base pixels: the window scales them to the screen like a dialog template.
    static constexpr int kItemHeight = 30;
    static constexpr int kSeparatorHeight = 6;
    explicit PopupMenuWindow(const std::vector<MenuItem>& items);
    // Picks a command as a tap on its row would; false when it is not an enabled item.
    bool Pick(UINT id);
    // The row of the command in screen coordinates.
    CRect ItemRect(UINT id) const;
    // The menu's size, base pixels.
    static CSize MeasureItems(const std::vector<MenuItem>& items);

protected:
    BOOL OnInitDialog() override;

private:
    void onPaint();
    void onTap(CPoint p);
    // A row's height, pixels of this screen.
    static int rowHeight(const MenuItem& item);
    std::vector<MenuItem> items_;
};
