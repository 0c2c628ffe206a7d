#pragma once
// A read-out of the receiver's current position and the frame it is shown in: geodetic position,
// antenna height, grid coordinates, coordinate system, vertical model, solution, precisions, PDOP,
// satellites, fix date and time and, while an echo sounder runs, the depth. Refreshed every second
// from the manager's published data; a row is repainted only when its text changes.
#include "platform/kits/CGridCtrl.h"
#include "program/ui/CXGDialog.h"

#include <vector>

class G2;
class G2Data;

class CGPSDlgDatumInfo : public CXGDialog {
public:
    static constexpr UINT kTemplate = 464;
    static constexpr UINT kGrid = 1150;
    static constexpr UINT kTimer = 1;
    static constexpr UINT kTimerMs = 1000;
    // Rows, in order; the depth rows exist only while a sounder runs at opening.
    enum Row {
        kLatitude,
        kLongitude,
        kHeight,
        kAntenna,
        kGeoid,
        kGrid0,
        kGrid1,
        kGrid2,
        kCoordSys,
        kVertical,
        kSolution,
        kHorizontal,
        kVerticalPrecision,
        kPdop,
        kSatellites,
        kDate,
        kTime,
        kDepth,
        kDepthStatus,
        kRows
    };
    static constexpr COLORREF kRed = RGB(255, 0, 0);

    explicit CGPSDlgDatumInfo(G2& manager, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void Refresh();

    CGridCtrl& Grid() { return grid_; }
    // The grid row of an item, -1 when not shown.
    int RowOf(Row item) const { return rows_[std::size_t(item)]; }
    // How often a value cell was rewritten, for the screen's own checks.
    int Repaints() const { return repaints_; }

private:
    void OnLayout(const CRect& body) override;
    void SetRow(Row item, const CString& text, bool red);
    void fillPosition(const G2Data& data);

    G2& manager_;
    CGridCtrl grid_;
    std::vector<int> rows_ = std::vector<int>(kRows, -1);
    int repaints_ = 0;
};
