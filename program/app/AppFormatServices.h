#pragma once
// The application's side of the KML export and of the drawing export's choices: the open
// document's point table, the engine, the project's system and units, and the choices kept in the
// program settings. Installed by the application object for its own life.
#include "program/exchange/dxfexport/CDxfExportServices.h"
#include "program/exchange/kml/CKmlServices.h"

class CQuovaleApp;

class AppFormatServices : public CKmlServices, public CDxfExportServices {
public:
    // Installs itself; the destructor puts the defaults back.
    explicit AppFormatServices(CQuovaleApp& app);
    ~AppFormatServices() override;
    AppFormatServices(const AppFormatServices&) = delete;
    AppFormatServices& operator=(const AppFormatServices&) = delete;

    const CgPointsQV* GetPointGroup() override;
    CGPSPosition* GetEngine() override;
    CString GetKnownProjectCoordSys() override;
    CSurveyUtility* GetUnits() override;

    void ReadSettings(CDxfExportSettings& settings) override;
    void KeepSettings(const CDxfExportSettings& settings) override;

private:
    CQuovaleApp& app_;
};
