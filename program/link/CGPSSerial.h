#pragma once
// The link through which an instrument talks to the program, whatever its kind: despite the name, the
// total station's as well as the GNSS receiver's. A serial port, a TCP connection or
// a recorded NMEA file replayed as a receiver. One reader thread frames what arrives and hands
// each message to the link's one consumer; everything sent and received can be traced. The
// reader is the link's own, or, for a serial port its owner reads (SetReadByOwner), the owner's
// thread, which then needs no wake-up of a second thread to see a message.
//
// Threads: Close may be called from any thread, the consumer's callback included, and nothing is
// delivered once it has returned. Called from the callback, it cannot wait for the reader it runs
// on; that reader ends as the callback returns and is joined by the owner's next Open or Close,
// or by the destructor. A link is never destroyed from inside its own callback. A reader of the
// link's own that finds its consumer behind waits for it (CLinkMessageQueue); Close frees it.
#include "platform/comm/SerialPort.h"
#include "platform/framework/CString.h"
#include "platform/net/TcpSocket.h"
#include "platform/system/Handles.h"
#include "program/link/CLinkMessageBatch.h"
#include "program/link/CLinkMessageQueue.h"
#include "program/link/CLinkStopSignal.h"
#include "program/link/CLinkTrace.h"
#include "program/link/CMessageFramer.h"
#include "program/link/LinkMessageKind.h"

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>

class CBTDevice;
class CLinkRadio;
class CLinkServices;
class CProgressWnd;
class CWnd;

// A device answering an inquiry of the built-in Bluetooth module.
struct BTFoundDevice {
    CString name;
    std::uint64_t address = 0; // 48 bits
};

class CGPSSerial {
public:
    static constexpr int kSlotSize = CLinkMessageQueue::kSlotSize;
    static constexpr DWORD kAcknowledgeTimeoutMs = 30000;
    static constexpr int kConnectTimeoutMs = 5000;
    // The longest one write waits for a peer that takes no bytes; a serial write also gets the
    // time its bytes take on the line.
    static constexpr DWORD kWriteTimeoutMs = 10000;

    CGPSSerial();
    virtual ~CGPSSerial();
    CGPSSerial(const CGPSSerial&) = delete;
    CGPSSerial& operator=(const CGPSSerial&) = delete;

    // Set by the owner before opening. The data event is the consumer's; a link without one
    // starts no reader. An owner window, when set, gets "CGPSSerial_Message" (0, user value)
    // instead.
    void SetDataEvent(std::function<void()> setEvent);
    void SetDataEvent(HANDLE event);
    void SetOwnerWindow(std::function<void(WPARAM, LPARAM)> postMessage);
    void SetInactivityNotices(int on);
    int GetInactivityNotices() const { return inactivityOn_; }
    void SetInactivityPeriod(int seconds) { inactivitySeconds_ = seconds; }
    int GetInactivityPeriod() const { return inactivitySeconds_; }
    void SetReadIntervalTimeout(DWORD ms) { readIntervalTimeout_ = ms; }
    void SetWriteDelay(double seconds, int on) {
        writeDelay_ = seconds;
        writeDelayOn_ = on;
    }
    void SetPortPrefix(const CString& prefix) { portPrefix_ = prefix; }
    // Applies from the next open of a serial port, and to the next TCP write.
    void SetWriteTimeout(DWORD ms) { writeTimeoutMs_ = ms; }

    // A serial port opened with a reader is then read by the owner's thread (CLinkReadGroup)
    // instead of one of the link's own: a message reaches the owner without a thread between.
    // Other kinds of link keep their own reader. Set before opening.
    void SetReadByOwner(bool on) { readByOwner_ = on; }

    // One turn of the owner's reading: the owner polls wake and port (a port of -1 is not read
    // now) for up to timeoutMs (negative: no limit) under the hold, then finishes the turn,
    // which reads, frames and delivers what came as the link's own reader does.
    struct OwnerPoll {
        pollfd wake{};
        pollfd port{};
        int timeoutMs = -1;
        std::unique_lock<std::mutex> hold;
    };
    OwnerPoll PrepareOwnerRead();
    void FinishOwnerRead(OwnerPoll& poll);

