// The point and linework template: the ".tpl" writer against its exact text, a round trip of arcs
// by centre (minor and major), three-point arcs and splines, the reader's field rules as a table,
// placing with a rotation and storing into an open project with the raw records.
#include "tests/program/points/PointToolsTestSupport.h"

#include "platform/system/FileReplacement.h"
#include "program/cogo/CTemplateFile.h"
#include "program/points/CFigures.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

#include <cerrno>
#include <sstream>

namespace {

using Item = CTemplateFile::Item;

// "name N E Z code" per point ("*" after the base), then "[name/type ...]" per figure.
std::string summary(const CTemplateFile& t) {
    // Turns a template into one line of text, so that a whole template can be compared with a
    // single string. Fixed notation with three decimals keeps tiny rounding differences out of the
    // comparison.
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(3);
    // Points and figures share one item list. Two passes put all points first in the text,
    // wherever the figures stand in that list.
    for (const Item& item : t.Items()) {
        if (item.kind == Item::kPoint) {
            const Pnt& p = item.templatePnt;
            out << p.idTxt.utf8() << (item.base ? "*" : "") << " " << p.north << " " << p.east << " "
                << p.elev << " " << p.desc.utf8() << "; ";
        }
    }
    for (const Item& item : t.Items()) {
        if (item.kind != Item::kFigure) continue;
        out << "[";
        // Walks the linked vertices and prints the numeric node type. As the written file below
        // shows, 0 is Tangent, 3 is Arc-Pnt and 6 is Spline, while 1 and 2 are centres of a minor
        // and a major arc.
        for (const SegmentPnt* v = item.figure->firstNode; v; v = v->next)
            out << (v == item.figure->firstNode ? "" : " ") << v->pnt.idTxt.utf8() << "/" << v->nodeType;
        out << "]";
    }
    return out.str();
}

// Takes north before east, as the template file does, but Pnt's constructor wants east first,
// hence the swap.
Pnt at(const wchar_t* id, double north, double east, double elev, const wchar_t* code = L"") {
    Pnt p(east, north, elev);
    p.SetIdTxt(id, nullptr);
    p.SetDesc(code, nullptr);
    return p;
}

// A figure owned by the template, one vertex per (point, type).
FigInfo* figureOf(const CTemplateFile& t, std::initializer_list<std::pair<const wchar_t*, int>> vertices) {
    // The points must already be in the template, because the result of FindPlacedPoint is
    // dereferenced unchecked. Each new vertex is given the previous one to link to; the head of
    // the list has to be set here by hand, once, from the first vertex.
    FigInfo* figure = CFigures::NewFigInfo();
    SegmentPnt* last = nullptr;
    for (auto [id, type] : vertices) {
        last = CFigures::NewSegmentPnt(figure, *t.FindPlacedPoint(id), type, last);
        if (!figure->firstNode) figure->firstNode = last;
    }
    return figure;
}

// The template is given full device paths, while readFile and writeFile take the bare file name of
// the same file, so the tests can check the bytes on disk independently of the class.
class TemplateFileTest : public PointToolsTest {
protected:
    CString devicePath(const std::string& name) const {
        return CString(L"\\QV Projects\\Job1\\") + CString(name.c_str());
    }
    // Base B; around the centre O: A north of it, C east of it, M on the arc between, S1 and S2.
    void fillArcs(CTemplateFile& t) {
        // The last argument makes B the base point, the one that summary() marks with a star.
        t.AddPoint(at(L"B", 100, 100, 10, L"CP"), 1);
        t.AddPoint(at(L"O", 200, 200, 11), 0);
        t.AddPoint(at(L"A", 210, 200, 12), 0);
        t.AddPoint(at(L"C", 200, 210, 13, L"\u00e9t\u00e9"), 0);
        // M lies on the circle of radius 10 around O at 45 degrees: 10 times sin 45 is 7.0711,
        // added to 200 in both directions.
        t.AddPoint(at(L"M", 207.0711, 207.0711, 12.5), 0);
        t.AddPoint(at(L"S1", 220, 220, 14), 0);
        t.AddPoint(at(L"S2", 230, 215, 15), 0);
        t.AddFigure(figureOf(t, {{L"A", 0}, {L"O", 1}, {L"C", 0}})); // a quarter clockwise
        t.AddFigure(figureOf(t, {{L"A", 0}, {L"O", 2}, {L"C", 0}})); // three quarters the other way
        t.AddFigure(figureOf(t, {{L"C", 0}, {L"O", 1}, {L"A", 0}})); // a quarter counter-clockwise
        // Mixes the remaining kinds in one figure: a three-point arc from A over M to C, then two
        // spline vertices, then a straight vertex back at the base.
        t.AddFigure(figureOf(t, {{L"A", 0}, {L"M", 3}, {L"C", 0}, {L"S1", 6}, {L"S2", 6}, {L"B", 0}}));
    }
};

TEST_F(TemplateFileTest, WritesTheExactTextAndReadsBackArcsByCentreThreePointArcsAndSplines) {
    // This mode makes the template the owner of the figures that figureOf allocates, so the tests
    // do not delete them.
    CTemplateFile written(CTemplateFile::kOwnsObjects);
    fillArcs(written);
    ASSERT_TRUE(written.Write(devicePath("arcs.tpl")));
    // The text fixes four decimals, the comma kept before an empty code, the blank line after each
    // section and one byte E9 for each accented letter. The arc word is a direction, not the
    // stored type: type 1 from A to C is written Arc-CW but from C to A Arc-CCW, because the short
    // way round turns the other way.
    EXPECT_EQ(readFile("arcs.tpl"), "Points_Start\n"
                                    "  Point,B,100.0000,100.0000,10.0000,CP\n"
                                    "  Point,O,200.0000,200.0000,11.0000,\n"
                                    "  Point,A,210.0000,200.0000,12.0000,\n"
                                    "  Point,C,200.0000,210.0000,13.0000,\xE9t\xE9\n"
                                    "  Point,M,207.0711,207.0711,12.5000,\n"
                                    "  Point,S1,220.0000,220.0000,14.0000,\n"
                                    "  Point,S2,230.0000,215.0000,15.0000,\n"
                                    "Points_End\n"
                                    "\n"
                                    "Figures_Start\n"
                                    "  Figure_Start\n"
                                    "    Node,A,Tangent\n"
                                    "    Node,O,Arc-CW\n"
                                    "    Node,C,Tangent\n"
                                    "  Figure_End\n"
                                    "  Figure_Start\n"
                                    "    Node,A,Tangent\n"
                                    "    Node,O,Arc-CCW\n"
                                    "    Node,C,Tangent\n"
                                    "  Figure_End\n"
                                    "  Figure_Start\n"
                                    "    Node,C,Tangent\n"
                                    "    Node,O,Arc-CCW\n"
                                    "    Node,A,Tangent\n"
                                    "  Figure_End\n"
                                    "  Figure_Start\n"
                                    "    Node,A,Tangent\n"
                                    "    Node,M,Arc-Pnt\n"
                                    "    Node,C,Tangent\n"
                                    "    Node,S1,Spline\n"
                                    "    Node,S2,Spline\n"
                                    "    Node,B,Tangent\n"
                                    "  Figure_End\n"
                                    "Figures_End\n"
                                    "\n");

    CTemplateFile read(CTemplateFile::kOwnsObjects);
    ASSERT_TRUE(read.Read(devicePath("arcs.tpl")));
    // Reading has to undo that step. Arc-CCW from A (north) to C (east) covers three quarters and
    // gives type 2, while the same word from C to A covers one quarter and gives type 1.
    EXPECT_EQ(summary(read), summary(written))
        << "the major centre comes back from its sense and the next vertex";
    // The failing read uses the template that was just filled, so the emptiness checked next shows
    // that the old contents are dropped too.
    EXPECT_FALSE(read.Read(devicePath("missing.tpl")));
    EXPECT_TRUE(read.IsEmpty()) << "a failed read leaves the template empty";
}

TEST_F(TemplateFileTest, ReaderFieldRules) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string expected;
    };
    // Shared start of the figure cases: P1 with a code and P2 without one, which is allowed. The
    // first point read becomes the base, hence the star after P1 throughout the table.
    const std::string points = "Points_Start\nPoint,P1,1,2,3,K\nPoint,P2,4,5,6\nPoints_End\n";
    const std::string nodes = "Figures_Start\nFigure_Start\n";
    // Some results need a word. An empty number skips the line, but a non-numeric one such as x
    // reads as 0. A node naming an unknown point (p1, P9, Z) is dropped, though its figure stays.
    // The kind " Tangent" with a leading blank does not match and comes out as 6 instead of 0. In
    // the last case "Point,P1,1,2,3," takes 15 of the 299 bytes, leaving 284 for the code, and the
    // line after it still reads normally.
    const Case cases[] = {
        {"keywords trimmed, in any case", "  pOINTS_start \n   point ,P1,1,2,3,K\nPOINTS_END\n",
         "P1* 1.000 2.000 3.000 K; "},
        {"point lines outside the section",
         "Point,X,1,1,1\nPoints_Start\nPoint,P1,1,2,3\nPoints_End\nPoint,Y,1,1,1\n",
         "P1* 1.000 2.000 3.000 ; "},
        {"empty or missing fields skip the line, braces go",
         "Points_Start\nPoint,,1,2,3\nPoint,{},1,2,3\nPoint,Q,1,,3\nPoint,R,1,2\nPoint,{P "
         "1},1,2,3,{c}\nPoint,S,x,2,3\n",
         "P 1* 1.000 2.000 3.000 c; S 0.000 2.000 3.000 ; "},
        {"a CR LF file reads whole",
         "Points_Start\r\nPoint,P1,1,2,3,K\r\nPoint,P2,4,5,6\r\nPoints_End\r\n" + nodes +
             "Node,P1,Tangent\r\nNode,P2,Tangent\r\nFigure_End\r\nFigures_End\r\n",
         "P1* 1.000 2.000 3.000 K; P2 4.000 5.000 6.000 ; [P1/0 P2/0]"},
        {"names with case, kind words in any case but without blanks",
         points + nodes +
             "Node,p1,Tangent\nNode,P1,spline\nNode,P2, Tangent\nNode,P9,Tangent\nFigure_End\nFigures_End\n",
         "P1* 1.000 2.000 3.000 K; P2 4.000 5.000 6.000 ; [P1/6 P2/6]"},
        {"nodes outside a figure, and a figure never ended",
         points + "Node,P1,Tangent\nFigures_Start\nNode,P1,Tangent\nFigure_Start\nNode,P1,Tangent\n",
         "P1* 1.000 2.000 3.000 K; P2 4.000 5.000 6.000 ; "},
        {"a figure whose vertices are all skipped stays, empty",
         points + nodes + "Node,Z,Tangent\nFigure_End\n",
         "P1* 1.000 2.000 3.000 K; P2 4.000 5.000 6.000 ; []"},
        {"a line longer than 299 bytes is cut",
         "Points_Start\nPoint,P1,1,2,3," + std::string(300, 'k') + "\nPoint,P2,4,5,6\n",
         "P1* 1.000 2.000 3.000 " + std::string(299 - 15, 'k') + "; P2 4.000 5.000 6.000 ; "},
    };
    for (const Case& c : cases) {
        // Each case starts with a new template, so no points or figures carry over from the one
        // before.
        CTemplateFile t(CTemplateFile::kOwnsObjects);
        t.ReadBytes(c.bytes);
        EXPECT_EQ(summary(t), c.expected) << c.name;
    }
}

