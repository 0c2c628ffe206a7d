/*
 * Keeps the driver's state and answers questions about it: it resets the measuring state, chooses
 * the current profile and reads or stores settings. The model code has two sources. GetModelCode
 * and the tests built on currentModelCode ask the current profile, while IsModel, IsDistoSelected,
 * HasLaserPlummet and GetEdmModeCount read the copied records m_model and m_disto. Settings live
 * in the total-station profile, and their getters give a fixed fallback without one. The last
 * reduced point is shared with the status thread and is accessed here under m_lastPointLock.
 */
#include "program/totalstation/driver/T2.h"

#include "program/totalstation/driver/CBasicMeasure.h"

#include "platform/framework/CComboBox.h"
#include "platform/kits/CProgressWnd.h"
#include "program/link/CGPSSerial.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/CTarget.h"
#include "program/totalstation/CTargetCollection.h"
#include "shared-library/appbase/CLoadStr.h"

#include <cmath>

namespace {

constexpr std::uint32_t k3dDisto = 0x20000004;
constexpr std::uint32_t kS910 = 0x20000008;
constexpr std::uint32_t kGsiRow = 0x10002;
constexpr UINT kTextSwitchingTitle = 15812;
constexpr UINT kTextPleaseWait = 27613;

// The plummet intensities a model offers: text and the value the instrument takes.
struct Intensity {
    const wchar_t* text;
    int value;
};
constexpr Intensity kPercentSteps[] = {{L"100%", 100}, {L"80%", 80}, {L"60%", 60},
                                       {L"40%", 40},   {L"20%", 20}, {L"Off", 0}};
// These values are the instrument's own steps, not percentages, and this list has no entry for
// off.
constexpr Intensity kQuarterSteps[] = {{L"100%", 4}, {L"75%", 3}, {L"50%", 2}, {L"25%", 1}};

bool offersPercentSteps(std::uint32_t code) {
    return T2CodeAmong(code, {0x10001, 0x10020, 0x10080, 0x10100, 0x10400, 0x10000008});
}
constexpr std::uint32_t kQuarterStepsModel = 0x10000004;

} // namespace

// Both profiles are made before the body runs because Reset dereferences them unchecked.
T2::T2() : m_tsProfile(std::make_unique<CProfileT2>()), m_distoProfile(std::make_unique<CProfileDisto>()) {
    Reset();
    installReplyParsers();
}

T2::~T2() {
    // An owner that did not disconnect still gets its threads stopped before the links go.
    stopThreads();
    closeLinkObjects();
}

// The connected flag, the live-update switch and the trace flag are not touched here and keep
// their values across a reset.
void T2::Reset() {
    m_defaultMeasureKind = 1;
    m_tracking = 0;
    m_lockOn = 0;
    m_measureMode = 0;
    m_laserPointerOn = 0;
    m_guideLightOn = 0;
    m_atrOn = 0;
    m_levelModeOn = 0;
    m_compensatorOn = 1;
    m_plummetIntensity = 0;
    m_lastTrackPointTick = 0;
    m_lastMeasureText.Empty();
    m_laserDist = UNDEFINED_VALUE;
    m_laserAzimuth = UNDEFINED_VALUE;
    m_laserDirIndex = 0;
    m_values.m_hz = m_values.m_vz = m_values.m_slopeDist = UNDEFINED_VALUE;
    m_values.m_trackHz = m_values.m_trackVz = m_values.m_trackDist = UNDEFINED_VALUE;
    m_jogHz = 0;
    m_jogV = 0;
    m_targetKind = 1;
    m_instrumentHeight = 0;
    m_measureTargetKind = kForesight;
    m_previousTargetKind = kForesight;
    m_listener = nullptr;
    m_laserListener = nullptr;
    m_values.m_replyStatus = 0;
    m_values.m_distTime = 0;
    m_values.m_trackNew = 0;
    m_values.m_trackTime = 0;
    m_recentreMap = 0;
    m_searching = 0;
    m_turning = 0;
    m_searchStartTick = 0;
    m_lastTargetIndex = -1;
    m_lastTargetName.Empty();
    m_measureError = 0;
    m_measureErrorCode = 0;
    {
        std::lock_guard hold(m_lastPointLock);
        m_lastPoint.InitPnt();
    }
    m_tsProfiles.clear();
    m_distoProfiles.clear();
    m_selectedTs = 0;
    m_selectedDemo = 0;
    m_selectedDisto = 0;
    m_tsProfile->Reset();
    m_distoProfile->Reset();
    // Only the codes are cleared; the other fields of both records keep their former contents.
    // Code that reads them has to test for kT2NoModel first, as GetEdmModeCount does.
    m_model.code = kT2NoModel;
    m_disto.code = kT2NoModel;
    m_defaultHeight1 = 0;
    m_defaultHeight2 = 0;
    m_defaultHeight3 = 0;
    m_foresightTargetIndex = 0;
    m_backsightTargetIndex = 0;
}

