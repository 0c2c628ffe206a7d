#pragma once
// The project's figure table: one record per figure node, with a compound index ordered by
// figure and node number. It creates, opens, upgrades and closes the table and reads and writes
// one node per record. The file lies beside the project as "<project>_figures.dbf".
#include "outside/pldatabase/Codebase.h"
#include "platform/framework/CString.h"

#include <functional>

class SegmentPnt;
class SegmentRec;

class FigureDB {
public:
    static constexpr const char* kAlias = "_FigureTable_";
    static constexpr int kCurrentVersion = 2;
    static constexpr int kIdWidth = 32;

    // On the application's engine session.
    FigureDB();
    // On the caller's session (an upgrade's own).
    explicit FigureDB(Code4* session);
    FigureDB(const FigureDB&) = delete;
    FigureDB& operator=(const FigureDB&) = delete;
    // Releases the handles; an open table stays open in its session.
    ~FigureDB() = default;

    // 1 when the table is open and usable. With version given, it receives the schema version and
    // a table below the current one is not opened (the caller upgrades it).
    int DBOpen(const CString& path, int* version);
    // 1 when a new table was created, bound and indexed; 0 when this object's table is open.
    int DBCreate(const CString& path);
    // Rebuilds the closed table at the path in the current schema. 1 when every record was
    // copied; 0 when the table could not be rebuilt (the old files are back in place) or when
    // records failed to copy (the new table stays open and the old files are kept under their
    // backup names).
    int DBUpgrade(const CString& path);
    void DBClose();
    // 1 when flushed; after a failure the current record is read back from the file.
    int DBFlush();

    void SelectBySegment();
    int RecFind(int figNum, int nodeNum);
    int RecFirst();
    int RecNext();
    // Records visible in the selected order.
    long RecCount();
    // Records the file holds, deleted ones included: a bound for a walk's progress, known
    // without walking the table.
    long RecStored() const;
    void RecGet(SegmentRec* rec);
    // The halves of RecGet: the node's own fields (numbers, type, point id), and those its
    // figure's header takes from the figure's first record (texts, group, type, status).
    void RecGetNode(SegmentRec* rec);
    void RecGetFigure(SegmentRec* rec);
    int RecAppend(const SegmentRec& rec);
    int RecAdd(const SegmentPnt* node);
    // The current record rewritten or deleted, and stored: 0 when that failed.
    int RecUpdate(const SegmentPnt* node);
    int RecDel();
    // Rewrites the node's record, or appends one when it has none.
    int UpdateSegment(const SegmentPnt* node);
    int DeleteSegment(const SegmentPnt* node);

    // The text right-aligned in the width; a longer text is kept whole.
    static CString CreatePaddedName(const CString& text, int width);

    // Called whenever the table refuses a node's write (append, rewrite, delete or flush), so
    // that its owner can tell the user whichever caller wrote.
    void SetWriteFailedHandler(std::function<void()> handler) { writeFailed_ = std::move(handler); }

    int IsOpen() const { return data_.isValid(); }
    // 1 when the open table could only be opened for reading (a write-protected card, a file
    // without write permission): no figure can be stored in it.
    int IsReadOnly() const { return data_.readOnly(); }
    // 1 when the last DBOpen was refused because another program has the table open for writing.
    int HeldElsewhere() const { return heldElsewhere_; }
    // Records the open table's header claims beyond the end of its file (a table cut short).
    long long MissingRecords() const { return data_.missingRecords(); }
    int GetVersion() const { return version_; }
    // Records the last upgrade could not copy.
    long GetUpgradeFailures() const { return upgradeFailures_; }

protected:
    // Binds fields and tags; the schema version: 2 all fields, 1 without the wide ones, else 0.
    int DBAssign();
    // Writes the node into the current record.
    void RecAssign(const SegmentPnt* node);

private:
    enum FieldId {
        kFigNum,
        kNodeNum,
        kNodeType,
        kNodeId,
        kDesc,
        kDescU,
        kCode,
        kCodeU,
        kGrpNum,
        kFigType,
        kStatus,
        kFieldCount
    };
    void openSettings();
    int openIndex(const CString& indexPath);
    int copyRecords(FigureDB& old);
    int storeCurrent();
    // 0, after telling the handler.
    int refused();
    static bool isValidNode(const SegmentPnt* node);

    Index4 index_;
    Data4 data_;
    Field4 fields_[kFieldCount];
    Tag4 segmentTag_;
    Tag4 pntIdTag_;
    Tag4 radTag_;
    Code4* session_;
    int version_ = 0;
    int heldElsewhere_ = 0;
    long upgradeFailures_ = 0;
    std::function<void()> writeFailed_;
};
