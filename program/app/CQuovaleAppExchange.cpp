// The exchange menus' imports and exports, and the COGO history file.
#include "program/app/CQuovaleApp.h"

#include "platform/framework/WaitCursor.h"
#include "platform/kits/CProgressWnd.h"
#include "platform/system/DeviceRoot.h"
#include "program/app/CExchangeServices.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CQuovaleView.h"
#include "program/cogo/CDlgResults.h"
#include "program/exchange/dxfexport/CDxfExportSettings.h"
#include "program/exchange/kml/KmlFile.h"
#include "program/exchange/shapefile/CImportShape.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/projectmodel/ProjectServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/settings/CSettingsXML.h"
#include "program/ui/CFileBrowse.h"
#include "program/ui/CProjectPromptServices.h"
#include "program/ui/CWriteNotice.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CProjectFiles.h"

#include <fstream>
#include <functional>

namespace {

// Text numbers that CLoadStr turns into wording at run time; the two messages at the end of this
// block are spelled out here instead.
constexpr UINT kTextImportShapefile = 15596;
constexpr UINT kTextExportKml = 16354;
constexpr UINT kTextExportLandXml = 22011;
constexpr UINT kTextAsciiFile = 16054;
constexpr UINT kTextAsciiExport = 16055;
constexpr UINT kTextImportSima = 16327;
constexpr UINT kTextExportSima = 16328;
constexpr UINT kTextExportSdr = 22050;
constexpr UINT kTextExportFbk = 22013;
constexpr UINT kTextExportCr5 = 16355;
constexpr UINT kTextSurveyReport = 16377;
constexpr UINT kTextAverageReport = 16519;
constexpr UINT kTextCogoHistory = 22024;
// Browser modes for FileQuestion::flags: the imports that browse in this file pass this one, the
// exports the next.
constexpr UINT kOpenExisting = 2;
constexpr UINT kSaveAskingOverwrite = 20;
// Joined to the project folder by both AppendCogoHistory and ShowCogoHistory, so the writer and
// the viewer meet in the same file.
constexpr const wchar_t* kCogoHistory = L"CogoCalcs.txt";
// The Parts give these no text of the language library.
constexpr const wchar_t* kNotWritten = L"The file was not written.";
constexpr const wchar_t* kNotOpened = L"The file could not be opened.";

// What the file browser asks: its title, help page, mode and the two filter parts.
struct FileQuestion {
    CString title;
    // May be null, and browse then sets no help page.
    const wchar_t* help;
    UINT flags;
    // The list the browser shows, as label|pattern pairs closed by a double bar. The bare patterns
    // follow in their own field, and browse hands the two to SetFilter in the opposite order,
    // patterns first.
    const wchar_t* description;
    CString patterns;
};

// Empty when there is no current document. The history functions join a file name to this without
// adding a separator, so a non-empty result has to bring its own trailing one.
CString projectFolder() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    return doc ? doc->GetProjectFiles().GetProjectFile(1) : CString();
}

// Start folder of the imports, where the exports start in projectFolder; also empty without a
// document.
CString dataFolder() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    return doc ? doc->GetProjectFiles().GetDataPath() : CString();
}

// The chosen file, empty when the browser was cancelled.
CString browse(CFileBrowse& browser, const FileQuestion& question, const CString& folder) {
    browser.SetTitle(question.title);
    if (question.help) browser.SetHelpPage(question.help);
    browser.SetFlags(question.flags);
    browser.SetFilter(question.patterns, question.description);
    browser.SetInitialDir(folder);
    // Cancelling is reported as an empty path, so each caller tests IsEmpty before it touches a
    // file.
    if (browser.DoModal() != IDOK) return CString();
    return browser.GetPathName();
}

