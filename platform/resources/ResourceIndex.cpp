#include "platform/resources/ResourceIndex.h"

#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

// The file: the magic, the checksum of what follows it, then for each resource file its name's
// length and name, its stamp, the count of its numbers and the numbers, the count of their spans
// (none or as many) and the spans.
namespace {

constexpr std::string_view kMagic = "PLRIDS2\n";
static_assert(sizeof(ResourceIndex::Span) == 8, "spans are written as two 32-bit numbers");

// FNV-1a over eight bytes at a time and then the bytes left: any damaged byte changes it, and it
// costs little beside reading the file.
std::uint64_t Checksum(std::string_view bytes) {
    constexpr std::uint64_t kPrime = 0x100000001b3ull;
    std::uint64_t hash = 0xcbf29ce484222325ull;
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= bytes.size(); at += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, sizeof word);
        hash = (hash ^ word) * kPrime;
    }
    for (; at < bytes.size(); ++at)
        hash = (hash ^ static_cast<unsigned char>(bytes[at])) * kPrime;
    return hash;
}

std::int64_t Nanoseconds(const timespec& t) {
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

template <class T> void Put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Values taken from the front of the bytes; false once the bytes are too short.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    template <class T> bool Take(T& value) {
        if (bytes_.size() < sizeof value) return false;
        std::memcpy(&value, bytes_.data(), sizeof value);
        bytes_.remove_prefix(sizeof value);
        return true;
    }
    bool Take(std::size_t size, std::string_view& value) {
        if (bytes_.size() < size) return false;
        value = bytes_.substr(0, size);
        bytes_.remove_prefix(size);
        return true;
    }
    bool Empty() const { return bytes_.empty(); }

private:
    std::string_view bytes_;
};

} // namespace

std::optional<ResourceIndex::Stamp> ResourceIndex::StampOf(const fs::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return std::nullopt;
    return StampOf(status);
}

ResourceIndex::Stamp ResourceIndex::StampOf(const struct stat& status) {
    return Stamp{std::int64_t(status.st_size), Nanoseconds(status.st_mtim), Nanoseconds(status.st_ctim)};
}

bool ResourceIndex::Load(std::string_view bytes, std::int64_t written) {
    entries_.clear();
    written_ = written;
    std::uint64_t checksum = 0;
    Reader header(bytes);
    std::string_view magic;
    if (!header.Take(kMagic.size(), magic) || magic != kMagic || !header.Take(checksum)) return false;
    const std::string_view body = bytes.substr(kMagic.size() + sizeof checksum);
    if (Checksum(body) != checksum) return false;
    Reader in(body);
    while (!in.Empty()) {
        std::uint32_t nameSize = 0, count = 0, spanCount = 0;
        std::string_view name, ids, spans;
        Entry entry;
        const bool whole = in.Take(nameSize) && in.Take(nameSize, name) && in.Take(entry.stamp.size) &&
                           in.Take(entry.stamp.modified) && in.Take(entry.stamp.changed) && in.Take(count) &&
                           in.Take(std::size_t(count) * sizeof(unsigned), ids) && in.Take(spanCount) &&
                           (spanCount == 0 || spanCount == count) &&
                           in.Take(std::size_t(spanCount) * sizeof(Span), spans);
        if (!whole) {
            entries_.clear();
            return false;
        }
        // Copied only when there is something to copy: an empty vector's data may be null.
        entry.ids.resize(count);
        if (count) std::memcpy(entry.ids.data(), ids.data(), ids.size());
        entry.spans.resize(spanCount);
        if (spanCount) std::memcpy(entry.spans.data(), spans.data(), spans.size());
        entries_.insert_or_assign(std::string(name), std::move(entry));
    }
    return true;
}

const ResourceIndex::Entry* ResourceIndex::Find(std::string_view name, const Stamp& stamp) const {
    const auto found = entries_.find(name);
    if (found == entries_.end() || found->second.stamp != stamp) return nullptr;
    // Changed in the clock tick the index was written, a file could keep the stamp recorded.
    if (stamp.modified >= written_) return nullptr;
    return &found->second;
}

void ResourceIndex::Add(const std::string& name, const Stamp& stamp, std::vector<unsigned> ids,
                        std::vector<Span> spans) {
    if (spans.size() != ids.size()) spans.clear();
    entries_.insert_or_assign(name, Entry{stamp, std::move(ids), std::move(spans)});
}

bool ResourceIndex::Save(const fs::path& indexFile) const {
    std::string body;
    for (const auto& [name, entry] : entries_) {
        Put(body, std::uint32_t(name.size()));
        body += name;
        Put(body, entry.stamp.size);
        Put(body, entry.stamp.modified);
        Put(body, entry.stamp.changed);
        Put(body, std::uint32_t(entry.ids.size()));
        body.append(reinterpret_cast<const char*>(entry.ids.data()), entry.ids.size() * sizeof(unsigned));
        Put(body, std::uint32_t(entry.spans.size()));
        body.append(reinterpret_cast<const char*>(entry.spans.data()), entry.spans.size() * sizeof(Span));
    }
    std::string bytes(kMagic);
    Put(bytes, Checksum(body));
    bytes += body;
    fs::path temporary = indexFile;
    temporary += "." + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out.flush()) {
            std::error_code ec;
            fs::remove(temporary, ec);
            return false;
        }
    }
    std::error_code renamed, removed;
    fs::rename(temporary, indexFile, renamed);
    if (renamed) fs::remove(temporary, removed);
    return !renamed;
}
