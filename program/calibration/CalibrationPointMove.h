#pragma once
// Moving project points with a fitted similarity: each point is stored again at its moved
// coordinates with its AP record, its old state first kept for the rotate, translate and scale
// undo. Without a similarity the points are stored where they are.
#include <vector>

class CgPoint;
class CProgressWnd;
class CTransSimilarity;

namespace calibration {

struct MoveResult {
    int stored = 0;
    int failed = 0;
    // One of the current station set-up's points moved.
    int setupMoved = 0;
};

// A progress window, when given, is stepped per point and its Cancel stops between points; the
// points moved before stay moved.
MoveResult MovePoints(const CTransSimilarity* similarity, const std::vector<CgPoint*>& points,
                      CProgressWnd* progress);

} // namespace calibration
