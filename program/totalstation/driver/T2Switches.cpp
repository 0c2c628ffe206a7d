// The instrument switches the connect sequence and the status thread use: target recognition, the
// laser pointer, the guide light, the lock and the level's tilt, and the joystick motion.
#include "program/totalstation/driver/T2.h"

#include "platform/system/RegisteredMessage.h"
#include "program/link/CGPSSerial.h"
#include "program/link/CLinkClock.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/driver/T2ProgressText.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

#include <algorithm>
#include <array>

namespace {

// Windows gives the same number to every caller that registers this text, so a listener has to
// register exactly the same one to recognise the message posted by ReadTiltForListener.
const UINT kT2Message = RegisterWindowMessage(L"T2_Message");

constexpr UINT kTextErrorTitle = 35500;
constexpr UINT kTextLaserWarning = 16295;
constexpr UINT kTextGuideLightLow = 15814; // then medium 15815 and high 15816
constexpr UINT kTextGuideLightOff = 15817;
constexpr UINT kTextLaserOn = 15818;
constexpr UINT kTextLaserOff = 15819;
constexpr UINT kTextLockOn = 15785;
constexpr UINT kTextLockOff = 15786;
constexpr UINT kTextAtrOn = 15787;
constexpr UINT kTextAtrOff = 15788;
constexpr UINT kTextAtrOnMarvet = 16699;
constexpr UINT kTextAtrOffMarvet = 16698;
constexpr UINT kTextCompensatorOff = 16316;
constexpr UINT kTextCompensatorOn = 16317;
constexpr UINT kTextReadingTilt = 15778;
// LockIn compares this with the error of its second command and gives up there without sending the
// third.
constexpr int kNoTargetCode = 8710;
constexpr unsigned kTiltSettleMs = 100;
constexpr int kLaserWarningMs = 1300;

// These equal the Windows virtual key codes for the arrow keys, so a key value from a keyboard
// message can be passed to Jog directly.
constexpr int kKeyLeft = 0x25;
constexpr int kKeyUp = 0x26;
constexpr int kKeyRight = 0x27;
constexpr int kKeyDown = 0x28;
constexpr int kTopLevel = 5;

bool warnsBeforeLaser(std::uint32_t code) {
    return T2CodeAmong(code, {0x100004, 0x100008, 0x4000020, 0x80040002});
}

bool isGeoComPlummetRow(std::uint32_t code) {
    return T2CodeAmong(code, {0x10001, 0x10020, 0x10080, 0x10100, 0x10400, 0x10000008});
}

bool isMarvetRobot(std::uint32_t code) {
    return code == 0x40001 || code == 0x40002;
}

// The speeds of levels 1 to 5, in each command set's own units.
std::array<double, kTopLevel> jogSpeeds(std::uint32_t code) {
    // Only the GeoCom robots have five real speeds. The other rows fill levels 4 and 5 with 0,
    // which Jog treats like a stop.
    if (T2IsGeoComRobot(code)) return {0.06, 0.13, 0.26, 0.5, 0.79};
    if (code == 0x20001) return {20, 85, 105, 0, 0};
    if (code == 0x20008) return {70, 85, 105, 0, 0};
    if (isMarvetRobot(code)) return {11, 13, 16, 0, 0};
    return {10, 20, 40, 0, 0};
}

} // namespace

// Returns true only if the instrument accepted the release. Without a lock-off command, or after a
// refusal, m_lockOn keeps its value.
bool T2::leaveLock() {
    if (m_model.cmdLockOff.length < 1 || !switched(m_model.cmdLockOff, nullptr, kTextLockOff)) return false;
    m_lockOn = 0;
    return true;
}

// A switch's state follows the instrument: it changes only when the instrument answered the
// command without an error, or when the model has no command for it.
bool T2::switched(const T2Command& command, CProgressWnd* progress, UINT text) {
    if (command.length <= 0) return true;
    // Cleared first, because an error left by an earlier command would otherwise make this switch
    // look refused.
    m_values.m_replyStatus = 0;
    return SendCommand(command, progress, CString(CLoadStr(text))) == 1 && m_values.m_replyStatus == 0;
}

