// Every item of the program settings in the running program on the demo project: each is changed
// and confirmed with OK, its effect is looked for where the surveyor meets it (the map's station
// marks and point labels, the screens' coordinate labels and station texts, the raw file's
// records, the hooks and services the screens, menus and tools read, a stakeout, the measuring
// bar, the set-up screens and a motorised instrument's commands driven before the dialog and after
// OK, the program INI file and "Settings.xml"), and a second program over the same device folder
// shows each saved value again and each value that is not saved at its start value. No item's key
// is left without an owner, and the effect table says for every item where its effect is looked
// for.
#include "AppTestSupport.h"
#include "ProjectTestSupport.h"
#include "StartUpTestSupport.h"
#include "outside/plgraphics/Graphics.h"
#include "platform/comm/PortMap.h"
#include "platform/framework/ModalResponders.h"
#include "program/app/CMapLabelWindow.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSettingsDlg.h"
#include "program/drawing/CMapAppServices.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/drawing/NDCViewServices.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/geodesy/CGeodesyServices.h"
#include "program/gnss/G2.h"
#include "program/gnss/G2Services.h"
#include "program/gnss/framework/G2Base.h"
#include "program/gnssdata/G2FixServices.h"
#include "program/link/CLinkServices.h"
#include "program/measure/COrientate.h"
#include "program/points/CDlgEditPnts.h"
#include "program/points/CFigureServices.h"
#include "program/points/CStorePointServices.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/raw/CTDSRaw.h"
#include "program/raw/RawGnssRecord.h"
#include "program/roads/CRoadEditorServices.h"
#include "program/stakeout/CStakeBar.h"
#include "program/stakeout/CStakeBarServices.h"
#include "program/stakeout/CStakeInfoDlg.h"
#include "program/stakeout/CStkPntDlg.h"
#include "program/stakeout/StkManager.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/CMultiSetRoboticTargets.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/screens/CAngleOffsetDlg.h"
#include "program/totalstation/screens/CDlgManualShot.h"
#include "program/totalstation/screens/CMultiSetInstrumentTarget.h"
#include "program/totalstation/screens/CMultiSetObsCtlDlg.h"
#include "program/totalstation/screens/COrientateResultDlg.h"
#include "program/totalstation/screens/CT2DialogBar.h"
#include "program/totalstation/screens/CT2DialogBarServices.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/CMenuServices.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemCheckBox.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "program/ui/CPrompt.h"
#include "program/ui/CTextDlg.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/support/AltusStandIn.h"
#include "tests/support/FastClock.h"
#include "tests/support/GeoComSimulator.h"
#include "tests/support/PtyPair.h"
#include "tests/support/ShownTexts.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numbers>
#include <set>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

enum class Kind { Check, Combo, Edit };

// Where a saved value is found: a group and key of the program INI file, or "Settings.xml" and the
// element; "on" and "off" stand for YES, TRUE or 1 and NO, FALSE or 0.
struct Record {
    const char* group = nullptr;
    const char* key = nullptr;
    const char* value = nullptr;
};

struct Item {
    const char* name;
    UINT caption;
    Kind kind;
    // The state or entry chosen, or the text typed.
    int data = 0;
    const wchar_t* text = nullptr;
    // None for a value that is not saved: the next start shows the start value.
    Record record = {};
    // What the item shows at the next start when it differs from what was chosen or typed.
    int startData = 0;
    const wchar_t* shown = nullptr;
};

