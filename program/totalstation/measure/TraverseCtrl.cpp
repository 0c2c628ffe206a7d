/*
 * Turns observations into stored points and raw records, and keeps the set-up and the next point
 * id they depend on. StoreSideshot stores a shot at once, while StoreObservation goes through a
 * dialog or averaging and passes a stored or cancelled result on to RecordObservation. Both reduce
 * the shot with a copy of the set-up taken under the lock, so a single store works with one set-up
 * from start to end. Records of running offsets go to the raw file before the record of the shot
 * they belong to. Driver and raw file can be null and are tested before use.
 */
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/measure/CLineMeasurement.h"
#include "shared-library/computation/AngleConstants.h"

#include "program/points/CStorePointServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/CSaveRawHelperKinds.h"
#include "program/totalstation/measure/CTraverseCtrlServices.h"
#include "program/totalstation/tools/CTapeDlg.h"
#include "program/totalstation/tools/CTravDefineDlg.h"
#include "program/totalstation/tools/CTrilaterationDlg.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CPntNames.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/FeatureControl.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

enum Text : UINT {
    kTextManualDistanceNote = 25985,
    kTextOutOfRange = 25986,
    kTextOutOfRangeTitle = 25987,
    kTextNotOrientedTitle = 25989,
    kTextAskSetup = 25990,
    kTextNotOriented = 25991,
};

constexpr int kRoleMeasured = 1;
constexpr int kLineStart = 2332;
constexpr int kLineContinue = 2333;
constexpr int kLineClose = 2334;
constexpr int kFlagsStore = 17;
constexpr int kFlagsStoreKeepName = 273;
// The group-code bar's measuring modes, the only ones that apply the running offsets.
constexpr int kBarGroupCodeFirst = 45;
constexpr int kBarGroupCodeLast = 47;
constexpr int kMetres = 1;
constexpr int kProjectUnit = 0;
constexpr double kAzimuthLineMetres = 20.0;
constexpr int kImageOccupied = 2866;
constexpr int kImageBacksight = 2867;
constexpr int kImageBacksightLegacy = 3188;

// Gives back a reference to the pointer itself, so the constructor, the destructor and ResetJob
// can assign through it.
TraverseCtrl*& registered() {
    static TraverseCtrl* controller = nullptr;
    return controller;
}

CTraverseCtrlServices& screens() {
    return CTraverseCtrlServices::Current();
}

CStorePointServices& store() {
    return CStorePointServices::Current();
}

T2* driver() {
    return CT2Services::Current().GetDriver();
}

int roleIcon(int role) {
    switch (role) {
    case 1:
        return 39;
    case 2:
        return 16;
    case 3:
        return 35;
    case 4:
        return 38;
    case 6:
        return 40;
    case 7:
        return 36;
    case 8:
        return 34;
    default:
        return -1;
    }
}

bool isGroupCodeMode(int barMode) {
    return barMode >= kBarGroupCodeFirst && barMode <= kBarGroupCodeLast;
}

bool isLineCommand(int command) {
    return command == kLineStart || command == kLineContinue || command == kLineClose;
}

// The second set of flags is the first with one more bit: 273 = 17 + 256.
int flagsFor(int kind) {
    return kind == TraverseCtrl::kKindVerticalAngleOffset || kind == TraverseCtrl::kKindPlanar
               ? kFlagsStoreKeepName
               : kFlagsStore;
}

// The first id from this one on that no point uses; empty when none is left.
CString freeIdFrom(const CString& id) {
    return store().PointExists(id) ? store().GetNextFreeId(id) : id;
}

// A missing or empty text gives no value, which lets the caller keep its present setting. Text
// that does not start with a number reads as 0.
std::optional<int> switchValue(const std::optional<CString>& text) {
    if (!text || text->IsEmpty()) return std::nullopt;
    return int(std::wcstol(text->GetString(), nullptr, 10));
}

