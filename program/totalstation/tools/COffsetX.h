#pragma once
// The offset intersection bar: two project points, each with a direction and a sideways offset
// (positive to the right of the direction); the bar computes where the two offset lines cross,
// shows the lines and the crossing on the map and stores the crossing as a new project point
// with its SP record. The inputs stay between uses.
//
// Units: directions in decimal degrees, offsets and coordinates in the project's length unit;
// undefined values are -99999999.0.
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/appbase/CXGToolbar.h"
#include "shared-library/computation/Pnt.h"

#include <array>

class CgPoint;

class COffsetX : public CXGToolbar {
public:
    static constexpr UINT kTemplate = 2057;
    enum Control : UINT {
        kPick1 = 1586,
        kPick2 = 1592,
        kStore = 1,
        kClose = 52,
        kDirection1 = 1587,
        kDirection2 = 1593,
        kOffset1 = 1777,
        kOffset2 = 1779,
        kPoint1 = 2902,
        kPoint2 = 2903,
        kDirectionLabel = 1988,
        kOffsetLabel = 1989,
        kPointLabel = 1991,
    };

    COffsetX();
    ~COffsetX() override;

    // Each start from the menu: the inputs of the last use are shown and the crossing recomputed.
    void Start();
    void OnStore();
    void OnClose();
    void OnPickPoint(int line);
    // The map pick of the line being picked ended.
    void OnPointPicked(int code, CgPoint* point);
    void OnKillFocusPoint(int line);
    void OnKillFocusDirection(int line);
    void OnKillFocusOffset(int line);
    void UpdateFields();
    void UpdateGraphics(int clearOnly);

    int HasIntersection() const { return m_intersectionSet; }
    const Pnt& GetIntersection() const { return m_intersection; }
    int IsPointSet(int line) const { return m_pointSet[index(line)]; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void ApplyScaling() override { m_layoutPending = 1; }

private:
    static size_t index(int line) { return line == 2 ? 1 : 0; }
    void setUp();
    void layOut();
    void drawOffsetLine(int line);
    void tellParallel(bool parallel);
    void takePoint(int line, CgPoint& point);

    std::array<CBtn, 4> m_buttons;
    std::array<CEditEx, 6> m_fields;
    // Per line: the point id, direction and offset texts.
    std::array<CString, 2> m_pointText, m_directionText, m_offsetText;
    std::array<Pnt, 2> m_points;
    Pnt m_intersection;
    std::array<double, 2> m_direction = {UNDEFINED_VALUE, UNDEFINED_VALUE};
    std::array<double, 2> m_offset = {UNDEFINED_VALUE, UNDEFINED_VALUE};
    std::array<int, 2> m_pointSet = {0, 0};
    std::array<int, 2> m_directionSet = {0, 0};
    std::array<int, 2> m_offsetSet = {0, 0};
    int m_intersectionSet = 0;
    // 1 while the prompt says that the lines do not cross.
    int m_toldParallel = 0;
    int m_started = 0;
    int m_setUp = 0;
    int m_layoutPending = 0;
    int m_pickingLine = 1;
};