// In the order of the tree; the key pad colours, picked in their own dialog, are left out.
const Item kItems[] = {
    {"map colour", 28880, Kind::Combo, 1, nullptr, {"DISPLAY", "MapColour", "1"}},
    {"map orientation", 15321, Kind::Combo, 180, nullptr, {"DISPLAY", "CoordinatesOriented", "180"}},
    {"curve resolution", 28886, Kind::Edit, 0, L"20", {"DISPLAY", "ViewRes", "20"}},
    {"large font", 28887, Kind::Combo, 1, nullptr, {"DISPLAY", "LargeFont", "on"}},
    {"scale bar", 28890, Kind::Check, 0, nullptr, {}, 1},
    {"extended edit", 28896, Kind::Combo, 1, nullptr, {"DISPLAY", "ExtendedEditEnable", "1"}},
    {"menu shortcuts", 28900, Kind::Check, 1, nullptr, {"DISPLAY", "MenuShortcuts", "on"}},
    {"measuring bar side", 28901, Kind::Combo, 0, nullptr, {"DISPLAY", "InstControls", "off"}},
    {"coordinate order", 28965, Kind::Combo, 2, nullptr, {"SETTINGS", "CoordinateOrder", "2"}},
    {"alphanumeric ids", 28924, Kind::Check, 0, nullptr, {"SETTINGS", "AlphaNumericIds", "off"}},
    {"case-sensitive ids", 16397, Kind::Check, 0, nullptr, {"SETTINGS", "AlphaNumericCaseSensitive", "off"}},
    {"lowest point id", 28925, Kind::Edit, 0, L"5", {"SETTINGS", "PointIDRangeMin", "5"}},
    {"highest point id", 28926, Kind::Edit, 0, L"9000", {"SETTINGS", "PointIDRangeMax", "9000"}},
    {"point id increment", 16291, Kind::Edit, 0, L"2", {"SETTINGS", "PointIDInterval", "2"}},
    {"prefix code", 28927, Kind::Check, 1, nullptr, {"SETTINGS", "PrefixCode", "on"}},
    {"prompt for description", 28928, Kind::Check, 0, nullptr, {"SETTINGS", "PromptNewDesc", "off"}},
    {"raw time stamp", 28964, Kind::Check, 1, nullptr, {"SETTINGS", "TimeStamp", "on"}},
    {"raw notes", 16512, Kind::Check, 0, nullptr, {"SETTINGS", "IncludeNotes", "off"}},
    {"label id", 28973, Kind::Check, 0, nullptr, {"DISPLAY", "LabelID", "off"}},
    {"label description", 28974, Kind::Check, 1, nullptr, {"DISPLAY", "LabelDesc", "on"}},
    {"label elevation", 28975, Kind::Check, 1, nullptr, {"DISPLAY", "LabelElev", "on"}},
    {"label level of detail", 28976, Kind::Check, 0, nullptr, {"DISPLAY", "LabelLOD", "off"}},
    {"HUD font size", 15289, Kind::Edit, 0, L"9", {"DISPLAY", "HUDFontSize", "9"}},
    {"map tool bar", 28904, Kind::Check, 1, nullptr, {"DISPLAY", "MapToolbar", "on"}},
    {"point selection", 28905, Kind::Check, 0, nullptr, {"DISPLAY", "MapPointSelect", "off"}},
    {"line selection", 28906, Kind::Check, 0, nullptr, {"DISPLAY", "MapLineSelect", "off"}},
    {"DXF selection", 16348, Kind::Check, 0, nullptr, {"DISPLAY", "MapDxfSelect", "off"}},
    {"default length base", 29002, Kind::Combo, 2, nullptr, {"DEFAULTS", "DefaultLengthUnit", "3"}},
    {"default length form", 28977, Kind::Combo, 3, nullptr, {"DEFAULTS", "DefaultLengthUnit", "3"}},
    // The feet-and-inches form takes sixteenths: the precision is fixed.
    {"default length precision", 28978, Kind::Combo, 16, nullptr, {"DEFAULTS", "DefaultLengthPrec", "16"}},
    {"default angle base", 28979, Kind::Combo, 12, nullptr, {"DEFAULTS", "DefaultAngleUnit", "12"}},
    {"default angle precision", 28981, Kind::Combo, 2, nullptr, {"DEFAULTS", "DefaultAnglePrec", "2"}},
    {"default direction", 28982, Kind::Combo, 2, nullptr, {"DEFAULTS", "DefaultDirection", "2"}},
    {"default scale", 29000, Kind::Edit, 0, L"0.999600", {"DEFAULTS", "DefaultScale", "0.9996"}},
    {"default correction", 29001, Kind::Check, 1, nullptr, {"DEFAULTS", "DefaultCorr", "on"}},
    {"EP record", 28919, Kind::Check, 0, nullptr, {"SETTINGS", "EP+Record", "off"}},
    {"POZ tagging", 29003, Kind::Check, 0, nullptr, {"SETTINGS", "DODUzODEZarevod", "off"}},
    {"leap seconds", 16684, Kind::Edit, 0, L"17", {"SETTINGS", "GPSLeapSecondValue", "17"}},
    {"raw logging prompt", 29010, Kind::Check, 1, nullptr, {"SETTINGS", "GPSPromptRawLogging", "on"}},
    {"skip modem setting", 28874, Kind::Check, 0, nullptr, {"SETTINGS", "GPSSkipModemSetting", "off"}},
    {"reference set-up", 15632, Kind::Check, 0, nullptr, {"SETTINGS", "ShowGPSRefSetup", "off"}},
    {"data age", 16822, Kind::Check, 1, nullptr, {"SETTINGS", "ShowGPSMeasureBtnDataAge", "on"}},
    {"default measure mode", 28911, Kind::Combo, 1, nullptr, {"SETTINGS", "DefaultMeasureMode", "1"}},
    {"quick measure", 28916, Kind::Check, 1, nullptr, {"SETTINGS", "QuickMeasureMode", "on"}},
    {"reciprocal traverse", 28917, Kind::Check, 1, nullptr, {"SETTINGS", "TraverseReciprocate", "on"}},
    {"use last set-up", 15554, Kind::Check, 0, nullptr, {"SETTINGS", "ShowUseLastSetup", "off"}},
    {"multiple sets run", 16761, Kind::Check, 0, nullptr, {"Settings.xml", "MultiSetAutoRun", "off"}},
    {"multiple sets read", 16762, Kind::Check, 0, nullptr, {"Settings.xml", "MultiSetAutoRead", "off"}},
    {"tolerance", 28930, Kind::Edit, 0, L"0.05", {"STAKING", "Tolerance", "0.05"}, 0, L"0.050m"},
    {"reference mode TS", 28883, Kind::Combo, 4, nullptr, {"STAKING", "RefModeTS", "4"}},
    {"reference mode GS", 28873, Kind::Combo, 7, nullptr, {"STAKING", "RefModeGS", "7"}},
    {"reference point", 28937, Kind::Edit, 0, L"6", {"STAKING", "RefPnt", "6"}},
    {"reference line 1", 29005, Kind::Edit, 0, L"1", {"STAKING", "RefLine1", "1"}},
    {"reference line 2", 29006, Kind::Edit, 0, L"2", {"STAKING", "RefLine2", "2"}},
    {"compass threshold", 27918, Kind::Edit, 0, L"3", {"STAKING", "CompassThreshold", "3"}, 0, L"3.000m"},
    {"stake id method", 16703, Kind::Combo, 2, nullptr, {"STAKING", "StkPntIDMethod", "2"}},
    {"stake id additive", 16704, Kind::Edit, 0, L"1000", {"STAKING", "StkPntIDAdditiveNum", "1000"}},
    {"stake id prefix", 16705, Kind::Edit, 0, L"S", {"STAKING", "StkPntIDPrefixValue", "S"}},
    {"stake id suffix", 16706, Kind::Edit, 0, L"X", {"STAKING", "StkPntIDSuffixValue", "X"}},
    {"line mode", 28943, Kind::Combo, 1, nullptr, {"STAKING", "LineMode", "1"}},
    {"robotic mode", 28947, Kind::Check, 0, nullptr, {"STAKING", "RoboticMode", "off"}},
    {"turn 3D", 28940, Kind::Combo, 0, nullptr, {"STAKING", "Turn3D", "off"}},
    {"cut slope", 28948, Kind::Edit, 0, L"2.000", {"STAKING", "CutSlope", "2"}},
    {"fill slope", 28949, Kind::Edit, 0, L"3.000", {"STAKING", "FillSlope", "3"}},
    {"fade staked points", 15322, Kind::Check, 1, nullptr, {"STAKING", "FadeStakedOut", "on"}},
    {"point layout dialog", 15325, Kind::Check, 0, nullptr, {"STAKING", "ShowPointLayoutDlg", "off"}},
    {"point results dialog", 15323, Kind::Check, 0, nullptr, {"STAKING", "ShowPointResultsDlg", "off"}},
    {"store stake point", 15326, Kind::Check, 0, nullptr, {"STAKING", "StoreStakePoint", "off"}},
    {"staked and stored points",
     15333,
     Kind::Check,
     0,
     nullptr,
     {"STAKING", "ShowStakedStoredPoints", "off"}},
    {"use stake list", 15336, Kind::Check, 1, nullptr, {"STAKING", "UseStakeList", "on"}},
    {"find next nearest", 15505, Kind::Check, 1, nullptr, {"STAKING", "FindNextNearest", "on"}},
    {"station format", 28953, Kind::Combo, 0, nullptr, {"SETTINGS", "StationFormat", "0"}},
    {"force tangential", 28957, Kind::Check, 1, nullptr, {"SETTINGS", "ForceTangential", "on"}},
    {"dynamic horizontal", 15836, Kind::Check, 0, nullptr, {"SETTINGS", "DynamicHorizontal", "off"}},
    {"station labels", 16212, Kind::Check, 0, nullptr, {}, 1},
    {"station mark interval", 16213, Kind::Edit, 0, L"20", {}, 0, L"0"},
    {"station label angle", 16214, Kind::Combo, 2, nullptr, {}, 0},
    {"station label size", 16375, Kind::Combo, 2, nullptr, {}, 1},
    {"tool tips", 28908, Kind::Check, 0, nullptr, {"SETTINGS", "ShowToolTips", "off"}},
    {"link trace", 28909, Kind::Check, 1, nullptr, {"SETTINGS", "TraceLog", "on"}},
    {"automatic reconnection", 15891, Kind::Check, 1, nullptr, {"SETTINGS", "AutoReconnect", "on"}},
    {"datum warning", 16395, Kind::Check, 0, nullptr, {"SETTINGS", "ShowDatumWarnDlg", "off"}},
    {"memory status", 16396, Kind::Combo, 1, nullptr, {"SETTINGS", "MemoryStatusCheck", "1"}},
};

// Where each item's effect is looked for, by name as in the table above:
// - AfterOk: a check where the item acts in the program that took it, through the hook or service
//   with which the screens, menus and tools read it;
// - AtRestart: the items the program applies when it starts, checked in the second program;
// - Driven: the action that reads the item is driven in the program that took it (a stakeout, a
//   receiver's position, a record written, the measuring bar attached, a set-up screen, a turn of
//   the GeoCOM simulator) and what it shows is checked in what the drives saw (Seen);
// - Walk: asserted in the walk's own body (labels, station texts, records, new-project units);
// - NotSeen: the item has no effect a user could see on the walk's project; the reason says why.
// The checks of AfterOk and Driven rows do not hold before the dialog: each item changes something.
enum class When { AfterOk, AtRestart, Driven, Walk, NotSeen };