// How far the azimuth line from the point reaches before it leaves the visible area; 0 when the
// area is unknown or the point is not strictly inside it.
double lengthToEdge(double east, double north, double azimuth) {
    double minE = 0, minN = 0, maxE = 0, maxN = 0;
    if (!screens().GetVisibleArea(minE, minN, maxE, maxN)) return 0.0;
    if (!(east > minE && east < maxE && north > minN && north < maxN)) return 0.0;
    const double a = azimuth * angles::kPi / 180.0;
    // The azimuth counts clockwise from north, so the sine is the share of each unit of length
    // that goes east and the cosine the share that goes north.
    const double s = std::sin(a), c = std::cos(a);
    double length = std::numeric_limits<double>::max();
    // Each direction component that is not practically zero limits the length by the edge it runs
    // towards, and the nearest edge wins. In an area from 0 to 100 both ways, a line from east 20,
    // north 30 at azimuth 30 meets the east edge after 80 / 0.5 = 160 and the north edge after 70
    // / 0.866 = 80.8, so 80.8 is returned. The 1e-12 margin keeps a line parallel to an edge from
    // being divided by almost zero; sine and cosine are never both that small, so at least one
    // limit applies.
    if (s > 1e-12) length = std::min(length, (maxE - east) / s);
    if (s < -1e-12) length = std::min(length, (minE - east) / s);
    if (c > 1e-12) length = std::min(length, (maxN - north) / c);
    if (c < -1e-12) length = std::min(length, (minN - north) / c);
    return length;
}

} // namespace

TraverseCtrl::TraverseCtrl() : m_status(std::make_unique<TscStat>()) {
    registered() = this;
    ResetSettings();
}

TraverseCtrl::~TraverseCtrl() {
    // Another controller may have registered itself since; its entry must survive the end of this
    // one.
    if (registered() == this) registered() = nullptr;
}

TraverseCtrl* TraverseCtrl::Registered() {
    return registered();
}

// Covers the options and the short-lived requests only. The set-up in force, the saved set-up and
// the status record stay as they are; ResetJob deals with the first and the last of these.
void TraverseCtrl::ResetSettings() {
    m_nextPointId.Empty();
    m_defaultMeasureMode = kMeasureThroughDialog;
    m_setup.m_circleMode = structOrientate::kCircleToZero;
    m_showUseLastSetup = 1;
    m_quickMeasureMode = 0;
    m_traverseReciprocate = 0;
    m_pickedPointHeld = 0;
    m_useAssistantOnOpen = 0;
    m_relockRequested = 0;
}

void TraverseCtrl::ResetJob() {
    m_status->InitStatus();
    {
        std::lock_guard hold(m_setupLock);
        m_current.Reset();
    }
    // Takes the registration back if another controller was created in the meantime, so that
    // Registered answers with the one whose job was just reset.
    registered() = this;
}

void TraverseCtrl::ReadOptions(const std::function<std::optional<CString>(const CString&)>& lookUp) {
    // The mode goes through its setter, so a number other than 1 or 2 leaves the present mode in
    // place.
    if (auto mode = switchValue(lookUp(L"DefaultMeasureMode"))) SetDefaultMeasureMode(*mode);
    // A new switch needs a row here, one in WriteOptions and a line in Option; the three lists are
    // kept by hand. Any non-zero number is stored as 1, so "5" reads as 1 and is written back as
    // "1".
    const std::pair<const wchar_t*, int*> switches[] = {{L"QuickMeasureMode", &m_quickMeasureMode},
                                                        {L"TraverseReciprocate", &m_traverseReciprocate},
                                                        {L"ShowUseLastSetup", &m_showUseLastSetup},
                                                        {L"UseAssistantOnOpen", &m_useAssistantOnOpen}};
    for (const auto& [key, option] : switches)
        if (auto value = switchValue(lookUp(key))) *option = *value != 0 ? 1 : 0;
}

