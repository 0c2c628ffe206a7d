#pragma once
// A serial port over termios with the handheld's operations: line settings, time-outs, purge,
// modem lines, break, and reads that can wait on a stop descriptor instead of spinning.
#include "platform/comm/CommTypes.h"

#include <atomic>
#include <string>

class CSerialPort {
public:
    CSerialPort() = default;
    ~CSerialPort();
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // "COMn:" goes through the port map; any other text is taken as a host path. The device is
    // opened for reading and writing, not shared, existing devices only.
    bool Open(const wchar_t* deviceName);
    bool OpenPath(const std::string& path);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }
    const std::string& Path() const { return path_; }

    bool GetState(DCB& dcb);
    bool SetState(const DCB& dcb);
    bool GetTimeouts(COMMTIMEOUTS& t) const;
    bool SetTimeouts(const COMMTIMEOUTS& t);
    bool SetMask(DWORD mask);
    DWORD GetMask() const { return mask_; }
    bool Purge(DWORD flags);
    bool ClearError(DWORD* errors = nullptr);
    bool EscapeFunction(DWORD function);
    bool SetBreak() { return EscapeFunction(SETBREAK); }
    bool ClearBreak() { return EscapeFunction(CLRBREAK); }
    bool GetModemStatus(DWORD& status);

    // Waits up to timeoutMs (negative: no limit) for input, a hang-up, or stopFd readable.
    WaitResult WaitReadable(int timeoutMs, int stopFd = -1);
    // What a poll of Descriptor() that came back with revents found, as WaitReadable tells it.
    WaitResult PolledReadable(short revents);
    // Reads under the port's time-outs; "return at once" gives what has arrived.
    bool Read(void* buffer, DWORD size, DWORD* got);
    // Reads what has arrived, without waiting.
    bool ReadAvailable(void* buffer, DWORD size, DWORD* got);
    // Writes every byte, waiting for room as needed, within the write time-outs (0: no limit).
    // A time-out returns true with fewer bytes written; stopFd readable ends the wait with false
    // and 995, so that a closing owner can free a writer before it closes the port.
    bool Write(const void* data, DWORD size, DWORD* written, int stopFd = -1);

    // The handheld's error code of the last failed operation (6 invalid handle for a port that
    // has gone, 995 for an interrupted operation).
    DWORD LastError() const { return lastError_; }

private:
    bool fail(int err);
    bool readAvailable(BYTE* out, DWORD size, DWORD& got, bool& dead);

    // Atomic: a link's reader and writer threads ask whether the port is open and fail on it
    // at the same time.
    std::atomic<int> fd_{-1};
    std::string path_;
    COMMTIMEOUTS timeouts_;
    DWORD mask_ = 0;
    DCB state_;
    std::atomic<DWORD> lastError_{0};
};
