#pragma once
// The targets of one target family in a grid, with new, edit, delete and copy; it changes the
// collection it is given in place.
#include "platform/kits/CGridCtrl.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"

class CTargetCollection;

class CTargetListDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3295;
    static constexpr UINT kTemplateLandscape = 3296;
    static constexpr UINT kGrid = 1150;
    static constexpr UINT kNew = 1158;
    static constexpr UINT kEdit = 1151;
    static constexpr UINT kDelete = 1157;
    static constexpr UINT kCopy = 1159;

    explicit CTargetListDlg(CWnd* parent = nullptr);

    // Before DoModal: the collection edited (not owned), the index of the target shown and the
    // instrument's target family.
    void SetContext(CTargetCollection* collection, int selected, int family);
    int GetSelected() const { return m_selected; }
    CGridCtrl& GetGrid() { return m_grid; }

    BOOL OnInitDialog() override;
    // The footer's button writes the settings file and ends the list with OK.
    void OnCancel() override;
    void OnLayout(const CRect& body) override;

private:
    void refresh();
    void fillGrid();
    void updateButtons();
    void onGridClick();
    void onNew();
    void onEdit();
    void onCopy();
    void onDelete();

    CGridCtrl m_grid;
    CBtn m_btnNew;
    CBtn m_btnEdit;
    CBtn m_btnDelete;
    CBtn m_btnCopy;
    int m_family = 0;
    int m_selected = 0;
    CTargetCollection* m_collection = nullptr;
    int m_selectedRow = -1;
};
