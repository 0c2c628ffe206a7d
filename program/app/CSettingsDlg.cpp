/*
 * Shows the program's settings as a tree of groups and rows and writes the edited values back on
 * OK. An ordinary row is data: a kind, a caption id and closures that read and write one value, in
 * ProgramSettings or under a key in CSettingsTargets. The constructor fills groups_, OnInitDialog
 * creates tree items for the page asked for, and a row not built keeps a null item that later
 * passes skip. OnOK checks the rows first, then applies the groups, then the units. Units are
 * edited as working copies that only OK hands to the survey utility.
 */
#include "program/app/CSettingsDlg.h"

#include "platform/framework/CWinApp.h"
#include "program/app/CSettingsTargets.h"
#include "program/app/ColourIndexTable.h"
#include "program/settings/ProgramSettings.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemCheckBox.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "program/ui/COptionTreeItemStatic.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CPntNames.h"
#include "shared-library/computation/CSurveyUtilityBase.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr UINT kTextAzimuthFromNorth = 23590;
constexpr UINT kTextAzimuthFromSouth = 23591;
constexpr UINT kTextBearing = 23592;
constexpr UINT kTextMetres = 23593;
constexpr UINT kTextInternationalFeet = 23595;
constexpr UINT kTextUSSurveyFeet = 23596;
constexpr UINT kTextDecimalFeet = 23600;
constexpr UINT kTextFeetInches = 23601;
constexpr UINT kTextDegrees = 23602;
constexpr UINT kTextGons = 23603;
constexpr UINT kTextRadians = 23604;

constexpr DWORD kTreeOptions =
    COptionTree::kShadeExpandColumn | COptionTree::kShadeRootItems | COptionTree::kNotify;
// The ids from here to kTextBadLength are refusal messages. The checks return one of them to
// refuse a value and 0 to accept it, so 0 can never serve as a message id.
constexpr UINT kTextRangeInverted = 28971;
constexpr UINT kTextIncrementLow = 16292;
constexpr UINT kTextIncrementHigh = 16293;
constexpr UINT kTextIncrementZero = 16294;
// A value that must be a positive count.
constexpr UINT kTextNotPositive = 16295;
constexpr UINT kTextNotANumber = 16296;
constexpr UINT kTextBadScale = 16297;
constexpr UINT kTextNegative = 16298;
constexpr UINT kTextBadLength = 16299;
// A caption id is also the key by which FindItem and findRow locate a row. They return the first
// match, so a caption looked up this way must not be shared by two rows.
constexpr UINT kCaptionAlphaNumeric = 28924;
constexpr UINT kCaptionCaseSensitive = 16397;
constexpr UINT kCaptionLowestId = 28925;
constexpr UINT kCaptionHighestId = 28926;
constexpr UINT kCaptionLineSelect = 28906;
constexpr UINT kCaptionDxfSelect = 16348;
constexpr UINT kCaptionTextColour = 16790;
constexpr UINT kCaptionBackColour = 16791;
constexpr UINT kCaptionDefaults = 15633;
constexpr UINT kCaptionScale = 29000;
constexpr UINT kCaptionRefModeTS = 28883;
constexpr UINT kCaptionRefModeGS = 28873;
constexpr UINT kCaptionRefPoint = 28937;
constexpr UINT kCaptionPointLayout = 15325;
constexpr UINT kCaptionRefLine1 = 29005;
constexpr UINT kCaptionRefLine2 = 29006;
constexpr UINT kCaptionNoSurface = 28897;
// These two values must match the data of the reference mode entries in defineStakeout: 4 is
// offered by both mode combos, 7 by the RefModeGS one alone.
constexpr int kRefModePoint = 4;
constexpr int kRefModeLine = 7;
// A tap on a reference item offers measuring, the point browser, the point editor and the keypad.
constexpr UINT kReferenceFieldModes = 312;
// Indexed by the same constants as defaults_ (kBaseLen, kDirection, kScale and so on), so the
// order here must follow theirs. The entry 29000 is kCaptionScale.
constexpr UINT kDefaultsCaptions[] = {29002, 28977, 28978, 28979, 28980, 28981, 28982, 29000, 29001};
// The data value of the 1/16 entry in the length precision combo. It lies outside the 0 to 6 used
// there for decimal places, so the two cannot be confused.
constexpr int kFeetInch16 = 16;

// Null when no application object runs or it has no survey utility, so each caller tests the
// result before using it.
CSurveyUtilityBase* utility() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->UtilBase() : nullptr;
}

// The memory-check mode is the application base's.
CQVBaseApp* memoryBase() {
    return CQVBaseApp::Current();
}

// The cast is unchecked: the caller must know from the row's kind or its caption that the item is
// a combo box.
COptionTreeItemComboBox* combo(COptionTreeItem* item) {
    return static_cast<COptionTreeItemComboBox*>(item);
}

// Empties the combo and fills it with the entries, or answers null when it was not built.
COptionTreeItemComboBox* refill(COptionTreeItem* item, std::initializer_list<std::pair<CString, int>> list) {
    if (!item) return nullptr;
    auto* c = combo(item);
    // Emptied first because the unit combos are filled again after each unit change; without this
    // the old entries would pile up.
    c->ResetContent();
    for (const auto& [text, data] : list)
        c->AddItem(text, data);
    return c;
}

// The closure keeps a reference, not a copy, so the field must outlive the row and be a real int.
// A field of another type would bind to a temporary and leave the reference dangling, which is why
// such fields get their own lambda with a cast.
std::function<int()> read(const int& value) {
    return [&value] { return value; };
}

// Holds a reference to the field like read does; being non-const, it only accepts an int field.
std::function<void(int)> write(int& value) {
    return [&value](int v) { value = v; };
}

// Refuses 0 and negative values and accepts 1 upwards.
UINT atLeastOne(int value) {
    return value < 1 ? kTextNotPositive : 0;
}

// The texts are loaded at the time of the call, that is while the constructor defines the rows,
// not when the combo is built.
std::vector<std::pair<CString, int>> entries(std::initializer_list<std::pair<UINT, int>> list) {
    std::vector<std::pair<CString, int>> out;
    for (auto [text, data] : list)
        out.push_back({CString(CLoadStr(text)), data});
    return out;
}

// A whole number in the text (or one truncated toward zero), refusing letters and non-finite numbers.
bool parseInt(const CString& text, int truncate, long* value) {
    CString t = text;
    t.Trim();
    // An empty field reads as 0, as the edit shows a zero.
    if (t.IsEmpty()) {
        *value = 0;
        // Succeeds without parsing, so a cleared number field is stored as 0 unless the row's own
        // refuse check rejects 0.
        return true;
    }
    wchar_t* end = nullptr;
    const double d = std::wcstod(t.GetString(), &end);
    // The whole text must be consumed, so "12a" fails. wcstod also accepts "inf" and "nan", hence
    // the finite test, and the limit of 2e9 keeps the result inside a 32-bit integer, whose
    // maximum is 2147483647.
    if (!end || *end != 0 || !std::isfinite(d) || std::fabs(d) > 2e9) return false;
    // Without truncation "2.5" is refused while "3.0" and "1e3" pass, since their value is whole.
    // With truncation 2.7 gives 2 and -2.7 gives -2.
    if (!truncate && d != std::floor(d)) return false;
    *value = long(std::trunc(d));
    return true;
}

