// The stake line dialog: its line captions, the two modes, the station and offset steps and the
// increments it keeps in the stake manager, and what Stake hands to the main frame.
#include "StakeTestSupport.h"
#include "platform/resources/ResourceLibrary.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/stakeout/CStkLineDlg.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"
#include "tests/support/Screens.h"

#include <cmath>
#include <deque>

namespace {

// A figure over nodes of the given types: node i stands at (e, n) with elevation 10 * i.
class Figure {
public:
    struct Node {
        const wchar_t* id;
        double e, n;
        short type;
        short kind;
    };
    // The header's group 4 and description kerb are what the captions below show. Numbers and
    // heights start apart: the first node gets elevation 0 and number 1, the second 10 and 2,
    // because the counter rises between the two uses. Without nodes the header has a null first
    // node and a count of 0.
    explicit Figure(std::initializer_list<Node> nodes, short figType = 0) {
        header.figType = figType;
        header.grpNum = 4;
        header.desc = L"kerb";
        SegmentPnt* previous = nullptr;
        int number = 0;
        for (const Node& n : nodes) {
            // A deque keeps its elements in place when it grows at the end, so the pointers
            // between the nodes stay valid. A vector could move the nodes and break the chain.
            SegmentPnt& node = nodes_.emplace_back();
            node.pnt.idTxt = n.id;
            node.pnt.SetCoords(n.e, n.n, 10.0 * number);
            node.nodeType = n.type;
            node.segKind = n.kind;
            node.nodeNum = short(++number);
            node.owner = &header;
            node.prev = previous;
            if (previous) previous->next = &node;
            previous = &node;
        }
        header.firstNode = nodes_.empty() ? nullptr : &nodes_.front();
        header.nodeCount = number;
    }
    Figure(const Figure&) = delete; // the header points into the nodes
    Figure& operator=(const Figure&) = delete;
    FigInfo header;

private:
    std::deque<SegmentPnt> nodes_;
};

constexpr short kStraightNode = SegmentPnt::kStraight;

} // namespace

class StakeLineTest : public StakeTest {
protected:
    void SetUp() override {
        StakeTest::SetUp();
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
    }
    // Shown as the stake manager shows it, on the line.
    CStkLineDlg& open(FigInfo* line) {
        // Passing 1 with a null line starts the line-selection tool. These are expectations
        // because a fatal assertion can only stand in a function that returns void.
        EXPECT_EQ(stake.StakeLine(line, 1), 1);
        CStkLineDlg* dialog = stake.GetStakeLineDlg();
        EXPECT_NE(dialog, nullptr);
        TestHarness::PumpUntilIdle();
        return *dialog;
    }
    // Only the text changes here. The value is taken over when the test calls the field's
    // KillFocus handler.
    static void typeInto(CStkLineDlg& dialog, UINT field, const wchar_t* text) {
        dialog.SetDlgItemText(int(field), text);
    }
    static void tap(CStkLineDlg& dialog, UINT id) {
        TestHarness::Tap(&dialog, int(id));
        TestHarness::PumpUntilIdle();
    }
    static bool stakeEnabled(CStkLineDlg& dialog) {
        return dialog.GetFooterButton(IDOK)->IsWindowEnabled() != 0;
    }

    // A right angle: 30 m north, then 40 m east.
    Figure corner{{{L"A", 100, 200, kStraightNode, 0},
                   {L"B", 100, 230, kStraightNode, 0},
                   {L"C", 140, 230, kStraightNode, 0}}};
};