// Each placement starts again from the template coordinates, not from the last placed ones, which
// is why one template can be placed several times here without the shifts and turns adding up.
TEST_F(TemplateFileTest, PlacingTurnsAboutTheBaseAndPutsItOnTheTarget) {
    CTemplateFile t(CTemplateFile::kOwnsObjects);
    t.ReadBytes("Points_Start\nPoint,B,100,200,10\nPoint,N,110,200,12\nPoints_End\n"
                "Figures_Start\nFigure_Start\nNode,B,Tangent\nNode,N,Tangent\nFigure_End\nFigures_End\n");
    const Pnt target = at(L"T", 1000, 2000, 50);
    // The turn is clockwise from north. N lies 10 north of the base and 2 above it, so it lands at
    // north 1000, east 2010 and elevation 50 + 2 = 52.
    t.Place(target, 90.0);
    const Pnt* base = t.FindPlacedPoint(L"B");
    const Pnt* north = t.FindPlacedPoint(L"N");
    EXPECT_NEAR(base->north, 1000.0, 1e-9);
    EXPECT_NEAR(base->east, 2000.0, 1e-9);
    EXPECT_NEAR(base->elev, 50.0, 1e-9);
    EXPECT_NEAR(north->north, 1000.0, 1e-9) << "10 m north lands 10 m east";
    EXPECT_NEAR(north->east, 2010.0, 1e-9);
    EXPECT_NEAR(north->elev, 52.0, 1e-9);
    // The single figure was read after the points, so it is the last item; its second vertex is N.
    const SegmentPnt* last = t.Items().back().figure->firstNode->next;
    EXPECT_NEAR(last->pnt.east, 2010.0, 1e-9) << "figure vertices follow their placed points";

    // A target without an elevation keeps the template's elevations rather than the undefined value's.
    t.Place(at(L"T", 1000, 2000, UNDEFINED_VALUE), 0.0);
    EXPECT_NEAR(t.FindPlacedPoint(L"N")->elev, 12.0, 1e-9);
    // A key of no template marker leaves no base point: nothing moves.
    t.SetBaseByMarker(12345);
    // N stays at north 1010, where the previous placement without a turn put it (1000 + 10). Had
    // the base still been known, this target would have moved it to 10.
    t.Place(at(L"T", 0, 0, 0), 0.0);
    EXPECT_NEAR(t.FindPlacedPoint(L"N")->north, 1010.0, 1e-9);
}

