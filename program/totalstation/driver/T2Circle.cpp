// Setting the instrument's horizontal circle to a reading, in each command set's form, and
// switching between normal and tracking measuring.
#include "program/totalstation/driver/T2.h"
#include "shared-library/computation/AngleConstants.h"

#include "program/link/CLinkClock.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "shared-library/appbase/CLoadStr.h"

#include <cmath>

namespace {

// Builds and sends the command that gives the instrument's horizontal circle a chosen reading, and
// switches measuring between normal and tracking. BuildSetHzCommand turns an angle into text
// chosen by the model code, and SetHorizontalAngle stores that text in the model's cmdSetHz slot
// before sending it. SetMeasureMode records the mode in m_measureMode, which some circle commands
// read for their closing line, so the mode also shapes later circle settings. Both paths work on
// the shared model record m_model, whose stored commands are partly rewritten on a mode change.
constexpr UINT kTextSettingCircle = 15835;
constexpr UINT kTextTrackingMode = 15820;
constexpr UINT kTextNormalMode = 15821;
// 400 gon and 6400 mil to the full circle of 360 degrees, so 90 degrees become 100 gon or 1600
// mil.
constexpr double kGonPerDegree = 1.1111111111111112;
constexpr double kMilPerDegree = 17.77777777777778;
constexpr unsigned kSettleMs = 1000;
constexpr int kOstrellWrappedLink = 3;

bool isSlashDc(std::uint32_t code) {
    return T2CodeAmong(code,
                       {0x20010,    0x20020,    0x40004,    0x40010,    0x40020,    0x100004,   0x100008,
                        0x4000001,  0x4000004,  0x4000008,  0x4000020,  0x40000001, 0x40000002, 0x40000004,
                        0x40000008, 0x80000001, 0x80010002, 0x80020001, 0x80020002, 0x80040002});
}

bool isMarvetRobot(std::uint32_t code) {
    return code == 0x40001 || code == 0x40002;
}

// "J+DDDMMSSd" with the check, after the prefix.
std::string jForm(const char* prefix, double d, double m, double s) {
    // 5 degrees 7 minutes 9 seconds give "J+0050709d". The check is appended before the prefix is
    // put in front, so it covers only the part from 'J' on.
    std::string text = FormatTextA(std::string_view("J+%03.0f%02.0f%02.0fd"), d, m, s);
    T2::AppendXorChecksum(text);
    return prefix + text;
}

// The "\x01CT\x02" frame's check: the signed byte sum from the STX to the ETX, modulo 64, plus 32.
char sumCheck(std::string_view text) {
    int sum = 0;
    for (std::size_t i = text.find('\x02'); i < text.size(); ++i)
        sum += static_cast<signed char>(text[i]);
    // The second modulo brings a negative sum into 0 to 63: a sum of -5 gives 59, then 91, the
    // character '['. The result stays within 32 to 95 and so can't be mistaken for a control
    // character of the frame.
    return char(((sum % 64) + 64) % 64 + 32);
}

} // namespace

// Returns an empty string when the model code, or its angle unit, has no form here. The reply
// family is tested before the single codes, so a GeoCom model takes the radian form whatever its
// code.
std::string T2::BuildSetHzCommand(double degrees) {
    // One turn at most is added or taken off: -10 becomes 350 and 360 becomes 0. The caller must
    // pass an angle from -360 up to, but not including, 720.
    if (degrees < 0) degrees += 360.0;
    if (degrees >= 360.0) degrees -= 360.0;
    int wholeDegrees = 0;
    int minutes = 0;
    double seconds = 0;
    SplitAngleDms(degrees, wholeDegrees, minutes, seconds, 0);
    const double d = wholeDegrees;
    const double m = minutes;
    const double s = seconds;
    const std::uint32_t code = m_model.code;
    if (T2::ReplyFamilyOf(code) == T2ReplyFamily::GeoCom)
        return FormatTextA(std::string_view("%%R1Q,2113,2113:%f\r\n"),
                           degrees * angles::kSurveyRadiansPerDegree);
    // Eight digits with five implied decimals: 90 degrees are sent as 09000000.
    if (code == 0x10002) return FormatTextA(std::string_view("PUT/21...3+%08.0f \r\n"), degrees * 100000);
    if (code == 0x10000004)
        return FormatTextA(std::string_view("set/hz_angle/%.6f\r\n"),
                           CT2Services::Current().GetSurveyUtility().ConvertAng(degrees, 6, 11));
    // The closing line follows the measuring mode, "*ST3" while tracking and "*ST1" otherwise, the
    // same pair that rewriteStateReturns swaps in the stored commands.
    if (isMarvetRobot(code))
        return FormatTextA(std::string_view("*ST0\r\n/Dc %.0f.%02.0f%02.0f\r\n"), d, m, s) +
               (m_measureMode == 1 ? "*ST3\r\n" : "*ST1\r\n");
    if (code == 0x20001 || code == 0x20008) {
        std::string text = FormatTextA(std::string_view("ZB1+%03.0f%02.0f%02.0fd"), d, m, s);
        AppendXorChecksum(text);
        // The link's wrapping goes on after the checksum, which therefore covers the bare "ZB1"
        // text alone.
        if (GetRadio().GetLinkType() == kOstrellWrappedLink) text = "N078\x03" + text + "F123118\x03";
        return text;
    }
    if (T2CodeAmong(code, {0x20002, 0x20004, 0x4000002, 0x8000001})) return jForm("J074\x03", d, m, s);
    if (T2CodeAmong(code, {0x2000001, 0x10000010, 0x80000002, 0x80080001, 0x80080002, 0x80090002}))
        return jForm("J074\x03\r\n", d, m, s) + "\r\n";
    if (code == 0x400001 || code == 0x80090001) {
        // The literal is split after \x01 because a hex escape takes every hex digit that follows,
        // and the 'C' of "CT" would be read as part of it.
        std::string text = FormatTextA(std::string_view("\x01"
                                                        "CT\x02!HAN%03.0f%02.0f%02.0f\x03"),
                                       d, m, s);
        // The check is taken while the text still ends at the ETX; the closing \x04 and line end
        // must come after it.
        text += sumCheck(text);
        return text + "\x04\r\n";
    }
    if (code == 0x800001)
        return FormatTextA(std::string_view("!KHz   |%11.0f.%02.0f%02.0f DMS \r\n"), d, m, s);
    if (code == 0x100002) return FormatTextA(std::string_view("01031\r\n%03.0f.%02.0f%02.0f\r\n"), d, m, s);
    // These models take the angle in their own unit: unit 0 as degrees, minutes and seconds, units
    // 1 to 3 as a decimal number of gon, mil or degrees. Another unit yields no command.
    if (isSlashDc(code)) {
        if (m_instAngleUnit == 0) return FormatTextA(std::string_view("/Dc %.0f.%02.0f%02.0f\r\n"), d, m, s);
        if (m_instAngleUnit < 1 || m_instAngleUnit > 3) return {};
        const double factor = m_instAngleUnit == 1   ? kGonPerDegree
                              : m_instAngleUnit == 2 ? kMilPerDegree
                                                     : 1.0;
        const bool fourDecimals = code == 0x40000001 || code == 0x40000004;
        return FormatTextA(std::string_view(fourDecimals ? "/Dc %.4f\r\n" : "/Dc %.5f\r\n"),
                           degrees * factor);
    }
    return {};
}