// Asks for the file to write in the project folder and writes it (1 when written, else an error
// text or none). The browser names the written file; a file that was not written is told instead.
// 0 when the browser was cancelled, else 1.
int exportFile(const FileQuestion& question, const std::function<int(const CString&, CString*)>& write) {
    CFileBrowse browser;
    // The browser object outlives this call because the same instance reports the written file
    // further down.
    const CString path = browse(browser, question, projectFolder());
    if (path.IsEmpty()) return 0;
    CString error;
    // Exactly 1 counts as written; 0, a negative number or another code leads to the error
    // message. Writers that leave error empty, as the SDR, fieldbook and report ones do, get
    // kNotWritten.
    if (write(path, &error) == 1)
        browser.ShowFileWrittenMessage();
    else
        CProjectPromptServices::Current().ShowMessage(question.title,
                                                      error.IsEmpty() ? CString(kNotWritten) : error);
    // Also reached after a failed write: the result says that the user went through with the
    // command, not that a file exists.
    return 1;
}

} // namespace

int CQuovaleApp::ImportAscii() {
    // Folds the service's result to 1 or 0, so any code other than 1 reads as not imported.
    const int imported = CExchangeServices::Current().ImportAscii(dataFolder()) == 1 ? 1 : 0;
    CQuovaleView* view = CQuovaleView::Instance();
    // Done whatever the import returned, but only while both views exist, since the command can
    // run without a drawing.
    if (view && GetNDCView()) view->ShowProject();
    return imported;
}

int CQuovaleApp::ExportAscii() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    if (!doc) return 0;
    CExchangeServices& exchange = CExchangeServices::Current();
    // A reference to the application's own settings object, so the edits made in the next dialog
    // act on it directly and the export further down reads the same values.
    CSettingsXML& settings = *GetSettingsXML();
    CString format;
    // Leaving the format dialog without a result of 1 ends the command before anything is saved or
    // browsed for.
    if (exchange.EditAsciiOutSpec(settings, &format) != 1) return 0;
    // The edited formats are kept even when no file is chosen next.
    CWriteNotice::SaveSettings(settings);
    // Our browser gives a typed name the first pattern's extension: that is the chosen filter.
    const bool cst = format == L"CST";
    CFileBrowse browser;
    // The index counts from 1 in the filter list below: text is 1, CSV 2 and CST 3. A format of
    // "CST" therefore gives index 3 and puts *.cst first in the patterns; any other format gives
    // index 1 with *.txt first. The two choices have to stay in step.
    browser.SetFilterIndex(cst ? 3 : 1);
    const CString path =
        browse(browser,
               {CLoadStr(kTextAsciiFile), nullptr, kSaveAskingOverwrite,
                L"Text Files (*.txt)|*.txt|CSV Files (*.csv)|*.csv |CST Export (*.cst)|*.cst||",
                cst ? L"*.cst,*.txt,*.csv" : L"*.txt,*.csv,*.cst"},
               projectFolder());
    if (path.IsEmpty()) return 0;
    // Created after the path is known, so a cancelled browser never brings up a progress window.
    CProgressWnd progress(AfxGetMainWnd(), CLoadStr(kTextAsciiExport));
    progress.ShowCancelButton(TRUE);
    CString result, error;
    const int written = exchange.ExportAscii(settings, path, doc->GetProjectFiles().GetRawFile(1),
                                             doc->GetPoints(), &progress, &result, &error);
    // Hidden before the message box so that the two are not on screen together.
    progress.Hide();
    // The service fills two texts; result is shown for a return of exactly 1, error for anything
    // else.
    CProjectPromptServices::Current().ShowMessage(CLoadStr(kTextAsciiExport), written == 1 ? result : error);
    // Like exportFile, this returns 1 for a failed export too; 0 means no document, or a cancelled
    // format dialog or browser.
    return 1;
}

int CQuovaleApp::ImportSima() {
    CFileBrowse browser;
    const CString title = CLoadStr(kTextImportSima);
    const CString path =
        browse(browser, {title, nullptr, kOpenExisting, L"SIMA (*.sim)|*.sim||", L"*.sim"}, dataFolder());
    if (path.IsEmpty()) return 0;
    const int count = CExchangeServices::Current().ImportSima(path);
    CString text;
    // A negative count stands for a file that could not be opened. Zero is a valid count and reads
    // "0 data successfully imported."
    if (count < 0)
        text = kNotOpened;
    else
        text.Format(L"%d data successfully imported.", count);
    CProjectPromptServices::Current().ShowMessage(title, text);
    return 1;
}

