#pragma once
// What the two control-point matching dialogs share: the pair list with Add, Edit and Delete
// above it, the detail tree of one pair in its place, the view modes, the wait for the first
// layout, the map pick that hides the dialog until a point is chosen, and the close message to
// the main frame. Each dialog fills the list and the tree with its own pairs.
#include "platform/kits/CGridCtrl.h"
#include "platform/system/Handles.h"
#include "platform/system/Types.h"
#include "program/calibration/CCtrlPnt.h"
#include "program/ui/CXGDialog.h"

#include <array>
#include <memory>
#include <vector>

class CBtn;
class CgPoint;
class COptionTree;
class COptionTreeItem;
class COptionTreeItemCheckBox;
class COptionTreeItemEdit;
class CTransControl;
class CTransform;
class CTransSimilarity;

class CControlMatchDlg : public CXGDialog {
public:
    static constexpr UINT kList = 1150;
    static constexpr UINT kTree = 2578;
    static constexpr UINT kAdd = 1190;
    static constexpr UINT kEdit = 1184;
    static constexpr UINT kDelete = 1188;
    static constexpr int kListMode = 0;
    static constexpr int kEditMode = 1;
    static constexpr int kAddMode = 2;
    static constexpr int kPickLocal = 1;
    // The pick tool's code for a chosen point.
    static constexpr int kPointChosen = 2382;
    static constexpr DWORD kFirstLayoutWaitMs = 10000;

    ~CControlMatchDlg() override;

    void OnCancel() override;
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;
    void OnAdd();
    void OnEdit();
    void OnPointPicked(int code, CgPoint* point);

    int GetMode() const { return mode_; }
    CGridCtrl& GetList() { return list_; }
    COptionTree* GetTree() const { return tree_.get(); }
    const CTransControl& GetWorkingPairs() const { return *pairs_; }
    CCtrlPnt& GetWorkingPair() { return pair_; }
    const CCtrlPnt* GetSelectedPair() const { return selected_; }
    int HavePairsChanged() const { return pairsChanged_; }

protected:
    CControlMatchDlg(UINT templateId, CWnd* parent);

    // The title, the help page and the dialog itself, with Add, Edit and Delete above the list.
    void startInit(UINT title, const wchar_t* helpPage);
    // The list's columns with their header row (the leading headers, the pair's residuals north,
    // east and elevation in display order, the trailing headers), the tree and the list view; the
    // dialog ends when the tree cannot be made.
    BOOL finishInit(std::vector<CString> headers, const std::vector<CString>& trailing = {});
    void addButton(UINT id, const wchar_t* caption);
    void waitForFirstLayout();
    void showView();
    void deleteSelected(const wchar_t* question);
    void startPick(int target, const CString& prompt);
    int ask(const CString& question);
    void postClose(const wchar_t* message);
    // The detail tree's check box and edit field (with the edit style) under the parent.
    COptionTreeItemCheckBox* insertCheck(COptionTreeItem* parent, const CString& caption);
    COptionTreeItemEdit* insertField(COptionTreeItem* parent, const CString& caption, DWORD style);
    // OK in the detail view once the pair is read: in Edit the pair replaces the selected one and
    // the list shows again (true); in Add nothing is done yet (false).
    bool keepEditedPair();
    // The pair read in Add joins the pairs (with the list's flag for them) and the list shows again.
    void addPair(int flag);
    // The list, refitted, or the detail tree of the pair; then the view of the mode.
    void SetMode(int mode);

    virtual void BuildTree() = 0;
    // The detail tree filled from the pair as the detail view opens.
    virtual void showDetail() = 0;
    virtual void FillList() = 0;
    virtual void UpdateButtons();
    virtual void refit() = 0;
    virtual void takePickedPoint(int target, const CgPoint& point) = 0;
    // Cancel in the list view once the user agreed to drop the changes.
    virtual void closeFromList() = 0;
    virtual void onTreeItemClicked(COptionTreeItem* item) = 0;
    virtual void onTreeItemChanged(COptionTreeItem* item) = 0;

    static CString formatLength(double metres);
    // A length typed in the project unit into *metres; a text the reader refuses (with its
    // message) keeps *metres, and an empty one is 0.
    static void readLength(const CString& text, double* metres);
    // Which of north (0), east (1) and elevation (2) each display column shows.
    static std::array<int, 3> displayAxes();
    static CString coordLabel(int column, int labelSet);
    static CString editText(COptionTreeItem* item);
    static void setEditText(COptionTreeItem* item, const CString& text);

    CTransform* calibration_ = nullptr;
    std::unique_ptr<CTransControl> pairs_;
    std::unique_ptr<CTransSimilarity> similarity_;
    CCtrlPnt pair_;
    CCtrlPnt* selected_ = nullptr;
    int mode_ = kListMode;
    int pickTarget_ = 0;
    int detailModified_ = 0;
    int pairsChanged_ = 0;
    std::vector<std::unique_ptr<CBtn>> buttons_;
    CGridCtrl list_;
    std::unique_ptr<COptionTree> tree_;

private:
    // Rows of three buttons from the top, the list below them, the tree over everything.
    void OnLayout(const CRect& body) override;
    void onListClick(bool doubleTap);
    HANDLE laidOut_ = nullptr;
};
