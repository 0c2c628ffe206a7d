#pragma once
// The application object and its open document as the map, the project's objects and the point
// tools reach them. Installed by the application object for its own life.
#include "program/drawing/CMapAppServices.h"
#include "program/projectmodel/CProjectAppServices.h"

class CQuovaleApp;

class AppDocumentServices : public CMapAppServices, public CProjectAppServices {
public:
    // Installs itself; the destructor puts the defaults back.
    explicit AppDocumentServices(CQuovaleApp& app);
    ~AppDocumentServices() override;
    AppDocumentServices(const AppDocumentServices&) = delete;
    AppDocumentServices& operator=(const AppDocumentServices&) = delete;

    int IsReady() override;
    void SetReady(int ready) override;
    MapSettings GetMapSettings() override;
    UINT GetInstrumentType() override;
    void ShowSettings(int page) override;

    CProjectPointStore* GetPoints() override;
    int IsProjectOpen() override;
    CString GetProjectFolder() override;
    CString GetUserXmlPath() override;
    AlignmentQV* GetCurrentAlignment() override;
    void SetCurrentAlignment(AlignmentQV* alignment) override;
    CFigures* GetFigures() override;
    int HasAttributeTables() override;
    CTDSRaw* GetRawFile() override;
    int StorePointWithAverage(Pnt& point) override;
    void FollowProgressText(CProgressWnd& window) override;
    int CheckFreeMemory(double requiredKB, int showMessage) override;
    SurfaceDisplaySettings GetSurfaceSettings() override;

private:
    CQuovaleApp& app_;
};
