#include "program/app/CSvPnts.h"

#include "outside/plsurface/SurfaceLibrary.h"
#include "platform/kits/CGridCtrl.h"
#include "platform/kits/CProgressWnd.h"
#include "platform/system/DeviceRoot.h"
#include "program/app/CInstrumentServices.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/calibration/CTransform.h"
#include "program/calibration/CalibrationResult.h"
#include "program/drawing/CMapServices.h"
#include "program/points/CCoordAv_CollectionManager.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/projectmodel/ProjectServices.h"
#include "program/projectmodel/SurfaceQV.h"
#include "program/raw/CTDSRaw.h"
#include "program/roads/CSurfaceMgrDlg.h"
#include "program/ui/CProjectPromptServices.h"
#include "program/ui/CWriteNotice.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CQVBaseDoc.h"
#include "shared-library/computation/CPntNames.h"
#include "shared-library/computation/CProjectFiles.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/TextFunctions.h"
#include "shared-library/model/CCgPointDB.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/FeatureControl.h"

#include <filesystem>
#include <limits>
#include <memory>

namespace {
constexpr int kMaxIdLength = 32;
constexpr UINT kTextTableTitle = 27589;
constexpr UINT kTextTableNotOpen = 29592;
constexpr UINT kTextPointNotWritten = 29593;
constexpr UINT kTextIdNotHeld = 29567;
constexpr int kFeatureLeftOutOfSurfaces = 1;
constexpr int kDtmNotInSurface = 2;
constexpr UINT kTextDeleteTitle = 23839;
constexpr UINT kTextUndoTitle = 25088;
constexpr UINT kTextUndoEmpty = 25089;
constexpr UINT kTextUndoAsk = 25091;
constexpr UINT kTextCalibrateTitle = 25100;
constexpr UINT kTextCalibrateCount = 25101;
constexpr UINT kTextCalibrateNote = 25102;
constexpr UINT kTextCalibratedOne = 25103;
constexpr UINT kTextCalibratedMany = 25104;
constexpr UINT kTextCalibratedNone = 25105;
constexpr UINT kTextCalibratedTitle = 25106;
constexpr UINT kTextOccupiedTitle = 25119;
constexpr UINT kTextOccupiedQuestion = 25120;

// The answer holds for the program's run: -1 not asked, 1 skip occupied positions, 0 store them.
int g_skipOccupied = -1;

int messageText(int code) {
    switch (code) {
    case 1:
        return 15081;
    case 2:
        return 15082;
    case 4:
        return 15083;
    case 5:
        return 15084;
    case 6:
        return 15085;
    case 7:
        return 15086;
    case 8:
        return 15087;
    case 10:
        return 15088;
    case 11:
        return 15089;
    case 12:
        return 15090;
    case 13:
        return 15091;
    case 14:
        return 15092;
    case 15:
        return 15093;
    case 16:
        return 15094;
    case 17:
        return 15095;
    case 18:
        return 16201;
    default:
        return 15096;
    }
}

long idInterval() {
    CQuovaleApp* app = CQuovaleApp::Current();
    const long step = app ? app->Settings().pointIdInterval : 1;
    return step > 0 ? step : 1;
}

CString projectFolder() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    return doc ? doc->GetProjectFolder() : CString();
}

// An id the point table cannot hold as it is (too long, a character outside its code page, a
// blank at either end) would be acknowledged, then read back otherwise or not found after a
// reload: it is not stored at all, and told with its reason, once for each reason an action
// meets.
bool refuseUnheldId(const CString& id) {
    const CString why = CCgPointDB::IdFaultText(CCgPointDB::CheckId(id));
    if (why.IsEmpty()) return false;
    CWriteNotice::Tell(CLoadStr(kTextTableTitle), FormatText(CLoadStr(kTextIdNotHeld).GetString(), why));
    return true;
}
} // namespace

CSvPnts::CSvPnts() = default;

CSvPnts::~CSvPnts() {
    SetPointGroup(nullptr);
}

int CSvPnts::setError(int code, const CString& id) {
    lastError_ = code;
    errorId_ = id;
    return 0;
}

