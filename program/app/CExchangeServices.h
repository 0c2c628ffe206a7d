#pragma once
// The importers, exporters and reports of the exchange formats as the application's menus reach
// them: coordinate and ASCII files, SIMA, the field book, CR5, the HTML reports, DXF and the
// attribute tables' shapefiles. Until those land the defaults write nothing and answer 0, and
// their dialogs answer cancelled.
#include "platform/framework/CString.h"

class CProgressWnd;
class CSettingsXML;
class CSvPnts;

class CExchangeServices {
public:
    virtual ~CExchangeServices() = default;
    static CExchangeServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CExchangeServices* services);

    // The coordinate import dialog started in the folder: 1 when it ended with OK.
    virtual int ImportAscii(const CString& folder) { return 0; }
    // The ASCII export settings dialog on working copies of the store's formats and export
    // settings. OK copies both back into the store and gives 1 with the chosen output format
    // ("CST", ...); cancel leaves the store as it was.
    virtual int EditAsciiOutSpec(CSettingsXML& settings, CString* outputFormat) { return 0; }
    // The store's export settings applied to the raw file and the points: 1 with a result text,
    // 0 with an error text.
    virtual int ExportAscii(CSettingsXML& settings, const CString& path, const CString& rawFile,
                            CSvPnts* points, CProgressWnd* progress, CString* result, CString* error) {
        return 0;
    }
    // The number of points read from a SIMA file, -1 when it could not be opened.
    virtual int ImportSima(const CString& path) { return 0; }
    // The writers give 1 when the file was written; the SIMA export's failure text names the file.
    virtual int ExportSima(const CString& path, const CString& projectFile, CString* error) { return 0; }
    virtual int ExportFbk(const CString& path, const CString& projectFile) { return 0; }
    // The sequential (indexed 0) or indexed CR5 form; 0 with an error text.
    virtual int ExportCr5(CSvPnts* points, const CString& path, int indexed, CString* error) { return 0; }
    // The GNSS survey report (option 0) or the point averaging report (option 1) under the heading.
    virtual int ExportReport(const CString& path, const CString& heading, int option) { return 0; }
    // The DXF export dialog on the folder: 1 when it ended with OK.
    virtual int ExportDxf(const CString& folder) { return 0; }
    // The project's points (kind 11) or figures (kind 13) with their attribute tables as
    // shapefiles, with the completion message when message is 1; a project without attribute
    // tables exports its points and figures alone.
    virtual int ExportShapefiles(int kind, int message) { return 0; }
};
