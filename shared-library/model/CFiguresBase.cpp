#include "shared-library/model/CFiguresBase.h"

#include "shared-library/model/CHoopsAccessBase.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/ModelHost.h"
#include "shared-library/model/SegmentPnt.h"

#include <algorithm>
#include <vector>

namespace {

void deleteDrawing(long key) {
    if (key == 0) return;
    if (CHoopsAccessBase* map = ModelHost::Current().Drawing()) map->DeleteSegment(key);
}

long nodeTotal(const FigInfo* first) {
    long total = 0;
    for (const FigInfo* h = first; h; h = h->next)
        for (const SegmentPnt* n = h->firstNode; n; n = n->next)
            ++total;
    return total;
}

// The node whose piece is to go for a node on a deleted point: the nearest drawn one at or
// before it; for a figure never drawn, the piece from the node, or at the end the one into it.
SegmentPnt* pieceStart(SegmentPnt* node) {
    for (SegmentPnt* n = node; n; n = n->prev)
        if (n->ndcKey != 0) return n;
    return node->next ? node : node->prev;
}

} // namespace

CFiguresBase::CFiguresBase() : Object(nullptr) {}

bool CFiguresBase::isListed(const FigInfo* header) const {
    for (const FigInfo* h = m_pFirstFig; h; h = h->next)
        if (h == header) return true;
    return false;
}

// The figure numbers in use while a point's deletion splits and removes figures. Taken once,
// then kept up to date with the headers the owner puts at the head of the list and those the
// walk sees go, so that each split's next free number needs no walk of the whole list.
class CFiguresBase::NumberCensus {
public:
    explicit NumberCensus(const FigInfo* first) { TakeNewHeads(first); }

    // Counts the headers put at the head of the list since the last look.
    void TakeNewHeads(const FigInfo* first) {
        for (const FigInfo* h = first; h != knownHead_; h = h->next)
            count(h->figNum, 1);
        knownHead_ = first;
    }
    // A header that left the list since the last look; its successor and number are taken
    // before it went, as it may be freed.
    void Forget(const FigInfo* header, const FigInfo* next, short number) {
        if (header == knownHead_) knownHead_ = next;
        count(number, -1);
    }
    short NextFreeFrom(int start) const {
        for (int candidate = start; candidate <= kMaxFigureNumber; ++candidate)
            if (uses_[candidate] == 0) return short(candidate);
        return 0;
    }

private:
    void count(short number, int step) {
        if (number >= 1 && number <= kMaxFigureNumber) uses_[number] += step;
    }

    std::vector<int> uses_ = std::vector<int>(kMaxFigureNumber + 1, 0);
    const FigInfo* knownHead_ = nullptr;
};

short CFiguresBase::GetNextNumAvailFrom(int start) const {
    if (start < 1 || start > kMaxFigureNumber) start = 1;
    if (m_nFigCount == 0) return short(start);
    if (census_) {
        census_->TakeNewHeads(m_pFirstFig);
        return census_->NextFreeFrom(start);
    }
    std::vector<int> used;
    for (const FigInfo* h = m_pFirstFig; h; h = h->next)
        if (h->figNum >= start) used.push_back(h->figNum);
    std::sort(used.begin(), used.end());
    int candidate = start;
    for (int number : used) {
        if (number > candidate) break;
        if (number == candidate) ++candidate;
    }
    return candidate <= kMaxFigureNumber ? short(candidate) : 0;
}

SegmentPnt* CFiguresBase::GetLastSegment(const FigInfo* header) const {
    SegmentPnt* node = header ? header->firstNode : nullptr;
    while (node && node->next)
        node = node->next;
    return node;
}

int CFiguresBase::SaveFigure(FigInfo* header) {
    if (!header) return 0;
    int saved = 1;
    for (SegmentPnt* n = header->firstNode; n; n = n->next)
        if (!m_db.UpdateSegment(n)) saved = 0;
    if (m_bFlushImmediately) m_db.DBFlush();
    return saved;
}

int CFiguresBase::SaveSegment(SegmentPnt* node) {
    const int saved = m_db.UpdateSegment(node);
    if (m_bFlushImmediately) m_db.DBFlush();
    return saved;
}

void CFiguresBase::dbSetFlushImmediate(int flag) {
    m_bFlushImmediately = flag;
    if (flag == 1) m_db.DBFlush();
}

void CFiguresBase::RenamePnt(const CString& oldId, const CString& newId, CgPoint* point) {
    for (FigInfo* h = m_pFirstFig; h; h = h->next) {
        for (SegmentPnt* n = h->firstNode; n; n = n->next) {
            if (n->pnt.GetIdTxt() != oldId) continue;
            if (point) point->getPnt(n->pnt);
            n->pnt.SetIdTxt(newId, nullptr);
            SaveSegment(n);
        }
    }
}

