/*
 * Serves callers that store points with data from the open project, the application's settings,
 * the antenna profiles, the feature tables and the measurement controller. Point requests fetch
 * the open store anew each time; with no project open, id checks and free ids fall back to the
 * base class, and the others give 0, null or an empty string. Two things outlast a call: the note
 * settings kept in the object, and the collection waiting for a picked point. That collection is
 * held in a static from PickPointToAverage until EndPointPick clears it, and the frame's pick
 * callback reaches it there.
 */
#include "program/app/AppStorePointServices.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"

#include "platform/framework/CWinApp.h"
#include "program/app/AppFeatureTables.h"
#include "program/app/CNoteDlg.h"
#include "program/app/CPntEditAdvanced.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/gnss/CGPSConfig.h"
#include "program/points/CCoordAv_CollectionManager.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/projectmodel/ProjectServices.h"
#include "program/settings/CSettingsXML.h"
#include "program/ui/CFrameNeighbourServices.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CWriteNotice.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CTextFile.h"
#include "shared-library/computation/TscStat.h"
#include "shared-library/model/CgPoint.h"

#include <memory>

namespace {

// Feature-list lines are short; this bounds what one read takes.
constexpr int kFeatureLineLength = 1024;

constexpr UINT kPickToAverage = 16244;

CgPointsQV* openGroup() {
    CSvPnts* store = CQuovaleDoc::OpenPoints();
    return store ? store->GetPointGroup() : nullptr;
}

// The pick tool's callback takes no context: the collection waiting for the pick is kept here.
CCoordAv_CollectionManager*& pickingCollection() {
    // Handed out by reference, so one accessor reads, sets and clears it. The pointer does not own
    // the collection.
    static CCoordAv_CollectionManager* collection = nullptr;
    return collection;
}

// A pick that arrives when no collection is waiting is dropped.
void deliverPick(int code, CgPoint* point) {
    if (CCoordAv_CollectionManager* collection = pickingCollection()) collection->OnPointPicked(code, point);
}

} // namespace

// Both outputs are optional and are written only when the store rejects the id. The code is then 0
// if the store reports no error of its own, and the text stays as the caller left it.
int AppStorePointServices::ValidatePointId(const CString& id, int* errorCode, CString* errorText) {
    CSvPnts* store = CQuovaleDoc::OpenPoints();
    if (!store) return CStorePointServices::ValidatePointId(id, errorCode, errorText);
    if (store->ValidatePointId(id.GetString()) == 1) return 1;
    CString message, detail;
    int code = 0;
    // The detail is appended after a space: message "Bad id" with detail "p1" gives "Bad id p1",
    // and an empty detail gives just "Bad id".
    if (store->GetLastError(&message, &detail, nullptr, &code) && errorText)
        *errorText = detail.IsEmpty() ? message : message + L" " + detail;
    if (errorCode) *errorCode = code;
    return 0;
}

int AppStorePointServices::PointExists(const CString& id) {
    CSvPnts* store = CQuovaleDoc::OpenPoints();
    return store ? store->PointExists(id, CgPointCollectionQV::kByIdSettings) : 0;
}

// By the id settings, as the store looks ids up: a case-insensitive project finds "p1" as "P1".
CgPoint* AppStorePointServices::GetStoredPoint(const CString& id) {
    CgPointsQV* group = openGroup();
    CgPoint* point = nullptr;
    if (!group || id.IsEmpty() || !group->GetPointMap().Lookup(id, point, CgPointCollectionQV::kByIdSettings))
        return nullptr;
    return point;
}

int AppStorePointServices::GetCount() {
    CSvPnts* store = CQuovaleDoc::OpenPoints();
    return store ? store->GetCount() : 0;
}

CString AppStorePointServices::GetNextFreeId(const CString& id) {
    CSvPnts* store = CQuovaleDoc::OpenPoints();
    return store ? store->GetNextFreeId(id) : CStorePointServices::GetNextFreeId(id);
}

int AppStorePointServices::StorePoint(Pnt& point, int updateExisting, const StoreAttributes& attributes,
                                      int lineCommand) {
    CSvPnts* store = CQuovaleDoc::OpenPoints();
    // The comparison binds before the && and the conditional comes last, so both a missing store
    // and any result other than 1 give 0. Options not named here keep the defaults of the store's
    // option type.
    return store && store->StorePoint(&point, {.overwrite = updateExisting,
                                               .role = attributes.role,
                                               .dtm = attributes.dtmAttribute,
                                               .surveyType = attributes.surveyType,
                                               .zone = attributes.zoneNumber,
                                               .lineCommand = lineCommand,
                                               .mode = CgPointCollectionQV::kByIdSettings}) == 1
               ? 1
               : 0;
}

// The group takes the tolerance first, ahead of the coordinates.
CgPoint* AppStorePointServices::FindPointNear(double north, double east, double elevation, double tolerance) {
    CgPointsQV* group = openGroup();
    return group ? group->FindNearestPointAt(tolerance, north, east, elevation, 1) : nullptr;
}

