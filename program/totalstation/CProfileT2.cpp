/*
 * Holds the connection and measuring settings of one instrument and moves them to and from a
 * "Profile" XML element. The base class handles what both kinds share, then calls loadOwn or
 * saveOwn for the rest. Loading does not reset the object first, so a missing element usually
 * leaves the value already there. Ranges are enforced in setters and in the level getters, which
 * repair a stored value when asked for it. CT2Services::Current() supplies the driver, the staking
 * mode and the unit formatting, so some answers depend on the services installed at that moment.
 */
#include "program/totalstation/CProfileT2.h"

#include "program/settings/CFileXML.h"
#include "program/settings/CSettingsXML.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Tolerance.h"

#include <algorithm>
#include <cmath>
#include <tinyxml2.h>

namespace {

// A Disto profile accepts more codes than the two that IsDistoModelCode knows: 0x20000002 is in
// this list but fails that test.
constexpr std::uint32_t kDistoProfileModels[] = {0x1000001, 0x1000002,  0x1000004,  0x1000008,
                                                 0x1000010, 0x20000002, 0x20000004, 0x20000008};
// The robotic row that talks 1200 baud, 7 data bits, even parity on its first link.
constexpr std::uint32_t kSlowRobot = 0x20008;
// The rows whose level tolerance is fixed by the instrument, in minutes of arc.
constexpr double kFixedLevelTolerance = 3.333333;
// A height this close to the unset value is no height.
constexpr double kUnsetMargin = 0.001;

// Length unit codes of the survey utility.
constexpr int kProjectUnit = 0;
constexpr int kMetres = 1;

// The texts of the other two presets must follow this number directly, because GetText adds kind -
// 1: kind 3 loads 15578.
constexpr UINT kTextPresetA = 15576;
constexpr UINT kTextAutoLocOn = 15574;
constexpr UINT kTextAutoLocOff = 15575;

using Element = tinyxml2::XMLElement;
using X = CSettingsXML;

bool isLevelDivision(int secondsPerDivision) {
    return secondsPerDivision == 20 || secondsPerDivision == 30 || secondsPerDivision == 60;
}

// The lower bound is excluded and the upper one included: 1.0 fails, 1.5 and 6.0 pass. 0.0 is let
// through separately because it means off.
bool isLevelTolerance(double minutes) {
    return (minutes > 1.0 && minutes <= 6.0) || minutes == 0.0;
}

// A child of the element, or null with no element.
Element* child(Element* parent, const wchar_t* name) {
    return X::FindChild(name, parent);
}

// Reads a value that a missing element leaves as given.
double doubleOr(Element* parent, const wchar_t* name, double fallback) {
    X::GetDoubleElement(parent, name, fallback);
    return fallback;
}
int intOr(Element* parent, const wchar_t* name, int fallback) {
    X::GetIntElement(parent, name, fallback);
    return fallback;
}
int boolOr(Element* parent, const wchar_t* name, int fallback) {
    X::GetBoolElement(parent, name, fallback);
    return fallback;
}

} // namespace

// Preset target heights

void CTH_Data::SetMode(int mode) {
    if (mode >= kNone && mode <= 3) mode_ = mode;
}

int CTH_Data::GetAutoLoc(int forStaking) const {
    // Any argument but 1 gets the raw flag. Save relies on this, as the staking rule below would
    // write 0 whenever a preset is chosen.
    if (forStaking != 1) return autoLoc_;
    if (mode_ != kNone) return 0;
    const int stakeMode = CT2Services::Current().GetStakeMode();
    return stakeMode >= 2 && stakeMode <= 5 ? autoLoc_ : 0;
}

void CTH_Data::SetAutoLoc(int on) {
    if (on == 0 || on == 1) autoLoc_ = on;
}

double CTH_Data::GetHeight(int preset) const {
    return preset >= 1 && preset <= 3 ? heights_[std::size_t(preset - 1)] : 0.0;
}

int CTH_Data::SetHeight(int preset, double metres) {
    // The unset value is tested first, so it returns 1 even for a preset that does not exist, and
    // the old height stays.
    if (std::fabs(metres - UNDEFINED_VALUE) < kUnsetMargin) return 1;
    if (preset >= 1 && preset <= 3) heights_[std::size_t(preset - 1)] = metres;
    return 0;
}

