// Replies of the Ostrell robots 0x20001 and 0x20008, on the first link or through the robot's
// radio on the second. The command set is the check-numbered one of the plain Ostrell
// instruments (a text, its exclusive-or as three digits, ETX; ACK "006", NAK "021"), plus the
// measurement and status records that begin with 'Q' and are told apart by their length, and the
// radio's own frames (STX, text, ETX), which are acknowledged with STX ACK "08" ETX on the link
// they came from. With radio link type 3 the robot sends its records unasked.
//
// ParseOstrellRoboticReply answers 1 when the reply answers the command being exchanged, else 0.
#include "program/totalstation/driver/T2.h"

#include "program/link/CLinkClock.h"
#include "program/totalstation/driver/T2ReplyText.h"
#include "shared-library/appbase/CLoadStr.h"

#include <cstdio>

using namespace T2Text;

namespace {

// Decides whether a received text completes the command last sent, and stores what it carries in
// m_values. ParseOstrellRoboticReply passes the text down a chain: the bare ACK goes to robotAck,
// the NAK is handled on the spot, a text beginning with 'Q' goes to ostrellRoboticRecord, and what
// is left goes to ostrellRadioFrame. From robotAck and ostrellRoboticRecord, -1 lets the next
// stage look, while 0 and 1 end the chain. ACKs also switch on commands in m_model; m_tracking and
// m_replyState carry the lock state, the radio indicator and the online tick from one reply to the
// next.
constexpr UINT kTextRadioFirmware = 34900;
constexpr UINT kTextRadioSoftware = 34901;
constexpr UINT kTextBatteryTwoNumbers = 35530;

// Reported for an unknown angle unit and also when the angle or tilt digits of a record cannot be
// read.
constexpr int kStatusUnknownUnit = 256;
constexpr int kUnasked = 3; // the radio link type whose robot sends its records unasked
constexpr std::string_view kAckText = "006";
constexpr std::string_view kNakText = "021";
// The literal is split because a hex escape takes in all hex digits that follow it: unsplit, the 0
// and 8 would become part of the \x06 escape.
constexpr std::string_view kAckFrame = "\x02\x06"
                                       "08\x03";
constexpr std::string_view kIndicatorOn = "\x02I0172\x03";
constexpr std::string_view kIndicatorOff = "\x02I0071\x03";
constexpr std::uint64_t kSearchSettleMs = 2000;

bool digitsAt(std::string_view reply, std::size_t first, std::size_t count, long long& out) {
    // The length is tested first because substr throws when first lies beyond the end; a short
    // record gives false instead.
    return first + count <= reply.size() && ReadDigits(reply.substr(first, count), out);
}

// An angle of eight characters from first: 'd' DDDMMSSs, 'g' and 'm' an integer in
// hundred-thousandths of a gon or ten-thousandths of a mil.
bool roboticAngle(std::string_view reply, std::size_t first, char unit, double& degrees) {
    long long value = 0;
    if (!digitsAt(reply, first, 8, value)) return false;
    // With 'd', 09030155 splits into 90 degrees, 30 minutes and 155 tenths of a second, that is
    // 15.5 seconds. With 'g', 10000000 is 100 gon, and with 'm', 16000000 is 1600 mil; both are 90
    // degrees.
    if (unit == 'd')
        degrees = Dms(double(value / 100000), double(value / 1000 % 100), double(value % 1000) * 0.1);
    else if (unit == 'g')
        degrees = double(value) * 0.00001 * 0.9;
    else if (unit == 'm')
        degrees = double(value) * 0.0001 * 0.05625;
    else
        return false;
    return true;
}

// A tilt of five characters: 'd' MMSSs, 'g' and 'm' an integer in the unit's hundred-thousandths.
bool roboticTilt(std::string_view reply, std::size_t first, char sign, char unit, double& degrees) {
    long long value = 0;
    if (!digitsAt(reply, first, 5, value)) return false;
    // With 'd', 01305 is 1 minute 30.5 seconds, about 0.02514 degrees. The other branch takes
    // whatever is not 'g' as mil, so the caller must have checked the unit with knownUnit.
    if (unit == 'd')
        degrees = double(value / 1000) / 60.0 + double(value % 1000) * 0.1 / 3600.0;
    else
        degrees = double(value) * 0.00001 * (unit == 'g' ? 0.9 : 0.05625);
    if (sign == '-') degrees = -degrees;
    return true;
}

bool knownUnit(char unit) {
    return unit == 'd' || unit == 'g' || unit == 'm';
}

// Tenths of a millimetre at 1-10 with the unit letter at 11; false without a distance.
bool roboticDistance(std::string_view reply, double& metres) {
    long long value = 0;
    // An asterisk at position 2 marks a record without a distance. Otherwise 0000123456 followed
    // by 'm' gives 12.3456 metres; with 'f' the same digits are feet and are converted.
    if (reply.size() < 12 || reply[2] == '*' || !digitsAt(reply, 1, 10, value)) return false;
    metres = double(value) * 0.0001;
    if (reply[11] == 'f') metres *= 0.3048;
    return reply[11] == 'f' || reply[11] == 'm';
}

bool horizontalWithSign(std::string_view reply, std::size_t first, std::size_t sign, char unit, double& hz) {
    if (!roboticAngle(reply, first, unit, hz) || sign >= reply.size()) return false;
    // Minus 90 becomes 270. Zero is left alone, as it would otherwise turn into 360.
    if (reply[sign] == '-' && hz != 0) hz = 360.0 - hz;
    return true;
}

} // namespace

