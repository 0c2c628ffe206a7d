/*
 * Keeps a double-precision copy of inserted geometry beside the engine's single-precision items,
 * in process-wide tables under the engine's key. The inserts draw with floats first and file
 * doubles only when a key comes back; the show calls read them through Find, which translates
 * renumbered keys. Deletions walk the segment tree and drop the records before the engine deletes
 * the items, because the walk and the key translation both need the items to exist still.
 */
#include "program/drawing/NDCRegistry.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>

namespace NDCRegistry {
namespace {

// The first record of each key. A key is rarely filed twice, so its later records wait apart and the
// table's entries stay small.
std::unordered_map<plg::Key, Record>& table() {
    // Allocated once and not destroyed, so the table stays usable while other static objects are
    // torn down at exit.
    static auto* records = new std::unordered_map<plg::Key, Record>();
    return *records;
}

std::unordered_map<plg::Key, std::vector<Record>>& later() {
    static auto* records = new std::unordered_map<plg::Key, std::vector<Record>>();
    return *records;
}

std::size_t& count() {
    static std::size_t n = 0;
    return n;
}

// A key the program renumbered is filed under the engine's own key.
plg::Key normalise(plg::Key key) {
    // Negative keys and keys the engine does not know pass through unchanged, as does a key for
    // which it gives no original.
    if (key < 0) return key;
    if (!plg::IsValidKey(key)) return key;
    const plg::Key original = plg::ShowOriginalKey(key);
    return original ? original : key;
}

} // namespace

namespace {

void file(plg::Key key, std::vector<double> a1, std::vector<double> a2, std::vector<double> a3) {
    // A key has records in later() only while it has one in table(). Filed three times, it leaves
    // one here, two there and a count of 3. The count rises last, so a failed allocation is not
    // counted.
    const auto [it, fresh] = table().try_emplace(key);
    Record& record = fresh ? it->second : later()[key].emplace_back();
    record.key = key;
    record.arrays[0] = std::move(a1);
    record.arrays[1] = std::move(a2);
    record.arrays[2] = std::move(a3);
    ++count();
}

} // namespace

void Register(plg::Key key, std::vector<double> a1, std::vector<double> a2, std::vector<double> a3) {
    try {
        file(key, std::move(a1), std::move(a2), std::move(a3));
    } catch (const std::bad_alloc&) {
        // The item stays drawn without its doubles; readers then find no record.
        plg::ReportError(plg::kErrorMemory, 6, plg::kFatal,
                         {"Memory allocation failed in double precision module. ",
                          "Requested memory size: " + std::to_string(sizeof(Record)) + " bytes."},
                         {"double precision module."});
    }
}

const Record* Find(plg::Key key) {
    key = normalise(key);
    // Records in later() are not seen here. The pointer survives further filing, since
    // unordered_map does not move its elements on a rehash, but not Remove or Clear.
    const auto found = table().find(key);
    return found == table().end() ? nullptr : &found->second;
}

void Remove(plg::Key key) {
    key = normalise(key);
    const auto found = table().find(key);
    // No first record means no later ones either, so the search can stop here.
    if (found == table().end()) return;
    table().erase(found);
    count() -= 1;
    if (later().empty()) return;
    const auto more = later().find(key);
    if (more == later().end()) return;
    count() -= more->second.size();
    later().erase(more);
}

void Reserve(std::size_t more) {
    table().reserve(table().size() + more);
}

std::size_t Count() {
    return count();
}

void Clear() {
    table().clear();
    later().clear();
    count() = 0;
}

Record* findMutable(plg::Key key) {
    // The table's records are not const objects, so they may be written through the cast;
    // hoops_insert_ink extends a record this way.
    return const_cast<Record*>(Find(key));
}

} // namespace NDCRegistry

namespace {

plg::Point toFloat(const double* p) {
    return {float(p[0]), float(p[1]), float(p[2])};
}

std::vector<double> triple(const double* p) {
    return p ? std::vector<double>(p, p + 3) : std::vector<double>();
}

// Removes the records of an item, descending into it when it is a segment.
void purgeItem(plg::Key key) {
    if (plg::IsSegmentKey(key)) {
        plg::OpenSegmentByKey(key);
        hoops_purge_open_segment();
        plg::CloseSegment();
        return;
    }
    NDCRegistry::Remove(key);
}

} // namespace