// Any finite number; value gets its whole part.
bool parseNumber(const CString& text, long* value) {
    // Used as a test of the text more than for the value. The rules of parseInt carry over: an
    // empty text passes as 0 and a size above 2e9 fails.
    return parseInt(text, 1, value);
}

// A scale factor is a positive finite number.
bool validScale(const CString& text) {
    CString t = text;
    t.Trim();
    wchar_t* end = nullptr;
    const double d = std::wcstod(t.GetString(), &end);
    // Unlike parseInt, an empty text is refused here, because it would stand for 0, and a scale
    // factor of 0 is not accepted.
    return !t.IsEmpty() && end && *end == 0 && std::isfinite(d) && d > 0;
}

} // namespace

// Both references are kept and captured by the row closures, so the settings and the targets must
// outlive the dialog.
CSettingsDlg::CSettingsDlg(ProgramSettings& settings, CSettingsTargets& targets, CWnd* parent)
    : CXGDialog(kTemplate, parent), settings_(settings), targets_(targets),
      tree_(std::make_unique<COptionTree>()) {
    // Runs before any window exists. Values are read later, when the tree is built, but the loaded
    // surfaces, the surface staking state and the distance meter choice are asked for here and
    // stay as they were at construction.
    defineGroups();
}

CSettingsDlg::~CSettingsDlg() {
    // Closes the tree's window while the COptionTree object behind it still exists; tree_ is freed
    // only after this body.
    if (tree_ && tree_->GetSafeHwnd()) tree_->DestroyWindow();
}

int CSettingsDlg::DoModalPage(int page) {
    // Must be set before DoModal, since OnInitDialog runs inside it and picks the groups by page_.
    page_ = page;
    return int(DoModal());
}

// The order of these calls is the order of the groups in the tree. It does not decide the order of
// applying, which OnOK lists itself.
void CSettingsDlg::defineGroups() {
    defineDisplay();
    defineInterface();
    definePoints();
    defineMapView();
    defineGnss();
    defineTotalStation();
    defineMultiSet();
    defineStakeout();
    defineRoading();
    defineProgram();
}

// Builds a row for a setting that targets_ holds under a key. Reading goes through owned, which
// supplies the fallback, and writing through taken, so a key that targets_ does not answer for is
// recorded on either path.
CSettingsDlg::Row CSettingsDlg::target(Kind kind, UINT caption, const wchar_t* key, int fallback,
                                       std::initializer_list<std::pair<UINT, int>> list) {
    // The closures capture this CString by value, so they do not depend on the caller's pointer.
    const CString k = key;
    return {kind, caption, [this, k, fallback] { return owned(targets_.Get(k), k, fallback); },
            [this, k](int v) { taken(targets_.Set(k, v), k); }, entries(list)};
}

// Returns the stored value, or the fallback when there is none, and notes the key in that case.
// For example a missing GPSLeapSecondValue is shown as 18 and its key goes into unowned_.
template <typename T>
T CSettingsDlg::owned(const std::optional<T>& value, const CString& key, T fallback) const {
    if (value) return *value;
    unowned(key);
    return fallback;
}

// A setter that answers 0 did not take the value; the key is recorded and nothing else happens, so
// the remaining rows are still applied.
void CSettingsDlg::taken(int took, const CString& key) const {
    if (!took) unowned(key);
}

// Keeps each key once, although the same row may be read and written several times. It is const
// because the row getters reach it through the const owned.
void CSettingsDlg::unowned(const CString& key) const {
    if (std::find(unowned_.begin(), unowned_.end(), key) == unowned_.end()) unowned_.push_back(key);
}

void CSettingsDlg::defineGnss() {
    Row leap = target(Kind::EditInt, 16684, L"GPSLeapSecondValue", 18);
    // Only negative values are refused; 0 is a valid entry.
    leap.refuse = [](int v) -> UINT { return v < 0 ? kTextNegative : 0; };
    // The third value of a group is its page, which OnInitDialog compares with page_. Groups with
    // 0 have no number of their own, unlike the stakeout, roading and map view groups.
    groups_.push_back({Group::Gnss,
                       28918,
                       0,
                       {
                           target(Kind::Check, 28919, L"EP+Record", 1),
                           target(Kind::Check, 29003, L"DODUzODEZarevod", 1),
                           leap,
                           target(Kind::Check, 29010, L"GPSPromptRawLogging", 0),
                           target(Kind::Check, 28874, L"GPSSkipModemSetting", 1),
                           target(Kind::Check, 15632, L"ShowGPSRefSetup", 1),
                           target(Kind::Check, 16822, L"ShowGPSMeasureBtnDataAge", 0),
                       }});
}

void CSettingsDlg::defineTotalStation() {
    // A combo entry pairs a text id with the value stored, not with its place in the list: here
    // the first entry stores 2 and the second 1, and the fallback 2 selects the first.
    groups_.push_back({Group::TotalStation,
                       28910,
                       0,
                       {
                           target(Kind::Combo, 28911, L"DefaultMeasureMode", 2, {{28912, 2}, {28913, 1}}),
                           target(Kind::Check, 28916, L"QuickMeasureMode", 0),
                           target(Kind::Check, 28917, L"TraverseReciprocate", 0),
                           target(Kind::Check, 15554, L"ShowUseLastSetup", 1),
                       }});
}

void CSettingsDlg::defineMultiSet() {
    groups_.push_back({Group::MultiSet,
                       16758,
                       0,
                       {
                           target(Kind::Check, 16761, L"MultiSetAutoRun", 0),
                           target(Kind::Check, 16762, L"MultiSetAutoRead", 0),
                       }});
}

// The stored value is in metres, whatever unit the edit shows: buildRow converts it for display
// and readLength converts it back. A fallback of 0.03 is therefore 3 cm. get and set stay null, so
// such a row has to be handled by its kind before set is looked at.
CSettingsDlg::Row CSettingsDlg::length(UINT caption, const wchar_t* key, double fallback) {
    const CString k = key;
    Row row{Kind::Length, caption, nullptr, nullptr};
    row.getDouble = [this, k, fallback] { return owned(targets_.GetDouble(k), k, fallback); };
    row.setDouble = [this, k](double v) { taken(targets_.SetDouble(k, v), k); };
    return row;
}

// Works like length but without a unit, and both a missing value and an entered 0 end up as 1.
CSettingsDlg::Row CSettingsDlg::ratio(UINT caption, const wchar_t* key) {
    const CString k = key;
    Row row{Kind::Ratio, caption, nullptr, nullptr};
    row.getDouble = [this, k] { return owned(targets_.GetDouble(k), k, 1.0); };
    // A slope of 0 means none was given: the ratio falls back to 1.
    row.setDouble = [this, k](double v) { taken(targets_.SetDouble(k, v == 0 ? 1.0 : v), k); };
    return row;
}

// Row is initialised by position: after kind, caption, get and set come the entries, the restart
// flag, the refusal check and the text getter and setter. The empty places must stay so that the
// last two closures land in getText and setText.
CSettingsDlg::Row CSettingsDlg::text(UINT caption, const wchar_t* key) {
    const CString k = key;
    return {Kind::EditText,
            caption,
            nullptr,
            nullptr,
            {},
            0,
            nullptr,
            [this, k] { return owned(targets_.GetText(k), k, CString()); },
            [this, k](const CString& v) { taken(targets_.SetText(k, v), k); }};
}

