/*
 * Connects the import and export formats to the open project. Two small adapters stand between
 * them and the point store: StoredPoints lets a writer find and walk points, and ImportedPoints
 * lets a reader add them. Most formats follow the same path: get the current document, wrap its
 * points in an adapter on the stack, then run a writer, reader or dialog that uses the adapter
 * during the call. The remaining methods answer the exporters' questions about encoding, job name,
 * raw file and coordinate system from the application and the document.
 */
#include "program/app/AppExchangeServices.h"

#include "program/app/AppFeatureTables.h"
#include "program/app/CPntAverageReport.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/exchange/ascii/CAsciiOutEngine.h"
#include "program/exchange/ascii/CAsciiOutFormat.h"
#include "program/exchange/ascii/CAsciiOutSpec.h"
#include "program/exchange/ascii/CAsciiOutSpecDlg.h"
#include "program/exchange/coords/CDlgImportXYZ.h"
#include "program/exchange/coords/CImportPoints.h"
#include "program/exchange/cr5/CExportCR5.h"
#include "program/exchange/dxfexport/CDlgExportDXF.h"
#include "program/exchange/fbk/CExportFbk.h"
#include "program/exchange/gnssreport/CExportGnssReport.h"
#include "program/exchange/kml/KmlFile.h"
#include "program/exchange/sima/SimaFile.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/raw/CTDSRaw.h"
#include "program/settings/CSettingsXML.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CProjectPromptServices.h"

namespace {

// The point store as the exports read it.
class StoredPoints : public CExportPoints {
public:
    // The store is borrowed and may be null; the adapter then finds no point and visits none, so
    // an export can still run without points.
    explicit StoredPoints(CSvPnts* store) : store_(store) {}
    CgPoint* FindPoint(const CString& id) const override {
        return store_ ? store_->FindPoint(id.GetString()) : nullptr;
    }
    void ForEachPoint(const std::function<void(CgPoint&)>& visit) const override {
        CgPointsQV* group = store_ ? store_->GetPointGroup() : nullptr;
        // The map's key is ignored and the visitor gets the point by reference, so it works on the
        // stored object and not on a copy.
        if (group) group->GetPointMap().ForEach([&](const CString&, CgPoint* point) { visit(*point); });
    }

private:
    CSvPnts* store_;
};

// The point store as the imports fill it.
class ImportedPoints : public CImportPoints {
public:
    // Takes a reference, unlike StoredPoints: an import needs a store to write to, so callers test
    // for one before they build this.
    explicit ImportedPoints(CSvPnts& store) : store_(store) {}
    int StorePoint(Pnt& pnt, int overwrite, int role, int dtm) override {
        // Only a result of exactly 1 counts as stored; any other value, such as 2 or -1, is
        // reported to the importer as 0. The surface update is switched off for each imported
        // point.
        return store_.StorePoint(&pnt,
                                 {.overwrite = overwrite, .updateSurface = 0, .role = role, .dtm = dtm}) == 1
                   ? 1
                   : 0;
    }
    CgPoint* GetPoint(const CString& id) const override { return store_.GetPoint(id); }
    CString GetNextFreeId(const CString& start) const override { return store_.GetNextFreeId(start); }

private:
    CSvPnts& store_;
};

CAsciiOutFormatCollection* storedFormats(CSettingsXML& settings) {
    // The settings hand out a more general type, so the cast gives null when nothing is stored or
    // when the object is of another class. EditAsciiOutSpec tests for this.
    return dynamic_cast<CAsciiOutFormatCollection*>(settings.GetAsciiOutFormats());
}

CAsciiOutSpec* storedSpec(CSettingsXML& settings) {
    return dynamic_cast<CAsciiOutSpec*>(settings.GetAsciiOutSpec());
}

} // namespace

// Edits copies of the stored formats and choices, and writes them back only after OK. Cancel, or a
// missing stored object, returns 0 and leaves both the settings and outputFormat untouched.
int AppExchangeServices::EditAsciiOutSpec(CSettingsXML& settings, CString* outputFormat) {
    CAsciiOutFormatCollection* formats = storedFormats(settings);
    CAsciiOutSpec* spec = storedSpec(settings);
    if (!formats || !spec) return 0;
    CAsciiOutFormatCollection workingFormats(&settings);
    workingFormats = *formats;
    // Built on the working formats, not the stored ones, so workingFormats has to be declared
    // first and thereby outlives it.
    CAsciiOutSpec working(&workingFormats);
    working.CopyValuesFrom(*spec);
    CAsciiOutSpecDlg dialog(AfxGetMainWnd());
    dialog.Init(working, &workingFormats);
    if (dialog.DoModal() != IDOK) return 0;
    // The dialog's choices reach the working spec only here, so this has to come before the copy
    // back to the stored one.
    dialog.Apply(&working, nullptr);
    *formats = workingFormats;
    spec->CopyValuesFrom(working);
    // The caller may pass null when it has no use for the chosen format.
    if (outputFormat) *outputFormat = working.GetOutputFormat();
    return 1;
}

