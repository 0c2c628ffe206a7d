#pragma once
// A listening socket on the loopback address at a free port, for tests, that talks to the last peer
// it accepted.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

// A socket listening on the loopback address at a port the system chose; its descriptor, the port
// in port.
inline int ListenOnLoopback(int backlog, int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd, backlog);
    socklen_t length = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
    port = ntohs(a.sin_port);
    return fd;
}

class LoopbackServer {
public:
    LoopbackServer() { fd_ = ListenOnLoopback(4, port_); }
    ~LoopbackServer() {
        ClosePeer();
        if (fd_ >= 0) close(fd_);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return port_; }
    // Waits for a peer; its descriptor, or -1. The server closes it.
    int Accept() {
        ClosePeer();
        peer_ = accept(fd_, nullptr, nullptr);
        return peer_;
    }
    // True when all of s was written to the peer.
    bool Send(const std::string& s) { return write(peer_, s.data(), s.size()) == ssize_t(s.size()); }
    // Reads from the peer until want bytes came or it closed.
    std::string Receive(size_t want) {
        std::string got;
        char buf[65536];
        while (got.size() < want) {
            const ssize_t n = read(peer_, buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, size_t(n));
        }
        return got;
    }
    // Bytes the peer has sent that the server has not read.
    int Pending() const {
        int n = 0;
        return peer_ >= 0 && ioctl(peer_, FIONREAD, &n) == 0 ? n : 0;
    }
    void ClosePeer() {
        if (peer_ >= 0) close(peer_);
        peer_ = -1;
    }

private:
    int fd_ = -1;
    int peer_ = -1;
    int port_ = 0;
};
