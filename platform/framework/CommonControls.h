/*
 * Declares constants and plain records and runs no code of its own. A program fills a record,
 * sends its address with one of the message numbers, and the control reads or completes it;
 * notifications bring records the other way. In the item and column records a mask says which
 * fields count, and the default values stand for "nothing given". Both sides must agree on the
 * numbers, so a changed value breaks the exchange without a compile error.
 */
#pragma once
// The records and codes of the list box, list view, tree, tab, trackbar and scroll bar controls,
// with the handheld's values.
#include "platform/framework/WindowMessages.h"
#include "platform/framework/WindowStyles.h"
#include "platform/framework/WindowTypes.h"

#include <cstdint>

class CDC;

using ULONG_PTR = std::uintptr_t;

// Class names
inline constexpr const wchar_t* WC_LISTBOX = L"ListBox";
// Windows are created by these texts, so they must match the names under which the controls are
// registered.
inline constexpr const wchar_t* WC_LISTVIEW = L"SysListView32";
inline constexpr const wchar_t* WC_TREEVIEW = L"SysTreeView32";
inline constexpr const wchar_t* WC_TABCONTROL = L"SysTabControl32";
inline constexpr const wchar_t* PROGRESS_CLASS = L"msctls_progress32";
inline constexpr const wchar_t* TRACKBAR_CLASS = L"msctls_trackbar32";
inline constexpr const wchar_t* UPDOWN_CLASS = L"msctls_updown32";
inline constexpr const wchar_t* WC_SCROLLBAR = L"ScrollBar";

// Owner drawing (list boxes)
inline constexpr UINT WM_DRAWITEM = 0x002B;
inline constexpr UINT WM_MEASUREITEM = 0x002C;
inline constexpr UINT ODT_LISTBOX = 2;
inline constexpr UINT ODA_DRAWENTIRE = 0x0001;
inline constexpr UINT ODA_SELECT = 0x0002;
inline constexpr UINT ODA_FOCUS = 0x0004;
// The ODA_ codes say why an item is drawn, the ODS_ bits what state it is in. ODA_SELECT comes for
// gaining and for losing the selection; ODS_SELECTED tells which.
inline constexpr UINT ODS_SELECTED = 0x0001;
inline constexpr UINT ODS_DISABLED = 0x0004;
inline constexpr UINT ODS_FOCUS = 0x0010;
inline constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
// With fixed rows one WM_MEASUREITEM serves the whole list; with variable rows the question comes
// for each item.
inline constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x0020;
inline constexpr UINT LB_GETSELITEMS = 0x0191;
inline constexpr UINT LB_GETITEMRECT = 0x0198;
inline constexpr UINT LB_ITEMFROMPOINT = 0x01A9;

// Reaches the owner by address in the lp of WM_DRAWITEM. rcItem is in the coordinates of hDC, and
// an itemID of UINT(-1) stands for an empty list.
struct DRAWITEMSTRUCT {
    UINT CtlType = ODT_LISTBOX;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = ODA_DRAWENTIRE;
    UINT itemState = 0;
    HWND hwndItem = nullptr;
    CDC* hDC = nullptr; // our drawing contexts are objects
    RECT rcItem{};
    ULONG_PTR itemData = 0;
};

// A question to the owner, whose answer is what it writes into itemHeight before returning.
struct MEASUREITEMSTRUCT {
    UINT CtlType = ODT_LISTBOX;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemWidth = 0;
    UINT itemHeight = 0;
    ULONG_PTR itemData = 0;
};

// Scroll bars
inline constexpr UINT SIF_RANGE = 0x0001;
inline constexpr UINT SIF_PAGE = 0x0002;
inline constexpr UINT SIF_POS = 0x0004;
inline constexpr UINT SIF_TRACKPOS = 0x0010;
// Adds up to 0x17, the default mask of CWnd::GetScrollInfo.
inline constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
inline constexpr UINT ESB_ENABLE_BOTH = 0;
inline constexpr UINT ESB_DISABLE_BOTH = 3;
inline constexpr UINT SBM_ENABLE_ARROWS = 0x00E4;