int CSvPnts::ValidatePointId(const wchar_t* id) {
    if (!id || !*id) return 0;
    const CString text = id;
    CQVBaseApp* app = CQVBaseApp::Current();
    const int alphanumeric = app ? app->GetAlphaNumericID() : 0;
    if (!alphanumeric && !str_isIntStr(id)) return setError(kNotNumeric, text);
    if (text.GetLength() > kMaxIdLength) return setError(kTooLong, text);
    if (!CProjectFiles::IsAsciiOnly(text)) return setError(kNotAscii, text);
    return 1;
}

int CSvPnts::GetLastError(CString* message, CString* detail, CString* third, int* code) {
    for (CString* text : {message, detail, third})
        if (text) text->Empty();
    if (code) *code = lastError_;
    if (lastError_ == kNoError) return 0;
    if (detail) detail->Format(L"\"%ls\"", errorId_.GetString());
    if (message) *message = CLoadStr(UINT(messageText(lastError_)));
    if (detail && lastError_ >= 4 && lastError_ <= 8) *detail = errorDetail_;
    lastError_ = kNoError;
    errorId_.Empty();
    errorDetail_.Empty();
    return 1;
}

int CSvPnts::IsInList(const CString& id, const CString& low, const CString& high) {
    return CPntNames::IsInList(id, low, high);
}

int CSvPnts::StorePoint(Pnt* pnt, const StoreOptions& options) {
    if (!pnt || !group_ || refuseUnheldId(pnt->GetIdTxt())) return 0;
    const int mode = options.mode;
    int role = options.role;
    int dtm = options.dtm;
    CgPoint* point = nullptr;
    std::unique_ptr<CgPoint> created;
    bool codeChanged = false;
    if (!group_->GetPointMap().Lookup(pnt->GetIdTxt(), point, mode)) {
        created = std::make_unique<CgPoint>(group_.get());
        point = created.get();
        point->setName(pnt->GetIdTxt());
        pnt->cgPoint = nullptr;
        point->Init(pnt, 1);
    } else {
        if (options.overwrite != 1) return 0;
        if (role == 0) role = point->getRole();
        if (dtm == 0) dtm = point->getDTMAttribute();
        codeChanged = point->getCode() != pnt->GetDesc();
        point->Init(pnt, 0);
    }
    const bool dtmChanged = point->getDTMAttribute() != dtm;
    point->setRole(role);
    point->setDTMAttribute(dtm);
    point->setPntSurv(options.surveyType);
    // The line command decides the geometry.
    const int line = options.lineCommand;
    point->setPointGeometry(line == kCurveStart || line == kCurveEnd ? 2 : 1);
    if (options.zone > 0) point->setZoneNumber(UINT(options.zone));

    // A new point is tried even after a refusal: a card that was full may have room again.
    if (group_->StorePoint(point, 0, mode) != 1) {
        addRefused_ = 1;
        if (created) pnt->cgPoint = nullptr;
        tellRefusal();
        return 0;
    }
    // The group's id map owns a new point from here on.
    const bool added = created != nullptr;
    created.release();
    addRefused_ = 0;
    pnt->cgPoint = point;
    if (options.remember == 1) pushRecent(point->getName());
    if (role == 2) CStakeServices::Current().AddToStakingList(*point);
    if (options.updateSurface == 1 && (added || dtmChanged || codeChanged)) refreshSurface(*point, added);
    return 1;
}

void CSvPnts::ResetOccupiedAnswer() {
    g_skipOccupied = -1;
}

int CSvPnts::StoreAtNextId(Pnt* pnt, const CString* note) {
    if (!pnt || !group_) return 0;
    Pnt occupant;
    if (group_->FindPointAtPosition(pnt->east, pnt->north, pnt->elev, &occupant)) {
        if (g_skipOccupied < 0)
            g_skipOccupied = CProjectPromptServices::Current().AskYesNo(CLoadStr(kTextOccupiedTitle),
                                                                        CLoadStr(kTextOccupiedQuestion));
        if (g_skipOccupied == 1) return 1;
    }
    pnt->cgPoint = nullptr;
    CPointIdServices& ids = CPointIdServices::Current();
    pnt->SetIdTxt(ids.GetNextPointId(*this), nullptr);
    if (note) pnt->SetNote(*note, nullptr);
    if (StorePoint(pnt, {}) != 1) {
        CString message, detail;
        if (GetLastError(&message, &detail, nullptr, nullptr))
            CProjectPromptServices::Current().ShowMessage(CLoadStr(kTextTableTitle), message + L" " + detail);
        return 0;
    }
    ids.SetNextPointId(pnt->GetIdTxt());
    return 1;
}