// Keys are compared with case, and an unknown key gives an empty string, which the caller cannot
// tell from an empty setting.
CString AppStorePointServices::GetTextSetting(const CString& key) {
    if (key == L"PointIDRangeMin") return app_.Settings().pointIdMin;
    if (key == L"PointIDRangeMax") return app_.Settings().pointIdMax;
    if (key == L"BsDesc") return app_.Settings().backsightDesc;
    return CString();
}

// The fallback serves only unknown keys; a known key returns its setting even when that is 0.
int AppStorePointServices::GetIntSetting(const CString& key, int fallback) {
    if (key == L"PromptNewDesc") return app_.Settings().promptNewDesc;
    // The step between automatic point ids, which the trilateration's new points take as well.
    if (key == L"PointIDInterval") return int(app_.Settings().pointIdInterval);
    return fallback;
}

void AppStorePointServices::SetAlphaNumericIds(int on, int caseSensitive) {
    app_.SetAlphaNumericID(on);
    app_.SetAlphaNumericCaseSens(caseSensitive);
}

int AppStorePointServices::GetLineCommand() {
    return app_.GetLineCommand();
}

void AppStorePointServices::SetLineCommand(int command) {
    app_.SetLineCommand(command);
}

CString AppStorePointServices::GetCurrentCode() {
    return app_.GetCurrentCode();
}

void AppStorePointServices::SetCurrentCode(const CString& code) {
    app_.SetCurrentCode(code);
}

FeatureControl* AppStorePointServices::GetCurrentFeature() {
    return app_.GetCurrentFeature();
}

// Reads the project's feature file from the top until the code is found or the code section ends.
// The comparison ignores case. An empty code is turned away first, so a blank line in the file can
// never count as a match.
int AppStorePointServices::IsFeatureListCode(const CString& code) {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    const CString path = doc ? doc->GetProjectFiles().GetFeatureFile(1) : CString();
    if (code.IsEmpty() || path.IsEmpty()) return 0;
    std::unique_ptr<CTextFile> file = CTextFile::Open(path.GetString(), L"r");
    // The code lines come first, "CODE,description,..."; the attribute tables follow from "$F".
    CString line;
    // A file that did not open skips the loop and gives 0. A blank line does not end the loop, as
    // its first character is an empty string and not "$".
    while (file && file->ReadLine(line, kFeatureLineLength) && line.Left(1) != L"$") {
        // For the line " tree ,Oak" the comma is at 6, so the first six characters are taken and
        // trimmed to "tree", which matches the code "TREE". A line without a comma is a code as a
        // whole.
        const int comma = line.Find(L',');
        CString listed = comma < 0 ? line : line.Left(comma);
        if (listed.Trim().CompareNoCase(code) == 0) return 1;
    }
    return 0;
}

// The job record belongs to the measurement controller; without one there is nothing to set.
void AppStorePointServices::SetLastFigureNumber(int number) {
    if (TscStat* job = app_.GetState()) job->figureNum = number;
}

// The dialog works on a point, so a temporary one carries the id and note in. Cancel leaves the
// caller's note and the kept settings unchanged.
int AppStorePointServices::EditNote(const CString& id, CString& note) {
    Pnt point;
    point.idTxt = id;
    point.note = note;
    CNoteDlg dialog(AfxGetMainWnd());
    dialog.SetKeepNote(keepNote_);
    dialog.SetPoint(&point);
    if (dialog.DoModal() != IDOK) return 0;
    note = dialog.GetNote();
    keepNote_ = dialog.GetKeepNote();
    // The text is remembered only while the keep option is on; confirming with it off clears what
    // an earlier call kept.
    note_ = keepNote_ ? note : CString();
    return 1;
}

// The fields are filled before DoModal, because the dialog loads its controls from them as it
// opens. The caller's attributes change only on OK.
int AppStorePointServices::EditAdvanced(const CString& timeStamp, StoreAttributes& attributes) {
    CPntEditAdvanced dialog(AfxGetMainWnd());
    dialog.SetTimeStamp(timeStamp);
    dialog.m_role = attributes.role;
    dialog.m_dtmAttribute = attributes.dtmAttribute;
    dialog.m_surveyType = attributes.surveyType;
    dialog.m_pointGeometry = attributes.pointGeometry;
    dialog.m_zoneNumber = attributes.zoneNumber;
    if (dialog.DoModal() != IDOK) return 0;
    // The braces assign by position, so this order must follow the declaration order of
    // StoreAttributes.
    attributes = {dialog.m_role, dialog.m_dtmAttribute, dialog.m_surveyType, dialog.m_pointGeometry,
                  dialog.m_zoneNumber};
    return 1;
}

CString AppStorePointServices::GetNextPointId() {
    CSvPnts* store = CQuovaleDoc::OpenPoints();
    return store ? CPointIdServices::Current().GetNextPointId(*store) : CString();
}

