#pragma once
// The modeless dialog in which the GNSS control-point pairs of a site calibration are built and
// checked: the pairs with their residuals in a list, one pair in a detail tree (its GNSS side
// typed as latitude/longitude/height or as grid, picked from the map or measured now, its local
// side typed or picked). It works on copies of the calibration's pairs and models; OK in the list
// hands them back, saves the localization file and, when pairs changed, records the calibration.
#include "platform/kits/CGridCtrl.h"
#include "platform/system/Handles.h"
#include "platform/system/Types.h"
#include "program/calibration/CCtrlPnt.h"
#include "program/ui/CXGDialog.h"

#include <memory>

class CBtn;
class CgPoint;
class COptionTree;
class COptionTreeItem;
class CTransControl;
class CTransform;
class CTransHelmert;
class CTransSimilarity;

class CTransformControlDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 638;
    static constexpr UINT kList = 1150;
    static constexpr UINT kTree = 2578;
    static constexpr UINT kAdd = 1190;
    static constexpr UINT kEdit = 1184;
    static constexpr UINT kDelete = 1188;
    static constexpr int kListMode = 0;
    static constexpr int kEditMode = 1;
    static constexpr int kAddMode = 2;
    static constexpr int kPickLocal = 1;
    static constexpr int kPickGnss = 2;
    // The pick tool's code for a chosen point.
    static constexpr int kPointChosen = 2382;
    static constexpr DWORD kFirstLayoutWaitMs = 10000;
    // A measured position is matched with a project point this near the calibrated position.
    static constexpr double kMatchTolerance = 10.0;

    explicit CTransformControlDlg(CWnd* parent = nullptr);
    ~CTransformControlDlg() override;

    // The one open instance, reached by the map pick.
    static CTransformControlDlg* Instance();

    void Open(CTransform* calibration);
    // A measured position: it replaces the GNSS side of a pair being edited, else it starts a
    // new pair (matched with a nearby project point when the user agrees). With a calibration
    // given the working copies are loaded from it first.
    void OpenWithPosition(CTransform* calibration, double latitude, double longitude, double height);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;

    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnPointPicked(int code, CgPoint* point);
    // The project point measured at the position: the nearest to its calibrated grid position
    // within the tolerance that is not at the uncalibrated one; null when none.
    CgPoint* FindMatchingPoint(double latitude, double longitude, double tolerance);

    int GetMode() const { return mode_; }
    int GetInputKind() const { return inputKind_; }
    CGridCtrl& GetList() { return list_; }
    COptionTree* GetTree() const { return tree_.get(); }
    const CTransControl& GetWorkingPairs() const { return *pairs_; }
    CCtrlPnt& GetWorkingPair() { return pair_; }
    const CCtrlPnt* GetSelectedPair() const { return selected_; }
    int HavePairsChanged() const { return pairsChanged_; }
    // The detail tree's items, for the screens that drive it.
    enum class Item {
        UseHorizontal,
        UseVertical,
        PickLocal,
        LocalId,
        Description,
        Local0,
        Local1,
        Local2,
        PickGnss,
        MeasureGnss,
        InputKind,
        Latitude,
        Longitude,
        Height,
        Grid0,
        Grid1,
        Grid2,
        Count
    };
    COptionTreeItem* GetItem(Item item) const { return items_[int(item)]; }

private:
    void OnLayout(const CRect& body) override;
    void waitForFirstLayout();
    void loadFrom(CTransform* calibration);
    void FillList();
    void fillRow(int row, const CCtrlPnt& pair);
    void UpdateButtons();
    void SetMode(int mode);
    void refit();
    void BuildTree();
    void ShowPair(int fromGeodetic);
    void ReadPair();
    void UpdateInputKind();
    void onListClick(bool doubleTap);
    void onTreeItemClicked(COptionTreeItem* item);
    void onTreeItemChanged(COptionTreeItem* item);
    void startPick(int target);
    int ask(UINT question);
    void takeLocalPoint(const CgPoint& point);
    bool isCoordinateItem(const COptionTreeItem* item) const;
    void postClose();

    CTransform* calibration_ = nullptr;
    std::unique_ptr<CTransControl> pairs_;
    std::unique_ptr<CTransSimilarity> similarity_;
    std::unique_ptr<CTransHelmert> helmert_;
    CCtrlPnt pair_;
    CCtrlPnt* selected_ = nullptr;
    int mode_ = kListMode;
    int inputKind_ = 0;
    int pickTarget_ = 0;
    int detailModified_ = 0;
    int pairsChanged_ = 0;
    // The GNSS side in the project grid: north, east, elevation in metres.
    double grid_[3] = {0.0, 0.0, 0.0};
    HANDLE laidOut_ = nullptr;
    std::unique_ptr<CBtn> add_;
    std::unique_ptr<CBtn> edit_;
    std::unique_ptr<CBtn> delete_;
    CGridCtrl list_;
    std::unique_ptr<COptionTree> tree_;
    COptionTreeItem* items_[int(Item::Count)] = {};
};