void CSettingsDlg::defineStakeout() {
    // A reference row is built only while points are loaded, and its edit then gets the measuring
    // and browsing choices in buildRow.
    const auto reference = [this](UINT caption, const wchar_t* key) {
        Row row = text(caption, key);
        row.needsPoints = 1;
        return row;
    };
    Row fade = target(Kind::Check, 15322, L"FadeStakedOut", 0);
    // A change to a flagged row makes applyGroup return 1, upon which OnOK shows the restart
    // notice.
    fade.flagged = 1;
    Row shown = target(Kind::Check, 15333, L"ShowStakedStoredPoints", 1);
    shown.flagged = 1;
    groups_.push_back({Group::Stakeout,
                       28929,
                       kStakeoutPage,
                       {
                           length(28930, L"Tolerance", 0.03),
                           target(Kind::Combo, 28883, L"RefModeTS", 1,
                                  {{27931, 0}, {27932, 8}, {28933, 1}, {28934, 2}, {28935, 4}, {28936, 6}}),
                           target(Kind::Combo, 28873, L"RefModeGS", 0,
                                  {{27931, 0}, {27932, 8}, {28935, 4}, {29004, 7}, {28936, 6}}),
                           reference(kCaptionRefPoint, L"RefPnt"),
                           reference(kCaptionRefLine1, L"RefLine1"),
                           reference(kCaptionRefLine2, L"RefLine2"),
                           length(27918, L"CompassThreshold", 4.0),
                           target(Kind::Combo, 16703, L"StkPntIDMethod", 0,
                                  {{15210, 0}, {16707, 1}, {16708, 2}, {16709, 3}, {16710, 4}}),
                           target(Kind::EditInt, 16704, L"StkPntIDAdditiveNum", 0),
                           text(16705, L"StkPntIDPrefixValue"),
                           text(16706, L"StkPntIDSuffixValue"),
                           target(Kind::Combo, 28943, L"LineMode", 0, {{28944, 0}, {28945, 1}, {28946, 2}}),
                           target(Kind::Combo, 28940, L"Turn3D", 1, {{28941, 0}, {28942, 1}}),
                           ratio(28948, L"CutSlope"),
                           ratio(28949, L"FillSlope"),
                           surfaceRow(),
                           fade,
                           target(Kind::Check, kCaptionPointLayout, L"ShowPointLayoutDlg", 1),
                           target(Kind::Check, 15323, L"ShowPointResultsDlg", 1),
                           target(Kind::Check, 15326, L"StoreStakePoint", 1),
                           shown,
                           target(Kind::Check, 15336, L"UseStakeList", 0),
                           target(Kind::Check, 15505, L"FindNextNearest", 0),
                       }});
    // With the 3D distance meter selected there is no robotic mode; it comes before turn 3D.
    if (targets_.IsDistoSelected()) return;
    // Refers to the group pushed just above, so this has to stay after that push_back.
    std::vector<Row>& rows = groups_.back().rows;
    const auto turn3D =
        std::find_if(rows.begin(), rows.end(), [](const Row& r) { return r.caption == 28940; });
    // Inserting moves the following rows within the vector. That does no harm at this stage,
    // because no tree item exists yet and no pointer to a row is held.
    rows.insert(turn3D, target(Kind::Check, 28947, L"RoboticMode", 1));
}

// The combo's data is 0 for no surface and otherwise the surface's place in the loaded list
// counted from 1. With two surfaces loaded, the first is 1 and the second 2.
CSettingsDlg::Row CSettingsDlg::surfaceRow() {
    Row row{Kind::Combo, 28950, [this] { return targets_.GetCurrentSurface(); },
            [this](int v) {
                // Two settings follow from one choice: the number of the surface, and
                // SurfaceStaking as a plain switch. Choosing surface 2 stores 2 and 1; choosing
                // none stores 0 and 0.
                targets_.SetCurrentSurface(v);
                taken(targets_.Set(L"SurfaceStaking", v > 0 ? 1 : 0), L"SurfaceStaking");
            }};
    // While the stake bar stakes against a surface, "no surface" is not offered.
    if (!targets_.IsSurfaceStaking()) row.entries.push_back({CString(CLoadStr(kCaptionNoSurface)), 0});
    // Incremented before use, so the first name gets 1 and 0 stays free for "no surface".
    int index = 0;
    for (const CString& name : targets_.GetLoadedSurfaces())
        row.entries.push_back({name, ++index});
    return row;
}

// Shows the point row when either reference mode combo has the point mode selected, and the two
// line rows likewise for the line mode. Hiding changes only the display: a hidden row keeps its
// item, so its text is still written on OK.
void CSettingsDlg::showReferenceItems() {
    // Looks at both combos and skips one that was not built, as when the dialog shows another
    // page.
    const auto selects = [this](int mode) {
        for (UINT caption : {kCaptionRefModeTS, kCaptionRefModeGS})
            if (COptionTreeItem* item = FindItem(caption); item && combo(item)->GetSelectedData() == mode)
                return true;
        return false;
    };
    const int point = selects(kRefModePoint), line = selects(kRefModeLine);
    if (COptionTreeItem* item = FindItem(kCaptionRefPoint)) item->SetHidden(point ? 0 : 1);
    for (UINT caption : {kCaptionRefLine1, kCaptionRefLine2})
        if (COptionTreeItem* item = FindItem(caption)) item->SetHidden(line ? 0 : 1);
}

// Parses the edit's text as a length and converts it to metres. On failure it returns false and
// leaves metres untouched, so a caller can keep the stored value. The row must be a Length row
// with an item.
bool CSettingsDlg::readLength(const Row& row, double* metres) const {
    auto* u = dynamic_cast<CSurveyUtility*>(utility());
    if (!u) return false;
    double value = 0;
    const CString typed = static_cast<COptionTreeItemEdit*>(row.item)->GetEditText();
    if (!u->TryParseUnitLen(typed, 0, 0, 0, nullptr, 1, 1, &value) || !std::isfinite(value)) return false;
    *metres = u->ConvertLength(value, 0, 1);
    return true;
}

void CSettingsDlg::defineRoading() {
    Row interval = target(Kind::EditInt, 16213, L"StationMarkInterval", 0);
    // The interval may be typed with decimals, which are dropped: 20.7 is stored as 20.
    interval.truncate = 1;
    // 0 draws no station marks; any other count must be a positive multiple.
    interval.refuse = [](int v) -> UINT { return v < 0 ? kTextNotPositive : 0; };
    Row angle =
        target(Kind::Combo, 16214, L"StationLabelAngle", 0, {{16215, 0}, {16216, 1}, {16217, 2}, {16218, 3}});
    // Replaces the setter made by target so that a value outside 0 to 3 is stored as 0, the first
    // entry.
    angle.set = [this](int v) {
        taken(targets_.Set(L"StationLabelAngle", v > 3 || v < 0 ? 0 : v), L"StationLabelAngle");
    };
    Row size = target(Kind::Combo, 16375, L"StationLabelSize", 1, {{16372, 0}, {16373, 1}, {16374, 2}});
    // Here a value outside 0 to 2 becomes 2, the last entry, while a size that was never stored is
    // shown as the fallback 1.
    size.set = [this](int v) {
        taken(targets_.Set(L"StationLabelSize", v > 2 || v < 0 ? 2 : v), L"StationLabelSize");
    };
    groups_.push_back(
        {Group::Roading,
         28952,
         kRoadingPage,
         {
             target(Kind::Combo, 28953, L"StationFormat", 1, {{28954, 1}, {28955, 0}, {28956, 2}}),
             target(Kind::Check, 28957, L"ForceTangential", 0),
             target(Kind::Check, 15836, L"DynamicHorizontal", 1),
             target(Kind::Check, 16212, L"StationLabels", 1),
             interval,
             angle,
             size,
         }});
}