void CSvPnts::CalibrateSelectedPoints(CGridCtrl& grid) {
    CQuovaleApp* app = CQuovaleApp::Current();
    CTransform* calibration = app ? app->GetTransform() : nullptr;
    if (!group_ || !calibration) return;
    CTDSRaw* raw = app->GetRawFile();
    const int rows = grid.GetRowCount();
    CProgressWnd progress(nullptr, CLoadStr(kTextCalibrateTitle));
    CWriteNotice::Batch failures;
    progress.SetRange(0, rows > 1 ? rows - 1 : 1, 1);
    CString text;
    text.Format(CLoadStr(kTextCalibrateCount).GetString(), rows);
    progress.SetText(text);
    if (raw) raw->WriteNote(CLoadStr(kTextCalibrateNote));
    int count = 0;
    for (int row = 1; row < rows; ++row) {
        progress.StepIt();
        progress.PeekAndPump(FALSE);
        if (grid.IsCellSelected(row, 1)) count += calibrateRow(row, *calibration, raw);
    }
    progress.Hide();
    CStakeServices::Current().ClearStationSetup();
    CFeatureCodeServices::Current().RedrawFigures();
    CString result;
    if (count == 1)
        result = CLoadStr(kTextCalibratedOne);
    else if (count > 1)
        result.Format(CLoadStr(kTextCalibratedMany).GetString(), count);
    else
        result = CLoadStr(kTextCalibratedNone);
    CProjectPromptServices::Current().ShowMessage(CLoadStr(kTextCalibratedTitle), result);
}

// 1 when the row's point was calibrated and written back.
int CSvPnts::calibrateRow(int row, CTransform& transform, CTDSRaw* raw) {
    CCgPointDB& table = group_->GetTable();
    if (table.RecGoto(group_->SortedRecordNumber(row)) != 1) return 0;
    CgPoint record(group_.get());
    table.RecGet(&record);
    CgPoint* point = nullptr;
    if (!group_->GetPointMap().Lookup(record.getName(), point, CgPointCollectionQV::kExact)) return 0;
    double east = point->getEasting(), north = point->getNorthing(), elevation = point->getElevation();
    // A calibration that cannot act leaves the point as it was.
    if (transform.TransformPoint(east, north, elevation) != calibration::kDone) return 0;
    point->setEasting(east);
    point->setNorthing(north);
    point->setElevation(elevation);
    if (group_->UpdatePoint(point) != 1) return 0;
    if (raw) {
        Pnt pnt;
        point->getPnt(&pnt);
        raw->WriteAddPoint(pnt);
    }
    point->DrawCoord();
    return 1;
}

// Through the write notices: the points an action or an import fails to store give one message.
void CSvPnts::tellRefusal() const {
    CWriteNotice::Tell(CLoadStr(kTextTableTitle),
                       CLoadStr(group_->IsTableOpen() ? kTextPointNotWritten : kTextTableNotOpen));
}

// The application's current surface while it is built and this store is the application's.
SurfaceQV* CSvPnts::builtCurrentSurface() const {
    CQuovaleApp* app = CQuovaleApp::Current();
    if (!app || !group_ || app->GetPointsBase() != this || app->GetCurrentSurface().IsEmpty()) return nullptr;
    for (SurfaceQV* surface : CSurfaceMgrDlg::BuiltSurfaces())
        if (CString::FromUtf8(surface->getNameChar()) == app->GetCurrentSurface()) return surface;
    return nullptr;
}

