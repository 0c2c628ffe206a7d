// What the instrument measures to: the EDM mode, the prism type of the foresight or backsight
// target and the prism constant, sent before a measurement; and the prism offset the program adds
// to distances. Target names go into commands only as printable ASCII without the quote.
#include "program/totalstation/driver/T2.h"

#include "platform/framework/WaitCursor.h"
#include "platform/kits/CProgressWnd.h"
#include "program/link/CLinkClock.h"
#include "program/raw/CRawWriterServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/CTargetCollection.h"
#include "program/totalstation/driver/T2ProgressText.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/IntegerOf.h"

namespace {

constexpr UINT kTextSwitchingEdm = 15767;
constexpr UINT kTextPrismConstant = 15782;
constexpr UINT kTextErrorTitle = 35500;
constexpr UINT kTextBadTargetName = 15871;
constexpr UINT kTextEdmMenu = 35420;
constexpr int kIconCurrent = 594;
constexpr int kIconOther = 561;

// The name buffer in SendTarget is one byte longer than this, which leaves room for the
// terminating zero.
constexpr int kNameBytes = 59;
// A target with this define number makes SendTarget answer 1 without sending a command, so the
// caller goes on as after a success.
constexpr int kDefineNothingToSend = 13;
constexpr const wchar_t* kTextDefault = L"Setting Default Target...";
constexpr const wchar_t* kTextUserDefined = L"Setting User-Defined Target...";
constexpr const wchar_t* kTextSelecting = L"Selecting Target...";
constexpr const wchar_t* kTextDefining = L"Defining User-Defined Target...";

// The name goes between quotes inside a command line. A quote in it would end the string early,
// and a control character such as CR would end the command itself. An empty name passes, because
// the loop finds nothing to reject.
bool isPrintableName(const CString& name) {
    for (wchar_t c : std::wstring_view(name.GetString()))
        if (c < 0x20 || c > 0x7E || c == L'"') return false;
    return true;
}

} // namespace

// EDM modes

void T2::SendEdmMode() {
    const T2EdmMode* mode = m_model.EdmMode(GetEdmModeIndex());
    if (mode && mode->command.length > 0) SendCommand(mode->command);
}

// Stores the mode and, with send 1, switches the instrument to it if a change is still pending.
// Without a pending change it answers 1 and sends nothing. An index above 14, or a mode with an
// empty command, answers 0 before anything is sent.
int T2::SelectTargetType(int index, int send, CProgressWnd* progress) {
    // The flag is only raised here, not lowered when the index stays the same. A mode stored
    // earlier with send 0 is therefore still switched by a later call with send 1 and the same
    // index.
    if (m_tsProfile->edmModeIndex != index) m_edmChanged = 1;
    m_tsProfile->edmModeIndex = index;
    if (send != 1 || m_edmChanged != 1) return 1;
    const T2EdmMode* mode = index <= 14 ? m_model.EdmMode(index) : nullptr;
    if (!mode || mode->command.length == 0) return 0;
    const bool reflectorless = IsReflectorlessMode(index) == 1;
    // Automatic target recognition and lock work on a prism, so they are released before the EDM
    // goes reflectorless. The lock goes first, then a running measure mode, then ATR.
    if (reflectorless && m_connected && HasMeasureModeCommands()) {
        SetLock(0, nullptr);
        if (m_measureMode == 1) SetMeasureMode(0, nullptr);
        SetAtr(0);
    }
    // The pending flag is cleared only after the switch went to a connected instrument. Offline it
    // stays 1, and the next call with send 1 tries again.
    if (m_connected) {
        T2ProgressText text(progress, CString(CLoadStr(kTextSwitchingEdm)));
        switchEdmKind(reflectorless);
        m_edmChanged = 0;
    }
    switchAngleOutput(*mode);
    if (mode->command.length == T2Command::kRunTime && m_connected && IsOriented())
        SetMeasureMode(1, nullptr);
    return 1;
}

// Picks the command by preference: the fixed command of code 0x10400, then the model's own
// reflectorless or prism command, then the command of the mode itself. That last way reads the
// stored index, so SelectTargetType must have set edmModeIndex before.
void T2::switchEdmKind(bool reflectorless) {
    if (GetModelCode() == 0x10400) {
        SendWithRetry(reflectorless ? "%R1Q,17021,17021:1\r\n" : "%R1Q,17021,17021:0\r\n", 0,
                      m_model.commandSeparator, 0);
    } else if (reflectorless && m_model.cmdTargetReflectorless.IsPresent()) {
        // A reflectorless switch on a model without this command falls to SendEdmMode below,
        // because the next condition is true for reflectorless. A prism switch skips this branch
        // and uses cmdTargetPrism if there is one.
        SendCommand(m_model.cmdTargetReflectorless);
    } else if (reflectorless || !m_model.cmdTargetPrism.IsPresent()) {
        SendEdmMode();
    } else {
        SendCommand(m_model.cmdTargetPrism);
    }
}

