#pragma once
// What the four line measurement dialogs share: a table of observations, one row per point to
// measure, filled row by row from the measuring bar's observations; the measure button closes
// the dialog while the instrument measures, compute-and-store offers the computed point to the
// store point dialog and documents it in the raw file, then starts again at the first row.
//
// Units: angles in decimal degrees, lengths and coordinates in the project's length unit.
#include "platform/kits/CGridCtrl.h"
#include "program/totalstation/measure/CLineMeasurement.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Shot.h"

#include <initializer_list>
#include <vector>

class CTDSRaw;

class CLineMeasureDlg : public CXGDialog, public CLineMeasurement {
public:
    static constexpr UINT kTable = 1150;
    static constexpr UINT kExplanation = 2653;
    static constexpr UINT kComputeAndStore = CXGDialog::kThirdButton;
    static constexpr int kColumns = 6;

    struct Row {
        Shot shot;
        Pnt point;
        // The instrument height when the row was observed.
        double instrumentHeight = 0.0;
    };

    // The elevation of x carried along the grade of the line p1 -> p2, by the position of x's foot
    // along the line (before, between and beyond the points alike); undefined without the
    // elevations or for line points that coincide in plan.
    static double LineElevation(const Pnt& p1, const Pnt& p2, const Pnt& x);
    // 1 when every point has a plan position (an observation that could not be reduced has none).
    static int HavePlan(std::initializer_list<const Pnt*> points);

    void AddObservation(const Shot* shot, const Pnt* picked, int reset) override;
    INT_PTR RunModal() override { return DoModal(); }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // Writes the table from the rows, moves the current row on (after each fill, or after each
    // accepted observation for the perpendicular point) and enables compute-and-store.
    virtual void FillTable();
    // Grid row r (the header is row 0) receives the next observation.
    void OnTableClick(int gridRow);
    void OnComputeAndStore();

    int GetCurrentRow() const { return m_currentRow; }
    const Row& GetRow(int index) const { return m_rows[size_t(index)]; }
    int GetRowCount() const { return int(m_rows.size()); }
    virtual int IsRowFilled(int index) const;
    virtual int CanCompute() const;
    // The point to store, its elevation included: 1, or 0 with the message text to show.
    virtual int ComputePoint(Pnt& point, UINT& message) = 0;
    // The texts shown in the table's value columns of a filled row (columns 1 to 5).
    std::vector<CString> RowTexts(int index) const;

protected:
    struct Texts {
        UINT title = 0, measure = 0, store = 0;
        const wchar_t* help = L"";
        UINT firstHeader = 0;
        std::vector<UINT> labels;
        UINT prompt = 0;
        std::vector<UINT> rowPrompts;
        // The first-paint layout (base-screen pixels below the body's top).
        int explanationTop = 10, explanationHeight = 40, tableTop = 50, tableHeight = 100;
    };
    CLineMeasureDlg(UINT templateId, Texts texts);

    virtual void resetRows();
    virtual void storeObservation(const Shot& shot);
    // Whether the table fill moves the current row on.
    virtual bool advancesOnFill() const { return true; }
    virtual void onOpened() {}
    virtual void onMeasure() {}
    virtual void fillExtras() {}
    // The row notes, the heading note and any further notes of a stored point.
    virtual void writeNotes(CTDSRaw& raw) = 0;
    struct Placement {
        int explanationTop, explanationHeight, tableTop, tableHeight;
    };
    // The first-paint placement of the explanation and the table on a landscape or portrait
    // screen, and the controls of the dialog's own moved at each opening.
    virtual Placement placement(bool landscape) const;
    virtual void layOutExtras(bool landscape) {}
    void OnLayout(const CRect& body) override;

    // The markers of the line points with a distance and the construction lines between pairs.
    void drawLineMarkers(const std::vector<std::pair<int, int>>& lines);
    void clearLineMarkers();
    void reduceRow(int index);
    // "HI%.3f,HR%.3f,AR%s,ZE%s," of the row.
    CString rowNotePrefix(int index) const;
    void advanceRow();
    void moveControlBy(UINT id, int dx, int dy);

    std::vector<Row> m_rows;
    int m_currentRow = -1;
    int m_startRow = -1;
    Texts m_texts;
    CGridCtrl m_grid;
    int m_firstPaint = 0;
};
