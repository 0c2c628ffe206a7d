// A shapefile's main file read record by record: any bytes end in records, the end or a broken
// record, never in a read past a record or a huge allocation.
#include "FuzzFolder.h"
#include "program/exchange/shapefile/ShapeMainFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ShapeMainFile file;
    if (!file.Open(FuzzFolder::Get().Write("in.shp", data, size))) return 0;
    ShapeMainFile::Header header;
    if (!file.ReadHeader(header)) return 0;
    ShapeMainFile::Record record;
    while (file.Next(record) == ShapeMainFile::kRecord) {
    }
    return 0;
}
