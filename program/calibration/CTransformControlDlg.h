#pragma once
// The modeless dialog in which the GNSS control-point pairs of a site calibration are built and
// checked: the pairs with their residuals in a list, one pair in a detail tree (its GNSS side
// typed as latitude/longitude/height or as grid, picked from the map or measured now, its local
// side typed or picked). It works on copies of the calibration's pairs and models; OK in the list
// hands them back, saves the localization file and, when pairs changed, records the calibration.
#include "program/calibration/CControlMatchDlg.h"

#include <memory>

class CgPoint;
class COptionTree;
class COptionTreeItem;
class CTransHelmert;

class CTransformControlDlg : public CControlMatchDlg {
public:
    static constexpr UINT kTemplate = 638;
    static constexpr int kPickGnss = 2;
    // A measured position is matched with a project point this near the calibrated position.
    static constexpr double kMatchTolerance = 10.0;

    explicit CTransformControlDlg(CWnd* parent = nullptr);
    ~CTransformControlDlg() override;

    void Open(CTransform* calibration);
    // A measured position: it replaces the GNSS side of a pair being edited, else it starts a
    // new pair (matched with a nearby project point when the user agrees). With a calibration
    // given the working copies are loaded from it first.
    void OpenWithPosition(CTransform* calibration, double latitude, double longitude, double height);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The project point measured at the position: the nearest to its calibrated grid position
    // within the tolerance that is not at the uncalibrated one; null when none.
    CgPoint* FindMatchingPoint(double latitude, double longitude, double tolerance);

    int GetInputKind() const { return inputKind_; }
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
    void showDetail() override;
    void FillList() override;
    void refit() override;
    void takePickedPoint(int target, const CgPoint& point) override;
    void closeFromList() override;
    void loadFrom(CTransform* calibration);
    void fillRow(int row, const CCtrlPnt& pair);
    // The pair's residual under the working fit, north, east and elevation in the project unit;
    // false when it cannot be computed.
    bool residualOf(const CCtrlPnt& pair, double residual[3]) const;
    // What OK applies: the fitted parameters and the largest residuals of the used pairs.
    CString fitSummary() const;
    void BuildTree() override;
    void ShowPair(int fromGeodetic);
    void ReadPair();
    void UpdateInputKind();
    void onTreeItemClicked(COptionTreeItem* item) override;
    void onTreeItemChanged(COptionTreeItem* item) override;
    void takeLocalPoint(const CgPoint& point);
    bool isCoordinateItem(const COptionTreeItem* item) const;

    std::unique_ptr<CTransHelmert> helmert_;
    int inputKind_ = 0;
    // The GNSS side in the project grid: north, east, elevation in metres.
    double grid_[3] = {0.0, 0.0, 0.0};
    COptionTreeItem* items_[int(Item::Count)] = {};
    // The last fit of the list was out of range: OK puts nothing in force.
    bool fitOutOfRange_ = false;
};