constexpr double kNone = -1e9;
constexpr int kDemoTotalStation = 3, kTotalStation = 2;
// A motorised GeoCOM instrument and the port that leads to its simulator.
constexpr std::uint32_t kGeoComModel = 0x10001;
constexpr int kInstrumentPort = 7;
// A receiver driver with nothing behind it.
constexpr std::uint32_t kPlainReceiver = 0x400001;
// An Altus receiver, which logs raw data and serves rovers and reference stations, and its port.
constexpr std::uint32_t kAltusModel = 0x40000004;
constexpr int kAltusBaud = 115200, kReceiverPort = 8;
// The stake bar's id methods of the prefix and the suffix, and the roles of staked points.
constexpr int kIdPrefix = 3, kIdSuffix = 4;
constexpr int kRoleStaked = 3, kRoleStoredStaked = 8;

// What the walk's drives show the surveyor, taken before the dialog and after OK. Set up on point
// 1 with backsight 2, the demo total station stakes point 5 (N 10040, E 5110) with the rod 0.04
// north of it, and the demo road with the rod 30 along it and 2 to its right, where the slope
// stake's hinge stands at elevation 100; as a GNSS rover it stakes point 5 again. The stake
// manager is given point 4, the measuring bar is attached on the set-up, the set-up's result
// screen and the multiple sets' run panel are opened, an angle offset is confirmed, a motorised
// instrument on the GeoCOM simulator is turned to point 6, a receiver publishes a position and a
// GNSS point is written to the raw file.
struct Seen {
    int inTolerance = -1;
    // The stake bar's reference direction, degrees.
    double pointAzimuth = kNone, lineAzimuth = kNone;
    // Where the line of sight from the reference point through the rod meets the road.
    int crossings = -1;
    Pnt crossing;
    // The slope stake's catch points on ground 2 below and 2 above the hinge.
    Pnt fillCatch, cutCatch;
    // The ids offered for the staked point 5 by the walk's method, by prefix and by suffix.
    CString methodId, prefixId, suffixId;
    // Storing 0.04 from point 5: the boxes that came and the raw records written.
    bool resultsShown = false, storeShown = false;
    std::string stakeRecords;
    std::vector<CString> methods; // the staking-method menu
    int useListChecked = -1, nearestChecked = -1;
    CString measureButton; // a rover, fixed
    // Whether a receiver that logs raw data connected as a reference station, and the boxes that
    // came as it connected.
    bool referenceConnected = false;
    std::vector<CString> connectBoxes;
    std::string gnssRecords;
    CT2DialogBar::Mode barMode = CT2DialogBar::Mode::MeasureOnly;
    int viewAtThreeAndAHalf = -1; // the rover's compass display, 3.5 north of point 5
    // Point 4 chosen in the stake manager: the layout dialog, or the bar on the point.
    bool layoutShown = true;
    CString barStakes;
    bool reciprocalOffered = false; // the set-up's result screen after a traverse leg
    bool runTurnEnabled = true;     // the multiple sets' run panel
    bool measuredAtOnce = false;    // after an angle offset
    // The motorised instrument's zenith before staking point 6, and its turn request.
    double zenithPointed = kNone;
    std::string turn;
    bool atrOn = false; // a set's record on a prism, after the turn
};

struct Effect {
    const char* name;
    When when;
    bool (*holds)(CQuovaleApp&) = nullptr;
    const char* whyNotSeen = nullptr;
    bool (*shows)(const Seen&) = nullptr;
};

Effect driven(const char* name, bool (*shows)(const Seen&)) {
    return {name, When::Driven, nullptr, nullptr, shows};
}

bool sameLength(double a, double b) {
    return std::abs(a - b) < 1e-6;
}

bool isAt(const Pnt& p, double north, double east, double elev) {
    return sameLength(p.north, north) && sameLength(p.east, east) && sameLength(p.elev, elev);
}

// The links' services on a clock fifty times faster than real time: the receiver driver's pauses
// while it sets the receiver up pass in a fiftieth of their length.
class FastLinks : public CLinkServices {
public:
    CLinkClock& Clock() override { return clock_; }

private:
    FastClock clock_;
};

// Degrees as the GeoCOM requests give them, in radians to six places.
std::string radians(double degrees) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", degrees * std::numbers::pi / 180);
    return text;
}

bool has(const std::vector<CString>& texts, UINT id) {
    return static_cast<bool>(HasText(texts, CString(CLoadStr(id))));
}

// From the rod at N 10040.04, E 5110 to the reference point 6 at N 9990, E 5100:
// atan2(-10, -50.04) = 191.301125 degrees.
bool towardsPointSix(const Seen& s) {
    return sameLength(s.pointAzimuth, 191.3011245141335);
}
// Along the reference line from 1 (N 10000, E 5000) to 2 (N 10020, E 5050): atan2(50, 20) =
// 68.198591 degrees.
bool alongLineOneTwo(const Seen& s) {
    return sameLength(s.lineAzimuth, 68.19859051364818);
}

// Along the demo road's first line, from N 10000, E 5000 to the north-east, 30 along and o to the
// right lies N 10000 + (30 - o) / sqrt(2), E 5000 + (30 + o) / sqrt(2).
double roadNorth(double offset) {
    return 10000 + (30 - offset) / std::sqrt(2.0);
}
double roadEast(double offset) {
    return 5000 + (30 + offset) / std::sqrt(2.0);
}

CStorePointServices& storing() {
    return CStorePointServices::Current();
}

// Whether the map, redrawn in full, labels a point with the text.
bool labelled(CQuovaleApp& app, const wchar_t* text) {
    app.GetNDCView()->UpdateDisplay(1);
    TestHarness::PumpUntilIdle();
    const std::vector<MapLabel>& labels = CMapLabelWindow::DrawnLabels();
    return std::any_of(labels.begin(), labels.end(), [&](const MapLabel& l) { return l.text == text; });
}

// The picking switches the map model's segment holds.
std::string modelSelectability(CQuovaleApp& app) {
    plg::OpenSegmentByKey(app.GetNDCModel()->GetModelKey());
    std::string options = plg::ShowSelectability();
    plg::CloseSegment();
    return options;
}

MapSettings mapSettings() {
    return CMapAppServices::Current().GetMapSettings();
}

