// The driver's links: connecting and disconnecting, the one-command one-answer exchange, the
// reader thread that hands each message to the model's reply parser, and the status thread that
// polls motorised instruments.
//
// Threads: Connect, Disconnect and exchanges with a progress window run on the user-interface
// thread; the status thread exchanges without one. One exchange runs at a time under the sending
// lock. Disconnect stops and joins both threads before it closes and frees the links.
#include "program/totalstation/driver/T2.h"

#include "platform/framework/WaitCursor.h"
#include "platform/kits/CProgressWnd.h"
#include "platform/system/RegisteredMessage.h"
#include "platform/system/Sync.h"
#include "program/link/CGPSSerial.h"
#include "program/link/CLinkServices.h"
#include "program/settings/CSettingsOwnerServices.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/CTargetCollection.h"
#include "program/totalstation/driver/T2ReplyText.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr UINT kTextConnecting = 35515;
constexpr UINT kTextInitializing = 35400;
constexpr UINT kTextErrorTitle = 35500;
constexpr UINT kTextPortFailed = 35501;
constexpr UINT kTextNoAnswer = 35503;
constexpr UINT kTextPleaseWait = 27613;
constexpr UINT kTextOpeningPort2 = 35363;
constexpr UINT kTextPort2NoAnswer = 35007;
constexpr UINT kTextPort2Failed = 34913;
constexpr UINT kTextConnected = 35380;
constexpr const wchar_t* kNoCommunicationHelp = L"no_communication.htm";

// The longest wait for the sending lock in one try. A user's exchange splits it in takeSendLock:
// 1000 ms of plain waiting, then the remaining 1000 ms with the status polls asked to give way.
constexpr DWORD kSendLockMs = 2000;
// A status poll answered as usual is done by then; one still holding the sending lock waits for
// an answer that may never come, and gives way to the user's command.
constexpr DWORD kPollAnswerMs = 1000;
// One round of waitForReply. Timeouts are given in seconds and counted in rounds, so this value
// has to stay at one second for them to hold.
constexpr DWORD kStepMs = 1000;
// Measured from the start of one status round to the start of the next, not as a pause between
// them.
constexpr std::uint64_t kStatusCadenceMs = 500;
constexpr std::uint64_t kStreamStaleMs = 750;
constexpr unsigned kWakeSettleMs = 500;
constexpr int kConnectSteps = 4;
// An instrument that answers "still starting" gets this many tries more.
constexpr int kStartingRetries = 3;
// InitInstrument grants an extra try only when this status and kStartingError arrive together.
constexpr int kStartingStatus = 2;
constexpr int kStartingError = 13;

constexpr std::uint32_t kGsiRow = 0x10002;
constexpr std::uint32_t kTwoPortRobot = 0x20001;
constexpr std::uint32_t kLendricStreaming = 0x10000008;
// The handheld family whose own port takes the external radio.
constexpr int kKv518Port = 1;
constexpr int kExternalRadioPort = 6;
constexpr int kExternalRadioBaud = 115200;
// Search modes of the remote-control unit on the second link.
constexpr int kRemoteSearchSlow = 1024;
constexpr int kRemoteSearchFast = 4096;
constexpr int kRawFraming = 4;

constexpr std::string_view kInactive = "COM_INACTIVE";

bool isMarvetRobot(std::uint32_t code) {
    return code == 0x40001 || code == 0x40002;
}

// A text shorter than the prefix gives a shorter substring, which compares unequal, so no length
// check is needed.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Cuts at the first NUL. Without a NUL, find returns npos and the whole view is kept. The result
// points into the caller's bytes and must not outlive them.
std::string_view textOf(std::string_view bytes) {
    return bytes.substr(0, bytes.find('\0'));
}

CTargetCollection* targets() {
    return CT2Services::Current().GetTargetCollection();
}

// Set on a driver's status thread: its exchanges are background polls.
thread_local bool tStatusThread = false;

} // namespace

CLinkClock& T2::Clock() const {
    return CLinkServices::Current().Clock();
}

// Created on first use and then kept until Disconnect frees it. Code that must not bring a link
// into being uses port() or tests m_port1 instead.
CGPSSerial* T2::GetPort1() {
    if (!m_port1) m_port1 = std::make_unique<CGPSSerial>();
    return m_port1.get();
}

CGPSSerial* T2::GetPort2() {
    if (!m_port2) m_port2 = std::make_unique<CGPSSerial>();
    return m_port2.get();
}

// Null for a link not created yet and for an index other than 0 or 1. SendAndWait and
// dispatchWaiting both rely on that null to do nothing.
CGPSSerial* T2::port(int index) {
    return index == 0 ? m_port1.get() : index == 1 ? m_port2.get() : nullptr;
}

// A live link counts as connected even while m_connected is 0; the flag decides otherwise.
int T2::IsConnected() {
    if (IsLinkAlive()) return 1;
    return m_connected;
}

// The message is posted, not sent, so the reader thread never waits here for the window's thread.
// Without a bar window nothing happens.
void T2::tellBar() {
    if (HWND bar = CMeasuringBarServices::Current().GetBarWindow()) ::PostMessage(bar, WM_MOVE, 0, 0);
}

// Returns a copy made under the lock, because one thread may be sending a command while the reader
// asks which one is open.
std::string T2::GetLastCommand() const {
    std::lock_guard guard(m_lastCommandLock);
    return m_lastCommand;
}

void T2::SetLastCommand(std::string_view command) {
    std::lock_guard guard(m_lastCommandLock);
    m_lastCommand.assign(command);
}