void TraverseCtrl::WriteOptions(const std::function<void(const CString&, const CString&)>& write) const {
    const std::pair<const wchar_t*, int> values[] = {{L"DefaultMeasureMode", m_defaultMeasureMode},
                                                     {L"QuickMeasureMode", m_quickMeasureMode},
                                                     {L"TraverseReciprocate", m_traverseReciprocate},
                                                     {L"ShowUseLastSetup", m_showUseLastSetup},
                                                     {L"UseAssistantOnOpen", m_useAssistantOnOpen}};
    for (const auto& [key, value] : values)
        write(key, FormatText(L"%d", value));
}

// The pointer leads straight into this controller's member, so it must not be used after the
// controller is gone.
int* TraverseCtrl::Option(const CString& key) {
    if (key == L"DefaultMeasureMode") return &m_defaultMeasureMode;
    if (key == L"QuickMeasureMode") return &m_quickMeasureMode;
    if (key == L"TraverseReciprocate") return &m_traverseReciprocate;
    if (key == L"ShowUseLastSetup") return &m_showUseLastSetup;
    if (key == L"UseAssistantOnOpen") return &m_useAssistantOnOpen;
    return nullptr;
}

int TraverseCtrl::SetDefaultMeasureMode(int mode) {
    if (mode != kMeasureSideshot && mode != kMeasureThroughDialog) return 0;
    m_defaultMeasureMode = mode;
    return 1;
}

void TraverseCtrl::HoldPickedPoint(const Pnt& point) {
    m_pickedPnt = point;
    m_pickedPointHeld = 1;
}

void TraverseCtrl::PickPointInMap() {
    screens().PickPointInMap();
}

// The returned copy is complete before the guard releases the lock, so a thread never sees a
// set-up that SetSetup has half replaced.
COrientate TraverseCtrl::CopySetup() const {
    std::lock_guard hold(m_setupLock);
    return m_current;
}

void TraverseCtrl::SetSetup(const COrientate& setup) {
    std::lock_guard hold(m_setupLock);
    m_current = setup;
}

int TraverseCtrl::IsStationPoint(const CString& id) const {
    return m_current.IsStationPoint(id);
}

int TraverseCtrl::IsBacksightPoint(const CString& id) const {
    return m_current.IsBacksightPoint(id);
}

int TraverseCtrl::DetermineListIcon(CgPoint* point) {
    if (!point) return -1;
    // The marks of the set-up take precedence over the role icon, but only while the set-up is
    // complete and has both points. Points are matched by name, not by address, and the backsight
    // is tested first.
    if (m_current.IsComplete(1) == 1 && m_current.m_station && m_current.m_backsight) {
        if (point->getName() == m_current.m_backsight->getName()) return 11;
        if (point->getName() == m_current.m_station->getName()) return 10;
    }
    return roleIcon(point->getRole());
}

void TraverseCtrl::DrawOrientation(const COrientate* given) {
    if (!screens().HasMapView()) return;
    COrientate setup = given ? *given : CopySetup();
    SetupDrawing drawing;
    T2* t2 = driver();
    const Pnt* occupied = setup.GetStationPnt();
    // Without a connected driver or an occupied point the kind stays 0. DrawSetup is still called
    // below, so that an earlier drawing does not stay in the map.
    if (t2 && t2->IsConnected() == 1 && occupied) {
        drawing.occupiedEast = occupied->east;
        drawing.occupiedNorth = occupied->north;
        drawing.occupiedElevation = occupied->elev;
        if (const Pnt* backsight = setup.GetBacksightPnt()) {
            drawing.kind = 1;
            drawing.otherEast = backsight->east;
            drawing.otherNorth = backsight->north;
            drawing.otherElevation = backsight->elev;
            drawing.backsightImage = screens().UsesLegacyBitmaps() ? kImageBacksightLegacy : kImageBacksight;
        } else {
            CSurveyUtility& utility = CT2Services::Current().GetSurveyUtility();
            const double azimuth = utility.ApplyDirectionConvention(setup.m_backsightAzimuth);
            const double shortest = utility.ConvertLength(kAzimuthLineMetres, kMetres, kProjectUnit);
            // The line is never shorter than 20 m in project units. This also covers the 0 that
            // lengthToEdge gives for an unknown area or a point outside it; with the edge only 5 m
            // away the line runs on past it.
            const double length = std::max(lengthToEdge(occupied->east, occupied->north, azimuth), shortest);
            const double a = azimuth * angles::kPi / 180.0;
            drawing.kind = 2;
            drawing.otherEast = occupied->east + length * std::sin(a);
            drawing.otherNorth = occupied->north + length * std::cos(a);
            // There is no second point to take an elevation from, so the line is drawn level with
            // the occupied point.
            drawing.otherElevation = occupied->elev;
        }
    }
    screens().DrawSetup(drawing);
}