int T2::ParseOstrellRoboticReply(std::string_view message, int portIndex) {
    const std::string_view reply = TrimLineEnds(message);
    const std::string command = GetLastCommand();
    T2Values& v = m_values;

    // These two commands are settled before the ACK test, so nothing but a reply beginning with
    // "P0" completes them.
    if (StartsWithAny(command, {"@REG", "@RST"})) return StartsWith(reply, "P0") ? 1 : 0;
    if (reply == kAckText) {
        const int answer = robotAck(command);
        if (answer >= 0) return answer;
    }
    if (reply == kNakText) {
        // A NAK to this poll counts as its answer: search mode 4096 is replaced by 1024, the
        // settings are set again, and the reply status stays as it was.
        if (command == "C56064\x03") {
            T2SearchSettings search;
            GetSearchSettings(&search);
            if (search.mode == 4096) search.mode = 1024;
            SetSearchSettings(search);
            return 1;
        }
        // A NAK to the "Angle" request is passed over and the exchange stays open; for other
        // commands it ends the exchange as failed.
        if (command != "Angle\x03") {
            v.m_replyStatus = kStatusFailed;
            return 1;
        }
    }
    // A -1 has to go on to ostrellRadioFrame, because the "QR" replies handled there begin with
    // 'Q' too: "QR00003" has seven characters and reaches case 7 first.
    if (!reply.empty() && reply[0] == 'Q') {
        const int answer = ostrellRoboticRecord(reply, command);
        if (answer >= 0) return answer;
    }
    return ostrellRadioFrame(reply, command, portIndex);
}

// The ACK of a set-up command: 1 or 0, or -1 when the command is not one of them.
int T2::robotAck(const std::string& command) {
    T2ModelRecord& r = m_model;
    const auto enable = [](T2Command& slot) { slot.length = int(slot.Text().size()); };
    // On link type 3 the ACK of "ZBA1" or "ZBA2" changes no command slots, but it still answers 1
    // through the "ZB" test below. That general test must therefore stay after these two.
    const bool asked = GetRadio().GetLinkType() != kUnasked;
    if (StartsWith(command, "ZBA1") && asked) {
        const char* const modes[] = {"ZBA0105\x03ZB23025\x03", "ZBA0105\x03ZB24030\x03",
                                     "ZBA0105\x03ZB21027\x03", "ZBA0105\x03ZB22024\x03"};
        // Each text is two commands in one, both with their own check number and ETX. Slots 5 to 8
        // already hold their text and just get their length back.
        for (std::size_t i = 0; i < 4; ++i)
            r.edmModes[i].command.Set(modes[i]);
        enable(r.edmModes[5].command);
        enable(r.edmModes[6].command);
    }
    if (StartsWith(command, "ZBA2") && asked) {
        enable(r.edmModes[7].command);
        enable(r.edmModes[8].command);
    }
    if (StartsWith(command, "ZB")) return 1;
    if (StartsWith(command, "ZH0")) {
        std::string on = "ZH01";
        std::string off = "ZH00";
        // The check number is computed from the finished text, so it has to be appended last; the
        // exclusive-or is 19 for "ZH01" and 18 for "ZH00".
        AppendXorChecksum(on);
        AppendXorChecksum(off);
        r.cmdLaserOn.Set(on);
        r.cmdLaserOff.Set(off);
        return 1;
    }
    if (StartsWithAny(command, {"ZD", "ZP", "ZC4", "T1C", "T10", "T1a", "T3", "T40", "N"})) return 1;
    // For a 'C' command, and for "F103" below, the ACK is not yet the answer. 0 keeps the exchange
    // open until the record arrives, such as the 66-character one for C10066.
    if (StartsWith(command, "C")) return 0;
    if (StartsWith(command, "F")) return StartsWith(command, "F103") ? 0 : 1;
    return -1;
}

