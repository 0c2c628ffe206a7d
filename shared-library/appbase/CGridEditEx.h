#pragma once
// The grid's in-place cell editor: the universal input field inside a cell, so a cell offers the
// same tap actions as any field. Tab, Enter, Escape and (when editing began by typing, or with
// Ctrl) the arrow and page keys end the edit; the grid learns the text from its end-of-edit
// notification. The editor deletes itself when its window goes.
#include "platform/kits/CGridCtrl.h"
#include "shared-library/appbase/CEditEx.h"

class CGridEditEx : public CEditEx {
public:
    CGridEditEx(CWnd* grid, const CRect& rect, DWORD style, UINT id, int row, int col, const CString& text,
                UINT firstChar);
    ~CGridEditEx() override;

    void EndEdit();
    UINT GetLastKey() const { return lastKey_; }
    int GetEndOnArrowKeys() const { return endOnArrows_; }
    void SetEndOnClick(int on) { endOnClick_ = on; }
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void PostNcDestroy() override { delete this; }

private:
    void endWithKey(UINT key);
    void grow();
    void start(UINT firstChar);

    CString initialText_;
    int row_;
    int col_;
    UINT lastKey_ = 0;
    int endOnArrows_;
    CRect rect_;
    int endOnClick_ = 0;
};
