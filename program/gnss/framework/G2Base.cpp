/*
 * Sets up and tears down the parts a receiver driver shares, and keeps the small cached states
 * (raw logging, constellations, radio labels) that callers ask for. The constructor creates the
 * events and the send mutex, starts the monitor thread and hands the driver to both correction
 * sources; Shutdown undoes this in a fixed order. Requests such as StartRawLogging go through to a
 * virtual operation, and the base records the outcome, so later questions can be answered without
 * another exchange. Raw notes and wait-screen texts go out through G2DriverServices.
 */
#include "program/gnss/framework/G2Base.h"

#include "platform/framework/WindowSystem.h"
#include "platform/resources/ResourceLibrary.h"
#include "program/gnss/CGnssServices.h"
#include "program/gnss/framework/G2DriverServices.h"
#include "program/gnssdata/G2Codec.h"
#include "program/gnssdata/structProfileG2.h"
#include "program/link/CLinkServices.h"
#include "program/survey/CSurveyUtility.h"

#include <string>
#include <vector>

G2Base::G2Base(structProfileG2& profile, std::uint32_t modelCode)
    : profile_(profile), sounder_(std::make_unique<DepthSounder>()), modelCode_(modelCode) {
    published_.Reset();
    working_.Reset();
    serialSource_.SetDriver(this);
    internet_.SetDriver(this);
    dataEvent_ = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    // This mutex is named, unlike the events: drivers alive at the same time open the same one, so
    // their sends exclude each other too. It is created unowned.
    sendMutex_ = CreateMutex(nullptr, FALSE, L"MutexForSendingData");
    // The events stay unnamed: a named one would be shared by two drivers alive at once (a
    // driver being replaced), and one's stop or reply would wake the other's thread.
    passEvent_ = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    // The events reset themselves, so one signal releases one wait and has to be set again for the
    // next.
    failEvent_ = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    monitorStop_ = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    monitor_ = std::thread([this] { monitorThread(); });
    link_.SetDataEvent(dataEvent_);
    rtcmMessages_.SetSystemChangeHandler(postTransformationNote);
}

int G2Base::ConnectSerialSource() {
    // The second port is always read as 8 data bits, 1 stop bit, no parity.
    constexpr int kDataBits = 8, kStopBits = 1, kParity = 0;
    const structPortSettings& port = profile_.serialRTKPort;
    return serialSource_.Connect(port.Port, port.Baud, kDataBits, kStopBits, kParity, port.BluetoothAddress,
                                 port.BluetoothPIN, port.BluetoothParameter, G2Internet::kDeliverWrite);
}

void G2Base::postTransformationNote(int systemId) {
    // On the correction thread: the note is written on the user-interface thread, where the raw
    // data file is written; the posted task holds only the number, never the driver.
    WindowSystem::PostTask([systemId] {
        CString note;
        note.Format(L"RTCM Transformation Changed: System ID=%d", systemId);
        G2DriverServices::Current().WriteRawNote(note);
    });
}

G2Base::~G2Base() {
    Shutdown();
    // Only after Shutdown has joined the threads may these go, or a thread could wait on a closed
    // handle. monitorStop_ is absent because stopMonitorThread closes it.
    for (HANDLE handle : {sendMutex_, passEvent_, failEvent_, dataEvent_})
        if (handle) CloseHandle(handle);
}

void G2Base::Shutdown() {
    // Closing the link and cancelling release any thread stuck in an exchange, so every join
    // below ends: no thread is left running on a freed driver.
    // The correction sources write through this driver: they stop before anything else goes.
    internet_.Disconnect();
    serialSource_.Disconnect();
    link_.SetInactivityNotices(0);
    SetCancel(1);
    link_.Close();
    sounder_->Close();
    StopPollThread();
    // Shutdown must not run on the task or monitor thread, since a std::thread that joins itself
    // throws std::system_error.
    if (task_.joinable()) task_.join();
    stopMonitorThread();
}

void G2Base::stopMonitorThread() {
    if (monitorStop_) SetEvent(monitorStop_);
    if (monitor_.joinable()) monitor_.join();
    if (monitorStop_) CloseHandle(monitorStop_);
    // The null makes a second Shutdown skip the signal and the close, as happens when a derived
    // destructor has already called it.
    monitorStop_ = nullptr;
}

CLinkClock& G2Base::clock() const {
    return CLinkServices::Current().Clock();
}

CString G2Base::Text(unsigned id) {
    // A number without a text is shown as its digits: 1234 gives "1234".
    if (auto text = ResourceLibrary::Instance().String(id)) return CString(text->c_str());
    return CString(std::to_wstring(id).c_str());
}

void G2Base::status(unsigned id) {
    G2DriverServices::Current().SetWaitStatusText(Text(id));
}

void G2Base::fail(unsigned id) {
    G2DriverServices::Current().SetWaitFailText(Text(id));
}

int G2Base::IsRawLogging() {
    if (rawLogging_ == kRawUnknown) {
        CString name;
        int flag = 0;
        // Logging counts as on only with result 1 and a file name. Any other answer is cached as
        // off, so a driver without GetLogFile is asked once, not at every call.
        const bool logging = GetLogFile(name, flag) == 1 && !name.IsEmpty();
        rawLogName_ = logging ? name : CString();
        rawLogging_ = logging ? kRawOn : kRawOff;
    }
    return rawLogging_ == kRawOn;
}

