/*
 * Gives the GNSS manager its way into the application: settings, map, measuring bar, prompts, raw
 * file and point store. Calls may come from a monitor thread, so window work is posted as messages
 * in several places and automatic points are queued as tasks for the user-interface thread. There
 * storeAutoPoint stores the point first, and only after success advances the id, writes the raw
 * record and extends the figure. Objects that may be absent, such as the raw file, the map view or
 * the bar, are tested before use and the step is left out without them.
 */
#include "program/app/AppG2Services.h"

#include "platform/framework/WaitCursor.h"
#include "platform/framework/WindowSystem.h"
#include "platform/system/RegisteredMessage.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/calibration/CTransform.h"
#include "program/drawing/NDCView.h"
#include "program/gnss/G2.h"
#include "program/gnssdata/structProfileG2.h"
#include "program/points/CFigureServices.h"
#include "program/points/CFigures.h"
#include "program/points/CStorePointServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/raw/RawGnssRecord.h"
#include "program/settings/CBTDevice.h"
#include "program/settings/CSettingsXML.h"
#include "program/stakeout/CStakeBar.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/measure/CTraverseCtrlServices.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/screens/CInstProfDlg.h"
#include "program/totalstation/screens/CT2DialogBar.h"
#include "program/ui/CPrompt.h"
#include "program/ui/CWriteNotice.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/PointCodes.h"

namespace {

constexpr int kSoundStored = 2;
constexpr int kLineNone = 0;
constexpr int kLineStraight = 2332;
constexpr int kLineArc = 2334;
constexpr int kPointGeometryLine = 2;
// Automatic points carry no offset: the zenith angle of a level sight.
constexpr double kLevelZenith = 90.0;
// The measuring bar's tilt-offset measurement; the parsers leave such positions uncompensated.
constexpr int kTiltOffsetMode = 37;
constexpr int kTotalStation = 2;

// Windows gives the same number to every registration of this text, so the receiving window can
// register the name itself and needs no shared constant.
const UINT kPanMessage = RegisterWindowMessage(L"G2_Pan");

// Posted with no data: the handler reads the position again through the manager.
void postToMainWindow(UINT message) {
    // Posting returns at once, so a calling thread does not wait for the main window. Without a
    // window the message is dropped.
    if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd()) main->PostMessage(message, 0, 0);
}

} // namespace

void AppG2Services::WaitCursor(int on) {
    // Inside this method the plain name means the method itself; the leading colons below reach
    // the platform's class.
    if (on)
        ::WaitCursor::Begin();
    else
        ::WaitCursor::End();
}

int AppG2Services::GetInstrumentType() {
    return int(app_.GetInstType());
}

int AppG2Services::GetAutoReconnect() {
    return app_.Settings().autoReconnect;
}

int AppG2Services::GetEditionNumber() {
    return app_.Settings().editionNumber;
}

CString AppG2Services::GetDynamicDNSDomain(int provider) {
    if (provider == 1) return app_.Settings().dynamicDNSDomain1;
    if (provider == 2) return app_.Settings().dynamicDNSDomain2;
    // Providers other than 1 and 2 have no domain in the settings and get an empty text.
    return CString();
}

void AppG2Services::PostBarUpdate() {
    // Serves as a nudge through the bar's own message handling. It is posted, so the caller goes
    // on before the bar has reacted.
    if (HWND bar = CMeasuringBarServices::Current().GetBarWindow()) ::PostMessage(bar, WM_MOVE, 0, 0);
}

void AppG2Services::AttachBar() {
    if (CT2DialogBar* bar = CT2DialogBar::Instance()) bar->Attach();
}

// From the monitor thread and the correction links too: the bar shows the notice on the
// user-interface thread.
void AppG2Services::SetGnssStatus(const CString& title, const CString& message, int first, int second) {
    if (CT2DialogBar* bar = CT2DialogBar::Instance()) bar->SetGnssStatus(title, message, first, second);
}

void AppG2Services::ShowFollowButton(int pressed) {
    CT2DialogBar* bar = CT2DialogBar::Instance();
    // The button is looked up only when the bar exists, and may itself be missing, so both cases
    // end in the same null test.
    if (CBtn* button = bar ? bar->GetButton(CT2DialogBar::kGnssCentre) : nullptr) button->SetCheck(pressed);
}

