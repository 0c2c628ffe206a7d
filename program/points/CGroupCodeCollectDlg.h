#pragma once
// The group-code editor: the groups in a combo box, the chosen group's codes in a grid (delete,
// move up and down, cycle the line toggle), its pattern and panel switch, new groups and codes,
// deleting a group (also from the defaults) and saving the groups as the defaults. It edits a copy
// of the engine that the caller assigns back after OK.
#include "platform/framework/CButton.h"
#include "platform/framework/CImageList.h"
#include "platform/kits/CGridCtrl.h"
#include "program/ui/CComboEx.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"

#include <functional>

class CGroupCodeCollect;
class CGroupCodeEngine;
class CGroupCodeGroup;

class CGroupCodeCollectDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3576;
    static constexpr UINT kTemplateLandscape = 3577;
    static constexpr UINT kGrid = 1150;
    static constexpr UINT kNewGroup = 1151;
    static constexpr UINT kDeleteGroup = 1157;
    static constexpr UINT kNewCode = 1158;
    static constexpr UINT kSaveDefaults = 1159;
    static constexpr UINT kZigZag = 1153;
    static constexpr UINT kCyclicForward = 2935;
    static constexpr UINT kCyclicBackward = 1163;
    static constexpr UINT kHold = 3277;
    static constexpr UINT kGroupCombo = 2779;
    static constexpr UINT kShowPanel = 3799;
    static constexpr UINT kStoreAll = 3800;
    static constexpr UINT kPatternLabel = 3801;
    enum Column { kDeleteColumn, kUpColumn, kDownColumn, kToggleColumn, kCodeColumn, kColumnCount };

    explicit CGroupCodeCollectDlg(CWnd* parent = nullptr);
    ~CGroupCodeCollectDlg() override;

    void SetEngine(CGroupCodeEngine* engine);
    // The editor on a copy of the engine, assigned back after OK; 1 then, 0 after Cancel.
    static int EditEngine(CGroupCodeEngine& engine, CWnd* parent);
    void Refresh();
    // Makes the group of the combo box's entry current; 0 when the controls could not be read.
    int ApplyGroupChoice();
    // The image of the line toggle in the grid.
    static int ToggleImage(int toggle);

    BOOL OnInitDialog() override;
    void OnOK() override;
    CGridCtrl& GetGrid() { return grid_; }

private:
    void OnLayout(const CRect& body) override;
    // Runs the action between the group choice and the refresh.
    void command(const std::function<void()>& action);
    void onNewGroup();
    void onDeleteGroup();
    void onNewCode();
    void onSaveDefaults();
    void onZigZag();
    void onPattern(int pattern);
    void onShowPanel();
    void onStoreAll();
    void onGridTap(const NMHDR* header);
    void fillGrid(CGroupCodeGroup* group);
    void showPatternButtons(CGroupCodeGroup* group);
    CGroupCodeGroup* currentGroup() const;

    CGroupCodeEngine* engine_ = nullptr;
    CComboEx groups_;
    CGridCtrl grid_;
    CImageList images_;
    CBtn buttons_[8];
    CButton showPanel_;
    CButton storeAll_;
};
