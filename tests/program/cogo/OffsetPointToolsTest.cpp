// The offset tool bar (its kinds, stationing and parallel figures) and the point tool bar (its
// enabling, browsing, delete, edit and seed position) on a frame, with the services faked, the
// figures built in memory and a raw file in the device folder.
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/TestHarness.h"
#include "program/cogo/COffsetPointServices.h"
#include "program/cogo/COffsetToolbar.h"
#include "program/cogo/CPointTool.h"
#include "program/gnss/framework/G2Base.h"
#include "program/gnssdata/structProfileG2.h"
#include "program/points/CFigures.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/CoordGeomQV.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/Line.h"
#include "shared-library/model/SegmentPnt.h"
#include "tests/program/cogo/CogoToolsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The services as the bars' tests need them: the UI mode, a point table in order, stores that
// hand out ids 100, 101, …, and a receiver.
class FakeOffsetPoint : public COffsetPointServices {
public:
    // Registers the fake for exactly as long as it lives. Clearing the registration in the
    // destructor keeps a later test from reaching a destroyed object.
    FakeOffsetPoint() { Install(this); }
    ~FakeOffsetPoint() override { Install(nullptr); }

    int GetUIMode() override { return uiMode; }
    void SetPickReceiver(Object* receiver) override { pickReceiver = receiver; }
    void SetPrompt(const CString& text) override { prompt = text; }
    void EndOffsetTool(int backToMenu) override { offsetEnds.push_back(backToMenu); }
    void EndPointTool() override { ++pointToolEnds; }
    CFigures* GetFigures() override { return figures; }
    // The flags are recorded before the answer is looked at, so a cancelled edit leaves an entry
    // too. With editAnswer 0 the point is returned untouched; otherwise the editor callback plays
    // the user changing it.
    int EditPoint(Pnt& point, int flags) override {
        editFlags.push_back(flags);
        if (!editAnswer) return 0;
        editor(point);
        return 1;
    }
    // The id is written into the caller's point, which is how the caller learns it. The counter
    // does not move here: the next id changes only through SetNextPointId().
    int StoreNewPoint(Pnt& point, int role, int) override {
        point.idTxt = CString(std::to_wstring(nextId).c_str());
        stored.push_back(point);
        return 1;
    }
    CString GetNextPointId() override { return CString(std::to_wstring(nextId).c_str()); }
    // Takes the id just used and moves one past it, so "100" makes the next id 101. The id must
    // start with a number, because std::stoi throws otherwise.
    void SetNextPointId(const CString& id) override { nextId = std::stoi(id.utf8()) + 1; }
    int GetNextPoint(Pnt* point) override { return step(point, 1); }
    int GetPrevPoint(Pnt* point) override { return step(point, -1); }
    // Only the table shrinks; the project keeps its point. Once the id is gone step() can no
    // longer find it, so a neighbour has to be looked up before the delete.
    int DeletePoint(CgPoint* point) override {
        std::erase(table, point->getName());
        return 1;
    }
    CTDSRaw* GetRawFile() override { return raw; }
    int IsProjectPoint(const Object*) override { return 1; }
    // Counts the run and gives the prepared answer without changing the caller's point.
    int ChooseGeodeticPoint(CgPoint** point, const CString&) override {
        ++chooserRuns;
        return chooserAnswer;
    }
    int StationRole(const CgPoint* point) override { return point && point->getName() == occupied ? 1 : 0; }
    void ResetStationSetup() override { ++setupResets; }
    int OffersSeedPosition() override { return seedOffered; }
    G2Base* GetConnectedReceiver() override { return receiver; }

    // Moves the id one place along the table and touches nothing else in the point. An unknown id,
    // or a step past either end, returns 0 and leaves the id as it was: in {1, 2, 3}, "3" forward
    // gives index 3, which equals the size.
    int step(Pnt* point, int direction) {
        auto at = std::find(table.begin(), table.end(), point->idTxt);
        if (at == table.end()) return 0;
        // The index is signed so that stepping back from the first entry gives -1, which the range
        // check can catch; an unsigned one would wrap to a huge value.
        const long i = long(at - table.begin()) + direction;
        if (i < 0 || i >= long(table.size())) return 0;
        point->idTxt = table[size_t(i)];
        return 1;
    }

