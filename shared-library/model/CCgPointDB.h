#pragma once
// The project's point table: an xBase table with one record per survey point and a unique,
// filtered name tag. It creates, opens, upgrades and closes the table, moves through it, converts
// between a record and a CgPoint, and serves the list screens a sorted relation over it.
#include "outside/pldatabase/Codebase.h"
#include "platform/framework/CString.h"
#include "platform/system/SystemTime.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CgPoint;

class CCgPointDB {
public:
    // Fields in table order: 19 base fields, 3 wide ones, then the six optional geodetic ones.
    enum FieldId {
        kName,
        kDesc,
        kNorth,
        kEast,
        kElevation,
        kCode,
        kState,
        kPntRef,
        kPntGeo,
        kDtmAttrib,
        kTimeStamp,
        kRole,
        kId,
        kSurvOrder,
        kPntSurv,
        kZoneNumber,
        kSurvHOrd,
        kSurvVOrd,
        kNote,
        kDescU,
        kCodeU,
        kNoteU,
        kLat,
        kLon,
        kHgt,
        kLatStdDev,
        kLonStdDev,
        kHgtStdDev,
        kFieldIds
    };

    // On the application's engine session.
    CCgPointDB();
    // On a session of the caller's (an upgrade's own); null gives a table that never opens.
    explicit CCgPointDB(Code4* session);
    // Releases the handles; the table stays open in its session.
    virtual ~CCgPointDB();
    CCgPointDB(const CCgPointDB&) = delete;
    CCgPointDB& operator=(const CCgPointDB&) = delete;

    // Results are 1 for success and 0 for failure.
    int DBCreate(const CString& path);
    // A version out value makes a table older than the current schema fail (it stays open).
    // error, when given, receives why the table did not open, or the duplicate names it holds.
    int DBOpen(const CString& path, int* version, CString* error);
    // With 1, a table that holds a name twice still opens (the error text says so) so that its
    // reader can keep the first of each; without it such a table is refused.
    void SetOpenWithDuplicateNames(int on) { openWithDuplicates_ = on; }
    // 1 when the open table holds a name more than once.
    int HasDuplicateNames() const { return duplicateNames_; }
    // Records the open table's header claims beyond the end of its file (a table cut short).
    long long MissingRecords() const { return data_.missingRecords(); }
    // Replaces an oldest-schema table by a current one with the same live records; error, when
    // given, receives why it could not be done.
    int DBUpgrade(const CString& path, CString* error = nullptr);
    // 1 when the open table could only be opened for reading (a write-protected card, a file
    // without write permission): nothing can be stored in it.
    int IsReadOnly() const { return data_.readOnly(); }
    int DBReindex(CString* error);
    int DBIndexOpen(int select);
    void DBIndexClose();
    void DBClose();
    int DBFlush();

    int RecAdd(CgPoint* point);
    int RecUpdate(CgPoint* point, int flush);
    int RecDel();
    // Live records; leaves the table past its last record.
    long RecCount();
    int RecFind(const CString& name, long* recno);
    int RecFirst();
    int RecLast();
    int RecNext();
    int RecPrev();
    int RecGoto(long recno);
    void RecAssign(CgPoint* point);
    void RecGet(CgPoint* point);
    int GetVersion() const { return version_; }
    // What the last RecAssign could not store whole (DBUtils bits), and the fields it concerns.
    unsigned GetLastStoreLoss(CString* fields = nullptr) const;
    // The point's texts that read back otherwise than the last RecAssign was given them: of the
    // description, code and note, each where it is read from (its wide field where the table has
    // one), and the time stamp.
    std::vector<FieldId> GetLastChangedTexts() const;

    // Why the name field cannot hold a point id as it is: it holds 32 characters of the engine's
    // code page, right-aligned, and reads them back without the blanks around them.
    enum IdFault { kIdHeld, kIdTooLong, kIdCharacter, kIdBlankEdge };
    static IdFault CheckId(const CString& id);
    // The fault as a clause that follows the id ("is longer than ..."); empty for kIdHeld.
    static CString IdFaultText(IdFault fault);