int T2::instType() const {
    return CT2Services::Current().GetInstType();
}

// Asks for a model as well as the type, so a Disto profile still without a model leaves the
// total-station profile current.
bool T2::isDistoProfileCurrent() const {
    return instType() == kInstDisto && m_distoProfile && m_distoProfile->GetModelCode() != kT2NoModel;
}

CProfileBase* T2::GetCurrentProfile() {
    if (isDistoProfileCurrent()) return m_distoProfile.get();
    return m_tsProfile.get();
}

// Reads the profile's code, not m_model.code, so the answer follows the current instrument type
// without a new model being selected.
std::uint32_t T2::currentModelCode() {
    const CProfileBase* profile = GetCurrentProfile();
    return profile ? profile->GetModelCode() : 0;
}

std::uint32_t T2::GetModelCode() {
    return currentModelCode();
}

// Unlike GetCurrentProfile, this names the Disto profile even while it holds no model.
CString T2::GetInstrumentName() {
    const CProfileBase* named = m_tsProfile.get();
    if (instType() == kInstDisto && m_distoProfile) named = m_distoProfile.get();
    return named ? named->GetDescription() : CString();
}

// The pointer leads into the current profile, so a caller that needs the settings beyond a change
// of profile takes CopyPortSettings instead.
structPortSettings* T2::GetPortSettings(int link) {
    CProfileBase* profile = GetCurrentProfile();
    return profile ? profile->GetPortSettings(link) : nullptr;
}

int T2::CopyPortSettings(int link, structPortSettings* out) {
    const structPortSettings* settings = GetPortSettings(link);
    if (!settings || !out) return 0;
    *out = *settings;
    return 1;
}

// Asked at every live read-out: one switch, not a walk along lists of codes.
int T2::GetTargetProtocol() {
    const std::uint32_t code = currentModelCode();
    // The GSI row keeps its protocol under any instrument type. The other codes count only for a
    // total station, so the demo type gets 0 for them.
    if (code != kGsiRow && instType() != kInstTotalStation) return 0;
    switch (code) {
    case 0x10001:
    case 0x10008:
    case 0x10010:
    case 0x10020:
    case 0x10040:
    case 0x10080:
    case 0x10100:
    case 0x10200:
        return 1;
    case 0x10000002:
    case 0x10000008:
        return 2;
    case 0x10000001:
        return 3;
    case 0x10000004:
        return 4;
    case 0x10400:
        return 5;
    case kGsiRow:
        return 6;
    case 0x40001:
    case 0x40002:
        return 7;
    default:
        return 0;
    }
}

int T2::IsRemoteCapable(int distoOnly) {
    const int type = instType();
    if (type != kInstTotalStation && type != kInstDisto) return 0;
    const std::uint32_t code = currentModelCode();
    // With distoOnly 1 the 3D Disto is the only match; otherwise it is one of several codes in the
    // list below.
    if (distoOnly == 1) return code == k3dDisto ? 1 : 0;
    return T2CodeAmong(
               code, {0x10001, 0x10020, 0x10080, 0x10100, 0x40001, 0x40002, 0x10000002, 0x10000008, k3dDisto})
               ? 1
               : 0;
}

int T2::IsDistoMode() {
    return instType() == kInstDisto && currentModelCode() == k3dDisto ? 1 : 0;
}

// Looks at the copied Disto record, whereas IsDistoMode looks at the profile; the two can differ
// until SelectModel has copied the row.
int T2::IsDistoSelected() {
    return instType() == kInstDisto && (m_disto.code == k3dDisto || m_disto.code == kS910) ? 1 : 0;
}

int T2::IsDistoModelCode() {
    return CProfileBase::IsDistoProfileModel(currentModelCode()) ? 1 : 0;
}

int T2::IsContinuousEdmMode() {
    if (!T2StreamsLiveValues(m_model.code)) return 0;
    const int index = GetEdmModeIndex();
    // These are the same indices that SingleModeOfLoop maps. A new loop mode has to be added in
    // both places, or ResetLoopEdmTarget will not switch it back.
    return index == 3 || index == 4 || index == 8 || index == 9 || index == 13 || index == 14 ? 1 : 0;
}

int T2::SingleModeOfLoop(int edmModeIndex) {
    switch (edmModeIndex) {
    case 3:
        return 0;
    case 4:
        return 2;
    case 8:
        return 5;
    case 9:
        return 7;
    case 13:
        return 10;
    case 14:
        return 12;
    default:
        return -1;
    }
}