    int Open(int port, int baud, int dataBits, int stopBits, int parity, int keepLineSettings,
             int startReader, int userValue, const CLinkRadio* radio = nullptr);
    int OpenComPort(int port, int baud, int dataBits, int stopBits, int parity, int openDevice,
                    int keepLineSettings);
    int Reconfigure(int baud, int dataBits, int stopBits, int parity);
    int ConnectSocket(int port, const CString& host, int userValue);
    int Close();
    bool IsOpen() const;
    // Length 0 means the length of the zero-terminated text. 0 when the bytes could not all be
    // written within the write time-out or Close ended the wait; a TCP link then gives up its
    // socket and tells the owner (PostSocketClosed).
    int Write(const void* data, int length);
    // As Write, but the trace shows "***" (passwords, PINs).
    int WriteSecret(const void* data, int length);
    void SetBreak(int on);
    // 1 raises, 0 drops the control lines (DTR and RTS) that wake an instrument; nothing while no
    // serial port is open.
    void SetLineSignal(int on);
    static void GetPortNumbers(std::vector<int>& list);
    void CloseAuxSocket() {}

    void SetTraceFile(const CString& path) { trace_.SetPath(path); }
    int OpenTrace();
    // Length -1 means a zero-terminated text; kind 1 "TX", 2 "RX", other "US".
    void WriteTrace(const void* data, int length, int kind, bool secret = false);

    int SetMode(int mode, int readDelay);
    int GetMode() const { return mode_; }
    void SetTerminator(const char* text);
    void GetTerminator(char* out8) const;

    // Takes the oldest delivered message into buffer (kSlotSize bytes, zero-terminated).
    // 0 when the link is closed; 1 otherwise (an empty message when none waits).
    int ReadMessage(char* buffer, int* length, LinkMessageKind* kind = nullptr);
    // For a consumer that takes every waiting message each time it is woken, and is not woken
    // again for those still waiting: clears out and moves into it the oldest messages, as many as
    // it holds (each zero-terminated), under one lock. 0 when the link is closed; 1 otherwise
    // (out empty when none waits).
    int TakeWaitingMessages(CLinkMessageBatch& out);
    int GetWaitingMessages() const { return queue_.Size(); }

    int OpenDemo(const CString& path, int userValue);

    // The built-in Bluetooth module on port 1: dials a remembered device and reports the port and
    // baud rate to open the link on (1, 19200).
    virtual int ConnectBluetoothDevice(int& port, int& baud, const CString& address, const CString& pin,
                                       const CString& name);
    // The module's power switch in the device library, bound by its full path in the program folder.
    int LoadPowerLibrary();
    int CycleModulePower(int initialize);
    int IsModulePowered();
    // AT commands and their replies, straight on the module port (not traced).
    int WriteCommand(const char* text, int length);
    int ReadReply(std::string* reply);
    int DialBluetoothDevice(const CString& address, const CString& pin);
    // Discovery: the found list is the caller's.
    int InquireBluetoothDevices(std::vector<BTFoundDevice>& found);
    // 1 go on, 0 stop.
    static int ParseInquiryReply(const std::string& reply, std::vector<std::string>& addresses);
    void QueryFoundDevices(const std::vector<std::string>& addresses, std::vector<BTFoundDevice>& found);
    int QueryServiceName(const std::string& address, CString& name);
    static int ParseServiceReply(const std::string& reply, CString& name);
    static bool IsDeviceFound(const std::vector<BTFoundDevice>& found, std::uint64_t address);
    static void ClearFoundDevices(std::vector<BTFoundDevice>& found);
    // Searches, lets the user pick and name a device; 1 with the new record in device.
    int ChooseBluetoothDevice(std::unique_ptr<CBTDevice>& device, CProgressWnd* progress, CWnd* parent);
    virtual void OnSocketClosed();

    // The settings last applied to the port.
    int GetAppliedPort() const { return appliedPort_; }
    int GetAppliedBaud() const { return appliedBaud_; }
    int GetAppliedDataBits() const { return appliedDataBits_; }
    int GetAppliedStopBits() const { return appliedStopBits_; }
    int GetAppliedParity() const { return appliedParity_; }
    int GetAppliedFlow() const { return appliedFlow_; }
    CSerialPort& Port() { return port_; }

    // The serial line of a trace header ("COM3-9600-8-N-1", "Bluetooth Socket").
    std::string PortDescription() const;
    std::string TraceHeader() const;

private:
    class FrameSink;
    struct PowerLibrary;
    struct PowerLibraryRelease {
        void operator()(PowerLibrary* library) const;
    };

    int openModulePort();
    // Reads replies until accept says stop (0) or done (2), a read fails or six come back empty.
    bool readReplies(const std::function<int(const std::string&)>& accept);