    // The list screens' relation: rows are live records, 1-based.
    int RelateCreate();
    int RelateFirst();
    int RelateGoto(long row);
    // The record number of the row, for RecGoto; 0 when there is no such row.
    long RelateRecordNumber(long row);
    short RelateFieldCount();
    CString RelateFieldName(short field, CString* alias);
    CString RelateFieldData(short field);
    // Column 1 or -1: name order; any other column sorts by that field, descending when negative.
    void RelateSort(short column);
    CString RelateFormatData(const CString& fieldName, const CString& raw);
    // The current record's name alone, without reading the rest of it.
    CString RecGet_Name();
    // The names a walk from RecFirst with RecNext and RecGet_Name meets, in its order, read from
    // the name tag's keys rather than from each record. False, with no names, when the walk would
    // right-align a name as it reads it (a table written elsewhere) or does not follow the name
    // tag: only the walk itself gives those.
    bool RecNamesInOrder(std::vector<CString>& names);

protected:
    int DBAssign();
    CString CreatePaddedName(const CString& name) const;
    CString RecGet_Desc();
    CString RecGet_Code();
    CString RecGet_PntRef();
    CString RecGet_TimeStamp();
    // The time-stamp part of an upgrade's backup names.
    static CString UpgradeSuffix(const SYSTEMTIME& time);

private:
    int bound(FieldId id) const { return fields_[id].isValid(); }
    CString text(FieldId id);
    // The wide field's text where it holds more than the 8-bit one, else empty: most wide fields
    // repeat their 8-bit one, which wideRepeats sees on the bytes without converting either.
    CString wideOver(FieldId wide, FieldId narrow);
    bool wideRepeats(FieldId wide, FieldId narrow);
    // The number the field holds, or missing where it holds none: a field that is not bound, blank
    // or holds other text than one number (other programs write an empty number as asterisks).
    double number(FieldId id, double missing);
    bool isNoDescription(const CString& text) const;
    std::string_view attributeKey();
    void bindAttributeRuns();
    void storeText(FieldId id, const CString& value);
    void storeWide(FieldId id, const CString& value);
    void storeNumber(FieldId id, double value, int width, int decimals);
    void storeInteger(FieldId id, long value);
    void noteLoss(FieldId id, unsigned lost);
    int copyRecordsFrom(CCgPointDB& old);
    int moved(int rc);
    int step(long n);
    int meet(int on, long direction);
    // Whether stored, the name field's bytes, hold the name as this program stores it.
    bool rightAligned(const CString& name, std::string_view stored) const;

    Field4 fields_[kFieldIds];
    Tag4 nameTag_;
    Code4* session_ = nullptr;
    Data4 data_;
    Index4 index_;
    Relate4set relate_;
    long relatePos_ = -1;
    int version_ = 0;
    int openWithDuplicates_ = 0;
    int duplicateNames_ = 0;
    unsigned lastLoss_ = 0;
    std::uint32_t lostMask_ = 0; // the fields of lastLoss_, a bit by FieldId
    CString lostFields_;
    // The name tag key a record was read under while RecGet_Name's right-aligned name waits in
    // its buffer (empty when none waits), and that record's number.
    std::string nameReadAs_;
    long nameReadAt_ = 0;
    // The records the walk from RecFirst or RecLast has met, by record number; empty outside a walk.
    std::vector<bool> met_;
    CString noDescription_[2];  // the two texts that stand for "no description"
    std::uint64_t binding_ = 0; // the fields' binding, by nextBinding
    std::string attributeKey_;  // attributeKey's text, its room reused from point to point
    // The bound attribute fields in runs of adjacent ones in the record: (first field, bytes).
    std::vector<std::pair<FieldId, size_t>> attributeRuns_;
};
