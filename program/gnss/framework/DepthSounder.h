#pragma once
// An echo sounder on a port of its own beside the receiver: its reader keeps the last two depths
// with their arrival ticks, and GetDepth extrapolates them to the moment of the call. Input is NMEA
// DBT or DPT sentences (model 0) or the eight-number line of a SonarMite (model 1); depths are
// metres.
//
// Threads: the reader writes the readings under the data mutex; GetDepth may be called from any
// thread. Start, Close and IsRunning belong to one thread at a time (the connect task or the
// settings dialog).
#include "platform/framework/CString.h"
#include "platform/system/Sync.h"
#include "program/link/CGPSSerial.h"

#include <cstdint>
#include <string_view>
#include <thread>

class CLinkClock;

class DepthSounder {
public:
    // Qualities.
    static constexpr int kGood = 0;
    static constexpr int kNoDepth = 1;
    static constexpr int kReduced = 2;
    static constexpr int kModelNmea = 0;
    static constexpr int kModelSonarMite = 1;
    // A reading older than this is no depth any more: a silent sounder's depth does not drift.
    static constexpr std::uint32_t kMaximumAgeMs = 5000;
    static constexpr DWORD kFirstReadingMs = 5000;

    DepthSounder();
    virtual ~DepthSounder();
    DepthSounder(const DepthSounder&) = delete;
    DepthSounder& operator=(const DepthSounder&) = delete;

    void SetModel(int model) { model_ = model; }
    void SetUnit(int unit) { unit_ = unit; }
    // Port -1: the Bluetooth device of address, PIN and parameter. 1 when the link opened and a
    // first reading arrived within 5000 ms; otherwise everything is closed again.
    virtual int Start(int port, int baud, int dataBits, int stopBits, int parity, const CString& address,
                      const CString& pin, const CString& parameter);
    void Close();
    int IsRunning() const { return reader_.joinable() ? 1 : 0; }
    // 1 with the depth (metres) at this moment, the status text and the quality; 0 when the data
    // mutex was busy for 100 ms (empty text, quality 1).
    int GetDepth(double& depth, CString& status, int& quality);

    // One line of the sounder: 1 with the depth (metres), status text and quality it gives.
    static int ParseLine(int model, std::string_view line, double& depth, CString& status, int& quality);

    CGPSSerial& Link() { return link_; }

private:
    CLinkClock& clock() const;
    void startThread();
    void stopThread();
    void readerThread();
    void store(double depth, const CString& status, int quality);

    CGPSSerial link_;
    HANDLE messageEvent_ = nullptr;
    HANDLE stopEvent_ = nullptr;
    HANDLE parsedEvent_ = nullptr;
    HANDLE dataMutex_ = nullptr;
    std::thread reader_;
    int model_ = kModelNmea;
    int unit_ = 0;
    std::uint32_t previousTick_ = 0;
    std::uint32_t lastTick_ = 0;
    double previousDepth_ = 0; // metres
    double lastDepth_ = 0;     // metres
    CString status_;
    int quality_ = kNoDepth;
    bool hasReading_ = false;
};