plg::Key hoops_insert_polyline(const char*, int count, const double* points) {
    if (count <= 0 || !points) return 0;
    // Reused: a drawing read inserts a million polylines, each would otherwise allocate its floats.
    static std::vector<plg::Point> floats;
    // resize sets the exact point count the engine gets but keeps the capacity: 3 points after
    // 1000 allocate nothing.
    floats.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        floats[std::size_t(i)] = toFloat(points + 3 * i);
    const plg::Key key = plg::InsertPolyline(floats);
    if (key) NDCRegistry::Register(key, std::vector<double>(points, points + 3 * count));
    return key;
}

plg::Key hoops_insert_ink(const char*, double x, double y, double z) {
    const plg::Key key = plg::InsertInkPoint({float(x), float(y), float(z)});
    if (!key) return 0;
    // The registered values are what the engine holds: doubles of the floats.
    const double values[3] = {double(float(x)), double(float(y)), double(float(z))};
    // Points that the engine returns under one key join one record as further triples. An x of
    // 123456.789 is filed as 123456.7890625, the nearest float.
    if (NDCRegistry::Record* record = NDCRegistry::findMutable(key))
        record->arrays[0].insert(record->arrays[0].end(), values, values + 3);
    else
        NDCRegistry::Register(key, triple(values));
    return key;
}

plg::Key hoops_insert_marker(const char*, double x, double y, double z) {
    const double values[3] = {x, y, z};
    const plg::Key key = plg::InsertMarker(toFloat(values));
    if (key) NDCRegistry::Register(key, triple(values));
    return key;
}

plg::Key hoops_insert_arc(const char*, const double* start, const double* middle, const double* end) {
    static const double zero[3] = {0, 0, 0};
    // A missing point is drawn at the origin but filed as an empty array, so hoops_show_arc leaves
    // that output untouched.
    const plg::Key key = plg::InsertCircularArc(toFloat(start ? start : zero),
                                                toFloat(middle ? middle : zero), toFloat(end ? end : zero));
    if (key) NDCRegistry::Register(key, triple(start), triple(middle), triple(end));
    return key;
}

int hoops_show_polyline(plg::Key key, int* count, double* points) {
    const int n = plg::ShowPolylineCount(key);
    if (count) *count = n;
    // The count comes from the engine but the copy's length from the record, so points needs room
    // for the record's whole array: 12 doubles for 4 points.
    const NDCRegistry::Record* record = NDCRegistry::Find(key);
    if (record && points)
        std::memcpy(points, record->arrays[0].data(), record->arrays[0].size() * sizeof(double));
    return n;
}

int hoops_show_marker(plg::Key key, double* x, double* y, double* z) {
    const NDCRegistry::Record* record = NDCRegistry::Find(key);
    if (!record || record->arrays[0].size() < 3) return 0;
    if (x) *x = record->arrays[0][0];
    if (y) *y = record->arrays[0][1];
    if (z) *z = record->arrays[0][2];
    return 1;
}

int hoops_show_arc(plg::Key key, double* start, double* middle, double* end) {
    const NDCRegistry::Record* record = NDCRegistry::Find(key);
    if (!record) return 0;
    double* outs[3] = {start, middle, end};
    for (int i = 0; i < 3; ++i)
        if (outs[i] && record->arrays[i].size() >= 3)
            std::memcpy(outs[i], record->arrays[i].data(), 3 * sizeof(double));
    return 1;
}

void hoops_purge_open_segment() {
    // Subsegments first, each opened by purgeItem, which calls back here; then the segment's own
    // items. Only records go, the engine's items stay.
    for (plg::Key sub : plg::FindSegments("*"))
        purgeItem(sub);
    for (plg::Key item : plg::FindContents(".", "everything"))
        if (!plg::IsSegmentKey(item)) NDCRegistry::Remove(item);
}

void hoops_flush_contents(const char* segment, const char* types) {
    for (plg::Key item : plg::FindContents(segment, types))
        purgeItem(item);
    plg::FlushContents(segment, types);
}

void hoops_delete_by_key(plg::Key key) {
    if (!key) return;
    // Before the deletion: afterwards a renumbered key could no longer be translated to the key
    // its record is filed under.
    purgeItem(key);
    plg::DeleteByKey(key);
}

void hoops_delete_segment(const char* segment) {
    plg::OpenSegment(segment);
    hoops_purge_open_segment();
    plg::CloseSegment();
    plg::DeleteSegment(segment);
}