    // Starts in the offset bar's mode; a test of the point bar that depends on the mode has to
    // switch it first.
    int uiMode = COffsetToolbar::kUIMode;
    Object* pickReceiver = nullptr;
    CString prompt;
    // One entry per call, holding the backToMenu value, so a test can check both how often the
    // tool ended and in which way.
    std::vector<int> offsetEnds;
    int pointToolEnds = 0;
    CFigures* figures = nullptr;
    std::vector<int> editFlags;
    int editAnswer = 1;
    // Does nothing by default, so an accepted edit leaves the point unchanged until a test
    // supplies its own change.
    std::function<void(Pnt&)> editor = [](Pnt&) {};
    std::vector<Pnt> stored;
    int nextId = 100;
    // The order here is what "next" and "previous" mean to the bar; it is separate from the points
    // added to the project.
    std::vector<CString> table;
    CTDSRaw* raw = nullptr;
    int chooserRuns = 0, chooserAnswer = 1;
    CString occupied;
    int setupResets = 0;
    int seedOffered = 0;
    // Null stands for no receiver connected. The fake does not own it.
    G2Base* receiver = nullptr;
};

// A figure made in memory from vertices: (east, north, node type, id).
struct Vertex {
    double e, n;
    // As the cases below use it: 0 is an ordinary vertex, 1 the centre of an arc, and 3 a point
    // the arc passes through. An arc's ends are the vertices before and after that node.
    short type;
    const wchar_t* id;
};

// Owns the figure and its chain of vertices, while the bars only get the raw pointer. The tests
// therefore declare it before the bar, so that it is destroyed after the bar.
struct MemoryFigure {
    explicit MemoryFigure(const std::vector<Vertex>& vertices) : figure(CFigures::NewFigInfo()) {
        SegmentPnt* previous = nullptr;
        for (const Vertex& v : vertices) {
            Pnt p(v.e, v.n, 0.0);
            p.idTxt = v.id;
            // Each new vertex is given its predecessor, which is how the chain grows in the order
            // of the list.
            previous = CFigures::NewSegmentPnt(figure, p, v.type, previous);
            // Only the first vertex becomes the head; without the check each later one would
            // replace it and the start of the chain would be lost.
            if (!figure->firstNode) figure->firstNode = previous;
        }
    }
    ~MemoryFigure() {
        for (SegmentPnt* v = figure->firstNode; v;) {
            // The link is read before the vertex is deleted, as it is gone afterwards.
            SegmentPnt* next = v->next;
            delete v;
            v = next;
        }
        delete figure;
    }
    FigInfo* figure;
};

// Flattens a figure to (east, north) pairs, arc centres included. A null figure gives an empty
// list, so a missing copy shows up as a failed size check instead of a crash.
std::vector<std::pair<double, double>> places(const FigInfo* figure) {
    std::vector<std::pair<double, double>> out;
    for (const SegmentPnt* v = figure ? figure->firstNode : nullptr; v; v = v->next)
        out.emplace_back(v->pnt.east, v->pnt.north);
    return out;
}

class OffsetPointToolsTest : public CogoToolsTest {
protected:
    void SetUp() override {
        CogoToolsTest::SetUp();
        app.utility.SetPrecLen(3, 0);
        app.GetHiDpi()->InitScaling();
        // The raw file belongs to the base fixture. Handing it to the services makes the records a
        // bar writes readable through rawRecords().
        services.raw = &raw;
        ASSERT_TRUE(
            frame.CreateEx(0, nullptr, L"main", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr));
    }
    template <class Bar> void create(Bar& bar) {
        // A failed ASSERT in a helper ends only the helper, not the test that called it. The
        // template's id also serves as the bar's control id.
        ASSERT_TRUE(bar.Create(&frame, Bar::kTemplate, CBRS_BOTTOM | WS_VISIBLE, Bar::kTemplate));
        frame.RecalcLayout();
    }
    // Replaces the whole text in one go, so it counts as a single change of the field. The tests
    // read the bar's state directly afterwards.
    void type(CWnd& bar, UINT field, const wchar_t* text) { bar.SetDlgItemText(int(field), text); }
    void selectKind(COffsetToolbar& bar, int kind) {
        auto* box = static_cast<CComboEx*>(bar.GetDlgItem(int(COffsetToolbar::kKindBox)));
        // In Win32, setting a combo box's selection from code sends no change notification, so
        // ApplyKind() is called by hand to do what a user's choice would set off.
        box->SelectExact(kind);
        bar.ApplyKind();
    }
    int kindCount(COffsetToolbar& bar) {
        return int(bar.GetDlgItem(int(COffsetToolbar::kKindBox))->SendMessage(CB_GETCOUNT, 0, 0));
    }
    std::vector<std::string> rawRecords(const char* code) {
        std::vector<std::string> kept;
        for (const std::string& line : Lines("job.raw"))
            if (line.rfind(code, 0) == 0) kept.push_back(line);
        return kept;
    }

