/*
 * Checks how the figure store numbers, reverses, deletes, renames and refreshes figures, through a
 * small store that supplies the overrides the base class calls. Headers and nodes live in two
 * std::list members, the base class strings the headers together from m_pFirstFig, and the table
 * m_db holds the node records. The tests add figures, call the base class and compare the linked
 * lists with what is read back from the table. DeleteByPnt comes back into DeleteFigure and
 * DeleteSegment, which must keep links, node counts and records in step while the base class is
 * still walking.
 */
#include "FigureTestSupport.h"

#include "shared-library/model/CFiguresBase.h"
#include "shared-library/model/SegmentRec.h"

#include <list>

namespace {

// The main program's side of the store, as its contract says: straight pieces only.
class TestStore : public CFiguresBase {
public:
    explicit TestStore(const CString& table) { m_db.DBCreate(table); }

    // Builds a figure with nodes numbered from 1, puts it at the front of the list and saves it.
    // The number is taken as given, without a check that it is free. With drawn false the nodes
    // keep the key they were made with.
    FigInfo* add(short number, const std::vector<const wchar_t*>& ids, bool drawn = true) {
        FigInfo* header = &headers.emplace_back();
        header->figNum = number;
        SegmentPnt* previous = nullptr;
        for (const wchar_t* id : ids) {
            SegmentPnt* node = &nodes.emplace_back();
            node->owner = header;
            node->pnt.SetIdTxt(id, nullptr);
            node->nodeNum = short(previous ? previous->nodeNum + 1 : 1);
            node->prev = previous;
            (previous ? previous->next : header->firstNode) = node;
            previous = node;
            ++header->nodeCount;
        }
        link(header);
        // Goes through draw and not DrawFigure, so that redrawn stays empty until a tested call
        // redraws something.
        if (drawn) draw(header);
        SaveFigure(header);
        return header;
    }

    // The header must be in the list, since the search for its link stops at nothing else. The
    // object itself stays in headers, so a pointer that a walk still holds does not dangle.
    void DeleteFigure(FigInfo* header, int mode) override {
        if (m_pCurrentFig == header) m_pCurrentFig = nullptr;
        // The records go first, while the nodes can still be reached from the header.
        for (SegmentPnt* n = header->firstNode; n; n = n->next)
            m_db.DeleteSegment(n);
        // Points at the link that leads to a figure, so taking out the first figure changes
        // m_pFirstFig without a case of its own.
        FigInfo** at = &m_pFirstFig;
        while (*at != header)
            at = &(*at)->next;
        *at = header->next;
        header->InitFigInfo();
        deletedFigures++;
        m_db.DBFlush();
    }

    // Removes the piece from the node to the one after it. At an end of the figure that costs the
    // end node; in the middle both nodes stay and the figure is split between them. In 1-P-2-3 the
    // piece from 1 leaves P-2-3, the piece from P leaves 1-P and 2-3, and the piece from 2 leaves
    // 1-P-2.
    void DeleteSegment(SegmentPnt* node) override {
        FigInfo* header = node->owner;
        SegmentPnt* next = node->next;
        if (!next) return; // no piece starts at the last node
        if (!node->prev) {
            drop(header, node);
        } else if (!next->next) {
            drop(header, next);
        } else {
            split(header, node);
        }
        // Happens when an end of a two-node figure was dropped: a lone node makes no piece, so its
        // figure goes too. A split cannot lead here, because the node has one before it and the
        // next has one after it, which leaves two or more on both sides.
        if (header->nodeCount == 1) {
            DeleteFigure(header, 1);
            return;
        }
        // Hands out new keys, so that a node which has become the last gets 0. A part that was
        // split off is not redrawn here.
        DrawFigure(header, 0, 0);
        m_db.DBFlush();
    }

    void DrawFigure(FigInfo* header, long, int) override {
        redrawn.push_back(header->figNum);
        draw(header);
    }

    // Gives the newest figure first, since link adds at the front.
    std::vector<std::vector<std::wstring>> figureIds() const {
        std::vector<std::vector<std::wstring>> out;
        for (const FigInfo* h = m_pFirstFig; h; h = h->next) {
            out.emplace_back();
            for (const SegmentPnt* n = h->firstNode; n; n = n->next)
                out.back().push_back(n->pnt.GetIdTxt().str());
        }
        return out;
    }