// Shortens the stored command itself, so a later GetLastCommand also sees the cut text.
std::string T2::CutLastCommand() {
    std::lock_guard guard(m_lastCommandLock);
    m_lastCommand.resize(T2Text::LineEndAt(m_lastCommand));
    return m_lastCommand;
}

void T2::WriteUserTrace(const CString& text) {
    if (m_port1 && m_port1->IsOpen()) m_port1->WriteTrace(text.narrow().c_str(), -1, 0);
}

// Progress windows

CProgressWnd* T2::ShowProgress(int withCancel, int steps, const CString& title, const CString& text) {
    // Two windows are kept, one with a cancel button and one without, and reused from call to
    // call. The driver owns both; the returned pointer is for the caller's use only and
    // HideProgress hides the windows without freeing them.
    std::unique_ptr<CProgressWnd>& slot = withCancel == 1 ? m_progressCancel : m_progress;
    if (!slot) {
        slot = std::make_unique<CProgressWnd>();
        slot->Create(nullptr, title.GetString());
        slot->ShowCancelButton(withCancel == 1 ? TRUE : FALSE);
    }
    CProgressWnd& window = *slot;
    window.SetTitle(title.GetString());
    window.Clear();
    // The window is reused, so a cancel from its last use has to be cleared, or waitForReply would
    // end the next exchange at its first round.
    window.CancelledReset();
    window.SetPos(0);
    window.SetRange(0, steps, 1);
    window.SetText(text.GetString());
    window.PeekAndPump();
    window.Show();
    return &window;
}

void T2::HideProgress() {
    if (m_progressCancel) m_progressCancel->Hide();
    if (m_progress) m_progress->Hide();
}

// The exchange

int T2::SendAndWait(std::string_view bytes, int length, char separator, int timeoutSeconds,
                    CProgressWnd* progress, int* cancelled, int send, int portIndex, int* timedOut) {
    // Sends the parts of a command one after another, waiting for an answer to each. The caller
    // holds the sending lock, as sendWithRetryOn does, since the response event and the last
    // command serve one exchange at a time. Returns 0 without sending when there is no event, no
    // link or no part.
    if (timedOut) *timedOut = 0;
    if (!m_responseEvent || !port(portIndex)) return 0;
    const int recordTimeout = m_model.timeoutSeconds;
    if (timeoutSeconds == 0) timeoutSeconds = recordTimeout;
    const std::vector<std::string> parts = SplitCommand(bytes, length, separator);
    if (parts.empty()) return 0;
    // A long wait must not count as silence of the line.
    const int notices = m_port1 ? m_port1->GetInactivityNotices() : 0;
    // Example: with a model timeout of 5 s, a call that asks for 60 s switches the notices off for
    // its duration and the end of this method puts the old value back. A nonzero value here also
    // proves that m_port1 exists.
    const bool quiet = timeoutSeconds > recordTimeout && notices;
    if (quiet) m_port1->SetInactivityNotices(0);
    int result = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const int answered = exchangePart(parts[i], parts.size() == 1, length, timeoutSeconds, progress,
                                          cancelled, send, portIndex, timedOut);
        // Cleared after each part, so that between exchanges GetLastCommand returns an empty text.
        SetLastCommand({});
        // With a progress window one answered part is enough; without one only the first part
        // counts. If only the second of three parts is answered, the result is 1 with a window and
        // 0 without.
        if (progress ? answered == 1 : i == 0 && answered == 1) result = 1;
        if (m_stopping || (cancelled && *cancelled) || pollMustYield()) break;
    }
    if (quiet) m_port1->SetInactivityNotices(notices);
    return result;
}

int T2::exchangePart(const std::string& part, bool single, int length, int timeoutSeconds,
                     CProgressWnd* progress, int* cancelled, int send, int portIndex, int* timedOut) {
    // Stored before the write, because the reader thread can be parsing the answer before Write
    // has returned.
    SetLastCommand(part);
    // A late answer to an earlier command may have left the event set. Without the reset this part
    // would count as answered at once.
    ResetEvent(m_responseEvent);
    // A part that begins with the model's pause character is not written. It only delays the parts
    // after it and reports no answer, and a negative pause counts as zero.
    if (m_model.pauseChar != '\0' && part[0] == m_model.pauseChar) {
        Clock().Pause(unsigned(std::max(0, m_model.pauseMs)));
        return 0;
    }
    if (send == 1) {
        // This row's parts are written up to their NUL, as is every part of a cut text.
        const bool byText = !single || m_model.code == kLendricStreaming || length <= 0;
        const std::string_view written = byText ? textOf(part) : std::string_view(part);
        if (!written.empty()) port(portIndex)->Write(written.data(), int(written.size()));
    }
    // Notes the digit of the command as it goes out: "*ST3" sets m_stState to 3. statusRound reads
    // it to judge whether a stream should be running.
    if (part.size() >= 4 && startsWith(part, "*ST") && part[3] >= '0' && part[3] <= '9')
        m_stState = part[3] - '0';
    const int answered = waitForReply(part, timeoutSeconds, progress, cancelled, portIndex);
    // A wait that the user cancelled is not reported as a timeout.
    if (!answered && timedOut && !(cancelled && *cancelled)) *timedOut = 1;
    return answered;
}