int AppG2Services::IsTiltOffsetMeasuring() {
    const CT2DialogBar* bar = CT2DialogBar::Instance();
    return bar && bar->GetMode() == kTiltOffsetMode ? 1 : 0;
}

void AppG2Services::PostPan() {
    postToMainWindow(kPanMessage);
}

void AppG2Services::UpdateDisplay() {
    if (NDCView* view = app_.GetNDCView()) view->UpdateDisplay(0);
}

void AppG2Services::PanToPoint(double northing, double easting) {
    NDCView* view = app_.GetNDCView();
    // The point is built only when there is a map to move. Northing and easting are set by name,
    // which keeps their order from being mixed up.
    if (!view) return;
    Pnt point;
    point.north = northing;
    point.east = easting;
    view->PanToPoint(point, 0);
}

void AppG2Services::PlaySound(int type) {
    app_.playSound(type);
}

int AppG2Services::AskYesNo(const CString& title, const CString& question) {
    return CPrompt(title).AskYesNo(question) == 1 ? 1 : 0;
}

void AppG2Services::ShowMessage(const CString& title, const CString& message) {
    CPrompt(title).ShowMessage(message);
}

int AppG2Services::ShowMessageWithCheck(const CString& title, const CString& message, const CString& detail) {
    CPrompt box(title);
    box.ShowMessage(message, detail);
    // The tick is read from the box after ShowMessage has returned, so the box has to be a named
    // local here, unlike in ShowMessage above.
    return box.m_checkState;
}

// The built-in Bluetooth search on the driver's link; the chosen device goes into the profile's
// port settings and the settings file.
int AppG2Services::ChooseBluetoothDevice(G2Base& driver, structProfileG2& profile, CWnd* parent) {
    std::unique_ptr<CBTDevice> device;
    // A result of 1 alone is not enough: without a device object the profile and the settings file
    // stay untouched and 0 is returned.
    if (driver.Link().ChooseBluetoothDevice(device, nullptr, parent) != 1 || !device) return 0;
    CSettingsXML* settings = app_.GetSettingsXML();
    // The profile is changed before the file is saved, so the saved settings already include the
    // new port.
    profile.port.SetBluetoothDevice(device.get(), settings->GetBTDeviceCollection());
    CWriteNotice::SaveSettings(*settings);
    return 1;
}

void AppG2Services::ResetToleranceNotes() {
    if (CTDSRaw* raw = app_.GetRawFile()) raw->ForgetToleranceNotes();
}

// The point is captured by value because the caller's copy may be gone when the task runs. This
// object is captured by pointer and must still exist then.
void AppG2Services::StoreAutoPoint(const G2AutoPoint& point, int redraw) {
    // The monitor thread writes no project data: the point is stored on the user-interface thread.
    WindowSystem::PostTask([this, point, redraw] { storeAutoPoint(point, redraw); });
}

void AppG2Services::storeAutoPoint(const G2AutoPoint& p, int redraw) {
    CStorePointServices& store = CStorePointServices::Current();
    // The constructor takes easting before northing, the reverse of the order PanToPoint receives
    // them in.
    Pnt point(p.easting, p.northing, p.elevation);
    point.idTxt = store.GetNextPointId();
    point.desc = store.GetCurrentCode();
    FeatureControl* feature = store.GetCurrentFeature();
    StoreAttributes attributes;
    attributes.role = crds_roleMeas();
    // A code that builds linework gives the point line geometry (2). Without a feature, or with
    // one that builds none, it is 1.
    attributes.pointGeometry = feature && feature->BuildsLinework() ? kPointGeometryLine : 1;
    // Read once before storing, so that the stored point and the figure step below work with the
    // same command even if it changes in between.
    const int command = store.GetLineCommand();
    // A refused point ends the work here: the next id, the raw file, the figures, the redraw and
    // the sound are all left out.
    if (store.StorePoint(point, 0, attributes, command) != 1) return;
    store.SetNextPointId(point.idTxt);
    if (CTDSRaw* raw = app_.GetRawFile())
        raw->WriteGnssPoint(point, p.phaseCentreHeight, p.measuredHeight, p.timeCode,
                            RawGnssRecord::FromStatistics(p.statistics), 0, kLevelZenith, 0, 0, 0, 0, 0, 0,
                            0);
    // Linework starts from the stored point and continues the active figure. A command of 0 leaves
    // the figures alone.
    if (command != kLineNone) {
        CFigures* figures = CFigureServices::Current().GetFigures();
        if (FigInfo* figure = figures
                                  ? figures->AddPoint(point, command, feature, figures->GetActiveFigure(), 0)
                                  : nullptr) {
            // The figure that took the point becomes the active one, so the next automatic point
            // continues it. Its number is also kept in the store as the last one used.
            figures->SetActiveFigure(figure->figNum);
            store.SetLastFigureNumber(figure->figNum);
        }
        // An arc command covers a single point: after 2334 the next point is stored with 2332 and
        // goes on straight. The reset happens even when no figure took the point.
        if (command == kLineArc) store.SetLineCommand(kLineStraight);
    }
    if (redraw) UpdateDisplay();
    PlaySound(kSoundStored);
}