CString CTH_Data::GetText(int kind) const {
    if (kind < 1 || kind > 3) return CString(CLoadStr(autoLoc_ == 1 ? kTextAutoLocOn : kTextAutoLocOff));
    CSurveyUtility& units = CT2Services::Current().GetSurveyUtility();
    return CString(CLoadStr(kTextPresetA + UINT(kind - 1))) +
           units.FormatUnitLen(GetHeight(kind), 0, kMetres, kProjectUnit, -1);
}

// The Disto's network

void CWifiNetworkInfo::Load(Element* element) {
    if (!element) return;
    X::GetTextElement(element, L"Ssid", ssid);
    X::GetBoolElement(element, L"Secured", secured);
}

void CWifiNetworkInfo::Save(Element* parent) const {
    Element* wifi = CFileXML::AddElement(L"WifiNetworkInfo", parent);
    if (!wifi) return;
    X::AddTextElement(wifi, L"Ssid", ssid);
    X::AddBoolElement(wifi, L"Secured", secured);
}

// Every profile

void CProfileBase::Reset() {
    description_.Empty();
    modelCode_ = 0;
    ports_ = {};
    presets_ = CTH_Data();
    // These calls are virtual and must come last: an override may read the model code just cleared
    // and write into the ports just emptied.
    SetPortDefaults(0);
    SetPortDefaults(1);
}

void CProfileBase::SetDescription(const CString& text) {
    description_ = text.Left(kDescriptionLimit);
}

bool CProfileBase::HasModel() const {
    return modelCode_ != kT2NoModel && !description_.IsEmpty();
}

structPortSettings* CProfileBase::GetPortSettings(int link) {
    // The pointer leads into this profile's own array, so writing through it changes the profile,
    // and it must not outlive the profile.
    return link == 0 || link == 1 ? &ports_[std::size_t(link)] : nullptr;
}

const structPortSettings* CProfileBase::GetPortSettings(int link) const {
    return link == 0 || link == 1 ? &ports_[std::size_t(link)] : nullptr;
}

bool CProfileBase::IsDistoModelCode(std::uint32_t code) {
    return code == 0x20000004 || code == 0x20000008;
}

bool CProfileBase::IsDistoProfileModel(std::uint32_t code) {
    return std::find(std::begin(kDistoProfileModels), std::end(kDistoProfileModels), code) !=
           std::end(kDistoProfileModels);
}

void CProfileBase::Load(Element* profile) {
    if (!profile) return;
    CString text;
    if (X::GetTextElement(profile, L"Description", text)) SetDescription(text);
    int model = 0;
    // Codes above 0x7FFFFFFF are written as negative numbers.
    if (X::GetIntElement(profile, L"Model", model)) modelCode_ = std::uint32_t(model);
    for (Element* port = profile->FirstChildElement("Port"); port; port = port->NextSiblingElement("Port")) {
        int link = -1;
        // A port without a readable COMSetting is skipped. A number other than 0 or 1 gets null
        // from GetPortSettings and is ignored too. If two elements name the same link, the later
        // one is read over the earlier.
        if (port->QueryIntAttribute("COMSetting", &link) != tinyxml2::XML_SUCCESS) continue;
        if (structPortSettings* settings = GetPortSettings(link)) settings->LoadXml(port);
    }
    if (Element* heights = child(profile, L"LayoutLocatorTargetHeight")) {
        // Inside a present group a missing height is read as 0.0. The 0.1, 0.25 and 0.5 of a new
        // profile stay when the whole group is absent.
        presets_.SetHeight(1, doubleOr(heights, L"RL_A", 0.0));
        presets_.SetHeight(2, doubleOr(heights, L"RL_B", 0.0));
        presets_.SetHeight(3, doubleOr(heights, L"RL_C", 0.0));
        // An RL_MODE outside 0 to 3, such as 7, leaves the mode as it was.
        presets_.SetMode(intOr(heights, L"RL_MODE", 0));
        presets_.SetAutoLoc(boolOr(heights, L"AutoLoc", 0));
    }
    loadOwn(profile);
}

