#pragma once
// What the GNSS manager needs of the program around it: the measuring bar, the observation tool
// bar, the stake bar, the map, sounds, boxes, the Bluetooth device choice and the point store
// (the measurement screens take their positions through their G2EpochSink). The application
// installs its own with Install(); until then (and in tests) the defaults answer as a program without
// those parts: nothing shown, nothing stored, no Bluetooth device chosen, a clock in real
// milliseconds.
#include "platform/framework/CString.h"
#include "program/gnssdata/G2DataStatistics.h"
#include "shared-library/computation/Pnt.h"

#include <cstdint>

class CWnd;
class G2Base;
struct RawGnssRecord;
class G2Data;
struct structProfileG2;

// A point that automatic recording accepted, handed to the user-interface thread to be stored:
// its grid position (project length unit), its one-epoch statistics (depth attached when the
// echo sounder gave one), the fix's time code hhmmss and the antenna heights (project unit).
struct G2AutoPoint {
    double northing = 0, easting = 0, elevation = 0;
    G2DataStatistics statistics;
    double timeCode = 0;
    double phaseCentreHeight = 0; // vertical, ground mark to the phase centre
    double measuredHeight = 0;
};

class G2Services {
public:
    virtual ~G2Services() = default;

    static G2Services& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(G2Services* services);

    // Milliseconds of a steady clock; pauses in milliseconds.
    virtual std::uint64_t TickCount();
    virtual void Pause(unsigned ms);
    virtual void WaitCursor(int on) {}
    // 4 GNSS rover, 16 reference station, 32 demo.
    virtual int GetInstrumentType();
    // The application's "AutoReconnect" setting.
    virtual int GetAutoReconnect() { return 0; }

    // The measuring bar: message 3 posted to it, attached to the new driver, and its GNSS notice.
    virtual void PostBarUpdate() {}
    virtual void AttachBar() {}
    virtual void SetGnssStatus(const CString& title, const CString& message, int first, int second) {}
    // The observation tool bar: its GNSS pages, leaving its state, and each position.
    virtual void SetObservationToolbarGnss() {}
    virtual void LeaveObservationToolbarState() {}
    virtual void ObservationToolbarUpdate(const G2Data& data, int newPosition, int notify) {}
    // The stake bar: whether it is shown with its live-position switch on, and each position.
    virtual int IsStakeBarLive() { return 0; }
    virtual void StakeBarUpdate(const G2Data& data) {}
    // The map: "G2_Pan" posted to the main window, a redraw, a pan to a grid position, whether the
    // measuring bar's map toggle is pressed, and the follow button's state. The position arrow
    // follows the published position through its own subscription (G2::Subscribe).
    virtual void PostPan() {}
    virtual void UpdateDisplay() {}
    virtual void PanToPoint(double northing, double easting) {}
    virtual int IsMapTogglePressed() { return 0; }
    virtual void ShowFollowButton(int pressed) {}

    // Sounds: 0 exclamation, 1 fix lost, 2 fix gained or point stored.
    virtual void PlaySound(int type) {}
    // Boxes: a yes/no question (1 yes), a message, and a message with a "do not show again" box
    // (1 when it was ticked).
    virtual int AskYesNo(const CString& title, const CString& question) { return 0; }
    virtual void ShowMessage(const CString& title, const CString& message) {}
    virtual int ShowMessageWithCheck(const CString& title, const CString& message, const CString& detail) {
        return 0;
    }

    // The built-in Bluetooth device choice for the driver's link: 1 when a device was chosen and
    // written into the profile's port settings and the settings file saved, 0 cancelled.
    virtual int ChooseBluetoothDevice(G2Base& driver, structProfileG2& profile, CWnd* parent) { return 0; }
    // The raw data file forgets the tolerance notes it wrote, so that the next point writes them.
    virtual void ResetToleranceNotes() {}
    // An accepted automatic point to the user-interface thread, which stores it with its raw
    // record and linework and redraws (the map too when redraw is 1). Any thread; the default
    // drops it.
    virtual void StoreAutoPoint(const G2AutoPoint& point, int redraw) {}

    // The raw observation of a stored GNSS point: the stored point's geodetic position set in the
    // point store (0 when the project has no such point), a length in metres in the project's
    // unit, the raw data file's GNSS point record (heights and offsets in the project's unit,
    // angles in the raw writer's), and the stake note when the stake bar holds a result.
    virtual int SetStoredGeodetic(const CString& pointId, const G2DataPosGeod& position) { return 0; }
    virtual double MetresToProject(double metres) { return metres; }
    struct RawOffset {
        double azimuth = 0, zenith = 0, slope = 0, horizontal = 0, vertical = 0;
        double instrumentHeight = 0, targetHeight = 0;
    };
    virtual void WriteGnssPoint(const Pnt& point, double trueHeight, double measuredHeight, double timeCode,
                                const RawGnssRecord& record, const RawOffset& offset, int stake,
                                int toleranceOverride) {}
    virtual void WriteStakeNote(const Pnt& point) {}

    // The task menu's inputs and actions: the application's instrument-switch mode (0 none) and
    // whether a switch is available, the handheld's device type, the settings file saved, an
    // outside program started without waiting for it (1 started, 0 not there or not started), and
    // the switch to the total station (instrument type 2, then its connect).
    virtual int GetInstrumentSwitchMode() { return 0; }
    virtual int IsInstrumentSwitchAvailable() { return 0; }
    virtual int GetDeviceType() { return 0; }
    virtual void SaveSettingsFile() {}
    virtual int StartOutsideProgram(const CString& path) { return 0; }
    virtual void SwitchToTotalStation() {}
    // The site calibration's step after a calibration point was measured (command 41).
    virtual void RunCalibrationStep() {}
    // The measurement controller's picked point (1 when one is held) and its pick in the map.
    virtual int HasPickedPoint() { return 0; }
    virtual void PickPointInMap() {}
};
