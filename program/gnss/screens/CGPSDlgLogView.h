#pragma once
// The log files held in the receiver's storage (name, size, date and time as far as the driver
// gives them), with delete of one file or of all. Opened from the raw data logging screen; reads
// the driver's file list each time it fills the grid.
#include "platform/kits/CGridCtrl.h"
#include "program/ui/CXGDialog.h"

class G2;

class CGPSDlgLogView : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2577;
    static constexpr UINT kGrid = 1150;

    explicit CGPSDlgLogView(G2& manager, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void FillList();
    void OnDelete();
    void OnDeleteAll();

    CGridCtrl& Grid() { return grid_; }
    // The column of a column bit (1 name, 2 size, 4 date, 8 time), -1 when not shown.
    int ColumnOf(int bit) const;

private:
    void OnLayout(const CRect& body) override;
    void selectRow(int row);

    G2& manager_;
    CGridCtrl grid_;
    int columns_ = 0;
};
