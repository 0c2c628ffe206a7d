#include "platform/resources/DecodedImages.h"

#include "platform/resources/ByteReader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

// The file: the magic, the table's size in bytes and checksum, the table, then the images'
// pixels. The table holds for each image its name's length and name, its file's stamp, its
// layout, and its pixels' offset, size and checksum.
namespace {

// Counts up with the layout or the checksum (ResourceIndex::Checksum), as the index's does.
constexpr std::string_view kMagic = "PLIMGS2\n";

// All of the bytes at the offset; false when the file holds fewer.
bool ReadAt(int file, char* into, std::size_t size, std::uint64_t offset) {
    while (size > 0) {
        const ssize_t got = ::pread(file, into, size, off_t(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        into += got, size -= std::size_t(got), offset += std::uint64_t(got);
    }
    return true;
}

// The table's entries, or false when it is damaged.
bool ReadTable(std::string_view table, std::uint64_t pixelBytes,
               std::map<std::string, DecodedImages::Entry, std::less<>>& entries) {
    ByteReader in(table);
    while (!in.Empty()) {
        std::uint32_t nameSize = 0;
        std::string_view name;
        DecodedImages::Entry e;
        const bool whole = in.Take(nameSize) && in.Take(nameSize, name) && in.Take(e.stamp.size) &&
                           in.Take(e.stamp.modified) && in.Take(e.stamp.changed) &&
                           in.Take(e.layout.format) && in.Take(e.layout.width) && in.Take(e.layout.height) &&
                           in.Take(e.layout.stride) && in.Take(e.offset) && in.Take(e.size) &&
                           in.Take(e.checksum);
        const DecodedImages::Layout& l = e.layout;
        if (!whole || l.height < 0 || l.stride < 0 ||
            e.size != std::uint64_t(l.stride) * std::uint64_t(l.height) || e.offset > pixelBytes ||
            e.size > pixelBytes - e.offset)
            return false;
        entries.insert_or_assign(std::string(name), e);
    }
    return true;
}

} // namespace

DecodedImages::~DecodedImages() {
    if (file_ >= 0) ::close(file_);
}

bool DecodedImages::Open(const fs::path& resourceFolder) {
    folder_ = resourceFolder;
    entries_.clear();
    if (file_ >= 0) ::close(file_);
    file_ = ::open((resourceFolder / kFileName).c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    std::uint64_t tableSize = 0, checksum = 0;
    std::string head(kMagic.size() + sizeof tableSize + sizeof checksum, '\0');
    bool ok = file_ >= 0 && ::fstat(file_, &status) == 0 && ReadAt(file_, head.data(), head.size(), 0);
    ByteReader header(head);
    std::string_view magic;
    ok = ok && header.Take(kMagic.size(), magic) && magic == kMagic && header.Take(tableSize) &&
         header.Take(checksum) && std::uint64_t(status.st_size) >= head.size() &&
         tableSize <= std::uint64_t(status.st_size) - head.size();
    std::string table;
    if (ok) {
        table.resize(tableSize);
        pixelsAt_ = head.size() + tableSize;
        ok = ReadAt(file_, table.data(), table.size(), head.size()) &&
             ResourceIndex::Checksum(table) == checksum &&
             ReadTable(table, std::uint64_t(status.st_size) - pixelsAt_, entries_);
    }
    if (!ok) {
        entries_.clear();
        if (file_ >= 0) ::close(file_);
        file_ = -1;
        return false;
    }
    written_ = ResourceIndex::StampOf(status).modified;
    return true;
}

const DecodedImages::Entry* DecodedImages::Find(const fs::path& file) const {
    if (file_ < 0 || file.parent_path().parent_path() != folder_) return nullptr;
    std::string name = file.parent_path().filename().native();
    name += '/';
    name += file.filename().native();
    const auto found = entries_.find(name);
    if (found == entries_.end()) return nullptr;
    const auto stamp = ResourceIndex::StampOf(file);
    if (!stamp || !ResourceIndex::StillRecorded(found->second.stamp, *stamp, written_)) return nullptr;
    return &found->second;
}

bool DecodedImages::Read(const Entry& entry, unsigned char* pixels) const {
    char* into = reinterpret_cast<char*>(pixels);
    return file_ >= 0 && ReadAt(file_, into, std::size_t(entry.size), pixelsAt_ + entry.offset) &&
           ResourceIndex::Checksum(std::string_view(into, std::size_t(entry.size))) == entry.checksum;
}

void DecodedImages::Add(const std::string& name, const ResourceIndex::Stamp& stamp, const Layout& layout,
                        std::string_view pixels) {
    entries_.insert_or_assign(
        name, Entry{stamp, layout, pixels_.size(), pixels.size(), ResourceIndex::Checksum(pixels)});
    pixels_ += pixels;
}

bool DecodedImages::Save(const fs::path& resourceFolder) const {
    std::string table;
    for (const auto& [name, e] : entries_) {
        ByteReader::Put(table, std::uint32_t(name.size()));
        table += name;
        for (std::int64_t value : {e.stamp.size, e.stamp.modified, e.stamp.changed})
            ByteReader::Put(table, value);
        for (std::int32_t value : {e.layout.format, e.layout.width, e.layout.height, e.layout.stride})
            ByteReader::Put(table, value);
        for (std::uint64_t value : {e.offset, e.size, e.checksum})
            ByteReader::Put(table, value);
    }
    std::string bytes(kMagic);
    ByteReader::Put(bytes, std::uint64_t(table.size()));
    ByteReader::Put(bytes, ResourceIndex::Checksum(table));
    bytes += table;
    bytes += pixels_;
    return ResourceIndex::WriteWhole(resourceFolder / kFileName, bytes);
}
