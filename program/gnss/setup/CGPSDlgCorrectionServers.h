#pragma once
// The saved correction servers of one type: a list page from which one is chosen, added, edited
// or deleted, and the edit and new-server pages in a property tree. Changes go into the manager's
// live list at once; the settings file is written when the list page ends, by OK or Cancel.
// Passwords show masked.
#include "platform/kits/CGridCtrl.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"

#include <memory>

class COptionTree;
class COptionTreeItemCheckBox;
class COptionTreeItemEdit;
class G2;
struct G2CorrectionServer;

class CGPSDlgCorrectionServers : public CXGDialog {
public:
    static constexpr UINT kTemplate = 1962;
    static constexpr UINT kGrid = 1150;
    static constexpr UINT kTree = 2578;
    static constexpr UINT kNew = 1190;
    static constexpr UINT kEdit = 1184;
    static constexpr UINT kDelete = 1188;
    enum Page { kList = 0, kEditPage = 1, kNewPage = 2 };

    explicit CGPSDlgCorrectionServers(G2& manager, CWnd* parent = nullptr);
    ~CGPSDlgCorrectionServers() override;

    // Runs the screen on the servers of type 1, 2 or 3: the chosen server (the list's), or none.
    G2CorrectionServer* ChooseServer(int type);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // 1 when the tree's entries, already copied into the selected server, are valid; else the
    // first failed rule is shown.
    int StoreEdits();

    int GetPage() const { return page_; }
    G2CorrectionServer* Selected() const { return selected_; }
    CGridCtrl& Grid() { return grid_; }
    COptionTree* GetTree() const { return tree_.get(); }
    COptionTreeItemEdit* Field(int index) const { return fields_[std::size_t(index)]; }
    COptionTreeItemCheckBox* GgaBox() const { return gga_; }
    CBtn& Button(UINT id);

private:
    void OnLayout(const CRect& body) override;
    void SetPage(int page);
    void FillGrid();
    void FillEditTree();
    void EnableButtons();
    G2CorrectionServer* GetSelectedServer();
    void onGridClick(bool doubleTap);
    void onNew();
    void onEdit();
    void onDelete();
    void saveSettings();

    G2& manager_;
    int type_ = 1;
    int page_ = kList;
    G2CorrectionServer* selected_ = nullptr;
    std::unique_ptr<G2CorrectionServer> unsaved_;
    CGridCtrl grid_;
    std::unique_ptr<COptionTree> tree_;
    // Description, address, port, then user name and password, or user id and station id.
    std::array<COptionTreeItemEdit*, 5> fields_{};
    COptionTreeItemCheckBox* gga_ = nullptr;
    CBtn new_, edit_, delete_;
};