    // Declared before the frame and so destroyed after it: the services are still installed while
    // the frame window goes down.
    FakeOffsetPoint services;
    CFrameWnd frame;
};

// --- The offset tool bar: kinds and stationing ---------------------------------------------------

struct KindSwitchCase {
    // The reference line runs due north along east 0, so the point's east is its signed offset and
    // its north is its station.
    double east;
    int side;
    double offset;
};

// Switching kinds must not move the point. At east -2.5 the signed offset -2.5 becomes side left
// with 2.5, and the computed place is east -2.5 again. Zero has no sign to go by and must come out
// as right.
TEST_F(OffsetPointToolsTest, LeavingThePointKindTurnsTheSignedOffsetIntoASide) {
    MemoryFigure line({{0, 0, 0, L"A"}, {0, 100, 0, L"B"}});
    for (const KindSwitchCase& c : {KindSwitchCase{-2.5, COffsetToolbar::kSideLeft, 2.5},
                                    KindSwitchCase{0.0, COffsetToolbar::kSideRight, 0.0},
                                    KindSwitchCase{4.0, COffsetToolbar::kSideRight, 4.0}}) {
        COffsetToolbar bar;
        create(bar);
        CgPoint* point = project.Add(L"P", c.east, 40.0, 0.0);
        // Starting with a point opens the bar in the kind that computes station and offset from
        // it, so no kind has to be selected first.
        bar.Start(line.figure, nullptr, point);
        ASSERT_EQ(bar.GetKind(), COffsetToolbar::kPointToStation);
        EXPECT_EQ(TestHarness::Text(&bar, COffsetToolbar::kPointField), L"P");
        EXPECT_NEAR(bar.GetStation(), 40.0, 1e-9);
        EXPECT_NEAR(bar.GetOffset(), c.east, 1e-9) << "negative is left of the line's direction";
        EXPECT_EQ(kindCount(bar), 3) << "a figure offers the parallel figures";
        selectKind(bar, COffsetToolbar::kStationToPoint);
        EXPECT_EQ(bar.GetSide(), c.side) << c.east;
        EXPECT_NEAR(bar.GetOffset(), c.offset, 1e-9);
        // Side 0 is the left one here; the button has to agree with the stored side, not just the
        // number.
        EXPECT_EQ(TestHarness::CheckState(&bar, c.side == 0 ? COffsetToolbar::kLeft : COffsetToolbar::kRight),
                  1);
        ASSERT_EQ(bar.IsResultReady(), 1);
        EXPECT_NEAR(bar.GetOffsetPoint().east, c.east, 1e-9) << "the same place again";
        EXPECT_NEAR(bar.GetOffsetPoint().north, 40.0, 1e-9);
    }
}

// Both sides makes sense only where two copies can be made. A station and offset give a single
// point, so the choice has to collapse to one side when the kind changes.
TEST_F(OffsetPointToolsTest, BothSidesFallBackToLeftOutsideTheFigureKind) {
    MemoryFigure line({{0, 0, 0, L"A"}, {0, 100, 0, L"B"}});
    COffsetToolbar bar;
    create(bar);
    bar.Start(line.figure, nullptr, nullptr);
    selectKind(bar, COffsetToolbar::kOffsetFigure);
    bar.OnSide(COffsetToolbar::kSideBoth);
    ASSERT_EQ(bar.GetSide(), COffsetToolbar::kSideBoth);
    selectKind(bar, COffsetToolbar::kStationToPoint);
    bar.UpdateSideButtons();
    EXPECT_EQ(bar.GetSide(), COffsetToolbar::kSideLeft);
}