// Keeps the way angles arrive in step with the new mode. Code 0x100002 only gets another poll
// command; the other models are touched only if they stream live values.
void T2::switchAngleOutput(const T2EdmMode& mode) {
    const std::uint32_t code = m_model.code;
    if (code == 0x100002) {
        m_model.cmdAnglePoll.Set("e");
        return;
    }
    if (!T2StreamsLiveValues(code)) return;
    // A mode whose command contains this text makes the instrument stream. The poll command then
    // gets the kRunTime marker as its length, and the tracking and live update flags go up
    // together with it.
    if (mode.command.Text().find("Ef\r\n") != std::string_view::npos) {
        SendCommand(mode.command);
        m_model.cmdAnglePoll.length = T2Command::kRunTime;
        SetTrackingFlag(1);
        m_liveUpdate = 1;
        return;
    }
    // For the other modes the 0x12 byte goes out before the mode's command, and the poll length
    // and tracking flag leave the state that the streaming branch set.
    SendWithRetry("\x12", 1, m_model.commandSeparator, 0);
    SendEdmMode();
    m_model.cmdAnglePoll.length = 1;
    m_tracking = 0;
}

// Offers the modes of the kinds the caller allows: prism 1 admits the prism modes, reflectorless 1
// the others. With both 0 the menu has no items.
void T2::ChooseEdmMode(int prism, int reflectorless) {
    CMenu1Dlg menu;
    menu.SetTitle(CLoadStr(kTextEdmMenu));
    for (int i = 0; i < kT2EdmModeCount; ++i) {
        const CString name = GetEdmModeName(i);
        // The first mode without a name ends the list, so named modes must stand without gaps from
        // index 0.
        if (name.IsEmpty()) break;
        const bool isReflectorless = IsReflectorlessMode(i) == 1;
        if ((isReflectorless && reflectorless == 1) || (!isReflectorless && prism == 1))
            menu.AddItem(name, i, i == GetEdmModeIndex() ? kIconCurrent : kIconOther, 0, 1);
    }
    // Leaving the menu without a pick changes neither the mode nor the saved settings.
    if (menu.Run(0) != CMenu1Dlg::kPicked) return;
    CWaitCursor wait;
    // Send 0 only stores the choice. The instrument follows later, because m_edmChanged stays up
    // and SetTarget sees an index that differs from the last one it sent.
    SelectTargetType(menu.GetSelectedId(), 0, nullptr);
    CT2Services::Current().SaveSettings();
}

// Targets

int T2::SetTarget(CProgressWnd* progress) {
    const int index = GetEdmModeIndex();
    // The commands are skipped while the mode index stays the same, unless the model wants them
    // before each measurement.
    if (m_model.sendTargetOnEdmChange == 1 || index != m_lastTargetIndex) {
        m_lastTargetIndex = index;
        SendPrismOffsetCommand(0, progress);
        SendEdmMode();
        const int sent = SendTarget(CMeasuringBarServices::Current().GetTargetKind(), 1, progress);
        if (sent != 1) return sent;
    }
    const CString name = GetEdmModeName(index);
    // The raw file gets the note only when the mode's name differs from the last one, so repeated
    // shots in one mode do not repeat it.
    if (name != m_lastTargetName) {
        m_lastTargetName = name;
        if (CTDSRaw* raw = CT2Services::Current().GetRawFile()) raw->WriteNote(CString(L"EDM Mode: ") + name);
    }
    return 1;
}

// Sends the current target in the form the instrument's protocol family needs. The kind is stored
// even with send 0, because GetPrismOffset and GetPrismState read it later.
int T2::SendTarget(int kind, int send, CProgressWnd* progress) {
    m_targetKind = kind;
    if (send != 1) return 1;
    const int family = GetTargetProtocol();
    // No connection, or a family without target commands, counts as success: there is nothing to
    // send and the measurement may go on.
    if (!m_connected || !T2CodeAmong(std::uint32_t(family), {1, 2, 3, 4, 5, 7})) return 1;
    CTargetCollection* targets = CT2Services::Current().GetTargetCollection();
    CTarget* target =
        targets ? targets->GetCurrentTarget(kind == kBacksight ? kBacksight : kForesight, 0) : nullptr;
    if (!target) return 0;
    // This test stands before the name check, so a target that sends nothing is not refused for
    // its name.
    if (target->GetDefine() == kDefineNothingToSend) return 1;
    if (!isPrintableName(target->GetName())) {
        CPrompt box{CString(CLoadStr(kTextErrorTitle))};
        box.ShowMessage(CString(CLoadStr(kTextBadTargetName)));
        return 0;
    }
    char bytes[kNameBytes + 1];
    CSurveyUtility::ToAnsi(target->GetName(), bytes, sizeof bytes);
    const std::string name(bytes);
    // Families 1, 2 and 3 pass these three tests and end in sendGeoComTarget. Families 7 and 4 do
    // not put the name into their commands.
    if (family == 7) return sendRobotTarget(*target, progress);
    if (family == 4) return sendTextProtocolTarget(*target, progress);
    if (family == 5) return send1100Target(*target, name, progress);
    return sendGeoComTarget(*target, name, progress);
}

