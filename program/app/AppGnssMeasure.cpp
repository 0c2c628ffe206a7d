/*
 * Answers the GNSS measurement screens by passing each request to the part of the program that
 * holds the data: the application object, the point store, the figures, the group code engine, the
 * site calibration or the raw data file. The object installs itself as the current service when
 * built and withdraws when destroyed, so the screens reach it through the base class. A point
 * typically gets its offsets here first, then its id and storage, then its linework and raw
 * records, but the screens drive that order. Collaborators are looked up afresh on each call,
 * because they may not exist yet or may have gone.
 */
#include "program/app/AppGnssMeasure.h"

#include "program/app/CQuovaleApp.h"
#include "program/app/CSvPnts.h"
#include "program/calibration/CTransform.h"
#include "program/points/CDlgEditPnts.h"
#include "program/points/CFigureServices.h"
#include "program/points/CFigures.h"
#include "program/points/CGroupCodeEngine.h"
#include "program/points/CGroupCodeItem.h"
#include "program/points/CGroupCodeServices.h"
#include "program/points/COffsets.h"
#include "program/points/CStorePointServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/raw/RawGnssRecord.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/measure/CSaveRawHelperKinds.h"
#include "program/totalstation/measure/CTraverseCtrlServices.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/screens/CDlgCheckShot.h"
#include "program/totalstation/screens/CT2DialogBar.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/PointCodes.h"

#include <cmath>

namespace {

// Unit selectors for the survey utility, given as a pair for the unit a value comes in and the
// unit it goes out. The project length and the project angle are both 0, so only the function
// called tells them apart.
constexpr int kProjectUnit = 0;
constexpr int kMetres = 1;
constexpr int kDecimalDegrees = 6;
constexpr int kProjectAngle = 0;
constexpr int kPointEventFlags = 0x4060;
constexpr double kLevelZenith = 90.0;

// Gives null when the application has no utility or has one of another type. Callers must test for
// it, and they then fall back on the base class's plain formatting and parsing.
CSurveyUtility* units(CQuovaleApp& app) {
    return dynamic_cast<CSurveyUtility*>(app.UtilBase());
}

// Null while group coding has no engine; the callers here treat that as no items and all modes
// off.
CGroupCodeEngine* engine() {
    return CGroupCodeServices::Current().GetEngine();
}

// The GNSS set of offsets moves the point and gives the offset observation of its raw records.
int applyGnssOffsets(const COffsets& offsets, Pnt& point, GnssOffsetObservation& offset) {
    // Any answer but 1 leaves both the point and the offset observation untouched, so a caller may
    // try several sets of offsets on the same pair.
    if (offsets.HasOffsets(COffsets::kGnss) != 1) return 0;
    offsets.ApplyGnssOffsets(point);
    offsets.GetGnssOffsetVector(offset.azimuth, offset.zenith, offset.slope);
    // The horizontal and vertical distances are taken as the set holds them, beside the azimuth,
    // zenith and slope vector, so the raw record can carry both forms of the same offset.
    offset.horizontal = offsets.GetHzDist();
    offset.vertical = offsets.GetVtDist();
    return 1;
}

} // namespace

// Hands out its own address, so the object must stay alive and in place until the destructor
// withdraws it. The destructor does not check who is installed, so two of these should not overlap
// in time.
AppGnssMeasure::AppGnssMeasure(CQuovaleApp& app) : app_(app) {
    CGnssMeasureServices::Install(this);
}

AppGnssMeasure::~AppGnssMeasure() {
    CGnssMeasureServices::Install(nullptr);
}

void AppGnssMeasure::SetReady(int on) {
    app_.SetStarted(on);
}

void AppGnssMeasure::PlaySound(int type) {
    app_.playSound(type);
}

double AppGnssMeasure::MetresToProject(double metres) {
    return app_.MetresToProject(metres);
}

double AppGnssMeasure::ProjectToMetres(double value) {
    return app_.ProjectToMetres(value);
}

// Takes metres whatever the project unit is; the conversion to the project unit happens in the
// formatter, so a caller must not convert with MetresToProject first.
CString AppGnssMeasure::FormatLength(double metres) {
    CSurveyUtility* u = units(app_);
    return u ? u->FormatUnitLen(metres, 0, kMetres, kProjectUnit, -1)
             : CGnssMeasureServices::FormatLength(metres);
}