int TraverseCtrl::RequireOrientation(int informOnly) {
    const int type = CT2Services::Current().GetInstType();
    if (type == 4 || type == 16 || type == 32) return 1;
    T2* t2 = driver();
    // Any non-zero state of the driver is passed on as it is, so callers should test for non-zero
    // and not for 1.
    if (const int oriented = t2 ? t2->IsOriented() : 0) return oriented;
    CProjectPromptServices& prompts = CProjectPromptServices::Current();
    const CString title = CLoadStr(kTextNotOrientedTitle);
    if (informOnly == 1) {
        prompts.ShowMessage(title, CLoadStr(kTextNotOriented));
        return 0;
    }
    if (prompts.AskYesNo(title, CLoadStr(kTextAskSetup)) != 1) return 0;
    screens().SetupStation(0);
    // Agreeing to the set-up is not enough: the driver is asked again, and measuring may go on
    // only if it is oriented by the time SetupStation returns.
    return t2 ? t2->IsOriented() : 0;
}

void TraverseCtrl::SetNextPointId(CString id, int barCommand, int updateBar) {
    if (!id.IsEmpty() && store().ValidatePointId(id, nullptr, nullptr) != 1) id.Empty();
    if (id.IsEmpty()) id = m_nextPointId;
    if (id.IsEmpty()) id = store().GetTextSetting(L"PointIDRangeMin");
    // The check applies to whichever candidate was chosen above, so a caller can simply hand in
    // the id it has just stored: with 101 stored and 102 free, 102 becomes the next id.
    if (!id.IsEmpty() && store().PointExists(id)) id = store().GetNextFreeId(id);
    m_nextPointId = id;
    if (updateBar == 1) screens().ShowBarPointId(id, barCommand);
}

void TraverseCtrl::ResetNextPointId() {
    // Emptying the member first removes the fallback to the current id, so the search starts again
    // from "PointIDRangeMin".
    m_nextPointId.Empty();
    SetNextPointId(CString(), 0, 1);
}

int TraverseCtrl::storeLinework(const Pnt& point, const CString& code) {
    const int command = store().GetLineCommand();
    if (!isLineCommand(command)) return 0;
    const int groupCodes = screens().IsGroupCodeActive();
    const int figure = screens().AddToLinework(point, command, code, groupCodes);
    // A figure number of 0 leaves the status record and the active figure unchanged.
    if (figure > 0) {
        m_status->figureNum = figure;
        screens().SetActiveFigure(figure);
        if (groupCodes) screens().SetGroupFigure(figure);
    }
    // A close command serves one point only. It is turned into a start, so the next point begins a
    // new figure instead of closing again.
    if (command == kLineClose) store().SetLineCommand(kLineStart);
    return figure;
}

void TraverseCtrl::writeOffsets(int kind) {
    CTDSRaw* raw = store().GetRawFile();
    if (screens().HasRunningOffsets() != 1) return;
    // Only the group-code modes correct a shot by the running offsets; in any other mode the
    // status record holds no offsets of this shot, and records of them would move it again.
    if (!isGroupCodeMode(CMeasuringBarServices::Current().GetMeasureMode())) return;
    if (raw) raw->WriteOffsets(*m_status, kind);
    // One-shot offsets are used up here whether or not a raw file exists. The returns above leave
    // them switched on, because the shot was not corrected by them.
    if (screens().AreOffsetsOneShot() == 1) screens().SwitchOffsetsOff();
}

