#pragma once
// The list of codes that drops down under a code field while a code is typed: a popup window of
// its own, owned by the field's dialog and in front of it, so that it lies over the controls below
// the field rather than among them; its codes are kept sorted. It never takes the focus, which
// stays in the field; a tap on any entry, the one already selected included, tells the dialog
// with LBN_SELCHANGE under the list's id, and a drag scrolls it.
#include "platform/framework/CListBox.h"

class CCodeDropList : public CListBox {
public:
    // Made hidden; false when the window cannot be made.
    BOOL CreateFor(CWnd* dialog, UINT id);
    // Shown from the bottom left of the field (screen pixels), as wide as the field and as tall as
    // its entries, down to bottom at the most.
    void DropBelow(const CRect& field, int bottom);
    void Close();

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    bool pressed_ = false;
};
