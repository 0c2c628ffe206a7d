#pragma once
// The background layer manager's view of the application and the open project, and the project
// INI file's layer list kept by the managers: project open hands every saved layer to the layer
// manager's loader and every surface file to the surface manager, and the INI writer takes both
// managers' entries.
#include "program/drawing/NDCViewServices.h"
#include "program/map/CBackGndServices.h"
#include "program/map/CLayerObjects.h"
#include "program/projectmodel/ProjectServices.h"

#include <memory>

class CQuovaleApp;

class AppBackGndServices : public CBackGndServices {
public:
    explicit AppBackGndServices(CQuovaleApp& app);
    ~AppBackGndServices() override;

    CString GetProjectFolder() override;
    CString GetProjectName() override;
    CString GetDataFolder() override;
    int SaveProjectIni() override;
    int CheckFreeMemory(double kilobytes) override;
    int GetInstrumentType() override;
    // The map sketch of the station set-up.
    plg::Key GetStationSegment() override;
    // Where the map view's navigation arrow stands.
    int GetTrackedPosition(double& easting, double& northing) override;
    plg::Key GetPointGroupSegment() override;
    LXDocQV* GetProjectDocument() override;
    CBackgroundManager* GetBackgroundManager() override;
    AlignmentQV* GetCurrentAlignment() override;
    void ClearCurrentAlignment() override;
    void ClearCurrentSurfaceOf(LXDocQV* document) override;
    int GetLengthUnit() override;
    CString GetLengthUnitName() override;
    CString GetNextPointId() override;
    void SetNextPointId(const CString& storedId, int updateDisplay) override;
    int StoreNewPoint(Pnt& point) override;
    void SetImmediateFlush(int on) override;

    // The project's contents are reset: the background documents go.
    void ResetDocuments();

private:
    CQuovaleApp& app_;
    std::unique_ptr<CBackgroundManager> documents_;
};

class AppLayerList : public CLayerServices {
public:
    explicit AppLayerList(AppBackGndServices& services) : services_(services) {}
    void Clear() override;
    void AddLayer(const CString& path, const CString& configuration) override;
    void AddSurface(const CString& path, const CString& configuration) override;
    std::vector<Layer> GetLayers() const override;
    std::vector<Layer> GetSurfaces() const override;
    std::vector<Layer> GetSurfaceStates() const override;
    void ApplySurfaceState(const Layer& state) override;
    void RegisterProjectLandXML(const CString& path) override;

private:
    AppBackGndServices& services_;
};

// The map's fit to the scene takes in the shown background layers; the total-station driver
// answers for the instrument.
class AppLayerExtents : public NDCViewServices {
public:
    explicit AppLayerExtents(CQuovaleApp& app) : app_(app) {}
    int GetLayerExtents(double& minE, double& minN, double& maxE, double& maxN) override;
    // The driver's reply status.
    unsigned InstrumentStatus() override;
    int IsRobotic() override;
    // The measurement controller's occupied point.
    int GetOccupiedStation(double& northing, double& easting, double& elevation) override;
    // The stake bar: AppStakeBar.cpp.
    void UpdateStakeBar(double northing, double easting, double elevation) override;
    // 180 for a project that counts its azimuths from south.
    double AzimuthOrigin() override;
    // The main view's zoom history.
    void SaveZoomHistory() override;
    // The program settings' scale-bar switch.
    int IsScaleBarOn() override;

private:
    CQuovaleApp& app_;
};

// The map tools' stepping through drawable objects walks the background documents too.
class AppBackgroundLayers : public CBackgroundLayerServices {
public:
    explicit AppBackgroundLayers(AppBackGndServices& services) : services_(services) {}
    int GetLayerCount() override;
    LXDocQV* GetLayer(int index) override;

private:
    AppBackGndServices& services_;
};
