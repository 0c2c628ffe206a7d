#include "outside/plsurface/SurfaceFile.h"

#include "outside/plsurface/SurfaceRegistry.h"

#include <array>
#include <cmath>
#include <cstring>

namespace {

constexpr char kMagic[8] = {'P', 'L', 'V', 'F', 'B', '\0', '\r', '\n'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kPointBytes = 24, kTriangleBytes = 12;

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        out_.insert(out_.end(), p, p + size);
    }
    template <class T> void number(T value) {
        std::uint8_t b[sizeof(T)];
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof(T));
        for (std::size_t k = 0; k < sizeof(T); ++k)
            b[k] = std::uint8_t(bits >> (8 * k));
        bytes(b, sizeof(T));
    }
    void point(const TinPoint& p) { number(p.x), number(p.y), number(p.z); }

private:
    std::vector<std::uint8_t>& out_;
};

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t left() const { return size_ - pos_; }
    bool bytes(void* out, std::size_t size) {
        if (size > left()) return false;
        std::memcpy(out, data_ + pos_, size);
        pos_ += size;
        return true;
    }
    template <class T> bool number(T& value) {
        if (sizeof(T) > left()) return false;
        std::uint64_t bits = 0;
        for (std::size_t k = 0; k < sizeof(T); ++k)
            bits |= std::uint64_t(data_[pos_ + k]) << (8 * k);
        pos_ += sizeof(T);
        std::memcpy(&value, &bits, sizeof(T));
        return true;
    }
    bool point(TinPoint& p) {
        return number(p.x) && number(p.y) && number(p.z) && std::isfinite(p.x) && std::isfinite(p.y) &&
               std::isfinite(p.z);
    }
    // A count of items of at least itemBytes each must fit in what is left.
    template <class T> bool count(T& n, std::size_t itemBytes) {
        return number(n) && std::uint64_t(n) <= left() / itemBytes;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

bool readSurface(Reader& in, StoredSurface& surface) {
    std::uint32_t nameLength;
    if (!in.count(nameLength, 1) || nameLength > SurfaceRegistry::kMaxNameLength) return false;
    surface.name.resize(nameLength);
    if (!in.bytes(surface.name.data(), nameLength) || !SurfaceRegistry::IsValidName(surface.name))
        return false;
    std::uint64_t pointCount, triangleCount;
    std::uint32_t breaklineCount;
    if (!in.number(surface.kind) || surface.kind > 1 || !in.count(pointCount, kPointBytes)) return false;
    if (pointCount > 0xFFFFFFFFu) return false;
    std::vector<TinPoint> points(pointCount);
    for (auto& p : points)
        if (!in.point(p)) return false;
    if (!in.count(triangleCount, kTriangleBytes)) return false;
    std::vector<TinTriangle> triangles(triangleCount);
    for (auto& t : triangles)
        for (auto& v : t)
            if (!in.number(v) || v >= pointCount) return false;
    if (!in.count(breaklineCount, 4)) return false;
    std::vector<TinBreakline> breaklines(breaklineCount);
    for (auto& line : breaklines) {
        std::uint32_t n;
        if (!in.count(n, kPointBytes)) return false;
        line.resize(n);
        for (auto& p : line)
            if (!in.point(p)) return false;
    }
    surface.tin = Tin(std::move(points), std::move(triangles), std::move(breaklines));
    return true;
}

} // namespace

std::vector<std::uint8_t> EncodeSurfaceFile(const std::vector<const StoredSurface*>& surfaces) {
    std::vector<std::uint8_t> out;
    Writer w(out);
    w.bytes(kMagic, sizeof kMagic);
    w.number(kVersion);
    w.number(std::uint32_t(surfaces.size()));
    for (const StoredSurface* s : surfaces) {
        w.number(std::uint32_t(s->name.size()));
        w.bytes(s->name.data(), s->name.size());
        w.number(s->kind);
        w.number(std::uint64_t(s->tin.Points().size()));
        for (const auto& p : s->tin.Points())
            w.point(p);
        w.number(std::uint64_t(s->tin.Triangles().size()));
        for (const auto& t : s->tin.Triangles())
            for (auto v : t)
                w.number(v);
        w.number(std::uint32_t(s->tin.Breaklines().size()));
        for (const auto& line : s->tin.Breaklines()) {
            w.number(std::uint32_t(line.size()));
            for (const auto& p : line)
                w.point(p);
        }
    }
    w.number(crc32(out.data(), out.size()));
    return out;
}

bool DecodeSurfaceFile(const std::uint8_t* data, std::size_t size, std::vector<StoredSurface>& surfaces) {
    surfaces.clear();
    if (size < sizeof kMagic + 12) return false;
    std::uint32_t stored = 0;
    Reader tail(data + size - 4, 4);
    tail.number(stored);
    if (stored != crc32(data, size - 4)) return false;
    Reader in(data, size - 4);
    char magic[sizeof kMagic];
    std::uint32_t version, count;
    if (!in.bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return false;
    if (!in.number(version) || version != kVersion || !in.count(count, 4)) return false;
    std::vector<StoredSurface> read(count);
    for (auto& surface : read)
        if (!readSurface(in, surface)) return false;
    if (in.left() != 0) return false;
    surfaces = std::move(read);
    return true;
}
