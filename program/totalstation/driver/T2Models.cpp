// The driver's model record: selecting a row of the tables, copying it back, the make names,
// stepping through a make and the capability tests on the copy.
#include "program/totalstation/driver/T2.h"

#include "program/totalstation/driver/T2ModelTable.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

// The upper 16 bits of a code hold the make and the lower 16 the model within it, so 0x10002
// splits into make 0x10000 and model 2. A lower half of zero names a make alone.
constexpr std::uint32_t kMakeMask = 0xFFFF0000;
constexpr std::uint32_t kModelMask = 0x0000FFFF;
constexpr std::uint32_t kAngleEncoder = 0x1000010;
// The rows whose electronic level depends on the instrument's compensator setting.
constexpr int kCompensatorWithoutLevel = 3;

// The search flags a new profile of the model starts with.
int searchFlagsOfModel(std::uint32_t code) {
    // The first match decides, so a code that T2IsGeoComRobot accepts gets 64 whatever the later
    // tests would say. A code matching none of them starts with no flags.
    if (T2IsGeoComRobot(code)) return 64;
    if (T2CodeAmong(code, {0x10002, 0x20008})) return 32;
    if (code == 0x20001) return 4096;
    if (T2CodeAmong(code, {0x40001, 0x40002})) return 2048;
    return 0;
}

// The make names; a number is a text of the resource library.
struct MakeName {
    std::uint32_t make;
    UINT text;
    const wchar_t* literal;
};
// GetMakeName compares the whole upper half with these values and not single bits, so 0x80010000
// and 0x80000000 are separate makes. A row with a literal uses it, and its text number 0 is then
// never loaded.
constexpr MakeName kMakeNames[] = {
    {0x0, 0, L"Total Station Demo"}, {0x10000, 25525, nullptr},    {0x20000, 25530, nullptr},
    {0x40000, 25528, nullptr},       {0x100000, 25527, nullptr},   {0x400000, 25526, nullptr},
    {0x800000, 25532, nullptr},      {0x1000000, 25540, nullptr},  {0x2000000, 25529, nullptr},
    {0x4000000, 25545, nullptr},     {0x8000000, 25546, nullptr},  {0x10000000, 25547, nullptr},
    {0x20000000, 15563, nullptr},    {0x40000000, 0, L"Grivane"},  {0x80000000, 0, L"TORMEL"},
    {0x80010000, 35604, nullptr},    {0x80020000, 0, L"Belthorn"}, {0x80040000, 0, L"geo-FENNEL"},
    {0x80080000, 0, L"Wextal"},      {0x80090000, 0, L"RUIDE"},
};

// Returns the first row of the make when the model half is zero, otherwise the row of that make
// following the one equal to code. The order is that of the table, not of the numbers. With rows
// 0x20001, 0x20008, 0x20002, the code 0x20000 gives 0x20001 and 0x20008 gives 0x20002. The last
// model, or a code that has no row, gives kNoNextModel.
template <class Row> std::uint32_t nextOfMake(std::span<const Row> rows, std::uint32_t code) {
    const std::uint32_t make = code & kMakeMask;
    const bool makeOnly = (code & kModelMask) == 0;
    bool passed = false;
    for (const Row& r : rows) {
        if ((r.code & kMakeMask) != make) continue;
        if (makeOnly || passed) return r.code;
        passed = r.code == code;
    }
    return T2::kNoNextModel;
}

} // namespace