// The range includes both ends, and the page shortens the way: with nMin 0, nMax 99 and nPage 10
// the highest position is 99 - 10 + 1 = 90. nTrackPos is for reading, during a drag of the thumb.
struct SCROLLINFO {
    UINT cbSize = sizeof(SCROLLINFO);
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};

// Trackbars
inline constexpr UINT TBM_GETLINESIZE = WM_USER + 24;
inline constexpr UINT TBM_SETTICFREQ = WM_USER + 20;
// These arrive in the low word of wp with WM_HSCROLL or WM_VSCROLL and have the same numbers as
// the SB_ codes, so the window in lp tells a trackbar from a scroll bar.
inline constexpr UINT TB_LINEUP = 0;
inline constexpr UINT TB_LINEDOWN = 1;
inline constexpr UINT TB_PAGEUP = 2;
inline constexpr UINT TB_PAGEDOWN = 3;
// With this code and TB_THUMBTRACK the high word of wp carries the position; for the others, ask
// the trackbar.
inline constexpr UINT TB_THUMBPOSITION = 4;
inline constexpr UINT TB_THUMBTRACK = 5;
inline constexpr UINT TB_TOP = 6;
inline constexpr UINT TB_BOTTOM = 7;
inline constexpr UINT TB_ENDTRACK = 8;

// Progress bars
inline constexpr UINT PBM_SETBARCOLOR = WM_USER + 9;
// Numbers from WM_USER up belong to the window class that receives them, so the same number may
// mean something else to another control.
inline constexpr UINT UDM_SETBUDDY = WM_USER + 105;
inline constexpr UINT UDM_GETBUDDY = WM_USER + 106;
// The lower end goes in wp and the upper end in lp.
inline constexpr UINT UDM_SETRANGE32 = WM_USER + 111;
inline constexpr UINT UDM_GETRANGE32 = WM_USER + 112;
inline constexpr UINT UDM_SETPOS32 = WM_USER + 113;
inline constexpr UINT UDM_GETPOS32 = WM_USER + 114;
inline constexpr UINT PBM_SETBKCOLOR = 0x2001;

// Tabs
inline constexpr UINT TCIF_TEXT = 0x0001;
inline constexpr UINT TCIF_IMAGE = 0x0002;
inline constexpr UINT TCIF_PARAM = 0x0008;
inline constexpr UINT TCM_SETIMAGELIST = TCM_FIRST + 3;
inline constexpr UINT TCM_GETITEMRECT = TCM_FIRST + 10;
// wp chooses the direction: TRUE turns a display area into the tab window around it, FALSE turns a
// window rectangle into the display area inside it.
inline constexpr UINT TCM_ADJUSTRECT = TCM_FIRST + 40;

// Only fields whose TCIF_ bit is in mask count. When text is read, pszText is the caller's buffer
// and cchTextMax its size in characters.
struct TCITEM {
    UINT mask = 0;
    DWORD dwState = 0;
    DWORD dwStateMask = 0;
    LPTSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = -1;
    LPARAM lParam = 0;
};

