/*
 * Runs two serial links over pseudo-terminals with one reading thread that belongs to the fixture,
 * and checks message order, counts, notices and prompt closing. Bytes written to a pty master are
 * framed during the group's ReadOnce; the thread then drains both links into got, which the tests
 * poll under the mutex. The links are set to owner reading before they are opened, and the
 * teardown stops the group, joins the thread and then closes the links.
 */
#include "program/link/CLinkReadGroup.h"
#include "LinkTestSupport.h"
#include "platform/comm/PortMap.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <random>
#include <time.h>

namespace {

constexpr int kPorts[] = {7, 8};

// Two serial links read by one thread of the test's, which takes every message after each turn
// as the driver's reader does.
class OwnerRead : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 2; ++i) {
            CPortMap::SetDevicePath(kPorts[i], pty[i].SlavePath());
            link[i].SetReadByOwner(true);
            // The event runs on the thread that framed the message, so an id other than the
            // reader's shows that something else read the link.
            link[i].SetDataEvent([this, i] {
                if (std::this_thread::get_id() != reader.get_id()) ++foreignSignals[i];
                group.Wake();
            });
        }
        group.SetLinks({&link[0], &link[1]});
    }
    void TearDown() override {
        // Stop comes first because it makes ReadOnce return false, the one way out of the reader's
        // loop; a join before it would wait for good. The joinable check covers a test that has
        // joined the reader itself.
        group.Stop();
        if (reader.joinable()) reader.join();
        for (int i = 0; i < 2; ++i) {
            link[i].Close();
            CPortMap::ClearDevicePath(kPorts[i]);
        }
    }
    int open(int i) { return link[i].Open(kPorts[i], 9600, 8, 1, 0, 0, 1, 0); }
    void startReading() {
        // Start this once a test: assigning to a thread that is still joinable ends the process.
        reader = std::thread([this] {
            while (group.ReadOnce())
                for (int i = 0; i < 2; ++i)
                    take(i);
        });
    }
    void take(int i) {
        char buf[CGPSSerial::kSlotSize];
        while (link[i].GetWaitingMessages() > 0) {
            int n = 0;
            LinkMessageKind kind;
            // Any result but 1 leaves the link until the next turn instead of spinning on it here.
            if (link[i].ReadMessage(buf, &n, &kind) != 1) return;
            // Empty messages are not recorded, so the counts the tests wait for are of messages
            // with text.
            if (n == 0) continue;
            std::lock_guard lock(m);
            got[i].push_back({std::string(buf, size_t(n)), kind, 0});
        }
    }
    // CPU time used by the reader alone, in milliseconds: 5,000,000 ns gives 5.0. It needs the
    // thread's handle, so call it before the reader is joined.
    double readerCpuMs() {
        clockid_t id;
        timespec t{};
        if (pthread_getcpuclockid(reader.native_handle(), &id) != 0 || clock_gettime(id, &t) != 0) return 0;
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    }
    std::vector<Received> messages(int i) {
        // The result is a copy made under the lock, so a test can walk it while the reader goes on
        // appending.
        std::lock_guard lock(m);
        return got[i];
    }
    bool waitFor(int i, std::size_t count, int ms = 5000) {
        return eventually([&] { return messages(i).size() >= count; }, ms);
    }

    // Members are destroyed from the last to the first, so the group goes before the links, and
    // the links before their ptys and the services.
    TestServices services;
    PtyPair pty[2];
    CGPSSerial link[2];
    CLinkReadGroup group;
    std::thread reader;
    std::atomic<int> foreignSignals[2] = {0, 0};
    std::mutex m;
    std::vector<Received> got[2];
};

TEST_F(OwnerRead, ManyMessagesOnBothLinksArriveOnceAndInOrderOnTheOwnersThread) {
    for (CGPSSerial& l : link)
        l.SetInactivityNotices(0);
    ASSERT_EQ(open(0), 1);
    ASSERT_EQ(open(1), 1);
    startReading();
    constexpr int kCount = 3000;
    // Lines cut at random places and written in bursts, both links at once; a writer keeps no more
    // lines ahead of the reader than a link's queue holds, as an instrument that answers does.
    auto send = [&](int i) {
        // Fixed seeds, 17 and 18, repeat the same cuts and bursts in each run.
        std::mt19937 random(unsigned(17 + i));
        std::string pending;
        for (int k = 0; k < kCount;) {
            const int burst = std::min(kCount - k, int(1 + random() % 40));
            for (int end = k + burst; k < end; ++k)
                pending += "L" + std::to_string(i) + "," + std::to_string(k) + "\r";
            // The last byte, a carriage return, is held back, so the burst's last line stays
            // unfinished until the next burst is sent.
            while (pending.size() > 1) {
                const std::size_t n = std::min(pending.size() - 1, std::size_t(1 + random() % 40));
                ASSERT_TRUE(pty[i].Send(pending.substr(0, n)));
                pending.erase(0, n);
            }
            // With k lines written, waiting for k - 20 of them leaves at most 20 outstanding, and
            // the next burst of up to 40 makes that 60. For k up to 20 it passes at once.
            ASSERT_TRUE(eventually([&] { return int(messages(i).size()) >= k - 20; }));
        }
        ASSERT_TRUE(pty[i].Send(pending));
    };
    std::thread first(send, 0), second(send, 1);
    first.join();
    second.join();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(waitFor(i, kCount)) << "link " << i << " got " << messages(i).size();
        const auto got = messages(i);
        // waitFor is content with more than it asked for; the exact size catches a message
        // delivered twice.
        ASSERT_EQ(got.size(), std::size_t(kCount));
        for (int k = 0; k < kCount; ++k)
            ASSERT_EQ(got[k].text, "L" + std::to_string(i) + "," + std::to_string(k));
        EXPECT_EQ(foreignSignals[i], 0) << "no reader of the link's own framed anything";
    }
}

