#pragma once
// The offset tool bar (UI mode 13) on a line picked in the map, a figure or an alignment, in one
// of three kinds: the point at a station and offset (0), the station and offset of a project
// point (1), and parallel copies of a figure on its left, right or both sides (2, figures only).
// The result is sketched in the map layer "offset" and stored on request: the offset point or
// the point on the line through the store point dialog, the parallel copies as new points and
// figures. A figure is stationed through an alignment the bar builds from it and owns.
//
// Units: stations, offsets and coordinates in the project's length unit. Offsets are negative
// to the left of the line's direction.
#include "program/map/CMapBarBase.h"
#include "program/ui/CComboEx.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/Object.h"

#include <memory>

class AlignmentQV;
class CgPoint;
class FigInfo;
class SegmentPnt;

class COffsetToolbar : public CMapBarBase, public Object {
public:
    static constexpr UINT kTemplate = 2889;
    static constexpr int kUIMode = 13;
    enum Control : UINT {
        kLabelStartStation = 2946,
        kLabelStation = 2709,
        kLabelPoint = 2950,
        kLabelOffset = 2711,
        kLabelKind = 1084,
        kStartStationField = 2907,
        kStationField = 1238,
        kPointField = 1235,
        kOffsetField = 746,
        kKindBox = 1246,
        kLeft = 1200,
        kRight = 1207,
        kBoth = 1424,
        kOtherLine = 1151,
        kReverse = 1983,
        kStore = 1263,
        kClose = 2691,
    };
    enum Kind { kStationToPoint = 0, kPointToStation = 1, kOffsetFigure = 2 };
    enum Side { kSideLeft = 0, kSideRight = 1, kSideBoth = 2 };
    // An offset towards a centre at or beyond this is allowed when no arc limits it.
    static constexpr double kNoLimit = 99999999.0;

    COffsetToolbar();
    ~COffsetToolbar() override;
    void toXml(FStream&) const override {}
    // A tapped project point (code 2382) while the point field waits for one.
    void InputCallback(int code, void* data, long value, unsigned int extra) override;

    // Exactly one of figure and alignment is given; point opens kind 1 with it.
    void Start(FigInfo* figure, AlignmentQV* alignment, CgPoint* point);
    // Computes and sketches the result; ending 1 only removes the sketch.
    void Recalculate(int ending);

    // The bar's handlers.
    void ApplyKind();
    void RefreshFields();
    void UpdateSideButtons();
    void ResolvePoint(int fromMap);
    void OnPointFieldFocus();
    void ClearPickState();
    void OnFieldChange(UINT field);
    void OnFieldKillFocus(UINT field);
    void OnSide(int side);
    void OnStore();
    void OnReverse();
    void OnOtherLine();
    void OnClose();

    // The parallel figures (kind 2): built and sketched into the layer key; 1 when every corner
    // could be placed. The arc test: 1 when the offset stays inside every arc it runs towards.
    int BuildOffsetFigures(long layer);
    int OffsetCorner(double offset, SegmentPnt* before, SegmentPnt* after, SegmentPnt* copy);
    int CheckArcOffset();
    void StoreOffsetFigures();

    int GetKind() const { return m_kind; }
    int GetSide() const { return m_side; }
    double GetOffset() const { return m_offset; }
    double GetStation() const { return m_station; }
    double GetStartStation() const { return m_startStation; }
    int IsResultReady() const { return m_resultReady; }
    const Pnt& GetOffsetPoint() const { return m_offsetPoint; }
    const Pnt& GetLinePoint() const { return m_linePoint; }
    FigInfo* GetLeftFigure() const { return m_leftFigure; }
    FigInfo* GetRightFigure() const { return m_rightFigure; }
    AlignmentQV* GetAlignment() const { return m_alignment; }
    CgPoint* GetPoint() const { return m_point; }
    int GetArcCentreLeft() const { return m_arcCentreLeft; }

protected:
    void Layout(const CRect& client) override;

private:
    void setUp();
    void readField(UINT field, int showError);
    void setFieldText(UINT field, const CString& text);
    void buildAlignmentFromFigure();
    void recalculateKind0(long style);
    void recalculateKind1(long style);
    void warnArcLimit();
    void deleteCopies();
    // The copy at the offset; placed becomes 0 when a corner could not be placed.
    FigInfo* copyFigure(double offset, int closed, int& placed);
    // The point at the distance along the segment and the offset; 0 when it cannot be set up.
    static int along(const SegmentPnt* start, double distance, double offset, Pnt& out);
    double arcLimit(const SegmentPnt* start, int& centreLeft) const;
    void storeCopy(FigInfo* copy, int closed);
    void enableButtons();

    CEditEx m_startStationField, m_stationField, m_pointField, m_offsetField;
    CComboEx m_kindBox;
    CBtn m_otherLine, m_reverse, m_store, m_close;
    CString m_offsetText, m_pointText, m_stationText, m_startStationText;
    int m_kind = 0;
    int m_side = 0;
    double m_offset = 0.0;
    double m_station = 0.0;
    double m_startStation = 0.0;
    AlignmentQV* m_alignment = nullptr;
    std::unique_ptr<AlignmentQV> m_ownAlignment;
    FigInfo* m_figure = nullptr;
    FigInfo* m_leftFigure = nullptr;
    FigInfo* m_rightFigure = nullptr;
    int m_resultReady = 0;
    Pnt m_offsetPoint;
    Pnt m_linePoint;
    CgPoint* m_point = nullptr;
    int m_warnPending = 1;
    int m_arcCentreLeft = 0;
    int m_canReverse = 1;
    int m_writing = 0;
};
