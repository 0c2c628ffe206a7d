#include "shared-library/model/CCgPointDB.h"

#include "outside/pldatabase/Table4.h"
#include "outside/pldatabase/TablePath4.h"
#include "outside/pldatabase/Tag4Keys.h"
#include "platform/system/Files.h"
#include "platform/system/WideText.h"
#include "shared-library/computation/ComputationHost.h"
#include "shared-library/computation/DBUtils.h"
#include "shared-library/model/CEPDManager.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/ModelHost.h"
#include "shared-library/model/TableBackupName.h"
#include "shared-library/model/TableUpgradeProgress.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <unistd.h>

#include <string_view>
#include <strings.h>
#include <utility>

namespace {

constexpr double kUndefined = -99999999.0;
constexpr int kNameWidth = 32;
constexpr UINT kTextIdTooLong = 29564;
constexpr UINT kTextIdCharacter = 29565;
constexpr UINT kTextIdBlankEdge = 29566;
constexpr UINT kDuplicateNamesText = 27517;
constexpr UINT kNoDescriptionText = 22087;
constexpr UINT kNoDescriptionText2 = 22088;
constexpr UINT kUpgradeTitleText = 16202;
constexpr UINT kUpgradeCountText = 27591;
constexpr UINT kCannotOpenText = 27590;
constexpr UINT kUpgradeFailedText = 27596;
constexpr const char* kAlias = "Alias";
constexpr const wchar_t* kNoPointFields = L"it is no point table: it lacks the point fields.";
constexpr const char* kNameTag = "NAME_TAG";

const char* const kFieldNames[CCgPointDB::kFieldIds] = {
    "NAME",    "DESC",       "NORTH",     "EAST",      "ELEVATION", "CODE",      "STATE",
    "PNTREF",  "PNTGEO",     "DTMATTRIB", "TIMESTAMP", "ROLE",      "ID",        "SURVORDER",
    "PNTSURV", "ZONENUMBER", "SURVHORD",  "SURVVORD",  "NOTE",      "DESC_U",    "CODE_U",
    "NOTE_U",  "LAT",        "LON",       "HGT",       "LATSTDDEV", "LONSTDDEV", "HGTSTDDEV"};

// The fields RecGet's attribute edits read.
constexpr CCgPointDB::FieldId kAttributeFields[] = {
    CCgPointDB::kDesc,      CCgPointDB::kCode,       CCgPointDB::kPntRef,    CCgPointDB::kId,
    CCgPointDB::kSurvOrder, CCgPointDB::kSurvHOrd,   CCgPointDB::kSurvVOrd,  CCgPointDB::kNote,
    CCgPointDB::kState,     CCgPointDB::kPntGeo,     CCgPointDB::kDtmAttrib, CCgPointDB::kRole,
    CCgPointDB::kPntSurv,   CCgPointDB::kZoneNumber, CCgPointDB::kDescU,     CCgPointDB::kCodeU,
    CCgPointDB::kNoteU};

// A number for each binding of a table's fields, never given twice in the process.
std::uint64_t nextBinding() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

const FIELD4INFO kCreateFields[] = {{"NAME", 'C', 32, 0, 0},
                                    {"DESC", 'C', 32, 0, 0},
                                    {"NORTH", 'N', 16, 6, 0},
                                    {"EAST", 'N', 16, 6, 0},
                                    {"ELEVATION", 'N', 16, 6, 0},
                                    {"CODE", 'C', 32, 0, 0},
                                    {"STATE", 'N', 4, 0, 0},
                                    {"PNTREF", 'C', 32, 0, 0},
                                    {"PNTGEO", 'N', 4, 0, 0},
                                    {"DTMATTRIB", 'N', 4, 0, 0},
                                    {"TIMESTAMP", 'C', 32, 0, 0},
                                    {"ROLE", 'N', 4, 0, 0},
                                    {"ID", 'C', 10, 0, 0},
                                    {"SURVORDER", 'C', 2, 0, 0},
                                    {"PNTSURV", 'N', 4, 0, 0},
                                    {"ZONENUMBER", 'N', 4, 0, 0},
                                    {"SURVHORD", 'C', 2, 0, 0},
                                    {"SURVVORD", 'C', 2, 0, 0},
                                    {"NOTE", 'C', 32, 0, 0},
                                    {"DESC_U", 'W', 64, 0, 0},
                                    {"CODE_U", 'W', 64, 0, 0},
                                    {"NOTE_U", 'W', 64, 0, 0},
                                    {}};

const TAG4INFO kCreateTags[] = {{kNameTag, "NAME", ".NOT. DELETED()", r4unique, 0}, {}};

// The first character of the path the engine's code page (Windows-1252, as it reads paths)
// cannot hold; -1 when it holds them all.
int unheldCharacter(const CString& path) {
    for (int i = 0; i < path.GetLength(); ++i) {
        const wchar_t c = path.GetAt(i);
        if (c == 0 || pl::sys::FromCp1252(pl::sys::ToCp1252(c)) != c) return i;
    }
    return -1;
}

// The path as the engine takes it; a path it cannot carry would name another file, so it is
// refused (empty).
std::string enginePath(const CString& path) {
    if (unheldCharacter(path) >= 0) return std::string();
    return pl::sys::ToCp1252(path.view());
}

CString unheldPathText(const CString& path) {
    const int at = unheldCharacter(path);
    const CString shown =
        path.GetAt(at) == 0 ? CString(L"NUL") : CString(L"\u201c") + path.GetAt(at) + L"\u201d";
    return L"its path holds the character " + shown +
           L", which the table engine cannot carry. Rename the project folder or file without it.";
}

// The path with its ".dbf" ending (any case) replaced by the given ending.
CString withEnding(const CString& path, const CString& ending) {
    const int n = path.GetLength();
    if (n >= 4 && path.Right(4).CompareNoCase(L".dbf") == 0) return path.Left(n - 4) + ending;
    return path + ending;
}

// How many leading blanks CString::TrimLeft would take off, in wide text or in a field's bytes
// (the blanks are ASCII); names are stored right-aligned, so this runs over most of the field for
// every point read.
template <class Char> size_t leadingBlanks(std::basic_string_view<Char> text) {
    size_t n = 0;
    while (n < text.size() && (text[n] == ' ' || (text[n] >= '\t' && text[n] <= '\r')))
        ++n;
    return n;
}

void dropLeadingBlanks(CString& text) {
    text.str().erase(0, leadingBlanks(text.view()));
}

CString systemError(int code) {
    return CString::FromUtf8(std::strerror(code));
}

// Why a table the engine would not open is not open.
CString openFailure(const std::string& path8, int engineError) {
    if (engineError == e4lock)
        return L"another program has it open, and only one may write it at a time. Close the project there, "
               L"then open it here again.";
    const std::string host = hostPath4(path8.c_str());
    if (!fileExists4(host)) return L"it does not exist.";
    if (::access(host.c_str(), R_OK) != 0) {
        const int code = errno;
        return L"it cannot be read (" + systemError(code) + L").";
    }
    return L"it is no table the program can read: its header is damaged, or it is another kind of file.";
}

// The application's session, or none outside an application.
Code4* appSession() {
    return ModelHost::Current().Session();
}

} // namespace

