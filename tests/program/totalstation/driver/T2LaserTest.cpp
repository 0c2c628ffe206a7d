// The laser rangefinders, the angle encoder, the three-word readers and the 2D Disto on a pty
// against simulators of the makers' serial formats: what each reading leaves in the driver and
// which "T2_Message" posts reach the waiting window; then the words the parsers refuse, fed
// directly.
#include "T2ReplyTestSupport.h"
#include "T2SimulatorFixture.h"
#include "platform/framework/CDialog.h"
#include "tests/support/LaserSimulators.h"

#include <chrono>
#include <thread>
#include <variant>

namespace {

constexpr double kFoot = 0.3048;

// A window that waits for laser readings, keeping the wParam of each post.
class ReadingWindow : public CDialog {
public:
    // The handler captures this window, so the object must stay where it was constructed for as
    // long as messages can arrive.
    ReadingWindow() {
        MapRegisteredMessage(L"T2_Message", [this](WPARAM kind, LPARAM) {
            posts.push_back(int(kind));
            return 0;
        });
    }
    std::vector<int> posts;
};

// Readings arrive on their own over the pty, so these tests wait for an effect instead of checking
// straight after sending. Posted messages need a pumped queue, values in the driver do not, hence
// the two waiting helpers.
class LaserLinkTest : public SimulatorFixture {
protected:
    // The window must really exist, because the driver is given its handle and posts to that.
    void SetUp() override { ASSERT_TRUE(TestHarness::CreateHost(listener)); }
    void TearDown() override {
        // Detached before the window is destroyed, so the driver does not keep a handle that has
        // become invalid.
        driver.SetLaserListener(nullptr);
        listener.DestroyWindow();
    }
    // Pumps until the window has that many posts or two seconds went by.
    bool waitForPosts(std::size_t count) {
        // Up to 200 rounds of 10 ms make the two seconds. Pumping inside the loop is essential,
        // since a post stays in the queue until it is dispatched.
        for (int i = 0; i < 200 && listener.posts.size() < count; ++i) {
            TestHarness::PumpUntilIdle();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // One more pump collects posts beyond the expected number, so a surplus fails the
        // comparison. With a count of 0 the loop is skipped and this is the pump that counts.
        TestHarness::PumpUntilIdle();
        return listener.posts.size() == count;
    }
    // Polls without pumping, so it suits conditions on the driver or simulator; a condition on
    // received posts would not come true here.
    template <class Condition> bool waitFor(Condition done) {
        for (int i = 0; i < 200 && !done(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return done();
    }

    ReadingWindow listener;
};

// One reading per row, each on a fresh connection to its simulator.
struct LaserCase {
    const char* what;
    std::uint32_t model;
    std::string sentence; // the Laser Technology body, or the three words
    std::vector<int> posts;
    // An unset laser distance, azimuth or horizontal angle means that the row does not check it.
    // An unset zenith or slope is checked: the driver must have left it unset.
    double laserDist = kUnset; // project unit (metres here)
    double azimuth = kUnset;
    double vz = kUnset;
    double slope = kUnset;
    double hz = kUnset;
};

TEST_F(LaserLinkTest, ReadingsOfTheRangefindersAndReaders) {
    const LaserCase cases[] = {
        {"encoder sentence",
         0x1000010,
         "$PLTIT,HV,12.5,F,45.0,D,2.0,D,12.51,F",
         {1, 0},
         12.5 * kFoot,
         45.0,
         88.0,
         3.813048},
        {"yards",
         0x1000010,
         "$PLTIT,HV,12.5,Y,45.0,D,2.0,D,12.51,F",
         {1, 0},
         37.5 * kFoot,
         45.0,
         88.0,
         3.813048},
        {"rangefinder", 0x1000004, "$PLTIT,HV,12.345,M,271.5,D,-1.0,D,12.4,M", {1, 0}, 12.345, 271.5},
        {"rangefinder without a distance", 0x1000004, "$PLTIT,HV,,,90.0,D,,,,", {1}, kUnset, 90.0},
        {"impulse", 0x1000002, "$PLTIT,HV,40.0,F", {0}, 40.0 * kFoot},
        {"three words", 0x40008, "12345 900000 1800000", {}, kUnset, kUnset, 90.0, 12.345, 180.0},
        {"geo-fennel", 0x80040001, "12345 893030 452015", {}, kUnset, kUnset, 89.508333333, 12.345, 45.3375},
    };
    for (const LaserCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets its own pty, and the port is pointed at it before connecting. It is
        // declared ahead of the simulator, which uses it and is therefore destroyed first.
        PtyPair link;
        CPortMap::SetDevicePath(kPort, link.SlavePath());
        // The simulator's type depends on the row and both need the link to be constructed, so the
        // variant starts empty and is filled in place.
        std::variant<std::monostate, LaserTechSimulator, ThreeWordSimulator> simulator;
        const bool words = c.sentence[0] != '$';
        if (words)
            simulator.emplace<ThreeWordSimulator>(link);
        else
            simulator.emplace<LaserTechSimulator>(link);
        ASSERT_EQ(connect(c.model), 1);
        // Values and posts are cleared after connecting and before the window is registered, so
        // what is checked below stems from this one reading.
        driver.GetValues() = T2Values();
        listener.posts.clear();
        driver.SetLaserListener(listener.m_hWnd);
        if (words) {
            std::get<ThreeWordSimulator>(simulator).SetReading(c.sentence);
            std::get<ThreeWordSimulator>(simulator).Press();
            // The three-word readers post nothing, so the arrival of the reading has to be seen in
            // the slope distance itself.
            ASSERT_TRUE(waitFor([&] { return driver.GetValues().m_slopeDist != kUnset; }));
        } else {
            std::get<LaserTechSimulator>(simulator).Fire(c.sentence);
        }
        EXPECT_TRUE(waitForPosts(c.posts.size()));
        EXPECT_EQ(listener.posts, c.posts);
        // Unset is a marker and is compared exactly; a tolerance is for real readings.
        auto near = [](double actual, double expected, const char* name) {
            if (expected == kUnset)
                EXPECT_EQ(actual, kUnset) << name;
            else
                EXPECT_NEAR(actual, expected, 1e-6) << name;
        };
        if (c.laserDist != kUnset) near(driver.GetLaserDist(), c.laserDist, "laser distance");
        if (c.azimuth != kUnset) near(driver.GetLaserAzimuth(), c.azimuth, "azimuth");
        near(driver.GetValues().m_vz, c.vz, "zenith");
        near(driver.GetValues().m_slopeDist, c.slope, "slope distance");
        if (c.hz != kUnset) near(driver.GetValues().m_hz, c.hz, "horizontal");
        // Closed by hand at the end of the row, while the simulator and the pty still exist.
        driver.Disconnect(1);
    }
}

TEST_F(LaserLinkTest, ConnectingNamesTheInstrument) {
    struct Case {
        std::uint32_t model;
        const wchar_t* id;
    };
    for (const Case& c :
         {Case{0x1000002, L"Impulse"}, Case{0x1000004, L"2.30"}, Case{0x1000010, L"TRUANGLE"}}) {
        PtyPair link;
        CPortMap::SetDevicePath(kPort, link.SlavePath());
        LaserTechSimulator simulator(link);
        ASSERT_EQ(connect(c.model), 1) << std::hex << c.model;
        EXPECT_EQ(driver.GetLaserId(), CString(c.id));
        driver.Disconnect(1);
    }
}

TEST_F(LaserLinkTest, EncoderAnglePollAndZero) {
    PtyPair link;
    CPortMap::SetDevicePath(kPort, link.SlavePath());
    LaserTechSimulator simulator(link);
    simulator.SetAngle(123.25);
    ASSERT_EQ(connect(0x1000010), 1);
    // The command waits for its answer, so the angle can be checked right after it returns.
    ASSERT_EQ(driver.SendCommand(driver.GetModel().cmdAnglePoll), 1);
    EXPECT_DOUBLE_EQ(driver.GetLaserAzimuth(), 123.25);
    EXPECT_DOUBLE_EQ(driver.GetValues().m_trackHz, 123.25);
    // This acknowledgement arrives without a request and sets both the horizontal angle and the
    // azimuth to zero, replacing the 123.25 that was polled.
    simulator.Peer().Send("#OK\r\n");
    ASSERT_TRUE(waitFor([&] { return driver.GetValues().m_hz == 0.0; }));
    EXPECT_EQ(driver.GetLaserAzimuth(), 0.0);
}

TEST_F(LaserLinkTest, DistoWordsAreConfirmedOnlyWhileAWindowWaits) {
    PtyPair link;
    CPortMap::SetDevicePath(kPort, link.SlavePath());
    DistoA6Simulator simulator(link);
    ASSERT_EQ(connect(0x20000002), 1);
    EXPECT_EQ(driver.GetLaserId(), CString(L"Disto"));

    // Unit digit 0 is millimetres, so 12345 is 12.345 m. The reading is stored even though no
    // window is registered.
    simulator.SendDistance('0', "00012345");
    ASSERT_TRUE(waitFor([&] { return driver.GetLaserDist() != kUnset; }));
    EXPECT_NEAR(driver.GetLaserDist(), 12.345, 1e-9);
    EXPECT_EQ(simulator.Confirmations(), 0) << "nobody waits: no confirmation";

    driver.SetLaserListener(listener.m_hWnd);
    // Unit digit 5 counts centimetres: 250 is 2.5 m.
    simulator.SendDistance('5', "00000250");
    ASSERT_TRUE(waitForPosts(1));
    EXPECT_NEAR(driver.GetLaserDist(), 2.5, 1e-9);
    simulator.SendDirection(15);
    // A direction word sets an azimuth and a direction index together, and it is announced with
    // post 1 instead of 0.
    ASSERT_TRUE(waitForPosts(2));
    EXPECT_EQ(listener.posts, (std::vector<int>{0, 1}));
    EXPECT_EQ(driver.GetLaserAzimuth(), 135.0);
    EXPECT_EQ(driver.GetLaserDirIndex(), 4);
    // Three words were sent but two confirmations are expected, one for each word that came while
    // the window was registered.
    EXPECT_TRUE(waitFor([&] { return simulator.Confirmations() == 2; }));
}

class LaserParserTest : public ReplyParserTest {};

// The digit before the sign sets both unit and scale: with 1, 1000 is 10.00 ft; with 2, 1200 is
// 120.0 inches; with 7, 100000 is 10.0000 ft. The last two rows pack fractions: 12016 is 120
// inches and 16/32, and 30608 is 3 feet, 6 inches and 8/32.
TEST_F(LaserParserTest, DistoUnitDigits) {
    select(0x20000002);
    struct Case {
        std::string word;
        double metres;
    } cases[] = {
        {"31..04+00012345", 12.345},
        {"31..06+00012345", 1.2345},
        {"31..08+00012345", 0.12345},
        {"31..01+00001000", 10.0 * kFoot},
        {"31..02+00001200", 10.0 * kFoot},
        {"31..07+00100000", 10.0 * kFoot},
        {"31..03+00012016", (120.5 / 12.0) * kFoot},      // 120 inches and 16/32
        {"31..09+00030608", (3.0 + 6.25 / 12.0) * kFoot}, // 3 feet 6 8/32 inches
    };
    for (const Case& c : cases) {
        driver.SetLaserListener(nullptr);
        // These words come unrequested, so the command is empty and the result is 0 even though
        // the distance is taken over. Success shows in the value, not in the return.
        EXPECT_EQ(parse("", c.word + "\r\n"), 0) << c.word;
        EXPECT_NEAR(driver.GetLaserDist(), c.metres, 1e-9) << c.word;
    }
}

// The rows cover a bad unit digit, a word that is too short, a letter among the digits, an unknown
// index, unknown units, a missing or non-numeric distance and a missing third word. The last row
// is readable, but the pending "M" means that it is not taken as a reading.
TEST_F(LaserParserTest, UnreadableWordsLeaveTheValues) {
    struct Case {
        std::uint32_t model;
        std::string command;
        std::string reply;
    } cases[] = {
        {0x20000002, "", "31..0x+00012345"},
        {0x20000002, "", "31..00+0001234"},
        {0x20000002, "", "31..00+0001234A"},
        {0x20000002, "", "50..00+00000099"},
        {0x1000004, "", "$PLTIT,HV,12.0,Q,45.0,X,1.0,D"},
        {0x1000004, "", "$PLTIT,HV,abc,M"},
        {0x1000002, "", "$PLTIT,HV,,F"},
        {0x40008, "", "12345 900000"},
        {0x40008, "", "12345 900000 abc"},
        {0x40008, "M\r\n", "12345 900000 1800000"},
    };
    for (const Case& c : cases) {
        select(c.model);
        driver.SetLaserListener(nullptr);
        const int answered = parse(c.command, c.reply + "\r\n");
        EXPECT_EQ(answered, 0) << c.reply;
        // The zero returned above proves little, as good Disto words return it too, so the unset
        // values are the real evidence.
        EXPECT_EQ(driver.GetLaserDist(), kUnset) << c.reply;
        EXPECT_EQ(driver.GetLaserDirIndex(), 0) << c.reply;
        EXPECT_EQ(values().m_slopeDist, kUnset) << c.reply;
    }
}

} // namespace