TEST_F(StakeLineTest, LineCaptionsByFigureTypeAndSegment) {
    using Nodes = std::initializer_list<Figure::Node>;
    constexpr short kArc = SegmentPnt::kArcCentreShort, kLongArc = SegmentPnt::kArcCentreLong,
                    kThrough = SegmentPnt::kPointOnArc, kSmooth = SegmentPnt::kSmooth;
    const Figure::Node one{L"1", 0, 0, kStraightNode, 0};
    // For figure type 6 the second node's kind picks the word: 2 is an arc, 1 a polyline and 7 a
    // plain line. The first node has kind 0 throughout, so the kind belongs to the node a segment
    // ends at. Type 7 gets the bare word. Type 0 lists the ids of the first segment, with a third
    // where an arc or curve has one, and a suffix from the second node's type; a smooth node adds
    // none.
    struct Case {
        Nodes nodes;
        short figType;
        const wchar_t* caption;
    };
    const Case cases[] = {
        {{one, {L"2", 0, 5, kStraightNode, 2}}, 6, L"Drawing arc kerb"},
        {{one, {L"2", 0, 5, kStraightNode, 1}}, 6, L"Drawing polyline kerb"},
        {{one, {L"2", 0, 5, kStraightNode, 7}}, 6, L"Drawing line kerb"},
        {{one}, 6, L"Drawing line kerb"}, // one node: a plain line
        {{one, {L"2", 0, 5, kStraightNode, 0}}, 7, L"Figure"},
        {{one, {L"2", 0, 5, kThrough, 0}, {L"3", 5, 5, kStraightNode, 0}}, 0, L"Figure:4: 1 - 2 - 3 (curve)"},
        {{one, {L"2", 0, 5, kThrough, 0}}, 0, L"Figure:4: 1 - 2 (curve)"},
        {{one, {L"2", 0, 5, kArc, 0}, {L"3", 5, 5, kStraightNode, 0}}, 0, L"Figure:4: 1 - 2 - 3 (arc)"},
        {{one, {L"2", 0, 5, kLongArc, 0}}, 0, L"Figure:4: 1 - 2 (arc)"},
        {{one, {L"2", 0, 5, kSmooth, 0}}, 0, L"Figure:4: 1 - 2"},
        {{one}, 0, L"Figure:4: 1"},
    };
    for (const Case& c : cases) {
        const Figure figure(c.nodes, c.figType);
        EXPECT_EQ(CStkLineDlg::GetLineCaption(&figure.header), c.caption);
    }
    EXPECT_EQ(CStkLineDlg::GetLineCaption(nullptr), L"");
}

// One dialog object serves both the request and the return of the picked line, so the mode set
// while it is hidden is still there afterwards.
TEST_F(StakeLineTest, TheMenuPicksALineAndThePickedLineComesBackInThePreviousMode) {
    CStkLineDlg& dialog = open(nullptr);
    EXPECT_FALSE(dialog.IsWindowVisible()) << "only long enough to start the line-selection tool";
    ASSERT_EQ(services.lineRequesters.size(), 1u);
    EXPECT_EQ(services.lineRequesters[0], static_cast<Object*>(&dialog));
    dialog.Mode = CStkLineDlg::kModeWholeLineCode;

    // The tool hands the line back without asking for another pick.
    ASSERT_EQ(stake.StakeLine(&corner.header, 0), 1);
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_EQ(dialog.GetLine(), &corner.header);
    EXPECT_EQ(dialog.Mode, CStkLineDlg::kModeWholeLineCode);
    EXPECT_EQ(services.lineRequesters.size(), 1u);
    CString caption;
    dialog.GetDlgItemText(CStkLineDlg::kLineCaption, caption);
    // Only the first segment is named, so node C of the corner does not appear.
    EXPECT_EQ(caption, L"Figure:4: A - B");
    EXPECT_TRUE(dialog.GetDlgItem(CStkLineDlg::kPickLine)->IsWindowVisible());
    EXPECT_FALSE(dialog.GetDlgItem(CStkLineDlg::kStation)->IsWindowVisible());
    // The whole-line group stands where the station group starts.
    CRect pick, label;
    dialog.GetDlgItem(CStkLineDlg::kFirstLineLabel)->GetWindowRect(&pick);
    dialog.GetDlgItem(CStkLineDlg::kFirstStationLabel)->GetWindowRect(&label);
    EXPECT_EQ(pick.TopLeft(), label.TopLeft());

    // Without a ready instrument nothing opens.
    services.connected = 0;
    EXPECT_NE(stake.StakeLine(&corner.header, 0), 1);
}