CString AppGnssMeasure::FormatAngle(double degrees) {
    CSurveyUtility* u = units(app_);
    return u ? u->FormatUnitAng(degrees, 0, kDecimalDegrees, kProjectAngle, -1)
             : CGnssMeasureServices::FormatAngle(degrees);
}

int AppGnssMeasure::ParseAngle(const CString& text, double& degrees) {
    CSurveyUtility* u = units(app_);
    if (!u) return CGnssMeasureServices::ParseAngle(text, degrees);
    double parsed = 0;
    // Parsed into a local first, so text that is no angle returns 0 and leaves the caller's
    // degrees as they were.
    if (!u->TryParseUnitAng(text, kProjectAngle, kDecimalDegrees, 1, nullptr, 0, 0, 0, &parsed)) return 0;
    degrees = parsed;
    return 1;
}

int AppGnssMeasure::ParseLength(const CString& text, double& value) {
    CSurveyUtility* u = units(app_);
    double parsed = 0;
    // Source and target are both the project unit, so the value comes back unconverted: 12.5 typed
    // in a project in feet gives 12.5, not metres. Text the utility refuses gets a second try in
    // the base class, unlike an angle, which is refused at once.
    if (!u || !u->TryParseUnitLen(text, kProjectUnit, kProjectUnit, 1, nullptr, 0, 0, &parsed))
        return CGnssMeasureServices::ParseLength(text, value);
    value = parsed;
    return 1;
}

CString AppGnssMeasure::GetCoordLabel(int column) {
    CSurveyUtility* u = units(app_);
    return u ? u->GetCoordLabel(column, 0, 0, 0, 0) : CGnssMeasureServices::GetCoordLabel(column);
}

CString AppGnssMeasure::GetCoordValue(int column, const Pnt& point) {
    CSurveyUtility* u = units(app_);
    if (!u) return CGnssMeasureServices::GetCoordValue(column, point);
    // The utility keeps the coordinates between these two calls, so the set must come straight
    // before the get. Both units are the project's, because the point is already stored in them.
    u->SetCoordValue(point.north, point.east, point.elev);
    return u->GetCoordValue(column, kProjectUnit, kProjectUnit, -1);
}

void AppGnssMeasure::TransformPoint(double& east, double& north, double& elevation) {
    // Without a calibration the coordinates stay as they came in. The order is east before north,
    // the reverse of the coordinate column calls above.
    if (CTransform* t = app_.GetTransform()) t->TransformPoint(east, north, elevation);
}

void AppGnssMeasure::AddMeasuredControl(double latitude, double longitude, double height) {
    if (CTransform* t = app_.GetTransform()) t->AddMeasuredControl(latitude, longitude, height);
}

void AppGnssMeasure::SetReferencePosition(double latitude, double longitude, double height) {
    if (CTransform* t = app_.GetTransform()) t->SetReferencePosition(latitude, longitude, height);
}

void AppGnssMeasure::ResetBarMode() {
    if (CT2DialogBar* bar = CT2DialogBar::Instance()) bar->ResetMode();
}

CString AppGnssMeasure::GetBarCode() {
    return app_.GetCurrentCode();
}

int AppGnssMeasure::GetLineCommand() {
    return app_.GetLineCommand();
}

void AppGnssMeasure::SetLineCommand(int command) {
    app_.SetLineCommand(command);
}

int AppGnssMeasure::FeatureBuildsLines() {
    FeatureControl* feature = app_.GetCurrentFeature();
    return feature && feature->BuildsLinework() ? 1 : 0;
}

// Returns 0 when there is no figure set or no active figure, so 0 must be read as no figure.
int AppGnssMeasure::GetCurrentFigure() {
    CFigures* figures = CFigureServices::Current().GetFigures();
    const FigInfo* figure = figures ? figures->GetActiveFigure() : nullptr;
    return figure ? figure->figNum : 0;
}

void AppGnssMeasure::SetCurrentFigure(int number) {
    CFigures* figures = CFigureServices::Current().GetFigures();
    if (figures) figures->ActivateFigure(figures->FindFigure(number));
}

// Sets the last figure number kept by the point store; it does not make that figure active, which
// is what SetCurrentFigure does.
void AppGnssMeasure::SetJobFigure(int number) {
    CStorePointServices::Current().SetLastFigureNumber(number);
}