CCgPointDB::CCgPointDB() : CCgPointDB(appSession()) {}

CCgPointDB::CCgPointDB(Code4* session) : session_(session) {}

CCgPointDB::~CCgPointDB() = default;

// --- Binding ---------------------------------------------------------------------------------

int CCgPointDB::DBAssign() {
    if (!data_.isValid()) return 0;
    int missingBase = 0, missingWide = 0, missingGeodetic = 0;
    for (int i = 0; i < kFieldIds; ++i) {
        if (fields_[i].init(data_, kFieldNames[i]) == 0) continue;
        if (i < kDescU)
            ++missingBase;
        else if (i < kLat)
            ++missingWide;
        else
            ++missingGeodetic;
    }
    version_ = missingBase ? 0 : missingWide ? 1 : missingGeodetic ? 2 : 3;
    nameTag_.init(data_, kNameTag);
    nameTag_.unique(r4unique);
    // Looked up once per table rather than for every point read or stored.
    noDescription_[0] = ComputationHost::Current().LoadText(kNoDescriptionText);
    noDescription_[1] = ComputationHost::Current().LoadText(kNoDescriptionText2);
    binding_ = nextBinding();
    bindAttributeRuns();
    return 1;
}

// Adjacent attribute fields joined into one run, so that the key takes a few copies, not one per
// field; most tables hold them in three runs.
void CCgPointDB::bindAttributeRuns() {
    std::vector<FieldId> ids;
    for (const FieldId id : kAttributeFields)
        if (bound(id)) ids.push_back(id);
    auto at = [this](FieldId id) { return fields_[id].bytes().data(); };
    std::sort(ids.begin(), ids.end(), [&](FieldId a, FieldId b) { return at(a) < at(b); });
    attributeRuns_.clear();
    for (const FieldId id : ids) {
        const size_t length = fields_[id].bytes().size();
        if (!attributeRuns_.empty() &&
            at(attributeRuns_.back().first) + attributeRuns_.back().second == at(id))
            attributeRuns_.back().second += length;
        else
            attributeRuns_.emplace_back(id, length);
    }
}

