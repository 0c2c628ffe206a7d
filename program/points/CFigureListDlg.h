#pragma once
// The project's figures in a grid: pick one, make a new one, end or reopen, close into a ring,
// delete, hide the ended ones, and view or edit a figure's GIS attributes. Changes take effect at
// once; OK hands back the figure of the selected row.
#include "platform/kits/CGridCtrl.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"

class CFigures;
class FigInfo;

class CFigureListDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2159;
    static constexpr UINT kGrid = 1150;
    static constexpr UINT kNew = 1982;
    static constexpr UINT kEndOrReopen = 1983;
    static constexpr UINT kClose = 1984;
    static constexpr UINT kHideEnded = 1985;
    static constexpr UINT kDelete = 1188;
    enum Column { kInstance, kStatus, kName, kVertices, kClosed, kColumnCount };

    explicit CFigureListDlg(CWnd* parent = nullptr);
    ~CFigureListDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    // Fills the grid; with select 1 the current figure's row is selected and shown.
    void FillList(int select);
    CGridCtrl& GetGrid() { return grid_; }
    // The row of the figure, -1 when it is not listed.
    int RowOf(const FigInfo* figure) const;

    int showEnded = 1;
    FigInfo* selectedFigure = nullptr;

    void OnNewFigure();
    void OnCloseFigure();
    void OnToggleShowEnded();
    void OnToggleStatus();
    void OnDeleteFigure();
    void OnGisAttributes();

private:
    void OnLayout(const CRect& body) override;
    FigInfo* selectedRowFigure() const;
    FigInfo* currentFigure(CFigures& figures) const;
    void fitColumns();
    void endLineIfActive(CFigures& figures, const FigInfo* figure);

    CGridCtrl grid_;
    CBtn buttons_[5];
};