int T2::sendTargetCommand(const std::string& command, CProgressWnd* progress, const wchar_t* text,
                          int timeout) {
    if (progress) progress->SetPos(0);
    return SendWithRetry(command, 0, m_model.commandSeparator, timeout, progress, CString(text));
}

// A target with a manufacturer is selected by its define number alone. Manufacturer 0 means a
// user-defined one, which is first defined under its name and then selected by that same name.
int T2::sendGeoComTarget(const CTarget& target, const std::string& name, CProgressWnd* progress) {
    if (target.GetManufacturer() != 0)
        return sendTargetCommand(
            FormatTextA(std::string_view("%%R1Q,17008,17008:%d\r\n"), target.GetDefine()), progress,
            kTextDefault);
    // Cleared first, because the result below also depends on this status and an old error would
    // make a good definition look refused.
    m_values.m_replyStatus = 0;
    // The constant is scaled by 0.001 and written with four decimals, so 17.5 goes out as 0.0175.
    // The doubled percent sign becomes a single one in the command.
    const std::string define =
        FormatTextA(std::string_view("%%R1Q,17032,17032:\"%s\",%.4f,%d,\"Pellarin\"\r\n"), name.c_str(),
                    target.GetPrismConstant() * 0.001, CTarget::GetReflectorType(target.GetType()));
    if (sendTargetCommand(define, progress, kTextUserDefined) != 1 || m_values.m_replyStatus != 0) return 0;
    return sendTargetCommand(
        FormatTextA(std::string_view("%%R1Q,17030,17030:%d,\"%s\"\r\n"), 9, name.c_str()), progress,
        kTextSelecting);
}

// Define numbers 4 to 6 are user slots: the slot is filled with name, constant and reflector type
// before it is selected by number. If filling fails, the selection is not sent. For other numbers
// the selection alone is enough.
int T2::send1100Target(const CTarget& target, const std::string& name, CProgressWnd* progress) {
    const int define = target.GetDefine();
    const bool user = define >= 4 && define <= 6;
    if (user && sendTargetCommand(
                    FormatTextA(std::string_view("%%R1Q,17024,17024:%d,\"%s\",%.3f,%d,\"Pellarin\"\r\n"),
                                define, name.c_str(), target.GetPrismConstant() * 0.001,
                                CTarget::GetReflectorType(target.GetType())),
                    progress, kTextDefining) != 1)
        return 0;
    return sendTargetCommand(FormatTextA(std::string_view("%%R1Q,17008,17008:%d\r\n"), define), progress,
                             user ? kTextUserDefined : kTextDefault);
}

int T2::sendTextProtocolTarget(const CTarget& target, CProgressWnd* progress) {
    SendEdmMode();
    const int index = GetEdmModeIndex();
    if (index == 2 || index == 3) return 1;
    if (target.GetManufacturer() != 0)
        return sendTargetCommand(FormatTextA(std::string_view("set/prism_type/%d\r\n"), target.GetDefine()),
                                 progress, kTextDefault);
    if (sendTargetCommand("set/prism_type/0\r\n", progress, kTextSelecting) != 1) return 0;
    return sendTargetCommand(
        FormatTextA(std::string_view("set/prism_cons/%.1f\r\n"), target.GetPrismConstant()), progress,
        kTextUserDefined);
}