TEST_F(StakeLineTest, WithoutALineStakeIsOffAndDoesNothing) {
    CStkLineDlg& dialog = open(&corner.header);
    EXPECT_TRUE(stakeEnabled(dialog));
    dialog.Start(nullptr, 0);
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_FALSE(stakeEnabled(dialog));
    dialog.OnModeWholeLine();
    CString caption;
    dialog.GetDlgItemText(CStkLineDlg::kLineCaption, caption);
    EXPECT_EQ(caption, CString(CLoadStr(22718)));
    // OnOK is called directly, past the disabled button, so the handler itself has to refuse a
    // missing line, in each of the two modes. The dialog stays open because nothing was started.
    dialog.OnOK();
    dialog.OnModeStationOffset();
    dialog.OnOK();
    EXPECT_TRUE(services.started.empty());
    EXPECT_TRUE(dialog.IsWindowVisible());
}

TEST_F(StakeLineTest, StationsOffsetsAndTheirSteps) {
    // Set before the dialog opens, since it takes the increments from the manager when it starts.
    stake.SetStationInterval(5.0);
    stake.SetOffsetInterval(0.5);
    CStkLineDlg& dialog = open(&corner.header);
    EXPECT_DOUBLE_EQ(dialog.StationInterval, 5.0);

    typeInto(dialog, CStkLineDlg::kStartStation, L"100");
    dialog.OnStartStationKillFocus();
    EXPECT_DOUBLE_EQ(dialog.StartStation, 100.0);
    EXPECT_DOUBLE_EQ(dialog.Station, 100.0) << "a new start station moves the station to it";
    // The step buttons answer taps.
    tap(dialog, CStkLineDlg::kStationForward);
    tap(dialog, CStkLineDlg::kStationForward);
    tap(dialog, CStkLineDlg::kStationBack);
    // Two steps forward and one back: 100 + 5 + 5 - 5 = 105.
    EXPECT_DOUBLE_EQ(dialog.Station, 105.0);
    typeInto(dialog, CStkLineDlg::kStartStation, L"100");
    dialog.OnStartStationKillFocus();
    EXPECT_DOUBLE_EQ(dialog.Station, 105.0) << "the same start station again leaves the station";

    tap(dialog, CStkLineDlg::kOffsetMinus);
    tap(dialog, CStkLineDlg::kOffsetMinus);
    tap(dialog, CStkLineDlg::kOffsetPlus);
    // 0 - 0.5 - 0.5 + 0.5 = -0.5: the offset may go below zero, which is left of the line.
    EXPECT_DOUBLE_EQ(dialog.Offset, -0.5);
    typeInto(dialog, CStkLineDlg::kOffset, L"2.25");
    dialog.OnOffsetKillFocus();
    EXPECT_DOUBLE_EQ(dialog.Offset, 2.25);

    // Switching modes keeps what was set.
    tap(dialog, CStkLineDlg::kModeWholeLine);
    EXPECT_FALSE(dialog.GetDlgItem(CStkLineDlg::kStation)->IsWindowVisible());
    tap(dialog, CStkLineDlg::kModeStationOffset);
    EXPECT_EQ(dialog.Mode, CStkLineDlg::kModeStationOffsetCode);
    EXPECT_DOUBLE_EQ(dialog.Station, 105.0);
    EXPECT_DOUBLE_EQ(dialog.Offset, 2.25);
    EXPECT_EQ(dialog.GetLine(), &corner.header);
    CString text;
    dialog.GetDlgItemText(CStkLineDlg::kStation, text);
    EXPECT_EQ(text, L"0+105.000"); // the project keeps 1000 units a station
}

TEST_F(StakeLineTest, AnIncrementIsSavedOnlyWhenItChanges) {
    CStkLineDlg& dialog = open(&corner.header);
    // 10 and 1 are the increments the manager already has, so leaving the fields saves nothing.
    // Further down each changed field saves once, hence the count of 2.
    typeInto(dialog, CStkLineDlg::kStationInterval, L"10");
    dialog.OnStationIntervalKillFocus();
    typeInto(dialog, CStkLineDlg::kOffsetInterval, L"1");
    dialog.OnOffsetIntervalKillFocus();
    EXPECT_EQ(services.settingsSaved, 0);

    typeInto(dialog, CStkLineDlg::kStationInterval, L"20");
    dialog.OnStationIntervalKillFocus();
    typeInto(dialog, CStkLineDlg::kOffsetInterval, L"0.25");
    dialog.OnOffsetIntervalKillFocus();
    EXPECT_EQ(services.settingsSaved, 2);
    EXPECT_DOUBLE_EQ(stake.GetStationInterval(), 20.0);
    EXPECT_DOUBLE_EQ(stake.GetOffsetInterval(), 0.25);

    // The next start takes the manager's increments again.
    stake.SetStationInterval(7.0);
    dialog.Start(&corner.header, 0);
    EXPECT_DOUBLE_EQ(dialog.StationInterval, 7.0);
}

