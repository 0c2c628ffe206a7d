/*
 * Rebuilds a field's whole text for a soft key, then restores the caret, which replacing the text
 * does not keep.
 */
#include "program/ui/EditKeys.h"

void SetTextAndCaret(CEdit& field, const CString& text, int caret) {
    field.SetWindowText(text);
    field.SetSel(caret, caret);
    field.SendMessage(EM_SCROLLCARET);
    field.SetFocus();
}

void EraseBeforeCaret(CEdit& field) {
    CString text;
    field.GetWindowText(text);
    int start = 0, end = 0;
    field.GetSel(start, end);
    int caret = start;
    if (end > start) {
        text.Delete(start, end - start);
    } else if (start > 0) {
        text.Delete(start - 1, 1);
        // With "abc" and the caret at 2, "b" goes and the caret lands at 1.
        caret = start - 1;
    }
    SetTextAndCaret(field, text, caret);
}