int CQuovaleApp::ExportSima() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    if (!doc) return 0;
    // The lambda captures doc by value, a plain pointer tested above; exportFile calls it before
    // returning, so it is not kept beyond this command.
    return exportFile(
        {CLoadStr(kTextExportSima), nullptr, kSaveAskingOverwrite, L"SIMA (*.sim)|*.sim||", L"*.sim"},
        [doc](const CString& path, CString* error) {
            return CExchangeServices::Current().ExportSima(path, doc->GetProjectFile(), error);
        });
}

int CQuovaleApp::ExportSdr() {
    return exportFile({CLoadStr(kTextExportSdr), L"SDR_File_Export.htm", kSaveAskingOverwrite,
                       L" SDR (*.sdr)|*.sdr||", L"*.sdr"},
                      [this](const CString& path, CString*) {
                          // The file is produced by replaying the raw data through the SDR33
                          // writer, hence the raw file and not the document is the source. The
                          // unnamed error parameter stays unfilled.
                          return GetRawFile()->ReplayFile(CTDSRaw::ReplaySdr33, path);
                      });
}

int CQuovaleApp::ExportFbk() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    if (!doc) return 0;
    return exportFile({CLoadStr(kTextExportFbk), L"FBK_Export.htm", kSaveAskingOverwrite,
                       L"Fieldbook (*.fbk)|*.fbk||", L"*.fbk"},
                      [doc](const CString& path, CString*) {
                          // Takes no error text, so a failure shows the general message from
                          // exportFile.
                          return CExchangeServices::Current().ExportFbk(path, doc->GetProjectFile());
                      });
}

int CQuovaleApp::ExportCr5Sequential() {
    return exportCr5(0);
}

int CQuovaleApp::ExportCr5Indexed() {
    return exportCr5(1);
}

// Shared by both CR5 commands, which differ only in the flag handed on to the service: 0 for
// sequential, 1 for indexed. The dialog title, help page and file type are the same for both.
int CQuovaleApp::exportCr5(int indexed) {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    if (!doc) return 0;
    return exportFile({CLoadStr(kTextExportCr5), L"CR5_File_Export.htm", kSaveAskingOverwrite,
                       L" CR5 (*.cr5)|*.cr5||", L"*.cr5"},
                      [doc, indexed](const CString& path, CString* error) {
                          return CExchangeServices::Current().ExportCr5(doc->GetPoints(), path, indexed,
                                                                        error);
                      });
}

int CQuovaleApp::ExportSurveyReport() {
    return exportReport(L"Export Survey Report", kTextSurveyReport, 0);
}

int CQuovaleApp::ExportAverageReport() {
    return exportReport(L"Export Average Point Report", kTextAverageReport, 1);
}

// The browser title is the fixed text given by the caller, while heading is a text number, loaded
// inside the lambda once a path was chosen. The option selects the report: 0 for the survey
// report, 1 for the average point report.
int CQuovaleApp::exportReport(const wchar_t* title, UINT heading, int option) {
    return exportFile({title, nullptr, kSaveAskingOverwrite, L" HTML (*.html)|*.html||", L"*.html"},
                      [heading, option](const CString& path, CString*) {
                          return CExchangeServices::Current().ExportReport(path, CLoadStr(heading), option);
                      });
}

// Builds a separate object from the application settings; changes to it take effect when it is
// passed to SetDxfExportSettings.
CDxfExportSettings CQuovaleApp::GetDxfExportSettings() const {
    return CDxfExportSettings::From(settings_);
}

// Writes into settings_ in memory; no save to disk is made here.
void CQuovaleApp::SetDxfExportSettings(const CDxfExportSettings& settings) {
    settings.To(settings_);
}

int CQuovaleApp::ExportDxf() {
    // Passes only the start folder, unlike the exports that browse for a path here first.
    return CExchangeServices::Current().ExportDxf(projectFolder()) == 1 ? 1 : 0;
}

int CQuovaleApp::ExportShapefiles() {
    // Shows the busy cursor until the function returns, which covers both exports.
    CWaitCursor wait;
    CExchangeServices& exchange = CExchangeServices::Current();
    exchange.ExportShapefiles(11, 0);
    exchange.ExportShapefiles(13, 1);
    return 1;
}