// Returns 1 once the reader thread has signalled an accepted answer, and 0 on timeout, cancel,
// stop or when a poll gives way. The response event stands first in the list, so WAIT_OBJECT_0
// means an answer.
int T2::waitForReply(const std::string& part, int timeoutSeconds, CProgressWnd* progress, int* cancelled,
                     int portIndex) {
    // A status poll also wakes when a user's exchange wants the line.
    const HANDLE waits[] = {m_responseEvent, m_stopExchange, m_pollYield};
    // The yield event is counted in on the status thread alone. A user's exchange that waited on
    // it would be broken off by a request meant for the polls.
    const DWORD waitCount = tStatusThread && m_pollYield ? 3 : 2;
    const std::string_view text = textOf(part);
    const bool repeatsEveryRound =
        m_model.repeatMeasureDistance == 1 && text == m_model.cmdMeasureDistance.Text();
    const bool repeatsEveryOther = (m_model.repeatSearch == 1 && text == m_model.cmdSearch.Text()) ||
                                   (m_model.repeatTurnTo == 1 && text == m_model.cmdTurnTo.Text());
    if (progress) progress->PeekAndPump();
    for (int round = 0; round < timeoutSeconds; ++round) {
        const DWORD w = Clock().WaitAny(waitCount, waits, kStepMs);
        // Tested before the answer: if both come in the same round, the cancel wins and the answer
        // is dropped.
        if (progress && progress->Cancelled()) {
            if (cancelled) *cancelled = 1;
            return 0;
        }
        if (w == WAIT_OBJECT_0) return 1;
        // Anything but a plain timeout ends the wait here: the stop event, the yield event or a
        // failed wait.
        if (m_stopping || w != WAIT_TIMEOUT) return 0;
        // Without a window the rounds just pass; repeating the command and stepping the bar belong
        // to exchanges the user watches.
        if (!progress) continue;
        // Some models need the command again while they work. The first kind is rewritten after
        // each silent round, the other after rounds 1, 3, 5 and so on, which is every two seconds.
        if (repeatsEveryRound || (repeatsEveryOther && round % 2 == 1))
            port(portIndex)->Write(text.data(), int(text.size()));
        progress->StepIt();
        progress->PeekAndPump();
    }
    return 0;
}

// Repeats the whole exchange until it is answered, cancelled or stopped, or until the model's
// tries are used up. The sending lock is taken and released for each try, so another thread can
// get in between two tries.
int T2::sendWithRetryOn(int portIndex, std::string_view bytes, int length, char separator, int timeoutSeconds,
                        CProgressWnd* progress, const CString& progressText, int* cancelled, int send,
                        int* timedOut) {
    if (!m_sendMutex) return 0;
    CString previous;
    if (progress) {
        previous = progress->GetText();
        progress->SetText(progressText.IsEmpty() ? CLoadStr(kTextPleaseWait).GetString()
                                                 : progressText.GetString());
    }
    int localCancel = 0;
    // The loop must see a cancel even when the caller does not ask for it, hence the local
    // stand-by.
    int* cancel = cancelled ? cancelled : &localCancel;
    *cancel = 0;
    const int tries = std::max(1, m_model.sendTries);
    int result = 0;
    for (int i = 0; i < tries && result != 1 && !*cancel && !m_stopping; ++i) {
        // A lock that could not be had uses up one try. With three tries and the line held
        // throughout, a user's call gives up after about 6 seconds.
        if (!takeSendLock(kSendLockMs)) continue;
        // Disconnect may have begun while this thread waited for the lock, so the flag is read
        // again before anything is written.
        if (!m_stopping)
            result = SendAndWait(bytes, length, separator, timeoutSeconds, progress, cancel, send, portIndex,
                                 timedOut);
        ReleaseMutex(m_sendMutex);
    }
    if (progress) progress->SetText(previous.GetString());
    return result;
}

// Takes the sending lock within the given time; on true the calling thread must release it, since
// a mutex belongs to its thread. A status poll backs off as soon as a user's exchange wants the
// line, while a user's exchange first waits politely and then asks the polls to yield.
bool T2::takeSendLock(DWORD ms) {
    const HANDLE waits[] = {m_sendMutex, m_stopExchange};
    if (tStatusThread) {
        if (pollMustYield() || Clock().WaitAny(2, waits, ms) != WAIT_OBJECT_0) return false;
        // A user's exchange began to wait meanwhile.
        if (!pollMustYield()) return true;
        ReleaseMutex(m_sendMutex);
        return false;
    }
    // The first part of the wait leaves a running poll time to finish normally. Only a timeout
    // here leads on to the yield request.
    const DWORD first = Clock().WaitAny(2, waits, std::min(ms, kPollAnswerMs));
    if (first != WAIT_TIMEOUT || ms <= kPollAnswerMs || !m_pollYield) return first == WAIT_OBJECT_0;
    {
        std::lock_guard guard(m_pollYieldLock);
        // Counts the waiting exchanges, so the event stays set until the last of them is done.
        // With two waiters the count goes 1, 2, 1, 0, and only the step to 0 resets it.
        if (m_usersWaiting++ == 0) SetEvent(m_pollYield);
    }
    const DWORD w = Clock().WaitAny(2, waits, ms - kPollAnswerMs);
    {
        std::lock_guard guard(m_pollYieldLock);
        // Done whether or not the lock was won. If the event stayed set, status polls would refuse
        // the lock from then on.
        if (--m_usersWaiting == 0) ResetEvent(m_pollYield);
    }
    return w == WAIT_OBJECT_0;
}

