#pragma once
// The instrument profiles the total-station driver works with: a named connection set-up of a
// total station, laser rangefinder or the demo instrument (CProfileT2), or of a Disto distance
// meter (CProfileDisto). Here they hold what the driver's model selection and accessors read and
// write, at the defaults a new profile starts with.
#include "platform/framework/CString.h"
#include "program/link/structPortSettings.h"

#include <array>
#include <cstdint>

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

    const CString& GetDescription() const { return description_; }
    // Cut to 149 characters.
    void SetDescription(const CString& text);
    std::uint32_t GetModelCode() const { return modelCode_; }
    void SetModelCode(std::uint32_t code) { modelCode_ = code; }
    // Link 0 or 1; null for any other.
    structPortSettings* GetPortSettings(int link);
    const structPortSettings* GetPortSettings(int link) const;

    // The two models of the Disto table: the 3D Disto and the S910.
    static bool IsDistoModelCode(std::uint32_t code);
    // The codes a Disto profile may hold: the rangefinders, the angle encoder and the Distos.
    static bool IsDistoProfileModel(std::uint32_t code);

private:
    CString description_;
    std::uint32_t modelCode_ = 0;
    std::array<structPortSettings, 2> ports_{};
};

class CProfileT2 : public CProfileBase {
public:
    // The measuring options and tolerances, copied whole between profiles. Prism offsets and
    // the EDM range in metres; the EDM time-out in seconds (-1 the instrument's own).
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
        int eglLevel = 3; // guide-light level 1 to 3
        int userAtInstrument = 1;
    };

    void Reset() override;
    void SetPortDefaults(int link) override;

    Settings settings;
    // The current EDM mode in the model's EDM mode table; kept by each profile of its own.
    int edmModeIndex = 0;
};

class CProfileDisto : public CProfileBase {};
