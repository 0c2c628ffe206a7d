#pragma once
// The application's side of the raw file replay: the open project's points, the program
// settings, the map's redraw hold and the progress window for the replay passes; the project
// loader's attach-and-replay. Installed with the application's other handlers.
#include "program/app/AppRawPreview.h"
#include "program/projectmodel/ProjectServices.h"
#include "program/raw/CRawConsumerServices.h"
#include "program/raw/CReplayServices.h"

#include <memory>

class CHexInstrumentSetup;
class CHexScan;
class CHexSurvey;
class CProgressWnd;
class CQuovaleApp;

class AppReplayServices : public CReplayServices {
public:
    explicit AppReplayServices(CQuovaleApp& app);
    ~AppReplayServices() override;

    CgPoint* GetPoint(const CString& id) override;
    int StorePoint(Pnt& point, int role) override;
    void DeletePoint(CgPoint& point) override;
    void ForEachPoint(const std::function<void(CgPoint&)>& visit) override;
    CString GetPointIDRangeMin() override;
    void SetNextPointId(const CString& id) override;
    // The measurement controller's status record and its set-up drawn in the map.
    TscStat& GetState() override;
    // The controller's set-up in force, read into the replay's record and written back whole.
    ReplaySetup* GetSetup() override;
    void SetupChanged() override;
    // Reduced by the driver on the set-up in force with its own instrument height; the shot
    // becomes the controller's last observation.
    int ReduceObservation(const Shot& shot, Pnt& point) override;
    void DrawSetup() override;
    // The legs gather into the measurement controller's traverse definition.
    void ResetTraversePoints(TscStat& state) override;
    void AddTraverseStation(const Pnt& point, const Shot* shot, int kind) override;
    void StartTraverseFromSetup() override;
    void BeginRedrawHold() override;
    void EndRedrawHold() override;
    void BeginProgress(const CString& title, const CString& text) override;
    void StepProgress() override;
    int PumpProgress() override;
    void EndProgress() override;
    int CheckFreeMemory(double requiredKB) override;
    // The total-station driver's own instrument height, metres.
    void SetInstrumentHeight(double metres) override;
    double GetInstrumentHeight() override;
    int IsReceiverActive() override;
    // The application's averaging, which the store dialog keeps too.
    int SetAveragingMethod(const CgPoint* point, int weighted) override;
    void ReplayAveraging(const CString& record, CgPoint* point) override;

private:
    CQuovaleApp& app_;
    std::unique_ptr<CProgressWnd> progress_;
    ReplaySetup setup_;
};

class AppRawReplayServices : public CRawReplayServices {
public:
    explicit AppRawReplayServices(CQuovaleApp& app) : app_(app) {}
    int AttachAndReplay(const CString& path, int mode) override;
    void WriteDeletePoint(const CString& id) override;
    int ReplayHeXML() override;

private:
    CQuovaleApp& app_;
};

// The survey replay builds its set-ups and scans in the open project's LandXML document; the raw
// file editor's preview shows the project's map.
class AppRawConsumerServices : public CRawConsumerServices {
public:
    void NewHexSurvey() override;
    void SetSurveyName(const CString& name) override;
    int GetSetupCount() override;
    // The measurement controller's next point id.
    CString GetNextPointId() override;
    void SetNextPointId(const CString& id) override;
    bool LastSetupIsHex() override;
    int GetScanCount() override;
    void AddInstrumentSetup(int number, const CString& stationName, double north, double east,
                            double elevation, double instrumentHeight) override;
    void SetSetupOrientation(double azimuth, const CString& method) override;
    void SetSetupTime(const CString& timeStamp) override;
    void AddScan(const CString& name, int areaType, const CString& text, const CString& fileName,
                 double horizontalSpacing, double verticalSpacing) override;
    void SetScanTimes(const CString& start, const CString& end) override;
    void SetScanModeRate(int mode, int rate) override;
    void SetScanDistanceFilter(int on, double minimum, double maximum) override;
    void SetScanDirection(double hz, double zenith) override;

    // The stored export formats of the settings file; averagers by point name, letter case
    // ignored.
    bool FindExportFormat(const CString& name, RawExportFormat* format) override;
    bool HasAveraging(const CString& name) override;
    // The point's averager takes the weighted mean: the point holds no epoch of its own.
    bool UsesAveragedObservation(const CgPoint& point) override;

    void OpenPreview(CWnd* placeholder) override { preview_.Open(placeholder); }
    void ClearPreview() override { preview_.Clear(); }
    void DrawOrientation(const Pnt& station, const Pnt& backsight, double) override {
        preview_.DrawOrientation(station, backsight);
    }
    void InsertMarker(const Pnt& point, int bitmap) override { preview_.InsertMarker(point, bitmap); }
    void DrawConstructionLine(const Pnt& from, const Pnt& to, int style) override {
        preview_.DrawConstructionLine(from, to, style);
    }
    void PanToPoint(const Pnt& point) override { preview_.PanToPoint(point); }
    void UpdatePreview() override { preview_.Update(); }
    // The program's file browser in the project folder; a written sheet is shown in the program's
    // file viewer.
    bool ChooseOutputFile(const CString& title, const CString& filter, CString* path) override;
    bool ChooseExistingFile(const CString& title, const CString& filter, CString* path) override;
    void ShowCsv(const CString& path) override;
    const AppRawPreview& GetPreview() const { return preview_; }

private:
    CHexSurvey* survey();
    CHexInstrumentSetup* lastHexSetup();
    CHexScan* lastScan();

    AppRawPreview preview_;
};
