// The link, radio and L-band status screen on a driver whose field mask and published snapshot a
// test sets: which rows each kind and mask shows and in what order, the placeholder texts, the
// refresh that rewrites only changed cells, the transformation notice and the cleared mark, and
// the screen at both handheld sizes.
#include "program/gnss/screens/CGPSDlgLinkInfo.h"

#include "program/gnss/G2.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/program/gnss/G2TestSupport.h"
#include "tests/program/ui/ChooserTestSupport.h"
#include "tests/support/FakeReceiver.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class LinkDriver : public FakeReceiver {
public:
    using FakeReceiver::FakeReceiver;
    std::uint32_t GetLinkInfoFields() override { return mask; }
    // The comma expression counts the call and then returns 1, so each query reports success and
    // the test can see afterwards that it was made.
    int QueryBaseInfo() override { return ++baseQueries, 1; }
    int QueryLBandStatus() override { return ++lbandQueries, 1; }
    int QueryServiceStatus(int kind) override { return serviceKinds.push_back(kind), 1; }
    std::uint32_t mask = 0;
    int baseQueries = 0, lbandQueries = 0;
    std::vector<int> serviceKinds;
};

class LinkInfo : public ChooserTest {
protected:
    explicit LinkInfo(const Screen& s = kQuarterVga) : ChooserTest(s) {}
    // The raw pointer is taken before ownership moves to g2 and is valid only until DestroyDriver
    // in TearDown. Prompts are recorded and answered with 1, since an unanswered modal box would
    // block the test.
    void SetUp() override {
        ChooserTest::SetUp();
        auto d = std::make_unique<LinkDriver>(g2.Profiles().CurrentProfile(), 0x400001);
        driver = d.get();
        g2.AdoptDriver(std::move(d));
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) {
            boxes.push_back(static_cast<CPrompt&>(d).GetMessageText());
            d.EndDialog(1);
        });
    }
    void TearDown() override {
        g2.DestroyDriver();
        ChooserTest::TearDown();
    }
    // Starts from a fresh G2Data each time and replaces the whole working data, so a value the
    // caller does not set falls back to its default instead of keeping what was published before.
    void publish(const std::function<void(G2Data&)>& set = {}) {
        G2Data data;
        if (set) set(data);
        driver->WorkingData() = data;
        driver->PublishPosition(1, 0);
    }
    // Runs the screen for the kind, refreshed once after opening, then the script.
    void run(int kind, int transformation, const std::function<void(CGPSDlgLinkInfo&)>& script) {
        ModalResponders::AnswerDialogOfClass<CGPSDlgLinkInfo>([script](CDialog& d) {
            TestHarness::PumpUntilIdle();
            TestHarness::AdvanceClock(CGPSDlgLinkInfo::kFirstRefreshMs);
            TestHarness::PumpUntilIdle();
            script(static_cast<CGPSDlgLinkInfo&>(d));
            static_cast<CGPSDlgLinkInfo&>(d).OnOK();
        });
        CGPSDlgLinkInfo dialog(g2);
        EXPECT_EQ(dialog.DoModalForKind(kind, transformation), 1);
    }
    static std::vector<CString> captions(CGPSDlgLinkInfo& d) {
        std::vector<CString> out;
        for (int row = 0; row < d.GetGrid().GetRowCount(); ++row)
            out.push_back(d.GetGrid().GetItemText(row, 0));
        return out;
    }
    // Returns the value beside the first matching caption. The marker for a missing row differs
    // from an empty string, so a row with an empty value can be told from no row at all.
    static CString valueOf(CGPSDlgLinkInfo& d, const CString& caption) {
        for (int row = 0; row < d.GetGrid().GetRowCount(); ++row)
            if (d.GetGrid().GetItemText(row, 0) == caption) return d.GetGrid().GetItemText(row, 1);
        return L"<no row>";
    }
    static CString text(UINT id) { return CString(CLoadStr(id)); }

    // Declared before g2, so it is built earlier and destroyed later than the object that works
    // beside it.
    RecordingG2Services services;
    G2 g2;
    LinkDriver* driver = nullptr;
    std::vector<CString> boxes;
};

TEST_F(LinkInfo, TheRadioSectionShowsTheFirstLevelBeforeTheSecond) {
    // Each bit asks for a part of the grid; the order of the rows is the dialog's own and does not
    // follow the size of the bits.
    driver->mask = 0x1 | 0x4 | 0x4000 | 0x2000 | 0x800;
    publish([](G2Data& d) {
        d.correction.format = L"RTCM3";
        d.correction.age = 1.0;
        d.radio.frequency = 438125000.0;
        d.radio.level1 = -80;
        d.radio.level2 = -110;
    });
    run(7, 0, [&](CGPSDlgLinkInfo& d) {
        const std::vector<CString> expected = {text(26734), text(26735), text(26737), CString(L"Radio"),
                                               text(26733), text(26749), text(26750)};
        EXPECT_EQ(captions(d), expected);
        // Rows 5 and 6 are read by index, so this ties each level to its place as well as to its
        // value. The frequency is held in hertz: 438125000 is shown as 438.12500 MHz.
        EXPECT_EQ(d.GetGrid().GetItemText(5, 1), CString(L"-80 dBm"));
        EXPECT_EQ(d.GetGrid().GetItemText(6, 1), CString(L"-110 dBm"));
        EXPECT_EQ(valueOf(d, text(26733)), CString(L"438.12500 MHz"));
        EXPECT_EQ(valueOf(d, text(26735)), CString(L"RTCM3"));
    });
    EXPECT_GE(driver->baseQueries, 1);
}

