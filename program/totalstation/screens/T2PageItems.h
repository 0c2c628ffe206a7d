#pragma once
// Showing, hiding and enabling groups of a page's template controls by id; ids the template lacks
// are passed over.
#include "platform/framework/CWnd.h"

#include <initializer_list>

namespace T2PageItems {

inline void Show(CWnd& page, std::initializer_list<UINT> ids, bool show) {
    for (UINT id : ids)
        if (CWnd* item = page.GetDlgItem(int(id))) item->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

inline void Enable(CWnd& page, std::initializer_list<UINT> ids, bool enable) {
    for (UINT id : ids)
        if (CWnd* item = page.GetDlgItem(int(id))) item->EnableWindow(enable ? TRUE : FALSE);
}

// The template for the screen: the landscape one on a wide screen.
UINT TemplateFor(UINT portrait, UINT landscape);

} // namespace T2PageItems
