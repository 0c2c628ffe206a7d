// The exchange menu's entries that this program handles itself, and the COGO history file.
#include "program/app/CQuovaleApp.h"

#include "platform/framework/WaitCursor.h"
#include "platform/kits/CProgressWnd.h"
#include "platform/system/DeviceRoot.h"
#include "program/app/CImportShape.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/KmlFile.h"
#include "program/app/ProjectServices.h"
#include "program/projectmodel/CProjectPrompts.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/ui/CFileBrowse.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CProjectFiles.h"

#include <fstream>

namespace {

constexpr UINT kTextImportShapefile = 15596;
constexpr UINT kTextExportKml = 16354;
constexpr UINT kTextExportLandXml = 22011;
constexpr UINT kOpenExisting = 2;
constexpr UINT kSaveAskingOverwrite = 20;
constexpr const wchar_t* kCogoHistory = L"CogoCalcs.txt";

CString projectFolder() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    return doc ? doc->GetProjectFiles().GetProjectFile(1) : CString();
}

// The chosen file, empty when the browser was cancelled.
CString browse(CFileBrowse& browser, UINT title, UINT flags, const CString& description,
               const CString& pattern, const CString& folder) {
    browser.SetTitle(CLoadStr(title));
    browser.SetFlags(flags);
    browser.SetFilter(pattern, description);
    browser.SetInitialDir(folder);
    if (browser.DoModal() != IDOK) return CString();
    return browser.GetPathName();
}

} // namespace

int CQuovaleApp::ImportShapefile() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    const CString data = doc ? doc->GetProjectFiles().GetDataPath() : CString();
    CFileBrowse browser;
    const CString path =
        browse(browser, kTextImportShapefile, kOpenExisting, L"Shapefile (*.shp)|*.shp||", L"*.shp", data);
    if (path.IsEmpty()) return 0;
    CWaitCursor wait;
    CProgressWnd progress(AfxGetMainWnd(), CLoadStr(kTextImportShapefile));
    progress.ShowCancelButton(TRUE);
    CString result, error;
    CImportShape import;
    const int imported = import.Import(path, &result, &error, &progress);
    progress.Hide();
    CProjectPrompts::Current().ShowMessage(CLoadStr(kTextImportShapefile), imported ? result : error);
    return 1;
}

int CQuovaleApp::ExportKml() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    if (!doc) return 0;
    CFileBrowse browser;
    const CString path = browse(browser, kTextExportKml, kSaveAskingOverwrite, L"KML (*.kml)|*.kml||",
                                L"*.kml", projectFolder());
    if (path.IsEmpty()) return 0;
    KmlFile kml;
    kml.Export(path, doc->GetProjectFiles().GetProjectFile(0));
    if (kml.GetSkippedCount() > 0) {
        CString left;
        left.Format(L"%d points without a position were left out.", kml.GetSkippedCount());
        CProjectPrompts::Current().ShowMessage(KmlFile::kTitle, left);
    }
    browser.ShowFileWrittenMessage();
    return 1;
}

int CQuovaleApp::ExportLandXml() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    auto* design = doc ? dynamic_cast<LXDocQV*>(doc->GetLXDocBase()) : nullptr;
    if (!design) return 0;
    CFileBrowse browser;
    browser.SetHelpPage(L"LandXML_Export.htm");
    const CString path = browse(browser, kTextExportLandXml, kSaveAskingOverwrite, L"LandXML (*.xml)|*.xml||",
                                L"*.xml", projectFolder());
    if (path.IsEmpty()) return 0;
    // The survey is rebuilt from the raw file for every export.
    design->NewHexSurvey();
    CRawReplayServices::Current().ReplayHeXML();
    if (!design->SaveFile(path, 0, 1, 1, 0, 0, 0)) return 0;
    browser.ShowFileWrittenMessage();
    return 1;
}

void CQuovaleApp::AppendCogoHistory(const wchar_t* text) {
    const CString folder = projectFolder();
    if (folder.IsEmpty() || !text) return;
    const auto host = DeviceRoot::ToHost((folder + kCogoHistory).GetString());
    if (!host) return;
    std::ofstream out(*host, std::ios::binary | std::ios::app);
    if (!out) return;
    out << CString(text).utf8() << "\r\n";
}