int T2::ResetLoopEdmTarget() {
    if (!IsModel(0x100004) && !IsModel(0x100008)) return 0;
    CTargetCollection* targets = CT2Services::Current().GetTargetCollection();
    if (!IsConnected() || !targets) return 0;
    // A kind other than foresight takes the backsight target, kOtherTarget included.
    CTarget* target =
        targets->GetCurrentTarget(m_measureTargetKind == kForesight ? kForesight : kBacksight, 0);
    const int single = target ? SingleModeOfLoop(target->GetEdmMode()) : -1;
    // Success as well when there is no target or its mode is already a single-shot one: nothing
    // needs switching, and no progress window appears.
    if (single < 0) return 1;
    CProgressWnd* progress =
        ShowProgress(0, 4, CString(CLoadStr(kTextSwitchingTitle)), CString(CLoadStr(kTextPleaseWait)));
    target->SetEdmMode(single, 1, progress);
    HideProgress();
    return 1;
}

// Hands back the former value so that a caller can switch the read-out on for a while and then
// restore it, as CBasicMeasure::Show does.
int T2::SetLiveUpdate(int on) {
    const int previous = m_liveUpdate;
    m_liveUpdate = on;
    return previous;
}

void T2::SetMeasureTargetKind(int kind) {
    // Saved only when leaving a kind other than 3. Going from 1 to 3 and to 3 again keeps 1, so
    // RestoreMeasureTargetKind returns to 1 rather than 3.
    if (m_measureTargetKind != kOtherTarget) m_previousTargetKind = m_measureTargetKind;
    m_measureTargetKind = kind;
}

int T2::GetMeasureError(int* code) const {
    if (code) *code = m_measureErrorCode;
    return m_measureError;
}

void T2::SetMeasureError(int status, int code) {
    m_measureError = status;
    m_measureErrorCode = code;
}

int T2::GetLastPoint(Pnt* out) const {
    // The status thread reduces tracked positions meanwhile.
    std::lock_guard hold(m_lastPointLock);
    // One undefined coordinate is enough to refuse the point, and out is then left as it was.
    if (!out || !defined(m_lastPoint.east) || !defined(m_lastPoint.north) || !defined(m_lastPoint.elev))
        return 0;
    *out = m_lastPoint;
    return 1;
}

int T2::GetEdmModeCount() {
    int count = 0;
    // The names' condition, without building each name: the live read-out asks at every record.
    if (noModel()) return 0;
    while (count < kT2EdmModeCount) {
        const T2EdmMode& mode = m_model.edmModes[std::size_t(count)];
        // The count ends at the first slot without a command or a name, so filled slots must
        // follow each other without a gap: with slots 0, 1 and 3 filled the answer is 2.
        if (!mode.command.IsPresent() || mode.name.empty()) break;
        ++count;
    }
    return count;
}

int T2::IsReflectorlessMode(int index) {
    // The 3D Disto counts as reflectorless whatever the index, before the mode table is looked at.
    if (IsRemoteCapable(1)) return 1;
    // Slots at or beyond the count are treated as absent, even if the record has something in them
    // after a gap.
    const T2EdmMode* mode = index < GetEdmModeCount() ? m_model.EdmMode(index) : nullptr;
    return mode && mode->isReflectorless == 1 ? 1 : 0;
}

int T2::GetEdmModeIndex() const {
    return m_tsProfile ? m_tsProfile->edmModeIndex : 0;
}

int T2::GetEdmTimeout() const {
    return m_tsProfile ? m_tsProfile->settings.edmTimeout : 0;
}

void T2::SetEdmTimeout(int seconds) {
    if (m_tsProfile) m_tsProfile->settings.edmTimeout = seconds;
}

namespace {
// One mapping serves both GetTolerance and SetTolerance, so the kinds cannot drift apart. The
// pointer leads into the given settings and is null for an unknown kind.
double* toleranceOf(CProfileT2::Settings& s, int kind) {
    switch (kind) {
    case 1:
        return &s.edmMin;
    case 2:
        return &s.edmMax;
    case 3:
        return &s.edmDistStdDev;
    case 4:
        return &s.tolHorzAngle;
    case 5:
        return &s.tolVertAngle;
    case 6:
        return &s.tolDistance;
    case 7:
        return &s.tolMultiSetHorzAngle;
    case 8:
        return &s.tolMultiSetVertAngle;
    case 9:
        return &s.tolMultiSetDistance;
    default:
        return nullptr;
    }
}
} // namespace

double T2::GetTolerance(int kind) const {
    const double* value = m_tsProfile ? toleranceOf(m_tsProfile->settings, kind) : nullptr;
    return value ? *value : 0.0;
}

