/*
 * Decodes the main file in two stages: Next reads a record's whole content into memory, then a
 * Content cursor and a reader for the type split it into parts of vertices. Because the content is
 * consumed first, the file stands at the next record however much of it the decoder uses.
 * ReadHeader must come after Open and before the first Next. All file reads go through read, which
 * keeps position_ within size_.
 */
#include "program/exchange/shapefile/ShapeMainFile.h"

#include <cstring>
#include <system_error>

namespace {

// Used for the file code and the record lengths: the bytes 00 00 27 0A give 9994. The unsigned
// casts keep the shift by 24 from running into the sign bit.
int bigEndian32(const unsigned char* bytes) {
    return int(std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 |
               std::uint32_t(bytes[3]));
}

int littleEndian32(const unsigned char* bytes) {
    return int(std::uint32_t(bytes[3]) << 24 | std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[1]) << 8 |
               std::uint32_t(bytes[0]));
}

double littleEndianDouble(const unsigned char* bytes) {
    std::uint64_t bits = 0;
    // Starts at the last byte, the most significant one, so the result does not depend on the
    // machine's byte order.
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | bytes[i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Reads the content of one record front to back; every read is checked against its end.
class Content {
public:
    explicit Content(const std::vector<unsigned char>& bytes) : bytes_(bytes) {}
    bool Int(int& value) {
        if (!fits(4)) return false;
        value = littleEndian32(&bytes_[at_]);
        at_ += 4;
        return true;
    }
    bool Double(double& value) {
        if (!fits(8)) return false;
        value = littleEndianDouble(&bytes_[at_]);
        at_ += 8;
        return true;
    }
    bool Skip(std::size_t count) {
        if (!fits(count)) return false;
        at_ += count;
        return true;
    }
    // Whether count items of the size are still there, without multiplying past the end.
    bool Holds(std::size_t count, std::size_t size) const { return count <= (bytes_.size() - at_) / size; }

private:
    // at_ never passes the end, so the subtraction cannot wrap; adding count to at_ instead could
    // overflow.
    bool fits(std::size_t count) const { return count <= bytes_.size() - at_; }
    const std::vector<unsigned char>& bytes_;
    std::size_t at_ = 0;
};

// Four doubles of the record's bounding box, which the readers skip.
constexpr std::size_t kBoxBytes = 32;

bool hasZ(int type) {
    return type == 11 || type == 13 || type == 15 || type == 18;
}

// A count with its highest bit set, or 0, gives no points.
int usableCount(int count) {
    return count > 0 ? count : 0;
}

bool readXY(Content& content, std::vector<ShapeMainFile::Vertex>& vertices, int count) {
    // Checked before the resize, so a damaged count fails here instead of causing a huge
    // allocation. A vertex takes 16 bytes, two doubles.
    if (!content.Holds(std::size_t(count), 16)) return false;
    vertices.resize(std::size_t(count));
    for (auto& vertex : vertices)
        if (!content.Double(vertex.x) || !content.Double(vertex.y)) return false;
    return true;
}

bool readZ(Content& content, std::vector<ShapeMainFile::Vertex>& vertices) {
    if (vertices.empty()) return true;
    // The z values follow all the x and y pairs, after 16 bytes with their minimum and maximum.
    // Anything behind them, such as measures, stays unread.
    if (!content.Skip(16) || !content.Holds(vertices.size(), 8)) return false;
    for (auto& vertex : vertices)
        if (!content.Double(vertex.z)) return false;
    return true;
}

bool readPoint(Content& content, ShapeMainFile::Record& record) {
    ShapeMainFile::Vertex vertex;
    if (!content.Double(vertex.x) || !content.Double(vertex.y)) return false;
    if (hasZ(record.type) && !content.Double(vertex.z)) return false;
    record.parts.push_back({vertex});
    return true;
}

bool readMultipoint(Content& content, ShapeMainFile::Record& record) {
    int count = 0;
    if (!content.Skip(kBoxBytes) || !content.Int(count)) return false;
    std::vector<ShapeMainFile::Vertex> vertices;
    if (!readXY(content, vertices, usableCount(count))) return false;
    if (hasZ(record.type) && !readZ(content, vertices)) return false;
    // An empty multipoint is a valid record without parts, not a broken one.
    if (!vertices.empty()) record.parts.push_back(std::move(vertices));
    return true;
}

// Splits the vertices at the part starts; the starts must rise from 0 within the vertices.
bool splitParts(const std::vector<int>& starts, std::vector<ShapeMainFile::Vertex>& vertices,
                ShapeMainFile::Record& record) {
    if (vertices.empty()) return true;
    if (starts.empty() || starts.front() != 0) return false;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // A part ends where the next begins, and the last one at the end of the vertices: starts 0
        // and 4 with 7 vertices give vertices 0 to 3 and 4 to 6.
        const int end = i + 1 < starts.size() ? starts[i + 1] : int(vertices.size());
        // Refuses empty parts and falling starts, and also proves the next start to be in range
        // before it is used.
        if (end <= starts[i] || end > int(vertices.size())) return false;
        record.parts.emplace_back(vertices.begin() + starts[i], vertices.begin() + end);
    }
    return true;
}

bool readPolyline(Content& content, ShapeMainFile::Record& record) {
    int partCount = 0, pointCount = 0;
    if (!content.Skip(kBoxBytes) || !content.Int(partCount) || !content.Int(pointCount)) return false;
    pointCount = usableCount(pointCount);
    // Without points the part count is ignored, so the record is valid and has no parts.
    partCount = pointCount ? usableCount(partCount) : 0;
    if (!content.Holds(std::size_t(partCount), 4)) return false;
    std::vector<int> starts(static_cast<std::size_t>(partCount));
    for (int& start : starts)
        if (!content.Int(start)) return false;
    std::vector<ShapeMainFile::Vertex> vertices;
    if (!readXY(content, vertices, pointCount)) return false;
    if (hasZ(record.type) && !readZ(content, vertices)) return false;
    return splitParts(starts, vertices, record);
}

} // namespace

