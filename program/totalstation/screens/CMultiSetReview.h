#pragma once
// What the two reviews of a multiple-sets target share, the manual one and the robotic one: the
// set-up copy with the backsight mean as its observation and its check values, the summary
// lines, the residual cells of a reading, the grid and its layout, whether the backsight mean may
// be applied as a reciprocal backsight, and the store of a target from its mean.
//
// Units: angles in decimal degrees; lengths in the project's length unit.
#include "platform/framework/CRect.h"
#include "platform/framework/CString.h"
#include "program/measure/COrientate.h"
#include "shared-library/computation/Shot.h"

#include <vector>

class CEdit;
class CGridCtrl;
class CWnd;
class Pnt;

class CMultiSetReview {
public:
    // One target as the summary shows it.
    struct Target {
        CString kind, name;
        int face1Count = 0, face2Count = 0;
        Shot mean, spread;
        int isBacksight = 0;
    };

    // The working set-up copied into the record, the backsight mean as its observation, and the
    // check values computed again.
    static void RefreshSetup(structOrientate& record, const Shot& backsightMean);
    // The reviewed backsight may be applied as a reciprocal backsight once.
    static bool CanApplyBacksight(structOrientate& record, const Target& target, int applied);
    // Lines A to E joined; backsightReadings counts the backsight's used readings.
    static CString Summary(const Target& target, const Shot& backsightMean, int backsightReadings,
                           bool canApply, const structOrientate& record);
    // The residual texts of one reading: horizontal and zenith reading less the mean, the slope
    // distance the mean less the reading.
    static void Residuals(const Shot& reading, const Shot& mean, CString out[3]);
    // The grid with a check column, the further headers (a delta before the last three) and the
    // widths in pixels before scaling.
    static void SetUpGrid(CGridCtrl& grid, const std::vector<UINT>& headers, const std::vector<int>& widths,
                          int rows);
    // The summary across the top, the grid below it; the template's own buttons hidden.
    static void Layout(CWnd& dialog, CEdit& summary, CGridCtrl& grid, const CRect& body);
    // The set-up in force oriented by the backsight mean and the target stored from its mean as
    // the point named; the set-up in force changes only when the store succeeded. 1 stored.
    static int StoreFromMean(structOrientate& record, const Shot& backsightMean, const Shot& mean,
                             const CString& name, Pnt& stored);
};
