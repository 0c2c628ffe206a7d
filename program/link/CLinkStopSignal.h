#pragma once
// The stop request of a link's threads: a descriptor that their poll() waits on beside the port,
// so a reader sleeps until data, a stop or a wake-up comes, and never spins.
#include <atomic>

class CLinkStopSignal {
public:
    CLinkStopSignal();
    ~CLinkStopSignal();
    CLinkStopSignal(const CLinkStopSignal&) = delete;
    CLinkStopSignal& operator=(const CLinkStopSignal&) = delete;

    void Stop();
    // Wakes a waiting thread without asking it to stop (a changed setting).
    void Wake();
    void Reset();
    bool IsStopped() const { return stopped_.load(); }
    // Empties the descriptor after a wake-up.
    void Drain();
    int Fd() const { return fd_; }
    // Waits up to ms (negative: no limit); true when stopped.
    bool WaitStopped(int ms);

private:
    int fd_ = -1;
    std::atomic<bool> stopped_{false};
};
