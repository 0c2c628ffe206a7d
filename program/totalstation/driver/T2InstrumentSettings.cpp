// The instrument's own settings (atmosphere, illumination, compensator and a few switches) on
// the three command sets that carry them: the "/D" set, the Lendric text commands and the Kelmir
// 0x100002 command set; the instrument's information texts; and the multiple-set tolerance check.
#include "program/totalstation/driver/T2.h"

#include "platform/framework/FormatArg.h"
#include "program/link/CLinkClock.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"

#include <cmath>
#include <span>

namespace {

constexpr std::uint32_t kKelmirSettingsModel = 0x100002;
constexpr std::uint32_t kLendric = 0x10000004;
constexpr unsigned kDSetPauseMs = 500;
constexpr int kProjectUnit = 0;
constexpr int kMetres = 1;
constexpr double kSecondsPerDegree = 3600.0;

bool writesDSet(std::uint32_t code) {
    return T2CodeAmong(
        code, {0x100004, 0x100008, 0x4000001, 0x4000008, 0x4000020, 0x80010002, 0x80020002, 0x80040002});
}

// The two extra codes are read but not written: ReadInstrumentSettings queries them with the "/D"
// set, while ApplyInstrumentSettings tests writesDSet and sends them nothing.
bool readsDSet(std::uint32_t code) {
    return writesDSet(code) || T2CodeAmong(code, {0x40000002, 0x40000008});
}

} // namespace

// One settings command with the default time-out and no progress window: 1 when accepted.
int T2::sendSetting(const std::string& command) {
    // A return of 1 from SendWithRetry is not enough. The exchange must also leave m_replyStatus
    // at 0; otherwise the setting counts as refused and the callers do not record it.
    return SendWithRetry(command, int(command.size()), 0, 0) == 1 && m_values.m_replyStatus == 0 ? 1 : 0;
}

