#include "program/gnss/framework/DepthSounder.h"

#include "program/link/CLinkClock.h"
#include "program/link/CLinkServices.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr DWORD kDataMutexMs = 100;
constexpr unsigned kSonarMiteWakeMs = 1000;
// The link's framing of text lines.
constexpr int kTextLines = 2;

// The sentence's name where it must stand: behind "$" and the two talker letters.
bool namedAt3(const std::string& line, const char* name) {
    return line.find(name) == 3;
}

} // namespace

DepthSounder::DepthSounder() {
    dataMutex_ = CreateMutex(nullptr, FALSE, L"MutexForData");
}

DepthSounder::~DepthSounder() {
    link_.SetInactivityNotices(0);
    Close();
    if (dataMutex_) CloseHandle(dataMutex_);
}

CLinkClock& DepthSounder::clock() const {
    return CLinkServices::Current().Clock();
}

int DepthSounder::Start(int port, int baud, int dataBits, int stopBits, int parity, const CString& address,
                        const CString& pin, const CString& parameter) {
    stopThread();
    startThread();
    link_.Close();
    link_.SetInactivityNotices(0);
    link_.SetMode(kTextLines, 0);
    link_.SetDataEvent(messageEvent_);
    if (port == -1 && link_.ConnectBluetoothDevice(port, baud, address, pin, parameter) != 1) {
        stopThread();
        return 0;
    }
    if (link_.Open(port, baud, dataBits, stopBits, parity, 0, 1, 0) != 1) {
        stopThread();
        return 0;
    }
    if (model_ == kModelSonarMite) {
        clock().Pause(kSonarMiteWakeMs);
        const char wake = 0x03;
        link_.Write(&wake, 1);
    }
    if (clock().WaitAny(1, &parsedEvent_, kFirstReadingMs) != WAIT_OBJECT_0) {
        Close();
        return 0;
    }
    return 1;
}

void DepthSounder::Close() {
    link_.Close();
    stopThread();
}

void DepthSounder::startThread() {
    parsedEvent_ = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    messageEvent_ = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    stopEvent_ = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    reader_ = std::thread([this] { readerThread(); });
    link_.SetDataEvent(messageEvent_);
}

void DepthSounder::stopThread() {
    if (!reader_.joinable()) return;
    SetEvent(stopEvent_);
    // The reader never blocks but on its two events, so it always ends.
    reader_.join();
    link_.SetDataEvent(HANDLE(nullptr));
    for (HANDLE* handle : {&stopEvent_, &messageEvent_, &parsedEvent_}) {
        CloseHandle(*handle);
        *handle = nullptr;
    }
}

void DepthSounder::readerThread() {
    char message[CGPSSerial::kSlotSize];
    for (;;) {
        const HANDLE events[] = {messageEvent_, stopEvent_};
        if (clock().WaitAny(2, events, INFINITE) != WAIT_OBJECT_0) return;
        for (;;) {
            int length = 0;
            if (link_.ReadMessage(message, &length) != 1 || length <= 0) break;
            double depth = 0;
            CString status;
            int quality = kNoDepth;
            if (ParseLine(model_, std::string_view(message, size_t(length)), depth, status, quality) != 1)
                continue;
            SetEvent(parsedEvent_);
            store(depth, status, quality);
        }
    }
}

void DepthSounder::store(double depth, const CString& status, int quality) {
    if (clock().WaitAny(1, &dataMutex_, kDataMutexMs) != WAIT_OBJECT_0) return;
    previousTick_ = lastTick_;
    lastTick_ = std::uint32_t(clock().Now());
    previousDepth_ = lastDepth_;
    lastDepth_ = depth;
    status_ = status;
    quality_ = quality;
    // The first reading has no earlier one to extrapolate with.
    if (!hasReading_) {
        previousTick_ = lastTick_;
        previousDepth_ = depth;
        hasReading_ = true;
    }
    ReleaseMutex(dataMutex_);
}

int DepthSounder::GetDepth(double& depth, CString& status, int& quality) {
    if (!dataMutex_ || clock().WaitAny(1, &dataMutex_, kDataMutexMs) != WAIT_OBJECT_0) {
        status.Empty();
        quality = kNoDepth;
        return 0;
    }
    const auto now = std::uint32_t(clock().Now());
    // Signed differences of the wrapping tick count.
    const auto span = std::int32_t(lastTick_ - previousTick_);
    const auto age = std::int32_t(now - lastTick_);
    depth = lastDepth_;
    if (span > 0) depth += (lastDepth_ - previousDepth_) / span * age;
    status = status_;
    quality = hasReading_ && std::uint32_t(std::max(age, 0)) <= kMaximumAgeMs ? quality_ : kNoDepth;
    ReleaseMutex(dataMutex_);
    return 1;
}

int DepthSounder::ParseLine(int model, std::string_view text, double& depth, CString& status, int& quality) {
    std::string line(text);
    if (model == kModelNmea) {
        if (line.empty() || line[0] != '$') return 0;
        std::replace(line.begin(), line.end(), ',', ' ');
        int read = 0;
        if (namedAt3(line, "DBT"))
            read = std::sscanf(line.c_str(), "%*s %*f %*s %lf", &depth);
        else if (namedAt3(line, "DPT"))
            read = std::sscanf(line.c_str(), "%*s %lf", &depth);
        if (read != 1 || !std::isfinite(depth)) return 0;
        status.Empty();
        quality = kGood;
        return 1;
    }
    if (model == kModelSonarMite) {
        int first = 0, qa = 0, last = 0;
        double d = 0, a = 0, b = 0, c = 0, volts = 0;
        if (std::sscanf(line.c_str(), "%d %lf %lf %lf %lf %lf %d %d", &first, &d, &a, &b, &c, &volts, &qa,
                        &last) != 8)
            return 0;
        if (!std::isfinite(d)) return 0;
        depth = d;
        status.Format(L"QA=%d, Bat=%.1fV", qa, volts);
        quality = qa == 0 ? kNoDepth : qa < 5 ? kReduced : kGood;
        return 1;
    }
    return 0;
}
