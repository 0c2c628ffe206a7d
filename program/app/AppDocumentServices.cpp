/*
 * Answers the map's and the project objects' questions by looking up the application or the
 * current document at the time of the call; the application reference is the only thing stored.
 * Methods that go through CQuovaleDoc::Current test it for null first and fall back to 0, null or
 * an empty string, so they can be called with no document open.
 */
#include "program/app/AppDocumentServices.h"

#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/points/CFigures.h"
#include "program/points/CSaveRawHelper.h"

AppDocumentServices::AppDocumentServices(CQuovaleApp& app) : app_(app) {
    CMapAppServices::Install(this);
    CProjectAppServices::Install(this);
}

AppDocumentServices::~AppDocumentServices() {
    // Each interface is reset only if this object is still the one installed, so a service that
    // was installed later is left in place.
    if (&CMapAppServices::Current() == this) CMapAppServices::Install(nullptr);
    if (&CProjectAppServices::Current() == this) CProjectAppServices::Install(nullptr);
}

int AppDocumentServices::IsReady() {
    return app_.IsReady();
}

void AppDocumentServices::SetReady(int ready) {
    app_.SetStarted(ready);
}

MapSettings AppDocumentServices::GetMapSettings() {
    const ProgramSettings& s = app_.Settings();
    // Filled by position, so the order here must match the order of the members of MapSettings.
    return {s.mapColour, s.mapPointSelect, s.mapLineSelect, s.mapDxfSelect, s.mapToolbar};
}

UINT AppDocumentServices::GetInstrumentType() {
    return app_.GetInstType();
}

void AppDocumentServices::ShowSettings(int page) {
    app_.ShowSettingsDlg(page);
}

CProjectPointStore* AppDocumentServices::GetPoints() {
    return CQuovaleDoc::CurrentPoints();
}

int AppDocumentServices::IsProjectOpen() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    return doc ? doc->IsProjectOpen() : 0;
}

CString AppDocumentServices::GetProjectFolder() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    // A document alone is not enough: when no project is open in it, the folder is an empty string
    // too.
    return doc && doc->IsProjectOpen() ? doc->GetProjectFolder() : CString();
}

CString AppDocumentServices::GetUserXmlPath() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    return doc && doc->IsProjectOpen() ? doc->GetUserXmlPath(1) : CString();
}

AlignmentQV* AppDocumentServices::GetCurrentAlignment() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    // Unlike the folder, the alignment is given without asking whether a project is open.
    return doc ? doc->GetCurrentAlignment() : nullptr;
}

void AppDocumentServices::SetCurrentAlignment(AlignmentQV* alignment) {
    if (CQuovaleDoc* doc = CQuovaleDoc::Current()) doc->SetCurrentAlignment(alignment);
}

CFigures* AppDocumentServices::GetFigures() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    // The document hands out the base type. The cast gives null both when there are no figures and
    // when they are of another class, so callers need just one null test.
    return doc ? dynamic_cast<CFigures*>(doc->GetFiguresBase()) : nullptr;
}

int AppDocumentServices::HasAttributeTables() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    return doc ? doc->HasAttributeTables() : 0;
}

CTDSRaw* AppDocumentServices::GetRawFile() {
    return app_.GetRawFile();
}

int AppDocumentServices::StorePointWithAverage(Pnt& point) {
    // Only the point itself is supplied; the remaining arguments go in as null, 0 or an empty
    // string.
    return app_.StorePointWithAverage(nullptr, &point, 0, nullptr, nullptr, CString());
}

void AppDocumentServices::FollowProgressText(CProgressWnd& window) {
    app_.FollowProgressText(window);
}

int AppDocumentServices::CheckFreeMemory(double requiredKB, int showMessage) {
    return app_.CheckFreeMemory(requiredKB, showMessage);
}

SurfaceDisplaySettings AppDocumentServices::GetSurfaceSettings() {
    const ProgramSettings& s = app_.Settings();
    // Filled by position as well, so a member added to SurfaceDisplaySettings has to be matched
    // here.
    return {s.surfaceColours, s.surfacePreserveTin};
}