int T2::SetHorizontalAngle(double degrees, CProgressWnd* progress) {
    const std::string command = BuildSetHzCommand(degrees);
    // Returns 0 with nothing sent when there is no command or the slot doesn't accept it.
    if (command.empty() || !m_model.cmdSetHz.Set(command)) return 0;
    if (m_model.code == 0x8000001) Clock().Pause(kSettleMs);
    const T2Command& slot = m_model.cmdSetHz;
    const CString text{CLoadStr(kTextSettingCircle)};
    if (m_model.code != 0x100002)
        return SendWithRetry(slot.Bytes(), slot.length, m_model.commandSeparator, 0, progress, text);
    // For this code a timeout counts as success too, so a result of 1 doesn't prove that the
    // instrument answered.
    int timedOut = 0;
    const int sent = SendWithRetry(slot.Bytes(), slot.length, m_model.commandSeparator, 1, progress, text,
                                   nullptr, 1, &timedOut);
    return sent == 1 || timedOut ? 1 : 0;
}

// Returns the mode that was set before, so a caller can restore it. The new mode is recorded
// before anything is sent and stays recorded whatever the sends return.
int T2::SetMeasureMode(int mode, CProgressWnd* progress) {
    const int previous = m_measureMode;
    m_measureMode = mode;
    if (m_model.code == 0x10100) setGeoComMeasureProgram(mode == 1, progress);
    if (mode == 1 && m_model.cmdModeTracking.IsPresent()) {
        SendCommand(m_model.cmdModeTracking, progress, CString(CLoadStr(kTextTrackingMode)));
    } else if (mode == 0 && m_model.cmdModeNormal.IsPresent()) {
        SendCommand(m_model.cmdModeNormal, progress, CString(CLoadStr(kTextNormalMode)));
        CT2Services& services = CT2Services::Current();
        if (services.ClearMapArrow() == 1) services.RedrawMap();
    }
    if (isMarvetRobot(m_model.code)) rewriteStateReturns(mode == 1);
    return previous;
}

void T2::setGeoComMeasureProgram(bool tracking, CProgressWnd* progress) {
    const char separator = m_model.commandSeparator;
    if (tracking) {
        // -1 means that no earlier program is remembered. The query goes out before program 4 is
        // set, since afterwards it would only report 4. On leaving tracking, a remembered value is
        // sent back once and then forgotten.
        m_lastMeasureMode = -1;
        SendWithRetry("%R1Q,17018,17018:\r\n", 0, separator, 0, progress, L"Checking Measure Mode...");
        SendWithRetry("%R1Q,17019,17019:4\r\n", 0, separator, 0, progress, L"Setting Measure Mode...");
    } else if (m_lastMeasureMode != -1) {
        SendWithRetry(FormatTextA(std::string_view("%%R1Q,17019,17019:%d\r\n"), int(m_lastMeasureMode)), 0,
                      separator, 0, progress, L"Setting Measure Mode...");
        m_lastMeasureMode = -1;
    }
}

// Exchanges the "*ST1" and "*ST3" lines inside the stored commands, so that each leaves the
// instrument in the state of the current mode. cmdSetHz isn't listed because its text is built
// afresh for each setting.
void T2::rewriteStateReturns(bool tracking) {
    T2ModelRecord& r = m_model;
    for (T2Command* slot :
         {&r.cmdLevelEnd, &r.cmdGuideLightOff, &r.cmdGuideLightHigh, &r.cmdInfo, &r.cmdLockOn, &r.cmdLockOff,
          &r.cmdSendTarget, &r.cmdAfterMeasure, &r.cmdAtrOn, &r.cmdAtrOff, &r.cmdStop, &r.cmdTargetPrism,
          &r.cmdTargetReflectorless, &r.cmdMeasureAngles}) {
        std::string text(slot->Text());
        if (ReplaceInCommand(text, tracking ? "*ST1" : "*ST3", tracking ? "*ST3" : "*ST1") == 0) continue;
        // The length from before Set is put back afterwards. It still fits the new text, as both
        // markers have four characters.
        const int length = slot->length;
        slot->Set(text);
        slot->length = length;
    }
}
