#include "platform/net/TcpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;

int msLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}
} // namespace

CTcpSocket::~CTcpSocket() {
    Close();
}

bool CTcpSocket::Connect(const char* dottedAddress, int port, int timeoutMs) {
    Close();
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(port));
    if (!dottedAddress || port <= 0 || port > 65535 ||
        inet_pton(AF_INET, dottedAddress, &addr.sin_addr) != 1) {
        lastError_ = EINVAL;
        return false;
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        lastError_ = errno;
        return false;
    }
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        if (errno != EINPROGRESS) {
            lastError_ = errno;
            ::close(fd);
            return false;
        }
        pollfd p{fd, POLLOUT, 0};
        int n;
        do {
            n = ::poll(&p, 1, timeoutMs);
        } while (n < 0 && errno == EINTR);
        int err = 0;
        socklen_t len = sizeof err;
        if (n <= 0)
            err = n == 0 ? ETIMEDOUT : errno;
        else if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0)
            err = errno;
        if (err != 0) {
            lastError_ = err;
            ::close(fd);
            return false;
        }
    }
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    fd_ = fd;
    lastError_ = 0;
    return true;
}

void CTcpSocket::Attach(int fd) {
    Close();
    if (fd < 0) return;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fd_ = fd;
}

void CTcpSocket::Close() {
    const int fd = fd_.exchange(-1);
    if (fd >= 0) ::close(fd);
}

void CTcpSocket::Shutdown() {
    const int fd = fd_;
    if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
}

bool CTcpSocket::Send(const void* data, size_t size, int timeoutMs, int stopFd) {
    if (fd_ < 0) {
        lastError_ = EBADF;
        return false;
    }
    const char* in = static_cast<const char*>(data);
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    size_t sent = 0;
    while (sent < size) {
        const ssize_t n = ::send(fd_, in + sent, size - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            lastError_ = errno;
            return false;
        }
        pollfd fds[2] = {{fd_, POLLOUT, 0}, {stopFd, POLLIN, 0}};
        const int left = msLeft(deadline);
        if (left == 0 || ::poll(fds, stopFd >= 0 ? 2 : 1, left) == 0) {
            lastError_ = ETIMEDOUT;
            return false;
        }
        if (stopFd >= 0 && (fds[1].revents & POLLIN)) {
            lastError_ = ECANCELED;
            return false;
        }
        if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
            lastError_ = EPIPE;
            return false;
        }
    }
    return true;
}

long CTcpSocket::Receive(void* buffer, size_t size) {
    if (fd_ < 0) {
        lastError_ = EBADF;
        return -1;
    }
    for (;;) {
        const ssize_t n = ::recv(fd_, buffer, size, 0);
        if (n >= 0) return long(n);
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return -2;
        lastError_ = errno;
        return -1;
    }
}

WaitResult CTcpSocket::WaitReadable(int timeoutMs, int stopFd) {
    if (fd_ < 0) return WaitResult::Hangup;
    pollfd fds[2] = {{fd_, POLLIN, 0}, {stopFd, POLLIN, 0}};
    const int n = ::poll(fds, stopFd >= 0 ? 2 : 1, timeoutMs < 0 ? -1 : timeoutMs);
    if (n < 0) {
        lastError_ = errno;
        return errno == EINTR ? WaitResult::Timeout : WaitResult::Error;
    }
    if (n == 0) return WaitResult::Timeout;
    if (stopFd >= 0 && (fds[1].revents & POLLIN)) return WaitResult::Stopped;
    // A closed peer reads as readable with 0 bytes, which the caller sees on receive.
    if (fds[0].revents & (POLLIN | POLLHUP)) return WaitResult::Readable;
    if (fds[0].revents & (POLLERR | POLLNVAL)) return WaitResult::Error;
    return WaitResult::Timeout;
}
