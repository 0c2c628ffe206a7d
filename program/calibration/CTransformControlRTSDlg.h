#pragma once
// The modeless rotate/translate/scale matching: pairs of project points, each a measured point
// and the known local point it should land on, both picked from the project; the similarity
// fitted to them with each pair's residual. OK keeps the pairs and the fit in the calibration;
// Apply moves chosen project points with the fit, stores them again and closes.
#include "program/calibration/CControlMatchDlg.h"

class CGridCtrl;

class CTransformControlRTSDlg : public CControlMatchDlg {
public:
    static constexpr UINT kTemplate = 629;
    static constexpr UINT kClearAll = 1151;
    static constexpr UINT kSettings = 2006;
    static constexpr UINT kApply = 2577;
    static constexpr int kPickMeasured = 2;
    // A point this far (metres, in three dimensions) from its pair's coordinates has moved.
    static constexpr double kMovedTolerance = 0.01;

    explicit CTransformControlRTSDlg(CWnd* parent = nullptr);
    ~CTransformControlRTSDlg() override;

    // The grid is the point table's whose selected rows Apply moves; none from the menu.
    void Open(CTransform* calibration, CGridCtrl* grid);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnClearAll();
    void OnSettings();
    void OnApply();

    CGridCtrl* GetOpenedFrom() const { return grid_; }
    enum class Item {
        UseHorizontal,
        UseVertical,
        PickMeasured,
        MeasuredId,
        MeasuredDescription,
        Measured0,
        Measured1,
        Measured2,
        PickLocal,
        LocalId,
        LocalDescription,
        Local0,
        Local1,
        Local2,
        Count
    };
    COptionTreeItem* GetItem(Item item) const { return items_[int(item)]; }

private:
    void showDetail() override;
    void FillList() override;
    void UpdateButtons() override;
    void refit() override;
    void takePickedPoint(int target, const CgPoint& point) override;
    void closeFromList() override;
    void BuildTree() override;
    void ShowPair();
    void ReadPair();
    void onTreeItemClicked(COptionTreeItem* item) override;
    void onTreeItemChanged(COptionTreeItem* item) override;
    void reportMovedPoints();
    void WriteApplyNotes();
    // The project points Apply moves; false when the user cancelled the choice.
    bool choosePoints(std::vector<CgPoint*>& points);
    void close();
    static int IsAtPosition(const CgPoint* point, double east, double north, double elevation);

    CGridCtrl* grid_ = nullptr;
    CString localLong_, localShort_, measuredLong_, measuredShort_;
    COptionTreeItem* items_[int(Item::Count)] = {};
};
