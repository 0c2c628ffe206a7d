/*
 * Checks a chain of named points: its length, the conversion between distance with offset and
 * coordinates, directions, reading of names, and drawing. The fixture fills a point document and
 * chain() binds a ChainQV to it, so names are looked up through ResolvePntRef. Most numbers come
 * from one shape, a half circle of radius 100 followed by a straight 100. Prompts and drawing
 * reach recorders through static Install calls, and a recorder has to be taken out again before it
 * is destroyed.
 */
#include "program/projectmodel/ChainQV.h"

#include "program/projectmodel/CAlignmentDisplayServices.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CQVBaseDoc.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/End.h"
#include "shared-library/model/LXDoc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Point attributes such as the point geometry live in the project document's attribute table.
class ChainApp : public CQVBaseApp {
public:
    ChainApp() {
        // The document's address is passed off as a template pointer and cast back by the lookup,
        // so no template object exists and the pointer must not be used as one.
        SetFirstDocumentLookup(
            [](CSingleDocTemplate* docTemplate) { return reinterpret_cast<CQVBaseDoc*>(docTemplate); });
        SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&doc));
    }
    ~ChainApp() override {
        SetProjectDocTemplate(nullptr);
        SetFirstDocumentLookup(nullptr);
    }
    CQVBaseDoc doc;
};

// A document whose point references name the points made by the test.
class PointDoc : public LXDoc {
public:
    void toXml(FStream&) const override {}
    CgPoint* ResolvePntRef(const CString& name) override {
        auto found = points.find(name);
        return found == points.end() ? nullptr : found->second.get();
    }
    // Geometry 2 makes a curve point, through which the chain runs on an arc to the next point; 1
    // is the plain default. Adding a name again destroys the earlier point.
    void add(const wchar_t* name, double e, double n, int geometry = 1) {
        auto point = std::make_unique<CgPoint>();
        point->setEasting(e);
        point->setNorthing(n);
        point->setElevation(10.0);
        point->setPointGeometry(geometry);
        points[CString(name)] = std::move(point);
    }
    std::map<CString, std::unique_ptr<CgPoint>> points;
};

class RecordingPrompts : public CProjectPromptServices {
public:
    void ShowMessage(const CString&, const CString& message) override { messages.push_back(message); }
    std::vector<CString> messages;
};

class ChainQVTest : public ::testing::Test {
protected:
    ChainQVTest() {
        // A half circle of radius 100 about the origin from A through B to C, then south to D.
        doc.add(L"A", -100.0, 0.0);
        doc.add(L"B", 0.0, 100.0, 2);
        doc.add(L"C", 100.0, 0.0);
        doc.add(L"D", 100.0, -100.0);
        CProjectPromptServices::Install(&prompts);
    }
    ~ChainQVTest() override { CProjectPromptServices::Install(nullptr); }

    ChainQV chain(const wchar_t* names) {
        ChainQV made(&doc);
        made.SetPointNames(names);
        return made;
    }

    // Declared first, so it exists before the points write their geometry and outlives doc, whose
    // points depend on its attribute table.
    ChainApp app;
    PointDoc doc;
    RecordingPrompts prompts;
};

TEST_F(ChainQVTest, ArcThroughCurvePointThenLine) {
    ChainQV c = chain(L"A B C D");
    const double arc = kPi * 100.0;
    EXPECT_NEAR(c.getLength(), arc + 100.0, 1e-6);
    Pnt middle;
    ASSERT_EQ(c.getPntAtDistanceOffset(&middle, arc + 50.0, 0.0), 1);
    EXPECT_NEAR(middle.east, 100.0, 1e-6);
    EXPECT_NEAR(middle.north, -50.0, 1e-6);
    // The top of the arc, and 10 right of it (towards the centre for a clockwise arc).
    Pnt top;
    ASSERT_EQ(c.getPntAtDistanceOffset(&top, arc / 2.0, 10.0), 1);
    EXPECT_NEAR(top.east, 0.0, 1e-6);
    EXPECT_NEAR(top.north, 90.0, 1e-6);
}

TEST_F(ChainQVTest, DistanceBeyondTheEndWithinAMillimetre) {
    ChainQV c = chain(L"A B C D");
    const double length = c.getLength();
    Pnt p;
    // 0.9 mm past the end still gives a point; 2 mm is refused, and a refused call must leave the
    // output as it was.
    EXPECT_EQ(c.getPntAtDistanceOffset(&p, length + 0.0009, 0.0), 1);
    Pnt untouched(1.0, 2.0, 3.0);
    EXPECT_EQ(c.getPntAtDistanceOffset(&untouched, length + 0.002, 0.0), 0);
    EXPECT_DOUBLE_EQ(untouched.east, 1.0);
}

