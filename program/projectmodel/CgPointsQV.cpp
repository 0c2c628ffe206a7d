/*
 * Keeps a point group's id map and its point table in step: once the table is open, loading turns
 * each record into a point the map owns, and storing writes the record first and enters a new
 * point in the map only when that write succeeded. The table works on a current record, so updates
 * and deletes first seek the record by name and then act on it. The table-backed operations do
 * nothing unless the group is table-backed and its table is open. The rest builds the name order
 * behind the grid's rows, and reads, draws and writes a LandXML point group.
 */
#include "program/projectmodel/CgPointsQV.h"

#include "outside/plgraphics/Graphics.h"
#include "platform/kits/CProgressWnd.h"
#include "program/projectmodel/CProjectAppServices.h"
#include "program/projectmodel/CrossSectsQV.h"
#include "program/projectmodel/ProjectServices.h"
#include "program/ui/CProjectPromptServices.h"
#include "program/ui/CWriteNotice.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CQVBaseDoc.h"
#include "shared-library/computation/CProjectFiles.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/AttributeWriter.h"
#include "shared-library/model/CCgPointDB.h"
#include "shared-library/model/CEdFcfDocBase.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/FeatureCollection.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <new>
#include <numeric>

namespace {
constexpr UINT kTextTableTitle = 27589;
constexpr UINT kTextTableError = 27590;
constexpr UINT kTextUpdateTitle = 27593;
constexpr UINT kTextUpdateError = 27594;
constexpr UINT kTextLoadCount = 27591;
constexpr UINT kTextLoadTitle = 27592;
constexpr UINT kTextMissingRecords = 27595;
constexpr UINT kTextNotDeleted = 29543;
constexpr UINT kTextTextCut = 29568;
constexpr UINT kTextDescriptionName = 29569;
constexpr UINT kTextCodeName = 29570;
constexpr UINT kTextNoteName = 29571;
constexpr UINT kTextTimeStampName = 29572;
constexpr double kLoadMemoryKB = 1024.0;

// The load's progress window: steps in fives, and checks the free memory at each step.
class LoadProgress {
public:
    // The count must be above zero, since Advance divides by it; LoadPoints returns for an empty
    // table before it makes this window.
    explicit LoadProgress(long count) : count_(count) {
        CProjectAppServices::Current().FollowProgressText(window_);
        window_.SetShowDelay(CProgressWnd::kLoadShowDelay);
        window_.Create(nullptr, CLoadStr(kTextLoadTitle));
        window_.SetRange(0, 100, 5);
        CString text;
        text.Format(CLoadStr(kTextLoadCount).GetString(), int(count));
        window_.SetText(text);
        window_.PeekAndPump(FALSE);
    }
    ~LoadProgress() { window_.Hide(); }
    void Advance(long done) {
        // With 200 records, 9 read give 4 percent and nothing happens; the tenth gives 5, so the
        // bar steps and the next step waits for 10 percent.
        const int percent = int(double(done) / double(count_) * 100.0);
        if (percent - shown_ <= 4) return;
        // The warning is the user's to act on; the load goes on.
        CProjectAppServices::Current().CheckFreeMemory(kLoadMemoryKB, 1);
        window_.StepIt();
        window_.PeekAndPump(FALSE);
        shown_ = percent;
    }

private:
    CProgressWnd window_;
    long count_;
    int shown_ = 0;
};

// The names of the point texts the table may cut, by field.
UINT textName(CCgPointDB::FieldId field) {
    // A field without a case of its own is announced as the time stamp, so a further text that can
    // be cut needs its own case here.
    switch (field) {
    case CCgPointDB::kDesc:
        return kTextDescriptionName;
    case CCgPointDB::kCode:
        return kTextCodeName;
    case CCgPointDB::kNote:
        return kTextNoteName;
    default:
        return kTextTimeStampName;
    }
}

// A text the table's last write cut is stored all the same; the user learns which kind, once an
// action.
void tellCutTexts(const CCgPointDB& table) {
    // The list belongs to the last write, so callers ask right after a successful add or update,
    // before the table is written again.
    for (const CCgPointDB::FieldId field : table.GetLastChangedTexts())
        CWriteNotice::Tell(CLoadStr(kTextTableTitle),
                           FormatText(CLoadStr(kTextTextCut).GetString(), CLoadStr(textName(field))));
}

bool near(double a, double b) {
    // The small extra term lets a difference of exactly the tolerance pass in spite of rounding. A
    // NaN on either side compares false and so matches nothing.
    return std::fabs(a - b) <= CgPointsQV::kCoincidence + 1e-12;
}
} // namespace

