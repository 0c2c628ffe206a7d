/*
 * Keeps, for each resource file, its stamp, numbers and spans, and turns that record into
 * checksummed bytes and back. Save lays the entries out as a body, puts the magic and the body's
 * checksum before it and hands the whole to WriteWhole; Load takes the same fields in the same
 * order, so the two must change together. Find answers from the loaded entries and from the
 * index's own time, which Load sets. In an index filled by Add alone that time is 0, so Find
 * refuses files modified since 1970.
 */
#include "platform/resources/ResourceIndex.h"

#include "platform/resources/ByteReader.h"

#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <xxhash.h>

namespace fs = std::filesystem;

// The file: the magic, the checksum of what follows it, then for each resource file its name's
// length and name, its stamp, the count of its numbers and the numbers, the count of their spans
// (none or as many) and the spans.
namespace {

// The version in the magic counts up when the layout or the checksum changes, so that an index an
// earlier build wrote is refused whole and written again.
constexpr std::string_view kMagic = "PLRIDS3\n";
// Eight bytes also means no padding, which lets Save and Load copy whole span arrays as raw bytes.
static_assert(sizeof(ResourceIndex::Span) == 8, "spans are written as two 32-bit numbers");

std::int64_t Nanoseconds(const timespec& t) {
    // Widened before the multiplication, so the product is 64-bit: 2 s and 5 ns give 2000000005.
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

} // namespace

std::optional<ResourceIndex::Stamp> ResourceIndex::StampOf(const fs::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return std::nullopt;
    return StampOf(status);
}

ResourceIndex::Stamp ResourceIndex::StampOf(const struct stat& status) {
    return Stamp{std::int64_t(status.st_size), Nanoseconds(status.st_mtim), Nanoseconds(status.st_ctim)};
}

bool ResourceIndex::StillRecorded(const Stamp& recorded, const Stamp& now, std::int64_t written) {
    // Strictly older: with the record written at 100, a file modified at 99 counts and one at 100
    // does not.
    return recorded == now && now.modified < written;
}

std::uint64_t ResourceIndex::Checksum(std::string_view bytes) {
    return XXH3_64bits(bytes.data(), bytes.size());
}

bool ResourceIndex::WriteWhole(const fs::path& file, std::string_view bytes) {
    fs::path temporary = file;
    // The process id keeps two processes from writing one temporary file, and staying in the same
    // folder keeps the rename within one file system.
    temporary += "." + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // A failed open or write leaves the stream failed, so this one test covers both as well as
        // the flush.
        if (!out.flush()) {
            std::error_code ec;
            fs::remove(temporary, ec);
            return false;
        }
    }
    // Two codes, so that the removal's outcome cannot replace the rename's in the result.
    std::error_code renamed, removed;
    fs::rename(temporary, file, renamed);
    if (renamed) fs::remove(temporary, removed);
    return !renamed;
}

bool ResourceIndex::Load(std::string_view bytes, std::int64_t written) {
    entries_.clear();
    written_ = written;
    std::uint64_t checksum = 0;
    ByteReader header(bytes);
    std::string_view magic;
    if (!header.Take(kMagic.size(), magic) || magic != kMagic || !header.Take(checksum)) return false;
    // The header's reads succeeded, so the bytes reach at least this far and substr cannot throw.
    const std::string_view body = bytes.substr(kMagic.size() + sizeof checksum);
    if (Checksum(body) != checksum) return false;
    ByteReader in(body);
    while (!in.Empty()) {
        std::uint32_t nameSize = 0, count = 0, spanCount = 0;
        std::string_view name, ids, spans;
        Entry entry;
        // The order is the layout: each count must be read before the array it sizes. With a count
        // of 3, the ids take 12 bytes and the spans either none or 24.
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
        // Should a name come twice, the later entry holds.
        entries_.insert_or_assign(std::string(name), std::move(entry));
    }
    return true;
}

const ResourceIndex::Entry* ResourceIndex::Find(std::string_view name, const Stamp& stamp) const {
    const auto found = entries_.find(name);
    if (found == entries_.end() || !StillRecorded(found->second.stamp, stamp, written_)) return nullptr;
    return &found->second;
}

void ResourceIndex::Add(const std::string& name, const Stamp& stamp, std::vector<unsigned> ids,
                        std::vector<Span> spans) {
    // Keeps the rule Load checks, none or one per id; the ids are still recorded without spans.
    if (spans.size() != ids.size()) spans.clear();
    entries_.insert_or_assign(name, Entry{stamp, std::move(ids), std::move(spans)});
}

bool ResourceIndex::Save(const fs::path& indexFile) const {
    std::string body;
    for (const auto& [name, entry] : entries_) {
        ByteReader::Put(body, std::uint32_t(name.size()));
        body += name;
        ByteReader::Put(body, entry.stamp.size);
        ByteReader::Put(body, entry.stamp.modified);
        ByteReader::Put(body, entry.stamp.changed);
        ByteReader::Put(body, std::uint32_t(entry.ids.size()));
        body.append(reinterpret_cast<const char*>(entry.ids.data()), entry.ids.size() * sizeof(unsigned));
        ByteReader::Put(body, std::uint32_t(entry.spans.size()));
        body.append(reinterpret_cast<const char*>(entry.spans.data()), entry.spans.size() * sizeof(Span));
    }
    std::string bytes(kMagic);
    ByteReader::Put(bytes, Checksum(body));
    bytes += body;
    return WriteWhole(indexFile, bytes);
}