int T2::sendRobotTarget(const CTarget& target, CProgressWnd* progress) {
    const T2SentTarget sent{CTarget::GetReflectorType(target.GetType()), target.GetManufacturer(),
                            target.GetDefine(), target.GetPrismConstant(), target.GetPrismAperture()};
    // Type, manufacturer, define, constant and aperture are compared together, so a changed
    // constant alone is enough to send the target again.
    if (sent == m_sentTarget) return 1;
    m_sentTarget = sent;
    // Copied before any command goes out, so that the last step restores this state even if an
    // exchange changes the member in between.
    const int state = m_stState;
    const int prism = target.GetManufacturer() == 0 ? 0 : target.GetDefine();
    std::string command;
    if (m_model.code == 0x40002) {
        // The command's shape comes from the instrument's "B" answer; the constant goes into it.
        if (m_model.cmdSendTarget.length > 0) command = RobotTargetCommand(target.GetPrismConstant());
    } else {
        command = FormatTextA(std::string_view("*/PG %d,%.1f,%.1f\r\n"), prism, target.GetPrismConstant(),
                              target.GetPrismAperture());
    }
    // Leaving here, before *ST0, means that a missing command does not leave the instrument in the
    // changed state.
    if (command.empty()) return 0;
    const bool lockHandling = m_model.code == 0x40001 && m_tracking == 1;
    // The steps are nested: *ST0 and *TBSP before the target command, *TBON and the old *ST value
    // after it in reverse order. With state 2 the sequence starts with *ST0 and ends with *ST2.
    if (state != 0) SendWithRetry("*ST0\r\n", 0, m_model.commandSeparator, 0);
    if (lockHandling) SendWithRetry("*TBSP\r\n*R\r\n", 0, m_model.commandSeparator, 0);
    // The result is kept rather than returned at once, so the restoring commands run after a
    // failure too, and their replies cannot change it.
    const int result =
        sendTargetCommand(command, progress, kTextDefault) == 1 && m_values.m_replyStatus == 0 ? 1 : 0;
    if (lockHandling) SendWithRetry("*TBON\r\n", 0, m_model.commandSeparator, 7);
    if (state != 0)
        SendWithRetry(FormatTextA(std::string_view("*ST%d\r\n"), state), 0, m_model.commandSeparator, 0);
    return result;
}

// Force 1 overrides targetOption1 only. Without a command, or with the offset not set to apply,
// nothing is sent in either case.
void T2::SendPrismOffsetCommand(int force, CProgressWnd* progress) {
    const T2Command& command = m_model.cmdSendTarget;
    if (command.length <= 0 || m_tsProfile->settings.prismOffsetApply != 1) return;
    if (force != 1 && m_model.targetOption1 != 0) return;
    T2ProgressText text(progress, CString(CLoadStr(kTextPrismConstant)));
    SendCommand(command, progress);
    // The model's value is multiplied by 1000 for the pause, so 1.5 gives 1500; 0 means no wait.
    if (m_model.targetDouble != 0) Clock().Pause(ClampedIntegerOf<unsigned>(m_model.targetDouble * 1000));
}

// Foresight and backsight give their own setting directly. kOtherTarget means whatever is measured
// now, found from the EDM mode and the kind last stored by SendTarget; demo instruments give 0 for
// it.
double T2::GetPrismOffset(int kind) {
    const CProfileT2::Settings& s = m_tsProfile->settings;
    if (kind == kForesight) return s.prismOffsetFS;
    if (kind == kBacksight) return s.prismOffsetBS;
    if (kind != kOtherTarget || instType() == kInstDemo) return 0.0;
    // Tested before the target kind, because m_targetKind still says foresight or backsight while
    // a reflectorless mode is on.
    if (IsReflectorlessMode(GetEdmModeIndex())) return s.prismOffsetRF;
    if (m_targetKind == kForesight) return s.prismOffsetFS;
    if (m_targetKind == kBacksight) return s.prismOffsetBS;
    return 0.0;
}

RawPrismState T2::GetPrismState() {
    RawPrismState state;
    state.constant = GetPrismOffset(kOtherTarget);
    state.applyOffset = m_tsProfile->settings.prismOffsetApply;
    state.modelPrismFlag = m_model.targetOption2;
    state.targetProtocol = GetTargetProtocol();
    CTargetCollection* targets = CT2Services::Current().GetTargetCollection();
    const CTarget* target =
        targets ? targets->GetCurrentTarget(m_targetKind == kBacksight ? kBacksight : kForesight, 0)
                : nullptr;
    // Without a current target the caller gets the offset settings and protocol only, and the
    // target fields keep their defaults.
    if (!target) return state;
    state.hasTarget = true;
    state.targetName = target->GetName();
    // 1 prism, 2 reflectorless, 3 tape.
    state.targetKind = target->GetType() + 1;
    state.targetConstant = target->GetPrismConstant() * 0.001;
    return state;
}

// The distance starts only after the target was accepted. The answer is that of SetTarget; the
// result of the start command is not passed on.
int T2::SetTargetAndStartDistance(CProgressWnd* progress) {
    const int result = SetTarget(progress);
    if (result == 1 && m_model.cmdStartDistance.IsPresent()) SendCommand(m_model.cmdStartDistance, progress);
    return result;
}

int T2::SendAfterMeasure() {
    return m_model.cmdAfterMeasure.IsPresent() ? SendCommand(m_model.cmdAfterMeasure) : 0;
}