int AppGnssMeasure::AddToFigure(const Pnt& point, int lineCommand, const CString& code, int groupCodes) {
    CTraverseCtrlServices& store = CTraverseCtrlServices::Current();
    const int figure = store.AddToLinework(point, lineCommand, code, groupCodes);
    // A result of 0 means the point joined no figure, and the active figure is then left alone
    // rather than cleared.
    if (figure != 0) store.SetActiveFigure(figure);
    return figure;
}

CString AppGnssMeasure::GetNextPointId() {
    return CStorePointServices::Current().GetNextPointId();
}

void AppGnssMeasure::SetNextPointId(const CString& id) {
    CStorePointServices::Current().SetNextPointId(id);
}

int AppGnssMeasure::IsIdInRange(const CString& id, CString& lowest, CString& highest) {
    // The limits are filled in before the test, so the caller has them for a message even when the
    // id is refused.
    lowest = app_.Settings().pointIdMin;
    highest = app_.Settings().pointIdMax;
    return CSvPnts::IsInList(id, lowest, highest);
}

int AppGnssMeasure::StorePoint(Pnt& point, int kind, int lineCommand) {
    // Stores without a dialog. The role marks the point as measured, and kind goes in as its
    // geometry.
    StoreAttributes attributes;
    attributes.role = crds_roleMeas();
    attributes.pointGeometry = kind;
    return CStorePointServices::Current().StorePoint(point, 0, attributes, lineCommand);
}

int AppGnssMeasure::StoreWithDialog(Pnt& point, int flags, const GnssObservation& o, int average,
                                    CString& storedId, int& antennaFlag) {
    // Only an average of exactly 1 takes the averaging path below; any other value opens the plain
    // edit dialog. Both paths return the result code of the call they make, unchanged.
    if (average != 1) {
        CDlgEditPnts dialog(AfxGetMainWnd());
        // The observation is const while the dialog takes a pointer it could write through, so it
        // works on a copy.
        G2DataStatistics statistics = o.statistics;
        const int result = dialog.EditPoint(&point, flags, nullptr, &statistics, CString());
        // Read after the dialog has closed, because the dialog edits the point itself and the user
        // may have given it another id.
        storedId = point.idTxt;
        antennaFlag = dialog.antennaHeightChanged;
        return result;
    }
    // The helper carries the whole observation along with the point, so the raw data can be
    // written by the averaging store. It must be filled before the call below, which takes
    // ownership and leaves this pointer empty.
    auto helper = std::make_unique<CSaveRawHelper_GPSMeasureDlg>(
        o.stake ? CSaveRawHelper_GPSMeasureDlg::kModeStake : 0);
    helper->SetObservation(o.point, o.statistics, o.stake, o.snapshot, o.start, o.end, o.postProcessing,
                           o.offset.azimuth, o.offset.zenith, o.offset.slope, o.offset.horizontal,
                           o.offset.vertical, o.overridden);
    G2DataStatistics statistics = o.statistics;
    const int result =
        app_.StorePointWithAverage(std::move(helper), &point, flags, nullptr, &statistics, CString());
    storedId = point.idTxt;
    // This path has no edit dialog of its own to ask about the antenna height, so the flag is
    // reported as unchanged.
    antennaFlag = 0;
    return result;
}

int AppGnssMeasure::NamePointEvent(Pnt& point) {
    CDlgEditPnts dialog(AfxGetMainWnd());
    return dialog.EditPoint(&point, kPointEventFlags, nullptr, nullptr, CString());
}

int AppGnssMeasure::GroupCodesOn() {
    return CTraverseCtrlServices::Current().IsGroupCodeActive();
}

int AppGnssMeasure::GroupMultiCode() {
    CGroupCodeEngine* codes = engine();
    return codes && codes->GetMultiCodeMode() ? 1 : 0;
}

int AppGnssMeasure::GroupAutoStore() {
    CGroupCodeEngine* codes = engine();
    return codes && codes->GetStoreAll() ? 1 : 0;
}

