#pragma once
// The field day's NTRIP caster: RTKLIB's str2str serving a recorded RTCM 3 stream at a mountpoint,
// fed one epoch a second from the recording over and over, behind a small TCP relay that keeps
// every byte the program sends up to the caster (its request and the GGA sentences). The program
// connects to the relay's port. str2str is started and killed by its process id; Restart kills it
// and starts it again on the same ports, as a caster that went down mid-session, and Stop and
// Start do so with an outage between them.
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

class DayCaster {
public:
    static constexpr const char* kMountpoint = "DAY";
    static constexpr const char* kUser = "day";
    static constexpr const char* kPassword = "day";

    // stream: the RTCM 3 recording; sent: where the bytes sent up to the caster are kept.
    DayCaster(const std::filesystem::path& stream, const std::filesystem::path& sent);
    ~DayCaster();
    DayCaster(const DayCaster&) = delete;
    DayCaster& operator=(const DayCaster&) = delete;

    // The relay's port, 0 when it could not listen.
    int Port() const { return relayPort_; }
    // Whether str2str answers on its caster port within the time.
    bool Serving(int timeoutMs) const;
    // str2str killed, and started again on the same ports (the relay and the feed stay).
    void Stop();
    void Start();
    void Restart();
    // Restarts the caster once the raw file holds `stored` GNSS store records ("GS,").
    void RestartWhenStored(const std::filesystem::path& raw, int stored);
    int Restarts() const { return restarts_; }

private:
    void feed();
    void relay();
    void carry(int program);
    void keep(const char* bytes, long length);

    std::vector<std::string> epochs_;
    std::filesystem::path sent_;
    int inputPort_ = 0;
    int casterPort_ = 0;
    int relayPort_ = 0;
    int listener_ = -1;
    std::mutex lock_;
    pid_t caster_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> restarts_{0};
    std::thread feeder_;
    std::thread relay_;
    std::vector<std::thread> carriers_;
    std::vector<std::thread> watchers_;
};