// List views
inline constexpr UINT LVIF_TEXT = 0x0001;
inline constexpr UINT LVIF_IMAGE = 0x0002;
inline constexpr UINT LVIF_PARAM = 0x0004;
inline constexpr UINT LVIF_STATE = 0x0008;
inline constexpr UINT LVIS_FOCUSED = 0x0001;
inline constexpr UINT LVIS_SELECTED = 0x0002;
inline constexpr UINT LVNI_ALL = 0x0000;
// The LVNI_ values are search conditions and the LVIS_ values item states; the two share numbers
// but go into different messages.
inline constexpr UINT LVNI_FOCUSED = 0x0001;
inline constexpr UINT LVNI_SELECTED = 0x0002;
inline constexpr UINT LVCF_FMT = 0x0001;
inline constexpr UINT LVCF_WIDTH = 0x0002;
inline constexpr UINT LVCF_TEXT = 0x0004;
inline constexpr UINT LVCF_SUBITEM = 0x0008;
inline constexpr int LVCFMT_LEFT = 0x0000;
// Alignment is a number, not a set of flags: left is 0, so testing it with & would not find it.
inline constexpr int LVCFMT_RIGHT = 0x0001;
inline constexpr int LVCFMT_CENTER = 0x0002;
inline constexpr int LVSIL_NORMAL = 0;
inline constexpr int LVSIL_SMALL = 1;
inline constexpr UINT LVM_GETIMAGELIST = LVM_FIRST + 2;
inline constexpr UINT LVM_GETITEMRECT = LVM_FIRST + 14;
inline constexpr UINT LVM_HITTEST = LVM_FIRST + 18;
inline constexpr UINT LVM_GETCOLUMN = LVM_FIRST + 95;
inline constexpr UINT LVM_GETTOPINDEX = LVM_FIRST + 39;
inline constexpr UINT LVM_GETCOUNTPERPAGE = LVM_FIRST + 40;
inline constexpr UINT LVM_GETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 55;
inline constexpr UINT LVM_SORTITEMS = LVM_FIRST + 48;
// Stored unsigned, so -100 becomes 4294967196. Compare codes as UINT; a signed type of another
// width wouldn't match. This one comes before the change, and a nonzero answer forbids it.
inline constexpr UINT LVN_ITEMCHANGING = UINT(-100);
inline constexpr UINT LVN_DELETEITEM = UINT(-103);
inline constexpr UINT LVN_DELETEALLITEMS = UINT(-104);
inline constexpr UINT LVN_ITEMACTIVATE = UINT(-114);
inline constexpr UINT LVIR_BOUNDS = 0;

struct LVITEM {
    UINT mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    UINT state = 0;
    // Names the state bits that are meant; the others stay as they are. To deselect, set stateMask
    // to LVIS_SELECTED and leave state 0.
    UINT stateMask = 0;
    LPTSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = -1;
    LPARAM lParam = 0;
};

struct LVCOLUMN {
    UINT mask = 0;
    int fmt = LVCFMT_LEFT;
    int cx = 0;
    LPTSTR pszText = nullptr;
    int cchTextMax = 0;
    int iSubItem = 0;
};

// hdr comes first, so the NMHDR pointer that WM_NOTIFY brings can be cast to this record once its
// code is checked. An item has just been selected when uNewState has LVIS_SELECTED and uOldState
// hasn't.
struct NMLISTVIEW {
    NMHDR hdr{};
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction{};
    LPARAM lParam = 0;
};
using NMITEMACTIVATE = NMLISTVIEW;

struct NMLVKEYDOWN {
    NMHDR hdr{};
    WORD wVKey = 0;
    UINT flags = 0;
};

// The caller fills in pt, in client coordinates, and the control the rest; iItem stays -1 where
// there is no item.
struct LVHITTESTINFO {
    POINT pt{};
    UINT flags = 0;
    int iItem = -1;
    int iSubItem = 0;
};

// Comparison of two items' data for sorting; negative when the first goes first.
using PFNLVCOMPARE = int (*)(LPARAM, LPARAM, LPARAM);