void CSettingsDlg::defineDisplay() {
    ProgramSettings& s = settings_;
    // Never shown itself. It lends its getter and setter to the real row below, which adds the
    // comparison and the redraw.
    const Row scaleBar = target(Kind::Check, 28890, L"ScaleBar", 1);
    groups_.push_back({Group::Display,
                       28872,
                       0,
                       {
                           {Kind::Combo, 28880, read(s.mapColour), write(s.mapColour),
                            entries({{28881, 2}, {28882, 1}}), 1},
                           {Kind::Combo, 15321, [&s] { return int(s.coordinatesOriented); },
                            [this, &s](int v) {
                                // applyGroup calls a setter whether or not the value changed, so
                                // the map orientation is applied on each OK that includes this
                                // group.
                                s.coordinatesOriented = v;
                                targets_.ApplyMapOrientation();
                            },
                            entries({{28884, 0}, {28885, 180}})},
                           {Kind::EditInt, 28886, read(s.viewRes), write(s.viewRes), {}, 1, atLeastOne},
                           {Kind::Combo, 28887, read(s.largeFont),
                            [this, &s](int v) {
                                // As with the orientation, the bars are laid out again on each OK
                                // with this group, even when the font choice is the same.
                                s.largeFont = v;
                                targets_.LayOutBarsAgain();
                            },
                            entries({{28888, 0}, {28889, 1}})},
                           {Kind::Check, 28890, scaleBar.get,
                            [this, scaleBar](int v) {
                                // An unchanged value returns early, which spares the map redraw
                                // and leaves the stored setting alone.
                                if (v == scaleBar.get()) return;
                                scaleBar.set(v);
                                targets_.RedrawMap(1);
                            }},
                       }});
}

// The two colour rows have no setter: pickColour has the colour stored at the moment it is chosen,
// and applyGroup skips a row without set. Cancel therefore does not bring an earlier colour back.
void CSettingsDlg::defineInterface() {
    ProgramSettings& s = settings_;
    groups_.push_back(
        {Group::Interface,
         28891,
         0,
         {
             {Kind::Colour, kCaptionTextColour, [&s] { return int(s.keypadTextColour); }, nullptr},
             {Kind::Colour, kCaptionBackColour, [&s] { return int(s.keypadBackColour); }, nullptr},
             {Kind::Combo, 28896, read(s.extendedEditEnable), write(s.extendedEditEnable),
              entries({{28897, 1}, {28898, 2}, {28899, 3}})},
             {Kind::Check, 28900, read(s.menuShortcuts), write(s.menuShortcuts)},
             {Kind::Combo, 28901, read(s.instControls), write(s.instControls),
              entries({{28902, 1}, {28903, 0}})},
         }});
}

void CSettingsDlg::definePoints() {
    ProgramSettings& s = settings_;
    Row order = target(Kind::Combo, 28965, L"CoordinateOrder", 1,
                       {{28966, 1}, {28967, 2}, {28968, 3}, {28970, 4}, {28963, 5}});
    order.flagged = 1;
    // Hides the member function text within this method. This one binds a ProgramSettings field by
    // reference, where the member binds a key in targets_.
    auto text = [](CString& value) { return [&value] { return value; }; };
    groups_.push_back(
        {Group::Points,
         28923,
         0,
         {
             order,
             {Kind::Check, kCaptionAlphaNumeric, read(s.alphaNumericIds), write(s.alphaNumericIds), {}, 1},
             {Kind::Check,
              kCaptionCaseSensitive,
              read(s.alphaNumericCaseSensitive),
              write(s.alphaNumericCaseSensitive),
              {},
              1},
             {Kind::EditText,
              kCaptionLowestId,
              nullptr,
              nullptr,
              {},
              0,
              nullptr,
              text(s.pointIdMin),
              [&s](const CString& v) {
                  // Trimmed before storing, as pointRangeRefusal trims before comparing, so the
                  // stored id is the one that was checked.
                  CString min = v;
                  min.Trim();
                  s.pointIdMin = min;
              }},
             {Kind::EditText,
              kCaptionHighestId,
              nullptr,
              nullptr,
              {},
              0,
              nullptr,
              text(s.pointIdMax),
              [&s](const CString& v) {
                  CString max = v;
                  max.Trim();
                  s.pointIdMax = max;
              }},
             {Kind::EditInt,
              16291,
              read(s.pointIdInterval),
              write(s.pointIdInterval),
              {},
              0,
              [](int v) -> UINT {
                  // Negative increments are allowed, only 0 is not. The limits themselves pass:
                  // -100000 and 100000 are accepted, -100001 and 100001 refused.
                  if (v == 0) return kTextIncrementZero;
                  if (v < -100000) return kTextIncrementLow;
                  return v > 100000 ? kTextIncrementHigh : 0;
              }},
             {Kind::Check, 28927, read(s.prefixCode), write(s.prefixCode)},
             {Kind::Check, 28928, read(s.promptNewDesc), write(s.promptNewDesc)},
             target(Kind::Check, 28964, L"TimeStamp", 0),
             target(Kind::Check, 16512, L"IncludeNotes", 1),
         }});
}

void CSettingsDlg::defineMapView() {
    ProgramSettings& s = settings_;
    groups_.push_back({Group::MapView,
                       28972,
                       kMapViewPage,
                       {
                           {Kind::Check, 28973, read(s.labelId), write(s.labelId)},
                           {Kind::Check, 28974, read(s.labelDesc), write(s.labelDesc)},
                           {Kind::Check, 28975, read(s.labelElev), write(s.labelElev)},
                           {Kind::Check, 28976, read(s.labelLod), write(s.labelLod)},
                           {Kind::EditInt,
                            15289,
                            read(s.hudFontSize),
                            [this, &s](int v) {
                                // Leaves before the mark is set when the size is the same, so
                                // SetHudFontChanged is called only for a real change.
                                if (v == s.hudFontSize) return;
                                s.hudFontSize = v;
                                targets_.SetHudFontChanged();
                            },
                            {},
                            0,
                            atLeastOne},
                           {Kind::Check, 28904, read(s.mapToolbar), write(s.mapToolbar)},
                           {Kind::Check, 28905, read(s.mapPointSelect), write(s.mapPointSelect)},
                           // The map view takes the point and the line switch at once, both set.
                           {Kind::Check, kCaptionLineSelect, read(s.mapLineSelect),
                            [this, &s](int v) {
                                s.mapLineSelect = v;
                                targets_.ApplyMapSelection();
                            }},
                           {Kind::Check, kCaptionDxfSelect, read(s.mapDxfSelect),
                            [&s](int v) {
                                s.mapDxfSelect = v;
                                // DXF selection implies line selection, so turning it on sets the
                                // line switch too. The reverse, line off clearing DXF, is handled
                                // in onItemChanged while the dialog is open.
                                if (v == 1) s.mapLineSelect = 1;
                            }},
                       }});
}