int AppG2Services::SetStoredGeodetic(const CString& pointId, const G2DataPosGeod& g) {
    CSvPnts* points = CQuovaleDoc::OpenPoints();
    CgPoint* stored = points ? points->GetPoint(pointId) : nullptr;
    if (!stored) return 0;
    // The geodetic position and its deviations are added to a point that is already in the table,
    // so this must follow the storing. An unknown id returns 0 and changes nothing.
    stored->SetGeodetic(g.latitude, g.longitude, g.height, g.sdNorth, g.sdEast, g.sdVertical);
    return 1;
}

double AppG2Services::MetresToProject(double metres) {
    return app_.MetresToProject(metres);
}

double AppG2Services::ProjectToMetres(double value) {
    return app_.ProjectToMetres(value);
}

void AppG2Services::WriteGnssPoint(const Pnt& point, double trueHeight, double measuredHeight,
                                   double timeCode, const RawGnssRecord& record, const RawOffset& o,
                                   int stake, int toleranceOverride) {
    if (CTDSRaw* raw = app_.GetRawFile())
        raw->WriteGnssPoint(point, trueHeight, measuredHeight, timeCode, record, o.azimuth, o.zenith, o.slope,
                            o.horizontal, o.vertical, o.instrumentHeight, o.targetHeight, stake,
                            toleranceOverride);
}

// The note of a reference-line stake, while the stake bar's job has one.
void AppG2Services::WriteStakeNote(const Pnt& point) {
    const CStakeBar* bar = CStakeBar::Instance();
    CTDSRaw* raw = app_.GetRawFile();
    // The note needs the bar, its reference line and an open raw file; if one is missing, nothing
    // is written.
    if (bar && bar->m_pRefLogic && raw) raw->WriteStakeNote(point, *bar->m_pRefLogic);
}

int AppG2Services::GetDeviceType() {
    return app_.Settings().deviceType;
}

void AppG2Services::SaveSettingsFile() {
    CWriteNotice::SaveSettings(*app_.GetSettingsXML());
}

void AppG2Services::SwitchToTotalStation() {
    // The instrument type is switched before connecting, so the connection is made with the total
    // station already selected.
    app_.SetInstType(kTotalStation);
    CInstProfDlg::ConnectInstrument(nullptr, 1);
}

void AppG2Services::OnPositionUpdate(G2Data& data, int newPosition, int notify) {
    // Hands the position back to the manager held by the application, so an update arriving after
    // the manager is gone is dropped.
    if (G2* gnss = app_.GetG2()) gnss->OnPositionUpdate(data, newPosition, notify);
}

void AppG2Services::WriteRawNote(const CString& text) {
    if (CTDSRaw* raw = app_.GetRawFile()) raw->WriteNote(text);
}

CString AppG2Services::GetProgramFolder() {
    return app_.GetProgramPath();
}

void AppG2Services::RunCalibrationStep() {
    if (CTransform* calibration = app_.GetTransform()) calibration->RunReferencePointStep();
}

int AppG2Services::HasPickedPoint() {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    // Tells only whether a point has been picked. PickPointInMap starts the picking, and its
    // result is found through this test afterwards.
    return controller && controller->GetPickedPoint() ? 1 : 0;
}

void AppG2Services::PickPointInMap() {
    CTraverseCtrlServices::Current().PickPointInMap();
}