// Takes over the lock digit of a status record. Digits not named here leave m_tracking unchanged.
void T2::ostrellLockState(char digit) {
    if (digit == '0' || digit == '3') m_tracking = 0;
    if (digit == '1') SetTrackingFlag(1);
    if (digit == '2' || digit == '6') m_tracking = 2;
}

// A 'Q' record by its length: 1 or 0, or -1 when it answers nothing being exchanged.
int T2::ostrellRoboticRecord(std::string_view reply, const std::string& command) {
    T2Values& v = m_values;
    const bool unasked = GetRadio().GetLinkType() == kUnasked;
    // On a link of type 3 a record is taken as streamed just while no command is being exchanged.
    const bool streamed = unasked && command.empty();
    const bool live = (m_measureMode == 1) || m_liveUpdate;
    switch (reply.size()) {
    // Distance at 1 to 10 with its unit at 11, zenith at 12, sign at 20, horizontal angle at 21,
    // angle unit at 29, lock digit at 33.
    case 38: {
        const bool angleAsked = command == "Angle\x03";
        if (!(unasked ? streamed || angleAsked : command == "C12064\x03")) return -1;
        const char unit = reply[29];
        double vz = 0;
        double hz = 0;
        if (!knownUnit(unit) || !roboticAngle(reply, 12, unit, vz) ||
            !horizontalWithSign(reply, 21, 20, unit, hz)) {
            v.m_replyStatus = kStatusUnknownUnit;
            return 0;
        }
        double dist = 0;
        // A missing distance does not spoil the record. In measure mode 1 nothing is published
        // without one, but m_liveUpdate publishes the angles alone, with a null distance.
        const bool hasDist = roboticDistance(reply, dist);
        ostrellLockState(reply[33]);
        if ((m_measureMode == 1 && hasDist) || m_liveUpdate)
            publishLive(hz, vz, hasDist ? &dist : nullptr, hasDist);
        // The stored angles change just for an explicit "Angle" request; otherwise the record
        // serves the lock state and the live display.
        if (angleAsked) {
            v.m_hz = hz;
            v.m_vz = vz;
            v.m_replyStatus = 0;
        }
        return 1;
    }
    // Zenith at 1, sign at 9, horizontal angle at 10, angle unit at 24, lock digit at 26.
    case 32: {
        if (!(unasked ? streamed : command == "C31065\x03")) return -1;
        const char unit = reply[24];
        double vz = 0;
        double hz = 0;
        if (!knownUnit(unit) || !roboticAngle(reply, 1, unit, vz) ||
            !horizontalWithSign(reply, 10, 9, unit, hz)) {
            v.m_replyStatus = kStatusUnknownUnit;
            return 0;
        }
        ostrellLockState(reply[26]);
        if (live) publishLive(hz, vz, nullptr, false);
        v.m_replyStatus = 0;
        // A streamed record has been used by now but completes no command, hence 0.
        return command == "C31065\x03" ? 1 : 0;
    }
    // Begins like the 32-character record, then has two tilts with their signs at 18 and 24, the
    // unit at 30 and the level mark at 31.
    case 39: {
        if (!(unasked ? streamed : command == "C32066\x03")) return -1;
        const char unit = reply[30];
        double vz = 0;
        double hz = 0;
        double tiltX = 0;
        double tiltY = 0;
        if (!knownUnit(unit) || !roboticAngle(reply, 1, unit, vz) ||
            !horizontalWithSign(reply, 10, 9, unit, hz) || !roboticTilt(reply, 19, reply[18], unit, tiltX) ||
            !roboticTilt(reply, 25, reply[24], unit, tiltY)) {
            v.m_replyStatus = kStatusUnknownUnit;
            return 0;
        }
        // Values are stored after all four fields have been read, so a damaged record cannot leave
        // a mix of old and new ones.
        v.m_vz = vz;
        v.m_hz = hz;
        v.m_tiltX = tiltX;
        v.m_tiltY = tiltY;
        // A '?' reports the instrument as not level, yet the angles and tilts are kept and the
        // command still counts as answered.
        v.m_replyStatus = reply[31] == '?' ? kStatusNotLevel : 0;
        return command == "C32066\x03" ? 1 : 0;
    }
    case 66: {
        if (command != "C10066\x03" && command != "F103116\x03") return -1;
        double dist = 0;
        // Without a distance the status says so, but 0 keeps the exchange open and a later record
        // can still complete it.
        if (reply[2] == '*') {
            v.m_replyStatus = kStatusNoDistance;
            return 0;
        }
        if (!roboticDistance(reply, dist)) return 0;
        v.m_slopeDist = dist;
        v.m_replyStatus = 0;
        return 1;
    }
    case 5: {
        if (command != "C51071\x03") return -1;
        // Digits 0 to 3 count downwards from full: 1 gives 75 and 15, 3 gives 25 and 5. Other
        // digits are refused.
        const int d = reply[1] - '0';
        if (d < 0 || d > 3) return 0;
        v.m_instBattery.Format(CLoadStr(kTextBatteryTwoNumbers).GetString(), 100 - 25 * d, 20 - 5 * d);
        return 1;
    }
    case 8: {
        if (command != "C56064\x03") return -1;
        const char d = reply[1];
        const char e = reply[2];
        if (e == '2') m_tracking = 2;
        if (e == '1') {
            SetTrackingFlag(1);
            v.m_replyStatus = 0;
            return 1;
        }
        // The indicator command is sent just when the state changes, so repeated polls with the
        // same digit write nothing to the radio.
        if (d == '1' && !m_replyState.radioIndicator) {
            m_replyState.radioIndicator = 1;
            writeToPort(1, kIndicatorOn);
        } else if (d == '2' && m_replyState.radioIndicator) {
            m_replyState.radioIndicator = 0;
            writeToPort(1, kIndicatorOff);
        }
        return -1;
    }
    case 7:
        return command == "C50070\x03" ? ostrellSearchState(reply) : -1;
    default:
        return -1;
    }
}

