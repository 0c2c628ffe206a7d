#pragma once
// The measuring bar's tool modes as the program runs them: each mode's starter and continuation
// with its dialog, the map picks of the check shot, the benchmark and the planar projection, and
// the program settings and map work those dialogs ask for. The dialogs that keep their state
// between openings live here for the program run.
#include "platform/framework/CString.h"

#include <memory>

class CAngleOffsetDlg;
class CDistOffsetDlg;
class COccupyRoomDlg;
class CQuovaleApp;
class CgPoint;
class Pnt;
class Shot;
class TraverseCtrl;

class AppToolModes {
public:
    explicit AppToolModes(CQuovaleApp& app);
    ~AppToolModes();

    int StartAngleOffset(int variant);
    void AngleOffsetObservation(int variant, const Shot* shot);
    void StartPlanarProjection();
    void StartOccupyRoom(const CString& caption);
    void OccupyRoomObservation(const Shot* shot);
    void BenchmarkObservation(const Shot* shot);
    void CheckBacksightObservation(const Shot* shot);
    int RunCheckShot(const Pnt& picked, const Shot& shot);
    int RunDistanceOffset(double* forward, double* right, double* up);
    // The check-shot mode's pick of its next known point.
    void PickCheckPoint();

    // The map pick of the mode that asked: a picked point or none (code 2382 picked).
    static void OnPointPicked(int code, CgPoint* point);

private:
    enum class Pick { None, CheckPoint, Benchmark, PlanePoint1, PlanePoint2 };
    TraverseCtrl* controller();
    void pick(Pick kind, const CString& prompt);
    void picked(int code, CgPoint* point);
    void afterDialog(int result);
    void runAngleOffset();
    int runPlanarDialog();

    CQuovaleApp& app_;
    std::unique_ptr<CAngleOffsetDlg> angleOffset_;
    std::unique_ptr<CDistOffsetDlg> distanceOffset_;
    std::unique_ptr<COccupyRoomDlg> occupyRoom_;
    Pick pending_ = Pick::None;
};
