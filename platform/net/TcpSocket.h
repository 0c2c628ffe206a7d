#pragma once
// A TCP client socket: connect to a dotted IPv4 address with a time-out, send every byte,
// receive, and wait for input on a stop descriptor as well.
#include "platform/comm/CommTypes.h"

#include <atomic>
#include <cstddef>

class CTcpSocket {
public:
    CTcpSocket() = default;
    ~CTcpSocket();
    CTcpSocket(const CTcpSocket&) = delete;
    CTcpSocket& operator=(const CTcpSocket&) = delete;

    // No name lookup: the host must be a dotted IPv4 address.
    bool Connect(const char* dottedAddress, int port, int timeoutMs);
    // Takes over a connected descriptor (the listening side of a test, an accepted peer).
    void Attach(int fd);
    void Close();
    // Ends both directions but keeps the descriptor until Close, so a thread waiting on it wakes
    // and never sees the number reused.
    void Shutdown();
    bool IsOpen() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }

    // Sends all bytes, waiting for room up to timeoutMs in all; false on error, time-out, or
    // stopFd readable (ECANCELED), so that a closing owner can free a sender before it closes.
    bool Send(const void* data, size_t size, int timeoutMs = 10000, int stopFd = -1);
    // Bytes received (up to size); 0 when the peer has closed; -1 on error; -2 when nothing waits.
    long Receive(void* buffer, size_t size);
    WaitResult WaitReadable(int timeoutMs, int stopFd = -1);
    int LastError() const { return lastError_; }

private:
    // Atomic: a link's reader and writer threads use one socket at the same time.
    std::atomic<int> fd_{-1};
    std::atomic<int> lastError_{0};
};