const Effect kEffects[] = {
    {"map colour", When::AtRestart, [](CQuovaleApp& a) { return a.GetNDCModel()->GetColourScheme() == 1; }},
    // The stake bar's direction words turn with a display turned by more than 90 degrees.
    {"map orientation", When::AfterOk,
     [](CQuovaleApp&) { return CStakeBarServices::Current().GetCoordinatesOriented() == 180.0; }},
    {"curve resolution", When::AtRestart,
     [](CQuovaleApp& a) { return a.GetNDCModel()->GetCurveResolution() == 20; }},
    // The button menus, the text report viewer and the instrument bars read the hook when built.
    {"large font", When::AfterOk, [](CQuovaleApp& a) { return a.GetFontLarge() == 1; }},
    {"scale bar", When::AfterOk, [](CQuovaleApp&) { return NDCViewServices::Current().IsScaleBarOn() == 0; }},
    // The input fields read the hook for their extended editing mode.
    {"extended edit", When::AfterOk, [](CQuovaleApp& a) { return a.GetExtendedEditEnable() == 1u; }},
    {"menu shortcuts", When::AfterOk,
     [](CQuovaleApp&) { return CMenuServices::Current().Check(MenuCheck::MenuShortcuts) == 1; }},
    // The main frame docks the measuring bar when it creates it: the side shows at the next start.
    {"measuring bar side", When::AtRestart,
     [](CQuovaleApp&) { return CMainFrameServices::Current().GetMeasuringBarSide() == 0; }},
    {"coordinate order", When::Walk},
    // The point lists read both switches when they compare ids.
    {"alphanumeric ids", When::AfterOk, [](CQuovaleApp& a) { return a.GetAlphaNumericID() == 0; }},
    {"case-sensitive ids", When::AfterOk, [](CQuovaleApp& a) { return a.GetAlphaNumericCaseSens() == 0; }},
    // The store and measure screens bound new ids by the range and step by the increment.
    {"lowest point id", When::AfterOk,
     [](CQuovaleApp&) { return storing().GetTextSetting(L"PointIDRangeMin") == L"5"; }},
    {"highest point id", When::AfterOk,
     [](CQuovaleApp&) { return storing().GetTextSetting(L"PointIDRangeMax") == L"9000"; }},
    {"point id increment", When::AfterOk,
     [](CQuovaleApp&) { return storing().GetIntSetting(L"PointIDInterval", 1) == 2; }},
    {"prefix code", When::AfterOk,
     [](CQuovaleApp&) { return CFigureServices::Current().UseCodedPointNames() == 1; }},
    {"prompt for description", When::AfterOk,
     [](CQuovaleApp&) { return storing().GetIntSetting(L"PromptNewDesc", 1) == 0; }},
    {"raw time stamp", When::Walk},
    {"raw notes", When::Walk},
    // The demo points 1 to 6 (codes CP, EP, MH, TREE; point 2 at 100.4 m), labelled in the second
    // program: in the first the station marks' texts of the walk take the room of the elevations.
    {"label id", When::AtRestart,
     [](CQuovaleApp& a) { return labelled(a, L"CP") && !labelled(a, L"2") && !labelled(a, L"5"); }},
    {"label description", When::AtRestart,
     [](CQuovaleApp& a) { return labelled(a, L"EP") && labelled(a, L"MH"); }},
    {"label elevation", When::AtRestart, [](CQuovaleApp& a) { return labelled(a, L"100.400m"); }},
    {"label level of detail", When::NotSeen, nullptr,
     "the map's label density limit; the six demo points never crowd the map, so nothing is held back"},
    {"HUD font size", When::AfterOk, [](CQuovaleApp& a) { return a.IsHudFontChanged() == 1; }},
    // The map's pick tool offers its tool bar and picks drawing entities by what it reads here; the
    // map view switches the picking of markers and lines at once.
    {"map tool bar", When::AfterOk, [](CQuovaleApp&) { return mapSettings().toolbar == 1; }},
    {"point selection", When::AfterOk,
     [](CQuovaleApp& a) {
         return mapSettings().pointSelect == 0 &&
                modelSelectability(a).find("markers=off") != std::string::npos;
     }},
    {"line selection", When::AfterOk,
     [](CQuovaleApp& a) {
         return mapSettings().lineSelect == 0 && modelSelectability(a).find("lines=off") != std::string::npos;
     }},
    {"DXF selection", When::AfterOk, [](CQuovaleApp&) { return mapSettings().dxfSelect == 0; }},
    {"default length base", When::Walk},
    {"default length form", When::Walk},
    {"default length precision", When::Walk},
    {"default angle base", When::Walk},
    {"default angle precision", When::Walk},
    {"default direction", When::Walk},
    {"default scale", When::Walk},
    {"default correction", When::Walk},
    // A GNSS point with standard deviations 0.03 north, 0.04 east, 0.05 up: the epoch record gives
    // the horizontal one, hypot(0.03, 0.04) = 0.05, and the points without post-processing no
    // time notes.
    driven("EP record",
           [](const Seen& s) { return s.gnssRecords.find(",RH0.0500,RV0.0500,") != std::string::npos; }),
    driven("POZ tagging",
           [](const Seen& s) {
               return s.gnssRecords.find("EP,") != std::string::npos &&
                      s.gnssRecords.find("PP Time:") == std::string::npos;
           }),
    {"leap seconds", When::AfterOk,
     [](CQuovaleApp&) { return G2FixServices::Current().GetLeapSeconds() == 17; }},
    // "Start raw data logging in the receiver now?" as a receiver that logs connects.
    driven("raw logging prompt", [](const Seen& s) { return has(s.connectBoxes, 15141); }),
    {"skip modem setting", When::NotSeen, nullptr,
     "acts only as a rover connects with an RTK fix on a model whose row has the receiver-link flag, and no "
     "row of the program's model table has it, so no receiver the program knows reaches it"},
    // "Set up the reference station now from the task menu ..." as a reference station connects:
    // the offer comes only while the switch is on.
    driven("reference set-up",
           [](const Seen& s) { return s.referenceConnected && !has(s.connectBoxes, 26419); }),
    // A fixed position whose corrections are 1.0 s old: "RTK Fixed" and the age.
    driven("data age",
           [](const Seen& s) { return s.measureButton == CString(CLoadStr(26459)) + L"\r\n1.0 sec"; }),
    // The measuring bar attached on an oriented total station starts in the quick sideshot.
    driven("default measure mode",
           [](const Seen& s) { return s.barMode == CT2DialogBar::Mode::QuickSideshot; }),
    driven("quick measure", [](const Seen& s) { return s.measuredAtOnce; }),
    // The set-up's result screen after a traverse leg offers to store the reciprocal observation.
    driven("reciprocal traverse", [](const Seen& s) { return s.reciprocalOffered; }),
    // The set-up menu offers the use of the last set-up only while the switch is on.
    {"use last set-up", When::AfterOk,
     [](CQuovaleApp&) { return CMenuServices::Current().Check(MenuCheck::ShowUseLastSetup) == 0; }},
    // Without the automatic run the run panel offers its turn button.
    driven("multiple sets run", [](const Seen& s) { return s.runTurnEnabled; }),
    // Without the automatic reading a set's prism does not turn the target recognition on (the
    // turn before shows the instrument answering).
    driven("multiple sets read", [](const Seen& s) { return !s.turn.empty() && !s.atrOn; }),
    // 0.04 from point 5 is within 0.05.
    driven("tolerance", [](const Seen& s) { return s.inTolerance == 1; }),
    driven("reference mode TS", towardsPointSix),
    driven("reference mode GS", alongLineOneTwo),
    driven("reference point", towardsPointSix),
    driven("reference line 1", alongLineOneTwo),
    driven("reference line 2", alongLineOneTwo),
    // The rover's compass display, 3.5 from the point, stays outside 3 (within 4 it turns to the
    // offsets).
    driven("compass threshold",
           [](const Seen& s) { return s.viewAtThreeAndAHalf == CStakeBar::kCompassView; }),
    // The additive method: 5 + 1000.
    driven("stake id method", [](const Seen& s) { return s.methodId == L"1005"; }),
    driven("stake id additive", [](const Seen& s) { return s.methodId == L"1005"; }),
    driven("stake id prefix", [](const Seen& s) { return s.prefixId == L"S5"; }),
    driven("stake id suffix", [](const Seen& s) { return s.suffixId == L"5X"; }),
    // Only the line of sight from point 6 through the rod, never the perpendicular foot 2 from the
    // rod: it meets the road at N = E - 5000 = 10020.585432, 2.188 from the rod.
    driven("line mode",
           [](const Seen& s) {
               return s.crossings == 1 && sameLength(s.crossing.north, 10020.585432294345) &&
                      sameLength(s.crossing.east, 5020.585432294345);
           }),
    // Without robotic staking the total station is offered the turn display.
    driven("robotic mode", [](const Seen& s) { return has(s.methods, 21459); }),
    // The turn to point 6 keeps the telescope's zenith rather than aiming at the point's height:
    // circle 10 + azm(1, 6) - azm(1, 2) = 37.512003 degrees, in radians.
    driven("turn 3D",
           [](const Seen& s) {
               return s.turn ==
                      "9027:" + radians(37.51200262385146) + "," + radians(s.zenithPointed) + ",1,0,0";
           }),
    // Hinge 2 right at 100: ground at 98 meets the fill slope of 3 to 1 6 further out, at offset 8;
    // ground at 102 meets the cut slope of 2 to 1 4 further out, at offset 6.
    driven("cut slope", [](const Seen& s) { return isAt(s.cutCatch, roadNorth(6), roadEast(6), 102.0); }),
    driven("fill slope", [](const Seen& s) { return isAt(s.fillCatch, roadNorth(8), roadEast(8), 98.0); }),
    // In the second program point 3 (at 101.2) is staked and point 1 (at 100.0) stored as staked:
    // neither is labelled, point 6 (at 99.6) is.
    {"fade staked points", When::AtRestart,
     [](CQuovaleApp& a) { return !labelled(a, L"101.200m") && labelled(a, L"99.600m"); }},
    // Point 4 chosen in the stake manager goes to the bar at once, without the layout dialog.
    driven("point layout dialog", [](const Seen& s) { return !s.layoutShown && s.barStakes == L"4"; }),
    // Within tolerance, neither the results nor the store box comes: the stake shot is recorded
    // without a point.
    driven("point results dialog", [](const Seen& s) { return !s.resultsShown && !s.storeShown; }),
    driven("store stake point",
           [](const Seen& s) {
               return !s.storeShown && s.stakeRecords.find("SK,OP1,FP,") != std::string::npos;
           }),
    {"staked and stored points", When::AtRestart,
     [](CQuovaleApp& a) { return !labelled(a, L"100.000m") && labelled(a, L"99.600m"); }},
    // The stake points dialog opens with its list and nearest buttons down.
    driven("use stake list", [](const Seen& s) { return s.useListChecked == 1; }),
    driven("find next nearest", [](const Seen& s) { return s.nearestChecked == 1; }),
    {"station format", When::Walk},
    {"force tangential", When::AfterOk,
     [](CQuovaleApp& a) { return a.GetStakeManager()->GetForceTangential() == 1; }},
    // The road editors turn the elements after an edited one only while the switch is on.
    {"dynamic horizontal", When::AfterOk,
     [](CQuovaleApp&) { return CRoadEditorServices::Current().DynamicHorizontal() == 0; }},
    {"station labels", When::Walk},
    {"station mark interval", When::Walk},
    {"station label angle", When::Walk},
    {"station label size", When::Walk},
    // The buttons read the hook before they show a tip.
    {"tool tips", When::AfterOk, [](CQuovaleApp& a) { return a.GetShowToolTips() == 0; }},
    {"link trace", When::AfterOk,
     [](CQuovaleApp&) { return CLinkServices::Current().GetTraceSetting() == 1; }},
    {"automatic reconnection", When::AfterOk,
     [](CQuovaleApp&) { return G2Services::Current().GetAutoReconnect() == 1; }},
    // The coordinate system screens warn of a datum only while the switch is on.
    {"datum warning", When::AfterOk,
     [](CQuovaleApp&) { return CGeodesyServices::Current().GetShowDatumWarning() == 0; }},
    {"memory status", When::Walk},
};

