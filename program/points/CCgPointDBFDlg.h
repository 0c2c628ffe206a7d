#pragma once
// The coordinate database screen: the project's point table in a grid. Browse mode (0) is
// modeless, kept by the program and offers the commands on three pages of buttons (edit, delete,
// new points, find; calibration tools, apply calibration, report, show in map; average); select
// mode (1) is modal and hands back the point of the row chosen with OK.
#include "platform/kits/CGridCtrl.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"

#include <array>

class CgPoint;

class CCgPointDBFDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2140;
    static constexpr UINT kLandscapeTemplate = 2637;
    static constexpr UINT kGrid = 1150;
    // Command buttons.
    static constexpr UINT kNextPage = 1739;
    static constexpr UINT kEdit = 1184;
    static constexpr UINT kDelete = 1188;
    static constexpr UINT kNewPoints = 1190;
    static constexpr UINT kFind = 1157;
    static constexpr UINT kCalibrationTools = 2801;
    static constexpr UINT kApplyCalibration = 2800;
    static constexpr UINT kReport = 1158;
    static constexpr UINT kShowInMap = 1186;
    static constexpr UINT kAverage = 3235;
    static constexpr UINT kFirstPage = 1727;
    static constexpr UINT kStake = 1995;
    static constexpr UINT kOffsetTool = 2684;
    enum Mode { kBrowse = 0, kSelect = 1 };

    explicit CCgPointDBFDlg(CWnd* parent = nullptr);
    ~CCgPointDBFDlg() override;

    // The program's browse screen, made on first use and kept; shown again with a fresh grid.
    static CCgPointDBFDlg& ShowBrowser();
    // A select-mode screen of its own: the chosen point, null when cancelled.
    static CgPoint* ChoosePoint(int averagedOnly);

    void Setup(int mode, int averagedOnly);
    // 1 when a point was chosen with OK; then chosenPoint holds it.
    virtual int SelectPoint(int mode, int averagedOnly);
    BOOL OnInitDialog() override;
    BOOL DestroyWindow() override;
    void OnOK() override;
    void OnCancel() override;

    CGridCtrl& GetGrid() { return grid_; }
    int GetMode() const { return mode_; }
    int GetPage() const { return page_; }
    // Rows from the first to the last selected one; 0 without a selection.
    int GetSelectedRowCount() const;
    void UpdateCommandButtons();

    CgPoint* chosenPoint = nullptr;

    void OnNextPage();
    void OnEdit();
    void OnDelete();
    void OnNewPoints();
    void OnFind();
    void OnCalibrationTools();
    void OnApplyCalibration();
    void OnReport();
    void OnShowInMap();
    void OnAverage();
    void OnStake();
    void OnOffsetTool();

private:
    struct Command {
        UINT id;
        int page; // -1 for the buttons that are never shown
        int (*enabled)(int rows);
    };
    static const std::array<Command, 13> kCommands;

    void OnLayout(const CRect& body) override;
    void createButtons();
    void setFooter();
    void onGridClick(NMHDR* header);
    void onGridDoubleClick();
    void closeGrid(int post);
    void refreshGrid();
    void reloadGrid();
    // The grid on the project's points, or on the averaging collection's in the averaged-only list.
    void setupGrid();
    void addEmptyRows(int count);
    // Calls fn with each row from the first to the last selected one whose column 1 is selected.
    template <class Fn> void forSelectedRows(Fn fn);
    CgPoint* rowRecord(int row, CgPoint& record);
    CBtn& button(UINT id);

    CGridCtrl grid_;
    std::array<CBtn, 13> buttons_;
    int mode_ = kBrowse;
    int averagedOnly_ = 0;
    int modal_ = 0;
    int page_ = 0;
    int buttonsMade_ = 0;
};
