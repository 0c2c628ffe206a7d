#pragma once
// What the stake bar needs of the program around it: the total-station driver and measuring bar,
// the set-up in force, the map view and its "staking" sketch layer, the observation tool bar's
// stake rows, the main frame's stakeout states and screens, the current surface and the screens
// that come later (stake information, graphical stake view). The application installs its own;
// the defaults have no instrument, no map and no frame, and every screen answers "nothing done".
// User-interface thread only.
#include "outside/plgraphics/Graphics.h"
#include "platform/framework/CString.h"
#include "platform/system/Types.h"

#include <string>
#include <vector>

class Pnt;
class Shot;

// One value row of the observation tool bar: three labels, values and colours (COLORREF).
struct StakeValueRow {
    CString labels[3];
    CString values[3];
    COLORREF colours[3] = {0, 0, 0};
};

// What the graphical stake view and the frame are handed after each solution.
struct StakeViewValues {
    int viewMode = 0;
    double along = 0, offset = 0, cutFill = 0; // project unit
    double speed = 0;                          // project unit per second
    double heading = 0;                        // degrees, relative to the reference direction
    double stakeCircle = 0;                    // degrees
    double turn = 0;                           // degrees, -180 to 180; undefined without one
};

class CStakeBarServices {
public:
    virtual ~CStakeBarServices() = default;

    static CStakeBarServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CStakeBarServices* services);

    // The total-station driver.
    virtual int HasAnglePollCommand() { return 0; }
    virtual int HasMeasureModeCommands() { return 0; }
    virtual int IsTrackingMeasureMode() { return 0; }
    virtual void SetRestoreTracking() {}
    // Seconds of arc; -1.0 without a tolerance record.
    virtual double GetAngleTolerance() { return -1.0; }
    // Metres: kind 1 the current target, 4 the instrument.
    virtual double GetTargetHeight(int kind) { return 0.0; }
    // The set-up in force: its backsight circle reading and azimuth (degrees); 0 without one.
    virtual int GetBacksight(double* circle, double* azimuth) { return 0; }
    // Degrees; status gets the driver's code. 1 when the instrument turned.
    virtual int TurnToAngles(double hz, double zenith, int* status) { return 0; }
    // Angles only (degrees); 1 when measured.
    virtual int MeasureAngles(Shot* out) { return 0; }
    // The measuring bar shows the driver's error code.
    virtual void ReportDriverError(int code) {}
    // The observation (degrees, project unit) on the set-up in force, kept nowhere: 1 when reduced.
    virtual int ReduceObservation(const Shot& shot, Pnt* out) { return 0; }
    // 0 when the instrument has no target commands; the current target's constant in metres.
    virtual int GetTargetProtocol() { return 0; }
    virtual double GetTargetConstant() { return 0.0; }
    // The AutoLoc setting of the profile's target heights.
    virtual int IsAutoLoc() { return 0; }
    // The measuring bar: stake mode 18, back to its plain mode, its status line.
    virtual void SetMeasuringMode(int code) {}
    virtual void ResetMeasuringMode() {}
    virtual void SetGnssStatus(UINT heading, UINT message) {}

    // The project: lengths to metres, the display's coordinate orientation (degrees), south azimuths.
    virtual double ProjectToMetres(double length) { return length; }
    virtual double MetresToProject(double length) { return length; }
    virtual double GetCoordinatesOriented() { return 0.0; }
    virtual int IsSouthAzimuth() { return 0; }
    // Texts in the project's units and precision; station 1 asks for station notation.
    virtual CString FormatLength(double value, int station);
    virtual CString FormatAngle(double degrees, int direction);
    // The program's own length or angle text read back to the value as shown (what a value rounds
    // to on the screen); 0 when it does not read, without a word. A typed entry is read by the
    // shared readers (program/ui/TypedValue.h), which refuse a text with their message.
    virtual double ParseLength(const CString& text);
    virtual double ParseAngle(const CString& text);
    // The application's current surface (8-bit name), empty without one.
    virtual std::string GetCurrentSurfaceName() { return std::string(); }
    virtual CString GetCurrentSurfaceLabel() { return CString(); }
    virtual void PlaySound(int kind) {}

    // The map view: rotation with its label, redraw, camera field (project unit), prompt, zoom.
    virtual void SetViewRotation(double azimuth, const CString& label) {}
    virtual void UpdateDisplay() {}
    virtual int GetCameraField(double* width, double* height) { return 0; }
    // The map's centre in project coordinates; 0 without a map.
    virtual int GetCameraCentre(Pnt* centre) { return 0; }
    virtual void SetPromptText(const CString& text) {}
    virtual void SetColorMode(int mode) {}
    virtual void SetMapReady(int ready) {}
    virtual void ForceMapUpdate() {}
    virtual void ResetArrow() {}
    virtual void SaveZoomHistory() {}
    virtual void PanToPoint(const Pnt& point) {}
    virtual void ZoomToPoints(const Pnt& a, const Pnt& b, double margin) {}
    // The sketch layer "staking": emptied, opened, and drawn into.
    virtual void ClearSketch() {}
    virtual void OpenSketch() {}
    virtual void SketchMarker(const Pnt& at, int size, int contrast) {}
    virtual void SketchLine(const Pnt& a, const Pnt& b, const char* pattern, int weight) {}
    virtual void SketchCircle(const Pnt& centre, double radius, int filled) {}
    // The alignment drawn once per job in "workarea/stakeline"; null empties the layer.
    virtual void DrawStakeLine(const void* alignment) {}

    // The observation tool bar's stake rows.
    virtual void ShowStakeRows(int on, int rows) {}
    virtual void SetStakeRow(int index, const StakeValueRow& row) {}
    virtual int IsObservationToolbarShown() { return 0; }
    virtual void ShowObservationToolbar(int show) {}

    // The main frame: the stakeout state of a finish kind left, the stake view and its values.
    virtual void EndStakeState(int finishKind) {}
    virtual void ShowStakeView(int on) {}
    virtual void UpdateStakeView(const StakeViewValues& values) {}
    virtual void RaiseStakeView() {}
    virtual int IsStakeViewShown() { return 0; }
    // The cross-section view bar, shown (1) or left (0): the graphics segment the bar draws its
    // section into while shown, 0 when left or without one.
    virtual plg::Key ShowSectionView(int on) { return 0; }
    // Frames the section segment's camera on the window (offsets and elevations in the project
    // unit) widened by margin on each side, stretched or not, and redraws it completely.
    virtual void FrameSectionView(plg::Key segment, double minOffset, double maxOffset, double minElev,
                                  double maxElev, double margin, int stretched) {}
    // The button menu of the program; the current point of the frame.
    virtual void ShowButtonMenu() {}
    virtual int GetFramePoint(Pnt* out) { return 0; }
    virtual void StartPointPick() {}
    virtual void ShowSettings() {}

    // Screens: a button menu (captions), the chosen index or -1; a message box; the text viewer.
    virtual int RunMenu(UINT title, const std::vector<CString>& entries) { return -1; }
    virtual void ShowMessage(UINT title, UINT text) {}
    virtual void ShowText(UINT title, const CString& text) {}
    // The stake information screen: 1 with OK (turn and the possibly changed observation), else 0.
    virtual int ShowStakeInfo(const CString& id, Shot* shot, int* turn) {
        *turn = 0;
        return 1;
    }
    // The stake height screen reopens after an elevation job.
    virtual void ShowStakeHeight() {}
    // The line picked last in the select-line tool bar.
    virtual void* GetPickedLine() { return nullptr; }
};
