#pragma once
// What the measurement controller needs of the screens and the application above it: the store
// point dialog and its averaging store, the linework and the group codes, the map, the measuring
// bar and the multiple-sets dialogs. The application installs its own; until then (and in tests)
// the defaults answer as a program without those screens: every store dialog is cancelled, no
// linework or group code is active and there is no map.
#include "platform/framework/CString.h"
#include "program/points/CSaveRawHelper.h"

#include <memory>

class CgPoint;
class CLineMeasurement;
struct structOrientate;
class Pnt;
class Shot;

// The set-up drawn in the map: grid coordinates and lengths in the project unit.
struct SetupDrawing {
    // 0 nothing (the segment is only emptied), 1 occupied and backsight points, 2 an azimuth line.
    int kind = 0;
    double occupiedEast = 0, occupiedNorth = 0, occupiedElevation = 0;
    // The backsight point (kind 1) or the end of the azimuth line (kind 2).
    double otherEast = 0, otherNorth = 0, otherElevation = 0;
    // The backsight marker image.
    int backsightImage = 0;
};

class CTraverseCtrlServices {
public:
    static constexpr int kStored = 1;
    static constexpr int kCancelled = 2;

    virtual ~CTraverseCtrlServices() = default;
    static CTraverseCtrlServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CTraverseCtrlServices* services);

    // The store point dialog on the point with the flags and the observation: 1 stored (the
    // stored project point and the sideshot choice, 1 sideshot or 0 traverse point, given back),
    // 2 cancelled.
    virtual int EditPoint(Pnt& point, int flags, Shot& shot, int& sideshot, CgPoint*& stored) {
        return kCancelled;
    }
    // The same with averaging offered; the helper goes along and belongs to the callee. The
    // dialog's result, or 123456 when the observation went into averaging.
    virtual int StorePointWithAverage(std::unique_ptr<CSaveRawHelper> helper, Pnt& point, int flags,
                                      Shot& shot, int& sideshot, CgPoint*& stored) {
        return kCancelled;
    }

    // The group-code engine: active, its current code, its figure, its store hook with the code
    // panel brought up to date.
    virtual int IsGroupCodeActive() { return 0; }
    virtual CString GetGroupCode() { return CString(); }
    virtual void SetGroupFigure(int number) {}
    virtual void OnGroupPointStored() {}
    // The linework: the point added with the line command and the code's feature (the bar's
    // feature, or with the group codes the code's); the figure's number, 0 for none. Offers the
    // automap entry of a code without a feature of its own first when the group codes are active.
    virtual int AddToLinework(const Pnt& point, int lineCommand, const CString& code, int groupCodes) {
        return 0;
    }
    virtual void SetActiveFigure(int number) {}

    // The running offsets of total-station shots: on (any offset, not off), one-shot (state 1),
    // and switched off after their shot.
    virtual int HasRunningOffsets() { return 0; }
    virtual int AreOffsetsOneShot() { return 0; }
    virtual void SwitchOffsetsOff() {}

    // The map: present, its visible area (grid, project unit; 0 when unknown) and the set-up
    // layer drawn afresh.
    virtual int HasMapView() { return 0; }
    virtual int GetVisibleArea(double& minEast, double& minNorth, double& maxEast, double& maxNorth) {
        return 0;
    }
    virtual void DrawSetup(const SetupDrawing& drawing) {}
    // The application draws its legacy bitmaps.
    virtual int UsesLegacyBitmaps() { return 0; }

    // The measuring bar: its point id shown (with the bar's command sent, else refreshed), its
    // refresh command.
    virtual void ShowBarPointId(const CString& id, int sendCommand) {}
    virtual void RefreshBar() {}
    // The open multiple-sets dialogs are handed a stored set shot.
    virtual void HandSetShot(const Pnt& point) {}
    // The station set-up starts with the code.
    virtual void SetupStation(int code) {}
    // The check-shot mode asks for the next point in the map.
    virtual void PickPointInMap() {}
    // The dialog of a line measurement mode (12 to 15); none without the screens.
    virtual std::unique_ptr<CLineMeasurement> MakeLineMeasurement(int mode);
    // The point-selection tool with the prompt and the callback (start 0 ends it).
    virtual void SelectPointInMap(int start, const CString& prompt, void (*callback)(int, CgPoint*)) {}
};