// The table object exists from here on, so table_ is never null, but nothing is opened until
// OpenTable.
CgPointsQV::CgPointsQV(Object* parent) : CgPoints(parent), table_(std::make_unique<CCgPointDB>()) {
    // The load reports ids held twice and keeps the first of each.
    table_->SetOpenWithDuplicateNames(1);
}

// Defined here because the header only declares CCgPointDB, and the unique_ptr needs the complete
// type to delete it. Members go in reverse order of declaration, so the map deletes its points
// while the table object still exists.
CgPointsQV::~CgPointsQV() = default;

// Tries in turn to open, to upgrade a version 1 table, and to create one where no file exists.
// Returns 1 only with the table open.
int CgPointsQV::openOrMake(const CString& path, CString* error) {
    int version = -1;
    table_->DBClose();
    if (table_->DBOpen(path, &version, error) == 1) return 1;
    if (version == 1) {
        table_->DBClose();
        const int upgraded = table_->DBUpgrade(path, error);
        table_->DBClose();
        return upgraded == 1 ? table_->DBOpen(path, nullptr, error) : 0;
    }
    // A table that is there but did not open stays as it was, and the reason stands.
    if (CProjectFiles::IsFileExist(path)) return 0;
    if (table_->DBCreate(path) != 1) {
        // Taken at once, because loading the text and building the message may overwrite errno.
        const int code = errno;
        if (error)
            *error = CLoadStr(kTextTableError) + L" " + path + L" cannot be made (" +
                     CString::FromUtf8(std::strerror(code)) + L").";
        return 0;
    }
    table_->DBClose();
    return table_->DBOpen(path, nullptr, error);
}

// The group counts as table-backed even when opening fails; usable() then stays false because the
// table is marked as not open, and the point operations refuse.
int CgPointsQV::OpenTable(const CString& path) {
    CQVBaseApp* app = CQVBaseApp::Current();
    store_ = app ? app->GetPointsBase() : nullptr;
    setDatabase(path);
    tableBacked_ = 1;
    setCache();
    CString error;
    const int result = openOrMake(path, &error) == 1 ? 1 : 0;
    SetTableOpen(result);
    if (result) {
        tellMissingRecords();
        tellReadOnly(path);
        return 1;
    }
    CProjectPromptServices::Current().ShowMessage(
        CLoadStr(kTextTableTitle), error.IsEmpty() ? CString(CLoadStr(kTextTableError)) : error);
    return 0;
}

void CgPointsQV::tellMissingRecords() const {
    const long long missing = table_->MissingRecords();
    if (missing <= 0) return;
    CString text;
    text.Format(CLoadStr(kTextMissingRecords).GetString(), missing);
    CProjectPromptServices::Current().ShowMessage(CLoadStr(kTextTableTitle), text);
}

void CgPointsQV::tellReadOnly(const CString& path) const {
    if (!table_->IsReadOnly()) return;
    CProjectPromptServices::Current().ShowMessage(
        CLoadStr(kTextTableTitle),
        L"The project is read-only: its point table " + path +
            L" can only be read (a write-protected card, or a file without write permission). Its points "
            L"can be viewed, but none can be stored or changed until it is writable and the project is "
            L"opened again.");
}

// Without an application, document or feature list the point keeps the feature it has. A code with
// no definition gets the feature for points without a code.
void CgPointsQV::attachFeature(CgPoint* point) const {
    CQVBaseApp* app = CQVBaseApp::Current();
    CQVBaseDoc* doc = app ? app->GetProjDoc_Base() : nullptr;
    CEdFcfDocBase* features = doc ? doc->GetFeatDocBase() : nullptr;
    if (!features) return;
    FeatureControl* feature = features->FindFeatNotDefault(point->getCode());
    point->SetFeature(feature ? feature : features->GetFeatNoCode());
}