TEST_F(StakeLineTest, StakeByStationAndOffsetOnTheWorkAlignment) {
    struct Case {
        double station, offset;
        double e, n;
    };
    // Start station 50: 50 is node A, 70 lies on the first leg, 90 on the second; 130 is beyond
    // the end, taken on the last leg's extension. Offsets are right of the direction of travel.
    const Case cases[] = {{50, 0, 100, 200}, {70, 2, 102, 220}, {90, -1, 110, 231}, {130, 0, 150, 230}};
    CStkLineDlg& dialog = open(&corner.header);
    dialog.StartStation = 50.0;
    // The corner's legs are 30 and 40 long. Station 70 is 20 along, at (100, 220), and 2 to the
    // right of north is east, giving (102, 220). Station 90 is 40 along, 10 into the second leg at
    // (110, 230), and -1 is left of east, so north: (110, 231). Station 130 is 80 along, 10 past
    // the end, at (150, 230).
    for (const Case& c : cases) {
        services.started.clear();
        // The previous OnOK hid the dialog, so it is shown again for each case.
        dialog.ShowModeless(1);
        dialog.Station = c.station;
        dialog.Offset = c.offset;
        dialog.UpdateDisplay();
        dialog.OnOK();
        ASSERT_EQ(services.started, std::vector<std::string>{"line point"}) << c.station;
        EXPECT_FALSE(dialog.IsWindowVisible());
        EXPECT_NEAR(services.linePoint.east, c.e, 1e-6) << c.station;
        EXPECT_NEAR(services.linePoint.north, c.n, 1e-6) << c.station;
        EXPECT_DOUBLE_EQ(services.lineStation, c.station);
        EXPECT_DOUBLE_EQ(services.lineOffset, c.offset);
        // The bar's alignment gives the same point at that station and offset.
        AlignmentQV* alignment = services.lineAlignment;
        // The main frame receives the dialog's own work alignment, not a copy, so the pointer is
        // good only as long as the dialog keeps that alignment.
        ASSERT_EQ(alignment, dialog.GetWorkAlignment());
        Pnt check;
        ASSERT_EQ(alignment->StationOffsetToPoint(c.station, c.offset, &check), 1);
        EXPECT_NEAR(check.east, c.e, 1e-6) << c.station;
        EXPECT_NEAR(check.north, c.n, 1e-6) << c.station;
    }
    // 30 for the first leg plus 40 for the second; the station beyond the end did not lengthen the
    // line.
    EXPECT_NEAR(services.lineAlignment->GetLength(), 70.0, 1e-9);
}

TEST_F(StakeLineTest, StakeTheWholeLine) {
    CStkLineDlg& dialog = open(&corner.header);
    dialog.StartStation = 1000.0;
    dialog.OnModeWholeLine();
    EXPECT_TRUE(stakeEnabled(dialog));
    dialog.OnOK();
    ASSERT_EQ(services.started, std::vector<std::string>{"line"});
    AlignmentQV* alignment = services.lineAlignment;
    ASSERT_NE(alignment, nullptr);
    EXPECT_NEAR(alignment->GetLength(), 70.0, 1e-9);
    EXPECT_DOUBLE_EQ(alignment->getStaStart(), 1000.0);
    Pnt end;
    // The start station shifts the whole alignment: the far end is 1000 + 70, which is node C at
    // (140, 230).
    ASSERT_EQ(alignment->StationOffsetToPoint(1070.0, 0.0, &end), 1);
    EXPECT_NEAR(end.east, 140.0, 1e-6);
    EXPECT_NEAR(end.north, 230.0, 1e-6);

    // The next Stake builds the alignment afresh.
    dialog.ShowModeless(1);
    // The local pointer alignment belongs to the earlier Stake, so the check below fetches the
    // pointer from services again.
    dialog.OnOK();
    EXPECT_EQ(services.lineAlignment, dialog.GetWorkAlignment());
}