    // The stored ids of a figure in node order.
    std::vector<std::wstring> storedIds(int figNum) {
        std::vector<std::wstring> ids;
        // Goes through the whole table, so an empty answer means that no record has this number.
        for (int more = m_db.RecFirst(); more; more = m_db.RecNext()) {
            SegmentRec rec;
            m_db.RecGet(&rec);
            if (rec.figNum == figNum) ids.push_back(rec.nodeId.str());
        }
        return ids;
    }

    void setCurrent(FigInfo* header) { m_pCurrentFig = header; }

    // A std::list does not move its elements, so the pointers between headers and nodes stay good
    // when split adds a header in the middle of a delete.
    std::list<FigInfo> headers;
    std::list<SegmentPnt> nodes;
    std::vector<int> redrawn;
    int deletedFigures = 0;
    long nextKey = 1;

private:
    void link(FigInfo* header) {
        header->next = m_pFirstFig;
        m_pFirstFig = header;
        ++m_nFigCount;
    }
    // A key belongs to the piece that starts at its node, so the last node gets 0.
    void draw(FigInfo* header) {
        for (SegmentPnt* n = header->firstNode; n; n = n->next)
            n->ndcKey = n->next ? nextKey++ : 0;
    }
    // Takes out a node at either end or in between. Numbers and keys of the other nodes are left
    // alone; the caller redraws or deletes the figure afterwards.
    void drop(FigInfo* header, SegmentPnt* node) {
        m_db.DeleteSegment(node);
        (node->prev ? node->prev->next : header->firstNode) = node->next;
        if (node->next) node->next->prev = node->prev;
        --header->nodeCount;
    }
    // The nodes behind the piece from the node become a figure of their own.
    void split(FigInfo* header, SegmentPnt* node) {
        FigInfo* rest = &headers.emplace_back();
        // During a DeleteByPnt this can be the number of a figure that has just been deleted.
        rest->figNum = GetNextNumAvailFrom(1);
        rest->firstNode = node->next;
        node->next->prev = nullptr;
        node->next = nullptr;
        for (SegmentPnt* n = rest->firstNode; n; n = n->next) {
            // The old record is deleted while the node still belongs to the old figure; SaveFigure
            // below writes it again under the new number.
            m_db.DeleteSegment(n);
            n->owner = rest;
            ++rest->nodeCount;
            --header->nodeCount;
        }
        // The part goes to the front, where a walk that is already further on does not meet it by
        // following next, although the deleted point may occur in it again.
        link(rest);
        SaveFigure(rest);
    }
};

class FigureStoreTest : public FigureTableTest {
protected:
    // Built after the fixture's base class, so path() can already be asked.
    TestStore store{path()};
};

TEST_F(FigureStoreTest, NextFreeNumberFromTheStart) {
    EXPECT_EQ(store.GetNextNumAvailFrom(7), 7) << "no figures yet";
    for (short number : {4, 1, 2})
        store.add(number, {L"1", L"2"});
    // With 1, 2 and 4 taken, a start of 1 passes 1 and 2 and gives 3, and a start of 4 gives 5.
    // The starts 0, -5 and 40000 lie outside the range and count from 1, which gives 3 as well.
    const struct {
        int start;
        short next;
    } cases[] = {{1, 3}, {4, 5}, {3, 3}, {0, 3}, {40000, 3}, {-5, 3}, {32766, 32766}};
    for (const auto& c : cases)
        EXPECT_EQ(store.GetNextNumAvailFrom(c.start), c.next) << c.start;
    store.add(32767, {L"1", L"2"});
    EXPECT_EQ(store.GetNextNumAvailFrom(32765), 32765) << "a number past the range takes none";
    store.add(32766, {L"1", L"2"});
    store.add(32765, {L"1", L"2"});
    // The search does not turn back to the beginning: 3 is still free but lies below the start, so
    // the answer is 0.
    EXPECT_EQ(store.GetNextNumAvailFrom(32765), 0) << "none left";
}

TEST_F(FigureStoreTest, ReversingAStoredFigureRenumbersAndRewritesItUnderANewNumber) {
    // The pieces A-B and B-C get the keys 1 and 2, and C gets 0.
    FigInfo* figure = store.add(5, {L"A", L"B", L"C"});
    const long firstKey = figure->firstNode->ndcKey;
    app().map.deleted.clear();
    SegmentPnt* middle = figure->firstNode->next;
    // EXPECT_EQ takes its arguments by reference, so middle->prev is read after the reversal, when
    // it is C and no longer A.
    EXPECT_EQ(store.ReverseFigure(figure, middle), middle->prev) << "continue from the straight node before";
    EXPECT_EQ(figure->figNum, 6);
    std::vector<std::wstring> ids;
    std::vector<int> numbers;
    for (SegmentPnt* n = figure->firstNode; n; n = n->next) {
        ids.push_back(n->pnt.GetIdTxt().str());
        numbers.push_back(n->nodeNum);
    }
    EXPECT_EQ(ids, (std::vector<std::wstring>{L"C", L"B", L"A"}));
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
    // The loop above followed the forward links; this checks that the back links agree with them.
    EXPECT_EQ(store.GetLastSegment(figure)->prev->next, store.GetLastSegment(figure));
    EXPECT_EQ(store.storedIds(6), (std::vector<std::wstring>{L"C", L"B", L"A"}));
    EXPECT_TRUE(store.storedIds(5).empty());
    // With the keys 1 and 2 this expects 2 and then 1: the pieces are removed from the end
    // backwards.
    EXPECT_EQ(app().map.deleted, (std::vector<long>{firstKey + 1, firstKey})) << "old pieces removed";
    EXPECT_EQ(store.redrawn, (std::vector<int>{6}));
}

TEST_F(FigureStoreTest, ReversingAnUnlistedFigureOnlyTurnsItsLinks) {
    // Not reachable from the store's list, so the reversal must give it no new number and write no
    // records for it.
    TestFigure loose(9, {L"1", L"2", L"3"});
    store.ReverseFigure(&loose.header, nullptr);
    EXPECT_EQ(loose.ids(), (std::vector<std::wstring>{L"3", L"2", L"1"}));
    EXPECT_EQ(loose.numbers(), (std::vector<int>{3, 2, 1})) << "not renumbered";
    EXPECT_EQ(loose.header.figNum, 9);
    EXPECT_TRUE(store.storedIds(9).empty());
    EXPECT_TRUE(store.redrawn.empty());
}

TEST_F(FigureStoreTest, ReversingAnswersTheNodeToGoOnFrom) {
    // Node types along the figure, the node given, and the node answered after the reversal.
    const struct {
        std::vector<short> types;
        size_t given;
        size_t answer;
    } cases[] = {
        {{0, 0, 0}, 0, 1}, // the straight node now before it
        {{0, 3, 0}, 0, 2}, // past the point on the arc
        {{0, 1, 0}, 0, 2}, // past the arc centre
        {{0, 3}, 0, 0},    // an arc node with nothing before it
        {{0, 6, 0}, 0, 0}, // smooth curves stay
        {{0, 0, 0}, 2, 2}, // the new first node
    };
    // Nodes are counted as they stood before the reversal. For {0, 3, 0} the order afterwards is
    // 2, 1, 0: node 0 has node 1 before it, which is passed over for its type 3, so the answer is
    // node 2.
    for (const auto& c : cases) {
        TestFigure figure(1, std::vector<const wchar_t*>(c.types.size(), L"x"), c.types);
        EXPECT_EQ(store.ReverseFigure(&figure.header, figure.node(c.given)), figure.node(c.answer))
            << c.types.size() << " nodes, given " << c.given;
    }
    EXPECT_EQ(store.ReverseFigure(nullptr, nullptr), nullptr);
}

TEST_F(FigureStoreTest, DeletingAPointReachesEveryFigureAndEveryNode) {
    store.add(4, {L"6", L"7"});
    store.add(3, {L"P", L"4", L"5", L"P"}, false); // closed and never drawn
    store.add(2, {L"1", L"P", L"2", L"3"});
    // Its only node starts no piece, so DeleteSegment would return at once; the figure has to go
    // through DeleteFigure.
    store.add(1, {L"P"}); // walked first: its deletion must not end the walk
    store.DeleteByPnt(L"P");
    // Figure 2 split at P; its part 1-P had one node left and went with figure 1.
    EXPECT_EQ(store.deletedFigures, 2);
    auto figures = store.figureIds();
    std::sort(figures.begin(), figures.end());
    EXPECT_EQ(figures, (std::vector<std::vector<std::wstring>>{{L"2", L"3"}, {L"4", L"5"}, {L"6", L"7"}}));
    EXPECT_EQ(store.storedIds(1), (std::vector<std::wstring>{L"2", L"3"}))
        << "the split part took the freed number";
    EXPECT_TRUE(store.storedIds(2).empty());
    EXPECT_EQ(store.storedIds(3), (std::vector<std::wstring>{L"4", L"5"}));
    // Three figures of two nodes make six records. One left behind by a drop or a split would show
    // here.
    size_t stored = 0;
    for (const auto& ids : store.figureIds())
        stored += ids.size();
    EXPECT_EQ(store.GetFigureDB().RecCount(), long(stored)) << "records follow the figures";
}

TEST_F(FigureStoreTest, DeletingAPointGivesSplitsTheNumbersOfFiguresThatWent) {
    // The walk goes 4, 3, 1, 2. At its first P this figure falls into A-P and B-P-C-D, and the
    // second part falls into B-P and C-D. A-P and B-P lose their P and go as single nodes, so C-D
    // is what remains.
    store.add(2, {L"A", L"P", L"B", L"P", L"C", L"D"});
    store.add(1, {L"P", L"Q"});
    store.add(3, {L"Q", L"R"});
    store.add(4, {L"P"});
    store.DeleteByPnt(L"P");
    // Figures 4 and 1 go, so the split of 2 takes 1; then 2 goes, so the split of that part
    // takes 2.
    auto figures = store.figureIds();
    std::sort(figures.begin(), figures.end());
    EXPECT_EQ(figures, (std::vector<std::vector<std::wstring>>{{L"C", L"D"}, {L"Q", L"R"}}));
    EXPECT_EQ(store.storedIds(2), (std::vector<std::wstring>{L"C", L"D"}));
    EXPECT_TRUE(store.storedIds(1).empty());
    EXPECT_EQ(store.GetNextNumAvailFrom(1), 1) << "numbers are counted afresh after the delete";
}

TEST_F(FigureStoreTest, RenamingChangesEveryMatchingNodeAndSavesIt) {
    // A closed figure has the same id at both ends, so a rename that stopped at the first match
    // would open it.
    FigInfo* closed = store.add(1, {L"10", L"11", L"10"});
    FigInfo* other = store.add(2, {L"12", L"10"});
    store.RenamePnt(L"10", L"20", nullptr);
    EXPECT_EQ(closed->firstNode->pnt.GetIdTxt(), L"20");
    EXPECT_EQ(store.GetLastSegment(closed)->pnt.GetIdTxt(), L"20") << "the closing node too";
    EXPECT_EQ(store.GetLastSegment(other)->pnt.GetIdTxt(), L"20");
    EXPECT_EQ(store.storedIds(1), (std::vector<std::wstring>{L"20", L"11", L"20"}));
    EXPECT_EQ(store.storedIds(2), (std::vector<std::wstring>{L"12", L"20"}));
}

TEST_F(FigureStoreTest, UpdatingAPointRefreshesItsNodesAndRedrawsTheirFiguresOnly) {
    // The project group has to be the parent, because getPnt does not link a record to a point
    // without a parent or in another group.
    CgPoint point(&app().doc.group);
    point.setName(L"7");
    point.setEasting(100.0);
    point.setNorthing(200.0);
    FigInfo* with = store.add(1, {L"7", L"8"});
    store.add(2, {L"8", L"9"});
    point.getPnt(with->firstNode->pnt);
    ASSERT_EQ(with->firstNode->pnt.cgPoint, &point);
    // The node still holds 100 at this stage; the update has to bring in the 150.
    point.setEasting(150.0);
    store.redrawn.clear();
    store.UpdateByPnt(point);
    EXPECT_EQ(with->firstNode->pnt.east, 150.0);
    EXPECT_EQ(store.redrawn, (std::vector<int>{1}));
}

} // namespace