// Sends the differences between the wanted settings and those in m_instrumentSettings. A value is
// recorded there once its command was accepted, so a refused one still differs and is sent again
// on the next call. A model outside the three command sets gets nothing.
void T2::ApplyInstrumentSettings(const T2InstrumentSettings& wanted) {
    T2InstrumentSettings& kept = m_instrumentSettings;
    // Sends when the value differs and keeps it once the instrument took it.
    const auto apply = [&](auto T2InstrumentSettings::*field, const std::string& command) {
        // The comparison is exact, on the stored value and not on the rounded text: a ppm of 12.2
        // after 12.4 is sent again to the Kelmir set although both print as "+012".
        if (wanted.*field == kept.*field) return;
        if (sendSetting(command) == 1) kept.*field = wanted.*field;
    };
    const std::uint32_t code = m_model.code;
    if (code == kKelmirSettingsModel) {
        // One command carries these three values, so a change in one sends all three, and they are
        // kept or refused together. Input 1, option6 0 and compensator 1 give
        // "Setting1:1:2:1:0:1".
        if (wanted.atmosphereInput != kept.atmosphereInput || wanted.option6 != kept.option6 ||
            wanted.compensator != kept.compensator) {
            if (sendSetting(FormatTextA(std::string_view("Setting1:%d:2:1:%d:%d\n"), wanted.atmosphereInput,
                                        wanted.option6, wanted.compensator)) == 1) {
                kept.atmosphereInput = wanted.atmosphereInput;
                kept.option6 = wanted.option6;
                kept.compensator = wanted.compensator;
            }
        }
        // Temperature and pressure go out for input 1, the ppm for input 2. Under another input a
        // changed figure is neither sent nor kept, so the difference waits until the input is
        // switched.
        if (wanted.atmosphereInput == 1) {
            // Fixed before the first send, because keeping the temperature would change the
            // outcome. A change in either value sends both, 5 and 987 as "+05" and "0987", but
            // each is kept on its own answer.
            const bool changed = wanted.temperature != kept.temperature || wanted.pressure != kept.pressure;
            if (changed &&
                sendSetting(FormatTextA(std::string_view("02321\n%+03.0f"), wanted.temperature)) == 1)
                kept.temperature = wanted.temperature;
            if (changed && sendSetting(FormatTextA(std::string_view("02331\n%04.0f"), wanted.pressure)) == 1)
                kept.pressure = wanted.pressure;
        }
        if (wanted.atmosphereInput == 2)
            apply(&T2InstrumentSettings::ppm, FormatTextA(std::string_view("02341\n%+04.0f"), wanted.ppm));
        apply(&T2InstrumentSettings::option1,
              wanted.option1 != 0 ? FormatTextA(std::string_view("02215\n%03d\n"), wanted.option1)
                                  : std::string("02211\n"));
        return;
    }
    if (writesDSet(code)) {
        if (wanted.temperature != kept.temperature || wanted.pressure != kept.pressure) {
            // Both values travel as whole numbers, 20.4 as "20", while the unrounded figures are
            // kept for the next comparison.
            if (sendSetting(FormatTextA(std::string_view("/De 0.000,0.000,%.0f,%.0f\r\n"), wanted.temperature,
                                        wanted.pressure)) == 1) {
                kept.temperature = wanted.temperature;
                kept.pressure = wanted.pressure;
            }
        }
        apply(&T2InstrumentSettings::option0, FormatTextA(std::string_view("/Dn 0,%d\r\n"), wanted.option0));
        // Runs on every pass through this branch, also when option0 was unchanged and nothing was
        // sent.
        Clock().Pause(kDSetPauseMs);
        apply(&T2InstrumentSettings::option1, FormatTextA(std::string_view("/Dn 1,%d\r\n"), wanted.option1));
        apply(&T2InstrumentSettings::displayIllumination,
              FormatTextA(std::string_view("/Dn 3,%d\r\n"), wanted.displayIllumination));
        const std::int32_t laserBefore = kept.laserPointerSetting;
        apply(&T2InstrumentSettings::laserPointerSetting,
              FormatTextA(std::string_view("/Dn 4,%d\r\n"), wanted.laserPointerSetting));
        // A change in the kept value shows that the instrument took the command, as apply itself
        // returns nothing. The flag is the reverse of the setting: 0 gives 1, another value gives
        // 0.
        if (kept.laserPointerSetting != laserBefore) m_laserPointerOn = kept.laserPointerSetting == 0 ? 1 : 0;
        apply(&T2InstrumentSettings::option3, FormatTextA(std::string_view("/Do 3,%d\r\n"), wanted.option3));
        apply(&T2InstrumentSettings::compensator,
              FormatTextA(std::string_view("/Do 4,%d\r\n"), wanted.compensator));
        apply(&T2InstrumentSettings::option6, FormatTextA(std::string_view("/Do 6,%d\r\n"), wanted.option6));
        return;
    }
    if (code == kLendric) {
        apply(&T2InstrumentSettings::ppm, FormatTextA(std::string_view("set/ppm/%.6f\r\n"), wanted.ppm));
        apply(&T2InstrumentSettings::refractionCoefficient,
              FormatTextA(std::string_view("set/refraction_coeff/%.5f\r\n"), wanted.refractionCoefficient));
        if (wanted.pressure != kept.pressure || wanted.temperature != kept.temperature) {
            if (sendSetting(FormatTextA(std::string_view("set/temp_pressure/%.1f,%.1f\r\n"),
                                        wanted.temperature, wanted.pressure)) == 1) {
                kept.temperature = wanted.temperature;
                kept.pressure = wanted.pressure;
            }
        }
        apply(&T2InstrumentSettings::compensator,
              FormatTextA(std::string_view("set/compensator/%d\r\n"), wanted.compensator));
        apply(&T2InstrumentSettings::horizontalCorrection,
              FormatTextA(std::string_view("set/hz_correction/%d\r\n"), wanted.horizontalCorrection));
        apply(&T2InstrumentSettings::displayIllumination,
              FormatTextA(std::string_view("set/display_illumination/%d\r\n"), wanted.displayIllumination));
    }
}

