// The monitor thread that hands each received message to its parser, the poll thread that asks
// polling receivers for their data, and the task thread of a long task behind the wait screen.
#include "program/gnss/framework/G2Base.h"

#include "program/gnss/CGnssServices.h"
#include "program/gnss/framework/G2DriverServices.h"
#include "program/gnssdata/structProfileG2.h"
#include "program/link/CLinkClock.h"

#include <cstring>

namespace {

constexpr DWORD kPollStopMs = 6000;
constexpr unsigned kDoneMessageMs = 1000;
constexpr int kDefaultPollReplySeconds = 2;
constexpr unsigned kTaskFailedText = 15153;
constexpr unsigned kDoneText = 26484;

struct TaskTexts {
    unsigned title;
    unsigned message;
    int cancel;
};

TaskTexts textsOf(int code) {
    switch (code) {
    case 1:
        return {26461, 26428, 1};
    case 2:
        return {26462, 26463, 1};
    case 3:
        return {26464, 26465, 0};
    case 4:
        return {26466, 26463, 1};
    case 5:
        return {26481, 26482, 1};
    case 6:
        return {26481, 26483, 1};
    case 7:
        return {35580, 35581, 0};
    case 8:
        return {0, 15155, 1};
    case 9:
        return {0, 15154, 1};
    case 10:
        return {28818, 15155, 0};
    case 11:
        return {28818, 15154, 0};
    case 12:
        return {26559, 15155, 0};
    case 13:
        return {35005, 15155, 0};
    default:
        return {0, 0, 1};
    }
}

CString textOrEmpty(unsigned id) {
    return id ? G2Base::Text(id) : CString();
}

} // namespace

void G2Base::monitorThread() {
    bool wentInactive = false;
    CLinkMessageBatch taken;
    for (;;) {
        const HANDLE events[] = {dataEvent_, monitorStop_};
        if (clock().WaitAny(2, events, INFINITE) != WAIT_OBJECT_0) return;
        // Every waiting message: the event is auto-reset and may stand for several. They are
        // taken under one lock a batch at a time.
        while (link_.TakeWaitingMessages(taken) == 1 && taken.Waiting() > 0) {
            for (int i = 0; i < taken.Waiting(); ++i) {
                const CLinkMessageBatch::Message m = taken.At(i);
                if (m.length > 0) takeMessage(reinterpret_cast<const char*>(m.bytes), m.length, wentInactive);
            }
        }
    }
}

void G2Base::takeMessage(const char* message, int length, bool& wentInactive) {
    if (length >= 12 && std::memcmp(message, "COM_INACTIVE", 12) == 0) {
        if (linkActive_ == 1) {
            linkActive_ = 0;
            wentInactive = true;
            postBarUpdate();
        }
        return;
    }
    if (linkActive_ == 0 && wentInactive) {
        linkActive_ = 1;
        postBarUpdate();
    }
    handleMessage(message, length);
}

void G2Base::handleMessage(const char* message, int length) {
    int verdict = kNoAnswer;
    const int mode = parserMode_;
    if (parse(message, length, verdict) == 1) {
        if (verdict == kPass) SetEvent(passEvent_);
        if (verdict == kFail) SetEvent(failEvent_);
    }
    if (mode < 1 || mode > 3) postBarUpdate();
}

int G2Base::parse(const char* message, int length, int& verdict) {
    switch (parserMode_) {
    case 1:
        return ParseRadioReply(message, length, verdict);
    case 2:
        return ParseCaretReply(message, length, verdict);
    case 3:
        return ParseDeviceRecordReply(message, length, verdict);
    default:
        return ParseData(message, length, verdict);
    }
}

void G2Base::postBarUpdate() {
    // One post waits for the bar at a time; a burst of epochs needs only one rebuild.
    if (barUpdatePending_.exchange(true)) return;
    G2DriverServices::Current().PostBarUpdate();
}

int G2Base::StartPollThread(int intervalMs, int replySeconds) {
    if (StopPollThread() != 1) return 0;
    pollIntervalMs_ = intervalMs;
    pollReplySeconds_ = replySeconds == -1 ? kDefaultPollReplySeconds : replySeconds;
    pollStop_ = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    poll_ = std::thread([this] { pollThread(); });
    return 1;
}

