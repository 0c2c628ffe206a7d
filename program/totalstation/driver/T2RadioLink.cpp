// Preparing a freshly opened link for the profile's radio before the model's initialisation: the
// radio-addressed command set of the robot 0x20001 on its internal radio, the handheld's radio
// module or a channel-command radio, and the channel of the robot 0x20008's radio.
#include "program/totalstation/driver/T2.h"

#include "program/link/CGPSSerial.h"
#include "program/link/CLinkClock.h"
#include "program/survey/CSurveyUtility.h"

#include <array>

namespace {

// Seconds, like the timeoutSeconds that prepareInternalRadio passes in the same argument; the two
// pauses below are in milliseconds.
constexpr int kRegisterTimeout = 20;
constexpr int kChannelTimeout = 3;
constexpr unsigned kRadioResetMs = 3000;
constexpr unsigned kWakeSettleMs = 1000;
constexpr int kEdmModesOfRadio = 4;
constexpr int kSearchRemote = 1024;

// The handheld radio module's registers 2 and 6 carry the channel.
int upperChannel(int channel) {
    // Channel 15 gives 5 and channel 11 gives 1; channel 10 and everything below give 0.
    return channel >= 11 ? channel - 10 : 0;
}

} // namespace

// Channel 7 gives '7' and channel 12 gives 'C'; a channel outside 0 to 15 gives a blank.
char T2::RadioChannelCharacter(int channel) {
    if (channel >= 0 && channel <= 9) return char('0' + channel);
    if (channel >= 10 && channel <= 15) return char('A' + channel - 10);
    return ' ';
}

// The registers come first and the reset last. For channel 12, register 2 gets 0C and register 6
// gets 02.
std::vector<std::string> T2::RadioRegisterCommands(int channel) {
    return {"@REG11:00H\r\n", "@REG18:C2H\r\n", FormatTextA(std::string_view("@REG02:%02XH\r\n"), channel),
            FormatTextA(std::string_view("@REG06:%02XH\r\n"), upperChannel(channel)), "@RST\r\n"};
}

// Returns 1 when the link is ready or when the model and its radio type need no preparation; any
// other value comes from the step that failed.
int T2::PrepareRadioLink(CProgressWnd* progress) {
    const std::uint32_t code = m_model.code;
    if (T2IsGeoComRobot(code)) {
        // Asking repairs a stored type that the present hardware cannot serve.
        GetRadio().GetLinkType();
        return 1;
    }
    if (code == 0x20001) {
        switch (GetRadio().GetLinkType()) {
        case CRadio::kInternal:
            return prepareInternalRadio(progress);
        case CRadio::kHandheld:
            return prepareHandheldRadio();
        case CRadio::kChannelSet:
            return prepareChannelRadio();
        default:
            return 1;
        }
    }
    if (code == 0x20008 && GetRadio().GetLinkType() == CRadio::kChannel) return setRadioChannel();
    return 1;
}