void TraverseCtrl::afterGroupCodeStore() {
    if (screens().IsGroupCodeActive()) screens().OnGroupPointStored();
}

int TraverseCtrl::StoreSideshot(const Shot& shot) {
    T2* t2 = driver();
    COrientate setup = CopySetup();
    Pnt point;
    if (!t2 || t2->ReduceObservation(shot, &point, 0, &setup) != 1) return 0;
    // The offered id may have been taken since it was offered (an import, another tool).
    point.SetIdTxt(freeIdFrom(GetNextPointId()), nullptr);
    const CString low = store().GetTextSetting(L"PointIDRangeMin");
    const CString high = store().GetTextSetting(L"PointIDRangeMax");
    // The search for a free id can run past the end of the range or find nothing. The shot is then
    // refused with a message before anything is stored or recorded.
    if (point.GetIdTxt().IsEmpty() || !CPntNames::IsInList(point.GetIdTxt(), low, high)) {
        CString message;
        message.Format(CString(CLoadStr(kTextOutOfRange)).GetString(), point.GetIdTxt(), low, high);
        CProjectPromptServices::Current().ShowSingleChoice(CLoadStr(kTextOutOfRangeTitle), message, CString(),
                                                           0);
        return 0;
    }
    const int groupCodes = screens().IsGroupCodeActive();
    // The same code is used for the point's description and for its linework, so it is fetched
    // once from the source that is active.
    const CString code = groupCodes ? screens().GetGroupCode() : store().GetCurrentCode();
    point.SetDesc(code, nullptr);
    const FeatureControl* feature = store().GetCurrentFeature();
    StoreAttributes attributes;
    attributes.role = kRoleMeasured;
    attributes.pointGeometry = feature && feature->BuildsLinework() ? 2 : 1;
    // Next id, linework and raw records follow only after a successful store, so a failure here
    // leaves all of them untouched.
    if (store().StorePoint(point, 0, attributes, store().GetLineCommand()) != 1) return 0;
    // This has to come after the store: only now does the id count as used, which makes the offer
    // move on to the next free one.
    SetNextPointId(point.GetIdTxt(), 0, 1);
    storeLinework(point, code);
    writeOffsets(kKindDistanceOffset);
    if (CTDSRaw* raw = store().GetRawFile()) {
        const Pnt* occupied = setup.GetStationPnt();
        // A set-up without an occupied point is recorded with a default point instead of dropping
        // the sideshot record.
        raw->WriteSideshot(occupied ? *occupied : Pnt(), point, shot, 0);
    }
    afterGroupCodeStore();
    return 1;
}

// The shot is taken by value because the dialogs get it by reference and can change it. The
// caller's shot stays as measured, and the changed copy is the one recorded.
int TraverseCtrl::StoreObservation(Shot shot, int kind, const CString& id, Pnt* stored, CgPoint** storedPoint,
                                   std::unique_ptr<CSaveRawHelper_TraverseCtrl> helper) {
    T2* t2 = driver();
    COrientate setup = CopySetup();
    Pnt point;
    if (!t2 || t2->ReduceObservation(shot, &point, 0, &setup) != 1) {
        screens().RefreshBar();
        return 0;
    }
    point.SetDesc(store().GetCurrentCode(), nullptr);
    point.SetIdTxt(id.IsEmpty() ? GetNextPointId() : id, nullptr);
    // Kept from before the dialog, so that RecordObservation can tell whether the user changed the
    // target height there.
    const double targetHeight = shot.targetHgt;
    int sideshot = 1;
    CgPoint* storedCgPoint = nullptr;
    int result = CTraverseCtrlServices::kCancelled;
    if (helper) {
        // The helper must receive its observation before the move below; afterwards this function
        // no longer owns it.
        helper->SetObservation(this, kind, shot, targetHeight);
        result = screens().StorePointWithAverage(std::move(helper), point, flagsFor(kind), shot, sideshot,
                                                 storedCgPoint);
    } else {
        result = screens().EditPoint(point, flagsFor(kind), shot, sideshot, storedCgPoint);
    }
    // An averaged observation, or any other result, writes no records here and leaves the caller's
    // output arguments unset.
    if (result == CTraverseCtrlServices::kStored || result == CTraverseCtrlServices::kCancelled) {
        const int notStored = result == CTraverseCtrlServices::kCancelled ? 1 : 0;
        // A cancelled observation is still recorded, as a sideshot marked not stored, whatever
        // choice the dialog left behind. That is why cancelling also ends in a return value of 1.
        if (notStored) sideshot = 1;
        if (!notStored) {
            if (stored) *stored = point;
            if (storedPoint) *storedPoint = storedCgPoint;
        }
        RecordObservation(kind, shot, targetHeight, point, sideshot, notStored);
        afterGroupCodeStore();
    }
    screens().RefreshBar();
    if (result == kAveraged) return kAveraged;
    return result == CTraverseCtrlServices::kStored || result == CTraverseCtrlServices::kCancelled ? 1 : 0;
}