// A zero timeout only looks at the event. It is a manual-reset event, so looking does not clear it
// for others.
bool T2::pollMustYield() {
    return tStatusThread && m_pollYield && WaitForSingleObject(m_pollYield, 0) == WAIT_OBJECT_0;
}

int T2::SendWithRetry(std::string_view bytes, int length, char separator, int timeoutSeconds,
                      CProgressWnd* progress, const CString& progressText, int* cancelled, int send,
                      int* timedOut) {
    return sendWithRetryOn(0, bytes, length, separator, timeoutSeconds, progress, progressText, cancelled,
                           send, timedOut);
}

int T2::SendWithRetryPort2(std::string_view bytes, int length, char separator, int timeoutSeconds,
                           CProgressWnd* progress, const CString& progressText, int* cancelled, int send,
                           int* timedOut) {
    return sendWithRetryOn(1, bytes, length, separator, timeoutSeconds, progress, progressText, cancelled,
                           send, timedOut);
}

int T2::SendCommand(const T2Command& slot, CProgressWnd* progress, const CString& progressText) {
    // An empty slot means the model has no such command. The result is then 0, the same as for a
    // command that got no answer.
    if (slot.length <= 0) return 0;
    return SendWithRetry(slot.Bytes(), slot.length, m_model.commandSeparator, 0, progress, progressText);
}

// Reply dispatch

T2ReplyFamily T2::ReplyFamilyOf(std::uint32_t code) {
    using F = T2ReplyFamily;
    // The table is grouped by family for reading and turned into a sorted list for searching. A
    // code belongs in one row only; if it stood in two, the earlier row would win.
    struct Row {
        F family;
        std::initializer_list<std::uint32_t> codes;
    };
    static const Row rows[] = {
        {F::GeoCom,
         {0x10001, 0x10008, 0x10010, 0x10020, 0x10040, 0x10080, 0x10100, 0x10200, 0x10400, 0x10000001,
          0x10000002, 0x10000008}},
        {F::Gsi, {0x10002}},
        {F::Gsi8, {0x10004}},
        {F::OstrellRobotic, {0x20001, 0x20008}},
        {F::Ostrell, {0x20002, 0x20004, 0x4000002, 0x8000001}},
        {F::EaEe,
         {0x20010, 0x20020, 0x40004, 0x40010, 0x40020, 0x4000004, 0x40000001, 0x40000004, 0x80000001,
          0x80020001}},
        {F::MarvetRobotic, {0x40001, 0x40002}},
        {F::ThreeWord, {0x40008, 0x1000001}},
        {F::Kelmir, {0x100001, 0x80010001}},
        {F::DpDm,
         {0x100004, 0x100008, 0x4000001, 0x4000008, 0x4000020, 0x40000002, 0x40000008, 0x80010002, 0x80020002,
          0x80040002}},
        {F::Tc, {0x400001, 0x400002, 0x80090001}},
        {F::Elta, {0x800001}},
        {F::Impulse, {0x1000002}},
        {F::TruPulse, {0x1000004, 0x1000008}},
        {F::TruAngle, {0x1000010}},
        {F::Pradel, {0x2000001, 0x10000010, 0x80000002, 0x80080001, 0x80080002, 0x80090002}},
        {F::MeasGet, {0x10000004}},
        {F::DistoA6, {0x20000002}},
        {F::GeoFennel, {0x80040001}},
    };
    // Looked up at every reply: the rows by code, a code's first row kept.
    using Entry = std::pair<std::uint32_t, F>;
    // Built once, at the first call. The stable sort keeps equal codes in row order, which is what
    // lets unique keep the first row's entry.
    static const std::vector<Entry> byCode = [] {
        std::vector<Entry> entries;
        for (const Row& row : rows)
            for (std::uint32_t c : row.codes)
                entries.emplace_back(c, row.family);
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.first < b.first; });
        entries.erase(std::unique(entries.begin(), entries.end(),
                                  [](const Entry& a, const Entry& b) { return a.first == b.first; }),
                      entries.end());
        return entries;
    }();
    // lower_bound finds the first code not below the one sought, so the match must still be
    // checked: 0x10003 lands on 0x10004, differs from it and gives None.
    const auto found = std::lower_bound(byCode.begin(), byCode.end(), code,
                                        [](const Entry& e, std::uint32_t c) { return e.first < c; });
    return found != byCode.end() && found->first == code ? found->second : F::None;
}

void T2::SetReplyParser(T2ReplyFamily family, T2ReplyParser parser) {
    m_parsers[std::size_t(family)] = std::move(parser);
}

int T2::ParseReply(std::string_view message, int portIndex) {
    // The family is looked up again only when the model code has changed, so a stream of replies
    // costs one comparison each.
    if (m_model.code != m_parsedModel) {
        m_parsedModel = m_model.code;
        m_parsedFamily = ReplyFamilyOf(m_parsedModel);
    }
    // A family without a registered parser gives 0, which onMessage takes as a message that
    // answers nothing.
    const T2ReplyParser& parser = m_parsers[std::size_t(m_parsedFamily)];
    return parser ? parser(*this, message, portIndex) : 0;
}

// The reader thread

