#include "shared-library/model/FigureDB.h"

#include "platform/framework/FormatArg.h"
#include "platform/system/Files.h"
#include "platform/system/SystemTime.h"
#include "shared-library/computation/DBUtils.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/ModelHost.h"
#include "shared-library/model/SegmentPnt.h"
#include "shared-library/model/SegmentRec.h"
#include "shared-library/model/TableBackupName.h"
#include "shared-library/model/TableUpgradeProgress.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

constexpr UINT kUpgradeTitleText = 16203;
constexpr UINT kUpgradeCountText = 16204;

// In table order.
const FIELD4INFO kFields[] = {
    {"FIG_NUM", 'N', 16, 0, 0}, {"NODE_NUM", 'N', 16, 0, 0}, {"NODE_TYPE", 'N', 2, 0, 0},
    {"NODE_ID", 'C', 32, 0, 0}, {"CODE", 'C', 32, 0, 0},     {"DESC", 'C', 32, 0, 0},
    {"GRP_NUM", 'N', 16, 0, 0}, {"FIG_TYPE", 'N', 2, 0, 0},  {"STATUS", 'N', 1, 0, 0},
    {"DESC_U", 'W', 64, 0, 0},  {"CODE_U", 'W', 64, 0, 0},   {}};

// The arc-centre tag holds live nodes only: without the parentheses .AND. would bind first and
// deleted centres of short arcs would stay in it.
const TAG4INFO kTags[] = {
    {"SEGMENT_TAG", "STR(FIG_NUM,16,0) + STR(NODE_NUM,16,0)", ".NOT. DELETED()", 0, 0},
    {"PNTID_TAG", "NODE_ID", ".NOT. DELETED()", 0, 0},
    {"RAD_TAG", "NODE_TYPE", "(NODE_TYPE=1 .OR. NODE_TYPE=2) .AND. .NOT. DELETED()", 0, 0},
    {}};

// Field names by handle, in the order of FigureDB::FieldId.
const char* const kFieldNames[] = {"FIG_NUM", "NODE_NUM", "NODE_TYPE", "NODE_ID",  "DESC",  "DESC_U",
                                   "CODE",    "CODE_U",   "GRP_NUM",   "FIG_TYPE", "STATUS"};

// The engine takes paths as the low byte of each character.
std::string narrowPath(const CString& path) {
    std::vector<char> buffer(size_t(path.GetLength()) + 1);
    DBUtils::ConvertString(&path, buffer.data(), buffer.size());
    return buffer.data();
}

std::string numberText(int value) {
    char text[24];
    std::snprintf(text, sizeof text, "%16d", value);
    return text;
}

void assignText(Field4& field, const CString& text) {
    DBUtils::ConvertString(&text, &field);
}

// The field's text into the record's own, whose room the next record reuses.
void readText(Field4& field, CString& out) {
    out.Empty();
    DBUtils::ConvertString(&field, &out);
}

// An id field's text without the blanks that align it: trimmed on the bytes, which are converted
// once. A wide field is read as any other and then trimmed.
void readId(Field4& field, CString& out) {
    if (field.type() == 'W') {
        readText(field, out);
        out.TrimLeft(L' ');
        return;
    }
    DBUtils::ConvertBytes(Field4::afterLeadingBlanks(field.bytes()), &out);
}

// A wide field whose first unit is zero holds no text: most records leave them so.
bool holdsText(const Field4& field) {
    const std::string_view bytes = field.bytes();
    return field.type() != 'W' || (bytes.size() >= 2 && (bytes[0] != '\0' || bytes[1] != '\0'));
}

// The path without its ".dbf" ending, whatever its case; the rest keeps its own case.
CString pathStem(const CString& path) {
    const int n = path.GetLength();
    if (n >= 4 && path.Right(4).CompareNoCase(L".dbf") == 0) return path.Left(n - 4);
    return path;
}