// Judges a search by the digit and the time since m_searchStartTick. A '1' is success, but not
// within the first 2000 ms; '2' to '9' keep waiting without a time limit here. Another digit fails
// a running search once more than 2000 ms have passed; with no search running it answers at once,
// and just ';' means failure.
int T2::ostrellSearchState(std::string_view reply) {
    const std::uint64_t since = Clock().Now() - m_searchStartTick;
    const char digit = reply[1];
    if (digit == '1') {
        if (since < kSearchSettleMs) return 0;
        m_values.m_replyStatus = 0;
        return 1;
    }
    if (digit >= '2' && digit <= '9') return 0;
    if (!m_searching) {
        m_values.m_replyStatus = digit == ';' ? kStatusSearchFailed : 0;
        return 1;
    }
    if (since < kSearchSettleMs + 1) return 0;
    m_values.m_replyStatus = kStatusSearchFailed;
    return 1;
}

// The robot radio's frames, acknowledged on the link they came from.
int T2::ostrellRadioFrame(std::string_view reply, const std::string& command, int portIndex) {
    T2Values& v = m_values;
    // Tests on body accept a frame with or without its leading STX; tests on reply need the text
    // to begin with the letter itself.
    const std::string_view body = !reply.empty() && reply[0] == kStx ? reply.substr(1) : reply;
    const auto acknowledge = [&] { writeToPort(portIndex, kAckFrame); };
    // An acknowledgement is not acknowledged in turn. It completes just the commands that expect
    // nothing more.
    if (reply == "06" || reply == "08" || reply == kAckFrame) {
        for (std::string_view c : {"\x02Kt93\x03", "\x02Kn87\x03", "\x02I0071\x03", "\x02I0172\x03"})
            if (command == c) return 1;
        return StartsWith(command, "\x02V3") ? 1 : 0;
    }
    if (StartsWith(reply, "QR") && command == "ZRC000000075\x03") {
        v.m_replyStatus = reply == "QR00003" ? kStatusSearchFailed : 0;
        return 1;
    }
    if (StartsWith(body, "Y") && command == "\x02Y91\x03") {
        acknowledge();
        std::string text(reply);
        // Without a closing ETX the next-to-last character becomes a separator: "Y12/34XX" turns
        // into "Y12/34/X", which sets the tail apart from the field before it.
        if (!text.empty() && text.back() == kEtx)
            text.pop_back();
        else if (text.size() >= 2)
            text[text.size() - 2] = '/';
        std::string first;
        std::string second;
        GetField(text, '/', 1, first);
        GetField(text, '/', 2, second);
        v.m_instFirmware.Format(CLoadStr(kTextRadioFirmware).GetString(), Wide(first));
        v.m_instSoftware.Format(CLoadStr(kTextRadioSoftware).GetString(), Wide(first), Wide(second));
        return 1;
    }
    if (StartsWith(body, "I2") && command == "\x02I1072\x03") {
        acknowledge();
        // Remembers the radio's own report, against which the 8-character record later decides
        // whether to switch the indicator. A reply too short to hold the digit counts as on.
        m_replyState.radioIndicator = body.size() > 2 && body[2] == '0' ? 0 : 1;
        return 1;
    }
    if (StartsWith(reply, "T") && command == "\x02T86\x03") {
        acknowledge();
        unsigned level = 0;
        // Three hex digits with 1023 as full scale: "T1FF" is 511 and shows as 50%. The percentage
        // is appended to the firmware text, so the version reply, which rewrites that text, has to
        // come first. An unreadable level adds nothing but still completes the command.
        if (reply.size() >= 4 && std::sscanf(std::string(reply.substr(1, 3)).c_str(), "%3x", &level) == 1) {
            char percent[16];
            std::snprintf(percent, sizeof percent, "%.0f%%", level * 100.0 / 1023.0);
            v.m_instFirmware += Wide(percent);
        }
        return 1;
    }
    if (StartsWith(body, "V5") && command == "\x02V440\x03") {
        acknowledge();
        return 1;
    }
    if (StartsWith(reply, "O") && command == "\x02O81\x03") return ostrellOnlinePoll(reply, portIndex);
    if (reply == "OK") return StartsWith(command, "SLC0") ? 1 : 0;
    return 0;
}

// The radio's online poll: digit 2 online, another non-zero digit alive, 0 offline unless the
// radio answered alive within the last 1 to 3 seconds.
int T2::ostrellOnlinePoll(std::string_view reply, int portIndex) {
    writeToPort(portIndex, kAckFrame);
    const std::uint32_t now = std::uint32_t(Clock().Now());
    std::uint32_t& tick = m_replyState.radioOnlineTick;
    // Zero stands for not yet started, so the first poll begins the count.
    if (tick == 0) tick = now;
    const char e = reply.size() > 2 ? reply[2] : '0';
    if (e == '2') {
        m_values.m_replyStatus = 0;
        return 1;
    }
    if (e != '0') {
        tick = now;
        return 0;
    }
    // Unsigned subtraction stays right when the 32-bit tick wraps. An offline digit 1500 ms after
    // the tick is excused and restarts the count; at 500 ms or 3500 ms it ends the poll as failed.
    const std::uint32_t since = now - tick;
    if (since >= 1000 && since <= 3000) {
        tick = now;
        return 0;
    }
    m_values.m_replyStatus = kStatusSearchFailed;
    return 1;
}