TEST_F(OffsetPointToolsTest, StationsCountFromTheStartStationTheUserGives) {
    AlignmentQV alignment;
    // The list is handed to the alignment through Add(), and the test does not delete it itself.
    auto* list = new CoordGeomQV(&alignment.CoordGeoms());
    alignment.CoordGeoms().Add(list);
    list->AddLine(Pnt(0, 0, 0), Pnt(0, 200, 0));
    alignment.setStaStart(1000.0);
    // The element carries a start station of its own, so it is set to match the alignment's 1000.
    static_cast<Line*>(alignment.GetElement(0))->setStaStart(1000.0);
    COffsetToolbar bar;
    create(bar);
    bar.Start(nullptr, &alignment, nullptr);
    EXPECT_EQ(kindCount(bar), 2) << "an alignment has no parallel figures";
    // With the user's start at 0, a typed 50 means 50 along the line: internally 1000 + (50 - 0) =
    // 1050. That lies at north 50 on a line that begins at north 0.
    type(bar, COffsetToolbar::kStartStationField, L"0");
    type(bar, COffsetToolbar::kStationField, L"50");
    type(bar, COffsetToolbar::kOffsetField, L"3");
    bar.OnSide(COffsetToolbar::kSideRight);
    ASSERT_EQ(bar.IsResultReady(), 1);
    EXPECT_NEAR(bar.GetLinePoint().north, 1050.0 - 1000.0 + 0.0, 1e-9) << "internal station 1050";
    EXPECT_NEAR(bar.GetOffsetPoint().east, 3.0, 1e-9);
    // The same place in the point kind shows the user's station again.
    CgPoint* point = project.Add(L"Q", 3.0, 50.0, 0.0);
    // Restarted on the same bar without typing the start station again. The expected 50, not 1050,
    // shows that the user's start of 0 still applies.
    bar.Start(nullptr, &alignment, point);
    ASSERT_EQ(bar.IsResultReady(), 1);
    EXPECT_NEAR(bar.GetStation(), 50.0, 1e-9);
    EXPECT_NEAR(bar.GetOffset(), 3.0, 1e-9);
}

TEST_F(OffsetPointToolsTest, ATappedPointFillsThePointFieldAndClosingReturnsToTheMenu) {
    MemoryFigure line({{0, 0, 0, L"A"}, {0, 100, 0, L"B"}});
    CgPoint* first = project.Add(L"P", 1.0, 10.0, 0.0);
    CgPoint* tapped = project.Add(L"T", -2.0, 30.0, 0.0);
    COffsetToolbar bar;
    create(bar);
    bar.Start(line.figure, nullptr, first);
    // Focus on the point field makes the bar the receiver of picks; the callback below then
    // delivers the tapped point as a pick would.
    bar.OnPointFieldFocus();
    EXPECT_EQ(services.pickReceiver, static_cast<Object*>(&bar));
    bar.InputCallback(2382, tapped, 0, 2);
    EXPECT_EQ(TestHarness::Text(&bar, COffsetToolbar::kPointField), L"T");
    EXPECT_NEAR(bar.GetStation(), 30.0, 1e-9);
    EXPECT_NEAR(bar.GetOffset(), -2.0, 1e-9);
    // Both calls end the tool, but choosing another line passes 0 and closing passes 1, hence the
    // expected {0, 1}.
    bar.OnOtherLine();
    bar.OnClose();
    EXPECT_EQ(services.offsetEnds, (std::vector<int>{0, 1})) << "only closing brings the menu back";
}

// --- Parallel figures -----------------------------------------------------------------------------

struct CornerCase {
    const char* name;
    std::vector<Vertex> vertices;
    int side;
    const wchar_t* offset;
    // Expected (east, north) of every vertex of the copy, arc centres included, in the order of
    // the source.
    std::vector<std::pair<double, double>> copy;
};