// A new point joins the built surface where it stands; a point whose code or surface use changed
// rebuilds it. Points without elevation and those the current feature leaves out do not join.
void CSvPnts::refreshSurface(const CgPoint& point, bool added) {
    SurfaceQV* surface = builtCurrentSurface();
    if (!surface) return;
    if (!added) {
        RebuildCurrentSurface();
        return;
    }
    const FeatureControl* feature = CQuovaleApp::Current()->GetCurrentFeature();
    if (feature && feature->GetDTMFlag() == kFeatureLeftOutOfSurfaces) return;
    if (point.getElevation() <= UNDEFINED_VALUE || point.getDTMAttribute() == kDtmNotInSurface) return;
    qsAddPntToSurface(surface->getNameChar(), point.getEasting(), point.getNorthing(), point.getElevation());
    surface->Draw();
    CMapServices::Current().Redraw();
}

void CSvPnts::RebuildCurrentSurface() {
    if (SurfaceQV* surface = builtCurrentSurface()) surface->UpdateDisplay(1, AfxGetMainWnd());
}

void CSvPnts::pushRecent(const CString& id) {
    if (id.IsEmpty()) return;
    for (int i = kRecentIds - 1; i > 0; --i)
        recent_[std::size_t(i)] = recent_[std::size_t(i - 1)];
    recent_[0] = id;
}

void CSvPnts::ClearRecentIds() {
    for (CString& id : recent_)
        id.Empty();
}

CgPoint* CSvPnts::GetPoint(const CString& id) const {
    if (id.IsEmpty() || !group_) return nullptr;
    CgPoint* point = nullptr;
    group_->GetPointMap().Lookup(id, point, CgPointCollectionQV::kExact);
    return point;
}

CgPoint* CSvPnts::FindPoint(const wchar_t* id) const {
    return id ? GetPoint(CString(id)) : nullptr;
}

int CSvPnts::GetPnt(Pnt* pnt, const CString& id) const {
    CgPoint* point = GetPoint(id);
    if (!point || !pnt) return 0;
    point->getPnt(pnt);
    return 1;
}

int CSvPnts::PointExists(const CString& id, int mode) const {
    CgPoint* point = nullptr;
    return group_ && group_->GetPointMap().Lookup(id, point, mode) ? 1 : 0;
}

CString CSvPnts::GetNextFreeId(const CString& start) const {
    CString id = start;
    const CPntNames names;
    const long step = idInterval();
    for (int tries = 0; tries <= GetCount(); ++tries) {
        if (!PointExists(id, CgPointCollectionQV::kByIdSettings)) return id;
        names.IncrementName(id, step);
    }
    return CString();
}

int CSvPnts::GetCount() const {
    return group_ ? int(group_->GetPointMap().GetCount()) : 0;
}

CgPoint* CSvPnts::GetFirstPoint() const {
    if (!group_ || group_->GetTable().RecFirst() != 1) return nullptr;
    CgPoint record;
    group_->GetTable().RecGet(&record);
    return GetPoint(record.getName());
}

CgPoint* CSvPnts::GetLastPoint() const {
    if (!group_ || group_->GetTable().RecLast() != 1) return nullptr;
    CgPoint record;
    group_->GetTable().RecGet(&record);
    return GetPoint(record.getName());
}

int CSvPnts::walk(Pnt* pnt, bool forward) const {
    if (!pnt || !group_) return 0;
    CCgPointDB& table = group_->GetTable();
    if (pnt->GetIdTxt().IsEmpty()) {
        CgPoint* first = GetFirstPoint();
        if (!first) return 0;
        first->getPnt(pnt);
        return 1;
    }
    CgPoint* current = GetPoint(pnt->GetIdTxt());
    if (!current || !table.RecFind(current->getName(), nullptr)) return 0;
    if ((forward ? table.RecNext() : table.RecPrev()) != 1) return 0;
    CgPoint record;
    table.RecGet(&record);
    CgPoint* point = GetPoint(record.getName());
    if (!point) return 0;
    point->getPnt(pnt);
    pnt->flag = 1;
    return 1;
}

int CSvPnts::GetNextPoint(Pnt* pnt) const {
    return walk(pnt, true);
}
int CSvPnts::GetPrevPoint(Pnt* pnt) const {
    return walk(pnt, false);
}