// The owner takes the messages only after its turn: a read of a thousand of them must all wait
// for it, and the line-lost notice after them.
TEST_F(OwnerRead, AThousandMessagesInOneReadAllWaitForTheOwnersTurn) {
    link[0].SetInactivityNotices(0);
    ASSERT_EQ(open(0), 1);
    constexpr int kSent = 2000;
    std::string burst;
    // Neighbouring messages carry different letters (k = 27 gives "b"), so a lost or swapped one
    // shows at its index.
    for (int k = 0; k < kSent; ++k)
        burst += std::string(1, char('a' + k % 26)) + "\r";
    ASSERT_TRUE(pty[0].Send(burst)) << "written before the owner reads";
    startReading();
    ASSERT_TRUE(waitFor(0, kSent)) << messages(0).size();
    // The hang-up comes after all 2000 messages were taken, so message 2001 can only be the
    // notice.
    pty[0].CloseMaster();
    ASSERT_TRUE(waitFor(0, kSent + 1));
    const auto got = messages(0);
    ASSERT_EQ(got.size(), std::size_t(kSent + 1));
    for (int k = 0; k < kSent; ++k)
        ASSERT_EQ(got[std::size_t(k)].text, std::string(1, char('a' + k % 26))) << k;
    EXPECT_EQ(got.back().kind, LinkMessageKind::Dead);
}

// As the driver resumes its link: closed and opened again from another thread while the owner
// reads, with the other link quiet (the owner then sleeps holding nothing but its wait) and
// talking. A fault here hangs Close or Open.
TEST_F(OwnerRead, CloseAndOpenWhileReadingResumeReading) {
    for (CGPSSerial& l : link)
        l.SetInactivityNotices(0);
    ASSERT_EQ(open(0), 1);
    ASSERT_EQ(open(1), 1);
    startReading();
    std::atomic<bool> talking{false}, done{false};
    std::thread chatter([&] {
        while (!done) {
            if (talking) pty[1].Send("x\r");
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    });
    for (int round = 0; round < 10; ++round) {
        // Rounds 0 to 4 run with the other link quiet, rounds 5 to 9 with it talking.
        talking = round >= 5;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(link[0].Close(), 1);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500))
            << "the owner lets go of a closing link at once";
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_EQ(open(0), 1);
        const std::string text = "again " + std::to_string(round);
        pty[0].Send(text + "\r");
        // The round number in the text keeps a message of an earlier round from passing for this
        // one.
        ASSERT_TRUE(eventually([&] {
            const auto got = messages(0);
            return !got.empty() && got.back().text == text;
        })) << "round "
            << round;
    }
    done = true;
    chatter.join();
    EXPECT_GT(messages(1).size(), 0u);
}

TEST_F(OwnerRead, SilenceAndHangUpAreReportedAsByTheLinksOwnReader) {
    ASSERT_EQ(open(0), 1);
    startReading();
    pty[0].Send("a\r");
    ASSERT_TRUE(waitFor(0, 1));
    // The first message has been taken by now, so the 4000 ms count as silence after it and give
    // the "4" in the notice.
    services.clock.Advance(4000);
    ASSERT_TRUE(waitFor(0, 2));
    pty[0].CloseMaster();
    ASSERT_TRUE(waitFor(0, 3));
    const auto got = messages(0);
    EXPECT_EQ(got[1].text, "COM_INACTIVE 4");
    EXPECT_EQ(got[1].kind, LinkMessageKind::Inactive);
    EXPECT_EQ(got[2].text, "COM_DEAD");
    EXPECT_EQ(got[2].kind, LinkMessageKind::Dead);
    // Taken before the pause, so the difference covers just the 100 ms in which a reader that kept
    // polling the dead port would burn CPU time.
    const double before = readerCpuMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(messages(0).size(), 3u) << "a dead port is read no more";
    EXPECT_LT(readerCpuMs() - before, 20.0) << "nor polled again and again";

    const auto start = std::chrono::steady_clock::now();
    group.Stop();
    reader.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

} // namespace