struct MaskCase {
    const char* name;
    int kind;
    std::uint32_t mask;
    // The profile's transformation switch, not the argument given to the dialog, which stays 0 in
    // these cases.
    int transformation;
    // The caption ids expected, from top to bottom; an extra, missing or misplaced row fails the
    // comparison.
    std::vector<UINT> rows;
};

class LinkRows : public LinkInfo, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(LinkRows, FollowTheKindAndTheMask) {
    const MaskCase& c = GetParam();
    driver->mask = c.mask;
    g2.Profiles().CurrentProfile().rtcmTransformationEnable = c.transformation;
    // Each case gets the same valid reference position, so a missing position row comes from the
    // kind or the mask and not from the data.
    publish([](G2Data& d) { d.correction.referencePosition = {34.5, -117.5, 250.0}; });
    run(c.kind, 0, [&](CGPSDlgLinkInfo& d) {
        std::vector<CString> expected;
        for (UINT id : c.rows)
            expected.push_back(text(id));
        EXPECT_EQ(captions(d), expected);
    });
}

// With the same mask, kind 16 drops the three position rows 26742 to 26744 that kind 7 shows. A
// mask of 0 leaves the grid empty even with the transformation switched on, while mask 0x1 shows
// its two rows followed by the six of the transformation.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkRows,
    ::testing::Values(
        MaskCase{"ReferencePosition", 7, 0x20 | 0x40, 0, {26740, 26741, 26742, 26743, 26744}},
        MaskCase{"KindSixteenWithoutPosition", 16, 0x20 | 0x40, 0, {26740, 26741}},
        MaskCase{"MaskZeroWithTransformation", 7, 0, 1, {}},
        MaskCase{"TransformationBlock", 7, 0x1, 1, {26734, 26735, 16135, 16177, 16648, 16649, 16650, 16651}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkInfo, MissingValuesShowThePlaceholderAndKnownOnesTheirValue) {
    driver->mask = 0x4 | 0x20 | 0x40;
    // A negative age means that none is known. The station id and the reference position are left
    // at their defaults, which count as missing too.
    publish([](G2Data& d) { d.correction.age = -1.0; });
    run(7, 0, [&](CGPSDlgLinkInfo& d) {
        EXPECT_EQ(valueOf(d, text(26737)), text(26745)) << "no age";
        EXPECT_EQ(valueOf(d, text(26741)), text(26745)) << "no station id";
        EXPECT_EQ(valueOf(d, text(26742)), text(26745)) << "position all zero";
    });
    // An age of exactly 0 is a real value and must be formatted, not replaced by the placeholder.
    publish([](G2Data& d) { d.correction.age = 0.0; });
    run(7, 0, [&](CGPSDlgLinkInfo& d) {
        EXPECT_EQ(valueOf(d, text(26737)), FormatText(text(26747).GetString(), 0.0));
    });
}

TEST_F(LinkInfo, AnLBandFrequencyOfZeroIsAuto) {
    // The field mask stays 0 in this test, yet the row appears: the rows of this kind do not
    // depend on the mask.
    publish([](G2Data& d) { d.lband.frequency = 0; });
    run(CGPSDlgLinkInfo::kOmniStar, 0, [&](CGPSDlgLinkInfo& d) {
        EXPECT_EQ(d.GetTitle(), CString(L"OmniSTAR Status"));
        EXPECT_EQ(valueOf(d, text(26756)), CString(L"Auto"));
    });
    EXPECT_GE(driver->lbandQueries, 1);
}

TEST_F(LinkInfo, TheSolvaneLicenceDateOfNoFixIsMissing) {
    publish([](G2Data& d) {
        // NoTime is the date of a fix that has none, so it must show the placeholder and not a
        // formatted date. The end date beside it shows that a real one is printed as year, month
        // and day.
        d.lband.licenceStart = G2DataPosition::NoTime();
        d.lband.licenceEnd = COleDateTime(2027, 3, 31, 0, 0, 0);
    });
    run(CGPSDlgLinkInfo::kSolvane, 0, [&](CGPSDlgLinkInfo& d) {
        EXPECT_EQ(valueOf(d, text(35579)), text(26745));
        EXPECT_EQ(valueOf(d, text(35546)), CString(L"2027-03-31"));
    });
    EXPECT_EQ(driver->serviceKinds.front(), 6);
}

TEST_F(LinkInfo, TheHighPrecisionRowWithoutAValueStaysEmpty) {
    g2.Profiles().CurrentProfile().omniSTARMode = 4;
    publish([](G2Data& d) {
        d.lband.serviceNumber[0] = 11;
        d.lband.serviceNumber[1] = 22;
        d.lband.serviceNumber[2] = 33;
    });
    run(CGPSDlgLinkInfo::kOmniStar, 0, [&](CGPSDlgLinkInfo& d) {
        EXPECT_EQ(valueOf(d, text(26774)), CString(L"11"));
        EXPECT_EQ(valueOf(d, text(26776)), CString(L"33"));
        // An empty result also proves that the row exists, since valueOf would otherwise return
        // its marker text.
        EXPECT_TRUE(valueOf(d, text(26777)).IsEmpty());
    });
}

TEST_F(LinkInfo, UnchangedCellsAreNotRewritten) {
    driver->mask = 0x1 | 0x4;
    publish([](G2Data& d) {
        d.correction.format = L"CMR+";
        d.correction.age = 2.0;
    });
    run(7, 0, [&](CGPSDlgLinkInfo& d) {
        // Taken after the opening refresh, whose writes would otherwise be counted as changes.
        const int first = d.GetCellWrites();
        TestHarness::AdvanceClock(CGPSDlgLinkInfo::kRefreshMs);
        TestHarness::PumpUntilIdle();
        EXPECT_EQ(d.GetCellWrites(), first) << "nothing changed";
        publish([](G2Data& s) {
            // The format has to be given again because publish starts from empty data; without it
            // the format cell would change too and the count would rise by more than one.
            s.correction.format = L"CMR+";
            s.correction.age = 3.0;
        });
        TestHarness::AdvanceClock(CGPSDlgLinkInfo::kRefreshMs);
        TestHarness::PumpUntilIdle();
        EXPECT_EQ(d.GetCellWrites(), first + 1) << "only the age";
    });
}

TEST_F(LinkInfo, NoDataLeavesTheGridEmptyUntilDataComes) {
    driver->mask = 0x1;
    // Data marked invalid builds no rows at all. Once valid data is published, the next refresh
    // builds the two rows of mask 0x1 without the screen being opened again.
    publish([](G2Data& d) { d.valid = 0; });
    run(7, 0, [&](CGPSDlgLinkInfo& d) {
        EXPECT_EQ(d.GetGrid().GetRowCount(), 0);
        publish();
        TestHarness::AdvanceClock(CGPSDlgLinkInfo::kRefreshMs);
        TestHarness::PumpUntilIdle();
        EXPECT_EQ(d.GetGrid().GetRowCount(), 2);
    });
}

TEST_F(LinkInfo, TheTransformationFlagTellsFirstAndClearsTheFailureMarkAtTheEnd) {
    publish();
    // The notice is already in the list when the script runs, so it was shown before or during
    // opening. The failure mark is read only after the dialog has closed.
    run(7, 1, [&](CGPSDlgLinkInfo&) {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], text(16647));
    });
    EXPECT_EQ(g2.IsGridErrorShown(), 0);
}

