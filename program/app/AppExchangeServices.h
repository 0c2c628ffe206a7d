#pragma once
// The application's side of the exchange formats: the ASCII export's choices dialog on
// working copies of the stored formats and export choices, the writer on the project's points,
// and the HTML reports; and what the exports read of the open project and the program settings.
#include "program/app/CExchangeServices.h"
#include "program/exchange/CExportServices.h"

class CQuovaleApp;

class AppExchangeServices : public CExchangeServices, public CExportServices {
public:
    explicit AppExchangeServices(CQuovaleApp& app) : app_(app) {}

    int EditAsciiOutSpec(CSettingsXML& settings, CString* outputFormat) override;
    int ExportAscii(CSettingsXML& settings, const CString& path, const CString& rawFile, CSvPnts* points,
                    CProgressWnd* progress, CString* result, CString* error) override;
    int ExportReport(const CString& path, const CString& heading, int option) override;
    // The points (11) or the figures (13) and every attribute table of that kind as shapefiles.
    int ExportShapefiles(int shapeType, int message) override;
    int ImportAscii(const CString& folder) override;
    int ImportSima(const CString& path) override;
    int ExportSima(const CString& path, const CString& projectFile, CString* error) override;
    int ExportDxf(const CString& folder) override;
    int ExportFbk(const CString& path, const CString& projectFile) override;
    int ExportCr5(CSvPnts* points, const CString& path, int indexed, CString* error) override;

    int GetEncodingType() override;
    void SetEncodingType(int value) override;
    int GetTextEncoding() override;
    CString GetJobName() override;
    CTDSRaw* GetRawFile() override;
    CString GetProjectCoordSys() override;

private:
    CQuovaleApp& app_;
};