// The lock is released before recognition is switched on, and SetLock(1) switches recognition off
// in turn. Each calls only the off side of the other, so the two do not call each other endlessly.
void T2::SetAtr(int on, CProgressWnd* progress) {
    const bool marvet = GetModelCode() == 0x40001;
    if (on == 1) {
        SetLock(0, progress);
        if (switched(m_model.cmdAtrOn, progress, marvet ? kTextAtrOnMarvet : kTextAtrOn)) m_atrOn = 1;
        return;
    }
    if (switched(m_model.cmdAtrOff, progress, marvet ? kTextAtrOffMarvet : kTextAtrOff)) m_atrOn = 0;
}

// Both commands must exist, so a pointer that could not be switched off again is never switched
// on. A refused command leaves the flags as they were.
void T2::SetLaserPointer(int on) {
    if (!m_model.cmdLaserOn.IsPresent() || !m_model.cmdLaserOff.IsPresent()) return;
    bool done = false;
    if (on == 1) {
        // The warning is shown before the command is sent, so it comes ahead of the beam.
        if (warnsBeforeLaser(GetModelCode())) {
            CPrompt box(CLoadStr(kTextErrorTitle), nullptr, 4, kLaserWarningMs);
            // The number's English text in the library is another screen's.
            box.ShowMessage(
                CLoadStr(kTextLaserWarning, L"Caution: the laser pointer is on. Do not look into the beam."));
        }
        done = switched(m_model.cmdLaserOn, nullptr, kTextLaserOn);
    } else {
        done = switched(m_model.cmdLaserOff, nullptr, kTextLaserOff);
    }
    if (!done) return;
    m_laserPointerOn = on == 1 ? 1 : 0;
    // On these models an accepted laser command, on or off, also marks the guide light as off.
    // SetGuideLight does the same to the laser flag.
    if (isMarvetRobot(GetModelCode())) m_guideLightOn = 0;
}

void T2::SetGuideLight(int on) {
    if (!m_model.cmdGuideLightOff.IsPresent()) return;
    if (on == 1) {
        // The brightness comes from the profile. A level outside 1 to 3 has no command, so nothing
        // is sent and the flag stays.
        const int level = m_tsProfile->settings.eglLevel;
        const T2Command* command = level == 1   ? &m_model.cmdGuideLightLow
                                   : level == 2 ? &m_model.cmdGuideLightMedium
                                   : level == 3 ? &m_model.cmdGuideLightHigh
                                                : nullptr;
        if (!command) return;
        // The three texts are numbered in the order of the levels: level 2 gives 15814 + 2 - 1 =
        // 15815.
        if (!switched(*command, nullptr, UINT(kTextGuideLightLow + level - 1))) return;
        m_guideLightOn = 1;
    } else {
        if (!switched(m_model.cmdGuideLightOff, nullptr, kTextGuideLightOff)) return;
        m_guideLightOn = 0;
    }
    if (isMarvetRobot(GetModelCode())) m_laserPointerOn = 0;
}

// A model without the needed command has its flag changed with no exchange. Otherwise the flag
// follows the instrument: it goes on only if LockIn succeeds and off only if leaveLock does.
void T2::SetLock(int on, CProgressWnd* progress) {
    if (on == 1) {
        SetAtr(0, progress);
        if (!m_model.cmdLockOn.IsPresent() || LockIn(progress) == 1) m_lockOn = 1;
        return;
    }
    if (m_model.cmdLockOff.length < 1 || leaveLock()) m_lockOn = 0;
}

// Returns 1 when the instrument locked on. Most models need a single command with the record's
// lock timeout. The GeoCom robots take three steps, and the reply fields are left as they stand so
// that searchSteps can turn them into a message.
int T2::LockIn(CProgressWnd* progress) {
    if (!T2IsGeoComRobot(GetModelCode()))
        return SendWithRetry(m_model.cmdLockOn.Bytes(), m_model.cmdLockOn.length, m_model.commandSeparator,
                             m_model.lockTimeout, progress, CString(CLoadStr(kTextLockOn)));
    const char separator = m_model.commandSeparator;
    SendWithRetry("%R1Q,18007,18007:1\r\n", 0, separator, 0);
    SendWithRetry("%R1Q,9037,9037:0.00,0.00,0\r\n", 0, separator, 0);
    if (m_values.m_replyError == kNoTargetCode) return 0;
    // An error other than the missing target does not end the attempt. It is wiped here, so the
    // answer to the last command alone decides.
    m_values.m_replyStatus = 0;
    m_values.m_replyError = 0;
    SendWithRetry("%R1Q,9013,9013:\r\n", 0, separator, 0);
    return m_values.m_replyStatus == 0 ? 1 : 0;
}