int G2Base::StartRawLogging(const CString& fileName, int rateCode, int formatKind) {
    std::vector<char> name(size_t(fileName.GetLength()) + 1);
    CSurveyUtility::ToAnsi(fileName, name.data(), int(name.size()));
    const int result = StartLogging(name.data(), rateCode, formatKind);
    if (result != 1) {
        // A refused start leaves the state off rather than unknown, so the next IsRawLogging does
        // not query the receiver.
        rawLogging_ = kRawOff;
        rawLogName_.Empty();
        return result;
    }
    rawLogging_ = kRawOn;
    rawLogName_ = fileName;
    CString note;
    note.Format(L"GNSS Raw Data Logging Started: File=%s,Rate=%dmSec", fileName.GetString(),
                G2Codec::GetIntervalMs(rateCode));
    G2DriverServices::Current().WriteRawNote(note);
    return result;
}

int G2Base::StopRawLogging(const CString& fileName) {
    CString note;
    note.Format(L"GNSS Raw Data Logging Stopped: File=%s", fileName.GetString());
    G2DriverServices::Current().WriteRawNote(note);
    // State and name are cleared before the command goes out, so they do not depend on what
    // StopLogging returns.
    rawLogging_ = kRawOff;
    rawLogName_.Empty();
    return StopLogging();
}

CString G2Base::GetRawLogFileName() {
    // Called for its side effect: while the state is unknown it fetches the name returned below.
    IsRawLogging();
    return rawLogName_;
}

int G2Base::IsPointEventText(const CString& text) {
    // Space (0x20) and tilde (0x7E) pass, a tab (0x09) or é (0xE9) does not; an empty text passes.
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < 0x20 || text[i] > 0x7E) return 0;
    return 1;
}

int G2Base::LogPointEventText(int kind, const CString& pointName, const CString& description) {
    // Checking first also guarantees one byte per character, so the buffers of length plus one
    // suffice.
    if (IsPointEventText(pointName) != 1 || IsPointEventText(description) != 1) return -1;
    std::vector<char> name(size_t(pointName.GetLength()) + 1);
    std::vector<char> text(size_t(description.GetLength()) + 1);
    CSurveyUtility::ToAnsi(pointName, name.data(), int(name.size()));
    CSurveyUtility::ToAnsi(description, text.data(), int(text.size()));
    return LogPointEvent(kind, name.data(), text.data());
}

int G2Base::IsTiltOffsetMeasuring() {
    return G2DriverServices::Current().IsTiltOffsetMeasuring();
}

int G2Base::GetConstellations(std::uint32_t& mask) {
    mask = reportedConstellations_ != 0 ? reportedConstellations_ : enabledConstellations_;
    if (mask != 0) return 1;
    G2Data data;
    if (GetData(data) == 1)
        for (const G2DataSatellite& satellite : data.satellites.Satellites())
            mask |= std::uint32_t(satellite.constellation);
    // The capability limits only this tracked fallback: with capability 76 (64 + 8 + 4), tracked
    // bits 5 (4 + 1) leave 4. The result is 1 even when the mask stays 0, as when GetData fails.
    mask &= constellationCapability_;
    return 1;
}

int G2Base::IsConstellationEnabled(std::uint32_t mask) const {
    // Zero needs its own case because the test below would hold for it whatever is enabled. With
    // 12 enabled, mask 4 gives yes and mask 20 gives no, as bit 16 is missing.
    if (mask == 0) return enabledConstellations_ == 0;
    return (enabledConstellations_ & mask) == mask;
}

int G2Base::SetNTRIPMountpoint(const char* mountPoint, int format, int sendPosition) {
    // A null mount point is stored as an empty one. Only the profile changes here; nothing is sent
    // to the receiver.
    profile_.ntripCasterMountpoint.Set(std::string_view(mountPoint ? mountPoint : ""));
    profile_.ntripCasterNMEA = sendPosition;
    profile_.ntripCasterFormat = format;
    profile_.correctionMessage = format;
    return CGnssServices::Current().SaveSettingsFile();
}

void G2Base::CopyRadioParameters(structRadioSettings& destination, const structRadioSettings& source) {
    destination = source;
}

void G2Base::SetRadioCaption(const CString& text) {
    radioConfig.caption = text;
}

void G2Base::SetRadioModel(const CString& label, const CString& value) {
    radioConfig.modelLabel = label;
    radioConfig.modelValue = value;
    radioConfig.modelPresent = 1;
}

void G2Base::SetRadioFirmware(const CString& label, const CString& value) {
    radioConfig.firmwareLabel = label;
    radioConfig.firmwareValue = value;
    radioConfig.firmwarePresent = 1;
}

CString G2Base::GetRadioModel() const {
    return radioConfig.modelValue;
}

int G2Base::FeedRTCMTransformation(const std::uint8_t* bytes, int length) {
    // The length is tested before the cast, which would turn a negative one into a huge size. The
    // return value 1 does not tell whether anything was taken.
    if (bytes && length > 0) rtcmMessages_.AddData(bytes, size_t(length));
    return 1;
}