int CQuovaleApp::ImportShapefile() {
    CFileBrowse browser;
    const CString title = CLoadStr(kTextImportShapefile);
    const CString path = browse(
        browser, {title, nullptr, kOpenExisting, L"Shapefile (*.shp)|*.shp||", L"*.shp"}, dataFolder());
    if (path.IsEmpty()) return 0;
    // Declared after the browser has closed, so the busy cursor covers the import and not the
    // user's file choice.
    CWaitCursor wait;
    CProgressWnd progress(AfxGetMainWnd(), title);
    progress.ShowCancelButton(TRUE);
    CString result, error;
    CImportShape import;
    const int imported = import.Import(path, &result, &error, &progress);
    progress.Hide();
    // Any nonzero return selects the result text here, where the ASCII export requires exactly 1.
    CProjectPromptServices::Current().ShowMessage(title, imported ? result : error);
    return 1;
}

int CQuovaleApp::ExportKml() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    if (!doc) return 0;
    CFileBrowse browser;
    const CString path = browse(
        browser, {CLoadStr(kTextExportKml), nullptr, kSaveAskingOverwrite, L"KML (*.kml)|*.kml||", L"*.kml"},
        projectFolder());
    if (path.IsEmpty()) return 0;
    KmlFile kml;
    kml.Export(path, doc->GetProjectFiles().GetProjectFile(0));
    // Tells the user how many points are absent from the file, before the message naming it; with
    // a count of 0 this box is left out.
    if (kml.GetSkippedCount() > 0) {
        CString left;
        left.Format(L"%d points without a position were left out.", kml.GetSkippedCount());
        CProjectPromptServices::Current().ShowMessage(KmlFile::kTitle, left);
    }
    browser.ShowFileWrittenMessage();
    return 1;
}

int CQuovaleApp::ExportLandXml() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    // The cast gives null for a document of another type, and the test below handles that together
    // with no document at all.
    auto* design = doc ? dynamic_cast<LXDocQV*>(doc->GetLXDocBase()) : nullptr;
    if (!design) return 0;
    CFileBrowse browser;
    const CString path = browse(browser,
                                {CLoadStr(kTextExportLandXml), L"LandXML_Export.htm", kSaveAskingOverwrite,
                                 L"LandXML (*.xml)|*.xml||", L"*.xml"},
                                projectFolder());
    if (path.IsEmpty()) return 0;
    // The survey is rebuilt from the raw file for every export.
    design->NewHexSurvey();
    // Must run between NewHexSurvey and SaveFile: the replay fills the survey just created, and
    // saving earlier would write it without the raw data.
    CRawReplayServices::Current().ReplayHeXML();
    // A failed save returns 0, the same as a cancelled browser, so the caller cannot tell the two
    // apart.
    if (!design->SaveFile(path, 0, 1, 1, 0, 0, 0)) return 0;
    browser.ShowFileWrittenMessage();
    return 1;
}

// Adds one entry and closes the file again when the stream goes out of scope. Without a project
// folder, or with null text, nothing is written.
void CQuovaleApp::AppendCogoHistory(const wchar_t* text) {
    const CString folder = projectFolder();
    if (folder.IsEmpty() || !text) return;
    // The history path is a device path; ToHost maps it to one the standard stream can open, and
    // an empty result ends the call.
    const auto host = DeviceRoot::ToHost((folder + kCogoHistory).GetString());
    if (!host) return;
    // Append mode keeps earlier entries and creates a missing file. Binary mode keeps the line end
    // below as the two bytes written; text mode on Windows would expand the line feed and give a
    // doubled carriage return.
    std::ofstream out(*host, std::ios::binary | std::ios::app);
    if (!out) return;
    out << CString(text).utf8() << "\r\n";
}

void CQuovaleApp::ShowCogoHistory(const CString& title) {
    const CString folder = projectFolder();
    CDlgResults results;
    // Without a project the dialog still opens, just with no file set.
    if (!folder.IsEmpty()) results.SetFile(folder + kCogoHistory);
    // An empty title falls back to the standard heading from the language library.
    results.SetTitle(title.IsEmpty() ? CString(CLoadStr(kTextCogoHistory)) : title);
    results.SetHelpPage(L"COGO_History.htm");
    results.DoModal();
}