bool CProfileBase::Save(Element* parent, int index) const {
    Element* profile = CFileXML::AddElement(L"Profile", parent);
    // False stands for a missing Profile element alone; a group that cannot be added below it is
    // left out and the result is still true.
    if (!profile) return false;
    CFileXML::SetAttributeInt(profile, L"Index", index);
    X::AddTextElement(profile, L"Description", description_);
    // Written as a signed int and cast back by Load: 0x80000001 becomes -2147483647 in the file
    // and returns unchanged.
    X::AddIntElement(profile, L"Model", int(modelCode_));
    ports_[0].SaveXml(profile, 0);
    ports_[1].SaveXml(profile, 1);
    if (Element* heights = CFileXML::AddElement(L"LayoutLocatorTargetHeight", profile)) {
        X::AddDoubleElement(heights, L"RL_A", presets_.GetHeight(1));
        X::AddDoubleElement(heights, L"RL_B", presets_.GetHeight(2));
        X::AddDoubleElement(heights, L"RL_C", presets_.GetHeight(3));
        X::AddIntElement(heights, L"RL_MODE", presets_.GetMode());
        X::AddBoolElement(heights, L"AutoLoc", presets_.GetAutoLoc(0));
    }
    saveOwn(profile);
    return true;
}

// Total-station profiles

void CProfileT2::Reset() {
    // Settings are cleared before the base runs, because the base calls SetPortDefaults, which may
    // choose a radio link type in them. In the other order that choice would be wiped.
    settings = Settings();
    edmModeIndex = 0;
    CProfileBase::Reset();
}

CProfileT2& CProfileT2::operator=(const CProfileT2& other) {
    if (this == &other) return *this;
    // Assignment takes the base part and settings but not edmModeIndex, so a new member outside
    // Settings needs its own decision here. The defaulted copy constructor does take the index
    // along.
    CProfileBase::operator=(other);
    settings = other.settings;
    return *this;
}

void CProfileT2::SetPortDefaults(int link) {
    if (link != 0) return;
    structPortSettings& port = *GetPortSettings(0);
    // This model gets a complete serial set-up, with Parity 2 for even, and returns before the
    // external radio is considered.
    if (GetModelCode() == kSlowRobot) {
        port.Port = 1;
        port.Baud = 1200;
        port.DataBits = 7;
        port.StopBits = 1;
        port.Parity = 2;
        return;
    }
    T2* driver = CT2Services::Current().GetDriver();
    // The driver is tested before its radio is asked, since the default services return a null
    // driver. Unless every condition holds, the port and the link type stay as they are.
    if (!CRadio::CanUseExternalRadio(GetModelCode()) || !driver || driver->GetRadioKv518().IsPresent() != 1)
        return;
    port.Port = 0;
    settings.radio.SetLinkType(CRadio::kKv518);
}

int CProfileT2::GetLevelSecDiv() {
    // Reading may write: a loaded 45 becomes 30 in settings, so the method cannot be const and a
    // later Save writes 30.
    if (!isLevelDivision(settings.levelSecDiv)) settings.levelSecDiv = kDefaultSecDiv;
    return settings.levelSecDiv;
}

void CProfileT2::SetLevelSecDiv(int secondsPerDivision) {
    settings.levelSecDiv = isLevelDivision(secondsPerDivision) ? secondsPerDivision : kDefaultSecDiv;
}

void CProfileT2::SetLevelTolerance(double minutes) {
    // For example, 1.0 and 7.0 both store 6.0, while 0.0 and 1.5 are kept.
    settings.levelTolerance = isLevelTolerance(minutes) ? minutes : kDefaultLevelTolerance;
}

double CProfileT2::GetLevelTolerance() {
    // The stored tolerance is not touched here, so it comes back into use if the model code
    // changes.
    if (GetModelCode() == 0x100004 || GetModelCode() == 0x100008) return kFixedLevelTolerance;
    // Passing the stored value through its own setter applies the same rule to a number read from
    // the file: 0.5 becomes 6.0.
    SetLevelTolerance(settings.levelTolerance);
    return settings.levelTolerance;
}

bool CProfileT2::IsDemoModel(std::uint32_t code) {
    return code == kT2DemoModel;
}

void CProfileT2::SetDemoModel() {
    SetModelCode(kT2DemoModel);
}

