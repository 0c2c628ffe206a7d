#pragma once
// The resection's result list: one row per observation with its point, the backsight and the two
// use check boxes and the angle, distance and height residuals. Every tick computes again; at
// most one observation is the backsight.
#include "platform/kits/CGridCtrl.h"
#include "program/ui/CXGDialog.h"

class CResection;
struct structResectionObs;

class CResectionDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2973;
    static constexpr UINT kMessage = 2799;
    static constexpr UINT kGrid = 1150;
    enum Column {
        kPointColumn,
        kBacksightColumn,
        kPositionColumn,
        kElevationColumn,
        kAngleColumn,
        kDistanceColumn,
        kHeightColumn,
        kColumns
    };

    explicit CResectionDlg(CWnd* parent = nullptr);

    // Runs modally on the resection.
    INT_PTR Run(CResection& resection);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void SetupGrid();
    void Refresh();
    // A click on a cell of a data row (rows from 1), as the grid reports it.
    void OnGridClick(int row, int column);
    CGridCtrl& GetGrid() { return m_grid; }
    const CString& GetMessageText() const { return m_messageText; }

protected:
    void OnLayout(const CRect& body) override;

private:
    CResection* m_pResection = nullptr;
    CString m_messageText;
    CGridCtrl m_grid;
};