// The map is not emptied first, so an id it already holds counts as a duplicate. Running out of
// memory for a point returns 0 and leaves the points read so far in the map.
int CgPointsQV::LoadPoints() {
    if (!usable()) return 0;
    duplicates_.clear();
    const long count = table_->RecCount();
    if (count <= 0) return 1;
    map_.Reserve(map_.GetCount() + std::size_t(count));
    LoadProgress progress(count);
    long read = 0;
    for (int rc = table_->RecFirst(); rc == 1; rc = table_->RecNext()) {
        std::unique_ptr<CgPoint> point(new (std::nothrow) CgPoint(this));
        if (!point) return 0;
        table_->RecGet(point.get());
        progress.Advance(++read);
        const CString id = point->getName();
        // A non-null answer is the point already held under the id. The new one was not entered,
        // so the unique_ptr still owns it and deletes it on continue; release() may come only
        // after this test.
        if (map_.TryAdd(id, point.get())) {
            duplicates_.push_back(id);
            continue;
        }
        CgPoint* entered = point.release();
        // The description stands in for a missing code before attachFeature looks the code up.
        // Only the point in memory changes; the record is not written.
        if (entered->getCode().IsEmpty()) entered->setCode(entered->getDesc());
        attachFeature(entered);
        entered->DrawCoord();
    }
    if (!duplicates_.empty()) {
        CString message;
        message.Format(L"The point table holds %d ids more than once; the first record of each was kept: %ls",
                       int(duplicates_.size()), duplicates_.front().GetString());
        CProjectPromptServices::Current().ShowMessage(CLoadStr(kTextTableTitle), message);
    }
    return 1;
}

// After a successful add the map owns the point. When the add is refused or fails, the caller
// still owns it.
int CgPointsQV::StorePoint(CgPoint* point, int addBarred, int mode) {
    if (!usable() || !point) return 0;
    CgPoint* known = nullptr;
    int result = 0;
    if (map_.Lookup(point->getName(), known, mode)) {
        // The record is sought under the name the map holds, which may differ in case from the new
        // point's name. RecUpdate then writes to the record found.
        if (!table_->RecFind(known->getName(), nullptr)) return 0;
        result = table_->RecUpdate(point, GetFlushImmediate());
    } else {
        if (addBarred) return 0;
        // Only new points are stamped here; an update writes the stamp the point already carries.
        point->setTimeStamp(MakeTimeStamp());
        result = table_->RecAdd(point);
        if (result != 1) return result;
        // Each lookup mode would have found an entry with exactly this id, so SetAt displaces no
        // point here and its result can be ignored.
        map_.SetAt(point->getName(), point);
    }
    if (result != 1) return result;
    tellCutTexts(*table_);
    if (GetFlushImmediate()) table_->DBFlush();
    point->DrawCoord();
    return 1;
}

int CgPointsQV::WritePoint(CgPoint* point) {
    if (!usable() || !point) return 0;
    if (!table_->RecFind(point->getName(), nullptr)) return 0;
    if (table_->RecUpdate(point, GetFlushImmediate()) != 1) return 0;
    tellCutTexts(*table_);
    return 1;
}

// Only a failed write brings a message; a point without a record returns 0 silently.
int CgPointsQV::UpdatePoint(CgPoint* point) {
    if (!usable() || !point) return 0;
    if (!table_->RecFind(point->getName(), nullptr)) return 0;
    if (table_->RecUpdate(point, GetFlushImmediate()) == 1) {
        tellCutTexts(*table_);
        return 1;
    }
    CProjectPromptServices::Current().ShowMessage(CLoadStr(kTextUpdateTitle),
                                                  L"\"" + getName() + CString(CLoadStr(kTextUpdateError)));
    table_->RecFirst();
    return 0;
}

// On success the map still has the point under its old id, so the caller must rekey it before
// anything else. DeletePoint, for one, would look under the new id and leave the old entry
// pointing at a deleted object.
int CgPointsQV::RenamePointRecord(CgPoint* point, const CString& newId) {
    if (!usable() || !point) return 0;
    if (!table_->RecFind(point->getName(), nullptr)) return 0;
    const CString oldId = point->getName();
    // The name changes only after the record was found under the old one. A failed write puts it
    // back, so point, record and map agree again.
    point->setName(newId);
    if (table_->RecUpdate(point, GetFlushImmediate()) == 1) {
        tellCutTexts(*table_);
        return 1;
    }
    point->setName(oldId);
    return 0;
}