// The base only anchors the template: it gets no point of its own, and figures that pass through
// it are tied to the existing target point instead.
TEST_F(TemplateFileTest, StoringMakesNewPointsAndFiguresWithRawRecordsAndJoinsTheBaseToTheTarget) {
    // The helpers add() and pnt() take east before north, unlike at(): T lies at north 1000, east
    // 2000.
    add(L"T", 2000, 1000, 50);
    CTemplateFile t(CTemplateFile::kOwnsObjects);
    t.ReadBytes(
        "Points_Start\nPoint,B,100,200,10,BASE\nPoint,N,110,200,12,K1\nPoint,E,100,210,13\nPoints_End\n"
        "Figures_Start\nFigure_Start\nNode,B,Tangent\nNode,N,Tangent\nNode,E,Tangent\nNode,B,Tangent\n"
        "Figure_End\nFigures_End\n");
    Pnt target = pnt(L"T", 2000, 1000, 50);
    // Placing comes before storing, as Store writes the placed positions.
    t.Place(target, 90.0);
    t.Store(target);

    EXPECT_EQ(point(L"B"), nullptr) << "the base point is not stored";
    CgPoint* north = point(L"100");
    CgPoint* east = point(L"101");
    // Both points are dereferenced below, so a missing one has to end the test here.
    ASSERT_NE(north, nullptr);
    ASSERT_NE(east, nullptr);
    EXPECT_NEAR(north->getNorthing(), 1000.0, 1e-9);
    EXPECT_NEAR(north->getEasting(), 2010.0, 1e-9);
    EXPECT_NEAR(north->getElevation(), 52.0, 1e-9);
    EXPECT_EQ(north->GetPntDesc(), L"K1");
    EXPECT_EQ(north->getRole(), 6);
    // E lies 10 east of the base. Turned 90 degrees clockwise it lands 10 south of the target:
    // 1000 - 10 = 990.
    EXPECT_NEAR(east->getNorthing(), 990.0, 1e-9);
    // The two new points took the names 100 and 101; the base used up no number.
    EXPECT_EQ(tools.next, 102);
    // One record per stored point, in template order. The second point has no code, so its record
    // ends right after the dashes.
    EXPECT_EQ(records("SP"), (std::vector<std::string>{"SP,PN100,N 1000.0000,E 2010.0000,EL52.0000,--K1",
                                                       "SP,PN101,N 990.0000,E 2000.0000,EL53.0000,--"}));
    FigInfo* stored = figures.GetFirstFigure();
    ASSERT_NE(stored, nullptr);
    std::vector<std::string> ids;
    for (SegmentPnt* v = stored->firstNode; v; v = v->next)
        ids.push_back(v->pnt.idTxt.utf8());
    // B stood at both ends of the figure, so the target's name takes both places and the figure
    // remains closed.
    EXPECT_EQ(ids, (std::vector<std::string>{"T", "100", "101", "T"}));
}

TEST_F(TemplateFileTest, AFailedWriteKeepsTheOldFileWhole) {
    writeFile("old.tpl", "Points_Start\nPoint,P1,1,2,3\nPoints_End\n");
    CTemplateFile t(CTemplateFile::kOwnsObjects);
    t.AddPoint(at(L"X", 5, 6, 7), 1);
    // Simulates a full disk: the write step reports ENOSPC and the other steps go through.
    pl::sys::SetDurableFaultHook([](pl::sys::DurableStep step, const std::filesystem::path&) {
        return step == pl::sys::DurableStep::Write ? ENOSPC : 0;
    });
    // A non-fatal check on purpose: the hook is global, and leaving the test here would keep it
    // set for later tests.
    EXPECT_FALSE(t.Write(devicePath("old.tpl")));
    pl::sys::SetDurableFaultHook({});
    EXPECT_EQ(readFile("old.tpl"), "Points_Start\nPoint,P1,1,2,3\nPoints_End\n");
}

} // namespace