// Sends the model's queries in turn, then copies m_instrumentSettings. The results of the
// exchanges are dropped, so out is filled whether or not the instrument answered. For an unlisted
// model no query goes out, and a null out still runs the queries.
void T2::ReadInstrumentSettings(T2InstrumentSettings* out) {
    static constexpr const char* kKelmirQueries[] = {"03010\n", "f"};
    static constexpr const char* kDSetQueries[] = {"De\r\n",    "/Dm 0\r\n", "/Dm 1\r\n", "/Dm 3\r\n",
                                                   "/Dm 4\r\n", "/Dp 3\r\n", "/Dp 4\r\n", "/Dp 6\r\n"};
    static constexpr const char* kLendricQueries[] = {
        "get/ppm\r\n",         "get/refraction_coeff\r\n", "get/temp_pressure\r\n",
        "get/compensator\r\n", "get/hz_correction\r\n",    "get/display_illumination\r\n"};
    const std::uint32_t code = m_model.code;
    std::span<const char* const> queries;
    if (code == kKelmirSettingsModel)
        queries = kKelmirQueries;
    else if (readsDSet(code))
        queries = kDSetQueries;
    else if (code == kLendric)
        queries = kLendricQueries;
    for (const char* query : queries)
        SendWithRetry(query, 0, 0, 0);
    if (out) *out = m_instrumentSettings;
}

int T2::QueryInstrumentInfo(CString* model, CString* serial, CString* firmware, CString* software,
                            CString* battery, CString* text6, CString* text7, CString* text8) {
    const T2Command& query = m_model.cmdInfo;
    if (query.length < 1) return 0;
    T2Values& v = m_values;
    // Cleared before the exchange, so a text that the instrument leaves out comes back empty and
    // does not show the result of an earlier query.
    for (CString* text : {&v.m_instModel, &v.m_instSerial, &v.m_instFirmware, &v.m_instSoftware,
                          &v.m_instBattery, &v.m_instText6, &v.m_instText7, &v.m_instText8})
        text->Empty();
    v.m_batteryLevel = UNDEFINED_VALUE;
    const int answered =
        SendWithRetry(query.Bytes(), query.length, m_model.commandSeparator, m_model.infoTimeout);
    CString* const outputs[] = {model, serial, firmware, software, battery, text6, text7, text8};
    const CString* const texts[] = {&v.m_instModel,   &v.m_instSerial, &v.m_instFirmware, &v.m_instSoftware,
                                    &v.m_instBattery, &v.m_instText6,  &v.m_instText7,    &v.m_instText8};
    // The two arrays are paired by index and must keep the same order. Without an answer the first
    // five outputs are emptied, while the last three keep what the caller put in them.
    for (std::size_t i = 0; i < std::size(outputs); ++i) {
        if (!outputs[i]) continue;
        if (answered == 1)
            *outputs[i] = *texts[i];
        else if (i < 5)
            outputs[i]->Empty();
    }
    return answered == 1 ? 1 : 0;
}

int T2::CheckMultiSetTolerances(int* hzOk, int* vOk, int* distOk, double dHz, double dV, double dDist) {
    // The tolerances are kept in seconds of arc; the differences come in degrees.
    const double distTolerance = CT2Services::Current().GetSurveyUtility().ConvertLength(
        GetTolMultiSetDistance(), kMetres, kProjectUnit);
    // A difference equal to the tolerance passes. For example 0.001 degree is 3.6 seconds, which
    // fails a tolerance of 3 and passes one of 5. The difference is not wrapped here, so dHz must
    // arrive already reduced to a small angle around zero.
    const int hz = std::fabs(dHz) * kSecondsPerDegree > GetTolMultiSetHorzAngle() ? 0 : 1;
    const int v = std::fabs(dV) * kSecondsPerDegree > GetTolMultiSetVertAngle() ? 0 : 1;
    // The tolerance was converted from metres, so dDist has to be in the project's length unit.
    const int dist = std::fabs(dDist) > distTolerance ? 0 : 1;
    if (hzOk) *hzOk = hz;
    if (vOk) *vOk = v;
    if (distOk) *distOk = dist;
    return hz && v && dist ? 1 : 0;
}