void CProfileT2::loadOwn(Element* profile) {
    Settings& s = settings;
    if (Element* offsets = child(profile, L"PrismOffset")) {
        // Attribute gives null when Apply is missing, and the comparison is exact: a missing
        // value, "yes" or "1" all read as 0, although a new profile starts with 1.
        const char* apply = offsets->Attribute("Apply");
        s.prismOffsetApply = apply && std::string_view(apply) == "Yes" ? 1 : 0;
        X::GetDoubleElement(offsets, L"FS", s.prismOffsetFS);
        X::GetDoubleElement(offsets, L"BS", s.prismOffsetBS);
        X::GetDoubleElement(offsets, L"RF", s.prismOffsetRF);
    }
    if (Element* edm = child(profile, L"EDM")) {
        X::GetDoubleElement(edm, L"Min", s.edmMin);
        X::GetDoubleElement(edm, L"Max", s.edmMax);
        // The spelling of this name is part of the file format: saveOwn writes the same one, and
        // changing one side alone would lose the value.
        X::GetIntElement(edm, L"TimeOUt", s.edmTimeout);
    }
    X::GetIntElement(profile, L"EGLLevel", s.eglLevel);
    X::GetDoubleElement(profile, L"EDMDistStdDev", s.edmDistStdDev);
    if (Element* tolerance = child(profile, L"Tolerance")) {
        X::GetDoubleElement(tolerance, L"HorzAngle", s.tolHorzAngle);
        X::GetDoubleElement(tolerance, L"VertAngle", s.tolVertAngle);
        X::GetDoubleElement(tolerance, L"Distance", s.tolDistance);
        X::GetDoubleElement(tolerance, L"MultiSetHorzAngle", s.tolMultiSetHorzAngle);
        X::GetDoubleElement(tolerance, L"MultiSetVertAngle", s.tolMultiSetVertAngle);
        X::GetDoubleElement(tolerance, L"MultiSetDistance", s.tolMultiSetDistance);
    }
    if (Element* search = child(profile, L"Search")) {
        X::GetIntElement(search, L"Mode", s.search.mode);
        X::GetBoolElement(search, L"Auto", s.search.autoSearch);
        X::GetDoubleElement(search, L"RangeHorz", s.search.rangeHorz);
        X::GetDoubleElement(search, L"RangeVert", s.search.rangeVert);
        X::GetDoubleElement(search, L"CenterHorz", s.search.centerHorz);
        X::GetDoubleElement(search, L"CenterVert", s.search.centerVert);
    }
    if (Element* radio = child(profile, L"Radio")) {
        // A missing Connection becomes 0, not chosen, which GetLinkType resolves later; a number
        // outside 0 to 10 becomes 1, the direct link. A missing channel or address is read as 0,
        // not as the 1 of a new radio.
        s.radio.SetLinkType(intOr(radio, L"Connection", 0));
        s.radio.SetChannel(intOr(radio, L"Channel", 0));
        s.radio.SetAddressStation(intOr(radio, L"AddressStation", 0));
        s.radio.SetAddressRemote(intOr(radio, L"AddressRemote", 0));
    }
    X::GetDoubleElement(profile, L"TargetHeightTemp", s.targetHeightTemp);
    X::GetBoolElement(profile, L"UserAtInstrument", s.userAtInstrument);
    // Stored as read: the getters repair them when they are used.
    X::GetIntElement(profile, L"LevelSecDiv", s.levelSecDiv);
    X::GetDoubleElement(profile, L"LevelTolerance", s.levelTolerance);
    X::GetBoolElement(profile, L"CheckLevel", s.checkLevel);
    X::GetIntElement(profile, L"CurrentForesightIndex", s.currentForesightIndex);
    X::GetIntElement(profile, L"CurrentBacksightIndex", s.currentBacksightIndex);
    if (Element* aim = child(profile, L"TargetAim")) {
        X::GetBoolElement(aim, L"UserAtrState", s.userAtrState);
        X::GetBoolElement(aim, L"UserLockState", s.userLockState);
    }
}