TEST_F(OffsetPointToolsTest, ParallelCornersMeetWhereTheOffsetSegmentsCross) {
    // In the first case the leg going north moves right to east 1 and the leg going east moves
    // right to north 9, so they cross at (1, 9). The square is walked clockwise, which puts its
    // outside on the left; being closed, its first vertex becomes the corner (-1, -1) and not (-1,
    // 0). The arcs turn left, so right is outwards: radius 10 grows to 11, and the middle point
    // lies at 11 × 0.7071 = 7.7782 in both directions.
    const std::vector<CornerCase> cases = {
        {"two straight segments meet at the offset lines' crossing",
         {{0, 0, 0, L"1"}, {0, 10, 0, L"2"}, {10, 10, 0, L"3"}},
         COffsetToolbar::kSideRight,
         L"1",
         {{1, 0}, {1, 9}, {10, 9}}},
        {"collinear segments join at the end of the first",
         {{0, 0, 0, L"1"}, {0, 10, 0, L"2"}, {0, 20, 0, L"3"}},
         COffsetToolbar::kSideRight,
         L"1",
         {{1, 0}, {1, 10}, {1, 20}}},
        {"a closed square offset outwards stays closed",
         {{0, 0, 0, L"1"}, {0, 10, 0, L"2"}, {10, 10, 0, L"3"}, {10, 0, 0, L"4"}, {0, 0, 0, L"1"}},
         COffsetToolbar::kSideLeft,
         L"1",
         {{-1, -1}, {-1, 11}, {11, 11}, {11, -1}, {-1, -1}}},
        {"an arc through a point has its middle point offset too",
         {{10, 0, 0, L"1"}, {7.0710678118654755, 7.0710678118654755, 3, L"2"}, {0, 10, 0, L"3"}},
         COffsetToolbar::kSideRight,
         L"1",
         {{11, 0}, {7.7781745930520234, 7.7781745930520234}, {0, 11}}},
        {"an arc by its centre keeps the centre",
         {{10, 0, 0, L"1"}, {0, 0, 1, L"C"}, {0, 10, 0, L"3"}},
         COffsetToolbar::kSideRight,
         L"1",
         {{11, 0}, {0, 0}, {0, 11}}},
    };
    for (const CornerCase& c : cases) {
        MemoryFigure source(c.vertices);
        COffsetToolbar bar;
        create(bar);
        bar.Start(source.figure, nullptr, nullptr);
        selectKind(bar, COffsetToolbar::kOffsetFigure);
        bar.OnSide(c.side);
        type(bar, COffsetToolbar::kOffsetField, c.offset);
        ASSERT_EQ(bar.IsResultReady(), 1) << c.name;
        // The bar keeps one copy per side, so the one to check depends on the side chosen.
        FigInfo* copy = c.side == COffsetToolbar::kSideLeft ? bar.GetLeftFigure() : bar.GetRightFigure();
        const auto got = places(copy);
        ASSERT_EQ(got.size(), c.copy.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].first, c.copy[i].first, 1e-6) << c.name << " vertex " << i;
            EXPECT_NEAR(got[i].second, c.copy[i].second, 1e-6) << c.name << " vertex " << i;
        }
        // Picks out the case with an arc given by its centre: three vertices with type 1 in the
        // middle. The offset moves the arc's ends but not its centre, so that node must stay the
        // same point.
        if (c.vertices.size() == 3 && c.vertices[1].type == 1) {
            EXPECT_EQ(copy->firstNode->next->pnt.idTxt, L"C") << "the centre keeps its id";
        }
    }
}

struct ArcLimitCase {
    const char* name;
    // Chooses the figure in which a straight leg comes before the arc, to show that the check
    // looks past the first segment.
    bool laterArc;
    int side;
    const wchar_t* offset;
    bool allowed;
};

// The centre lies on the left, so a left offset shrinks the radius: 10 - 9.99 leaves 0.01 and is
// allowed, 10 - 10 leaves nothing and is refused. A right offset only enlarges it, 10 + 50 = 60.
// Both sides includes the left copy, so it is bound by the same limit.
TEST_F(OffsetPointToolsTest, AnOffsetTowardsAnArcsCentreMustStayInsideItsRadius) {
    // A quarter circle of radius 10 about (0, 0) from (10, 0) to (0, 10): it turns left.
    MemoryFigure arc({{10, 0, 0, L"1"}, {0, 0, 1, L"C"}, {0, 10, 0, L"3"}});
    // The added leg runs north from (10, -20) and meets the arc at its start, (10, 0).
    MemoryFigure later({{10, -20, 0, L"0"}, {10, 0, 0, L"1"}, {0, 0, 1, L"C"}, {0, 10, 0, L"3"}});
    int warnings = 0;
    for (const ArcLimitCase& c : {
             ArcLimitCase{"10 to the left", false, COffsetToolbar::kSideLeft, L"10", false},
             ArcLimitCase{"9.99 to the left", false, COffsetToolbar::kSideLeft, L"9.99", true},
             ArcLimitCase{"10 on both sides", false, COffsetToolbar::kSideBoth, L"10", false},
             ArcLimitCase{"any right offset", false, COffsetToolbar::kSideRight, L"50", true},
             ArcLimitCase{"a later arc limits too", true, COffsetToolbar::kSideLeft, L"10", false},
             ArcLimitCase{"inside the later arc", true, COffsetToolbar::kSideLeft, L"9.99", true},
         }) {
        COffsetToolbar bar;
        create(bar);
        bar.Start(c.laterArc ? later.figure : arc.figure, nullptr, nullptr);
        selectKind(bar, COffsetToolbar::kOffsetFigure);
        bar.OnSide(c.side);
        // Counted before the offset is typed, so that messages from earlier cases do not matter.
        const size_t before = messages.size();
        type(bar, COffsetToolbar::kOffsetField, c.offset);
        EXPECT_EQ(bar.CheckArcOffset() == 1, c.allowed) << c.name;
        EXPECT_EQ(bar.IsResultReady() == 1, c.allowed) << c.name;
        if (!c.allowed) {
            EXPECT_EQ(bar.GetArcCentreLeft(), 1) << c.name;
            ++warnings;
            // One warning per side choice, not one per keystroke.
            type(bar, COffsetToolbar::kOffsetField, L"11");
            // Exactly one more than before means that the first refused value gave the warning and
            // the 11 typed after it, also too large, stayed silent.
            EXPECT_EQ(messages.size(), before + 1) << c.name;
        }
    }
    // Three of the six cases are refused: 10 to the left, 10 on both sides, and 10 on the later
    // arc.
    EXPECT_EQ(warnings, 3);
}

