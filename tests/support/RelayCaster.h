/*
 * Passes the bytes of NTRIP sources on to the connected clients over loopback. The accept thread
 * gives each connection to serve, which reads the request head and then either adds the socket to
 * clients_ or stays in relay, copying what the source sends to the sockets in that list. lock_
 * guards clients_, and the waits are cut into 50 ms steps so that each loop soon sees stop_.
 * Nothing is stored for later: a client gets just what is relayed after it was added.
 */
#pragma once
// A caster stand-in that accepts sources, written from the NTRIP 1.0 document: a "SOURCE pw
// /mount" login with the right password gets "ICY 200 OK", a wrong one "ERROR - Bad Password";
// a "GET /mount" client gets "ICY 200 OK" and from then on every byte the source sends.
// Connections are served at once, each on a thread of its own.
#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class RelayCaster {
public:
    RelayCaster(std::string mount, std::string password)
        : mount_(std::move(mount)), password_(std::move(password)) {
        listen_ = ListenOnLoopback(8, port_);
        accept_ = std::thread([this] { run(); });
    }
    ~RelayCaster() {
        stop_ = true;
        // The accept thread must end first, since it alone adds to peers_; after that the list can
        // be walked without a lock.
        accept_.join();
        for (std::thread& t : peers_)
            t.join();
        close(listen_);
        std::lock_guard<std::mutex> held(lock_);
        for (int fd : clients_)
            close(fd);
    }
    RelayCaster(const RelayCaster&) = delete;
    RelayCaster& operator=(const RelayCaster&) = delete;

    int Port() const { return port_; }

private:
    static bool readable(int fd, int ms) {
        pollfd p{fd, POLLIN, 0};
        // Also true when the peer hung up; the read that follows then returns 0 or less and ends
        // the loop.
        return poll(&p, 1, ms) > 0;
    }
    void run() {
        while (!stop_) {
            if (!readable(listen_, 50)) continue;
            const int peer = accept(listen_, nullptr, nullptr);
            if (peer >= 0) peers_.emplace_back([this, peer] { serve(peer); });
        }
    }
    void serve(int peer) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
            if (!readable(peer, 50)) continue;
            const ssize_t n = read(peer, buffer, sizeof buffer);
            if (n <= 0) break;
            request.append(buffer, std::size_t(n));
        }
        const std::size_t end = request.find("\r\n\r\n");
        if (end == std::string::npos) {
            close(peer);
            return;
        }
        const std::string ok = "ICY 200 OK\r\n";
        // The space after the mount ends the name, so a mount "A" is not matched by "GET /AB ".
        if (request.rfind("GET /" + mount_ + " ", 0) == 0) {
            (void)!write(peer, ok.data(), ok.size());
            // The greeting is written before the socket joins the list, so relayed data cannot get
            // ahead of it.
            std::lock_guard<std::mutex> held(lock_);
            clients_.push_back(peer); // closed by the destructor
            return;
        }
        // Whatever is not a request for this mount ends here too and gets the same refusal as a
        // wrong password.
        if (request.rfind("SOURCE " + password_ + " /" + mount_ + "\r\n", 0) != 0) {
            const std::string refused = "ERROR - Bad Password\r\n";
            (void)!write(peer, refused.data(), refused.size());
            close(peer);
            return;
        }
        (void)!write(peer, ok.data(), ok.size());
        // Data that arrived in the same read as the head, after its blank line, is relayed first.
        relay(peer, request.substr(end + 4));
        close(peer);
    }
    void relay(int source, std::string first) {
        char buffer[4096];
        for (;;) {
            if (!first.empty()) {
                std::lock_guard<std::mutex> held(lock_);
                for (int fd : clients_)
                    (void)!write(fd, first.data(), first.size());
                first.clear();
            }
            // Checked after the sending, so a block already read still reaches the clients.
            if (stop_) return;
            if (!readable(source, 50)) continue;
            const ssize_t n = read(source, buffer, sizeof buffer);
            if (n <= 0) return;
            first.assign(buffer, std::size_t(n));
        }
    }

    std::string mount_, password_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread accept_;
    std::vector<std::thread> peers_;
    std::mutex lock_;
    std::vector<int> clients_;
};
