#pragma once
// What the conversion engine needs of the application, the calibration, the GNSS profiles and
// drivers around it. The application puts its own in place with Install(); until then (and in tests)
// the defaults answer: the program folder is the device root, the project system is "UTM83-11"
// with WGS84 ellipsoidal heights, no calibration, no RTCM transformation, no echo sounder, boxes
// through the survey utility's message box and no coordinate-system selection dialog.
#include "platform/framework/CString.h"
#include "program/gnssdata/CGPSToleranceMode.h"

#include <vector>

class CGPSPosition;
class CRTCMTransformaitonMessages;

class CGeodesyServices {
public:
    virtual ~CGeodesyServices() = default;

    // The program folder in device form without a trailing separator ("" is the device root).
    virtual CString GetProgramFolder() { return CString(); }
    // The open project's folder in device form, where exports start.
    virtual CString GetProjectFolder() { return GetProgramFolder(); }
    // The project's horizontal system and vertical model as the application keeps them.
    virtual CString GetProjectCoordSys() { return L"UTM83-11"; }
    virtual int GetVerticalModelKind() { return 0; }
    virtual CString GetGeoidName() { return CString(); }

    // The active calibration's seven-parameter Helmert on WGS84 latitude, longitude and height in
    // place: inverse 0 from WGS84 towards the project datum, 1 back. Does nothing without one.
    virtual void ApplyHelmert(double& latitude, double& longitude, double& height, int inverse);

    // The broadcast RTCM transformation. IsRTCMTransformationUsed: the GNSS profile's switch and
    // one of its parts are on. IsRTCMTransformationActive: used, and a receiver driver holds the
    // messages; then the parts in use are given.
    struct RtcmParts {
        int useTransformation = 0;
        int useProjection = 0;
        int useGeoid = 0;
    };
    virtual int IsRTCMTransformationUsed() { return 0; }
    virtual int IsRTCMTransformationActive(RtcmParts& parts) { return 0; }
    // The current receiver connection's store of broadcast messages; none without a receiver.
    // The six operations below apply it.
    virtual CRTCMTransformaitonMessages* GetRTCMMessages() { return nullptr; }
    // Datum shift (1021/1022) and projection (1025 to 1027): 1 when applied.
    virtual int RTCMApplyDatum(double& latitude, double& longitude, double& height);
    virtual int RTCMProject(double latitude, double longitude, double& north, double& east);
    // Residual grids (1023 ellipsoidal, 1024 plane): 0 failed, 1 applied, other values not covered.
    virtual int RTCMApplyEllipsoidalGrid(double& latitude, double& longitude);
    virtual int RTCMApplyPlaneGrid(double& north, double& east);
    virtual int RTCMEllipsoidalGridHeight(double latitude, double longitude, double& separation);
    virtual int RTCMPlaneGridHeight(double north, double east, double& separation);

    // 1 and the depth when a receiver driver's echo sounder runs and has one.
    virtual int GetSounderDepth(double& depth) { return 0; }
    // 1 and "WaterElevationValue" when the profile's "WaterElevationApply" is 1.
    virtual int GetWaterElevation(double& elevation) { return 0; }

    // The GNSS side of a point occupation and of automatic storing: the current profile's
    // settings, the millisecond tick (a test clock in tests), the instrument type (4 a GNSS
    // receiver), the receiver driver's status text and the display length unit. The default views
    // a constructed profile.
    virtual CGPSProfileSettings GetGnssProfile();
    virtual unsigned GetTickCount();
    virtual int GetInstrumentType() { return 4; }
    virtual CString GetReceiverStatusText() { return CString(); }
    virtual double MetresToDisplayLength(double metres) { return metres; }

    virtual void ShowMessage(const CString& title, const CString& text);
    // A yes/no question with a check box (none for an empty text), yes focused: 1 for yes;
    // checked tells the tick.
    virtual int AskYesNoWithCheck(const CString& title, const CString& text, const CString& checkText,
                                  int& checked);
    // The program's file box for one "*.csmap" file to open or to save; 1 and the device path
    // when one was chosen.
    virtual int ChooseUserSystemFile(int save, const CString& title, const CString& folder, CString& path);
    // The project coordinate-system selection opened with an error text; 1 when a choice was
    // confirmed and applied.
    virtual int SelectProjectCoordSys(const CString& error, const CString& key, int verticalKind,
                                      const CString& geoidName) {
        return 0;
    }

    // The program settings' coordinate-system list, in order; never empty.
    virtual std::vector<CString> GetCoordSysList() { return {L"UTM83-11"}; }
    virtual void SetCoordSysList(const std::vector<CString>& list) {}
    // The system and vertical model new projects start with ("DatumHorz", "DatumVert").
    virtual void GetDefaultCoordSys(CString& key, int& verticalKind, CString& geoidName);
    virtual void SetDefaultCoordSys(const CString& key, int verticalKind, const CString& geoidName) {}
    // "ShowDatumWarnDlg": whether the datum notice of the GNSS groups is shown.
    virtual int GetShowDatumWarning() { return 1; }
    virtual void SetShowDatumWarning(int on) {}
    // Only store; the engine is set up again by its InitCoordSys.
    virtual void SetProjectCoordSys(const CString& key) {}
    virtual void SetVerticalModel(int kind, const CString& geoidName) {}
    // 1 when the program settings file (with the coordinate-system list) was written; a failure is
    // told to the user here.
    virtual int SaveSettings() { return 1; }
    // 1 when the user-defined systems were written to the mapping folder's backup file.
    virtual int BackupUserCoordSystems() { return 1; }
    // The coordinate calculator's horizontal systems (key names) and vertical models (display
    // texts) of both sides, kept as the program settings' "GeoCalcHorz1", "GeoCalcVert1",
    // "GeoCalcHorz2" and "GeoCalcVert2". Empty by default, as before the first choice.
    virtual void GetGeoCalcSystems(CString& horz1, CString& vert1, CString& horz2, CString& vert2) {}
    // Only store; SaveSettings writes them.
    virtual void SetGeoCalcSystems(const CString& horz1, const CString& vert1, const CString& horz2,
                                   const CString& vert2) {}
    // Into the project's raw data file, when one is open: the chosen system's group, key name and
    // vertical model text, and a note. Nothing is written by default (no raw file).
    virtual void WriteRawCoordSys(const CString& group, const CString& key, const CString& verticalText) {}
    virtual void WriteRawNote(const CString& text) {}
    // The application's conversion engine; none by default.
    virtual CGPSPosition* GetEngine() { return nullptr; }

    static CGeodesyServices& Current();
    // Null puts the defaults back.
    static void Install(CGeodesyServices* services);
};
