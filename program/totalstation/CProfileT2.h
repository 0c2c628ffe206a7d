#pragma once
// The instrument profiles: a named connection set-up that the user picks before connecting. A
// total-station profile (CProfileT2) serves total stations, laser rangefinders and the demo
// instrument; a Disto profile (CProfileDisto) a laser distance meter. Each writes and reads its own
// "Profile" element of "Settings.xml"; a missing value keeps the default a new profile has.
//
// Units: heights, prism offsets and the EDM range in metres; search angles in decimal degrees;
// the level tolerance in minutes of arc and the level vial in seconds of arc per division.
#include "platform/framework/CString.h"
#include "program/link/structPortSettings.h"
#include "program/totalstation/CRadio.h"

#include <array>
#include <cstdint>

namespace tinyxml2 {
class XMLElement;
}

// The prism-search window of robotic instruments; angles in decimal degrees.
struct T2SearchSettings {
    int mode = 0;
    double rangeHorz = 30.0;
    double rangeVert = 30.0;
    double centerHorz = 0.0;
    double centerVert = 90.0;
    int autoSearch = 0;

    bool operator==(const T2SearchSettings&) const = default;
};

// The three preset target heights of a profile, and which one is in use.
class CTH_Data {
public:
    static constexpr int kNone = 0;

    virtual ~CTH_Data() = default;

    int GetMode() const { return mode_; }
    // 0 (none) to 3 (preset C); any other value leaves the mode.
    void SetMode(int mode);
    // forStaking 1: 0 while a preset is chosen, else the flag only while staking in the modes 2 to 5.
    int GetAutoLoc(int forStaking) const;
    // 0 or 1; any other value leaves the flag.
    void SetAutoLoc(int on);
    // Preset 1, 2 or 3; 0.0 for any other.
    double GetHeight(int preset) const;
    // 1, with nothing stored, for the unset value; else 0 (a preset other than 1 to 3 stores
    // nothing).
    int SetHeight(int preset, double metres);
    // The label and height of preset 1 to 3, or the automatic-location state for any other kind.
    CString GetText(int kind) const;

    bool operator==(const CTH_Data&) const = default;

private:
    int mode_ = kNone;
    int autoLoc_ = 1;
    std::array<double, 3> heights_{0.1, 0.25, 0.5};
};

// The Wi-Fi network of a Disto profile.
class CWifiNetworkInfo {
public:
    virtual ~CWifiNetworkInfo() = default;
    virtual void Load(tinyxml2::XMLElement* element);
    virtual void Save(tinyxml2::XMLElement* parent) const;

    CString ssid;
    int secured = 0;
};

class CProfileBase {
public:
    static constexpr int kDescriptionLimit = 149;

    CProfileBase() = default;
    CProfileBase(const CProfileBase&) = default;
    CProfileBase& operator=(const CProfileBase&) = default;
    virtual ~CProfileBase() = default;

    // Fresh defaults: empty description, model code 0, the general port settings, then the
    // model's own port defaults.
    virtual void Reset();
    // The port settings a new model starts from on link 0 or 1; none in the base.
    virtual void SetPortDefaults(int link) {}
    // Reads a "Profile" element; its "Index" is not used (the list order decides).
    void Load(tinyxml2::XMLElement* profile);
    // Appends a "Profile" element with the index; false when it could not be linked.
    bool Save(tinyxml2::XMLElement* parent, int index) const;

    const CString& GetDescription() const { return description_; }
    // Cut to 149 characters.
    void SetDescription(const CString& text);
    std::uint32_t GetModelCode() const { return modelCode_; }
    void SetModelCode(std::uint32_t code) { modelCode_ = code; }
    // A model and a name: the profile is worth saving.
    bool HasModel() const;
    // Link 0 or 1; null for any other.
    structPortSettings* GetPortSettings(int link);
    const structPortSettings* GetPortSettings(int link) const;
    CTH_Data& GetTHData() { return presets_; }
    const CTH_Data& GetTHData() const { return presets_; }