bool CCgPointDB::isNoDescription(const CString& text) const {
    return !text.IsEmpty() && (text == noDescription_[0] || text == noDescription_[1]);
}

int CCgPointDB::DBCreate(const CString& path) {
    if (!session_) return 0;
    const std::string path8 = enginePath(path);
    session_->compatibility = code4foxpro30;
    session_->errCreate = 0;
    session_->errFieldName = 0;
    if (path8.empty() || data_.isValid()) return 0;
    if (data_.create(*session_, path8.c_str(), kCreateFields, kCreateTags) != r4success) return 0;
    index_.open(data_);
    DBAssign();
    if (version_ == 0) return 0;
    data_.select(nameTag_);
    return 1;
}

int CCgPointDB::DBOpen(const CString& path, int* version, CString* error) {
    if (!session_) return 0;
    Data4 open = session_->data(kAlias);
    if (open.isValid()) open.close();
    DBClose();
    const std::string path8 = enginePath(path);
    session_->errOpen = 0;
    session_->autoOpen = 0;
    session_->errFieldName = 0;
    const auto fail = [&](const CString& why) {
        if (error) *error = ComputationHost::Current().LoadText(kCannotOpenText) + L" " + path + L": " + why;
        return 0;
    };
    if (path8.empty()) return fail(unheldPathText(path));
    if (data_.open(*session_, path8.c_str()) != r4success)
        return fail(openFailure(path8, session_->errorCode));
    if (!DBIndexOpen(0)) {
        if (!Field4(data_, kFieldNames[kName]).isValid()) return fail(kNoPointFields);
        return fail(L"its index cannot be written beside it: the folder may be write-protected or full.");
    }
    DBAssign();
    if (version) {
        *version = version_;
        if (version_ < 2) return 0;
    }
    if (version_ == 0) return fail(kNoPointFields);
    // Opening the index built the name tag from the table; only its uniqueness is left to check.
    duplicateNames_ = nameTag_.keys() && nameTag_.keys()->builtWithDuplicateKey() ? 1 : 0;
    if (duplicateNames_) {
        if (error) *error = ComputationHost::Current().LoadText(kDuplicateNamesText);
        if (!openWithDuplicates_) return 0;
    }
    data_.select(nameTag_);
    data_.alias(kAlias);
    return 1;
}

int CCgPointDB::DBReindex(CString* error) {
    const int rc = data_.reindex();
    if (rc == r4success) return 1;
    if (rc == r4unique && error) *error = ComputationHost::Current().LoadText(kDuplicateNamesText);
    return 0;
}

// An index that is not ours, or whose name tag differs from ours, is built afresh from the table.
int CCgPointDB::DBIndexOpen(int select) {
    const bool present = fileExists4(replaceExtension4(data_.fileName(), ".cdx"));
    bool usable = present && index_.open(data_) == r4success;
    if (usable) {
        Tag4 tag(data_, kNameTag);
        usable = tag.isValid() && strcasecmp(tag.expr(), kCreateTags[0].expression) == 0 &&
                 strcasecmp(tag.filter(), kCreateTags[0].filter) == 0;
        if (!usable) index_.close();
    }
    if (!usable && index_.create(data_, nullptr, kCreateTags) < 0) return 0;
    if (select) {
        nameTag_.init(data_, kNameTag);
        data_.select(nameTag_);
    }
    return 1;
}