int TraverseCtrl::RecordObservation(int kind, const Shot& shot, double targetHeight, const Pnt& point,
                                    int sideshot, int notStored) {
    // Kind and shot go into the status record first, because WriteOffsets is handed that record
    // further down.
    m_status->state = kind;
    m_status->lastShot = shot;
    CTDSRaw* raw = store().GetRawFile();
    switch (kind) {
    case kKindMultiSet:
        screens().HandSetShot(point);
        break;
    case kKindRightAngleOffset:
    case kKindVerticalAngleOffset:
    case kKindDistanceOffset:
    case kKindPlanar:
        if (raw) raw->WriteOffsets(*m_status, kind);
        break;
    case kKindManualDistance:
        if (raw) raw->WriteNote(CLoadStr(kTextManualDistanceNote));
        break;
    default:
        break;
    }
    // The running offsets are separate from the kind's own records above. They are added for every
    // kind, provided writeOffsets finds them on and the bar in a group-code mode.
    writeOffsets(kKindDistanceOffset);
    COrientate setup = CopySetup();
    const Pnt* occupiedPnt = setup.GetStationPnt();
    const Pnt occupied = occupiedPnt ? *occupiedPnt : Pnt();
    if (sideshot == 1) {
        if (raw) raw->WriteSideshot(occupied, point, shot, notStored);
    } else {
        if (raw) raw->WriteTraverse(occupied, point, shot, 1);
        // The status record holds a single leg, and each traverse shot overwrites the one before.
        // The heights, azimuth and backsight come from the set-up copy, so the leg keeps its
        // values when the set-up in force changes later.
        TravStat& leg = m_status->travStat;
        leg.instHgt = setup.m_instrumentHeight;
        leg.backAzimuth = setup.m_backsightAzimuth;
        leg.backShot = setup.m_backsightShot;
        const Pnt* backsight = setup.GetBacksightPnt();
        leg.backPnt = backsight ? *backsight : Pnt();
        leg.stationPnt = occupied;
        leg.forePnt = point;
        leg.foreShot = shot;
        // Closing points held from an earlier leg must not be carried over to the new one.
        leg.closePnt = Pnt();
        leg.closeBackPnt = Pnt();
    }
    int result = 0;
    T2* t2 = driver();
    // The exact comparison is enough, since an untouched height is a plain copy of the same
    // number. Only a changed height is sent on.
    if (t2 && targetHeight != shot.targetHgt) {
        CSurveyUtility& utility = CT2Services::Current().GetSurveyUtility();
        // The shot holds the height in project units and the driver is given metres; in a project
        // in international feet, 5 is sent as 1.524.
        result = t2->SetTargetHeight(utility.ConvertLength(shot.targetHgt, kProjectUnit, kMetres),
                                     CMeasuringBarServices::Current().GetTargetKind());
    }
    // Stays 0 when the height did not change or no driver exists; otherwise it is the driver's own
    // answer.
    return result;
}
