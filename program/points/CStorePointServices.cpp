#include "program/points/CStorePointServices.h"

#include "platform/system/SystemTime.h"
#include "program/points/CCoordAv_CollectionManager.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CPntNames.h"

namespace {

CStorePointServices* installed = nullptr;

} // namespace

CStorePointServices& CStorePointServices::Current() {
    static CStorePointServices defaults;
    return installed ? *installed : defaults;
}

void CStorePointServices::Install(CStorePointServices* services) {
    installed = services;
}

int CStorePointServices::ValidatePointId(const CString& id, int* errorCode, CString* errorText) {
    if (!id.IsEmpty() && id.GetLength() <= 32) return 1;
    if (errorCode) *errorCode = 1;
    return 0;
}

CString CStorePointServices::GetNextFreeId(const CString& id) {
    CString next = id;
    CPntNames names;
    for (int guard = 0; guard < 100000 && PointExists(next); ++guard)
        names.IncrementName(next, 1);
    return next;
}

// Without the application's note dialog the note is asked for as one line of text.
int CStorePointServices::EditNote(const CString& id, CString& note) {
    CPrompt prompt(id);
    if (prompt.AskText(CString(L"Note"), note, 0) != 1) return 0;
    note = prompt.GetInputText();
    return 1;
}

int CStorePointServices::FindGnssRecord(const CString& id, double* pdop, int* satellites, CString* solution) {
    CTDSRaw* raw = GetRawFile();
    if (!raw) return 0;
    raw->SetSoughtGnssPoint(id);
    if (raw->ReplayFile(CTDSRaw::ReplayStatistics) != 1) return 0;
    return raw->GetSoughtGnssStats(solution, satellites, pdop);
}

CCoordAv_CollectionManager& CStorePointServices::GetCoordAvManager() {
    static CCoordAv_CollectionManager collection;
    return collection;
}

CSurveyUtility& CStorePointServices::Utility() {
    CQVBaseApp* app = CQVBaseApp::Current();
    if (auto* project = app ? dynamic_cast<CSurveyUtility*>(app->UtilBase()) : nullptr) return *project;
    static CSurveyUtility defaults;
    return defaults;
}

CString CStorePointServices::GetTimeStamp() {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    return FormatText(L"%04d-%02d-%02dT%02d:%02d:%02d", int(t.wYear), int(t.wMonth), int(t.wDay),
                      int(t.wHour), int(t.wMinute), int(t.wSecond));
}