CString backupStamp() {
    SYSTEMTIME now;
    GetSystemTime(&now);
    CString stamp;
    stamp.Format(L"%04d%02d%02d%02d%02d%02d", int(now.wYear), int(now.wMonth), int(now.wDay), int(now.wHour),
                 int(now.wMinute), int(now.wSecond));
    return stamp;
}

bool fileExists(const CString& path) {
    return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

// The table and index files of an upgrade under their own and their backup names.
struct UpgradeFiles {
    explicit UpgradeFiles(const CString& path) : table(path) {
        const CString stem = pathStem(path);
        const CString backup = TableBackupStem(stem, backupStamp());
        index = stem + L".cdx";
        oldTable = backup + L".dbf";
        oldIndex = backup + L".cdx";
    }
    bool moveAside() {
        if (!MoveFile(table, oldTable)) return false;
        indexMoved = MoveFile(index, oldIndex) != FALSE;
        return true;
    }
    // Puts the old files back; an index made for the backup meanwhile goes.
    void restore() const {
        if (fileExists(table)) DeleteFile(table);
        if (fileExists(index)) DeleteFile(index);
        MoveFile(oldTable, table);
        if (indexMoved)
            MoveFile(oldIndex, index);
        else if (fileExists(oldIndex))
            DeleteFile(oldIndex);
    }
    void removeBackup() const {
        DeleteFile(oldTable);
        if (fileExists(oldIndex)) DeleteFile(oldIndex);
    }

    CString table;
    CString index;
    CString oldTable;
    CString oldIndex;
    bool indexMoved = false;
};

// The application's session, or none outside an application.
Code4* appSession() {
    return ModelHost::Current().Session();
}

} // namespace

FigureDB::FigureDB() : FigureDB(appSession()) {}

FigureDB::FigureDB(Code4* session) : session_(session) {}

void FigureDB::openSettings() {
    session_->errOpen = 0;
    session_->autoOpen = 0;
    session_->errFieldName = 0;
}

int FigureDB::DBOpen(const CString& path, int* version) {
    if (!session_) return 0;
    // A table this object made is closed too: the engine opens a file only once.
    DBClose();
    Data4 previous = session_->data(kAlias);
    if (previous.isValid()) previous.close();
    const std::string path8 = narrowPath(path);
    openSettings();
    heldElsewhere_ = 0;
    if (data_.open(*session_, path8.c_str()) != r4success) {
        heldElsewhere_ = session_->errorCode == e4lock ? 1 : 0;
        return 0;
    }
    if (!openIndex(pathStem(path) + L".cdx")) {
        DBClose();
        return 0;
    }
    DBAssign();
    if (version) {
        *version = version_;
        if (version_ < kCurrentVersion) {
            DBClose();
            return 0;
        }
    }
    // The index opened on the table just opened, so it built every tag from the table: only their
    // uniqueness is left to check.
    if (version_ == 0 || data_.builtUnique() != r4success) {
        DBClose();
        return 0;
    }
    SelectBySegment();
    data_.alias(kAlias);
    return 1;
}

int FigureDB::openIndex(const CString& indexPath) {
    // A missing index is no error: it is made again.
    if (fileExists(indexPath) && index_.open(data_) == r4success) return 1;
    return index_.create(data_, nullptr, kTags) == r4success ? 1 : 0;
}

int FigureDB::DBCreate(const CString& path) {
    if (!session_) return 0;
    const std::string path8 = narrowPath(path);
    session_->compatibility = code4foxpro30;
    if (data_.isValid()) return 0;
    if (data_.create(*session_, path8.c_str(), kFields, kTags) != r4success) return 0;
    index_.open(data_);
    if (DBAssign() == 0 || data_.reindex() != r4success) {
        DBClose();
        return 0;
    }
    SelectBySegment();
    return 1;
}