class LinkInfoShot : public LinkInfo, public ::testing::WithParamInterface<Screen> {
protected:
    // googletest sets the parameter before it builds the fixture, so the screen size can be passed
    // on to the base constructor here.
    LinkInfoShot() : LinkInfo(GetParam()) {}
};

TEST_P(LinkInfoShot, TheLinkStatus) {
    // The first two groups together are 0x1FF, the nine lowest bits; the other three add the radio
    // rows.
    driver->mask = 0x1F | 0x1E0 | 0x800 | 0x4000 | 0x2000;
    publish([](G2Data& d) {
        d.correction.format = L"RTCM3";
        d.correction.age = 1.0;
        d.correction.messagesReceived = 1234;
        d.correction.linkQuality = 97;
        d.correction.linkStatus = L"Receiving";
        d.correction.stationId = L"0042";
        d.correction.referencePosition = {34.5, -117.5, 250.0};
        d.correction.referenceAntenna = L"BASE NORTH";
        d.correction.baselineLength = 1234.5;
        d.radio.frequency = 438125000.0;
        d.radio.level1 = -80;
        d.radio.level2 = -110;
    });
    bool saved = false;
    // Each caption with its value as the status grid formats it.
    const std::pair<UINT, const wchar_t*> rows[] = {
        {26735, L"RTCM3"},         {26736, L"1234"},    {26738, L"97%"},
        {26739, L"Receiving"},     {26741, L"0042"},    {26710, L"BASE NORTH"},
        {26733, L"438.12500 MHz"}, {26749, L"-80 dBm"}, {26750, L"-110 dBm"},
    };
    run(7, 0, [&](CGPSDlgLinkInfo& d) {
        // Forces the pending painting so that the picture shows the filled grid.
        d.UpdateWindow();
        TestHarness::PumpUntilIdle();
        saved = harness.SavePng(ShotPath("gnss-link-status"));
        for (const auto& [caption, value] : rows)
            EXPECT_EQ(valueOf(d, text(caption)), CString(value)) << caption;
        EXPECT_TRUE(d.GetGrid().IsWindowVisible());
    });
    EXPECT_TRUE(saved);
}

INSTANTIATE_TEST_SUITE_P(Screens, LinkInfoShot, ::testing::ValuesIn(kScreens));

} // namespace