void CSettingsDlg::defineProgram() {
    ProgramSettings& s = settings_;
    // These texts are literals rather than resource ids, which is why the list is built by hand
    // and not through entries.
    std::vector<std::pair<CString, int>> memory{
        {L"Off", 0}, {L"Total Used", 1}, {L"Reserved/Committed", 2}, {L"Remaining", 3}};
    groups_.push_back(
        {Group::Program,
         28907,
         0,
         {
             {Kind::Check, 28908, read(s.showToolTips), write(s.showToolTips)},
             {Kind::Check, 28909, read(s.traceLog), write(s.traceLog)},
             {Kind::Check, 15891, read(s.autoReconnect), write(s.autoReconnect)},
             {Kind::Check, 16395, read(s.showDatumWarning), write(s.showDatumWarning)},
             {Kind::Combo, 16396, [] { return memoryBase() ? int(memoryBase()->GetMemoryStatusCheck()) : 0; },
              [](int v) {
                  // A negative value is raised to 0 before the cast, since -1 as UINT would become
                  // 4294967295.
                  if (CQVBaseApp* app = memoryBase()) app->SetMemoryStatusCheck(v < 0 ? 0 : UINT(v));
              },
              memory},
         }});
}

BOOL CSettingsDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetHelpPage(L"Program_Settings.htm");
    CXGDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(20, 20);
    // Without a tree there is nothing to show, so the dialog ends as cancelled before any group is
    // built.
    if (!tree_->Create(WS_CHILD | WS_VISIBLE, client, this, kTreeOptions, kTreeId)) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    tree_->SetNotify(1, this);
    // Takes the working copies of the units before the units group is built from them. Edits go to
    // these copies, so Cancel leaves the utility's units as they were.
    if (CSurveyUtilityBase* u = utility()) {
        workLen_ = u->GetUnitLen(1);
        workAng_ = u->GetUnitAng(1);
        workPrecAng_ = u->GetPrecAng(1);
    }
    // A group left out keeps a null root and null items, which makes applyGroup pass over it. The
    // units group is placed right after the map view group; buildDefaultsGroup decides itself
    // whether the page calls for it.
    for (GroupRows& g : groups_) {
        if (page_ == kAllGroups || page_ == g.page) buildGroup(g);
        if (g.group == Group::MapView) buildDefaultsGroup();
    }
    // Runs as a second pass, once the rows are in place. A dialog opened for a single page shows
    // its group expanded; in the full dialog no group is expanded here.
    for (GroupRows& g : groups_)
        if (page_ != kAllGroups && g.root) tree_->ExpandAndScrollTo(g.root);
    tree_->SetFocus();
    return TRUE;
}

void CSettingsDlg::OnLayout(const CRect& body) {
    // A layout can be asked for before the tree's window exists, hence the test. The tree keeps
    // one pixel free at the left, top and right and two at the bottom: a body of 200 by 100 gives
    // 198 by 97.
    if (tree_->GetSafeHwnd())
        tree_->SetWindowPos(nullptr, body.left + 1, body.top + 1, body.Width() - 2, body.Height() - 3,
                            SWP_NOZORDER);
}

void CSettingsDlg::buildGroup(GroupRows& group) {
    group.root = tree_->InsertItem(new COptionTreeItem, nullptr, CString(CLoadStr(group.caption)));
    // A reference row skipped here keeps a null item, so the checks and applyGroup ignore it and
    // its stored text stays.
    for (Row& row : group.rows)
        if (!row.needsPoints || targets_.ArePointsLoaded()) buildRow(group, row);
    if (group.group == Group::Stakeout) {
        // Needs the mode combos to exist with their selections made, so it comes after the rows.
        showReferenceItems();
        // Goes from caption to item and back to the row. Either step can yield null, which findRow
        // passes on, so one test covers a missing item as well.
        if (Row* r = findRow(FindItem(kCaptionPointLayout)))
            r->item->SetReadOnly(targets_.IsReadOnly(L"ShowPointLayoutDlg"));
    }
    // Case-sensitive ids only mean something with letters in ids.
    if (group.group == Group::Points)
        if (Row* r = findRow(FindItem(kCaptionCaseSensitive)))
            r->item->SetReadOnly(settings_.alphaNumericIds ? 0 : 1);
}

// Creates the tree item that fits the row's kind, fills it from the row's getter and remembers it
// in row.item. The casts in readRow, refusal and applyGroup rely on this pairing of kind and item
// class, so a new kind needs its case in each of them.
void CSettingsDlg::buildRow(GroupRows& group, Row& row) {
    const CString caption = CLoadStr(row.caption);
    switch (row.kind) {
    case Kind::Check: {
        auto* item = static_cast<COptionTreeItemCheckBox*>(
            tree_->InsertItem(new COptionTreeItemCheckBox, group.root, caption));
        if (item->CreateCheckBoxItem(0, 1024)) item->SetCheck(row.get() ? 1 : 0);
        row.item = item;
        break;
    }
    case Kind::Combo: {
        auto* item = static_cast<COptionTreeItemComboBox*>(
            tree_->InsertItem(new COptionTreeItemComboBox, group.root, caption));
        if (item->CreateComboItem(0)) {
            for (const auto& [text, data] : row.entries)
                item->AddItem(text, data);
            // The selection goes by the entry's data, not its position. A stored value without an
            // entry is dealt with in readRow.
            item->SelectItemData(row.get(), 1);
        }
        row.item = item;
        break;
    }
    case Kind::EditInt:
    case Kind::EditText: {
        auto* item = static_cast<COptionTreeItemEdit*>(
            tree_->InsertItem(new COptionTreeItemEdit, group.root, caption));
        if (item->CreateEditItem(0, 0, 0)) {
            if (row.kind == Kind::EditInt)
                item->SetWindowText(CString(std::to_wstring(row.get()).c_str()));
            else
                item->SetWindowText(row.getText());
            if (row.needsPoints) item->Init(kReferenceFieldModes, this);
        }
        row.item = item;
        break;
    }
    case Kind::Length:
    case Kind::Ratio: {
        auto* item = static_cast<COptionTreeItemEdit*>(
            tree_->InsertItem(new COptionTreeItemEdit, group.root, caption));
        if (item->CreateEditItem(0, 0, 0)) {
            auto* u = dynamic_cast<CSurveyUtility*>(utility());
            if (row.kind == Kind::Ratio)
                item->SetEditDouble(row.getDouble(), 3);
            else if (u) {
                // The text is kept in row.shown so that applyGroup can tell an edited length from
                // an untouched one.
                row.shown = u->FormatUnitLen(u->ConvertLength(row.getDouble(), 1, 0), 0, 0, 0, -1);
                item->SetWindowText(row.shown);
            }
        }
        row.item = item;
        break;
    }
    case Kind::Colour: {
        auto* item = static_cast<COptionTreeItemStatic*>(
            tree_->InsertItem(new COptionTreeItemStatic, group.root, caption));
        item->SetStaticData(nullptr);
        // A colour row has no text; the item's background is the sample of the current colour.
        item->SetBackColor(COLORREF(row.get()));
        row.item = item;
        break;
    }
    }
}