// The source has five vertices, the last repeating the first. Each copy should store four points
// and reuse the first one's id for the closing vertex, so two sides give eight points and two
// figures of five vertices.
TEST_F(OffsetPointToolsTest, StoringAClosedSquareStoresFourPointsAndClosesOnTheFirst) {
    // Declared before the bar, so it outlives the bar that reaches it through the services.
    CFigures figures;
    ASSERT_EQ(figures.OpenFigureDB(L"\\Site.dbf"), 1);
    services.figures = &figures;
    MemoryFigure square(
        {{0, 0, 0, L"1"}, {0, 10, 0, L"2"}, {10, 10, 0, L"3"}, {10, 0, 0, L"4"}, {0, 0, 0, L"1"}});
    COffsetToolbar bar;
    create(bar);
    bar.Start(square.figure, nullptr, nullptr);
    selectKind(bar, COffsetToolbar::kOffsetFigure);
    type(bar, COffsetToolbar::kOffsetField, L"1");
    bar.OnSide(COffsetToolbar::kSideBoth);
    ASSERT_EQ(bar.IsResultReady(), 1);
    ASSERT_NE(bar.GetLeftFigure(), nullptr);
    ASSERT_NE(bar.GetRightFigure(), nullptr);
    bar.OnStore();
    ASSERT_EQ(services.stored.size(), 8u) << "four new points on each side";
    EXPECT_NEAR(services.stored[0].east, -1.0, 1e-9) << "the left copy is stored first";
    // Index 4 is the first point of the right copy, which lies inside the square and starts at (1,
    // 1).
    EXPECT_NEAR(services.stored[4].east, 1.0, 1e-9);
    int count = 0;
    for (FigInfo* f = figures.GetFirstFigure(); f; f = f->next) {
        ++count;
        const SegmentPnt* last = figures.GetLastSegment(f);
        ASSERT_NE(last, nullptr);
        // Comparing ids, not coordinates, proves that the figure ends on the same point and not on
        // a second one at the same place.
        EXPECT_EQ(last->pnt.idTxt, f->firstNode->pnt.idTxt) << "closed on its first point";
        EXPECT_EQ(CFigures::GetVertexCount(f), 5);
    }
    EXPECT_EQ(count, 2);
    figures.GetFigureDB().DBClose();
}

// --- The point tool bar ---------------------------------------------------------------------------

struct EnableCase {
    UINT button;
    int valid, role;
    bool enabled;
};