void T2::onMessage(std::string_view message, int portIndex) {
    // A silence notice comes through the same path as the instrument's messages and is caught
    // here, before the parser. Further notices while the link already counts as lost change
    // nothing.
    if (startsWith(message, kInactive)) {
        if (!m_connected) return;
        if (isMarvetRobot(m_model.code) && m_measureMode == 1) {
            // The robot's stream stopped: tracking ends, the link stays up.
            m_trackMapPending = 1;
            return;
        }
        m_connected = 0;
        m_tracking = 0;
        m_linkLost = 1;
        tellBar();
        return;
    }
    // The first message after a loss restores the connection. m_linkLost must be set for that, so
    // replies during Connect do not mark the link connected before connectLinks does.
    if (m_linkLost && !m_connected) {
        m_connected = 1;
        m_linkLost = 0;
        tellBar();
    }
    // Only a parser result of 1 ends the waiting exchange; other messages may be parsed without
    // waking it. Parsing comes before the event, so the sender finds the values stored when it
    // wakes.
    if (ParseReply(message, portIndex) != 1) return;
    SetEvent(m_responseEvent);
    tellBar();
}

void T2::readerLoop() {
    // Each turn of reading is followed by emptying both links. The loop ends when ReadOnce returns
    // false; stopThreads calls Stop before it joins this thread.
    while (m_linkReads.ReadOnce()) {
        dispatchWaiting(0);
        dispatchWaiting(1);
    }
}

void T2::dispatchWaiting(int index) {
    CGPSSerial* link = port(index);
    char buffer[CGPSSerial::kSlotSize];
    // Empties the link, as one turn may have completed several messages. A failed read leaves the
    // rest for the next turn, and an empty message is skipped.
    while (link && link->GetWaitingMessages() > 0) {
        int length = 0;
        if (link->ReadMessage(buffer, &length) != 1) return;
        if (length > 0) onMessage(std::string_view(buffer, std::size_t(length)), index);
    }
}

// The status thread

int T2::WantsStatusThread() {
    // A model with none of these abilities gets no status thread, and Connect then leaves the line
    // to the user's commands.
    const T2ModelRecord& m = m_model;
    if (IsRemoteCapable(1)) return 1;
    return m.cmdLockStatus.IsPresent() || m.hasJoystickOption == 1 || m.cmdTilt.IsPresent() ||
                   m.cmdAnglePoll.IsPresent()
               ? 1
               : 0;
}

// One round of polling. The cases stand in order of precedence and most return at once, so that
// level mode or an active rotator keeps the ordinary status queries off the line.
void T2::statusRound(bool stopsPolling) {
    if (m_statusPause) return;
    if (m_levelModeOn) {
        ReadTiltForListener();
        return;
    }
    // Connect sets m_pollUntil to 0xFFFFFFFF, which no 32-bit time can exceed, so polling goes on
    // until a smaller value is stored.
    if (stopsPolling && std::uint32_t(Clock().Now()) > m_pollUntil) return;
    if (m_rotator.IsActive()) {
        m_rotator.Poll();
        return;
    }
    if (IsDistoMode()) {
        QueryLockStatus();
        return;
    }
    // Tracking is dropped when the robot's stream has gone quiet. With m_stTime at 10000, a round
    // at 10800 finds 800 ms, more than 750, and clears the flag.
    if (isMarvetRobot(m_model.code) && m_stState != 0 &&
        std::uint32_t(Clock().Now()) - m_stTime > kStreamStaleMs)
        m_tracking = 0;
    QueryLockStatus();
    // The angles are polled only when the tracking poll reports 0.
    if (PollTrackStatus() == 0) PollAngles();
}

void T2::statusLoop() {
    // Marks this thread before its first exchange, since takeSendLock, pollMustYield and
    // waitForReply choose the yielding behaviour by it.
    tStatusThread = true;
    CLinkClock& clock = Clock();
    // The two models whose polling the instrument may refuse for good.
    const std::uint32_t code = GetModelCode();
    const bool stopsPolling = code == 0x10020 || code == kLendricStreaming;
    // Zero makes the first round start at once.
    DWORD wait = 0;
    for (;;) {
        const HANDLE stop = m_statusStopEvent;
        // The pause between rounds is spent waiting on the stop event, so Disconnect does not have
        // to sit it out.
        if (clock.WaitAny(1, &stop, wait) != WAIT_TIMEOUT || m_stopping) return;
        const std::uint64_t start = clock.Now();
        statusRound(stopsPolling);
        const std::uint64_t took = clock.Now() - start;
        // A round of 180 ms is followed by a wait of 320 ms; one of 700 ms is followed by the next
        // without a pause.
        wait = took >= kStatusCadenceMs ? 0 : DWORD(kStatusCadenceMs - took);
    }
}

void T2::startStatusThread() {
    // The event must exist before the thread starts, because statusLoop waits on it first.
    m_statusStopEvent = CreateEvent(nullptr, FALSE, FALSE, L"TSThreadStatusStop");
    m_statusThread = std::thread([this] { statusLoop(); });
}

// Connecting

void T2::createLinkObjects() {
    m_stopping = false;
    m_trackMutex = CreateMutex(nullptr, FALSE, L"MutexForTrackData");
    m_distoPulseMutex = CreateMutex(nullptr, FALSE, L"MutexForDistoPulse");
    m_sendMutex = CreateMutex(nullptr, FALSE, L"MutexForSendingData");
    // Resets itself when a wait takes it, so one answer ends one wait.
    m_responseEvent = CreateEvent(nullptr, FALSE, FALSE, L"TSResponse");
    // Manual reset: once set it stays set, so exchanges on both the status thread and the
    // user-interface thread see it, including one that begins to wait later.
    m_stopExchange = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    m_pollYield = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    m_usersWaiting = 0;
    // Both links exist before the reader that reads them starts, and stay until it has ended. A
    // serial port is read on the reader itself: a reply is parsed without waking a second thread.
    // The reader looks at both links after each of its turns; a link that keeps a reader of its
    // own wakes ours for each message.
    for (CGPSSerial* link : {GetPort1(), GetPort2()}) {
        link->SetReadByOwner(true);
        link->SetDataEvent([this] {
            // A message that arrives on our own reader needs no wake, as dispatchWaiting follows
            // in the same turn.
            if (std::this_thread::get_id() != m_readerThread.get_id()) m_linkReads.Wake();
        });
    }
    m_linkReads.SetLinks({GetPort1(), GetPort2()});
    // An earlier Disconnect may have called Stop on this same object, so it is reset before the
    // new thread makes its first read.
    m_linkReads.Reset();
    m_readerThread = std::thread([this] { readerLoop(); });
}

