#include "program/link/CDemoReplay.h"
#include "LinkTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

std::string zda(const char* time) {
    return std::string("$GPZDA,") + time + ",26,12,2026,00,00*00";
}

TEST(DemoReplay, ZdaLinesAndTheirTimes) {
    EXPECT_TRUE(CDemoReplay::IsZda("$GNZDA,1"));
    EXPECT_TRUE(CDemoReplay::IsZda("$GPZDAXYZ"));
    EXPECT_FALSE(CDemoReplay::IsZda("$GPZD"));
    EXPECT_FALSE(CDemoReplay::IsZda("$GPGGA,1"));
    EXPECT_EQ(CDemoReplay::ZdaSeconds(zda("123456.78")), 12 * 3600 + 34 * 60 + 56);
    EXPECT_EQ(CDemoReplay::ZdaSeconds("$GPZDA,,,"), 0);
    EXPECT_EQ(CDemoReplay::ZdaSeconds("$GPZDA,1e999,"), 0);
}

TEST(DemoReplay, GroupsWaitForTheirRecordedMoment) {
    CDemoReplay replay;
    CDemoReplay::Release r;
    replay.BeginPass();
    EXPECT_FALSE(replay.Feed("$GPGGA,before", 5000, r)) << "lines before the first ZDA are skipped";
    EXPECT_FALSE(replay.Feed(zda("100000.00"), 5000, r));
    EXPECT_FALSE(replay.Feed("$GPGGA,a", 5000, r));
    ASSERT_TRUE(replay.Feed(zda("100002.00"), 5000, r));
    EXPECT_EQ(r.waitMs, 0) << "the first group goes at once";
    EXPECT_EQ(r.lines, (std::vector<std::string>{zda("100000.00"), "$GPGGA,a"}));
    ASSERT_TRUE(replay.Feed(zda("100003.00"), 5000, r));
    EXPECT_EQ(r.waitMs, 2000) << "its time is 2 s after the first";
}

TEST(DemoReplay, MidnightCountsOnAndLongGroupsAreCut) {
    CDemoReplay replay;
    CDemoReplay::Release r;
    replay.BeginPass();
    replay.Feed(zda("235958.00"), 0, r);
    replay.Feed(zda("235959.50"), 0, r);
    ASSERT_TRUE(replay.Feed(zda("000000.00"), 0, r));
    EXPECT_EQ(r.waitMs, 1000);
    for (int i = 0; i < 20; ++i)
        replay.Feed("$GPGSV," + std::to_string(i), 0, r);
    ASSERT_TRUE(replay.Feed(zda("000001.00"), 0, r));
    EXPECT_EQ(r.waitMs, 2000) << "past midnight the wait goes on growing";
    ASSERT_EQ(r.lines.size(), 17u) << "the ZDA line and the first 16 others";
    EXPECT_EQ(r.lines[16], "$GPGSV,15");
}

class DemoLink : public ::testing::Test {
protected:
    void SetUp() override {
        path = fs::temp_directory_path() / ("demo-" + std::to_string(getpid()) + ".txt");
    }
    void TearDown() override {
        link.Close();
        fs::remove(path);
    }
    void write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    TestServices services;
    CGPSSerial link;
    fs::path path;
};

TEST_F(DemoLink, ReplaysLinesAtTheRecordingsRhythm) {
    std::string text = "$GPGSA,skipped\r\n";
    for (int s = 0; s < 4; ++s) {
        text += zda(("10000" + std::to_string(s) + ".00").c_str()) + "\r\n";
        for (int k = 0; k < 5; ++k)
            text += "$GPGSV," + std::to_string(s) + "," + std::to_string(k) + "\r\n";
    }
    text += zda("100004.00"); // a last line without a line end
    write(text);
    Consumer consumer(link, services.clock);
    const std::uint64_t start = services.clock.Now();
    ASSERT_EQ(link.OpenDemo(CString::FromUtf8(path.string()), 0), 1);
    ASSERT_TRUE(consumer.WaitFor(24));
    link.Close();
    const auto got = consumer.Messages();
    EXPECT_EQ(got[0].text, zda("100000.00"));
    EXPECT_EQ(got[1].text, "$GPGSV,0,0");
    const std::uint64_t first = got[0].at;
    EXPECT_EQ(first - start, 4000u) << "the replay begins after its opening pause";
    for (int g = 0; g < 4; ++g)
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(got[size_t(g * 6 + k)].at - first, std::uint64_t(g) * 1000) << g << k;
    for (const auto& m : got)
        EXPECT_EQ(m.text.find("skipped"), std::string::npos);
}

TEST_F(DemoLink, AFileWithoutZdaLinesStopsAtOnce) {
    write("$GPGGA,1\n$GPGGA,2\n");
    link.SetDataEvent([] {});
    ASSERT_EQ(link.OpenDemo(CString::FromUtf8(path.string()), 0), 1);
    EXPECT_EQ(link.OpenDemo(CString::FromUtf8(path.string()), 0), 0) << "one replay at a time";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(link.Close(), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(200));
}

TEST_F(DemoLink, MissingFileFails) {
    EXPECT_EQ(link.OpenDemo(L"/nonexistent/DemoNMEA.txt", 0), 0);
}

} // namespace