// Tree views
struct TreeItemTag;
using HTREEITEM = TreeItemTag*;
// This and the next three are markers, not items, and must not be followed as pointers. They are
// const rather than constexpr because a constant expression can't contain reinterpret_cast.
inline HTREEITEM const TVI_ROOT = reinterpret_cast<HTREEITEM>(std::intptr_t(-0x10000));
inline HTREEITEM const TVI_FIRST = reinterpret_cast<HTREEITEM>(std::intptr_t(-0x0FFFF));
inline HTREEITEM const TVI_LAST = reinterpret_cast<HTREEITEM>(std::intptr_t(-0x0FFFE));
inline HTREEITEM const TVI_SORT = reinterpret_cast<HTREEITEM>(std::intptr_t(-0x0FFFD));
inline constexpr UINT TVIF_TEXT = 0x0001;
inline constexpr UINT TVIF_IMAGE = 0x0002;
inline constexpr UINT TVIF_PARAM = 0x0004;
inline constexpr UINT TVIF_STATE = 0x0008;
inline constexpr UINT TVIF_HANDLE = 0x0010;
inline constexpr UINT TVIF_SELECTEDIMAGE = 0x0020;
inline constexpr UINT TVIF_CHILDREN = 0x0040;
inline constexpr UINT TVIS_SELECTED = 0x0002;
inline constexpr UINT TVIS_BOLD = 0x0010;
inline constexpr UINT TVIS_EXPANDED = 0x0020;
inline constexpr UINT TVGN_ROOT = 0x0000;
inline constexpr UINT TVGN_NEXT = 0x0001;
inline constexpr UINT TVGN_PREVIOUS = 0x0002;
inline constexpr UINT TVGN_PARENT = 0x0003;
inline constexpr UINT TVGN_CHILD = 0x0004;
inline constexpr UINT TVGN_FIRSTVISIBLE = 0x0005;
inline constexpr UINT TVGN_NEXTVISIBLE = 0x0006;
inline constexpr UINT TVGN_PREVIOUSVISIBLE = 0x0007;
inline constexpr UINT TVGN_CARET = 0x0009;
inline constexpr UINT TVE_COLLAPSE = 0x0001;
inline constexpr UINT TVE_EXPAND = 0x0002;
// Equals TVE_COLLAPSE | TVE_EXPAND, so compare the whole value; testing one bit would take a
// toggle for a collapse or an expand.
inline constexpr UINT TVE_TOGGLE = 0x0003;
inline constexpr UINT TVC_UNKNOWN = 0x0000;
inline constexpr UINT TVC_BYMOUSE = 0x0001;
inline constexpr UINT TVC_BYKEYBOARD = 0x0002;
inline constexpr UINT TVSIL_NORMAL = 0;
inline constexpr UINT TVM_GETITEMRECT = TVM_FIRST + 4;
inline constexpr UINT TVM_HITTEST = TVM_FIRST + 17;
inline constexpr UINT TVM_SORTCHILDREN = TVM_FIRST + 19;
// Sent before the selection moves; a nonzero answer keeps it where it is. TVN_ITEMEXPANDING works
// the same way for opening and closing.
inline constexpr UINT TVN_SELCHANGING = UINT(-401);
inline constexpr UINT TVN_ITEMEXPANDING = UINT(-405);
inline constexpr UINT TVN_DELETEITEM = UINT(-409);
inline constexpr UINT TVN_KEYDOWN = UINT(-412);

struct TVITEM {
    UINT mask = 0;
    HTREEITEM hItem = nullptr;
    UINT state = 0;
    UINT stateMask = 0;
    LPTSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = -1;
    int iSelectedImage = -1;
    // A 1 gives the item its expand button even before children are inserted, which lets a program
    // add them on expanding.
    int cChildren = 0;
    LPARAM lParam = 0;
};

// The defaults append the item at the end of the top level.
struct TVINSERTSTRUCT {
    HTREEITEM hParent = TVI_ROOT;
    HTREEITEM hInsertAfter = TVI_LAST;
    TVITEM item;
};

// Which item is filled depends on the code: a selection change uses both, a deletion itemOld, an
// expansion itemNew.
struct NMTREEVIEW {
    NMHDR hdr{};
    UINT action = 0;
    TVITEM itemOld;
    TVITEM itemNew;
    POINT ptDrag{};
};

struct NMTVKEYDOWN {
    NMHDR hdr{};
    WORD wVKey = 0;
    UINT flags = 0;
};

// Bits that say which part of a row was hit, so a tap on the button can be told from one on the
// label.
inline constexpr UINT TVHT_NOWHERE = 0x0001;
inline constexpr UINT TVHT_ONITEMICON = 0x0002;
inline constexpr UINT TVHT_ONITEMLABEL = 0x0004;
inline constexpr UINT TVHT_ONITEMINDENT = 0x0008;
inline constexpr UINT TVHT_ONITEMBUTTON = 0x0010;

struct TVHITTESTINFO {
    POINT pt{};
    UINT flags = 0;
    HTREEITEM hItem = nullptr;
};
