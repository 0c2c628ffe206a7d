#pragma once
// The attributes of one point or figure in a two-column grid: the table chosen for it, then each
// attribute's name and value, checked against its definition when the user confirms.
#include "platform/framework/CImageList.h"
#include "platform/kits/CGridCtrl.h"
#include "program/ui/CComboEx.h"
#include "program/ui/CXGDialog.h"

class CFeatureDB;
struct FeatureAttrib;
struct FeatureTable;

class CFeatureDlg : public CXGDialog {
public:
    static constexpr UINT kPortraitTemplate = 518;
    static constexpr UINT kLandscapeTemplate = 522;
    static constexpr UINT kTableCombo = 1571;
    static constexpr UINT kGrid = 1150;
    static constexpr UINT kResetButton = 1151;
    static constexpr UINT kRefillButton = 1157;

    // table: preselected, or null; recordFound 1 when the caller found the record in that table.
    CFeatureDlg(CFeatureDB* tables, int kind, const CString& title, FeatureTable* table, int recordFound);
    ~CFeatureDlg() override;

    FeatureTable* GetTable() const { return m_pTable; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnLayout(const CRect& body) override;

    // For the dialog's own tests: the grid and the chooser as the user sees them.
    CGridCtrl& Grid() { return grid_; }
    CComboEx& TableChooser() { return chooser_; }
    void OnSelChangeTable();
    void OnResetDefaults();
    void OnGridClick(int row, int col);

private:
    void fillGrid();
    void addRow(const FeatureAttrib& attribute, bool showValues);
    // 0 when the row passes; else the message to show.
    CString checkRow(int row, FeatureAttrib& attribute);

    CFeatureDB* m_pFeatureDB;
    int m_kind;
    FeatureTable* m_pTable;
    CString m_title;
    CString m_recordTable;
    CString m_presetTable;
    CComboEx chooser_;
    CGridCtrl grid_;
    CImageList icons_;
    int focused_ = 0;
};