int AppExchangeServices::ExportAscii(CSettingsXML& settings, const CString& path, const CString& rawFile,
                                     CSvPnts* points, CProgressWnd* progress, CString* result,
                                     CString* error) {
    const StoredPoints store(points);
    CAsciiOutEngine engine;
    // The stored spec is passed on unchecked and can be null, as can the point store inside the
    // adapter; the engine's own result goes straight back to the caller.
    return engine.Export(path, rawFile, storedSpec(settings), &store, result, error, progress);
}

int AppExchangeServices::ExportReport(const CString& path, const CString& heading, int option) {
    // Option 1 gives the point average report, and every other value gives the GNSS report. The
    // last argument of Export differs as well, 1 for the first and 0 for the second.
    if (option == 1) {
        CPntAverageReport report;
        return report.Export(path, heading, 1);
    }
    CExportGnssReport report;
    return report.Export(path, heading, 0);
}

// Needs an open document with a point store, otherwise it returns 0 without showing the dialog.
// The adapter is declared before the dialog that points to it, so it is destroyed after it.
int AppExchangeServices::ImportAscii(const CString& folder) {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    CSvPnts* store = doc ? doc->GetPoints() : nullptr;
    if (!store) return 0;
    ImportedPoints points(*store);
    CDlgImportXYZ dialog;
    dialog.SetFolder(folder);
    dialog.SetTargets(&points, app_.GetRawFile(), app_.GetEngine());
    // The point table is written once at the end instead of after every point.
    CgPointsQV* group = store->GetPointGroup();
    // Immediate writing has to be switched on again after the dialog, whichever button closed it;
    // otherwise later changes to the point table would stay unwritten. That is why the result is
    // kept in a variable and not returned directly.
    if (group) group->SetFlushImmediate(0);
    const INT_PTR result = dialog.DoModal();
    if (group) group->SetFlushImmediate(1);
    return result == IDOK ? 1 : 0;
}

int AppExchangeServices::ImportSima(const CString& path) {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    CSvPnts* store = doc ? doc->GetPoints() : nullptr;
    // Having no store gives -1 here, where ImportAscii gives 0, so a caller must not treat the two
    // results alike.
    if (!store) return -1;
    ImportedPoints points(*store);
    SimaFile sima;
    return sima.Import(path, points, CTDSRaw::utility().GetCoordOrder());
}

int AppExchangeServices::ExportSima(const CString& path, const CString& projectFile, CString* error) {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    if (!doc) return 0;
    // True unless the check answers exactly 1, that is, unless all point ids are numeric. The user
    // is then told before the file is written, with no choice to stop, and the same flag tells the
    // writer.
    const bool numbered = KmlFile().AreAllPointIdsNumeric() != 1;
    if (numbered)
        CProjectPromptServices::Current().ShowMessage(SimaFile::kExportTitle, SimaFile::kNumberedMessage);
    const StoredPoints store(doc->GetPoints());
    SimaFile sima;
    return sima.Export(path, projectFile, store, CTDSRaw::utility().GetCoordOrder(), GetProjectCoordSys(),
                       numbered, error);
}

int AppExchangeServices::ExportDxf(const CString& folder) {
    CDlgExportDXF dialog;
    dialog.SetFolder(folder);
    // The dialog is given just the starting folder; 1 means it was closed with OK.
    return dialog.DoModal() == IDOK ? 1 : 0;
}

int AppExchangeServices::ExportFbk(const CString& path, const CString& projectFile) {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    if (!doc) return 0;
    const StoredPoints store(doc->GetPoints());
    CExportFbk writer;
    return writer.Export(path, projectFile, &store, doc->GetFiguresBase());
}

int AppExchangeServices::ExportCr5(CSvPnts* points, const CString& path, int indexed, CString* error) {
    // Works on the points handed in, not on those of the current document, although the job name
    // written with them does come from that document.
    if (!points) return 0;
    const StoredPoints store(points);
    const CExportCR5 writer;
    const CString job = GetJobName();
    // A non-zero indexed selects the full form and 0 the compact one; both take the same
    // arguments.
    return indexed ? writer.ExportFull(&store, path, job, error)
                   : writer.ExportCompact(&store, path, job, error);
}

int AppExchangeServices::GetEncodingType() {
    return app_.Settings().encodingType;
}

void AppExchangeServices::SetEncodingType(int value) {
    // Writes to the application's own settings, so the next GetEncodingType returns the new value.
    app_.Settings().encodingType = value;
}

int AppExchangeServices::GetTextEncoding() {
    return int(app_.GetEncoding());
}

CString AppExchangeServices::GetJobName() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    // The job name is the document's project file as it stands, or an empty string without a
    // document.
    return doc ? doc->GetProjectFile() : CString();
}

CTDSRaw* AppExchangeServices::GetRawFile() {
    return app_.GetRawFile();
}

CString AppExchangeServices::GetProjectCoordSys() {
    return app_.GetProjectCoordSys(nullptr);
}

int AppExchangeServices::ExportShapefiles(int shapeType, int message) {
    AppFeatureTables* tables = app_.GetFeatureTables();
    // Without a feature tables object nothing is exported and the result is 0.
    return tables ? tables->ExportShapefiles(shapeType, message) : 0;
}