void CCgPointDB::DBIndexClose() {
    index_.close();
}

void CCgPointDB::DBClose() {
    duplicateNames_ = 0;
    met_.clear();
    if (data_.isValid()) data_.close();
}

int CCgPointDB::DBFlush() {
    if (data_.flush() == r4success) return 1;
    data_.refreshRecord();
    return 0;
}

// --- Upgrade ---------------------------------------------------------------------------------

CString CCgPointDB::UpgradeSuffix(const SYSTEMTIME& t) {
    CString suffix;
    suffix.Format(L"%04d%02d%02d%02d%02d%02d", int(t.wYear), int(t.wMonth), int(t.wDay), int(t.wHour),
                  int(t.wMinute), int(t.wSecond));
    return suffix;
}

int CCgPointDB::DBUpgrade(const CString& path, CString* error) {
    SYSTEMTIME now;
    GetSystemTime(&now);
    const CString backup = TableBackupStem(withEnding(path, L""), UpgradeSuffix(now));
    const CString index = withEnding(path, L".cdx");
    const CString oldTable = backup + L".dbf";
    const CString oldIndex = backup + L".cdx";
    const auto fail = [error](const CString& why) {
        if (error) *error = ComputationHost::Current().LoadText(kUpgradeFailedText) + L" " + why;
        return 0;
    };
    if (!MoveFile(path, oldTable)) {
        const int code = errno;
        return fail(L"It could not be renamed to " + oldTable + L" for the copy (" + systemError(code) +
                    L").");
    }
    const bool indexMoved = MoveFile(index, oldIndex);
    const auto restore = [&] {
        MoveFile(oldTable, path);
        if (indexMoved)
            MoveFile(oldIndex, index);
        else
            DeleteFile(oldIndex); // made by the open of the old table
    };

    Code4 own(1);
    CCgPointDB old(&own);
    CString why;
    if (!old.DBOpen(oldTable, nullptr, &why)) {
        restore();
        return fail(why);
    }
    if (!DBCreate(path)) {
        const int code = errno;
        old.DBClose();
        restore();
        return fail(L"The new table could not be made (" + systemError(code) + L").");
    }
    const int copied = copyRecordsFrom(old);
    old.DBClose();
    if (!copied) {
        // Keep every record: the new table goes and the old one takes its name again.
        DBClose();
        DeleteFile(path);
        DeleteFile(index);
        restore();
        return fail(L"Not every point could be copied into the new table; the old one is kept.");
    }
    DeleteFile(oldTable);
    DeleteFile(oldIndex);
    return 1;
}

// 1 when every live record of the old table is in this one.
int CCgPointDB::copyRecordsFrom(CCgPointDB& old) {
    const long count = old.RecCount();
    if (count == 0) return 1;
    TableUpgradeProgress progress(count, kUpgradeTitleText, kUpgradeCountText);
    long done = 0, failed = 0;
    for (int on = old.RecFirst(); on; on = old.RecNext()) {
        CgPoint point;
        old.RecGet(&point);
        // The old table is only read: a name RecGet right-aligned is not stored there.
        old.data_.refreshRecord();
        if (!RecAdd(&point)) ++failed;
        progress.Advance(++done);
    }
    return failed == 0 && done == count ? 1 : 0;
}

// --- Records ---------------------------------------------------------------------------------

int CCgPointDB::moved(int rc) {
    relatePos_ = -1;
    nameReadAs_.clear();
    return rc == r4success && !data_.eof() ? 1 : 0;
}