std::vector<GnssGroupItem> AppGnssMeasure::GroupItems() {
    std::vector<GnssGroupItem> items;
    CGroupCodeEngine* codes = engine();
    if (!codes) return items;
    // The engine has no count here: the first null item ends the list. With three items,
    // GetItem(3) gives null and the loop stops at i = 3. Skipped items are listed too, so a
    // position in the result equals the engine's index, as SelectGroupItem and ApplyItemOffsets
    // expect it.
    for (int i = 0; CGroupCodeItem* item = codes->GetItem(i); ++i) {
        GnssGroupItem g;
        g.code = item->GetCode();
        g.skip = item->IsSkipped();
        g.figure = item->GetFigure();
        g.lineFlags[0] = item->IsStraight();
        g.lineFlags[1] = item->IsSmooth();
        g.lineFlags[2] = item->IsArc();
        items.push_back(g);
    }
    return items;
}

void AppGnssMeasure::SelectGroupItem(int index) {
    CString error;
    if (CGroupCodeEngine* codes = engine()) codes->SelectItem(index, error);
}

CString AppGnssMeasure::GroupCurrentCode() {
    return CTraverseCtrlServices::Current().GetGroupCode();
}

void AppGnssMeasure::SetGroupFigure(int number) {
    CTraverseCtrlServices::Current().SetGroupFigure(number);
}

void AppGnssMeasure::OnGroupPointStored() {
    CTraverseCtrlServices::Current().OnGroupPointStored();
}

// These offsets belong to the whole group and stay switched on after use, whereas ApplyItemOffsets
// switches its item's off.
int AppGnssMeasure::ApplyRunningOffsets(Pnt& point, GnssOffsetObservation& offset) {
    COffsets* offsets = CGroupCodeServices::Current().GetRunningOffsets();
    return offsets ? applyGnssOffsets(*offsets, point, offset) : 0;
}

// A group item's one-shot offsets are used up by the point.
int AppGnssMeasure::ApplyItemOffsets(int index, Pnt& point, GnssOffsetObservation& offset) {
    CGroupCodeEngine* codes = engine();
    CGroupCodeItem* item = codes ? codes->GetItem(index) : nullptr;
    // A missing engine, an index without an item and an item without GNSS offsets all give 0 with
    // the point unmoved.
    if (!item || applyGnssOffsets(item->GetOffsets(), point, offset) != 1) return 0;
    // Reached only once the offsets have moved the point, so an item whose offsets were not
    // applied keeps its state. Applying the same item again after this must not be counted on to
    // give the offset.
    if (item->GetOffsets().IsRunning()) item->GetOffsets().SetRunningState(COffsets::kOff);
    return 1;
}

int AppGnssMeasure::HasPickedPoint() {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    return controller && controller->GetPickedPoint() ? 1 : 0;
}

// The check-shot dialog compares the point picked in the map with the measured position.
int AppGnssMeasure::RunCheckShot(const Pnt& measured) {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    const Pnt* known = controller ? controller->GetPickedPoint() : nullptr;
    // No point picked in the map means nothing to compare with: the dialog is not opened, and the
    // result is the same 0 as when the user cancels.
    if (!known) return 0;
    CDlgCheckShot dialog(AfxGetMainWnd());
    return dialog.Run(*known, nullptr, &measured) == IDOK ? 1 : 0;
}

void AppGnssMeasure::ClearPromptAndResetBar() {
    // The bar is reset even when there is no controller to clear.
    if (TraverseCtrl* controller = app_.GetTraverseCtrl()) controller->ClearPickedPoint();
    ResetBarMode();
}

void AppGnssMeasure::WriteNote(const CString& text) {
    // With no raw file open the note is dropped, and the caller is not told; the two writers below
    // do the same.
    if (CTDSRaw* raw = app_.GetRawFile()) raw->WriteNote(text);
}

void AppGnssMeasure::WriteGnssPoint(const Pnt& point, double trueHeight, double measuredHeight,
                                    double timeCode, const G2DataStatistics& statistics) {
    // The record is written as having no offset: a zenith of 90 degrees is a level line of sight,
    // and the remaining values are zero. A point moved by offsets therefore cannot be described
    // through this call.
    if (CTDSRaw* raw = app_.GetRawFile())
        raw->WriteGnssPoint(point, trueHeight, measuredHeight, timeCode,
                            RawGnssRecord::FromStatistics(statistics), 0, kLevelZenith, 0, 0, 0, 0, 0, 0, 0);
}

void AppGnssMeasure::WriteStorePoint(const Pnt& point) {
    if (CTDSRaw* raw = app_.GetRawFile()) raw->WriteStorePoint(point);
}