// Rewrites the commands in the model record first and only then talks to the instrument, so the
// changed record stays in place even when the link then fails.
int T2::prepareInternalRadio(CProgressWnd* progress) {
    T2ModelRecord& r = m_model;
    r.cmdLockStatus.length = T2Command::kRunTime;
    r.cmdTilt.length = T2Command::kRunTime;
    r.hasJoystickOption = 0;
    // Appended, so that the commands the record already holds here still go first.
    r.cmdAfterConnect.Set(std::string(r.cmdAfterConnect.Text()) + "ZB21027\x03");
    // The literal is split because a hex escape takes in the hex digits that follow it: without
    // the break, the F would become part of the \x03.
    r.cmdLevelStart.Set("N078\x03"
                        "F323116\x03");
    r.cmdLevelEnd.Set("N078\x03"
                      "F123118\x03");
    r.cmdMeasureAngles.Set("Angle\x03");
    // This has to follow Set, so that kRunTime is the length that remains.
    r.cmdMeasureAngles.length = T2Command::kRunTime;
    r.cmdStartDistance.length = 0;
    r.cmdMeasureDistance.Set("F103116\x03");
    r.repeatMeasureDistance = 0;
    r.cmdClear.Set("N078\x03ZB21027\x03"
                   "F123118\x03");
    r.cmdGuideLightOff.Set("N078\x03ZD50027\x03"
                           "F123118\x03");
    r.cmdGuideLightHigh.Set("N078\x03ZD51026\x03"
                            "F123118\x03");
    r.cmdInfo.Set("N078\x03"
                  "C51071\x03\x02Y91\x03\x02T86\x03"
                  "F123118\x03");
    static constexpr std::array<const char*, kEdmModesOfRadio> kModes = {"ZB23025", "ZB24030", "ZB21027",
                                                                         "ZB22024"};
    // Modes 0 to 3 get the radio form of their command; a mode the record does not have is
    // skipped. Mode 4 is left as it was, and 5 and 6 are emptied below.
    for (int i = 0; i < kEdmModesOfRadio; ++i)
        if (T2EdmMode* mode = r.EdmMode(i))
            mode->command.Set(std::string("N078\x03") + kModes[std::size_t(i)] + "\x03");
    for (int i : {5, 6})
        if (T2EdmMode* mode = r.EdmMode(i)) mode->command.length = 0;
    r.cmdLockOff.Set("N078\x03T30087\x03");
    r.cmdLockOn.Set("F123118\x03");
    m_tsProfile->settings.search.mode = kSearchRemote;
    r.cmdStop.length = 0;

    const char separator = r.commandSeparator;
    const int timeout = r.timeoutSeconds;
    const int woke = SendWithRetry("N078\x03\x02O81\x03", 0, separator, timeout);
    // An answer alone is not enough: a reply status other than 0 also leads to the radio command
    // and a prism search, and either of these ends the preparation if it fails.
    if (woke != 1 || m_values.m_replyStatus != 0) {
        const int radio = SendWithRetry("\x02Y91\x03", 0, separator, timeout);
        if (radio != 1) return radio;
        const int found = SearchPrism(1, progress, nullptr, nullptr, 1);
        if (found != 1) return found;
    }
    SendWithRetry("N078\x03", 0, separator, timeout);
    Clock().Pause(kWakeSettleMs);
    return 1;
}

int T2::prepareHandheldRadio() {
    // No handheld this program runs on has a radio module to switch on.
    const int handheld = CSurveyUtility::GetHandheldModelCode();
    if (handheld < 6 || handheld > 8) return 0;
    if (!m_port1) return 0;
    char saved[8] = {};
    // The port's own terminator is kept here and put back at the end. For that reason the loop
    // below leaves by break and not by return.
    m_port1->GetTerminator(saved);
    m_port1->SetTerminator("\r");
    int result = 1;
    for (const std::string& command : RadioRegisterCommands(GetRadio().GetChannel())) {
        if (SendWithRetry(command, 0, '\n', kRegisterTimeout) != 1) {
            result = 0;
            break;
        }
    }
    // The pause is needed only when the whole list went through, since the reset is its last
    // command.
    if (result == 1) Clock().Pause(kRadioResetMs);
    m_port1->SetTerminator(saved);
    return result;
}

int T2::prepareChannelRadio() {
    std::string power = "\x02V4";
    AppendChecksum(power);
    SendWithRetry(power, 0, '\x03', 0);
    std::string channel = "\x02V3" + FormatTextA(std::string_view("%02d"), GetRadio().GetChannel());
    AppendChecksum(channel);
    // Only the channel command decides the result; that of the power command is not looked at.
    // Channel 7 is sent as 07, and the checksum is added once the text is complete.
    const int result = SendWithRetry(channel, 0, '\x03', 0);
    if (result == 1) Clock().Pause(kRadioResetMs);
    return result;
}

int T2::setRadioChannel() {
    if (m_port1) m_port1->SetTerminator("K");
    const std::string command = std::string("SLC0") + RadioChannelCharacter(GetRadio().GetChannel());
    const int result = SendWithRetry(command, 0, '\0', kChannelTimeout);
    if (m_port1) {
        // The array need not contain a zero: find then gives npos, substr takes the whole array,
        // and the std::string adds the ending zero that c_str needs.
        const std::string_view terminators(m_model.replyTerminators.data(), m_model.replyTerminators.size());
        m_port1->SetTerminator(std::string(terminators.substr(0, terminators.find('\0'))).c_str());
    }
    return result;
}
