/*
 * Draws short figures through CFigures and compares the recorded drawing calls, in order, with the
 * expected log. Keys are handed out from 1000 upwards, so a number in the log tells which piece
 * was created and when. Vertices remember the key of the piece they start and the code remembers
 * its own segment, which is how a redraw finds what to replace. The log grows until ClearLog, so a
 * test that draws twice either clears it or reads both drawings together.
 */
#include "PointsTestSupport.h"

#include "program/projectmodel/FeatureSettings.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

namespace {

// Drops lines that begin with the prefix, not those that merely contain it; the prefix open
// therefore removes the open-sub lines too.
std::vector<std::string> without(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) != 0) out.push_back(line);
    return out;
}

} // namespace

class FigureDrawingTest : public PointsTest {
protected:
    FigureDrawingTest() {
        const std::tuple<const wchar_t*, double, double> points[] = {
            {L"A", 0, 0}, {L"B", 10, 0}, {L"C", 20, 0}, {L"D", 30, 0}, {L"O", 10, 10}, {L"P", 10, 20}};
        for (const auto& [id, e, n] : points)
            services.addPoint(id, e, n, 0);
        figures.SetGraphicsKey(7, nullptr);
        code.code = L"FENCE";
        feature::styleKey(code) = 55;
    }

    CFigures figures;
    FeatureControl code;
};

TEST_F(FigureDrawingTest, ArrowsOnlyOnTheLastSegment) {
    MemoryFigure chain(services, {{L"A", 0}, {L"B", 0}, {L"C", 0}}, &code);
    // With 1 as the last argument the final line gets a segment of its own, 1002, that also holds
    // the arrow. The three closes end that one, the code's segment 1000 and segment 7.
    figures.DrawFigure(&chain.header, 0, 1);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"open 7", "open-sub 1000", "style 55", "line A B 1001",
                                                 "open-sub 1002", "line B C 1003",
                                                 "callback draw dc polyline = arrow_line", "close", "close",
                                                 "close"}));
    EXPECT_EQ(chain.at(0)->ndcKey, 1001);
    EXPECT_EQ(chain.at(1)->ndcKey, 1003);
    EXPECT_EQ(feature::figureDrawKey(code), 1000);

    // The code's segment is now opened by its stored key 1000, without setting the style again.
    // Each old line is deleted just before its replacement is drawn, and no arrow is asked for.
    drawing.ClearLog();
    figures.DrawFigure(&chain.header, 0, 0);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"open 7", "open 1000", "delete 1001", "line A B 1004",
                                                 "delete 1003", "line B C 1005", "close", "close"}))
        << "a redraw replaces the old geometry in the code's segment";
}

TEST_F(FigureDrawingTest, ArcsDrawWithTheirTurningSense) {
    // A to C around O: the short way passes south of O, turning left; the long way turns right.
    MemoryFigure major(services, {{L"A", 0}, {L"O", SegmentPnt::kArcCentreLong}, {L"C", 0}}, &code);
    // O lies north of the chord from A to C, so the long way round passes north of O and runs
    // clockwise. This arc is also the last segment, hence the clockwise arrow.
    figures.DrawFigure(&major.header, 0, 1);
    const std::vector<std::string> lines = drawn();
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[3], "open-sub 1001");
    EXPECT_EQ(lines[4], "arc A O C cw 1002");
    EXPECT_EQ(lines[5], "callback draw dc polyline = arrow_cw");

    drawing.ClearLog();
    // P at 10,20 lies north of the chord, so A, P, C turn clockwise. The three vertices make one
    // curve, and the line to D starts at C.
    MemoryFigure minor(services, {{L"A", 0}, {L"P", SegmentPnt::kPointOnArc}, {L"C", 0}, {L"D", 0}}, &code);
    figures.DrawFigure(&minor.header, 0, 0);
    EXPECT_EQ(without(drawn(), "open"),
              (std::vector<std::string>{"curve A P C cw 1003", "line C D 1004", "close", "close"}));
    EXPECT_EQ(minor.at(1)->ndcKey, 0) << "an arc's middle vertex starts no segment";
}

