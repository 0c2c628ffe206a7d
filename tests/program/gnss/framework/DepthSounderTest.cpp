// The echo sounder: the lines it reads, and on a pty its start, the extrapolated depth across a
// wrap of the tick count, equal ticks, a reading grown old and a sounder that stays silent.
#include "program/gnss/framework/DepthSounder.h"
#include "G2BaseTestSupport.h"
#include "tests/support/PtyPair.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Checks the line parser through a table, then a running sounder over a pseudo terminal. The table
// test calls the parser directly; the fixture maps a port number to the pty's slave end, sends
// lines from the other end and reads results back through GetDepth. Ages and slopes follow the
// services' clock, which the tests advance by hand, while bytes need real time to arrive, so the
// helpers sleep or poll on the steady clock.
struct LineCase {
    int model;
    const char* line;
    int parsed;
    double depth;
    int quality;
    const wchar_t* status;
};

TEST(DepthSounderLineTest, ReadsDbtDptAndSonarMiteLines) {
    // Model 0 takes the metre field of DBT (3.75, not the 12.3 feet) and the first field of DPT.
    // Model 1 takes its second field as depth and its seventh as quality, where 0 gives 1, 3 gives
    // 2 and 7 gives 0; a line one field short is refused.
    const LineCase cases[] = {
        {0, "$SDDBT,12.3,f,3.75,M,2.05,F*3A", 1, 3.75, 0, L""},
        {0, "$SDDPT,4.20,0.5", 1, 4.20, 0, L""},
        {0, "SDDBT,12.3,f,3.75,M,2.05,F", 0, 0, 0, L""},
        {0, "$GPGGA,123519,4807.038,N", 0, 0, 0, L""},
        {0, "$SDXDBT,1,f,2,M", 0, 0, 0, L""},
        {0, "$SDDBT,x", 0, 0, 0, L""},
        {0, "$SDDPT,nan,0.5", 0, 0, 0, L""},
        {1, "1 inf 0 0 0 12.34 7 9", 0, 0, 0, L""},
        {1, "1 12.5 0 0 0 12.34 0 9", 1, 12.5, 1, L"QA=0, Bat=12.3V"},
        {1, "1 12.5 0 0 0 12.34 3 9", 1, 12.5, 2, L"QA=3, Bat=12.3V"},
        {1, "1 12.5 0 0 0 12.34 7 9", 1, 12.5, 0, L"QA=7, Bat=12.3V"},
        {1, "1 12.5 0 0 0 12.34 7", 0, 0, 0, L""},
        {2, "$SDDPT,4.20,0.5", 0, 0, 0, L""},
    };
    for (const LineCase& c : cases) {
        double depth = 0;
        CString status;
        int quality = 0;
        ASSERT_EQ(DepthSounder::ParseLine(c.model, c.line, depth, status, quality), c.parsed) << c.line;
        // For a refused line the return value alone counts; what the outputs then hold is left
        // open.
        if (!c.parsed) continue;
        EXPECT_DOUBLE_EQ(depth, c.depth) << c.line;
        EXPECT_EQ(quality, c.quality) << c.line;
        EXPECT_EQ(status, CString(c.status)) << c.line;
    }
}

class SounderTest : public ::testing::Test {
protected:
    static constexpr int kPort = 8;
    void SetUp() override { CPortMap::SetDevicePath(kPort, pty.SlavePath()); }
    void TearDown() override { CPortMap::ClearDevicePath(kPort); }

    // Starts the sounder while the far end sends the line over and over.
    int start(const std::string& line) {
        std::atomic<bool> started{false};
        std::thread sender([&] {
            // Repeating the line lets some copy arrive after Start has opened the port, whenever
            // that is; a single early one could be missed.
            while (!started) {
                pty.Send(line + "\r");
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        const int result = sounder.Start(kPort, 9600, 8, 1, 0, CString(), CString(), CString());
        // Set whether Start succeeded or not, so the join returns in both cases.
        started = true;
        sender.join();
        // Lines still on their way reach the sounder at the start's tick.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return result;
    }
    // Sends a reading and waits until the sounder has it.
    void reading(const std::string& line, double expected) {
        pty.Send(line + "\r");
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        double depth = 0;
        CString status;
        int quality = 0;
        while (std::chrono::steady_clock::now() < end) {
            sounder.GetDepth(depth, status, quality);
            // Exact comparison works because the services' clock stands still while polling, so a
            // fresh reading comes back without extrapolation.
            if (depth == expected) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // FAIL leaves this helper only; the calling test goes on with its next statement.
        FAIL() << "no reading " << line;
    }

    // Members are destroyed in reverse order: the sounder goes first, so the pty and the services
    // outlive one that a failed assertion left running.
    RecordingDriverServices services;
    PtyPair pty;
    DepthSounder sounder;
};

TEST_F(SounderTest, ExtrapolatesAcrossATickWrapAndStopsAtEqualTicksAndOldReadings) {
    // The tick count wraps between the two readings.
    services.clock.Advance((std::uint64_t(1) << 32) - 1000 - std::uint32_t(services.clock.Now()));
    ASSERT_EQ(start("$SDDPT,10.0,0.5"), 1);
    EXPECT_EQ(sounder.IsRunning(), 1);
    services.clock.Advance(1000);
    reading("$SDDPT,10.5,0.5", 10.5);
    services.clock.Advance(500);
    double depth = 0;
    CString status;
    int quality = -1;
    ASSERT_EQ(sounder.GetDepth(depth, status, quality), 1);
    // From 10.0 to 10.5 in 1000 ms is 0.5 per second, so 500 ms later the depth is 10.5 + 0.25.
    EXPECT_DOUBLE_EQ(depth, 10.75);
    EXPECT_EQ(quality, DepthSounder::kGood);

    reading("$SDDPT,11.0,0.5", 11.0); // the same tick as the one before
    reading("$SDDPT,12.0,0.5", 12.0);
    services.clock.Advance(400);
    sounder.GetDepth(depth, status, quality);
    EXPECT_EQ(depth, 12.0) << "equal ticks give the last reading";

    // With the 400 ms before, the reading is now 400 ms past the limit; the limit itself is not
    // tried.
    services.clock.Advance(DepthSounder::kMaximumAgeMs);
    sounder.GetDepth(depth, status, quality);
    EXPECT_EQ(quality, DepthSounder::kNoDepth) << "a reading this old is no depth";
    sounder.Close();
    EXPECT_EQ(sounder.IsRunning(), 0);
}

TEST_F(SounderTest, ASilentSounderDoesNotStartAndHasNoDepth) {
    EXPECT_EQ(sounder.Start(kPort, 9600, 8, 1, 0, CString(), CString(), CString()), 0);
    EXPECT_EQ(sounder.IsRunning(), 0);
    double depth = 0;
    CString status;
    int quality = -1;
    // The call answers 1 even with no sounder running, so a caller has to look at the quality to
    // learn that there is no depth.
    EXPECT_EQ(sounder.GetDepth(depth, status, quality), 1);
    EXPECT_EQ(quality, DepthSounder::kNoDepth);
    EXPECT_TRUE(status.IsEmpty());
}

} // namespace