// Fetches an integer from a check box, combo or number edit. False means there is no value to
// store, and applyGroup then leaves the setting alone; value may have been written even so.
bool CSettingsDlg::readRow(const Row& row, int* value) const {
    switch (row.kind) {
    case Kind::Check:
        *value = static_cast<COptionTreeItemCheckBox*>(row.item)->GetCheck();
        return true;
    case Kind::Combo:
        // A value that matched no entry stays as it is; only a selection the user made is stored.
        *value = static_cast<COptionTreeItemComboBox*>(row.item)->GetSelectedData();
        // -1 is what a combo without a selection reports. It counts as a choice only if one of the
        // row's own entries carries -1 as its data.
        return *value != -1 || std::any_of(row.entries.begin(), row.entries.end(),
                                           [](const auto& e) { return e.second == -1; });
    case Kind::EditInt: {
        long v = 0;
        if (!parseInt(static_cast<COptionTreeItemEdit*>(row.item)->GetEditText(), row.truncate, &v))
            return false;
        *value = int(v);
        return true;
    }
    // Text, length, ratio and colour rows have no integer to read; applyGroup handles the first
    // three by their kind.
    default:
        return false;
    }
}

// Returns the message id for a row whose content cannot be stored, or 0. Rows that were not built,
// check boxes, combos and free texts are accepted as they are.
UINT CSettingsDlg::refusal(const Row& row) const {
    if (!row.item) return 0;
    if (row.kind == Kind::Length) {
        // Without the program's survey utility the length cannot be shown or read, and stays.
        double metres = 0;
        if (!dynamic_cast<CSurveyUtility*>(utility())) return 0;
        return readLength(row, &metres) ? 0 : kTextBadLength;
    }
    // Both the number and the text are tested. The text has to parse as a whole, so "1.5x" is
    // refused whatever GetEditDouble makes of it.
    if (row.kind == Kind::Ratio) {
        long unused = 0;
        const double v = static_cast<COptionTreeItemEdit*>(row.item)->GetEditDouble();
        return std::isfinite(v) &&
                       parseNumber(static_cast<COptionTreeItemEdit*>(row.item)->GetEditText(), &unused)
                   ? 0
                   : kTextNotANumber;
    }
    if (row.kind == Kind::EditInt) {
        int value = 0;
        // A number edit fails to read only when parseInt rejects its text. The row's own range
        // check runs after that, on a value known to be good.
        if (!readRow(row, &value)) return kTextNotANumber;
        return row.refuse ? row.refuse(value) : 0;
    }
    return 0;
}

// Checks the two id limits against each other, which a check of single rows cannot do. Equal
// limits are refused too, and an empty highest id is not compared at all.
UINT CSettingsDlg::pointRangeRefusal() const {
    const Row* low = findRow(kCaptionLowestId);
    const Row* high = findRow(kCaptionHighestId);
    if (!low || !high || !low->item || !high->item) return 0;
    CString min = static_cast<COptionTreeItemEdit*>(low->item)->GetEditText();
    CString max = static_cast<COptionTreeItemEdit*>(high->item)->GetEditText();
    min.Trim();
    max.Trim();
    return !max.IsEmpty() && CPntNames::CompareNames(min, max) >= 0 ? kTextRangeInverted : 0;
}

// Writes the rows of a built group through their setters and returns 1 when a flagged row got a
// new value. It assumes that OnOK found nothing to refuse.
int CSettingsDlg::applyGroup(GroupRows& group) {
    if (!group.root) return 0;
    int changed = 0;
    for (Row& row : group.rows) {
        if (!row.item) continue;
        if (row.kind == Kind::EditText) {
            row.setText(static_cast<COptionTreeItemEdit*>(row.item)->GetEditText());
            continue;
        }
        if (row.kind == Kind::Length) {
            double metres = 0;
            // Only an edited text is read back, since the display is rounded. For example 0.03 m
            // shown in feet with two decimals is 0.10, and reading that back would store 0.03048 m
            // although the user touched nothing.
            const bool edited = static_cast<COptionTreeItemEdit*>(row.item)->GetEditText() != row.shown;
            if (edited && readLength(row, &metres)) row.setDouble(metres);
            continue;
        }
        if (row.kind == Kind::Ratio) {
            row.setDouble(static_cast<COptionTreeItemEdit*>(row.item)->GetEditDouble());
            continue;
        }
        int value = 0;
        // Colour rows drop out here, having no setter, and so do combos without a selection.
        if (!row.set || !readRow(row, &value)) continue;
        // Must come before the setter: afterwards the getter would return the new value and no
        // change would be seen.
        if (row.flagged && value != row.get()) changed = 1;
        row.set(value);
    }
    return changed;
}

// Shows the message, then brings the offending item into view as the selected one. The dialog
// stays open, as OnOK returns straight after this.
void CSettingsDlg::refuse(COptionTreeItem* item, UINT text) {
    CPrompt box{GetTitle(), nullptr, 4};
    box.ShowMessage(CString(CLoadStr(text)), CString(), nullptr, CXGDialog::kIconOk,
                    CXGDialog::kIconOkDisabled);
    tree_->EnsureVisible(item);
    tree_->SelectItems(nullptr, 0);
    tree_->SelectItems(item, 1);
    tree_->SetFocus();
}

void CSettingsDlg::OnOK() {
    // Every group is checked before any is applied: a refusal leaves every setting as it was.
    COptionTreeItem* failing = nullptr;
    UINT message = 0;
    // Each refused row overwrites the one before, so of several the last in definition order is
    // reported.
    for (const GroupRows& g : groups_)
        for (const Row& row : g.rows)
            if (UINT text = refusal(row)) failing = row.item, message = text;
    if (UINT text = pointRangeRefusal()) {
        // The range message is used only if no single row failed. The lowest id's item exists at
        // this point, as pointRangeRefusal returns 0 without it.
        if (!failing) failing = findRow(kCaptionLowestId)->item, message = text;
    }
    // A bad scale factor takes precedence over what was found before. The entry in defaults_ is
    // null when the units group was not built, and then nothing is checked.
    if (defaults_[kScale] && !validScale(static_cast<COptionTreeItemEdit*>(defaults_[kScale])->GetEditText()))
        failing = defaults_[kScale], message = kTextBadScale;
    if (failing) return refuse(failing, message);

    int changed = 0;
    // The order of applying is spelled out here and differs from the order in the tree. A group
    // missing from this list would be shown but never stored.
    for (Group g : {Group::Display, Group::Interface, Group::Program, Group::TotalStation, Group::Gnss,
                    Group::Points, Group::Stakeout, Group::Roading, Group::MapView, Group::MultiSet})
        for (GroupRows& rows : groups_)
            if (rows.group == g) changed |= applyGroup(rows);
    // The units change only after the groups: their lengths were shown in the units in force until
    // now and have to be read back in the same ones. Set earlier, a typed length would be taken in
    // the new unit.
    applyDefaultsGroup();
    // Saving follows both apply steps, so that it covers the rows and the units alike.
    targets_.SaveSettings();
    targets_.RefreshCurrentAlignment();
    targets_.RedrawMap(0);
    if (changed) {
        CPrompt box{GetTitle(), nullptr, 4};
        box.ShowSingleChoice(CString(CLoadStr(kRestartNotice)), CString(), nullptr, CXGDialog::kIconOk,
                             CXGDialog::kIconOkDisabled);
    }
    targets_.ClearMenuStack();
    // The dialog can run modal or modeless, and each way has its own manner of closing.
    if (IsModalRunning())
        CXGDialog::OnOK();
    else
        CloseModeless();
    if (page_ == kStakeoutPage) targets_.ResumeStakeBar(1);
    // The callback comes last, and no member is used after it.
    if (closed_) closed_();
}