// Takes the progress window away while the message is up and brings it back with a neutral text.
// The window must not be null; a null help page leaves the box without one.
void T2::showConnectError(CProgressWnd* progress, const CString& text, const wchar_t* helpPage) {
    progress->Hide();
    CPrompt box{CString(CLoadStr(kTextErrorTitle))};
    if (helpPage) box.SetHelpPage(helpPage);
    box.ShowMessage(text);
    progress->Show();
    progress->SetText(CLoadStr(kTextPleaseWait).GetString());
}

// Opens the main link and initialises the instrument. Returns 1 only if the instrument is ready
// and the user has not cancelled; what was opened before a failure is closed by the Disconnect in
// Connect.
int T2::openPort1(CProgressWnd* progress) {
    CProfileBase& profile = *GetCurrentProfile();
    const structPortSettings& settings = *profile.GetPortSettings(0);
    CGPSSerial& link = *GetPort1();
    link.SetTraceFile(CSettingsOwnerServices::Current().GetAppDir() + L"\\TraceTS.txt");
    int portNumber = settings.Port;
    int baud = settings.Baud;
    // An unset or invalid link type is repaired before the link opens with it.
    GetRadio().CheckLinkType();
    // Port 0 with this link type means the external radio: 115200 baud on port 1 or 6, depending
    // on the device. Only the local copies change, so the profile keeps its own values.
    if (portNumber == 0 && GetRadio().GetLinkType() == CRadio::kKv518) {
        baud = kExternalRadioBaud;
        portNumber = CSurveyUtility::IsPs236Device() ? kKv518Port : kExternalRadioPort;
    }
    link.SetMode(m_model.framingMode, m_model.code == kGsiRow ? 1 : 0);
    link.SetReadIntervalTimeout(DWORD(m_model.readIntervalTimeout));
    link.SetWriteDelay(m_model.writeDelaySeconds, 1);
    link.SetTerminator(std::string(m_model.ReplyTerminators()).c_str());
    // Two seconds longer than an ordinary wait: with a timeout of 5 s the line counts as silent
    // after 7 s, so a single slow answer does not trigger a notice.
    link.SetInactivityPeriod(m_model.timeoutSeconds + 2);
    link.SetInactivityNotices(0);
    if (link.Open(portNumber, baud, settings.DataBits, settings.StopBits, settings.Parity, 0, 1, 0,
                  &GetRadio()) != 1) {
        showConnectError(progress, CLoadStr(kTextPortFailed), nullptr);
        return 0;
    }
    progress->StepIt();
    if (progress->Cancelled()) return 0;
    progress->SetText(CLoadStr(kTextInitializing).GetString());
    CString error;
    if (InitInstrument(progress, error) == 1) return progress->Cancelled() ? 0 : 1;
    // The marker text means that no message is to be shown here. An empty text is replaced by the
    // general no-answer message.
    if (error != kDontDisplayErrorMessage)
        showConnectError(progress, error.IsEmpty() ? CString(CLoadStr(kTextNoAnswer)) : error,
                         kNoCommunicationHelp);
    return 0;
}

int T2::openPort2(CProgressWnd* progress) {
    CProfileT2& profile = *m_tsProfile;
    structPortSettings& settings = *profile.GetPortSettings(1);
    const int first = profile.GetPortSettings(0)->Port;
    // Returning 1 here means there is no second link to open and connecting goes on. Equal port
    // numbers also skip it, for example 3 and 3, except when both are -1.
    if (profile.GetModelCode() != kTwoPortRobot || settings.Port == 0 ||
        (settings.Port == first && settings.Port != -1))
        return 1;
    progress->SetText(CLoadStr(kTextOpeningPort2).GetString());
    CGPSSerial& link = *GetPort2();
    const int searchMode = profile.settings.search.mode;
    // These two search modes fix the line settings: 1024 gives 4800 baud and 4096 gives 9600.
    // Unlike in openPort1, the values are written into the profile's own settings.
    if (searchMode == kRemoteSearchSlow || searchMode == kRemoteSearchFast) {
        settings.Baud = searchMode == kRemoteSearchSlow ? 4800 : 9600;
        settings.DataBits = 8;
        settings.StopBits = 1;
        settings.Parity = 0;
        link.SetMode(kRawFraming, 0);
    }
    link.SetWriteDelay(m_model.writeDelaySeconds, 1);
    link.SetTerminator(std::string(m_model.ReplyTerminators()).c_str());
    link.SetInactivityNotices(0);
    if (link.Open(settings.Port, settings.Baud, settings.DataBits, settings.StopBits, settings.Parity, 0, 1,
                  0) != 1) {
        showConnectError(progress, CLoadStr(kTextPort2Failed), nullptr);
        return 0;
    }
    progress->StepIt();
    // A second link that opens but does not answer is reported and the connection still goes on.
    // Only a failed open or a cancel returns 0.
    if (!progress->Cancelled() && InitPort2() != 1)
        showConnectError(progress, CLoadStr(kTextPort2NoAnswer), kNoCommunicationHelp);
    progress->StepIt();
    return progress->Cancelled() ? 0 : 1;
}