void CFiguresBase::UpdateByPnt(CgPoint& point) {
    for (FigInfo* h = m_pFirstFig; h; h = h->next) {
        bool refreshed = false;
        for (SegmentPnt* n = h->firstNode; n; n = n->next) {
            if (n->pnt.cgPoint != &point) continue;
            point.getPnt(n->pnt);
            refreshed = true;
        }
        if (refreshed) DrawFigure(h, 0, 0);
    }
}

void CFiguresBase::DeleteByPnt(const CString& id) {
    NumberCensus census(m_pFirstFig);
    census_ = &census;
    // Splitting a figure puts a new one at the head of the list, which may hold the point too:
    // walk again while a walk changed something, each change taking at least one node away.
    for (long walks = nodeTotal(m_pFirstFig) + 1; walks > 0; --walks) {
        bool changed = false;
        FigInfo* next = nullptr;
        for (FigInfo* h = m_pFirstFig; h; h = next) {
            next = h->next;
            changed = deleteFromFigure(h, id, census) || changed;
        }
        if (!changed) break;
    }
    census_ = nullptr;
    m_db.DBFlush();
}

bool CFiguresBase::deleteFromFigure(FigInfo* header, const CString& id, NumberCensus& census) {
    bool changed = false;
    SegmentPnt* node = header->firstNode;
    while (node) {
        if (node->pnt.GetIdTxt() != id) {
            node = node->next;
            continue;
        }
        // The header may be one a split has just put at the head.
        census.TakeNewHeads(m_pFirstFig);
        const FigInfo* after = header->next;
        const short number = header->figNum;
        if (!node->prev && !node->next) {
            DeleteFigure(header, 1);
            census.Forget(header, after, number);
            return true;
        }
        SegmentPnt* start = pieceStart(node);
        const int count = header->nodeCount;
        DeleteSegment(start);
        // A figure of two nodes or fewer may be gone; a longer one stays and is walked again
        // from its start, but only when nodes went, so that a piece that stays cannot hold the
        // walk.
        if (count <= 2 && !isListed(header)) {
            census.Forget(header, after, number);
            return true;
        }
        const bool removed = header->nodeCount < count;
        changed = changed || removed;
        if (!removed || count <= 2) return changed;
        node = header->firstNode;
    }
    return changed;
}

SegmentPnt* CFiguresBase::ReverseFigure(FigInfo* header, SegmentPnt* node) {
    if (header && header->firstNode) {
        if (isListed(header)) {
            const short oldNumber = header->figNum;
            const short newNumber = GetNextNumAvailFrom(oldNumber);
            // Without a free number the records could not be told apart while they are rewritten.
            if (newNumber == 0) return node;
            header->figNum = newNumber;
            renumberReversed(header, oldNumber);
            DrawFigure(header, 0, 0);
            m_db.DBFlush();
        } else {
            swapLinks(header);
        }
    }
    return continuationOf(node);
}

// Walks from the last node back, numbering from 1 and rewriting each record under the new
// figure number; a node without record gets one rather than overwriting another.
void CFiguresBase::renumberReversed(FigInfo* header, short oldNumber) {
    SegmentPnt* last = GetLastSegment(header);
    short counter = 0;
    for (SegmentPnt* n = last; n; n = n->next) {
        const bool found = m_db.RecFind(oldNumber, n->nodeNum);
        n->nodeNum = ++counter;
        if (found)
            m_db.RecUpdate(n);
        else
            m_db.RecAdd(n);
        deleteDrawing(n->ndcKey);
        n->ndcKey = 0;
        std::swap(n->prev, n->next);
    }
    header->firstNode = last;
}

void CFiguresBase::swapLinks(FigInfo* header) {
    SegmentPnt* last = nullptr;
    for (SegmentPnt* n = header->firstNode; n; n = n->prev) {
        std::swap(n->prev, n->next);
        last = n;
    }
    header->firstNode = last;
}

// After a reversal: the node itself at the new start; its predecessor when that is a straight
// node; the node before an arc node when there is one; else the node itself.
SegmentPnt* CFiguresBase::continuationOf(SegmentPnt* node) {
    if (!node || !node->prev) return node;
    SegmentPnt* before = node->prev;
    if (before->nodeType == SegmentPnt::kStraight) return before;
    const bool arc =
        before->nodeType >= SegmentPnt::kArcCentreShort && before->nodeType <= SegmentPnt::kPointOnArc;
    return arc && before->prev ? before->prev : node;
}