int ShapeMainFile::Open(const std::filesystem::path& file) {
    in_.open(file, std::ios::binary);
    if (!in_) return 0;
    std::error_code error;
    size_ = std::filesystem::file_size(file, error);
    // With an unknown size nothing can be read, and the import then stops at the header.
    if (error) size_ = 0;
    position_ = 0;
    return 1;
}

int ShapeMainFile::read(void* bytes, std::uint64_t count) {
    // position_ moves only after a complete read, so a failed one does not count towards progress.
    if (count > size_ - position_ || !in_.read(static_cast<char*>(bytes), std::streamsize(count))) return 0;
    position_ += count;
    return 1;
}

// The file code is big-endian and the other fields little-endian. Eight doubles from byte 36 end
// at byte 100, which is kHeaderBytes and the start of the first record.
int ShapeMainFile::ReadHeader(Header& header) {
    unsigned char bytes[kHeaderBytes];
    if (!read(bytes, sizeof bytes)) return 0;
    header.fileCode = bigEndian32(bytes);
    header.version = littleEndian32(bytes + 28);
    header.shapeType = littleEndian32(bytes + 32);
    for (int i = 0; i < 8; ++i)
        header.box[i] = littleEndianDouble(bytes + 36 + 8 * i);
    return 1;
}

ShapeMainFile::ReadResult ShapeMainFile::Next(Record& record) {
    record = Record();
    // Only an exact end is a regular one; 1 to 7 leftover bytes fail as an incomplete record head
    // below.
    if (position_ == size_) return kEnd;
    unsigned char head[8];
    if (!read(head, sizeof head)) return kBroken;
    // The length counts 16-bit words and leaves out the 8-byte head: a plain point has 10 words,
    // or 20 bytes, for its type and two doubles.
    record.contentWords = bigEndian32(head + 4);
    // Such a record is returned with type 0 and no parts, and the next one is read directly after
    // its head.
    if (record.contentWords <= 0) return kRecord;
    // Widened before doubling, because a large word count would overflow an int.
    const std::uint64_t length = std::uint64_t(record.contentWords) * 2;
    if (length > size_ - position_) return kBroken;
    std::vector<unsigned char> bytes(length);
    if (!read(bytes.data(), length)) return kBroken;
    Content content(bytes);
    if (!content.Int(record.type)) return kBroken;
    switch (record.type) {
    case 1:
    case 11:
        return readPoint(content, record) ? kRecord : kBroken;
    case 3:
    case 5:
    case 13:
    case 15:
        return readPolyline(content, record) ? kRecord : kBroken;
    case 8:
    case 18:
        return readMultipoint(content, record) ? kRecord : kBroken;
    default:
        // Null shapes and types that are not decoded are valid records without parts, so the
        // caller can pass over them and continue.
        return kRecord;
    }
}