int T2::connectLinks(CProgressWnd* progress) {
    // A thread left from an earlier connection: nothing is opened.
    if (m_readerThread.joinable() || m_statusThread.joinable()) return 0;
    createLinkObjects();
    // The second link is tried only after the instrument has answered on the first.
    if (openPort1(progress) != 1 || openPort2(progress) != 1) return 0;
    // Set before the follow-up commands, so that from here on a silence notice is treated as a
    // lost link.
    m_connected = 1;
    progress->SetText(CLoadStr(kTextConnected).GetString());
    AfterConnect(progress);
    SendAfterConnectPort2();
    CMeasuringBarServices::Current().Attach(*this);
    progress->StepIt();
    if (!progress->Cancelled() && m_model.hasSettingsQuery == 1) {
        // The settings as read are sent back, so that the instrument holds what the driver shows.
        T2InstrumentSettings read;
        ReadInstrumentSettings(&read);
        ApplyInstrumentSettings(read);
    }
    progress->StepIt();
    return progress->Cancelled() ? 0 : 1;
}

int T2::Connect(CProgressWnd* progress) {
    m_connected = 0;
    m_linkLost = 0;
    // A refused tracking poll lasts for one connection only.
    m_pollUntil = 0xFFFFFFFF;
    // Loaded before anything else is set up, because the framing, timeouts and commands used below
    // come from this record.
    LoadModelRecord(0);
    if (CTargetCollection* collection = targets()) collection->EnsureTargetsForFamily(GetTargetProtocol());
    if (!GetCurrentProfile()) return 0;
    // The demo instrument counts as connected without links, threads or events. Code that runs
    // while connected must therefore allow for a null m_port1.
    if (instType() == kInstDemo) {
        m_connected = 1;
        return 1;
    }
    CProgressWnd* window =
        progress ? progress : ShowProgress(1, kConnectSteps, CString(CLoadStr(kTextConnecting)), CString());
    if (progress) {
        window->SetRange(0, kConnectSteps, 1);
        window->PeekAndPump();
        window->Show();
    }
    const int connected = connectLinks(window);
    // Started after all connecting commands are done, so the polls do not compete with them for
    // the line.
    if (connected == 1 && WantsStatusThread()) {
        startStatusThread();
        // Silence notices are switched on only for models whose lock status is polled. For the
        // others they stay off, as openPort1 left them.
        if (m_model.cmdLockStatus.IsPresent()) m_port1->SetInactivityNotices(1);
    }
    HideProgress();
    if (progress) progress->Hide();
    if (connected != 1) {
        // Undoes a partial connection: it ends the reader thread, closes whatever was opened and
        // frees the events.
        Disconnect(0);
        return 0;
    }
    return 1;
}

int T2::InitInstrument(CProgressWnd* progress, CString& errorText) {
    errorText.Empty();
    CLinkClock& clock = Clock();
    if (m_model.initDelaySeconds > 0) clock.Pause(unsigned(m_model.initDelaySeconds) * 1000);
    // Raises the line signal for the given seconds, drops it and lets the instrument settle: 2
    // seconds of waking cost 2.5 seconds in all.
    if (m_model.initWakeSeconds > 0) {
        m_port1->SetLineSignal(1);
        clock.Pause(unsigned(m_model.initWakeSeconds) * 1000);
        m_port1->SetLineSignal(0);
        clock.Pause(kWakeSettleMs);
    }
    const int prepared = PrepareRadioLink(progress);
    // The result is handed on as it is, and the init command is not sent.
    if (prepared != 1) return prepared;
    // Without an init command there is nothing to be answered, so the instrument is taken as
    // ready.
    if (!m_model.cmdInit.IsPresent()) return 1;
    int tries = std::max(1, m_model.initTries);
    int starting = 0;
    for (int i = 0; i < tries; ++i) {
        int cancelled = 0;
        // Each pass already holds the model's own send tries: two init tries with three send tries
        // can write the command up to six times.
        if (SendWithRetry(m_model.cmdInit.Bytes(), m_model.cmdInit.length, m_model.commandSeparator, 0,
                          progress, CString(), &cancelled) == 1)
            return 1;
        // The parser has stored the status and error although the exchange did not succeed.
        // Raising tries along with the loop counter leaves the normal tries untouched: two tries
        // become at most five.
        if (m_values.m_replyStatus == kStartingStatus && m_values.m_replyError == kStartingError &&
            starting < kStartingRetries) {
            ++starting;
            ++tries;
            continue;
        }
        if (progress) progress->StepIt();
        if (cancelled || (progress && progress->Cancelled())) break;
    }
    return 0;
}

