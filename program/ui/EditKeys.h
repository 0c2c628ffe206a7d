#pragma once
// Edits of a one-line field as soft keys make them: the new text is put in whole, the caret placed
// and scrolled into view, and the field focused.
#include "platform/framework/CEdit.h"

void SetTextAndCaret(CEdit& field, const CString& text, int caret);
// Deletes the selection, else the character before the caret.
void EraseBeforeCaret(CEdit& field);