// Kinds 4 to 9 lose their sign and the first three keep it: -0.5 is stored as 0.5 for kind 4 but
// as -0.5 for kind 1.
void T2::SetTolerance(double value, int kind) {
    double* stored = m_tsProfile ? toleranceOf(m_tsProfile->settings, kind) : nullptr;
    if (!stored) return;
    *stored = kind >= 4 ? std::fabs(value) : value;
}

// The -1.0 tells a missing profile from a tolerance stored through SetTolerance, which is not
// negative. GetTolerance(4) answers 0.0 in the same case and cannot show the difference.
double T2::GetTolHorzAngle() const {
    return m_tsProfile ? m_tsProfile->settings.tolHorzAngle : -1.0;
}

double T2::GetTolMultiSetHorzAngle() const {
    return m_tsProfile ? m_tsProfile->settings.tolMultiSetHorzAngle : -1.0;
}

double T2::GetTolMultiSetVertAngle() const {
    return m_tsProfile ? m_tsProfile->settings.tolMultiSetVertAngle : -1.0;
}

double T2::GetTolMultiSetDistance() const {
    return m_tsProfile ? m_tsProfile->settings.tolMultiSetDistance : -1.0;
}

// Without a profile the caller's structure stays unchanged, so it should hold usable values
// beforehand.
void T2::GetSearchSettings(T2SearchSettings* out) const {
    if (out && m_tsProfile) *out = m_tsProfile->settings.search;
}

void T2::SetSearchSettings(const T2SearchSettings& in) {
    if (m_tsProfile) m_tsProfile->settings.search = in;
}

int T2::IsSearchMode64() const {
    return m_tsProfile && m_tsProfile->settings.search.mode == 64 ? 1 : 0;
}

int T2::IsSearchMode64Or8192() const {
    if (!m_tsProfile) return 0;
    const int mode = m_tsProfile->settings.search.mode;
    return mode == 64 || mode == 8192 ? 1 : 0;
}

int T2::GetGuideLightLevel() const {
    return m_tsProfile ? m_tsProfile->settings.eglLevel : 0;
}

// Notes the level in the profile and sends nothing itself. The test reads the driver's copy of the
// model record, so a command slot rewritten there decides the answer.
int T2::SetGuideLightLevel(int level) {
    const T2Command* command = level == 1   ? &m_model.cmdGuideLightLow
                               : level == 2 ? &m_model.cmdGuideLightMedium
                               : level == 3 ? &m_model.cmdGuideLightHigh
                                            : nullptr;
    if (!command || !command->IsPresent() || !m_tsProfile) return 0;
    m_tsProfile->settings.eglLevel = level;
    return 1;
}

int T2::GetUserAtInstrument() const {
    return m_tsProfile ? m_tsProfile->settings.userAtInstrument : 0;
}

void T2::SetUserAtInstrument(int on) {
    if (m_tsProfile) m_tsProfile->settings.userAtInstrument = on;
}

int T2::GetPrismOffsetApply() const {
    return m_tsProfile ? m_tsProfile->settings.prismOffsetApply : 0;
}

void T2::SetPrismOffsetApply(int on) {
    if (m_tsProfile) m_tsProfile->settings.prismOffsetApply = on;
}

// A kind other than foresight or backsight changes nothing.
void T2::SetPrismOffset(double metres, int kind) {
    if (!m_tsProfile) return;
    if (kind == kForesight) m_tsProfile->settings.prismOffsetFS = metres;
    if (kind == kBacksight) m_tsProfile->settings.prismOffsetBS = metres;
}

void T2::FillPlummetIntensityList(CComboBox& list) {
    // Cleared before the model is looked at, so a model without intensities ends with an empty
    // list.
    list.ResetContent();
    std::span<const Intensity> steps;
    if (offersPercentSteps(m_model.code)) steps = kPercentSteps;
    if (m_model.code == kQuarterStepsModel) steps = kQuarterSteps;
    for (const Intensity& step : steps) {
        const int item = list.AddString(step.text);
        // The value is attached at the index AddString returned, so it stays with its text even if
        // the list sorts its entries. With the quarter steps, choosing 75% yields 3.
        list.SetItemData(item, DWORD_PTR(step.value));
    }
}

// Must accept the same models for which FillPlummetIntensityList has steps; a model added to one
// only would offer an empty list or hide a filled one.
int T2::HasLaserPlummet() {
    return offersPercentSteps(m_model.code) || m_model.code == kQuarterStepsModel ? 1 : 0;
}

// The two numberings swap 1 and 2, while 3 is the same in both. An unknown code becomes 0.
int T2::ToScanAreaKind(int code) {
    switch (code) {
    case 1:
        return 2;
    case 2:
        return 1;
    case 3:
        return 3;
    default:
        return 0;
    }
}