void CSettingsDlg::OnCancel() {
    if (IsModalRunning()) {
        CXGDialog::OnCancel();
    } else {
        CloseModeless();
        // Posted rather than sent, so the command is handled after this method has returned. With
        // a closed_ callback set, no menu command is posted and the callback takes over.
        if (CWnd* main = AfxGetMainWnd(); main && !closed_) main->PostMessage(WM_COMMAND, kCmdMenuAgain, 0);
    }
    if (page_ == kStakeoutPage) targets_.ResumeStakeBar(0);
    if (closed_) closed_();
}

BOOL CSettingsDlg::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) {
    // Notifications from other controls, or without data, go to the base class; those of the tree
    // end here.
    if (UINT(wp) != kTreeId || !lp) return CXGDialog::OnNotify(wp, lp, result);
    const auto* note = reinterpret_cast<const NMOPTIONTREE*>(lp);
    if (result) *result = 0;
    if (!note->opItem) return TRUE;
    // The notification code is unsigned in the header structure, so it is cast before the
    // comparison. A click matters only for colour rows; the other kinds are followed through their
    // changes.
    if (int(note->hdr.code) == COptionTree::kItemClicked) {
        if (Row* row = findRow(note->opItem); row && row->kind == Kind::Colour) pickColour(*row);
    } else if (int(note->hdr.code) == COptionTree::kItemChanged) {
        onItemChanged(note->opItem);
    }
    return TRUE;
}

void CSettingsDlg::pickColour(const Row& row) {
    // A caption other than the text colour's counts as the background, so only the two colour rows
    // may be passed in.
    const int text = row.caption == kCaptionTextColour ? 1 : 0;
    // The application's dialog stores the colour and writes the INI file, chosen or not.
    if (targets_.ChooseKeypadColour(text) == 1)
        row.item->SetBackColor(COLORREF(text ? settings_.keypadTextColour : settings_.keypadBackColour));
    tree_->RefreshTree();
}

// Keeps dependent rows in step while the user edits. Nothing is stored here: the effects are
// limited to the items and the unit working copies.
void CSettingsDlg::onItemChanged(COptionTreeItem* item) {
    auto check = [](COptionTreeItem* i) { return static_cast<COptionTreeItemCheckBox*>(i)->GetCheck(); };
    if (item == FindItem(kCaptionAlphaNumeric)) {
        if (COptionTreeItem* cs = FindItem(kCaptionCaseSensitive)) cs->SetReadOnly(check(item) ? 0 : 1);
    }
    onDefaultsChanged(item);
    if (item == FindItem(kCaptionRefModeTS) || item == FindItem(kCaptionRefModeGS)) showReferenceItems();
    if (item == FindItem(kCaptionLineSelect)) {
        if (auto* dxf = static_cast<COptionTreeItemCheckBox*>(FindItem(kCaptionDxfSelect))) {
            // Turning line selection off clears DXF selection and locks it; turning it on unlocks
            // the box but leaves it unchecked.
            if (!check(item)) dxf->SetCheck(0);
            dxf->SetReadOnly(check(item) ? 0 : 1);
        }
    }
    tree_->RefreshTree();
}

// Null for a group that was not built. The units group is not in groups_, so it is answered from
// its own member.
COptionTreeItem* CSettingsDlg::GetGroupRoot(Group group) const {
    if (group == Group::Defaults) return defaultsRoot_;
    for (const GroupRows& g : groups_)
        if (g.group == group) return g.root;
    return nullptr;
}

// Searches the units items first, then the rows. Null can mean an unknown caption or a row that
// was not built, and callers treat both alike.
COptionTreeItem* CSettingsDlg::FindItem(UINT caption) const {
    for (int i = 0; i < kDefaultsItems; ++i)
        if (kDefaultsCaptions[i] == caption && defaults_[i]) return defaults_[i];
    const Row* row = findRow(caption);
    return row ? row->item : nullptr;
}

CSettingsDlg::Row* CSettingsDlg::findRow(COptionTreeItem* item) {
    // Needed because rows that were not built have a null item: a null argument would otherwise
    // match the first of them.
    if (!item) return nullptr;
    for (GroupRows& g : groups_)
        for (Row& row : g.rows)
            if (row.item == item) return &row;
    return nullptr;
}

// Also finds rows that were not built, so the caller has to test the row's item before using it.
const CSettingsDlg::Row* CSettingsDlg::findRow(UINT caption) const {
    for (const GroupRows& g : groups_)
        for (const Row& row : g.rows)
            if (row.caption == caption) return &row;
    return nullptr;
}

void CSettingsDlg::buildDefaultsGroup() {
    CSurveyUtilityBase* u = utility();
    // The units appear only in the full dialog and need a utility to read from. Otherwise
    // defaultsRoot_ stays null, and applyDefaultsGroup then does nothing.
    if (page_ != kAllGroups || !u) return;
    defaultsRoot_ = tree_->InsertItem(new COptionTreeItem, nullptr, CString(CLoadStr(kCaptionDefaults)));
    // Relies on the constants from kBaseLen to kDirection being consecutive and standing for combo
    // boxes; the scale edit and the correction check box are created separately below.
    for (int i = kBaseLen; i <= kDirection; ++i) {
        auto* item = static_cast<COptionTreeItemComboBox*>(tree_->InsertItem(
            new COptionTreeItemComboBox, defaultsRoot_, CString(CLoadStr(kDefaultsCaptions[i]))));
        // An item is registered only if its control was created. The code that fills, checks and
        // applies these entries tests them for null.
        if (item->CreateComboItem(0)) defaults_[i] = item;
    }
    // Fills the length and angle combos from the working copies. The direction does not depend on
    // the units, so it is filled once below.
    RefreshUnitItems();
    if (auto* dir = refill(defaults_[kDirection], {{CString(CLoadStr(kTextAzimuthFromNorth)), 0},
                                                   {CString(CLoadStr(kTextAzimuthFromSouth)), 1},
                                                   {CString(CLoadStr(kTextBearing)), 2}}))
        dir->SelectItemData(u->GetDirection(1), 1);
    auto* scale = static_cast<COptionTreeItemEdit*>(
        tree_->InsertItem(new COptionTreeItemEdit, defaultsRoot_, CString(CLoadStr(kCaptionScale))));
    if (scale->CreateEditItem(0, 0, 0)) {
        CString text;
        text.Format(L"%.6f", u->GetScale(1));
        scale->SetWindowText(text);
        defaults_[kScale] = scale;
    }
    auto* corr = static_cast<COptionTreeItemCheckBox*>(tree_->InsertItem(
        new COptionTreeItemCheckBox, defaultsRoot_, CString(CLoadStr(kDefaultsCaptions[kCorrection]))));
    if (corr->CreateCheckBoxItem(0, 1024)) {
        corr->SetCheck(u->GetRefractionCurvature(1));
        defaults_[kCorrection] = corr;
    }
}

