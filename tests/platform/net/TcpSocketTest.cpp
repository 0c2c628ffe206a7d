/*
 * Checks the TCP client socket against a loopback server in the same process, together with the
 * user count of the socket layer. The test holds the server's end as a plain descriptor, so it
 * decides when data is read, written or closed. Failures are told apart by return value and by
 * LastError.
 */
#include "platform/net/TcpSocket.h"
#include "platform/net/SocketLayer.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <string>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

TEST(SocketLayer, CountsUsers) {
    // The count is shared by the process, so the check is relative to what was there before.
    const int before = CSocketLayer::Users();
    EXPECT_EQ(CSocketLayer::Startup(), 1);
    EXPECT_EQ(CSocketLayer::Users(), before + 1);
    EXPECT_EQ(CSocketLayer::Cleanup(), 1);
    // Users left over are released too, since Cleanup returns 0 only once none remain.
    while (CSocketLayer::Users() > 0)
        CSocketLayer::Cleanup();
    EXPECT_EQ(CSocketLayer::Cleanup(), 0);
}

TEST(TcpSocket, ConnectsSendsAndReceivesOverLoopback) {
    LoopbackServer server;
    CTcpSocket client;
    ASSERT_TRUE(client.Connect("127.0.0.1", server.Port(), 3000));
    const int peer = server.Accept();
    ASSERT_GE(peer, 0);

    std::string big(200000, 'x');
    ASSERT_TRUE(client.Send(big.data(), big.size()));
    std::string got;
    char buf[65536];
    while (got.size() < big.size()) {
        // One read may return only part of the data, and the buffer holds 65536 of the 200000
        // bytes, so pieces are gathered until all have come.
        const ssize_t n = read(peer, buf, sizeof buf);
        ASSERT_GT(n, 0);
        got.append(buf, size_t(n));
    }
    EXPECT_EQ(got, big) << "a send that does not fit at once is completed";

    ASSERT_EQ(write(peer, "OK\r\n", 4), 4);
    ASSERT_EQ(client.WaitReadable(2000), WaitResult::Readable);
    EXPECT_EQ(client.Receive(buf, sizeof buf), 4);
    // No data yet is -2, distinct from the 0 that means the peer closed.
    EXPECT_EQ(client.Receive(buf, sizeof buf), -2) << "nothing more waits";

    server.ClosePeer();
    ASSERT_EQ(client.WaitReadable(2000), WaitResult::Readable);
    EXPECT_EQ(client.Receive(buf, sizeof buf), 0) << "the peer has closed";
}

TEST(TcpSocket, ASendToAPeerThatStopsReadingEndsAtItsTimeOutOrOnTheStopDescriptor) {
    LoopbackServer server;
    CTcpSocket client;
    ASSERT_TRUE(client.Connect("127.0.0.1", server.Port(), 3000));
    ASSERT_GE(server.Accept(), 0);
    // 64 MiB is meant to exceed what the socket buffers take while nobody reads, so Send has to
    // wait.
    const std::string big(size_t(64) << 20, 'x');
    EXPECT_FALSE(client.Send(big.data(), big.size(), 100));
    EXPECT_EQ(client.LastError(), ETIMEDOUT);

    // Written before the send starts and never read, the eventfd stays readable throughout.
    const int stop = eventfd(0, EFD_CLOEXEC);
    const uint64_t one = 1;
    ASSERT_EQ(write(stop, &one, sizeof one), ssize_t(sizeof one));
    auto sending =
        std::async(std::launch::async, [&] { return client.Send(big.data(), big.size(), 30000, stop); });
    const bool ended = sending.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    // Closing the peer breaks a send that is still waiting, so get() need not sit out the 30000
    // time-out.
    if (!ended) server.ClosePeer();
    EXPECT_TRUE(ended) << "the stop descriptor ends the wait";
    EXPECT_FALSE(sending.get());
    EXPECT_EQ(client.LastError(), ECANCELED);
    close(stop);
}

TEST(TcpSocket, RefusesNamesAndFailsOnAClosedPort) {
    CTcpSocket client;
    EXPECT_FALSE(client.Connect("localhost", 80, 1000)) << "no name lookup";
    EXPECT_FALSE(client.Connect("127.0.0.1", 0, 1000));
    int port;
    {
        // The server lives only in this block, which leaves a port number that was just in use but
        // has no listener.
        LoopbackServer gone;
        port = gone.Port();
    }
    EXPECT_FALSE(client.Connect("127.0.0.1", port, 3000));
    EXPECT_FALSE(client.IsOpen());
    EXPECT_FALSE(client.Send("x", 1));
}

} // namespace
