// Every item of the program settings in the running program on the demo project: each is changed
// and confirmed with OK, its effect is looked for where the surveyor meets it (the map's station
// marks and point labels, the screens' coordinate labels and station texts, the raw file's
// records, the hooks and services the screens, menus and tools read, the objects that act on the
// item, the program INI file and "Settings.xml"), and a second program over the same device
// folder shows each saved value again and each value that is not saved at its start value. No
// item's key is left without an owner, and the effect table says for every item where its effect
// is looked for.
#include "AppTestSupport.h"
#include "ProjectTestSupport.h"
#include "StartUpTestSupport.h"
#include "outside/plgraphics/Graphics.h"
#include "platform/framework/ModalResponders.h"
#include "program/app/CMapLabelWindow.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSettingsDlg.h"
#include "program/drawing/CMapAppServices.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/drawing/NDCViewServices.h"
#include "program/geodesy/CGeodesyServices.h"
#include "program/gnss/G2.h"
#include "program/gnss/G2Services.h"
#include "program/gnssdata/G2FixServices.h"
#include "program/link/CLinkServices.h"
#include "program/points/CFigureServices.h"
#include "program/points/CStorePointServices.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/raw/CTDSRaw.h"
#include "program/roads/CRoadEditorServices.h"
#include "program/stakeout/CStakeBarServices.h"
#include "program/stakeout/StkManager.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CMenuServices.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemCheckBox.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemEdit.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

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
    {"reference point", 28937, Kind::Edit, 0, L"3", {"STAKING", "RefPnt", "3"}},
    {"reference line 1", 29005, Kind::Edit, 0, L"1", {"STAKING", "RefLine1", "1"}},
    {"reference line 2", 29006, Kind::Edit, 0, L"2", {"STAKING", "RefLine2", "2"}},
    {"compass threshold", 27918, Kind::Edit, 0, L"3", {"STAKING", "CompassThreshold", "3"}, 0, L"3.000m"},
    {"stake id method", 16703, Kind::Combo, 1, nullptr, {"STAKING", "StkPntIDMethod", "1"}},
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
// - Held: the object that acts on the item holds the new value at once, without a restart; the
//   action itself (a connection, a measurement, a stake-out) is not driven here;
// - Walk: asserted in the walk's own body (labels, station texts, records, new-project units);
// - NotSeen: the item has no effect a user could see on the walk's project; the reason says why.
// The checks of AfterOk and Held rows do not hold before the dialog: each item changes something.
enum class When { AfterOk, AtRestart, Held, Walk, NotSeen };

struct Effect {
    const char* name;
    When when;
    bool (*holds)(CQuovaleApp&) = nullptr;
    const char* whyNotSeen = nullptr;
};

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

G2Settings& gnss(CQuovaleApp& app) {
    return app.GetG2()->Settings();
}

int stakeOption(CQuovaleApp& app, const wchar_t* key) {
    int value = -1;
    return app.GetStakeManager()->GetOption(key, &value) ? value : -1;
}

double stakeLength(CQuovaleApp& app, const wchar_t* key) {
    double value = -1;
    return app.GetStakeManager()->GetLengthOption(key, &value) ? value : -1;
}