    CLinkServices& services() const;
    // False on the reader itself, which cannot replace itself.
    bool startThread(void (CGPSSerial::*body)());
    bool onReaderThread();
    // Not on the reader: stops it and waits for its end.
    void joinThread();
    void releaseLink();
    void boundWrites(COMMTIMEOUTS& t, int baud) const;
    void reportSocketClosed();
    int writePort(const void* data, int length);
    int writeSocket(const void* data, int length);
    int socketWaitMs(std::uint64_t lastActivity, std::uint64_t reported);
    void ComReadThread();
    // False once the reading ends: stopped, or the port is gone.
    bool comReadTurn(WaitResult w, std::uint64_t& lastActivity, std::uint64_t& reported);
    void startOwnerRead();
    void SocketReadThread();
    void DemoReplayThread();
    void handleRead(const BYTE* bytes, size_t length, std::uint64_t& lastActivity, std::uint64_t& reported);
    bool checkInactivity(std::uint64_t& lastActivity, std::uint64_t& reported);
    int readerTimeoutMs(std::uint64_t lastActivity, std::uint64_t reported);
    // True when the message had to wait for the consumer to make room.
    bool DeliverMessage(const BYTE* bytes, int length, LinkMessageKind kind);
    // The same for the messages of one read, timed now; the batch is left empty.
    bool deliverBatch(CLinkMessageBatch& batch, std::uint64_t now);
    // Wakes the consumer when the queue was empty. The link's own reader waits until the consumer
    // has made room for every message (true: it waited), or the link closes.
    bool queueBatch(CLinkMessageBatch& batch, std::uint64_t now);
    // Asks the reader to stop and frees it from a wait for room.
    void stopDelivery();
    void signalConsumer();
    void checkAcknowledge();
    int writeBytes(const void* data, int length, bool secret);

    CLinkMessageQueue queue_;
    CMessageFramer framer_;
    CLinkTrace trace_;
    CLinkStopSignal stop_;
    // Guards thread_ and readerId_; the id stays set until the reader has been joined, so a
    // callback always knows it runs on the reader.
    std::mutex threadLock_;
    std::thread thread_;
    std::thread::id readerId_;
    // Held by an owner's Open and Close while they join and release; the reader never takes it.
    std::mutex ownerLock_;
    // Held by a write while it uses a descriptor; Close wakes it with writeStop_ and takes the
    // lock before it closes anything.
    std::mutex writeLock_;
    CLinkStopSignal writeStop_;
    // Held by the owner's thread while it polls and reads the port; Close wakes it with stop_.
    std::mutex ownerReadLock_;
    bool readByOwner_ = false;
    // Open sets the owner's reading up: the owner takes no hold meanwhile.
    std::atomic<bool> ownerSetup_{false};
    // Guarded by ownerReadLock_: the owner reads the port now, and its silence reckoning.
    bool ownerReading_ = false;
    std::uint64_t ownerActivity_ = 0;
    std::uint64_t ownerReported_ = 0;
    std::mutex consumerLock_;
    std::function<void()> dataEvent_;
    std::function<void(WPARAM, LPARAM)> ownerWindow_;
    int userValue_ = 0;

    std::atomic<int> mode_{2};
    std::atomic<int> readDelay_{0};
    mutable std::mutex terminatorLock_;
    char terminator_[8] = {'\r', 0};
    std::atomic<bool> terminatorChanged_{false};
    std::atomic<int> inactivityOn_{1};
    std::atomic<int> inactivitySeconds_{4};
    std::atomic<bool> inactivityRestart_{false};

    CSerialPort port_;
    CTcpSocket socket_;
    std::atomic<bool> socketHeld_{false};
    // The owner hears once per connection that its socket has gone.
    std::atomic<bool> socketReported_{false};
    FILE* demo_ = nullptr;
    std::atomic<bool> demoOpen_{false};
    CString portPrefix_ = L"COM";
    int appliedPort_ = 0, appliedBaud_ = 0, appliedDataBits_ = 0, appliedStopBits_ = 0, appliedParity_ = 0,
        appliedFlow_ = 0;
    DWORD readIntervalTimeout_ = MAXDWORD;
    std::atomic<DWORD> writeTimeoutMs_{kWriteTimeoutMs};
    double writeDelay_ = 0;
    int writeDelayOn_ = 0;
    bool socketLayerStarted_ = false;
    std::unique_ptr<PowerLibrary, PowerLibraryRelease> power_;
};
