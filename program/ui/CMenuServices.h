#pragma once
// What the program menus reach in the application and in the subsystems behind it: the project
// manager, the settings editors, the imports and exports, the stake manager, the calibration, the
// GNSS manager's checks, the instrument profile and the total-station bar's measurement modes.
// The application installs its own; an operation whose subsystem is not built yet keeps the
// default, which answers "not connected" or "none", cancelled (0) for a dialog, and notes the
// operation it stands in for (StandIns).
#include "platform/framework/CString.h"

#include <vector>

// Operations that run, answer an int (1 when the menus should close) and take no arguments.
enum class MenuOp {
    EditUnitsAndScale,
    ChooseLanguage,
    EditAutomapLibrary,
    EditGroupCodes,
    EditJobInfo,
    ResetSettings,
    RunKeyMapDlg,
    SelectCoordSys,
    StorePoints,
    UndoLastPoint,
    ShowRawFileView,
    ShowCogoHistory,
    DefineTraverse,
    AddRawComment,
    StartAverageFromMap,
    EditAlignment,
    ShowCurveEditor,
    ShowAreaCalc,
    ShowTriangleSolver,
    RunGeoCalculator,
    Calculator,
    ShowStakeElevation,
    SelectStakeSurface,
    ShowStakeList,
    ShowCutSheetReport,
    ShowBackgroundLayers,
    ShowSurfaceManager,
    AddDrawingLayer,
    AddLandXmlLayer,
    CalibrationSettings,
    CalibrationGnssMatch,
    CalibrationAdjustPoints,
    CalibrationImport,
    CalibrationClear,
    RotTransStart,
    RotTransMatch,
    RotTransStore,
    ImportCoordinates,
    ExportAscii,
    ImportSima,
    ExportSima,
    ExportSdr,
    ExportFieldbook,
    ExportCr5,
    ExportCr5Points,
    ExportGnssReport,
    ExportAverageReport,
    ExportDxf,
    ExportLandXml,
    ImportShapefile,
    EditGisAttributes,
    ExportKml,
    ImportUserCoordSys,
    ExportUserCoordSys,
    OfferStationSetup,
    ConnectInstrument,
    DisconnectInstrument,
    ShowTapeLayout,
};

// An entry of the import and export menus that one of the exchange formats gives.
struct MenuFormatEntry {
    int command;
    int caption; // text id
    int icon;
    MenuOp op;
};

// The conditions the menus are built on; each answers 0 by default.
enum class MenuCheck {
    InstrumentConnected,
    RemoteCapable,
    DistoModel,
    CanTurn,
    RawLogging,
    TiltOption,
    TiltSensor,
    TiltBlocked,
    SecondTiltMode,
    GpsAdvancedSettings,
    CalibrationCalculate,
    AllowPointAdjustment,
    RotTransHasPoints,
    ShowUseLastSetup,
    UseAssistantOnOpen,
    SetupOffered,
    MenuShortcuts,
};

class CMenuServices {
public:
    virtual ~CMenuServices() = default;

    static CMenuServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CMenuServices* services);

    virtual int Run(MenuOp op);
    virtual int Check(MenuCheck check) { return 0; }
    // The format entries of the import and export menus (13, 14, 15) from the exchange formats'
    // table; none without the application.
    virtual std::vector<MenuFormatEntry> GetFormatEntries(int menu) { return {}; }

    // The application.
    virtual CString GetProjectFile() { return CString(); }
    // The project manager: 57601 when another project was opened, 0 when cancelled.
    virtual int RunStartDialog(int option);
    // 1 when the user confirmed leaving the program. Without an application there is nothing to
    // keep running, so the default lets the main menu close.
    virtual int ConfirmExit();
    virtual void ShowSettingsDlg(int page);
    virtual void OpenStartMenu();
    // 0 clears the start-menu mark, 1 the station set-up mark as well.
    virtual void ClearStartMarks(int both) {}
    // The station set-up is offered again after the project that is being opened.
    virtual void RequestSetupAfterOpen() {}
    // The set-up offers: (1, 1, 0) to use the last set-up, (0, 0, 1) for a new one, else (0, 0, 0).
    virtual void ContinueStationSetup(int fromMenu, int useLast, int fresh);

    // The total-station bar starts the workflow of a measurement-mode code.
    virtual void RunMeasurementMode(int code, const CString& title);
    // The stake manager: 0 clears the mode, otherwise the robotic modes 2 to 5; 1 the stake mode.
    virtual void SetStakeMode(int mode);
    // 0 point, 1 line, 2 alignment.
    virtual void Stake(int what);
    // The calibration's method, 0 none.
    virtual int GetCalibrationMethod() { return 0; }
    // Re-initialises the conversion for the project's coordinate system, showing any warning.
    virtual void InitCoordSys() {}
};