// Away from the joint: near it the arc, carried beyond its end, can lie closer than the line.
TEST_F(ChainQVTest, PointToDistanceOffsetAndBack) {
    ChainQV c = chain(L"A B C D");
    // The arc ends at about 314.16, so three distances lie on it and two on the line. A negative
    // offset is to the left: -7.5 on the arc gives a radius of 107.5, and 4 gives 96.
    for (double distance : {5.0, 100.0, 250.0, 360.0, 390.0}) {
        for (double offset : {-7.5, 0.0, 4.0}) {
            Pnt p;
            ASSERT_EQ(c.getPntAtDistanceOffset(&p, distance, offset), 1);
            double d = 0.0;
            double o = 0.0;
            ASSERT_EQ(c.getDistanceOffsetAtPnt(&d, &o, p.east, p.north), 1) << distance << " " << offset;
            EXPECT_NEAR(d, distance, 1e-6);
            EXPECT_NEAR(o, offset, 1e-6);
        }
    }
}

TEST_F(ChainQVTest, UnresolvableNames) {
    // An unresolved first name gives 0, although A to C alone would be 200.
    EXPECT_DOUBLE_EQ(chain(L"X A C").getLength(), 0.0);
    // A name in between is skipped; the line runs A to C.
    EXPECT_NEAR(chain(L"A X C").getLength(), 200.0, 1e-9);
    // Resolving is stricter than measuring: one unknown name gives 0 even though the length above
    // is still found, and so does a chain with no names.
    EXPECT_EQ(chain(L"A X C").AllPointsResolve(), 0);
    EXPECT_EQ(chain(L"A C").AllPointsResolve(), 1);
    EXPECT_EQ(ChainQV(&doc).AllPointsResolve(), 0);
    EXPECT_DOUBLE_EQ(chain(L"X A C").GetStartDirection(), 0.0);
    // A curve point last: no element for the last two points.
    EXPECT_NEAR(chain(L"C D A B").getLength(), 100.0 + std::hypot(200.0, 100.0), 1e-9);
    ChainQV orphan;
    orphan.SetPointNames(L"A C");
    EXPECT_DOUBLE_EQ(orphan.getLength(), 0.0);
}

TEST_F(ChainQVTest, DirectionsAndEndPoint) {
    ChainQV c = chain(L"A B C D");
    // Degrees clockwise from north between the first two points, not along the arc: A to B is 45,
    // while the arc itself leaves A due north.
    EXPECT_NEAR(c.GetStartDirection(), 45.0, 1e-9);
    EXPECT_NEAR(c.GetEndDirection(), 180.0, 1e-9);
    End* end = c.ResolveEndPoint();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->getPntRef(), L"D");
    EXPECT_EQ(chain(L"A X").ResolveEndPoint(), nullptr);
}

TEST_F(ChainQVTest, ReadingNames) {
    // Spaces separate names and a tab does not; runs of spaces and those at the ends make no empty
    // names.
    ChainQV c = chain(L"  A  B\tC ");
    ASSERT_EQ(c.getList().size(), 2u);
    EXPECT_EQ(c.getList()[0], L"A");
    EXPECT_EQ(c.getList()[1], L"B\tC");

    // Point names are at most 32 characters, on every path.
    const CString longest(std::wstring(32, L'p').c_str());
    const CString tooLong(std::wstring(33, L'p').c_str());
    ChainQV named = chain((longest + L" " + tooLong + L" A").GetString());
    ASSERT_EQ(named.getList().size(), 2u);
    EXPECT_EQ(named.getList()[0], longest);
    EXPECT_EQ(named.AddPointName(tooLong), 0);

    // The element's text read as the library's chain takes the same rules.
    ChainQV read;
    static_cast<Chain&>(read).OnEndElement((tooLong + L" B\tC D").GetString());
    EXPECT_EQ(read.getList(), (std::vector<CString>{L"B\tC", L"D"}));

    ChainQV huge = chain(std::wstring(16384, L'a').c_str());
    EXPECT_TRUE(huge.getList().empty());
    // The count covers the whole test, so the over-long names above and the huge text raise one
    // prompt between them.
    EXPECT_EQ(prompts.messages.size(), 1u);
}

class RecordingDrawing : public CAlignmentDisplayServices {
public:
    void InsertLine(const Pnt& from, const Pnt& to) override { calls.push_back({from, to, false}); }
    void InsertArc(const Pnt& start, const Pnt&, const Pnt& end) override {
        calls.push_back({start, end, true});
    }
    struct Call {
        Pnt from, to;
        bool arc;
    };
    std::vector<Call> calls;
};

TEST_F(ChainQVTest, DrawsItsLinesAndArcs) {
    RecordingDrawing drawing;
    CAlignmentDisplayServices::Install(&drawing);
    chain(L"A B C D").DrawGeometry();
    // Taken out before the assertions, because a failing ASSERT_EQ returns at once and would leave
    // a pointer to the local drawing installed.
    CAlignmentDisplayServices::Install(nullptr);
    ASSERT_EQ(drawing.calls.size(), 2u);
    EXPECT_TRUE(drawing.calls[0].arc);
    EXPECT_DOUBLE_EQ(drawing.calls[0].to.east, 100.0);
    EXPECT_FALSE(drawing.calls[1].arc);
    EXPECT_DOUBLE_EQ(drawing.calls[1].to.north, -100.0);
}

} // namespace