// A name RecGet_Name right-aligned moves its record in the name tag once stored, so the step
// counts from the key the record was read under: a walk meets every record once.
int CCgPointDB::step(long n) {
    const std::string readAs = std::exchange(nameReadAs_, std::string());
    if (readAs.empty() || !data_.changed() || data_.recNo() != nameReadAt_) return moved(data_.skip(n));
    if (data_.skip(0) != r4success) {
        // Another record holds the name right-aligned: this one stays as stored, where it stood.
        data_.refreshRecord();
        return moved(data_.skip(n));
    }
    // The record that now stands where the read key stood is the next one, unless the write left
    // the record read there (a key that did not change, a damaged index): then it is passed.
    const int rc = data_.seek(readAs.c_str());
    if (n > 0) return moved(rc == r4eof ? rc : data_.skip(data_.recNo() == nameReadAt_ ? n : n - 1));
    if (rc != r4eof) return moved(data_.skip(n));
    // Backwards from past the end: the last record is the one before.
    return moved(data_.bottom() == r4success ? data_.skip(n + 1) : r4eof);
}

int CCgPointDB::RecAdd(CgPoint* point) {
    relatePos_ = -1;
    if (!point || data_.appendStart(0) != r4success) return 0;
    RecAssign(point);
    return data_.append() == r4success ? 1 : 0;
}

// The record is stored at once, so a name taken by another point is refused here and the
// cursor stays free to move; flush then also writes it to the file.
int CCgPointDB::RecUpdate(CgPoint* point, int flush) {
    if (!point || !data_.isValid() || data_.eof() || data_.recNo() < 1) return 0;
    RecAssign(point);
    if (flush) return DBFlush();
    if (data_.skip(0) == r4success) return 1;
    data_.refreshRecord();
    return 0;
}

// Stored at once, as an update is: a delete that cannot be written is not reported as done.
int CCgPointDB::RecDel() {
    relatePos_ = -1;
    if (data_.lockFile() != r4success || data_.deleteRec() != r4success) return 0;
    if (data_.skip(0) != r4success) {
        data_.refreshRecord();
        return 0;
    }
    return data_.deleted() ? 1 : 0;
}

// The name tag holds every live record, so its size is the count a walk along it would make; the
// move to the last record first stores a pending change that could add or drop one.
long CCgPointDB::RecCount() {
    relatePos_ = -1;
    met_.clear();
    if (data_.bottom() != r4success) return 0;
    const long count = data_.orderCount();
    data_.skip(1);
    return count;
}

int CCgPointDB::RecFind(const CString& name, long* recno) {
    relatePos_ = -1;
    nameReadAs_.clear();
    met_.clear();
    if (!data_.isValid()) return 0;
    const std::string key = CreatePaddedName(name).narrow();
    if (data_.seek(key.c_str()) != r4success) return 0;
    if (recno) *recno = data_.recNo();
    return 1;
}

int CCgPointDB::RecFirst() {
    met_.assign(size_t(data_.recCount()) + 1, false);
    return meet(moved(data_.top()), 1);
}

int CCgPointDB::RecLast() {
    met_.assign(size_t(data_.recCount()) + 1, false);
    return meet(moved(data_.bottom()), -1);
}

int CCgPointDB::RecNext() {
    return meet(step(1), 1);
}

int CCgPointDB::RecPrev() {
    return meet(step(-1), -1);
}

// However a rewritten name moves its record in the name tag (and a damaged table can make it move
// back and forth), a walk passes the records it has met: it meets each record once, and ends.
int CCgPointDB::meet(int on, long direction) {
    if (met_.empty()) return on;
    for (; on; on = moved(data_.skip(direction))) {
        const size_t recno = size_t(data_.recNo());
        if (recno >= met_.size()) met_.resize(recno + 1, false);
        if (!met_[recno]) {
            met_[recno] = true;
            return on;
        }
    }
    return on;
}

int CCgPointDB::RecGoto(long recno) {
    met_.clear();
    if (recno == 0) return 0;
    return moved(data_.go(recno));
}

// --- Record and point ------------------------------------------------------------------------

CString CCgPointDB::CreatePaddedName(const CString& name) const {
    if (name.GetLength() >= kNameWidth) return name;
    return CString(std::wstring(size_t(kNameWidth - name.GetLength()), L' ')) + name;
}

CString CCgPointDB::text(FieldId id) {
    CString out;
    if (bound(id)) DBUtils::ConvertString(&fields_[id], &out);
    return out;
}

double CCgPointDB::number(FieldId id, double missing) {
    double value = missing;
    fields_[id].readDouble(value);
    return value;
}

