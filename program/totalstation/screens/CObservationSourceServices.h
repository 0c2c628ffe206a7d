#pragma once
// What the observation bar reads of the program around it that the driver does not hold: the
// bar's two display settings, the frame it docks on, the design its station and offset are
// computed on, the echo sounder, and the GNSS receiver's L-band and tilt options with the level
// control that shows the tilt. The application installs its own with Install(); until then the
// defaults answer "not set": font size 11 kept in memory, no frame, no design, no sounder, no
// L-band service, no tilt sensor.
#include "platform/framework/CString.h"

class G2Data;
class G2LevelCtrl;
class Pnt;

class CObservationSourceServices {
public:
    virtual ~CObservationSourceServices() = default;

    static CObservationSourceServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CObservationSourceServices* sources);

    // "ObservationFontSize" (points): the stored value, and a new one written to the program
    // settings at once.
    virtual int GetFontSize() { return fontSize_; }
    virtual void SetFontSize(int points) { fontSize_ = points; }
    // The application's observation state (1 while the bar is shown) and entering or leaving it
    // through the main frame; the frame lays its bars out again.
    virtual int GetObservationState() { return state_; }
    virtual void ShowObservationBar(int show) { state_ = show; }
    virtual void RecalcFrameLayout() {}

    // Station, offset and height difference of a point (project coordinates) on the stakeout's
    // reference line or the current alignment, gnss 1 taking the vertical profile as the design,
    // else the cross-section surface: 1 with the three texts, 0 when nothing references it.
    virtual int GetStationOffsetTexts(const Pnt& point, int gnss, CString* station, CString* offset,
                                      CString* heightDifference) {
        return 0;
    }

    // The coordinate system's vertical model is ellipsoidal: the GNSS elevation label says so.
    virtual int IsVerticalModelEllipsoidal() { return 0; }

    // The echo sounder: running, and a reading within waitMs (depth in metres, valid 0 when the
    // sounder marks it invalid, and its status text).
    virtual int IsEchoSounderRunning() { return 0; }
    virtual int GetDepth(int waitMs, double* metres, int* valid, CString* status) { return 0; }
    // The receiver offers the L-band service and it is in use.
    virtual int IsLBandInUse() { return 0; }
    // The receiver's tilt sensor, its profile's electronic bubble "Enable", and the level control
    // given the display options and the snapshot (it repaints itself; any thread).
    virtual int HasTiltSensor() { return 0; }
    virtual int IsBubbleEnabled() { return 0; }
    virtual void SetLevelData(G2LevelCtrl& control, const G2Data& data) {}

private:
    int fontSize_ = 11;
    int state_ = 0;
};