    // The two models of the Disto table: the 3D Disto and the S910.
    static bool IsDistoModelCode(std::uint32_t code);
    // The codes a Disto profile may hold: the rangefinders, the angle encoder and the Distos.
    static bool IsDistoProfileModel(std::uint32_t code);

protected:
    // What a kind of profile adds to the element.
    virtual void loadOwn(tinyxml2::XMLElement* profile) {}
    virtual void saveOwn(tinyxml2::XMLElement* profile) const {}

private:
    CString description_;
    std::uint32_t modelCode_ = 0;
    std::array<structPortSettings, 2> ports_{};
    CTH_Data presets_;
};

class CProfileT2 : public CProfileBase {
public:
    static constexpr int kDefaultSecDiv = 30;
    static constexpr double kDefaultLevelTolerance = 6.0;

    CProfileT2() = default;
    CProfileT2(const CProfileT2&) = default;

    // The measuring options and tolerances, copied whole between profiles. The EDM time-out in
    // seconds (-1 the instrument's own); angular tolerances in seconds of arc, the distance
    // tolerance in metres.
    struct Settings {
        double prismOffsetFS = 0.0;
        double prismOffsetBS = 0.0;
        double prismOffsetRF = 0.0;
        int prismOffsetApply = 1;
        double targetHeightTemp = 0.0;
        int edmTimeout = -1;
        double edmMin = 0.0;
        double edmMax = 10000.0;
        double edmDistStdDev = 0.01;
        double tolHorzAngle = 30.0;
        double tolVertAngle = 30.0;
        double tolDistance = 0.01;
        double tolMultiSetHorzAngle = 30.0;
        double tolMultiSetVertAngle = 30.0;
        double tolMultiSetDistance = 0.01;
        T2SearchSettings search;
        CRadio radio;
        int eglLevel = 3; // guide-light level 1 to 3
        int userAtInstrument = 1;
        int levelSecDiv = kDefaultSecDiv;
        double levelTolerance = kDefaultLevelTolerance;
        int checkLevel = 0;
        int currentForesightIndex = 0;
        int currentBacksightIndex = 0;
        int userAtrState = 0;
        int userLockState = 0;

        bool operator==(const Settings&) const = default;
    };

    void Reset() override;
    void SetPortDefaults(int link) override;

    // 20, 30 or 60; any other stored value is repaired to 30 first.
    int GetLevelSecDiv();
    void SetLevelSecDiv(int secondsPerDivision);
    // Above 1.0 up to 6.0, or 0 (off); anything else stores 6.0.
    void SetLevelTolerance(double minutes);
    // 3.333333 for the two models with a fixed level; else the stored value, repaired by the
    // setter's rule.
    double GetLevelTolerance();
    int GetCheckLevel() const { return settings.checkLevel; }
    void SetCheckLevel(int on) { settings.checkLevel = on; }
    int GetCurrentForesightIndex() const { return settings.currentForesightIndex; }
    void SetCurrentForesightIndex(int index) { settings.currentForesightIndex = index; }
    int GetCurrentBacksightIndex() const { return settings.currentBacksightIndex; }
    void SetCurrentBacksightIndex(int index) { settings.currentBacksightIndex = index; }
    CRadio& GetRadio() { return settings.radio; }

    static bool IsDemoModel(std::uint32_t code);
    void SetDemoModel();

    Settings settings;
    // The current EDM mode in the model's EDM mode table; each profile keeps its own, and copying
    // a profile leaves it.
    int edmModeIndex = 0;

    CProfileT2& operator=(const CProfileT2& other);

protected:
    void loadOwn(tinyxml2::XMLElement* profile) override;
    void saveOwn(tinyxml2::XMLElement* profile) const override;
};

class CProfileDisto : public CProfileBase {
public:
    void Reset() override;
    void SetConnType(int type) { connType_ = type; }
    int GetConnType() const { return connType_; }
    CWifiNetworkInfo& GetWifi() { return wifi_; }

protected:
    void loadOwn(tinyxml2::XMLElement* profile) override;
    void saveOwn(tinyxml2::XMLElement* profile) const override;

private:
    CWifiNetworkInfo wifi_;
    int connType_ = 0;
};