TEST_F(OffsetPointToolsTest, PointToolButtonsFollowTheValidFlagAndTheRole) {
    using T = CPointTool;
    // Close works in every state. Choose and New point are open while no valid point is shown,
    // whereas the commands that act on a point need one. Edit, Delete and Seed also need a point
    // of the project. Store goes the other way: it is refused for a valid project point and open
    // to the other roles.
    const std::vector<EnableCase> cases = {
        {T::kClose, 0, T::kProjectPoint, true},    {T::kClose, 1, T::kDrawingPoint, true},
        {T::kChoose, 0, T::kProjectPoint, true},   {T::kChoose, 1, T::kDrawingPoint, false},
        {T::kNewPoint, 0, T::kProjectPoint, true}, {T::kNewPoint, 1, T::kOtherPoint, false},
        {T::kInverse, 0, T::kProjectPoint, false}, {T::kInverse, 1, T::kDrawingPoint, true},
        {T::kZoom, 1, T::kOtherPoint, true},       {T::kStake, 1, T::kDrawingPoint, true},
        {T::kStake, 0, T::kProjectPoint, false},   {T::kPrevious, 1, T::kProjectPoint, true},
        {T::kNext, 0, T::kProjectPoint, false},    {T::kEdit, 1, T::kProjectPoint, true},
        {T::kEdit, 1, T::kDrawingPoint, false},    {T::kDelete, 0, T::kProjectPoint, false},
        {T::kDelete, 1, T::kOtherPoint, false},    {T::kOffset, 1, T::kProjectPoint, true},
        {T::kDraw, 1, T::kOtherPoint, false},      {T::kSeed, 1, T::kProjectPoint, true},
        {T::kSeed, 1, T::kDrawingPoint, false},    {T::kStore, 0, T::kDrawingPoint, true},
        {T::kStore, 1, T::kOtherPoint, true},      {T::kStore, 1, T::kProjectPoint, false},
    };
    for (const EnableCase& c : cases)
        EXPECT_EQ(CPointTool::IsEnabled(c.button, c.valid, c.role), c.enabled)
            << c.button << " valid " << c.valid << " role " << c.role;
}

// Both "0" and an empty field mean no point. Edit then has nothing to work on and must go grey,
// while Close has to stay usable so that the user can leave the bar.
TEST_F(OffsetPointToolsTest, ClearingOrZeroingTheIdLeavesTheBarWithoutAPoint) {
    CPointTool bar;
    create(bar);
    // Set before Start(), since the fake otherwise reports the offset bar's mode.
    services.uiMode = CPointTool::kUIMode;
    bar.Start(project.Add(L"7", 1, 2, 3), nullptr);
    ASSERT_EQ(bar.IsValid(), 1);
    EXPECT_EQ(TestHarness::Text(&bar, CPointTool::kIdField), L"7");
    for (const wchar_t* id : {L"0", L""}) {
        type(bar, CPointTool::kIdField, id);
        EXPECT_EQ(bar.IsValid(), 0) << "id '" << CString(id).utf8() << "'";
        EXPECT_FALSE(bar.GetDlgItem(int(CPointTool::kEdit))->IsWindowEnabled());
        EXPECT_TRUE(bar.GetDlgItem(int(CPointTool::kClose))->IsWindowEnabled());
    }
}

struct DeleteCase {
    const wchar_t* deleted;
    const wchar_t* shownAfter;
};

// Deleting 2 shows 3; deleting 3, the last entry, falls back to 2; deleting 9, alone in its table,
// leaves the field empty.
TEST_F(OffsetPointToolsTest, DeletingMovesToTheNextPointElseThePrevious) {
    for (const wchar_t* id : {L"1", L"2", L"3", L"9"})
        project.Add(id, 1, 2, 3);
    for (const DeleteCase& c : {DeleteCase{L"2", L"3"}, DeleteCase{L"3", L"2"}, DeleteCase{L"9", L""}}) {
        // Filled again for each case, because the fake's DeletePoint() erases from it.
        services.table = {L"1", L"2", L"3"};
        if (CString(c.deleted) == L"9") services.table = {L"9"};
        CPointTool bar;
        create(bar);
        bar.Start(project.Get(c.deleted), nullptr);
        TestHarness::Tap(&bar, CPointTool::kDelete);
        EXPECT_EQ(bar.GetIdText(), CString(c.shownAfter)) << CString(c.deleted).utf8();
    }
    // All three rounds write to the same raw file, so the records add up in the order of the
    // deletions.
    EXPECT_EQ(rawRecords("DP"), (std::vector<std::string>{"DP,PN2", "DP,PN3", "DP,PN9"}));
    EXPECT_EQ(services.setupResets, 0);
}

// S is the last entry, so besides the message and the reset the bar also has to step back to 1.
TEST_F(OffsetPointToolsTest, DeletingTheOccupiedPointResetsTheStationSetUp) {
    services.table = {L"1", L"S"};
    services.occupied = L"S";
    CPointTool bar;
    create(bar);
    bar.Start(project.Add(L"S", 5, 5, 5), nullptr);
    TestHarness::Tap(&bar, CPointTool::kDelete);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].Find(L"occupied point"), -1) << messages[0].utf8();
    EXPECT_EQ(services.setupResets, 1);
    EXPECT_EQ(bar.GetIdText(), L"1");
}