int FigureDB::DBAssign() {
    version_ = 0;
    if (!data_.isValid()) return version_;
    bool baseFields = true;
    bool wideFields = true;
    for (int id = 0; id < kFieldCount; ++id) {
        const bool found = fields_[id].init(data_, kFieldNames[id]) == 0 && fields_[id].isValid();
        bool& group = id == kDescU || id == kCodeU ? wideFields : baseFields;
        group = group && found;
    }
    segmentTag_.init(data_, "SEGMENT_TAG");
    pntIdTag_.init(data_, "PNTID_TAG");
    radTag_.init(data_, "RAD_TAG");
    version_ = !baseFields ? 0 : wideFields ? 2 : 1;
    return version_;
}

void FigureDB::DBClose() {
    if (data_.isValid()) data_.close();
    version_ = 0;
}

int FigureDB::DBFlush() {
    if (!data_.isValid()) return 0;
    if (data_.flush() == r4success) return 1;
    data_.refreshRecord();
    return refused();
}

int FigureDB::refused() {
    if (writeFailed_) writeFailed_();
    return 0;
}

int FigureDB::DBUpgrade(const CString& path) {
    upgradeFailures_ = 0;
    UpgradeFiles files(path);
    if (!files.moveAside()) return 0;
    Code4 ownSession;
    FigureDB old(&ownSession);
    if (!old.DBOpen(files.oldTable, nullptr)) {
        files.restore();
        return 0;
    }
    if (!DBCreate(path)) {
        old.DBClose();
        files.restore();
        return 0;
    }
    upgradeFailures_ = copyRecords(old);
    old.DBClose();
    DBFlush();
    // Records that did not copy are still in the backup, which then stays.
    if (upgradeFailures_ > 0) return 0;
    files.removeBackup();
    return 1;
}

int FigureDB::copyRecords(FigureDB& old) {
    const long count = old.RecCount();
    if (count == 0) return 0;
    TableUpgradeProgress progress(count, kUpgradeTitleText, kUpgradeCountText);
    long done = 0;
    int failures = 0;
    for (int more = old.RecFirst(); more; more = old.RecNext()) {
        SegmentRec rec;
        old.RecGet(&rec);
        if (!RecAppend(rec)) ++failures;
        progress.Advance(++done);
    }
    return failures;
}

void FigureDB::SelectBySegment() {
    if (segmentTag_.isValid()) data_.select(segmentTag_);
}

int FigureDB::RecFind(int figNum, int nodeNum) {
    if (!data_.isValid()) return 0;
    // The whole key: figure, then node number.
    const std::string key = numberText(figNum) + numberText(nodeNum);
    return data_.seek(key.c_str()) == r4success ? 1 : 0;
}

int FigureDB::RecFirst() {
    return data_.isValid() && data_.top() == r4success ? 1 : 0;
}

int FigureDB::RecNext() {
    return data_.isValid() && data_.skip(1) == r4success ? 1 : 0;
}

long FigureDB::RecCount() {
    long count = 0;
    for (int more = RecFirst(); more; more = RecNext())
        ++count;
    return count;
}

long FigureDB::RecStored() const {
    return data_.isValid() ? data_.recCount() : 0;
}

void FigureDB::RecGet(SegmentRec* rec) {
    RecGetNode(rec);
    RecGetFigure(rec);
}

void FigureDB::RecGetNode(SegmentRec* rec) {
    if (!rec || !data_.isValid()) return;
    // Ids written by others may lack the padding; they are aligned when the node is written again,
    // never by reading, which leaves the table as it is.
    readId(fields_[kNodeId], rec->nodeId);
    rec->figNum = int(fields_[kFigNum].getLong());
    rec->nodeType = int(fields_[kNodeType].getLong());
    rec->nodeNum = int(fields_[kNodeNum].getLong());
}

void FigureDB::RecGetFigure(SegmentRec* rec) {
    if (!rec || !data_.isValid()) return;
    readText(fields_[kCode], rec->code);
    readText(fields_[kDesc], rec->desc);
    rec->status = int(fields_[kStatus].getLong());
    rec->grpNum = int(fields_[kGrpNum].getLong());
    rec->figType = int(fields_[kFigType].getLong());
    if (version_ <= 1) return;
    CString wide;
    if (holdsText(fields_[kDescU]) && (readText(fields_[kDescU], wide), !wide.IsEmpty())) rec->desc = wide;
    if (holdsText(fields_[kCodeU]) && (readText(fields_[kCodeU], wide), !wide.IsEmpty())) rec->code = wide;
}