namespace {

// Reports a landscape screen so that the dialog takes its wide template.
class LandscapeApp : public StakeTestApp {
public:
    int IsLandscape() override { return 1; }
};

} // namespace

// The wide template on the landscape screen, in both modes, with every control inside the dialog.
TEST(StakeLineScreen, TheWideTemplateInBothModes) {
    // A plain test instead of the fixture, because it needs its own screen size and application.
    // The dialog is declared last of the objects it works with, so it goes first at the end, while
    // the line, manager and application still exist.
    TestHarness harness{320, 240};
    ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
    LandscapeApp app;
    StkManager manager;
    Figure line{{{L"A", 0, 0, kStraightNode, 0}, {L"B", 0, 30, kStraightNode, 0}}};
    CStkLineDlg dialog(manager);
    ASSERT_EQ(dialog.ShowModeless(1), 1);
    dialog.Start(&line.header, 0);
    TestHarness::PumpUntilIdle();
    CRect client;
    // This is the whole window in screen coordinates, the same system as the controls' rectangles
    // below, so the edges can be compared directly.
    dialog.GetWindowRect(&client);
    for (int mode : {CStkLineDlg::kModeStationOffsetCode, CStkLineDlg::kModeWholeLineCode}) {
        dialog.Mode = mode;
        dialog.UpdateDisplay();
        TestHarness::PumpUntilIdle();
        EXPECT_TRUE(harness.SavePng(ShotPath(mode == 1 ? "stake-line-station" : "stake-line-whole",
                                             Screen{320, 240, 96, "320x240"})));
        for (UINT id : {CStkLineDlg::kOffsetPlus, CStkLineDlg::kOffsetInterval, CStkLineDlg::kPickLine}) {
            CRect r;
            dialog.GetDlgItem(int(id))->GetWindowRect(&r);
            // Only the right and bottom edges are tested, the sides where a layout too large for
            // the small screen would run over.
            EXPECT_TRUE(r.right <= client.right && r.bottom <= client.bottom) << id;
        }
    }
    dialog.DestroyModeless();
}

TEST_F(StakeLineTest, AnArcKeepsItsStationsOnTheWorkAlignment) {
    // A quarter circle of radius 10 about (0, 10) from (0, 0) to (10, 10), then 5 m east.
    Figure arc{{{L"A", 0, 0, kStraightNode, 0},
                {L"C", 0, 10, SegmentPnt::kArcCentreShort, 0},
                {L"B", 10, 10, kStraightNode, 0},
                {L"D", 15, 10, kStraightNode, 0}}};
    CStkLineDlg& dialog = open(&arc.header);
    dialog.StartStation = 20.0;
    // A quarter circle of radius 10 is 15.708 long. The first station is 20 + 7.854, the middle of
    // the arc; the second is 20 + 17.708, 2 along the straight piece. No fixed coordinates are
    // given: the point handed to the main frame must match what the alignment yields for the same
    // station and offset.
    const double quarter = 10.0 * std::acos(-1.0) / 2.0;
    for (double along : {quarter / 2.0, quarter + 2.0}) {
        dialog.ShowModeless(1);
        dialog.Station = 20.0 + along;
        dialog.Offset = 1.0;
        dialog.OnOK();
        ASSERT_NE(services.lineAlignment, nullptr);
        Pnt check;
        ASSERT_EQ(services.lineAlignment->StationOffsetToPoint(dialog.Station, 1.0, &check), 1);
        EXPECT_NEAR(check.east, services.linePoint.east, 1e-6) << along;
        EXPECT_NEAR(check.north, services.linePoint.north, 1e-6) << along;
    }
    // 15.708 plus the last 5 makes 20.708. The centre node C shapes the arc but adds no length of
    // its own.
    EXPECT_NEAR(services.lineAlignment->GetLength(), quarter + 5.0, 1e-6);
}