TEST_F(OffsetPointToolsTest, AnEditWritesAnSpRecordOnlyWhenThePointChanged) {
    CPointTool bar;
    create(bar);
    bar.Start(project.Add(L"5", 10, 20, 30), nullptr);
    // Accepted, but the default editor changes nothing; the next tap is a cancelled edit. Neither
    // may leave a record.
    TestHarness::Tap(&bar, CPointTool::kEdit);
    services.editAnswer = 0;
    TestHarness::Tap(&bar, CPointTool::kEdit);
    EXPECT_TRUE(rawRecords("SP").empty()) << "unchanged and cancelled edits write nothing";
    services.editAnswer = 1;
    services.editor = [](Pnt& p) { p.elev = 31.5; };
    TestHarness::Tap(&bar, CPointTool::kEdit);
    const std::vector<std::string> sp = rawRecords("SP");
    ASSERT_EQ(sp.size(), 1u);
    // Only the start of the record is compared, so further fields may follow. North comes before
    // east in it, although the point was added as east 10, north 20.
    EXPECT_EQ(sp[0].rfind("SP,PN5,N 20.0000,E 10.0000,EL31.5000", 0), 0u) << sp[0];
    // Three taps and three entries: the cancelled edit reached the editor as well.
    EXPECT_EQ(services.editFlags, (std::vector<int>{0, 0, 0}));
}

// A receiver that keeps the seed positions it was given.
class SeedDriver : public G2Base {
public:
    using G2Base::G2Base;
    // Shut down here, while the object is still a SeedDriver: once the base destructor runs,
    // virtual calls no longer reach this class's overrides.
    ~SeedDriver() override { Shutdown(); }
    int SetSeedPosition(const G2DataPosition* position, int kind) override {
        // A copy is kept, so the test can read the values after the caller's position is gone.
        seeds.push_back(position->geodetic);
        kinds.push_back(kind);
        return 1;
    }
    std::vector<G2DataPosGeod> seeds;
    std::vector<int> kinds;
};

// Goes through three states on one bar: a point without a geodetic position, a position but no
// receiver, and both present. Only the last may send a seed and close the bar.
TEST_F(OffsetPointToolsTest, TheSeedPositionGoesToTheReceiverInMetres) {
    app.utility.SetUnitLen(4, 0); // US survey feet
    // Declared before the driver that is built on it, and so destroyed after it.
    structProfileG2 profile;
    SeedDriver driver(profile, 0x400001);
    CgPoint* point = project.Add(L"G", 1, 2, 3);
    CPointTool bar;
    create(bar);
    bar.Start(point, nullptr);
    bar.RunCommand(CPointTool::kSeed);
    ASSERT_EQ(messages.size(), 1u) << "a point without a geodetic position is told";
    EXPECT_EQ(services.chooserRuns, 0);

    point->SetGeodetic(35.5, 139.25, 100.0, 0.1, 0.2, 0.3);
    services.seedOffered = 1;
    // Whether the seed button is offered is settled at layout. The layout is marked as due and
    // RDW_UPDATENOW has it painted before the call returns, so the checks below see the new state.
    bar.SetLayoutNeeded(1);
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(bar.OffersSeed(), 1);
    EXPECT_TRUE(bar.GetDlgItem(int(CPointTool::kSeed))->IsWindowVisible());
    // The button is already showing but the fake still has no receiver, so the command has to
    // check again when it runs. It must give a message and leave the bar open.
    bar.RunCommand(CPointTool::kSeed);
    EXPECT_EQ(messages.size(), 2u) << "a receiver gone since the layout is told, nothing sent";
    EXPECT_EQ(services.pointToolEnds, 0);

    services.receiver = &driver;
    bar.RunCommand(CPointTool::kSeed);
    ASSERT_EQ(driver.seeds.size(), 1u);
    EXPECT_EQ(driver.kinds[0], 1);
    // The angles pass through unchanged; only lengths are converted.
    EXPECT_DOUBLE_EQ(driver.seeds[0].latitude, 35.5);
    EXPECT_DOUBLE_EQ(driver.seeds[0].longitude, 139.25);
    // A US survey foot is 1200/3937 m, about 0.3048006, so the height of 100 arrives as about
    // 30.48 m. The standard deviation scales by the same factor: 0.3 becomes about 0.0914 m.
    EXPECT_NEAR(driver.seeds[0].height, 100.0 * 0.3048006096012192, 1e-9);
    EXPECT_NEAR(driver.seeds[0].sdVertical, 0.3 * 0.3048006096012192, 1e-9);
    EXPECT_EQ(services.pointToolEnds, 1) << "the bar closes after seeding";
}

} // namespace
