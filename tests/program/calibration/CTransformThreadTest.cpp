// The position path reads one whole calibration: a receiver thread keeps calibrating a point while
// the user-interface thread keeps replacing the calibration.
#include "CalibrationTestSupport.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

class CTransformThreadTest : public CalibrationTest {};

void SetSimilarity(CTransform& t, double transX, double rotation, double scale, double transZ) {
    t.Type = CTransform::kTypeSimilarity;
    t.Similarity.TransX = transX;
    t.Similarity.TransY = -transX;
    t.Similarity.Rotation = rotation;
    t.Similarity.Scale = scale;
    t.Similarity.TransZ = transZ;
}

TEST_F(CTransformThreadTest, TransformPointSeesOneCalibrationOrTheOther) {
    const double x0 = 500123.25, y0 = 3800456.5, z0 = 123.0;
    struct Result {
        double x, y, z;
    };
    auto outcome = [&] {
        double x = x0, y = y0, z = z0;
        EXPECT_EQ(calibration->TransformPoint(x, y, z), 0);
        return Result{x, y, z};
    };
    SetSimilarity(*calibration, 1000, 10, 1.0001, 5);
    calibration->Publish();
    const Result a = outcome();
    SetSimilarity(*calibration, -500, 200, 0.9999, -7);
    calibration->Publish();
    const Result b = outcome();

    std::atomic<bool> stop{false};
    std::atomic<int> torn{0}, runs{0};
    std::thread receiver([&] {
        while (!stop.load()) {
            double x = x0, y = y0, z = z0;
            calibration->TransformPoint(x, y, z);
            const bool isA = x == a.x && y == a.y && z == a.z, isB = x == b.x && y == b.y && z == b.z;
            if (!isA && !isB) ++torn;
            ++runs;
        }
    });
    // Replaces while the receiver runs, for at least a few thousand of its calibrations.
    for (int i = 0; i < 20000 || runs.load() < 5000; ++i) {
        if (i % 2)
            SetSimilarity(*calibration, 1000, 10, 1.0001, 5);
        else
            SetSimilarity(*calibration, -500, 200, 0.9999, -7);
        calibration->Publish();
    }
    stop = true;
    receiver.join();
    EXPECT_GE(runs.load(), 5000);
    EXPECT_EQ(torn.load(), 0);
}

} // namespace
