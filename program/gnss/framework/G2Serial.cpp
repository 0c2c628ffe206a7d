// The second-port correction source: the link signals an event per message, the worker reads
// the message and writes it to the receiver.
#include "program/gnss/framework/G2Serial.h"

#include "program/gnss/framework/G2Base.h"
#include "program/link/CGPSSerial.h"

namespace {

constexpr int kRawBlocks = 1, kReadDelayMs = 200;
constexpr int kMessageId = 101;
constexpr int kBluetoothBaud = 19200;

} // namespace

G2Serial::G2Serial() : link_(std::make_unique<CGPSSerial>()) {}

G2Serial::~G2Serial() {
    Disconnect();
}

int G2Serial::Connect(int port, int baud, int dataBits, int stopBits, int parity, const CString& btAddress,
                      const CString& btPin, const CString& btParameters, int deliveryKind) {
    deliveryKind_ = deliveryKind;
    link_->Close();
    stopThread();
    if (startThread() != 1) return 0;
    link_->SetInactivityNotices(0);
    link_->SetMode(kRawBlocks, kReadDelayMs);
    link_->SetDataEvent(dataEvent_);
    if (port == kBluetoothPort) {
        // The module's own connect reports the port and rate the link is opened on.
        if (link_->ConnectBluetoothDevice(port, baud, btAddress, btPin, btParameters) != 1) {
            stopThread();
            return 0;
        }
        port = 1;
        baud = kBluetoothBaud;
    }
    if (link_->Open(port, baud, dataBits, stopBits, parity, 0, 1, kMessageId) != 1) {
        stopThread();
        return 0;
    }
    return 1;
}

void G2Serial::Disconnect() {
    link_->Close();
    stopThread();
}

int G2Serial::startThread() {
    // Unnamed: a second driver alive at once must not share them.
    dataEvent_ = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    stopEvent_ = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    if (!dataEvent_ || !stopEvent_) {
        stopThread();
        return 0;
    }
    worker_ = std::thread([this] { threadProc(); });
    return 1;
}

void G2Serial::stopThread() {
    if (worker_.joinable()) {
        SetEvent(stopEvent_);
        worker_.join();
    }
    for (HANDLE* handle : {&dataEvent_, &stopEvent_}) {
        if (*handle) CloseHandle(*handle);
        *handle = nullptr;
    }
}

void G2Serial::threadProc() {
    const HANDLE events[] = {dataEvent_, stopEvent_};
    char block[CGPSSerial::kSlotSize];
    for (;;) {
        if (WaitForMultipleObjects(2, events, FALSE, INFINITE) != WAIT_OBJECT_0) return;
        // The link signals once for several waiting messages.
        for (;;) {
            int length = 0;
            if (link_->ReadMessage(block, &length) != 1 || length <= 0) break;
            if (!driver_) continue;
            driver_->WriteData(block, length);
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(block);
            if (deliveryKind_ == 4) driver_->SendCorrections(bytes, length);
            if (deliveryKind_ == 8) driver_->SendCorrectionsAlt(bytes, length);
        }
    }
}
