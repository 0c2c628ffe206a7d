#pragma once
// The texts a window shows the user, for a screen test to look for: the window texts of its
// visible controls, the selected text of its combo boxes and the cells of its lists and grids.
#include "platform/framework/CWnd.h"
#include "platform/framework/CommonControls.h"
#include "platform/framework/WindowApi.h"
#include "platform/framework/WindowMessages.h"
#include "platform/kits/CGridCtrl.h"
#include "platform/system/WideText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shown_texts {

inline std::wstring ClassOf(HWND hwnd) {
    wchar_t name[64] = {};
    ::GetClassName(hwnd, name, 64);
    return name;
}

inline void ListItems(HWND list, std::vector<CString>& out) {
    const int count = int(::SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row)
        for (int column = 0; column < 16; ++column) {
            std::wstring buffer(512, L'\0');
            LVITEM item;
            item.iSubItem = column;
            item.pszText = buffer.data();
            item.cchTextMax = int(buffer.size());
            const int n = int(::SendMessage(list, LVM_GETITEMTEXT, WPARAM(row), LPARAM(&item)));
            if (n > 0) out.push_back(CString(buffer.c_str()));
        }
}

inline void Collect(HWND hwnd, std::vector<CString>& out) {
    for (HWND child = ::GetWindow(hwnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child)) continue;
        const CString text = ::GetWindowTextString(child);
        if (!text.IsEmpty()) out.push_back(text);
        const std::wstring kind = ClassOf(child);
        if (kind == L"ComboBox") {
            const int selected = int(::SendMessage(child, CB_GETCURSEL, 0, 0));
            const int length =
                selected < 0 ? -1 : int(::SendMessage(child, CB_GETLBTEXTLEN, WPARAM(selected), 0));
            if (length > 0) {
                std::wstring buffer(size_t(length) + 1, L'\0');
                ::SendMessage(child, CB_GETLBTEXT, WPARAM(selected), LPARAM(buffer.data()));
                out.push_back(CString(buffer.c_str()));
            }
        } else if (kind == L"ListBox") {
            const int count = int(::SendMessage(child, LB_GETCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) {
                const int length = int(::SendMessage(child, LB_GETTEXTLEN, WPARAM(i), 0));
                std::wstring buffer(size_t(length > 0 ? length : 0) + 1, L'\0');
                ::SendMessage(child, LB_GETTEXT, WPARAM(i), LPARAM(buffer.data()));
                out.push_back(CString(buffer.c_str()));
            }
        } else if (kind == WC_LISTVIEW) {
            ListItems(child, out);
        }
        if (auto* grid = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(child)))
            for (int row = 0; row < grid->GetRowCount(); ++row)
                for (int column = 0; column < grid->GetColumnCount(); ++column)
                    if (CString cell = grid->GetItemText(row, column); !cell.IsEmpty()) out.push_back(cell);
        Collect(child, out);
    }
}

} // namespace shown_texts

inline std::vector<CString> ShownTexts(HWND window) {
    std::vector<CString> out;
    shown_texts::Collect(window, out);
    return out;
}

// Success when one of the texts holds the part; else a failure that lists the texts.
inline ::testing::AssertionResult HasText(const std::vector<CString>& texts, const CString& part) {
    std::string all;
    for (const CString& text : texts) {
        if (text.Find(part) >= 0) return ::testing::AssertionSuccess();
        all += " | " + pl::sys::ToUtf8(std::wstring_view(text.GetString()));
    }
    return ::testing::AssertionFailure()
           << "\"" << pl::sys::ToUtf8(std::wstring_view(part.GetString())) << "\" is not among" << all;
}

inline ::testing::AssertionResult Shows(HWND window, const CString& part) {
    return HasText(ShownTexts(window), part);
}