const Effect* effectOf(const Item& item) {
    for (const Effect& effect : kEffects)
        if (std::string(effect.name) == item.name) return &effect;
    return nullptr;
}

// The value of a key in a group of INI text, or of an element in XML text; none when missing.
std::optional<std::string> iniValue(const std::string& text, const std::string& group,
                                    const std::string& key) {
    std::istringstream in(text);
    std::string line, current;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '[')
            current = line.substr(1, line.find(']') - 1);
        else if (current == group && line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    }
    return std::nullopt;
}

std::optional<std::string> xmlValue(const std::string& text, const std::string& element) {
    const size_t open = text.find("<" + element + ">");
    if (open == std::string::npos) return std::nullopt;
    const size_t from = open + element.size() + 2;
    return text.substr(from, text.find('<', from) - from);
}

bool sameValue(const std::string& found, const std::string& expected) {
    if (expected == "on") return found == "YES" || found == "TRUE" || found == "1";
    if (expected == "off") return found == "NO" || found == "FALSE" || found == "0";
    char* end = nullptr;
    const double a = std::strtod(found.c_str(), &end);
    if (end != found.c_str() && *end == 0) {
        const double b = std::strtod(expected.c_str(), nullptr);
        return std::abs(a - b) < 1e-9;
    }
    return found == expected;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every text under a segment and its sub-segments, with the path of the segment that holds it.
void collectTexts(const std::string& path, std::vector<std::pair<std::string, std::string>>* out) {
    for (plg::Key key : plg::FindContents(path, "text")) {
        plg::Point at;
        std::string text;
        if (plg::ShowText(key, at, text)) out->push_back({path, text});
    }
    for (plg::Key child : plg::FindContents(path, "segments"))
        collectTexts(plg::ShowSegmentPath(child), out);
}

class SettingsWalkTest : public AppFolderTest {
protected:
    void SetUp() override {
        AppFolderTest::SetUp();
        fs::create_directories(programs());
        CProjectPromptServices::Install(&prompts);
        CopyDemoProjects(device(), programs());
        startProgram();
    }
    void TearDown() override {
        stopProgram();
        CProjectPromptServices::Install(nullptr);
        AppFolderTest::TearDown();
    }
    void startProgram() {
        start.OpenNext(L"\\QV Projects", L"Demo");
        app = std::make_unique<CQuovaleApp>();
        app->SetProgramHostFolder(programs());
        app->Settings().firstLoadLanguage = 0;
        ASSERT_TRUE(app->InitInstance());
        CInstrumentServices::Install(&driver);
        TestHarness::PumpUntilIdle();
        ASSERT_EQ(app->IsReady(), 1);
    }
    void stopProgram() {
        if (!app) return;
        app->ShutDown();
        TestHarness::PumpUntilIdle();
        app->ExitInstance();
        app.reset();
    }
    CSettingsDlg* openSettings() {
        app->ShowSettingsDlg(CSettingsDlg::kAllGroups);
        TestHarness::PumpUntilIdle();
        return app->GetSettingsDlg();
    }
    AlignmentQV* road() {
        auto* design = dynamic_cast<LXDocQV*>(CQuovaleDoc::Current()->GetLXDocBase());
        return design ? design->FindAlignment(L"Main Street") : nullptr;
    }
    CSurveyUtility& units() { return *dynamic_cast<CSurveyUtility*>(app->UtilBase()); }
    fs::path host(const CString& devicePath) { return *DeviceRoot::ToHost(devicePath.GetString()); }

    static void change(CSettingsDlg& dlg, const Item& item) {
        COptionTreeItem* control = dlg.FindItem(item.caption);
        ASSERT_NE(control, nullptr) << item.name;
        switch (item.kind) {
        case Kind::Check:
            static_cast<COptionTreeItemCheckBox*>(control)->SetCheck(item.data);
            break;
        case Kind::Combo:
            static_cast<COptionTreeItemComboBox*>(control)->SelectItemData(item.data, 1);
            break;
        case Kind::Edit:
            static_cast<COptionTreeItemEdit*>(control)->SetWindowText(item.text);
            break;
        }
        // As a tap commits it: the items that follow it are told.
        dlg.GetTree()->SendNotify(COptionTree::kItemChanged, control);
    }
    // What the item shows: its check state, its entry's value or its text.
    static std::string shown(CSettingsDlg& dlg, const Item& item) {
        COptionTreeItem* control = dlg.FindItem(item.caption);
        if (!control) return "(missing)";
        switch (item.kind) {
        case Kind::Check:
            return std::to_string(static_cast<COptionTreeItemCheckBox*>(control)->GetCheck());
        case Kind::Combo:
            return std::to_string(static_cast<COptionTreeItemComboBox*>(control)->GetSelectedData());
        case Kind::Edit:
            return static_cast<COptionTreeItemEdit*>(control)->GetEditText().Trim().utf8();
        }
        return {};
    }
    static std::string expectedAtRestart(const Item& item) {
        if (item.shown) return CString(item.shown).utf8();
        if (!item.record.group) return std::to_string(item.startData);
        return item.kind == Kind::Edit ? CString(item.text).utf8() : std::to_string(item.data);
    }

    // The effects of the items checked at this moment.
    void expectEffects(When when) {
        for (const Effect& effect : kEffects) {
            if (effect.when != when) continue;
            EXPECT_TRUE(effect.holds(*app)) << effect.name;
        }
    }

    // The drives of the Driven rows, in the first program.
    Seen observe() {
        Seen seen;
        observeStakeout(seen);
        observeReceiver(seen);
        observeConnection(seen);
        observeRawFile(seen);
        ModalResponders::Clear();
        return seen;
    }
    CgPoint* demoPoint(const wchar_t* id) { return CQuovaleDoc::OpenPoints()->GetPoint(id); }
    // The total station set up on 1, with the backsight 2 read at 10 degrees.
    static COrientate setupOnPointOne() {
        COrientate setup;
        setup.SetStationPoint(L"1");
        setup.SetBacksightPoint(L"2");
        setup.UpdateOrientation();
        setup.m_backsightShot.InitShot(10.0, 90.0, 53.85, 0.0);
        setup.m_instrumentHeight = 0.0;
        setup.m_orientationSet = setup.m_heightSet = setup.m_backsightObserved = 1;
        return setup;
    }
    void setUpOnPointOne() {
        app->SetInstType(kDemoTotalStation);
        app->GetTraverseCtrl()->SetSetup(setupOnPointOne());
    }
    // Point 5 staked with the rod 0.04 north of it; the information screen is confirmed without
    // a turn.
    Pnt stakeFiveNearby(CStakeBar& bar) {
        Pnt five;
        CgPoint* point = demoPoint(L"5");
        point->getPnt(&five);
        five.cgPoint = point;
        ModalResponders::AnswerDialogOfClass<CStakeInfoDlg>([](CDialog& d) { d.EndDialog(IDOK); });
        bar.StakePoint(&five);
        bar.OnTimer(CStakeBar::kStartTimer);
        bar.ComputeSolution(five.north + 0.04, five.east, five.elev, 0.0, 0.0);
        return five;
    }
    CString stakedId(CStakeBar& bar, int method) {
        StkManager& stake = *app->GetStakeManager();
        const auto kept = stake.GetStakeIDMethod();
        if (method >= 0) stake.SetStakeIDMethod(StkManagerBase::STK_ID_METHODS(method));
        Pnt id;
        bar.MakeStakedPointId(&id);
        stake.SetStakeIDMethod(kept);
        return id.idTxt;
    }
    // The slope stake's catch point on level ground at the elevation, the rod going out from
    // offset inside to offset outside.
    Pnt catchPoint(CStakeBar& bar, double ground, double inside, double outside) {
        AlignmentQV& street = *road();
        street.StakeSlope = 1;
        street.m_workValues[2] = 30.0;
        Pnt hinge(roadEast(2), roadNorth(2), 100.0);
        bar.m_pntHinge = hinge;
        bar.StakeStationOffset(&street, &hinge, 0, 30.0, 2.0, nullptr);
        bar.OnTimer(CStakeBar::kStartTimer);
        bar.ComputeSolution(roadNorth(inside), roadEast(inside), ground, 0.0, 0.0);
        bar.ComputeSolution(roadNorth(outside), roadEast(outside), ground, 0.0, 0.0);
        street.StakeSlope = 0;
        return bar.m_pntStake;
    }
    void observeStakeout(Seen& seen) {
        setUpOnPointOne();
        CStakeBar& bar = *CStakeBar::Instance();
        StkManager& stake = *app->GetStakeManager();
        Pnt five = stakeFiveNearby(bar);
        seen.inTolerance = bar.m_bInTolerance;
        seen.pointAzimuth = bar.GetReferenceAzimuth();
        seen.methodId = stakedId(bar, -1);
        seen.prefixId = stakedId(bar, kIdPrefix);
        seen.suffixId = stakedId(bar, kIdSuffix);
        ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([&seen](CDialog& d) {
            TestHarness::PumpUntilIdle();
            seen.methods = ShownTexts(d.GetSafeHwnd());
            d.EndDialog(IDCANCEL);
        });
        bar.OnStakingMethod();

        stakeFiveNearby(bar);
        ModalResponders::AnswerDialogOfClass<CTextDlg>([&seen](CDialog& d) {
            seen.resultsShown = true;
            d.EndDialog(CStakeBar::kButtonCancel);
        });
        ModalResponders::AnswerDialogOfClass<CDlgEditPnts>([&seen](CDialog& d) {
            seen.storeShown = true;
            d.EndDialog(IDCANCEL);
        });
        const size_t written = rawText().size();
        bar.OnStore();
        seen.stakeRecords = rawText().substr(written);
        ModalResponders::Clear();

        bar.StakeAlignment(road(), -1, 0, 0);
        bar.OnTimer(CStakeBar::kStartTimer);
        bar.ComputeSolution(roadNorth(2), roadEast(2), 101.0, 0.0, 0.0);
        seen.crossings = bar.m_nCrossings;
        seen.crossing = bar.m_pntCross1;
        seen.fillCatch = catchPoint(bar, 98.0, 5.0, 12.0);
        seen.cutCatch = catchPoint(bar, 102.0, 4.0, 9.0);

        app->SetInstType(G2::kRover);
        stakeFiveNearby(bar);
        seen.lineAzimuth = bar.GetReferenceAzimuth();
        bar.ComputeSolution(five.north + 3.5, five.east, five.elev, 0.0, 0.0);
        bar.SetViewMode(CStakeBar::kCompassView);
        TestHarness::PumpUntilIdle();
        seen.viewAtThreeAndAHalf = bar.m_nViewMode;
        bar.SetViewMode(CStakeBar::kOffsetsView);
        app->SetInstType(kDemoTotalStation);

        CStkPntDlg points(stake);
        points.ShowModeless(1);
        points.SetPoint(&five);
        TestHarness::PumpUntilIdle();
        seen.useListChecked = static_cast<CButton*>(points.GetDlgItem(CStkPntDlg::kUseList))->GetCheck();
        seen.nearestChecked = static_cast<CButton*>(points.GetDlgItem(CStkPntDlg::kNearest))->GetCheck();
        points.DestroyModeless();

        ASSERT_EQ(app->GetT2()->Connect(nullptr), 1);
        if (CStkPntDlg* shown = stake.GetStakePointsDlg(); shown && shown->GetSafeHwnd())
            shown->ShowWindow(SW_HIDE);
        Pnt four;
        demoPoint(L"4")->getPnt(&four);
        four.cgPoint = demoPoint(L"4");
        ModalResponders::AnswerDialogOfClass<CStakeInfoDlg>([](CDialog& d) { d.EndDialog(IDOK); });
        stake.StakePoint(&four, 0);
        TestHarness::PumpUntilIdle();
        CStkPntDlg* layout = stake.GetStakePointsDlg();
        seen.layoutShown = layout && layout->GetSafeHwnd() && layout->IsWindowVisible();
        seen.barStakes = bar.m_pntStake.idTxt;
        if (layout) layout->ShowWindow(SW_HIDE);
        ModalResponders::Clear();
        CT2DialogBar::Instance()->Attach();
        seen.barMode = CT2DialogBar::Instance()->CurrentMode();
        observeSetupScreens(seen);
        observeAngleOffset(seen);
        app->GetT2()->Disconnect(1);
        observeMotorisedTurn(seen);
    }
    // A motorised total station on the GeoCOM simulator in place of the demo, pointing at zenith
    // 95 (and the simulator's offset from the prism): point 6 staked with a turn.
    void observeMotorisedTurn(Seen& seen) {
        PtyPair pty;
        GeoComSimulator instrument(pty);
        CPortMap::SetDevicePath(kInstrumentPort, pty.SlavePath());
        T2& t2 = *app->GetT2();
        const std::uint32_t demo = t2.GetModelCode();
        ASSERT_EQ(t2.SelectModel(kGeoComModel, 1), 1);
        structPortSettings& port = *t2.GetTSProfile()->GetPortSettings(0);
        port.Port = kInstrumentPort;
        port.Baud = t2.GetModel().baudRate;
        t2.SetStatusPause(1);
        app->SetInstType(kTotalStation);
        ASSERT_EQ(t2.Connect(nullptr), 1);
        instrument.SetPrism(0.0, 95.0, 50.0);
        seen.zenithPointed = instrument.ZenithPointed();
        instrument.ClearRequests();
        Pnt six;
        demoPoint(L"6")->getPnt(&six);
        six.cgPoint = demoPoint(L"6");
        // Turned by the surveyor's choice, not as robotic staking turns it.
        StkManager& stake = *app->GetStakeManager();
        const int robotic = stake.GetStakeRobot();
        stake.SetStakeRobot(0);
        ModalResponders::AnswerDialogOfClass<CStakeInfoDlg>([](CDialog& d) { d.EndDialog(IDOK); });
        CStakeBar::Instance()->StakePoint(&six);
        ModalResponders::Clear();
        stake.SetStakeRobot(robotic);
        for (const std::string& request : instrument.Requests())
            if (request.rfind("9027:", 0) == 0) seen.turn = request;
        instrument.ClearRequests();
        CMultiSetInstrumentTarget::FollowWithAtr(structMSRoboticListRec());
        for (const std::string& request : instrument.Requests())
            seen.atrOn |= request == "18005:1";
        t2.Disconnect(1);
        CPortMap::ClearDevicePath(kInstrumentPort);
        t2.SelectModel(demo, 1);
        app->SetInstType(kDemoTotalStation);
    }
    // An angle offset confirmed on a shot: whether the measurement follows at once (the demo total
    // station asks for its reading).
    void observeAngleOffset(Seen& seen) {
        ModalResponders::AnswerDialogOfClass<CAngleOffsetDlg>([](CDialog& d) { d.EndDialog(IDOK); });
        ModalResponders::AnswerDialogOfClass<CDlgManualShot>([&seen](CDialog& d) {
            seen.measuredAtOnce = true;
            d.EndDialog(IDCANCEL);
        });
        Shot shot;
        shot.InitShot(30.0, 90.0, 20.0, 0.0);
        CT2DialogBarServices::Current().AngleOffsetObservation(0, &shot);
        TestHarness::PumpUntilIdle();
        ModalResponders::Clear();
    }
    // The set-up on 1 reached from a traverse leg that ended on it, in its result screen; the
    // multiple sets' run panel.
    void observeSetupScreens(Seen& seen) {
        TravStat& leg = app->GetTraverseCtrl()->GetState().travStat;
        leg.stationPnt.SetIdTxt(L"2", nullptr);
        leg.forePnt.SetIdTxt(L"1", nullptr);
        leg.foreShot.InitShot(190.0, 90.0, 53.85, 0.0);
        structOrientate record;
        record.m_orientate = setupOnPointOne();
        app->GetTraverseCtrl()->ComputeBacksightCheck(record);
        ModalResponders::AnswerDialogOfClass<COrientateResultDlg>([&seen](CDialog& d) {
            TestHarness::PumpUntilIdle();
            seen.reciprocalOffered = d.GetDlgItem(COrientateResultDlg::kReciprocal)->IsWindowEnabled();
            d.EndDialog(IDCANCEL);
        });
        COrientateResultDlg result;
        result.m_record = record;
        result.DoModal();
        ModalResponders::Clear();
        leg.forePnt.SetIdTxt(CString(), nullptr);

        CMultiSetObsCtlDlg run;
        run.ShowModeless(0);
        run.EnableTurnButton(0);
        seen.runTurnEnabled = run.GetDlgItem(CMultiSetObsCtlDlg::kTurn)->IsWindowEnabled();
        run.DestroyWindow();
    }
    // An Altus receiver, which logs raw data, on its stand-in connected as a reference station;
    // the boxes on connecting are recorded and answered No, and the pause of the automatic
    // reconnection does not hold the connection back.
    void observeConnection(Seen& seen) {
        AltusStandIn altus;
        CPortMap::SetDevicePath(kReceiverPort, altus.SlavePath());
        G2& g2 = *app->GetG2();
        structProfileG2& profile = g2.Profiles().CurrentProfile();
        const structProfileG2 kept = profile;
        // Neither the pause of the automatic reconnection nor the datum warning in its way.
        int& reconnect = app->Settings().autoReconnect;
        int& datumWarning = app->Settings().showDatumWarning;
        const int reconnecting = reconnect, warning = datumWarning;
        reconnect = datumWarning = 0;
        profile.modelCode = kAltusModel;
        profile.profileType = structProfileG2::kTypeReference;
        profile.port.Port = kReceiverPort;
        profile.port.Baud = kAltusBaud;
        g2.Profiles().FindModel(profile.modelCode, profile.profileType);
        app->SetInstType(G2::kReference);
        // The raw logging question, the reference set-up's offer, and one more: a box that should
        // not come is recorded too.
        for (int box = 0; box < 3; ++box)
            ModalResponders::AnswerDialogOfClass<CPrompt>([&seen](CDialog& d) {
                TestHarness::PumpUntilIdle();
                const std::vector<CString> texts = ShownTexts(d.GetSafeHwnd());
                seen.connectBoxes.insert(seen.connectBoxes.end(), texts.begin(), texts.end());
                d.EndDialog(IDCANCEL);
            });
        CLinkServices& links = CLinkServices::Current();
        FastLinks fast;
        CLinkServices::Install(&fast);
        seen.referenceConnected = g2.Connect(nullptr) == 1 && g2.Driver();
        EXPECT_TRUE(seen.referenceConnected);
        g2.Disconnect(1, 0);
        CLinkServices::Install(&links);
        ModalResponders::Clear();
        profile = kept;
        g2.Profiles().FindModel(profile.modelCode, profile.profileType);
        reconnect = reconnecting;
        datumWarning = warning;
        CPortMap::ClearDevicePath(kReceiverPort);
        app->SetInstType(kDemoTotalStation);
    }
    // A receiver that has nothing behind it publishes a fixed position whose corrections are 1.0 s
    // old, at the demo grid's origin (48.1 N, 11.5 E). It takes the connection without the
    // manager's connect, so the conversion is set up for the project's system as the connect sets
    // it up: otherwise the position's grid check fails and its notice comes up later.
    void observeReceiver(Seen& seen) {
        G2& g2 = *app->GetG2();
        ASSERT_EQ(app->GetEngine()->InitCoordSys(1, 0), 1);
        app->SetInstType(G2::kRover);
        int& type = g2.Profiles().CurrentProfile().profileType;
        const int kept = type;
        type = structProfileG2::kTypeRover;
        auto made = std::make_unique<G2Base>(g2.Profiles().CurrentProfile(), kPlainReceiver);
        G2Base& receiver = *made;
        g2.AdoptDriver(std::move(made));
        receiver.WorkingData().valid = 1;
        receiver.WorkingData().position.solutionType = G2Solution::kFixed;
        receiver.WorkingData().position.geodetic = {.latitude = 48.1, .longitude = 11.5, .height = 52.5};
        receiver.WorkingData().correction.age = 1.0;
        receiver.PublishPosition(1, 0);
        seen.measureButton = g2.GetMeasureButtonText();
        g2.Disconnect(1, 0);
        type = kept;
        app->SetInstType(kDemoTotalStation);
    }
    // A GNSS point as the manager writes it, without post-processing.
    void observeRawFile(Seen& seen) {
        RawGnssRecord record;
        record.epochs = 1;
        record.latitude = 48.1;
        record.longitude = 11.5;
        record.height = 52.5;
        record.sdNorth = 0.03;
        record.sdEast = 0.04;
        record.sdVertical = 0.05;
        record.startTime = record.stopTime = 46000.5;
        Pnt point(5010.0, 10010.0, 100.0);
        point.SetIdTxt(L"901", nullptr);
        const size_t written = rawText().size();
        app->GetRawFile()->WriteGnssPoint(point, 2.0, 1.9, 120000.0, record, 0.0, 90.0, 0.0, 0.0, 0.0, 0.0,
                                          0.0, 0, 0);
        seen.gnssRecords = rawText().substr(written);
    }
    std::string rawText() { return readFile(host(app->GetRawFile()->GetPath())); }
    // What the drives saw against the Driven rows.
    static void expectSeen(const Seen& seen, bool holds) {
        for (const Effect& effect : kEffects)
            if (effect.when == When::Driven) {
                EXPECT_EQ(effect.shows(seen), holds) << effect.name;
            }
    }

    fs::path device() const { return folder / "device"; }
    fs::path programs() const { return device() / "Programs"; }

    RecordingPrompts prompts;
    ScriptedStart start;
    FlakyInstruments driver;
    ScriptedInstrumentScreens screens;
    std::unique_ptr<CQuovaleApp> app;
};

TEST_F(SettingsWalkTest, EveryItemActsIsSavedAndShowsAgainAfterARestart) {
    AlignmentQV* demoRoad = road();
    ASSERT_NE(demoRoad, nullptr);
    CQuovaleDoc::Current()->SetCurrentAlignment(demoRoad);
    const std::string firstLabelBefore = units().GetCoordLabel(0, 0, 0, 0, 0).utf8();
    const std::string secondLabelBefore = units().GetCoordLabel(1, 0, 0, 0, 0).utf8();

    for (const Effect& effect : kEffects) {
        if (effect.when != When::AfterOk) continue;
        EXPECT_FALSE(effect.holds(*app)) << effect.name << " holds before the dialog";
    }
    expectSeen(observe(), false);
    CSettingsDlg* dlg = openSettings();
    ASSERT_NE(dlg, nullptr);
    for (const Item& item : kItems)
        change(*dlg, item);
    dlg->OnOK();
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(dlg->UnownedKeys().empty()) << "no owner for " << dlg->UnownedKeys().front().utf8();
    expectEffects(When::AfterOk);
    expectSeen(observe(), true);

    // Easting first: the first coordinate column takes the label the second had.
    EXPECT_EQ(units().GetCoordLabel(0, 0, 0, 0, 0).utf8(), secondLabelBefore);
    EXPECT_EQ(units().GetCoordLabel(1, 0, 0, 0, 0).utf8(), firstLabelBefore);
    // 100 units a station: 1234.5 reads 12+34.5.
    EXPECT_EQ(units().FormatUnitLen(1234.5, 1, 1, 1, 1), L"12+34.5");
    // New projects take feet and inches, gons, bearings, the scale and the correction.
    EXPECT_EQ(units().GetUnitLen(1), 3);
    EXPECT_EQ(units().GetUnitAng(1), 12);
    EXPECT_EQ(units().GetDirection(1), 2);
    EXPECT_EQ(units().GetPrecLen(1), 16);
    EXPECT_EQ(units().GetPrecAng(1), 2);
    EXPECT_DOUBLE_EQ(units().GetScale(1), 0.9996);
    EXPECT_EQ(units().GetRefractionCurvature(1), 1);
    EXPECT_EQ(units().GetUnitLen(0), 1) << "the open project keeps its metres";
    EXPECT_EQ(app->GetMemoryStatusCheck(), 1u) << "the map shows the memory in use";

    // The demo road, 218.53 long from 0, marked every 20 from the start mark: 20 ... 200, with
    // horizontal labels at the large size and no marks at the ends of its elements.
    std::vector<std::pair<std::string, std::string>> texts;
    collectTexts("?project/workarea/markers/8", &texts);
    std::set<std::string> stations;
    for (const auto& [path, text] : texts) {
        std::string station = text.substr(text.find_first_not_of(' '));
        stations.insert(station.substr(0, station.find('.')));
        EXPECT_NE(path.find("title0.000"), std::string::npos) << path;
    }
    EXPECT_EQ(stations, (std::set<std::string>{"0+20", "0+40", "0+60", "0+80", "1+00", "1+20", "1+40", "1+60",
                                               "1+80", "2+00"}));
    EXPECT_EQ(texts.size(), 10u);
    EXPECT_DOUBLE_EQ(demoRoad->GetLabelTextSize(), 10.0);

    // The raw file: a time stamp before the stored point and no note after it.
    CTDSRaw& raw = *app->GetRawFile();
    Pnt stored(5000, 10000, 100);
    stored.SetIdTxt(L"900", nullptr);
    stored.desc = L"walk";
    stored.note = L"a note";
    ASSERT_EQ(raw.WriteStorePoint(stored), 1);
    const std::string rawText = readFile(host(raw.GetPath()));
    const size_t point = rawText.rfind("SP,PN900");
    ASSERT_NE(point, std::string::npos);
    EXPECT_NE(rawText.rfind("JB,", point), std::string::npos);
    EXPECT_EQ(rawText.find("a note", point), std::string::npos);

    const std::string ini = readFile(host(app->GetIniPath()));
    const std::string xml = readFile(programs() / "Settings.xml");
    for (const Item& item : kItems) {
        if (!item.record.group) continue;
        const bool inXml = std::string(item.record.group) == "Settings.xml";
        const auto found =
            inXml ? xmlValue(xml, item.record.key) : iniValue(ini, item.record.group, item.record.key);
        ASSERT_TRUE(found) << item.name << ": no " << item.record.key;
        EXPECT_TRUE(sameValue(*found, item.record.value))
            << item.name << ": " << item.record.key << "=" << *found;
    }

    stopProgram();
    startProgram();
    dlg = openSettings();
    ASSERT_NE(dlg, nullptr);
    for (const Item& item : kItems)
        EXPECT_EQ(shown(*dlg, item), expectedAtRestart(item)) << item.name;
    EXPECT_TRUE(dlg->UnownedKeys().empty());
    EXPECT_EQ(units().GetCoordLabel(0, 0, 0, 0, 0).utf8(), secondLabelBefore) << "loaded into the utility";
    EXPECT_EQ(app->GetMemoryStatusCheck(), 1u);
    // A staked point and a point stored as staked, for the map's stake-out switches.
    demoPoint(L"3")->setRole(kRoleStaked);
    demoPoint(L"1")->setRole(kRoleStoredStaked);
    expectEffects(When::AtRestart);
    dlg->OnCancel();
}

TEST(SettingsWalkTable, EveryItemSaysWhereItsEffectIsLookedFor) {
    for (const Item& item : kItems) {
        const Effect* effect = effectOf(item);
        ASSERT_NE(effect, nullptr) << item.name;
        const bool checked = effect->when == When::AfterOk || effect->when == When::AtRestart;
        EXPECT_EQ(effect->holds != nullptr, checked) << item.name;
        EXPECT_EQ(effect->shows != nullptr, effect->when == When::Driven) << item.name;
        EXPECT_EQ(effect->whyNotSeen != nullptr, effect->when == When::NotSeen) << item.name;
    }
    EXPECT_EQ(std::size(kEffects), std::size(kItems)) << "a row for an item the walk does not change";
}

} // namespace