CString CCgPointDB::wideOver(FieldId wide, FieldId narrow) {
    return wideRepeats(wide, narrow) ? CString() : text(wide);
}

bool CCgPointDB::wideRepeats(FieldId wide, FieldId narrow) {
    if (!bound(wide) || !bound(narrow) || fields_[wide].type() != 'W' || fields_[narrow].type() == 'W')
        return false;
    const std::string_view units = fields_[wide].bytes();
    std::string_view text = fields_[narrow].bytes();
    text = text.substr(0, DBUtils::TrimmedLength(text));
    if (units.size() < 2 * text.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if ((unsigned char)text[i] >= 0x80 || units[2 * i] != text[i] || units[2 * i + 1] != 0) return false;
    const size_t end = 2 * text.size();
    return units.size() < end + 2 || (units[end] == 0 && units[end + 1] == 0);
}

void CCgPointDB::noteLoss(FieldId id, unsigned lost) {
    if (!lost) return;
    lastLoss_ |= lost;
    lostMask_ |= std::uint32_t(1) << id;
    if (!lostFields_.IsEmpty()) lostFields_ += L",";
    lostFields_ += CString(kFieldNames[id]);
}

void CCgPointDB::storeText(FieldId id, const CString& value) {
    if (bound(id)) noteLoss(id, DBUtils::ConvertString(&value, &fields_[id]));
}

void CCgPointDB::storeWide(FieldId id, const CString& value) {
    if (bound(id) && fields_[id].assignUnicode(value.GetString()) == r4truncated) noteLoss(id, DBUtils::kCut);
}

void CCgPointDB::storeNumber(FieldId id, double value, int width, int decimals) {
    if (!bound(id)) return;
    Str4& field = fields_[id];
    if (field.assignDouble(value, width, decimals) == r4truncated) noteLoss(id, DBUtils::kCut);
}

void CCgPointDB::storeInteger(FieldId id, long value) {
    if (bound(id) && fields_[id].assignLong(value) == r4truncated) noteLoss(id, DBUtils::kCut);
}

unsigned CCgPointDB::GetLastStoreLoss(CString* fields) const {
    if (fields) *fields = lostFields_;
    return lastLoss_;
}

std::vector<CCgPointDB::FieldId> CCgPointDB::GetLastChangedTexts() const {
    const auto lost = [this](FieldId id) { return (lostMask_ >> id & 1u) != 0; };
    std::vector<FieldId> changed;
    for (const auto& [narrow, wide] :
         {std::pair{kDesc, kDescU}, std::pair{kCode, kCodeU}, std::pair{kNote, kNoteU}})
        if (version_ >= 2 && bound(wide) ? lost(wide) : lost(narrow)) changed.push_back(narrow);
    if (lost(kTimeStamp)) changed.push_back(kTimeStamp);
    return changed;
}

CCgPointDB::IdFault CCgPointDB::CheckId(const CString& id) {
    if (id.GetLength() > kNameWidth) return kIdTooLong;
    if (unheldCharacter(id) >= 0) return kIdCharacter;
    const std::wstring_view text = id.view();
    if (!text.empty() && (leadingBlanks(text) > 0 || leadingBlanks(text.substr(text.size() - 1)) > 0))
        return kIdBlankEdge;
    return kIdHeld;
}

CString CCgPointDB::IdFaultText(IdFault fault) {
    switch (fault) {
    case kIdTooLong:
        return ComputationHost::Current().LoadText(kTextIdTooLong);
    case kIdCharacter:
        return ComputationHost::Current().LoadText(kTextIdCharacter);
    case kIdBlankEdge:
        return ComputationHost::Current().LoadText(kTextIdBlankEdge);
    default:
        return CString();
    }
}

void CCgPointDB::RecAssign(CgPoint* point) {
    lastLoss_ = 0;
    lostMask_ = 0;
    nameReadAs_.clear();
    lostFields_.Empty();
    if (!point || !data_.isValid()) return;
    data_.blank();
    const bool wide = version_ >= 2;
    if (point->hasValue_Name()) storeText(kName, CreatePaddedName(point->getName()));
    if (point->hasValue_Desc()) {
        if (isNoDescription(point->getDesc())) point->setDesc(CString());
        storeText(kDesc, point->getDesc());
        if (wide) storeWide(kDescU, point->getDesc());
    }
    if (point->hasValue_Code()) {
        if (isNoDescription(point->getCode())) point->setCode(CString());
        storeText(kCode, point->getCode());
        if (wide) storeWide(kCodeU, point->getCode());
    }
    if (point->hasValue_State()) storeInteger(kState, point->getState());
    if (point->hasValue_PointGeometry()) storeInteger(kPntGeo, point->getPointGeometry());
    if (point->hasValue_DTMAttribute()) storeInteger(kDtmAttrib, point->getDTMAttribute());
    if (point->hasValue_Role()) storeInteger(kRole, point->getRole());
    if (point->hasValue_PntSurv()) storeInteger(kPntSurv, point->getPntSurv());
    if (point->hasValue_ZoneNumber()) storeInteger(kZoneNumber, long(point->getZoneNumber()));
    if (point->hasValue_PntRef()) storeText(kPntRef, point->getPntRef());
    if (point->hasValue_TimeStamp()) storeText(kTimeStamp, point->getTimeStamp());
    if (point->hasValue_OID()) storeText(kId, point->getOID());
    if (point->hasValue_SurveyOrder()) storeText(kSurvOrder, point->getSurveyOrder());
    if (point->hasValue_SurveyHorizontalOrder()) storeText(kSurvHOrd, point->getSurveyHorizontalOrder());
    if (point->hasValue_SurveyVerticalOrder()) storeText(kSurvVOrd, point->getSurveyVerticalOrder());
    if (point->getNorthing() > kUndefined) storeNumber(kNorth, point->getNorthing(), 16, 6);
    if (point->getEasting() > kUndefined) storeNumber(kEast, point->getEasting(), 16, 6);
    if (point->getElevation() > kUndefined) storeNumber(kElevation, point->getElevation(), 16, 6);
    if (point->HasGeodetic() && version_ == 3) {
        storeNumber(kLat, point->GetLat(), 16, 10);
        storeNumber(kLon, point->GetLon(), 16, 10);
        storeNumber(kHgt, point->GetHgt(), 16, 6);
        storeNumber(kLatStdDev, point->GetLatStdDev(), 16, 6);
        storeNumber(kLonStdDev, point->GetLonStdDev(), 16, 6);
        storeNumber(kHgtStdDev, point->GetHgtStdDev(), 16, 6);
    }
    if (point->hasValue_Note()) {
        storeText(kNote, point->getNote());
        if (wide) storeWide(kNoteU, point->getNote());
    }
}

CString CCgPointDB::RecGet_Name() {
    CString name = text(kName);
    const int stored = name.GetLength();
    dropLeadingBlanks(name);
    if (bound(kName) && stored < int(fields_[kName].len()) && !rightAligned(name, fields_[kName].bytes())) {
        nameReadAs_.assign(fields_[kName].ptr(), fields_[kName].len());
        nameReadAt_ = data_.recNo();
        DBUtils::ConvertString(CreatePaddedName(name), &fields_[kName]);
    }
    return name;
}

// Whether the name field holds the name as this program stores it, or cannot: a name stored
// left-aligned by someone else is right-aligned with the record's next write, where the 8-bit field
// holds the right-aligned name whole; any other field keeps its name as it is.
bool CCgPointDB::rightAligned(const CString& name, std::string_view stored) const {
    const Field4& field = fields_[kName];
    if (field.type() != 'C' || field.len() < unsigned(kNameWidth)) return true;
    std::string padded = CreatePaddedName(name).narrow();
    padded.resize(field.len(), ' ');
    return stored == padded;
}

// The name tag's key of a record is its name field's bytes, so the names come as RecGet_Name reads
// them without a read of each record, scattered over the file in name order. The move to the first
// record stores a pending change first, as the walk's does.
bool CCgPointDB::RecNamesInOrder(std::vector<CString>& names) {
    names.clear();
    const Tag4Keys* tag = nameTag_.keys();
    const DATA4* table = data_.dat();
    if (!tag || !table || table->selected != tag || !bound(kName) || fields_[kName].type() != 'C')
        return false;
    // A pending change that cannot be stored ends the walk before it starts: the walk says so.
    if (!moved(data_.top()) && !tag->tree().empty()) return false;
    met_.clear();
    const size_t width = fields_[kName].len();
    names.reserve(tag->tree().size());
    for (const Tag4Keys::Entry& entry : tag->tree()) {
        const std::string_view stored = tag->keyAt(entry.recno);
        CString& name = names.emplace_back();
        // Only the name itself is converted, not the blanks that right-align it.
        DBUtils::ConvertBytes(stored.substr(leadingBlanks(stored)), &name);
        const size_t kept = DBUtils::TrimmedLength(stored);
        if (stored.size() != width || (kept < width && !rightAligned(name, stored))) {
            names.clear();
            return false;
        }
    }
    return true;
}

CString CCgPointDB::RecGet_Desc() {
    CString desc = text(kDesc);
    if (isNoDescription(desc)) return CString();
    return desc;
}

CString CCgPointDB::RecGet_Code() {
    CString code = text(kCode);
    if (isNoDescription(code)) return CString();
    return code;
}

CString CCgPointDB::RecGet_PntRef() {
    return text(kPntRef);
}

CString CCgPointDB::RecGet_TimeStamp() {
    return text(kTimeStamp);
}

// The binding (fields, version and "no description" texts) and the bytes of the fields the
// attribute edits read: equal keys give equal edits.
std::string_view CCgPointDB::attributeKey() {
    attributeKey_.assign(reinterpret_cast<const char*>(&binding_), sizeof binding_);
    for (const auto& [first, length] : attributeRuns_)
        attributeKey_.append(fields_[first].bytes().data(), length);
    return attributeKey_;
}

void CCgPointDB::RecGet(CgPoint* point) {
    if (!point || !data_.isValid()) return;
    point->setName(RecGet_Name());
    point->setTimeStamp(RecGet_TimeStamp());
    // The attributes go to the project's table as one write rather than one per attribute.
    const auto key = [this] { return attributeKey(); };
    point->editAttributes(key, [this](CEPDEdit& a) {
        a.Desc(RecGet_Desc());
        a.Code(RecGet_Code());
        a.PntRef(RecGet_PntRef());
        a.OID(text(kId));
        a.SurveyOrder(text(kSurvOrder));
        a.SurveyHorizontalOrder(text(kSurvHOrd));
        a.SurveyVerticalOrder(text(kSurvVOrd));
        a.Note(text(kNote));
        a.State(fields_[kState].getInt());
        const int geometry = fields_[kPntGeo].getInt();
        a.PointGeometry(geometry == 0 ? 1 : geometry);
        if (const int v = fields_[kDtmAttrib].getInt()) a.DTMAttribute(v);
        if (const int v = fields_[kRole].getInt()) a.Role(v);
        if (const int v = fields_[kPntSurv].getInt()) a.PntSurv(v);
        a.ZoneNumber(UINT(fields_[kZoneNumber].getLong()));
        if (version_ < 2) return;
        if (const CString v = wideOver(kDescU, kDesc); !v.IsEmpty() && !isNoDescription(v)) a.Desc(v);
        if (const CString v = wideOver(kCodeU, kCode); !v.IsEmpty() && !isNoDescription(v)) a.Code(v);
        if (const CString v = wideOver(kNoteU, kNote); !v.IsEmpty()) a.Note(v);
    });

    // A coordinate the field holds no number for is one the point does not have.
    point->setNorthing(number(kNorth, kUndefined));
    point->setEasting(number(kEast, kUndefined));
    point->setElevation(number(kElevation, kUndefined));

    // A geodetic position needs its latitude, longitude and height; a standard deviation without
    // a number is 0, as the coordinate import takes a missing one.
    if (version_ < 3) return;
    const double latitude = number(kLat, kUndefined), longitude = number(kLon, kUndefined),
                 height = number(kHgt, kUndefined);
    if (latitude == kUndefined || longitude == kUndefined || height == kUndefined) return;
    point->SetGeodetic(latitude, longitude, height, number(kLatStdDev, 0.0), number(kLonStdDev, 0.0),
                       number(kHgtStdDev, 0.0));
}