void CProfileT2::saveOwn(Element* profile) const {
    const Settings& s = settings;
    if (Element* offsets = CFileXML::AddElement(L"PrismOffset", profile)) {
        CFileXML::SetAttributeString(offsets, L"Apply", s.prismOffsetApply != 0 ? L"Yes" : L"No");
        X::AddDoubleElement(offsets, L"FS", s.prismOffsetFS);
        X::AddDoubleElement(offsets, L"BS", s.prismOffsetBS);
        X::AddDoubleElement(offsets, L"RF", s.prismOffsetRF);
    }
    if (Element* edm = CFileXML::AddElement(L"EDM", profile)) {
        X::AddDoubleElement(edm, L"Min", s.edmMin);
        X::AddDoubleElement(edm, L"Max", s.edmMax);
        X::AddIntElement(edm, L"TimeOUt", s.edmTimeout);
    }
    X::AddIntElement(profile, L"EGLLevel", s.eglLevel);
    X::AddDoubleElement(profile, L"EDMDistStdDev", s.edmDistStdDev);
    if (Element* tolerance = CFileXML::AddElement(L"Tolerance", profile)) {
        X::AddDoubleElement(tolerance, L"HorzAngle", s.tolHorzAngle);
        X::AddDoubleElement(tolerance, L"VertAngle", s.tolVertAngle);
        X::AddDoubleElement(tolerance, L"Distance", s.tolDistance);
        X::AddDoubleElement(tolerance, L"MultiSetHorzAngle", s.tolMultiSetHorzAngle);
        X::AddDoubleElement(tolerance, L"MultiSetVertAngle", s.tolMultiSetVertAngle);
        X::AddDoubleElement(tolerance, L"MultiSetDistance", s.tolMultiSetDistance);
    }
    if (Element* search = CFileXML::AddElement(L"Search", profile)) {
        X::AddIntElement(search, L"Mode", s.search.mode);
        X::AddBoolElement(search, L"Auto", s.search.autoSearch);
        X::AddDoubleElement(search, L"RangeHorz", s.search.rangeHorz);
        X::AddDoubleElement(search, L"RangeVert", s.search.rangeVert);
        X::AddDoubleElement(search, L"CenterHorz", s.search.centerHorz);
        X::AddDoubleElement(search, L"CenterVert", s.search.centerVert);
    }
    if (Element* radio = CFileXML::AddElement(L"Radio", profile)) {
        // This is the resolved type, not the stored one. An unset type is therefore not written as
        // 0, and a stored 9 without the external radio is written as 1. The call can also change
        // the profile's own link type, although this method is const.
        X::AddIntElement(radio, L"Connection", s.radio.GetLinkType());
        X::AddIntElement(radio, L"Channel", s.radio.GetChannel());
        X::AddIntElement(radio, L"AddressStation", s.radio.GetAddressStation());
        X::AddIntElement(radio, L"AddressRemote", s.radio.GetAddressRemote());
    }
    X::AddDoubleElement(profile, L"TargetHeightTemp", s.targetHeightTemp);
    X::AddBoolElement(profile, L"UserAtInstrument", s.userAtInstrument);
    // The raw members are written here, so a level value that no getter has repaired goes back to
    // the file as it was read.
    X::AddIntElement(profile, L"LevelSecDiv", s.levelSecDiv);
    X::AddDoubleElement(profile, L"LevelTolerance", s.levelTolerance);
    X::AddBoolElement(profile, L"CheckLevel", s.checkLevel);
    X::AddIntElement(profile, L"CurrentForesightIndex", s.currentForesightIndex);
    X::AddIntElement(profile, L"CurrentBacksightIndex", s.currentBacksightIndex);
    if (Element* aim = CFileXML::AddElement(L"TargetAim", profile)) {
        X::AddBoolElement(aim, L"UserAtrState", s.userAtrState);
        X::AddBoolElement(aim, L"UserLockState", s.userLockState);
    }
}

// Disto profiles

void CProfileDisto::Reset() {
    // SetPortDefaults does nothing for this class, so the order of these steps does not matter as
    // it does in CProfileT2.
    CProfileBase::Reset();
    wifi_ = CWifiNetworkInfo();
    connType_ = 0;
}

void CProfileDisto::loadOwn(Element* profile) {
    // With no such child the argument is null, and the network keeps its current values.
    wifi_.Load(child(profile, L"WifiNetworkInfo"));
    X::GetIntElement(profile, L"ConnType", connType_);
}

void CProfileDisto::saveOwn(Element* profile) const {
    // Save adds the WifiNetworkInfo element itself, so it is given the profile element, where Load
    // is given the child.
    wifi_.Save(profile);
    X::AddIntElement(profile, L"ConnType", connType_);
}