void CgPointsQV::DeletePoint(CgPoint* point) {
    if (!point) return;
    const CString id = point->getName();
    if (usable() && table_->RecFind(id, nullptr)) {
        int deleted = table_->RecDel();
        // The flush result replaces the delete result, so a failed flush also keeps the attributes
        // and brings the notice.
        if (deleted == 1 && GetFlushImmediate() == 1) deleted = table_->DBFlush();
        // Attributes go only with the record, so a failed delete loses nothing.
        if (deleted == 1 && CProjectAppServices::Current().HasAttributeTables())
            CAttributeTableServices::Current().DeletePointAttributes(id);
        if (deleted != 1)
            CWriteNotice::Tell(CLoadStr(kTextTableTitle),
                               FormatText(CLoadStr(kTextNotDeleted).GetString(), id));
    }
    CgPoint* held = nullptr;
    // The entry goes only if it holds this very object; another point under the same id stays. It
    // must go before the delete, or the map would keep a dead pointer.
    if (map_.Lookup(id, held, CgPointCollectionQV::kExact) && held == point) map_.RemoveKey(id);
    delete point;
}

// When ids ignore case, "a1" finds a stored "A1" through its upper case, but "AB1" does not find
// "Ab1", as only the exact, upper and lower forms are tried.
CgPoint* CgPointsQV::FindPoint(const Pnt& pnt) const {
    CgPoint* point = nullptr;
    map_.Lookup(pnt.GetIdTxt(), point, CgPointCollectionQV::kByIdSettings);
    return point;
}

// Each axis is compared by itself, so a point 0.00009 off in all three matches although it lies
// about 0.00016 away. The first match in insertion order wins; pnt may be null for a plain test.
int CgPointsQV::FindPointAtPosition(double e, double n, double z, Pnt* pnt) const {
    CgPoint* found = nullptr;
    map_.ForEach([&](const CString&, CgPoint* point) {
        // ForEach cannot be stopped, so later points are passed over once one is found.
        if (found) return;
        if (near(point->getNorthing(), n) && near(point->getEasting(), e) && near(point->getElevation(), z))
            found = point;
    });
    if (!found) return 0;
    if (pnt) found->getPnt(pnt);
    return 1;
}

// The base flag is set first. Each call with 1 flushes, even when flushing was already on.
int CgPointsQV::SetFlushImmediate(int flush) {
    CgPoints::SetFlushImmediate(flush);
    if (flush == 1 && usable()) return table_->DBFlush();
    return 1;
}