CString stakeText(CQuovaleApp& app, const wchar_t* key) {
    CString value;
    return app.GetStakeManager()->GetTextOption(key, &value) ? value : CString(L"(none)");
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
    {"EP record", When::Held, [](CQuovaleApp& a) { return a.GetRawFile()->GetEpPrecisionForm() == 0; }},
    {"POZ tagging", When::Held, [](CQuovaleApp& a) { return gnss(a).pozTimeTagging == 0; }},
    {"leap seconds", When::AfterOk,
     [](CQuovaleApp&) { return G2FixServices::Current().GetLeapSeconds() == 17; }},
    {"raw logging prompt", When::Held, [](CQuovaleApp& a) { return gnss(a).promptRawLogging == 1; }},
    {"skip modem setting", When::Held, [](CQuovaleApp& a) { return gnss(a).skipModemSetting == 0; }},
    {"reference set-up", When::Held, [](CQuovaleApp& a) { return gnss(a).offerReferenceSetup == 0; }},
    {"data age", When::Held, [](CQuovaleApp& a) { return gnss(a).showCorrectionAge == 1; }},
    {"default measure mode", When::Held,
     [](CQuovaleApp& a) { return a.GetTraverseCtrl()->GetDefaultMeasureMode() == 1; }},
    {"quick measure", When::Held,
     [](CQuovaleApp& a) { return a.GetTraverseCtrl()->GetQuickMeasureMode() == 1; }},
    {"reciprocal traverse", When::Held,
     [](CQuovaleApp& a) { return a.GetTraverseCtrl()->GetTraverseReciprocate() == 1; }},
    // The set-up menu offers the use of the last set-up only while the switch is on.
    {"use last set-up", When::AfterOk,
     [](CQuovaleApp&) { return CMenuServices::Current().Check(MenuCheck::ShowUseLastSetup) == 0; }},
    {"multiple sets run", When::Held, [](CQuovaleApp& a) { return a.GetT2()->m_multiSetAutoRun == 0; }},
    {"multiple sets read", When::Held, [](CQuovaleApp& a) { return a.GetT2()->m_multiSetAutoRead == 0; }},
    {"tolerance", When::Held,
     [](CQuovaleApp& a) { return std::abs(stakeLength(a, L"Tolerance") - 0.05) < 1e-9; }},
    {"reference mode TS", When::Held, [](CQuovaleApp& a) { return stakeOption(a, L"RefModeTS") == 4; }},
    {"reference mode GS", When::Held, [](CQuovaleApp& a) { return stakeOption(a, L"RefModeGS") == 7; }},
    {"reference point", When::Held, [](CQuovaleApp& a) { return a.GetStakeManager()->GetRefPnt() == L"3"; }},
    {"reference line 1", When::Held,
     [](CQuovaleApp& a) { return a.GetStakeManager()->GetRefLine1() == L"1"; }},
    {"reference line 2", When::Held,
     [](CQuovaleApp& a) { return a.GetStakeManager()->GetRefLine2() == L"2"; }},
    {"compass threshold", When::Held,
     [](CQuovaleApp& a) { return std::abs(stakeLength(a, L"CompassThreshold") - 3) < 1e-9; }},
    {"stake id method", When::Held, [](CQuovaleApp& a) { return stakeOption(a, L"StkPntIDMethod") == 1; }},
    {"stake id additive", When::Held,
     [](CQuovaleApp& a) { return stakeOption(a, L"StkPntIDAdditiveNum") == 1000; }},
    {"stake id prefix", When::Held,
     [](CQuovaleApp& a) { return stakeText(a, L"StkPntIDPrefixValue") == L"S"; }},
    {"stake id suffix", When::Held,
     [](CQuovaleApp& a) { return stakeText(a, L"StkPntIDSuffixValue") == L"X"; }},
    {"line mode", When::Held, [](CQuovaleApp& a) { return stakeOption(a, L"LineMode") == 1; }},
    {"robotic mode", When::Held, [](CQuovaleApp& a) { return stakeOption(a, L"RoboticMode") == 0; }},
    {"turn 3D", When::Held, [](CQuovaleApp& a) { return stakeOption(a, L"Turn3D") == 0; }},
    {"cut slope", When::Held, [](CQuovaleApp& a) { return a.GetStakeManager()->GetCutSlope() == 2.0; }},
    {"fill slope", When::Held, [](CQuovaleApp& a) { return a.GetStakeManager()->GetFillSlope() == 3.0; }},
    {"fade staked points", When::Held, [](CQuovaleApp& a) { return stakeOption(a, L"FadeStakedOut") == 1; }},
    {"point layout dialog", When::Held,
     [](CQuovaleApp& a) { return stakeOption(a, L"ShowPointLayoutDlg") == 0; }},
    {"point results dialog", When::Held,
     [](CQuovaleApp& a) { return stakeOption(a, L"ShowPointResultsDlg") == 0; }},
    {"store stake point", When::Held, [](CQuovaleApp& a) { return stakeOption(a, L"StoreStakePoint") == 0; }},
    {"staked and stored points", When::Held,
     [](CQuovaleApp& a) { return stakeOption(a, L"ShowStakedStoredPoints") == 0; }},
    {"use stake list", When::Held, [](CQuovaleApp& a) { return stakeOption(a, L"UseStakeList") == 1; }},
    {"find next nearest", When::Held, [](CQuovaleApp& a) { return stakeOption(a, L"FindNextNearest") == 1; }},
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
        if (effect.when != When::AfterOk && effect.when != When::Held) continue;
        EXPECT_FALSE(effect.holds(*app)) << effect.name << " holds before the dialog";
    }
    CSettingsDlg* dlg = openSettings();
    ASSERT_NE(dlg, nullptr);
    for (const Item& item : kItems)
        change(*dlg, item);
    dlg->OnOK();
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(dlg->UnownedKeys().empty()) << "no owner for " << dlg->UnownedKeys().front().utf8();
    expectEffects(When::AfterOk);
    expectEffects(When::Held);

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
    expectEffects(When::AtRestart);
    dlg->OnCancel();
}

TEST(SettingsWalkTable, EveryItemSaysWhereItsEffectIsLookedFor) {
    for (const Item& item : kItems) {
        const Effect* effect = effectOf(item);
        ASSERT_NE(effect, nullptr) << item.name;
        const bool checked =
            effect->when == When::AfterOk || effect->when == When::AtRestart || effect->when == When::Held;
        EXPECT_EQ(effect->holds != nullptr, checked) << item.name;
        EXPECT_EQ(effect->whyNotSeen != nullptr, effect->when == When::NotSeen) << item.name;
    }
    EXPECT_EQ(std::size(kEffects), std::size(kItems)) << "a row for an item the walk does not change";
}

} // namespace
