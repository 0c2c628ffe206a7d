/*
 * Pins down the plain records of the figure model: the name a header shows, what a copied header,
 * node or segment shares with its source, and what the Init calls put back. Headers and nodes live
 * on the stack and are linked by raw pointers, so comparing addresses tells a shared object from a
 * duplicated one. Segments are made with new and handed to a Figure, which then finds them by
 * position.
 */
#include "PointTestSupport.h"

#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/Figure.h"
#include "shared-library/model/SegmentPnt.h"

namespace {

using FigureModelTest = PointTest;

// The code wins, then the description, then the fixed word "Figure". A colon and grpNum follow, so
// the 3 shows and the 17 in figNum does not.
TEST_F(FigureModelTest, DisplayNameFromCodeDescriptionOrResourceText) {
    FeatureControl fence;
    fence.code = L"FENCE";
    fence.description = L"Fence line";
    FigInfo header;
    header.figNum = 17;
    header.grpNum = 3;
    header.feature = &fence;
    EXPECT_EQ(header.GetDisplayName(), L"FENCE:3");
    // The header points at the feature and keeps no text of its own, so emptying the code here
    // changes the next name without touching the header.
    fence.code.Empty();
    EXPECT_EQ(header.GetDisplayName(), L"Fence line:3");
    header.feature = nullptr;
    EXPECT_EQ(header.GetDisplayName(), L"Figure:3") << "the figure number never shows";
}

TEST(FigInfoTest, CopiesShareNodesAndFeatureAndInitClearsAll) {
    FeatureControl feature;
    SegmentPnt node;
    FigInfo other;
    FigInfo header;
    header.next = &other;
    header.feature = &feature;
    header.firstNode = &node;
    header.desc = L"kerb";
    header.nodeCount = 1;
    FigInfo copy(header);
    EXPECT_EQ(copy.firstNode, &node);
    EXPECT_EQ(copy.feature, &feature);
    EXPECT_EQ(copy.next, &other);
    copy.desc = L"changed";
    EXPECT_EQ(header.desc, L"kerb");

    // Init only drops the links. The linked objects are stack variables of this test, so an Init
    // that deleted them would break it.
    header.InitFigInfo();
    EXPECT_EQ(header.next, nullptr);
    EXPECT_EQ(header.feature, nullptr);
    EXPECT_EQ(header.firstNode, nullptr);
    EXPECT_TRUE(header.desc.IsEmpty());
    EXPECT_EQ(header.nodeCount, 0);
    EXPECT_EQ(header.staStart, 0.0);
}

TEST(SegmentPntTest, InitResetsLinksNumbersAndPoint) {
    FigInfo header;
    SegmentPnt a, b;
    a.next = &b;
    a.owner = &header;
    a.nodeNum = 4;
    a.nodeType = SegmentPnt::kPointOnArc;
    a.ndcKey = 99;
    a.pnt.SetIdTxt(L"12", nullptr);
    a.pnt.east = 5.0;
    SegmentPnt copy = a;
    EXPECT_EQ(copy.next, &b);
    EXPECT_EQ(copy.pnt.GetIdTxt(), L"12");
    a.InitSegmentPnt();
    EXPECT_EQ(a.next, nullptr);
    EXPECT_EQ(a.owner, nullptr);
    EXPECT_EQ(a.nodeNum, 0);
    EXPECT_EQ(a.nodeType, 0);
    EXPECT_EQ(a.ndcKey, 0);
    EXPECT_TRUE(a.pnt.GetIdTxt().IsEmpty());
    // The coordinate goes back to UNDEFINED_VALUE, not to 0 like the counters around it.
    EXPECT_EQ(a.pnt.east, UNDEFINED_VALUE);
}

TEST(FigureTest, SegmentAccessInsertAndReset) {
    Figure figure;
    EXPECT_EQ(figure.figType, 8);
    EXPECT_EQ(figure.status, 1);
    EXPECT_EQ(figure.GetSegment(0), nullptr);
    EXPECT_EQ(figure.InsertNewSegment(0), 0) << "inserting never appends";
    EXPECT_EQ(figure.GetSegCount(), 0u);

    auto* first = new FigSeg;
    first->align.elementKind = 2;
    first->align.pointIdText[0] = L"7";
    first->templ.name = L"road";
    figure.AppendSegment(first);
    auto* second = new FigSeg;
    figure.AppendSegment(second);
    // The index must name an existing segment: with two segments, 2 is refused with 0, while 1
    // returns 1 and puts the new one between them.
    EXPECT_EQ(figure.InsertNewSegment(2), 0);
    ASSERT_EQ(figure.InsertNewSegment(1), 1);
    ASSERT_EQ(figure.GetSegCount(), 3u);
    EXPECT_EQ(figure.GetSegment(0), first);
    EXPECT_EQ(figure.GetSegment(2), second);
    const FigSeg* inserted = figure.GetSegment(1);
    // The new segment starts from its own defaults and takes nothing from its neighbour, whose
    // elementKind is 2 and whose first id is "7".
    EXPECT_EQ(inserted->align.elementKind, 0);
    EXPECT_EQ(inserted->align.sequence, 30);
    EXPECT_EQ(inserted->align.setting, 1);
    for (const CString& id : inserted->align.pointIdText)
        EXPECT_TRUE(id.IsEmpty());
    EXPECT_EQ(figure.GetSegment(3), nullptr);

    FigSeg copy = *first;
    first->InitFigSeg();
    EXPECT_EQ(copy.align.pointIdText[0], L"7");
    EXPECT_EQ(copy.templ.name, L"road");
    EXPECT_TRUE(first->templ.name.IsEmpty());

    figure.figNum = 4;
    figure.code = L"KERB";
    // Comes last because it empties the list that the checks above index into.
    figure.InitFigure();
    EXPECT_EQ(figure.GetSegCount(), 0u);
    EXPECT_EQ(figure.figNum, 0);
    EXPECT_TRUE(figure.code.IsEmpty());
}

} // namespace
