#pragma once
// The geometric element of a figure segment and the ids of the points that define it.
#include "platform/framework/CString.h"

class align_figseg {
public:
    // Element kinds: 0 straight, 1 and 4 arc by centre, 2 arc through a point, 3 five-point
    // element, 5 and 6 template segments.
    static constexpr int kPointCount = 5;

    align_figseg() { InitAlignFigSeg(); }
    align_figseg(const align_figseg&) = default;
    align_figseg& operator=(const align_figseg&) = default;
    ~align_figseg() = default;

    void InitAlignFigSeg();

    short elementKind;
    int setting;
    int arcSetting; // set for an arc by centre point
    int sequence;   // 1-based once the owner numbers the elements
    double staStart;
    // First the start point, last the end point, the middle the centre or the point on the arc;
    // second and fourth only for the five-point element.
    CString pointIdText[kPointCount];
    int pointId[kPointCount];
    double radius; // of the template's curve segments (kinds 5 and 6), signed by the turn
};
