#pragma once
// The main file (".shp") of a shapefile, read record by record. Every count in a record is
// bounded by the record's content length, and every content length by what is left of the file,
// so a damaged file ends in a broken record rather than in garbage points.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

class ShapeMainFile {
public:
    static constexpr int kFileCode = 9994;
    static constexpr int kVersion = 1000;
    static constexpr int kHeaderBytes = 100;

    struct Header {
        int fileCode = -1;
        int version = 0;
        int shapeType = 0;
        double box[8] = {}; // x, y, z and m ranges, minimum before maximum
    };
    struct Vertex {
        double x = 0, y = 0, z = 0;
    };
    struct Record {
        int type = 0;
        int contentWords = 0;
        // Each part's vertices; points and multipoints have one part.
        std::vector<std::vector<Vertex>> parts;
    };
    enum ReadResult { kRecord, kEnd, kBroken };

    // 1 when the file could be opened.
    int Open(const std::filesystem::path& file);
    // 1 when the whole header could be read.
    int ReadHeader(Header& header);
    // The next record. A record whose content is cut off or whose counts do not fit is broken.
    ReadResult Next(Record& record);
    std::uint64_t GetPosition() const { return position_; }
    std::uint64_t GetSize() const { return size_; }

private:
    int read(void* bytes, std::uint64_t count);

    std::ifstream in_;
    std::uint64_t position_ = 0;
    std::uint64_t size_ = 0;
};