void G2Base::pollThread() {
    while (clock().WaitAny(1, &pollStop_, DWORD(pollIntervalMs_)) == WAIT_TIMEOUT) {
        for (int slot = 0; slot < kPollSlots; ++slot)
            if (pollLengths_[slot] != 0)
                SendCommand(pollCommands_[slot], pollLengths_[slot], pollReplySeconds_, 1, 1000);
    }
}

int G2Base::StopPollThread() {
    if (!poll_.joinable()) return 1;
    SetEvent(pollStop_);
    // A poll stuck in an exchange is released by the cancel or the link's close of the caller;
    // the thread is always joined so that it never outlives the driver.
    poll_.join();
    CloseHandle(pollStop_);
    pollStop_ = nullptr;
    return 1;
}

int G2Base::SetPollCommands(const char* const* commands, const int* lengths) {
    if (StopPollThread() != 1) return 0;
    std::memset(pollCommands_, 0, sizeof pollCommands_);
    for (int slot = 0; slot < kPollSlots; ++slot) {
        const int length = std::clamp(lengths[slot], 0, kCommandSize - 1);
        if (length > 0 && commands[slot]) std::memcpy(pollCommands_[slot], commands[slot], size_t(length));
        pollLengths_[slot] = commands[slot] ? length : 0;
    }
    return 1;
}

int G2Base::SetPositionRate(int rateCode) {
    profile_.positionUpdateRate = rateCode == 0 ? 1 : rateCode;
    CGnssServices::Current().SaveSettingsFile();
    return RunTask(12, CString());
}

int G2Base::RunTask(int code, const CString& caption) {
    if (task_.joinable()) task_.join();
    taskCode_ = code;
    taskError_.Empty();
    task_ = std::thread([this] { taskThread(); });
    const TaskTexts texts = textsOf(code);
    const CString title = caption.IsEmpty() ? textOrEmpty(texts.title) : caption;
    G2DriverServices::Current().ShowWaitScreen(title, textOrEmpty(texts.message), texts.cancel);
    // Without a wait screen the task still ends before its result is known.
    task_.join();
    return taskError_.IsEmpty() ? 1 : 0;
}

void G2Base::taskThread() {
    CString error;
    runTaskCode(error);
    taskError_ = error;
    G2DriverServices::Current().CloseWaitScreen(error);
}

void G2Base::doneMessage() {
    status(kDoneText);
    clock().Pause(kDoneMessageMs);
}

int G2Base::runTaskCode(CString& error) {
    switch (taskCode_) {
    case 1:
        if (ConnectTask() == 0) error = Text(kTaskFailedText);
        return 1;
    case 2:
    case 4: {
        working_.correction.Clear();
        const structReferenceStation& station = profile_.reference;
        if (StartDataLink(dataLinkStartKind, dataLinkReference, station.latitude, station.longitude,
                          station.height, station.id) == 1) {
            doneMessage();
            return 1;
        }
        G2DriverServices::Current().SetWaitStatusText(L"Modem initialization failed.");
        StopDataLink();
        error = Text(26487);
        return 0;
    }
    case 3:
        SetRoverCorrections(-1);
        StopDataLink();
        return 1;
    case 5:
        if (GetSourcetable(sourcetableOption) != 1) error = Text(26488);
        return 1;
    case 6:
        if (ConnectNTRIP(profile_.ntripCasterMountpoint.c_str(), profile_.ntripCasterFormat,
                         profile_.ntripCasterNMEA) == 1)
            working_.correction.Clear();
        else
            error = Text(26489);
        return 1;
    case 7:
        if (FormatStorage() != 1) error = Text(35577);
        return 1;
    case 8:
    case 9:
        if ((taskCode_ == 8 ? SetLBand() : GetLBand()) == 1)
            doneMessage();
        else
            error = L"Configuration problem.";
        return 1;
    case 10:
        if (SetConstellations(taskConstellationMask) == 1) doneMessage();
        return 1;
    case 11:
        if (GetConstellations(taskConstellationMask) == 1) doneMessage();
        return 1;
    case 12:
        if (RestartOutput(profile_.positionUpdateRate) == 1) doneMessage();
        return 1;
    case 13:
        if (SetElevationMask() == 1) doneMessage();
        return 1;
    default:
        return 1;
    }
}
