#pragma once
// The project's stake list: the points to stake out in the order point staking walks through
// them. Points come from the find dialog's criteria, one map pick or an area picked on the map;
// they can be removed, cleared, moved by hand, sorted by id or as a nearest-neighbour path, and
// the selected one staked. The list is the points' stake orders; StakingListQV makes every change
// and fills the grid. One modeless dialog lives in the program; the map tools' callbacks reach it
// through Instance().
#include "platform/framework/CImageList.h"
#include "platform/kits/CGridCtrl.h"
#include "program/stakeout/CSTKSelectedAreaToolbar.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"

#include <vector>

class CgPoint;
class Object;
class Pnt;
class StakingListQV;

class CStakeListDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2161;
    static constexpr UINT kAdd = 1873, kPick = 1990, kRemove = 1721, kClear = 1602, kUp = 1993, kDown = 1994,
                          kStake = 1995, kSortById = 1151, kSortByPath = 1152, kGrid = 1150;
    static constexpr UINT kCmdToolEnded = 2589;
    static constexpr int kAccept = 2382;
    // What the selected-area tool hands back when Done is pressed: the code and the picked
    // objects (project points), valid during the call.
    using AreaCallback = CSTKSelectedAreaToolbar::Callback;

    CStakeListDlg();
    ~CStakeListDlg() override;
    static CStakeListDlg* Instance();

    BOOL OnInitDialog() override;
    BOOL DestroyWindow() override;
    // 0 when the controls' values could not be taken.
    virtual int ReadControls();
    virtual void UpdateControls();

    // Shows the list for the owner (shown again when the list closes) and selects the point.
    void ShowList(CXGDialog* owner, const Pnt* point);
    void UpdateButtons();
    void SelectPointRow(const CgPoint* point);
    void SetupGrid();

    void OnAdd();
    void OnPick();
    void OnRemove();
    void OnClear();
    void OnMoveUp();
    void OnMoveDown();
    void OnStake();
    void OnSortById();
    void OnSortByPath();
    void OnClose();
    void OnGridClick();
    void StartAreaSelection();
    static void OnPointPicked(int code, CgPoint* point);
    static void OnAreaSelected(int code, const std::vector<Object*>& objects);
    // The find dialog's code criterion: empty passes all; whole text or part, with or without case.
    static int MatchesCodeFilter(const CString& code, const CString& filter, int wholeText, int matchCase);

    // The selected data rows, top first.
    std::vector<int> SelectedRows() const;
    CGridCtrl& GetGrid() { return m_grid; }
    CXGDialog* GetOwner() const { return m_pOwner; }

    CBtn m_btnAdd;
    CBtn m_btnPick;
    CBtn m_btnRemove;
    CBtn m_btnClear;
    CBtn m_btnUp;
    CBtn m_btnDown;
    CBtn m_btnStake;
    CBtn m_btnSortById;
    CBtn m_btnSortByPath;
    CImageList m_imlIcons;
    int m_bSelectLast = 0;
    CGridCtrl m_grid;
    CXGDialog* m_pOwner = nullptr;

private:
    void OnLayout(const CRect& body) override;
    StakingListQV* list() const;
    CgPoint* rowPoint(int row) const;
    void selectLastRow();
    void sortByPathFromFirst();
    void refill();
    void showAgain();
    void moveSelectedRow(int up);
    void addPicked(const std::vector<CgPoint*>& points);
};