int T2::InitPort2() {
    CLinkClock& clock = Clock();
    // The same steps as for the first link, with the model's values for the second one, but with
    // no window and so no way to cancel.
    if (m_model.initPort2DelaySeconds > 0) clock.Pause(unsigned(m_model.initPort2DelaySeconds) * 1000);
    if (m_model.initPort2WakeSeconds > 0) {
        m_port2->SetLineSignal(1);
        clock.Pause(unsigned(m_model.initPort2WakeSeconds) * 1000);
        m_port2->SetLineSignal(0);
        clock.Pause(kWakeSettleMs);
    }
    const T2Command& init = m_model.cmdInitPort2;
    if (!init.IsPresent()) return 1;
    const int tries = std::max(1, m_model.initPort2Tries);
    for (int i = 0; i < tries; ++i)
        if (SendWithRetryPort2(init.Bytes(), init.length, m_model.commandSeparator, 0) == 1) return 1;
    return 0;
}

void T2::AfterConnect(CProgressWnd* progress) {
    // This list is narrower than the GeoCom row of ReplyFamilyOf: 0x10040, 0x10400 and 0x10000001
    // are parsed by that family yet leave this flag at 0. One list cannot stand in for the other.
    m_isGeoCom = T2CodeAmong(m_model.code, {0x10001, 0x10008, 0x10010, 0x10020, 0x10080, 0x10100, 0x10200,
                                            0x10000002, 0x10000008})
                     ? 1
                     : 0;
    // The results of this and the following commands are not checked, so an instrument that
    // ignores one of them still stays connected.
    SendCommand(m_model.cmdAfterConnect, progress);
    // Mode 1 needs both a tracking distance mode and an oriented station; otherwise the connection
    // starts in mode 0.
    SetMeasureMode(IsTrackingEdmMode(GetEdmModeIndex()) && IsOriented() ? 1 : 0, progress);
    CTargetCollection* targets = CT2Services::Current().GetTargetCollection();
    if (CTarget* target = targets ? targets->GetCurrentTarget(kForesight, 1) : nullptr)
        SelectTargetType(target->GetEdmMode(), 1, progress);
    SendPrismOffsetCommand(1, progress);
    SetAtr(0);
    SetLaserPointer(0);
    SetGuideLight(0);
}

void T2::SendAfterConnectPort2() {
    const T2Command& command = m_model.cmdAfterConnectPort2;
    if (command.length > 0 && m_port2 && m_port2->IsOpen())
        SendWithRetryPort2(command.Bytes(), command.length, m_model.commandSeparator, 0);
}

void T2::SendDisconnectCommands() {
    if (m_model.cmdDisconnect.length > 0 && m_port1 && m_port1->IsOpen()) SendCommand(m_model.cmdDisconnect);
    const T2Command& second = m_model.cmdDisconnectPort2;
    if (second.length > 0 && m_port2 && m_port2->IsOpen())
        SendWithRetryPort2(second.Bytes(), second.length, m_model.commandSeparator, 0);
}

int T2::ResumeLink(CProgressWnd* progress) {
    if (instType() == kInstDemo) return m_connected;
    if (!m_connected || !m_port1) return 0;
    CGPSSerial& link = *m_port1;
    // Reopens with the values last applied to the link, not the profile's, since openPort1 may
    // have replaced the port and baud. Both threads and the second link stay as they are.
    link.Close();
    if (link.Open(link.GetAppliedPort(), link.GetAppliedBaud(), link.GetAppliedDataBits(),
                  link.GetAppliedStopBits(), link.GetAppliedParity(), 0, 1, 0, &GetRadio()) != 1)
        return 0;
    CString error;
    return InitInstrument(progress, error);
}

void T2::SetTrackingFlag(int on) {
    // Posts the notice only on the step from off to on, and only after onMessage has noted a
    // stopped stream. The pending mark is cleared first, so one stop gives one notice.
    if (m_tracking == 0 && on == 1 && m_trackMapPending == 1) {
        m_trackMapPending = 0;
        CT2Services::Current().PostTrackMapOn();
    }
    m_tracking = on;
}

// Disconnecting

void T2::stopThreads() {
    // Whatever exchange runs gives up now, and no new one starts.
    m_stopping = true;
    if (m_stopExchange) SetEvent(m_stopExchange);
    if (m_statusThread.joinable()) {
        // The stop event above ends an exchange in progress; this one ends the pause between two
        // rounds.
        SetEvent(m_statusStopEvent);
        m_statusThread.join();
    }
    if (m_readerThread.joinable()) {
        m_linkReads.Stop();
        m_readerThread.join();
    }
}

void T2::closeLinkObjects() {
    // Only to be called once both threads have ended, as they wait on these handles. Setting them
    // to null makes a second call do nothing and lets sendWithRetryOn return 0 while disconnected.
    for (HANDLE* handle : {&m_statusStopEvent, &m_responseEvent, &m_sendMutex, &m_trackMutex,
                           &m_distoPulseMutex, &m_stopExchange, &m_pollYield}) {
        if (*handle) CloseHandle(*handle);
        *handle = nullptr;
    }
}

void T2::Disconnect(int quiet) {
    tellBar();
    // Has to come before stopThreads: afterwards m_stopping would suppress the commands, and no
    // reader would be left to take the answers.
    SendDisconnectCommands();
    std::optional<CWaitCursor> wait;
    if (quiet == 0) wait.emplace();
    stopThreads();
    m_radioCtr16.Close();
    // The threads have ended: nothing reads the links any more.
    if (m_port1) m_port1->Close();
    if (m_port2) m_port2->Close();
    m_port1.reset();
    m_port2.reset();
    closeLinkObjects();
    // Lowered only after the threads are joined and the handles closed.
    m_stopping = false;
    m_connected = 0;
    m_tracking = 0;
    m_linkLost = 0;
    // The next connection sends the robot its target again.
    m_sentTarget = T2SentTarget();
}