// Copies the row of the code into m_model or m_disto and blanks the other record, so that one kind
// of device is selected at a time. The two profiles follow: one gets the code and the other
// kT2NoModel. An unknown code returns 0 and leaves the former selection untouched.
int T2::SelectModel(std::uint32_t code, int applyDefaults) {
    const auto models = T2ModelTable::Models();
    for (std::size_t i = 0; i < models.size(); ++i) {
        if (models[i].code != code) continue;
        // LoadModelRecord uses this index later to copy the same row again without a search.
        m_modelIndex = int(i);
        m_model = models[i];
        m_disto = T2DistoRecord();
        // A code can have its row in the instrument table and still belong to the Disto profile.
        // The record then stays in m_model, but no instrument defaults are applied.
        if (CProfileBase::IsDistoProfileModel(code)) {
            m_distoProfile->SetModelCode(code);
            m_tsProfile->SetModelCode(kT2NoModel);
            return 1;
        }
        m_distoProfile->SetModelCode(kT2NoModel);
        m_tsProfile->SetModelCode(code);
        if (applyDefaults == 1) applyNewModelDefaults(code);
        return 1;
    }
    const auto distos = T2ModelTable::Distos();
    for (std::size_t i = 0; i < distos.size(); ++i) {
        if (distos[i].code != code) continue;
        m_distoIndex = int(i);
        m_disto = distos[i];
        // The whole record is replaced and not just its code, because HasLevelCheck,
        // SupportsSearchMode and GetMeasureTimeout read m_model without asking noModel() first.
        m_model = T2ModelRecord();
        m_distoProfile->SetModelCode(code);
        m_tsProfile->SetModelCode(kT2NoModel);
        return 1;
    }
    return 0;
}

void T2::applyNewModelDefaults(std::uint32_t code) {
    m_tsProfile->SetPortDefaults(0);
    m_tsProfile->SetPortDefaults(1);
    // The index counts within the modes of one model, so a value kept from another model could
    // point to a different mode or to none.
    m_tsProfile->edmModeIndex = 0;
    m_tsProfile->settings.eglLevel = 3;
    m_tsProfile->settings.search.mode = searchFlagsOfModel(code);
}

// Copies the table row again, which drops changes made to the working copy, such as the text
// finishTurn puts into cmdTurnTo. The index must come from an earlier SelectModel of the same
// kind. Of the other record only the code is reset.
void T2::LoadModelRecord(int disto) {
    if (disto == 1) {
        m_disto = T2ModelTable::Distos()[std::size_t(m_distoIndex)];
        m_model.code = kT2NoModel;
        return;
    }
    m_model = T2ModelTable::Models()[std::size_t(m_modelIndex)];
    m_disto.code = kT2NoModel;
}

CString T2::GetModelName(std::uint32_t code) {
    for (const T2ModelRecord& r : T2ModelTable::Models())
        if (r.code == code) return CString(r.name);
    for (const T2DistoRecord& r : T2ModelTable::Distos())
        if (r.code == code) return CString(r.name);
    return CString();
}

// To list a make, pass its code with a zero model half and then each result in turn until
// kNoNextModel comes back.
std::uint32_t T2::GetNextModelOfMake(std::uint32_t code) {
    return nextOfMake(T2ModelTable::Models(), code);
}

std::uint32_t T2::GetNextDistoModel(std::uint32_t code) {
    return nextOfMake(T2ModelTable::Distos(), code);
}

// Takes a full model code as well as a bare make, since the model half is masked off. An unknown
// make gives an empty string.
CString T2::GetMakeName(std::uint32_t make) {
    for (const MakeName& m : kMakeNames)
        if (m.make == (make & kMakeMask)) return m.literal ? CString(m.literal) : CString(CLoadStr(m.text));
    return CString();
}

int T2::IsRobotic() const {
    // The && binds tighter than the conditional, so both tests together choose between 1 and 0.
    // The same form recurs in the tests below.
    return !noModel() && m_model.cmdSearch.IsPresent() ? 1 : 0;
}

int T2::HasAtr() const {
    if (noModel()) return 0;
    return m_model.cmdAtrOff.IsPresent() || m_model.cmdAtrOn.IsPresent() ||
           m_model.cmdSearchWindow.IsPresent();
}

int T2::HasGuideLight() const {
    if (noModel()) return 0;
    return m_model.cmdGuideLightOff.IsPresent() || m_model.cmdGuideLightLow.IsPresent() ||
           m_model.cmdGuideLightMedium.IsPresent() || m_model.cmdGuideLightHigh.IsPresent();
}

int T2::HasCompensatorSwitch() const {
    return !noModel() && m_model.cmdCompensatorOff.IsPresent() ? 1 : 0;
}

int T2::HasLaserPointer() {
    return !noModel() && (m_model.cmdLaserOff.IsPresent() || m_model.cmdLaserOn.IsPresent()) ? 1 : 0;
}