// Local time without a zone offset, so stamps made in different zones do not compare as instants.
CString CgPointsQV::MakeTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    wchar_t text[32];
    std::wcsftime(text, 32, L"%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

void CgPointsQV::CreateSegment(const CString& name) {
    CreateNDCSegment(name);
    setVisible();
    if (!getNDCkey()) return;
    plg::OpenSegmentByKey(getNDCkey());
    plg::SetColorByIndex("text", mapForegroundIndex());
    // The labels are painted over the finished picture, never as graphics text.
    plg::SetVisibility("text=off");
    plg::StyleSegment("?style library/mapfont");
    plg::CloseSegment();
}

// A table-backed group counts the id map, not the records, so duplicates skipped by the load are
// left out.
int CgPointsQV::getPointCount() const {
    return tableBacked_ ? int(map_.GetCount()) : getCount();
}

// Fills nameOrder_ with 1-based positions in the table's name list. The names 10, 9, 100 give 2,
// 1, 3, so the first row shows position 2. An unusable table leaves the list empty, and
// SortedRecordNumber then returns positions unchanged.
void CgPointsQV::BuildNameOrder() {
    nameOrder_.clear();
    nameAscending_ = 1;
    if (!usable()) return;
    CQVBaseApp* app = CQVBaseApp::Current();
    const bool fold = app && app->GetAlphaNumericID();
    std::vector<CString> names;
    if (!table_->RecNamesInOrder(names))
        for (int rc = table_->RecFirst(); rc == 1; rc = table_->RecNext())
            names.push_back(table_->RecGet_Name());
    if (fold)
        for (CString& name : names)
            name.MakeLower();
    // The stored field is right-aligned, so shorter names sort first.
    const auto before = [](const CString& a, const CString& b) {
        // Length decides before the characters do, so 9 comes before 10, where plain text order
        // would reverse them.
        if (a.GetLength() != b.GetLength()) return a.GetLength() < b.GetLength();
        return a.str() < b.str();
    };
    nameOrder_.resize(names.size());
    std::iota(nameOrder_.begin(), nameOrder_.end(), 1L);
    // The walk follows the name tag, which mostly has the list's order already: the positions are
    // sorted only when the names are not.
    if (!std::is_sorted(names.begin(), names.end(), before))
        std::stable_sort(nameOrder_.begin(), nameOrder_.end(),
                         [&](long a, long b) { return before(names[size_t(a - 1)], names[size_t(b - 1)]); });
}

// Only a sort by name goes through nameOrder_. A descending one relies on the list having been
// reversed beforehand, since the sign is not looked at further.
long CgPointsQV::SortedRecordNumber(long position) const {
    if (sortField_ != 1 && sortField_ != -1) return position;
    if (position < 1 || position > long(nameOrder_.size())) return position;
    return nameOrder_[std::size_t(position - 1)];
}

void CgPointsQV::OnStartElement(const wchar_t* const* attrs) {
    CString text;
    if (xmlGetAttr(text, L"name", attrs)) setName(text);
    if (xmlGetAttr(text, L"desc", attrs)) setDesc(text);
    if (xmlGetAttr(text, L"code", attrs)) setCode(text);
    if (xmlGetAttr(text, L"state", attrs)) {
        if (const int state = EnumStateType::parseString(text); state >= 0) setState(state);
    }
    if (xmlGetAttr(text, L"DTMAttribute", attrs)) {
        if (const int dtm = EnumDTMAttributeType::parseString(text); dtm >= 0) setDTMAttribute(dtm);
    }
    if (xmlGetAttr(text, L"zoneNumber", attrs)) {
        int zone = 0;
        wchar_t rest = 0;
        // The extra character catches trailing text: "12" converts one item and is taken, "12a"
        // converts two and is refused, as are zero and negative numbers.
        if (std::swscanf(text.GetString(), L"%d%lc", &zone, &rest) == 1 && zone > 0)
            setZoneNumber(UINT(zone));
    }
    // OnEndElement makes the same test, which pairs this open segment with its close. The drawing
    // must therefore not be marked as loaded before the end element.
    if (!loadNDC() || isLoadedNDC()) return;
    CreateSegment(getName());
    if (!getNDCkey()) return;
    // Left open: the points read next draw their markers into it, and the end element closes it.
    plg::OpenSegmentByKey(getNDCkey());
    plg::SetColorByIndex("geometry", mapForegroundIndex());
}

void CgPointsQV::OnEndElement() {
    if (loadCache() == 1) setCache();
    if (!loadNDC() || isLoadedNDC()) return;
    setNDC();
    if (getNDCkey()) plg::CloseSegment();
}

// Points go out in insertion order, so the same group gives the same sequence each time.
void CgPointsQV::toXml(FStream& stream) const {
    stream.write(L"<CgPoints");
    if (hasValue_Desc() && !getDesc().IsEmpty()) AttributeWriter::writeText(stream, L"desc", getDesc());
    if (hasValue_Name() && !getName().IsEmpty()) AttributeWriter::writeText(stream, L"name", getName());
    stream.write(L">");
    map_.ForEach([&](const CString&, CgPoint* point) { point->toXml(stream); });
    Feature().toXml(stream);
    stream.write(L"</CgPoints>");
}

// Every pointer to a point of this group is invalid afterwards; the table's records are untouched.
// The key is set to 0 so that later tests do not take the deleted segment for a live one.
void CgPointsQV::CacheUnload() {
    map_.DeleteAll();
    if (getNDCkey() && plg::ShowKeyStatus(getNDCkey()) == "valid") plg::DeleteByKey(getNDCkey());
    resetNDC();
    setNDCkey(0);
    resetCache();
}