int CSvPnts::RenamePoint(const CString& oldId, const CString& newId) {
    if (!group_ || PointExists(newId, CgPointCollectionQV::kExact) || refuseUnheldId(newId)) return 0;
    CgPoint* point = GetPoint(oldId);
    if (!point) return 0;
    if (!group_->RenamePointRecord(point, newId)) return 0;
    CFeatureCodeServices::Current().RenamePointInFigures(oldId, newId, *point);
    group_->GetPointMap().RemoveKey(oldId);
    group_->GetPointMap().SetAt(newId, point);
    return 1;
}

int CSvPnts::DeletePoint(CgPoint* point, int confirm) {
    if (!point || !group_) return 0;
    const CString id = point->getName();
    CStakeServices& stake = CStakeServices::Current();
    const int occupied = stake.IsOccupiedPoint(id);
    const int backsight = stake.IsBacksightPoint(id);
    if (confirm == 1 && (occupied || backsight)) {
        const bool coded = !point->getCode().IsEmpty();
        const UINT text = backsight ? (coded ? 15304 : 15303) : (coded ? 15302 : 15301);
        CString question;
        if (coded)
            question.Format(CLoadStr(text).GetString(), id.GetString(), point->getCode().GetString());
        else
            question.Format(CLoadStr(text).GetString(), id.GetString());
        if (CProjectPromptServices::Current().AskYesNo(CLoadStr(kTextDeleteTitle), question) != 1) return 0;
    }
    if (occupied || backsight) stake.ClearStationSetup();
    const CString folder = projectFolder();
    CFeatureCodeServices::Current().DeletePointFromFigures(id);
    // An averager holds its point and must not outlive it.
    if (CQuovaleApp* app = CQuovaleApp::Current()) app->GetCoordAvManager().RemoveForPoint(point);
    group_->DeletePoint(point);
    RebuildCurrentSurface();
    if (!folder.IsEmpty()) {
        for (const CString& file :
             {CPointMediaServices::Current().VoiceNotePath(folder, id), folder + id + L".jpg"}) {
            std::error_code ignored;
            if (const auto path = DeviceRoot::ToHost(file.GetString()))
                std::filesystem::remove(*path, ignored);
        }
    }
    return 1;
}

void CSvPnts::UndoLastPoint() {
    CProjectPromptServices& prompts = CProjectPromptServices::Current();
    if (recent_[0].IsEmpty()) {
        prompts.ShowMessage(CLoadStr(kTextUndoTitle), CLoadStr(kTextUndoEmpty));
        return;
    }
    CString question;
    question.Format(CLoadStr(kTextUndoAsk).GetString(), recent_[0].GetString());
    if (prompts.AskYesNo(CLoadStr(kTextUndoTitle), question) != 1) return;
    if (CgPoint* point = GetPoint(recent_[0])) {
        CRawReplayServices::Current().WriteDeletePoint(recent_[0]);
        DeletePoint(point, 0);
    }
    for (int i = 0; i < kRecentIds - 1; ++i)
        recent_[std::size_t(i)] = recent_[std::size_t(i + 1)];
    recent_[kRecentIds - 1].Empty();
}

CgPoint* CSvPnts::FindNearestPoint(double north, double east, const CString& exclude, int role,
                                   int skipStaked) const {
    if (!group_) return nullptr;
    CgPoint probe;
    probe.setNorthing(north);
    probe.setEasting(east);
    probe.setElevation(0.0);
    CgPoint* best = nullptr;
    double bestDistance = std::numeric_limits<double>::max();
    CStakeServices& setup = CStakeServices::Current();
    CQuovaleApp* app = CQuovaleApp::Current();
    // The occupied point is never the nearest while the total station stands on it.
    const bool standing = app && CInstrumentServices::Current().IsConnected(int(app->GetInstType()));
    group_->GetPointMap().ForEach([&](const CString& id, CgPoint* point) {
        if (id == exclude) return;
        if (standing && setup.IsOccupiedPoint(id)) return;
        if (role != 0 && point->getRole() != role) return;
        if (skipStaked && (point->getRole() == 3 || point->getRole() == 8)) return;
        const double distance = point->Distance(&probe, 0);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = point;
        }
    });
    return best;
}

void CSvPnts::SetPointGroup(CgPointsQV* group) {
    group_.reset(group);
    addRefused_ = 0;
}