void T2::SetCompensator(int on) {
    const bool done = on == 1 ? switched(m_model.cmdCompensatorOn, nullptr, kTextCompensatorOn)
                              : switched(m_model.cmdCompensatorOff, nullptr, kTextCompensatorOff);
    if (done) m_compensatorOn = on == 1 ? 1 : 0;
}

int T2::GetLaserPlummetIntensity() {
    const std::uint32_t code = GetModelCode();
    if (isGeoComPlummetRow(code)) {
        // The reply fills this field, so it starts at -1: an answer that brings no value then
        // reads the same as a failed exchange.
        m_plummetIntensity = -1;
        return SendWithRetry("%R1Q,5041,5041:\r\n", 0, m_model.commandSeparator, 0) == 1
                   ? int(m_plummetIntensity)
                   : -1;
    }
    if (code == 0x10000004) {
        m_plummetIntensity = -1;
        return SendWithRetry("get/laser_pl_intensity\r\n", 0, m_model.commandSeparator, 0) == 1
                   ? int(m_plummetIntensity)
                   : -1;
    }
    if (T2CodeAmong(code, {0x100008, 0x4000020, 0x80040002})) {
        // These models start from 1 and the result of the exchange is not looked at, so without an
        // answer the intensity reads as 1.
        m_plummetIntensity = 1;
        SendWithRetry("/Dm 1,0,5,2\r\n", 0, m_model.commandSeparator, 0);
        return m_plummetIntensity;
    }
    return -1;
}

int T2::SetLaserPlummetIntensity(int level) {
    const std::uint32_t code = GetModelCode();
    // The text stays empty if the model has no such command or the level is out of its range, 0 to
    // 100 for the GeoCom rows and 1 to 4 for 0x10000004. Nothing is then sent, and the stored
    // intensity changes only after a completed exchange.
    std::string command;
    if (isGeoComPlummetRow(code) && level >= 0 && level <= 100)
        command = FormatTextA(std::string_view("%%R1Q,5040,5040:%d\r\n"), level);
    if (code == 0x10000004 && level >= 1 && level <= 4)
        command = FormatTextA(std::string_view("set/laser_pl_intensity/%d\r\n"), level);
    if (!command.empty() && SendWithRetry(command, 0, m_model.commandSeparator, 0) == 1)
        m_plummetIntensity = level;
    return 0;
}

// Handles three kinds: start, end, and anything else as the level check. It returns 0 if the model
// cannot read a tilt at the start, or if a check command exists and its exchange fails.
int T2::SetLevelMode(int kind) {
    const std::uint32_t code = GetModelCode();
    if (kind == kLevelStart) {
        if (m_model.cmdTilt.length == 0) return 0;
        // The old readings are reset so that the level does not begin with the tilt of an earlier
        // session.
        m_values.m_tiltX = 0;
        m_values.m_tiltY = 0;
        m_values.m_tiltState = 1.0;
        if (T2CodeAmong(code, {0x100008, 0x4000020, 0x80040002})) m_instrumentSettings.option1 = 2;
        if (m_model.cmdLevelStart.length > 0) SendCommand(m_model.cmdLevelStart);
        m_levelModeOn = 1;
        return 1;
    }
    // Reached by both the end and the check, so either one leaves level mode.
    m_levelModeOn = 0;
    if (kind == kLevelEnd) {
        if (m_model.cmdLevelEnd.length > 0) SendCommand(m_model.cmdLevelEnd);
        if (code == 0x100002) m_instrumentSettings.option1 = 0;
        return 1;
    }
    const T2Command& check = m_model.cmdLevelCheck;
    if (check.IsPresent() &&
        SendWithRetry(check.Bytes(), check.length, m_model.commandSeparator, m_model.levelCheckTimeout) != 1)
        return 0;
    return 1;
}

void T2::ReadTiltOnce(CProgressWnd* progress) {
    // If level mode is already running, a reading here would end it through the kLevelEnd below,
    // so the call does nothing.
    if (m_levelModeOn == 1) return;
    T2ProgressText text(progress, CString(CLoadStr(kTextReadingTilt)));
    SetLevelMode(kLevelStart);
    Clock().Pause(kTiltSettleMs);
    if (HasElectronicLevel()) SendCommand(m_model.cmdTilt);
    SetLevelMode(kLevelEnd);
    Clock().Pause(kTiltSettleMs);
}

