#pragma once
// The double-precision registry: the engine keeps single-precision coordinates, too coarse for survey
// coordinates, so the geometry inserted through here keeps the program's doubles under its key. Every
// deletion of map graphics goes through the deletion operations below so that records never outlive
// their items. The segment argument is "." (the open segment) in every call.
#include "outside/plgraphics/Graphics.h"

#include <vector>

namespace NDCRegistry {

struct Record {
    plg::Key key = 0;
    std::vector<double> arrays[4]; // x, y, z triples in model coordinates
};

// Files a record after those of the same key; duplicates are kept.
void Register(plg::Key key, std::vector<double> a1, std::vector<double> a2 = {}, std::vector<double> a3 = {});
// The first record of the key (normalised), null when none.
const Record* Find(plg::Key key);
// Removes every record of the key (normalised).
void Remove(plg::Key key);
// Room for this many more records, so that a large read files them without rehashing.
void Reserve(std::size_t more);
// Records held (tests and benchmarks).
std::size_t Count();
void Clear();

} // namespace NDCRegistry

plg::Key hoops_insert_polyline(const char* segment, int count, const double* points);
plg::Key hoops_insert_ink(const char* segment, double x, double y, double z);
plg::Key hoops_insert_marker(const char* segment, double x, double y, double z);
plg::Key hoops_insert_arc(const char* segment, const double* start, const double* middle, const double* end);
// The engine's point count; the doubles are copied into points (3 per point) when a record exists.
int hoops_show_polyline(plg::Key key, int* count, double* points);
// 1 when a record was found and copied.
int hoops_show_marker(plg::Key key, double* x, double* y, double* z);
int hoops_show_arc(plg::Key key, double* start, double* middle, double* end);
void hoops_purge_open_segment();
void hoops_flush_contents(const char* segment, const char* types);
void hoops_delete_by_key(plg::Key key);
void hoops_delete_segment(const char* segment);