int T2::CanTurnTo() const {
    return !noModel() && m_model.cmdTurnTo.IsPresent() ? 1 : 0;
}

int T2::CanSetHorizontalAngle() {
    return !noModel() && m_model.cmdSetHz.IsPresent() ? 1 : 0;
}

int T2::HasMeasureModeCommands() const {
    return !noModel() && (m_model.cmdModeNormal.IsPresent() || m_model.cmdModeTracking.IsPresent()) ? 1 : 0;
}

int T2::HasAnglePollCommand() {
    return !noModel() && m_model.cmdAnglePoll.IsPresent() ? 1 : 0;
}

int T2::HasInstrumentInfo() {
    // With a Disto selected there is no instrument record to ask, so its own code decides.
    if (noModel()) return m_disto.code != kT2NoModel ? 1 : 0;
    return m_model.cmdInfo.length > 0 ? 1 : 0;
}

int T2::HasLevelCheck() const {
    return m_model.cmdLevelCheck.IsPresent() ? 1 : 0;
}

// The check applies only in measure mode 0, even for a model whose row asks for it.
int T2::UseLevelCheck() const {
    return !noModel() && m_model.checkLevelBeforeMeasure == 1 && m_measureMode == 0 ? 1 : 0;
}

int T2::HasJoystickOption() const {
    return !noModel() && m_model.hasJoystickOption ? 1 : 0;
}

int T2::GetTargetOption2() const {
    return noModel() ? 0 : m_model.targetOption2;
}

int T2::IsLaserRangefinder(int exact) const {
    // This must precede the noModel() test, which would otherwise answer 0 for a Disto taken from
    // its own table.
    if (m_disto.code != kT2NoModel) return 1;
    if (noModel()) return 0;
    if (m_model.isRangefinder) return 1;
    // The angle encoder counts as a rangefinder only for callers that pass exact as 0.
    return exact == 0 && m_model.code == kAngleEncoder ? 1 : 0;
}

int T2::SupportsSearchMode(int mask) const {
    // Every bit of the mask must be supported: a model with 2 fails a mask of 6, because 2 & 6 is
    // 2. A mask of 0 always passes.
    return (m_model.searchModeMask & mask) == mask ? 1 : 0;
}

int T2::GetMeasureTimeout() const {
    return m_model.cmdMeasureAll.IsPresent() ? m_model.measureAllTimeout : m_model.measureDistanceTimeout;
}

int T2::IsTrackingEdmMode(int index) const {
    const T2EdmMode* mode = m_model.EdmMode(index);
    // A mode counts as tracking when its command length is the kRunTime marker. The pointer is
    // null for an index without a mode, hence the test before it is used.
    return !noModel() && mode && mode->command.length == T2Command::kRunTime ? 1 : 0;
}

int T2::IsValidEdmIndex(int index) const {
    return !noModel() && m_model.EdmMode(index) ? 1 : 0;
}

CString T2::GetEdmModeName(int index) {
    const T2EdmMode* mode = m_model.EdmMode(index);
    // An index that IsValidEdmIndex accepts can still give an empty name here, because the mode
    // must also have a command.
    return !noModel() && mode && mode->command.IsPresent() ? CString(mode->name) : CString();
}

CString T2::GetEdmModeShortName(int index) {
    const T2EdmMode* mode = m_model.EdmMode(index);
    return !noModel() && mode && mode->command.IsPresent() ? CString(mode->shortName) : CString();
}

int T2::IsTapeMode(int index) const {
    const T2EdmMode* mode = m_model.EdmMode(index);
    if (noModel() || !mode) return 0;
    CString name(mode->name);
    name.MakeLower();
    // The mode is recognised by its name in the table, in any letter case, so rewording a name
    // there can change the result.
    return name.Find(L"tape") >= 0 || name.Find(L"foil") >= 0 ? 1 : 0;
}

int T2::HasElectronicLevel() {
    if (noModel()) return 0;
    // Whether these instruments show a level depends on their compensator setting.
    if (T2CodeAmong(m_model.code, {0x100008, 0x4000020, 0x80040002}))
        return m_instrumentSettings.compensator != kCompensatorWithoutLevel ? 1 : 0;
    return m_model.cmdTilt.IsPresent() ? 1 : 0;
}