void T2::QueryLockStatus() {
    const T2Command& query = m_model.cmdLockStatus;
    // A command of length kRunTime counts as asked without being sent from here. The bar is told
    // only if the query went through and the instrument is connected.
    const bool asked = query.length == T2Command::kRunTime || (query.length > 0 && SendCommand(query) == 1);
    if (asked && m_connected) tellBar();
}

void T2::ReadTiltForListener() {
    const T2Command& tilt = m_model.cmdTilt;
    const bool read = tilt.length == T2Command::kRunTime || (tilt.length >= 1 && SendCommand(tilt) == 1);
    // Posted, not sent: the user-interface thread may be waiting for this thread to end.
    const HWND listener = m_listener;
    // The handle was copied to a local first, so the test and the post use the same window even if
    // m_listener changes meanwhile.
    if (read && listener && ::IsWindow(listener)) ::PostMessage(listener, kT2Message, 0, 0);
}

// Turns an arrow key and a speed level into the motion command of the make. Level 0, or a key that
// is not an arrow, gives zero speed on both axes and so stops the motion.
int T2::Jog(int key, int level) {
    level = std::clamp(level, 0, kTopLevel);
    const std::uint32_t code = m_model.code;
    const double speed = level == 0 ? 0.0 : jogSpeeds(code)[std::size_t(level - 1)];
    const bool ostrell = code == 0x20001 || code == 0x20008;
    double hz = 0, v = 0;
    if (key == kKeyLeft) hz = speed;
    if (key == kKeyRight) hz = -speed;
    // The vertical sign depends on the make: up is positive for 0x20001 and 0x20008 and negative
    // for the rest. The horizontal sign is the same for all, positive to the left.
    if (key == kKeyUp) v = ostrell ? speed : -speed;
    if (key == kKeyDown) v = ostrell ? -speed : speed;
    const bool stopping = hz == 0 && v == 0;

    std::string text;
    int timeout = 0;
    if (T2IsGeoComRobot(code)) {
        if (stopping) {
            text = "%R1Q,6002,6002:0\r\n%R1Q,6001,6001:2\r\n";
        } else {
            // The lock is released before the motion starts, as a locked instrument would hold on
            // to the prism.
            leaveLock();
            text = FormatTextA(std::string_view("%%R1Q,6001,6001:1\r\n%%R1Q,6004,6004:%f,%f\r\n"), hz, v);
        }
    } else if (ostrell) {
        leaveLock();
        // The two models take the axes in opposite order. Up at level 2 has speed 85, which gives
        // T1C+085+000 for 0x20001 and T1C+000+085 for 0x20008.
        text = code == 0x20001 ? FormatTextA(std::string_view("T1C%+04.0f%+04.0f"), v, hz)
                               : FormatTextA(std::string_view("T1C%+04.0f%+04.0f"), hz, v);
        AppendXorChecksum(text);
        if (stopping) text += "ZB52031\x03";
    } else if (isMarvetRobot(code)) {
        if (m_tracking == 1) {
            leaveLock();
            m_tracking = 0;
        }
        // Speeds are written with a sign and two digits: right at level 2 gives *JH-13V+00.
        text = FormatTextA(std::string_view("*ST0\r\n*JH%+03.0fV%+03.0f\r\n"), hz, v);
        // The stop also puts the instrument back into its measuring state, and which one depends
        // on whether measure mode 1 is active.
        if (level == 0) text += m_measureMode == 1 ? "*ST3\r\n" : "*ST1\r\n";
        if (level >= 1 && level <= 3) timeout = m_model.timeoutSeconds + 1;
    } else {
        // These makes turn by offset from the status thread.
        m_jogHz = hz;
        m_jogV = v;
        return 1;
    }
    const bool moving = level >= 1 && level <= 3;
    // The pause is set before the motion command goes out and stays on after this call returns.
    // The caller has to send level 0 in the end, which clears it.
    if (moving) m_statusPause = 1;
    if (level == 0) m_statusPause = 0;
    const int result = SendWithRetry(text, 0, m_model.commandSeparator, timeout);
    // No notices are wanted about a quiet link while the instrument moves, so they are off for
    // levels 1 to 3 and on again with the next stop.
    if (m_port1) m_port1->SetInactivityNotices(moving ? 0 : 1);
    return result;
}
