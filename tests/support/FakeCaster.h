#pragma once
// A caster stand-in on the loopback address, written from the NTRIP 1.0 document: it takes one
// connection at a time, reads the request up to its blank line, and answers with what the
// test's script returns for it (blocks written one by one, a short pause between them), then
// closes the connection unless the script keeps it. Requests are kept for the test to read.
#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FakeCaster {
public:
    struct Answer {
        std::vector<std::string> blocks;
        bool keepOpen = false; // hold the connection until the client closes it
    };
    using Script = std::function<Answer(const std::string& request, int connection)>;

    explicit FakeCaster(Script script) : script_(std::move(script)) {
        listen_ = ListenOnLoopback(8, port_);
        thread_ = std::thread([this] { run(); });
    }
    ~FakeCaster() {
        stop_ = true;
        thread_.join();
        close(listen_);
    }
    FakeCaster(const FakeCaster&) = delete;
    FakeCaster& operator=(const FakeCaster&) = delete;

    int Port() const { return port_; }
    std::vector<std::string> Requests() {
        std::lock_guard<std::mutex> held(lock_);
        return requests_;
    }
    // Everything the client sent after its request, over all connections.
    std::string Received() {
        std::lock_guard<std::mutex> held(lock_);
        return received_;
    }

private:
    bool readable(int fd, int ms) {
        pollfd p{fd, POLLIN, 0};
        return poll(&p, 1, ms) > 0;
    }
    void run() {
        int connection = 0;
        while (!stop_) {
            if (!readable(listen_, 50)) continue;
            const int peer = accept(listen_, nullptr, nullptr);
            if (peer < 0) continue;
            serve(peer, connection++);
            close(peer);
        }
    }
    void serve(int peer, int connection) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
            if (!readable(peer, 50)) continue;
            const ssize_t n = read(peer, buffer, sizeof buffer);
            if (n <= 0) return;
            request.append(buffer, std::size_t(n));
        }
        const std::size_t end = request.find("\r\n\r\n") + 4;
        {
            std::lock_guard<std::mutex> held(lock_);
            requests_.push_back(request.substr(0, end));
            received_ += request.substr(end);
        }
        const Answer answer = script_(request.substr(0, end), connection);
        for (const std::string& block : answer.blocks) {
            if (write(peer, block.data(), block.size()) != ssize_t(block.size())) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        while (answer.keepOpen && !stop_) {
            if (!readable(peer, 50)) continue;
            const ssize_t n = read(peer, buffer, sizeof buffer);
            if (n <= 0) return;
            std::lock_guard<std::mutex> held(lock_);
            received_.append(buffer, std::size_t(n));
        }
    }

    Script script_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex lock_;
    std::vector<std::string> requests_;
    std::string received_;
};
