#pragma once
// The area calculation: a modeless dialog over the corner list that the area tool bar collects in
// the map. It shows the area in the two units of the calculation unit's family and the perimeter,
// and adjusts the figure to a typed area by moving one end corner (along its side) or both (the
// closing side then keeps a typed bearing); the moved corners can be stored as new points. One
// instance lives for the program's run; hiding keeps the list and the results.
//
// Units: areas in the calculation unit (the square of the project length unit, or the project
// area unit), the target in the unit chosen beside it, the bearing in decimal degrees.
#include "program/cogo/AreaCornerList.h"
#include "program/ui/CComboEx.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

class CAreaCalcDlg : public CXGDialog {
public:
    static constexpr UINT kTemplateTall = 2695;
    static constexpr UINT kTemplateWide = 2697;
    enum Control : UINT {
        kResultsMode = 1159,
        kAdjustMode = 1153,
        kAreaSquare = 2766,
        kAreaLarge = 2767,
        kPerimeter = 2768,
        kAreaLabel = 2772,
        kLargeLabel = 2774,
        kPerimeterLabel = 2775,
        kAdjustLabel = 2773,
        kOneEnd = 1424,
        kBothEnds = 2769,
        kTargetLabel = 2776,
        kTarget = 772,
        kTargetUnit = 2771,
        kAdjust = 2784,
        kMovingLabel = 2778,
        kMovingEnd = 2779,
        kStoreOne = 1158,
        kBearingLabel = 2777,
        kBearing = 1887,
        kStoreA = 1151,
        kStoreB = 1157,
    };
    enum Text : UINT {
        kTextTitle = 20516,
        kTextCollect = 20517,
        kTextView = 20518,
        kTextResults = 20522,
        kTextAdjust = 20523,
        kTextRun = 20524,
        kTextStore = 20525,
        kTextStoreA = 20526,
        kTextStoreB = 20527,
        kTextNoArea = 20534,
        kTextNoPerimeter = 20535,
        kTextMoveLast = 20536,
        kTextMoveFirst = 20537,
        kTextStartLabel = 20538,
        kTextEndLabel = 20539,
        kTextMovedLabel = 20540,
        kTextMovedA = 20541,
        kTextMovedB = 20542,
        kTextClearAsk = 20543,
        kTextOneFailed = 20544,
        kTextOneDone = 20545,
        kTextBothFailed = 20546,
        kTextBothDone = 20547,
    };
    enum Mode { kShowResults = 0, kShowAdjustment = 1 };
    enum Method { kOneEndMethod = 0, kBothEndsMethod = 1 };

    explicit CAreaCalcDlg(CWnd* parent = nullptr);
    ~CAreaCalcDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    // What the area tool bar hands over (end and centre may be null).
    void AddPicked(const Pnt* start, const Pnt* end, const Pnt* centre, int kind);
    void RemoveLast();
    void ReverseLast();
    // With probe only the area is returned; otherwise the results are set and shown.
    double ComputeArea(int probe);
    int GetVertexCount() const { return m_corners.Count(); }
    int HasSide() const { return m_corners.Count() > 1 ? 1 : 0; }
    int HasVertex() const { return m_corners.Count() > 0 ? 1 : 0; }
    void ClearVertices() { m_corners.Clear(); }
    void DrawArea(int clearOnly);

    // The commands.
    void SetMode(int mode);
    void SetMethod(int method);
    void OnTargetKillFocus();
    void OnBearingKillFocus();
    void OnSelectionChange();
    void Adjust();
    void StoreResult(int second);
    void StartPicking();
    void ViewMap();

    const AreaCornerList& Corners() const { return m_corners; }
    int IsComputed() const { return m_computed; }
    int IsResultReady() const { return m_resultReady; }
    double GetArea() const { return m_area; }
    double GetPerimeter() const { return m_perimeter; }
    const Pnt& GetResultA() const { return m_resultA; }
    const Pnt& GetResultB() const { return m_resultB; }
    int GetMode() const { return m_mode; }
    int GetMethod() const { return m_method; }
    const AreaCornerList::Adjustment& GetLastAdjustment() const { return m_lastAdjustment; }

protected:
    void OnLayout(const CRect& body) override;

private:
    void refresh();
    void fillMovingEnds();
    void drawSides();
    void layOutGroups();

    AreaCornerList m_corners;
    CEditEx m_targetField;
    CEditEx m_bearingField;
    CComboEx m_targetUnit;
    CComboEx m_movingEnd;
    int m_mode = kShowResults;
    int m_method = kOneEndMethod;
    int m_computed = 0;
    int m_resultReady = 0;
    double m_area = 0.0;
    double m_perimeter = 0.0;
    double m_target = 0.0;
    double m_bearing = 0.0;
    Pnt m_resultA;
    Pnt m_resultB;
    AreaCornerList::Adjustment m_lastAdjustment;
    CString m_targetText, m_areaSquareText, m_areaLargeText, m_perimeterText, m_bearingText;
    int m_writing = 0;
};