void AppStorePointServices::SetNextPointId(const CString& id) {
    CPointIdServices::Current().SetNextPointId(id);
}

int AppStorePointServices::IsReceiverActive() {
    return CFrameNeighbourServices::Current().IsReceiverActive();
}

// The height as measured, not reduced to the phase centre; TrueAntennaHeight does that step.
// Without profiles it is 0.
double AppStorePointServices::GetMeasuredAntennaHeight() {
    const CGPSConfig* profiles = app_.GetGPSConfig();
    return profiles ? profiles->CurrentProfile().antenna.height : 0.0;
}

double AppStorePointServices::TrueAntennaHeight(double measuredMetres) {
    CGPSConfig* profiles = app_.GetGPSConfig();
    // Starting from the measured value means that without profiles the height comes back
    // unreduced.
    double metres = measuredMetres;
    if (profiles) profiles->ReduceAntennaHeight(CGPSConfig::kHeightPhaseCentre, measuredMetres, metres);
    return metres;
}

void AppStorePointServices::StoreMeasuredAntennaHeight(double metres) {
    CGPSConfig* profiles = app_.GetGPSConfig();
    if (!profiles) return;
    // The height must be in the current profile before the profile is stored and published, or
    // both would carry the old value. The settings are saved last, once the profile has been
    // stored.
    profiles->CurrentProfile().antenna.height = metres;
    profiles->StoreCurrentProfile();
    profiles->PublishDriverProfile();
    CWriteNotice::SaveSettings(*app_.GetSettingsXML());
}

CTDSRaw* AppStorePointServices::GetRawFile() {
    // Without an open point store the raw file is withheld, even if the application has one.
    return CQuovaleDoc::OpenPoints() ? app_.GetRawFile() : nullptr;
}

CCoordAv_CollectionManager& AppStorePointServices::GetCoordAvManager() {
    return app_.GetCoordAvManager();
}

// The stored point nearest the measurement is offered first.
void AppStorePointServices::PickPointToAverage(CCoordAv_CollectionManager& collection) {
    CMainFrame* frame = CMainFrame::Instance();
    if (!frame) return;
    CString nearest;
    CSvPnts* store = CQuovaleDoc::OpenPoints();
    // Without a pending measurement or a store, the id stays empty and the tool opens with no
    // point suggested.
    if (const CSaveRawHelper* pending = collection.GetPendingRawHelper(); pending && store) {
        const Pnt& measured = pending->GetPnt();
        if (CgPoint* point = store->FindNearestPoint(measured.north, measured.east, CString(), 0, 0))
            nearest = point->getName();
    }
    // Set before the tool starts, so that a pick finds its collection from the first moment. The
    // collection must stay alive until EndPointPick.
    pickingCollection() = &collection;
    frame->ActivateSelectPointTool(1, CLoadStr(kPickToAverage).GetString(), nearest.GetString(), &deliverPick,
                                   1, nullptr, 1);
}

void AppStorePointServices::EndPointPick(int picked) {
    // Cleared before the frame is checked, so the pointer is dropped even when there is no frame,
    // and a later callback cannot reach a collection that may be gone.
    pickingCollection() = nullptr;
    CMainFrame* frame = CMainFrame::Instance();
    if (!frame) return;
    // Only a pick that ended without a point clears the frame's tool state, and this happens
    // before the tool is closed.
    if (!picked) frame->ClearToolState();
    frame->ActivateSelectPointTool(0, nullptr, nullptr, nullptr, 0, nullptr, 0);
}

int AppStorePointServices::IsDistoMode() {
    T2* driver = app_.GetT2();
    return driver ? driver->IsDistoMode() : 0;
}

void AppStorePointServices::EditGisAttributes(const CString& id, const CString& code, int existing) {
    if (AppFeatureTables* tables = app_.GetFeatureTables()) tables->EditPointAttributes(id, code, existing);
}

// 0 covers both a missing tables object and tables that are not loaded.
int AppStorePointServices::HasAttributeTables() {
    AppFeatureTables* tables = app_.GetFeatureTables();
    return tables ? tables->TablesLoaded() : 0;
}

void AppStorePointServices::CommitPendingAttributes(const CString& id) {
    if (AppFeatureTables* tables = app_.GetFeatureTables()) tables->CommitPointAttributes(id);
}

void AppStorePointServices::ResetPendingAttributes() {
    if (AppFeatureTables* tables = app_.GetFeatureTables()) tables->ResetPointAttributes();
}

// Needs the driver for the reduction and the controller for the set-up; if either is missing, the
// result is 0 and the point is untouched.
int AppStorePointServices::ReduceObservation(const Shot& shot, Pnt& point) {
    T2* driver = app_.GetT2();
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    if (!driver || !controller) return 0;
    // The reduction runs on a copy of the set-up, so it cannot alter the controller's own. The
    // driver gets a pointer to this local, which is valid only during the call.
    const COrientate setup = controller->CopySetup();
    return driver->ReduceObservation(shot, &point, 0, &setup);
}
