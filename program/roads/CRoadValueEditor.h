#pragma once
// What the alignment's element editors share: a two-column value table on control 1150 that
// fills the dialog between its title and its footer, a tap on a value cell opening its editor
// (or ending the edit under way), and the end of each cell edit handed to the editor.
#include "platform/kits/CGridCtrl.h"
#include "program/ui/CXGDialog.h"

class CRoadValueEditor : public CXGDialog {
public:
    static constexpr UINT kGrid = 1150;

    explicit CRoadValueEditor(UINT templateId);

    BOOL OnInitDialog() override;
    // A tap on a cell; by default a tap in the value column opens or ends its editor.
    virtual void OnGridClick(int row, int col);
    // An in-place edit ended with the text.
    virtual void OnGridEndEdit(int row, int col, const CString& text) = 0;

    // For the editors' tests and the script.
    CGridCtrl& Grid() { return grid_; }

protected:
    void OnLayout(const CRect& body) override;
    // The label column's width in base pixels.
    virtual int LabelWidth() const { return 150; }

    CGridCtrl grid_;
};
