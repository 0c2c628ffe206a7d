#pragma once
// The numbered recording slots of receivers that record raw data that way: a list page of the
// slots and an edit page for one, whose change is sent to the receiver. The slots belong to the
// current driver; with exactly one slot the edit page is the only page.
#include "platform/kits/CGridCtrl.h"
#include "program/ui/CXGDialog.h"

#include <memory>

class COptionTree;
class COptionTreeItemComboBox;
class COptionTreeItemEdit;
class G2;
struct G2DataFileCHC;

class CGPSDlgLogCtrlCHC : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3557;
    static constexpr UINT kGrid = 1150;
    static constexpr UINT kTree = 2578;
    static constexpr UINT kReadMessage = WM_USER + 2;
    static constexpr int kNameLength = 19;
    enum Page { kList = 0, kEdit = 1 };

    explicit CGPSDlgLogCtrlCHC(G2& manager, CWnd* parent = nullptr);
    ~CGPSDlgLogCtrlCHC() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnReadSlots();
    void SetPage(int page);
    void SelectRow(int row, bool open);

    int GetPage() const { return page_; }
    int GetSelected() const { return selected_; }
    CGridCtrl& Grid() { return grid_; }
    COptionTreeItemComboBox* StateItem() const { return state_; }
    COptionTreeItemComboBox* FormatItem() const { return format_; }
    COptionTreeItemComboBox* IntervalItem() const { return interval_; }
    COptionTreeItemComboBox* OptionItem() const { return option_; }
    static CString IntervalText(int code);
    static CString FormatText(int format);

private:
    void OnLayout(const CRect& body) override;
    void FillGrid();
    void FillEditTree();
    void StoreEdits();
    void EnableButtons();
    G2DataFileCHC* slot(int index);
    int slotCount();

    G2& manager_;
    int page_ = kList;
    int selected_ = -1;
    int read_ = 0;
    CGridCtrl grid_;
    std::unique_ptr<COptionTree> tree_;
    COptionTreeItemComboBox* state_ = nullptr;
    COptionTreeItemEdit* name_ = nullptr;
    COptionTreeItemComboBox* format_ = nullptr;
    COptionTreeItemComboBox* interval_ = nullptr;
    COptionTreeItemComboBox* option_ = nullptr;
};
