// The marks the tools put on a chosen or target point in the running program's map: each is a ring,
// so the points and labels around it stay in sight. A filled disk fills about pi/4 of the box
// around it; a ring of a pixel or two only a small share.
#include "RunningAppSupport.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/cogo/CCogoServices.h"
#include "program/points/CPointToolServices.h"
#include "program/stakeout/CStakeBarServices.h"
#include "program/totalstation/tools/CTraverseToolServices.h"
#include "shared-library/model/CgPoint.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// A ring's line is a pixel or two wide: at the marks' sizes it fills well under a third of its box.
constexpr double kMostRingShare = 0.35;

// Each tool's mark drawn and shown, then taken away again.
struct Mark {
    const char* tool;
    std::function<void(const Pnt&)> draw;
    std::function<void()> clear;
};

const Mark kMarks[] = {
    {"stake target",
     [](const Pnt& at) {
         CStakeBarServices& s = CStakeBarServices::Current();
         s.OpenSketch();
         s.SketchMarker(at, 4, 1);
         s.UpdateDisplay();
     },
     [] {
         CStakeBarServices::Current().ClearSketch();
         CStakeBarServices::Current().UpdateDisplay();
     }},
    {"traverse tools' chosen point",
     [](const Pnt& at) {
         CTraverseToolServices& s = CTraverseToolServices::Current();
         s.OpenSketch("mark");
         s.SketchMarker(at, 1, 4);
         s.UpdateDisplay();
     },
     [] {
         CTraverseToolServices::Current().ClearSketch("mark");
         CTraverseToolServices::Current().UpdateDisplay();
     }},
    {"inverse point",
     [](const Pnt& at) {
         CCogoServices& s = CCogoServices::Current();
         s.SketchMarker(at, 1);
         s.UpdateDisplay();
     },
     [] {
         CCogoServices::Current().ClearSketch();
         CCogoServices::Current().UpdateDisplay();
     }},
    {"draw tool's point",
     [](const Pnt& at) {
         CPointToolServices& s = CPointToolServices::Current();
         s.OpenSketch();
         s.SketchMarker(at);
         s.UpdateDisplay();
     },
     [] {
         CPointToolServices::Current().ClearSketch();
         CPointToolServices::Current().UpdateDisplay();
     }},
};

using ChosenPointMarkTest = RunningAppTest;

TEST_F(ChosenPointMarkTest, EveryToolMarksItsPointWithARing) {
    CgPoint* point = CQuovaleDoc::Current()->GetPoints()->GetPoint(L"1");
    ASSERT_NE(point, nullptr);
    Pnt at;
    point->getPnt(&at);
    const int width = harness.Screen().Size().cx;
    for (const Mark& mark : kMarks) {
        const std::vector<COLORREF> before = screenPixels();
        mark.draw(at);
        const std::vector<COLORREF> after = screenPixels();
        mark.clear();
        int changed = 0, left = width, top = int(after.size()), right = -1, bottom = -1;
        for (size_t i = 0; i < after.size(); ++i) {
            if (after[i] == before[i]) continue;
            ++changed;
            const int x = int(i) % width, y = int(i) / width;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
        ASSERT_GT(changed, 0) << mark.tool << ": nothing drawn";
        const double box = double(right - left + 1) * double(bottom - top + 1);
        EXPECT_LT(changed / box, kMostRingShare) << mark.tool << ": " << changed << " pixels fill its "
                                                 << (right - left + 1) << "x" << (bottom - top + 1) << " box";
    }
}

} // namespace