int FigureDB::RecAppend(const SegmentRec& rec) {
    if (!data_.isValid() || data_.appendStart() != r4success) return 0;
    data_.blank();
    fields_[kFigNum].assignLong(rec.figNum);
    fields_[kNodeNum].assignLong(rec.nodeNum);
    fields_[kNodeType].assignLong(rec.nodeType);
    fields_[kGrpNum].assignLong(rec.grpNum);
    fields_[kFigType].assignLong(rec.figType);
    fields_[kStatus].assignLong(rec.status);
    CString id = rec.nodeId;
    id.TrimLeft(L' ');
    assignText(fields_[kNodeId], CreatePaddedName(id, kIdWidth));
    assignText(fields_[kDesc], rec.desc);
    assignText(fields_[kCode], rec.code);
    if (version_ > 1) {
        fields_[kDescU].assignUnicode(rec.desc);
        fields_[kCodeU].assignUnicode(rec.code);
    }
    return data_.append() == r4success ? 1 : 0;
}

bool FigureDB::isValidNode(const SegmentPnt* node) {
    return node && node->owner;
}

void FigureDB::RecAssign(const SegmentPnt* node) {
    const FigInfo* owner = node->owner;
    data_.blank();
    fields_[kFigNum].assign(numberText(owner->figNum).c_str());
    fields_[kNodeNum].assign(numberText(node->nodeNum).c_str());
    fields_[kGrpNum].assignLong(owner->grpNum);
    fields_[kStatus].assignLong(owner->status);
    fields_[kFigType].assignLong(owner->figType);
    fields_[kNodeType].assignLong(node->nodeType);
    if (owner->feature) {
        assignText(fields_[kCode], owner->feature->code);
        if (version_ > 1) fields_[kCodeU].assignUnicode(owner->feature->code);
    }
    assignText(fields_[kDesc], owner->desc);
    if (version_ > 1) fields_[kDescU].assignUnicode(owner->desc);
    assignText(fields_[kNodeId], CreatePaddedName(node->pnt.GetIdTxt(), kIdWidth));
}

int FigureDB::RecAdd(const SegmentPnt* node) {
    if (!isValidNode(node) || !data_.isValid() || data_.appendStart() != r4success) return 0;
    RecAssign(node);
    return data_.append() == r4success ? 1 : refused();
}

// A change is stored at once, so that a write that fails is reported by the call that made it.
int FigureDB::storeCurrent() {
    if (data_.skip(0) == r4success) return 1;
    data_.refreshRecord();
    return refused();
}

int FigureDB::RecUpdate(const SegmentPnt* node) {
    if (!isValidNode(node) || !data_.isValid() || data_.eof()) return 0;
    RecAssign(node);
    return storeCurrent();
}

int FigureDB::RecDel() {
    if (!data_.isValid()) return 0;
    data_.lockFile();
    if (data_.deleteRec() != r4success) return refused();
    if (!storeCurrent()) return 0;
    return data_.deleted() ? 1 : 0;
}

int FigureDB::UpdateSegment(const SegmentPnt* node) {
    if (!isValidNode(node)) return 0;
    SelectBySegment();
    if (RecFind(node->owner->figNum, node->nodeNum)) return RecUpdate(node);
    return RecAdd(node);
}

int FigureDB::DeleteSegment(const SegmentPnt* node) {
    if (!isValidNode(node) || !RecFind(node->owner->figNum, node->nodeNum)) return 0;
    return RecDel();
}

CString FigureDB::CreatePaddedName(const CString& text, int width) {
    const int blanks = width - text.GetLength();
    if (blanks <= 0) return text;
    return CString(std::wstring(size_t(blanks), L' ')) + text;
}