// Refills the unit combos from workLen_, workAng_ and workPrecAng_. It runs once at the start and
// again after each unit change, because the base unit decides which forms and precisions can be
// offered.
void CSettingsDlg::RefreshUnitItems() {
    CSurveyUtilityBase* u = utility();
    if (!u) return;
    const int lenBase = CSurveyUtilityBase::GetUnitLenBase(workLen_);
    if (auto* c = refill(defaults_[kBaseLen], {{CString(CLoadStr(kTextMetres)), 1},
                                               {CString(CLoadStr(kTextInternationalFeet)), 2},
                                               {CString(CLoadStr(kTextUSSurveyFeet)), 4}}))
        c->SelectItemData(lenBase, 1);
    // The tree has no hidden rows: a unit without forms leaves its form row empty and read-only.
    if (defaults_[kBaseLen] && defaults_[kFormLen]) {
        // A length unit code holds base and form together: 2 and 3 are decimal feet and feet with
        // inches for international feet, 4 and 5 the same for US survey feet. With workLen_ at 5
        // the base is 4, the entries carry 4 and 5, and 5 is selected.
        const int feet = lenBase == 4 ? 4 : 2;
        auto* c = lenBase == 1
                      ? refill(defaults_[kFormLen], {})
                      : refill(defaults_[kFormLen], {{CString(CLoadStr(kTextDecimalFeet)), feet},
                                                     {CString(CLoadStr(kTextFeetInches)), feet + 1}});
        c->SetReadOnly(lenBase == 1 ? 1 : 0);
        c->SelectItemData(workLen_, 1);
    }
    if (defaults_[kPrecLen]) {
        // Feet with inches has a single precision, so the combo gets one entry and is locked.
        // Other units offer 0 to 6 decimals.
        const bool feetInch = workLen_ == 3 || workLen_ == 5;
        auto* c = refill(defaults_[kPrecLen], {});
        if (feetInch) {
            c->AddItem(L"1/16", kFeetInch16);
        } else {
            for (int i = 0; i <= 6; ++i)
                c->AddItem(CString(std::to_wstring(i).c_str()), i);
        }
        c->SetReadOnly(feetInch ? 1 : 0);
        // Length precision has no working copy, so each refill selects the one the utility holds.
        c->SelectItemData(feetInch ? kFeetInch16 : u->GetPrecLen(1), 1);
    }
    const int angBase = CSurveyUtilityBase::GetUnitAngBase(workAng_);
    if (auto* c = refill(defaults_[kBaseAng], {{CString(CLoadStr(kTextDegrees)), 8},
                                               {CString(CLoadStr(kTextGons)), 12},
                                               {CString(CLoadStr(kTextRadians)), 11}}))
        c->SelectItemData(angBase, 1);
    if (defaults_[kBaseAng] && defaults_[kFormAng]) {
        // Only degrees have forms, with the codes 8, 7 and 6. Gons (12) and radians (11) are their
        // own form, so the list stays empty and read-only.
        auto* c = angBase == 8
                      ? refill(defaults_[kFormAng],
                               {{L"DDD\u00b0MM'SS.s\"", 8}, {L"DDD\u00b0MM.m'", 7}, {L"DDD.d\u00b0", 6}})
                      : refill(defaults_[kFormAng], {});
        c->SetReadOnly(angBase == 8 ? 0 : 1);
        c->SelectItemData(workAng_, 1);
    }
    if (defaults_[kPrecAng]) {
        std::vector<CString> texts;
        std::vector<int> values;
        u->GetPrecAngList(workAng_, &texts, &values);
        auto* c = refill(defaults_[kPrecAng], {});
        for (size_t i = 0; i < texts.size() && i < values.size(); ++i)
            c->AddItem(texts[i], values[i]);
        // The precisions on offer depend on the angle unit, so one chosen under the former unit
        // may not exist in the new list. It is adjusted before the selection, and the adjusted
        // value is what OK stores.
        workPrecAng_ = u->MakePrecAngValid(workAng_, workPrecAng_);
        c->SelectItemData(workPrecAng_, 1);
    }
    tree_->RefreshTree();
}

void CSettingsDlg::onDefaultsChanged(COptionTreeItem* item) {
    // Also keeps a null item from matching an entry of defaults_ that was never created.
    if (!item) return;
    // A lambda, so that the cast to a combo happens only in the branches that have recognised the
    // item as one; the scale edit and the check box fall through to the return.
    auto selected = [item] { return combo(item)->GetSelectedData(); };
    if (item == defaults_[kBaseLen] || item == defaults_[kFormLen]) {
        if (selected() < 0) return;
        // Base and form share one code, so choosing a base also picks a form: US survey feet sets
        // 4, decimal feet, and the form combo can then change it to 5.
        workLen_ = selected();
    } else if (item == defaults_[kBaseAng] || item == defaults_[kFormAng]) {
        if (selected() < 0) return;
        // Choosing degrees likewise sets 8, the form with minutes and seconds, until another form
        // is picked.
        workAng_ = selected();
    } else if (item == defaults_[kPrecAng]) {
        if (selected() < 0) return;
        workPrecAng_ = selected();
    } else {
        return;
    }
    RefreshUnitItems();
}

// Hands the units to the utility. Units and angle precision come from the working copies, the
// remaining values straight from their items, and an entry that was not created leaves its setting
// unchanged.
int CSettingsDlg::applyDefaultsGroup() {
    CSurveyUtilityBase* u = utility();
    if (!defaultsRoot_ || !u) return 0;
    if (defaults_[kFormLen]) u->SetUnitLen(workLen_, 1);
    // Set after the unit it belongs to. For feet with inches the value is 16, standing for 1/16,
    // and otherwise the number of decimals.
    if (defaults_[kPrecLen]) u->SetPrecLen(combo(defaults_[kPrecLen])->GetSelectedData(), 1);
    if (defaults_[kFormAng]) u->SetUnitAng(workAng_, 1);
    if (defaults_[kPrecAng]) u->SetPrecAng(workPrecAng_, 1);
    if (defaults_[kDirection]) {
        const int direction = combo(defaults_[kDirection])->GetSelectedData();
        // A negative value means no direction is selected, and the stored one is kept.
        if (direction >= 0) u->SetDirection(direction, 1);
    }
    if (defaults_[kScale])
        u->SetScale(static_cast<COptionTreeItemEdit*>(defaults_[kScale])->GetEditDouble(), 1);
    if (defaults_[kCorrection])
        u->SetRefractionCurvature(static_cast<COptionTreeItemCheckBox*>(defaults_[kCorrection])->GetCheck(),
                                  1);
    return 0;
}