TEST_F(FigureDrawingTest, ASmoothRunIsOneCurve) {
    MemoryFigure chain(services, {{L"A", 0}, {L"B", 6}, {L"C", 6}, {L"D", 6}}, &code);
    figures.DrawFigure(&chain.header, 0, 1);
    EXPECT_EQ(without(drawn(), "open"),
              (std::vector<std::string>{"style 55", "spline A B C D 1001", "close", "close"}))
        << "no arrow on a smooth curve";
    // Each vertex that starts a part of the run holds the key of the whole curve; D starts nothing
    // and stays 0.
    EXPECT_EQ(chain.at(0)->ndcKey, 1001);
    EXPECT_EQ(chain.at(1)->ndcKey, 1001);
    EXPECT_EQ(chain.at(2)->ndcKey, 1001);
    EXPECT_EQ(chain.at(3)->ndcKey, 0);
}

TEST_F(FigureDrawingTest, FiguresWithoutCodeShareOneSegment) {
    FeatureControl labelled;
    // A code with this text is treated like no code at all, so both figures end up in segment
    // 1000.
    labelled.code = L"No description";
    MemoryFigure empty(services, {{L"A", 0}, {L"B", 0}});
    MemoryFigure named(services, {{L"C", 0}, {L"D", 0}}, &labelled);
    figures.DrawFigure(&empty.header, 0, 0);
    figures.DrawFigure(&named.header, 0, 0);
    EXPECT_EQ(drawn()[1], "open-sub 1000");
    const std::vector<std::string> lines = drawn();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "open 1000"), lines.end()) << "the second reuses it";
}

TEST_F(FigureDrawingTest, TheActiveFigureLayerAndMarkers) {
    MemoryFigure chain(services, {{L"A", 0}, {L"B", 0}, {L"P", SegmentPnt::kPointOnArc}, {L"D", 0}}, &code);
    // B is the active vertex, so the piece starting there, the curve through P to D, gets its own
    // segment and colour 5, while the line from A keeps colour 8. Straight vertices get marker 11
    // and the point on the arc 12.
    figures.DrawActiveFigure(chain.at(1));
    EXPECT_EQ(drawn(), (std::vector<std::string>{"open activefig",
                                                 "flush",
                                                 "colour 8",
                                                 "attributes ---- 2.0 2.0 lines=on,markers=on",
                                                 "open-sub 1000",
                                                 "line A B 1001",
                                                 "close",
                                                 "open-sub 1002",
                                                 "colour 5",
                                                 "curve B P D cw 1003",
                                                 "close",
                                                 "close",
                                                 "clear-markers 6",
                                                 "clear-markers 11",
                                                 "clear-markers 12",
                                                 "clear-markers 13",
                                                 "marker A 11 3179",
                                                 "marker B 11 3179",
                                                 "marker P 12 3180",
                                                 "marker D 11 3179",
                                                 "update"}))
        << "the last vertex of a figure that is not the active one gets its type's marker";

    drawing.ClearLog();
    // Null leaves an emptied segment and no markers, so it serves to clear the active figure.
    figures.DrawActiveFigure(nullptr);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"open activefig", "flush", "close", "clear-markers 6",
                                                 "clear-markers 11", "clear-markers 12", "clear-markers 13",
                                                 "update"}));
}

TEST_F(FigureDrawingTest, HighlightingAnUnfinishedArcDrawsALine) {
    MemoryFigure chain(services, {{L"A", 0}, {L"O", SegmentPnt::kArcCentreShort}}, &code);
    // The arc has a centre but no end vertex, so the segment falls back to a line from A to O.
    figures.DrawSegment(chain.at(0), 99, 1);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"open 99", "line A O 1000",
                                                 "callback draw dc polyline = arrow_line", "close"}));
    // Drawing changes the figure here: O loses its centre type. The new key 1000 is not stored in
    // A, so the highlight is not taken for the figure's own geometry.
    EXPECT_EQ(chain.at(1)->nodeType, 0);
    EXPECT_EQ(chain.at(0)->ndcKey, 0);
}
