#include "platform/net/TcpSocket.h"
#include "platform/net/SocketLayer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A listening socket on the loopback address at a free port.
class Listener {
public:
    Listener() {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd_, 4);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~Listener() {
        if (fd_ >= 0) close(fd_);
    }
    int Port() const { return port_; }
    int Accept() { return accept(fd_, nullptr, nullptr); }
    void Stop() {
        close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

TEST(SocketLayer, CountsUsers) {
    const int before = CSocketLayer::Users();
    EXPECT_EQ(CSocketLayer::Startup(), 1);
    EXPECT_EQ(CSocketLayer::Users(), before + 1);
    EXPECT_EQ(CSocketLayer::Cleanup(), 1);
    while (CSocketLayer::Users() > 0)
        CSocketLayer::Cleanup();
    EXPECT_EQ(CSocketLayer::Cleanup(), 0);
}

TEST(TcpSocket, ConnectsSendsAndReceivesOverLoopback) {
    Listener server;
    CTcpSocket client;
    ASSERT_TRUE(client.Connect("127.0.0.1", server.Port(), 3000));
    const int peer = server.Accept();
    ASSERT_GE(peer, 0);

    std::string big(200000, 'x');
    ASSERT_TRUE(client.Send(big.data(), big.size()));
    std::string got;
    char buf[65536];
    while (got.size() < big.size()) {
        const ssize_t n = read(peer, buf, sizeof buf);
        ASSERT_GT(n, 0);
        got.append(buf, size_t(n));
    }
    EXPECT_EQ(got, big) << "a send that does not fit at once is completed";

    ASSERT_EQ(write(peer, "OK\r\n", 4), 4);
    ASSERT_EQ(client.WaitReadable(2000), WaitResult::Readable);
    EXPECT_EQ(client.Receive(buf, sizeof buf), 4);
    EXPECT_EQ(client.Receive(buf, sizeof buf), -2) << "nothing more waits";

    close(peer);
    ASSERT_EQ(client.WaitReadable(2000), WaitResult::Readable);
    EXPECT_EQ(client.Receive(buf, sizeof buf), 0) << "the peer has closed";
}

TEST(TcpSocket, RefusesNamesAndFailsOnAClosedPort) {
    CTcpSocket client;
    EXPECT_FALSE(client.Connect("localhost", 80, 1000)) << "no name lookup";
    EXPECT_FALSE(client.Connect("127.0.0.1", 0, 1000));
    int port;
    {
        Listener gone;
        port = gone.Port();
    }
    EXPECT_FALSE(client.Connect("127.0.0.1", port, 3000));
    EXPECT_FALSE(client.IsOpen());
    EXPECT_FALSE(client.Send("x", 1));
}

} // namespace
