#pragma once
// The figures store of the open project: the list of figure headers, the figure table, and what
// keeps figures consistent when a point is renamed, changed or deleted, when a figure is reversed
// and when nodes are saved. The main program's figures class derives from it, creates and deletes
// the headers and nodes, builds the figures from coded points and draws them.
#include "shared-library/model/FigureDB.h"
#include "shared-library/model/Object.h"

class CgPoint;
class FigInfo;
class SegmentPnt;

class CFiguresBase : public Object {
public:
    static constexpr int kMaxFigureNumber = 32766;

    CFiguresBase();
    CFiguresBase(const CFiguresBase&) = delete;
    CFiguresBase& operator=(const CFiguresBase&) = delete;
    ~CFiguresBase() override = default;

    void toXml(FStream&) const override {}

    // Removes the piece of the figure that starts at the node: leading or trailing nodes at the
    // ends, a split into a new figure in between; deletes their records and drawings, then
    // deletes the figure when one node is left or redraws it, and flushes. With more than two
    // nodes before the call the header and first node stay valid.
    virtual void DeleteSegment(SegmentPnt* node) {}
    // Clears the current figure when it is this one and deletes the nodes; mode 1 also deletes
    // their records, takes the header out of the list, deletes it and flushes.
    virtual void DeleteFigure(FigInfo* header, int mode) {}
    // Draws the figure again, into another segment when target is not 0, with direction marks
    // when arrows is 1; each piece's key goes into the node where it starts.
    virtual void DrawFigure(FigInfo* header, long target, int arrows) {}

    // Every node on the old id takes the new id and the point's values, and is saved.
    void RenamePnt(const CString& oldId, const CString& newId, CgPoint* point);
    // Refreshes every node standing on the point and redraws the figures concerned.
    void UpdateByPnt(CgPoint& point);
    // Takes every node on the point out of every figure; a figure left with one node goes.
    void DeleteByPnt(const CString& id);
    // Reverses the chain, renumbering and rewriting a stored figure under a new figure number;
    // returns the node to continue from (see the implementation).
    SegmentPnt* ReverseFigure(FigInfo* header, SegmentPnt* node);
    int SaveFigure(FigInfo* header);
    int SaveSegment(SegmentPnt* node);
    // 1 flushes at once and from then on after every save.
    void dbSetFlushImmediate(int flag);
    // The lowest unused figure number from the start on, or 0 when none is left.
    short GetNextNumAvailFrom(int start) const;
    SegmentPnt* GetLastSegment(const FigInfo* header) const;

    FigInfo* GetFirstFigure() const { return m_pFirstFig; }
    int GetFigureCount() const { return m_nFigCount; }
    FigInfo* GetCurrentFigure() const { return m_pCurrentFig; }
    FigureDB& GetFigureDB() { return m_db; }

protected:
    // Raised by one for every header the owner puts at the head of the list.
    int m_nFigCount = 0;
    FigInfo* m_pFirstFig = nullptr;
    FigInfo* m_pCurrentFig = nullptr;
    FigureDB m_db;
    int m_bFlushImmediately = 1;

private:
    class NumberCensus;

    bool isListed(const FigInfo* header) const;
    // 1 when a node was taken out or the figure went.
    bool deleteFromFigure(FigInfo* header, const CString& id, NumberCensus& census);
    void renumberReversed(FigInfo* header, short oldNumber);
    static void swapLinks(FigInfo* header);
    static SegmentPnt* continuationOf(SegmentPnt* node);

    // Set while a point's deletion runs.
    NumberCensus* census_ = nullptr;
};
