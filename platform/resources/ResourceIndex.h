#pragma once
// The numbers each resource file holds, kept in one file beside the files (ids.index in the
// resource folder) so that opening the library need not read every file to find them, and for a
// file written plainly where in it each number's element lies, so that one can be read alone. A file's
// numbers count only while its size and times are those recorded and its content older than the
// index: a file changed since, or in the same clock tick as the index was written, is read again.
// The index is written and read by the same build on the same machine: numbers in its byte order.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct stat;

class ResourceIndex {
public:
    static constexpr std::string_view kFileName = "ids.index";

    // What tells one version of a file from another.
    struct Stamp {
        std::int64_t size = 0;     // bytes
        std::int64_t modified = 0; // nanoseconds since 1970, the content's last change
        std::int64_t changed = 0;  // nanoseconds since 1970, the last change of content or status
        bool operator==(const Stamp&) const = default;
    };
    // The bytes of one element, and of the white space and comments before it.
    struct Span {
        std::uint32_t offset = 0; // bytes from the file's start
        std::uint32_t length = 0; // bytes; 0 for none
        bool operator==(const Span&) const = default;
    };
    struct Entry {
        Stamp stamp;
        std::vector<unsigned> ids;
        std::vector<Span> spans; // the ids' spans in their order, or none
    };

    // None when the file cannot be looked at.
    static std::optional<Stamp> StampOf(const std::filesystem::path& file);
    static Stamp StampOf(const struct stat& status);
    // Whether a file stamped now is still the one recorded in a file written (modified) at
    // `written`, nanoseconds since 1970: a file changed in the clock tick the record was written
    // could keep the stamp recorded.
    static bool StillRecorded(const Stamp& recorded, const Stamp& now, std::int64_t written);
    // xxHash's XXH3 of the bytes (64 bits): every change of one or two bytes gives another, and it
    // costs little beside reading them.
    static std::uint64_t Checksum(std::string_view bytes);
    // Writes the bytes whole under another name and then renames them to the file's, so that a
    // reader never sees part of them; false when they cannot be written.
    static bool WriteWhole(const std::filesystem::path& file, std::string_view bytes);

    // The index from its file's bytes and modification time (nanoseconds since 1970); false, with
    // the index empty, when they are damaged.
    bool Load(std::string_view bytes, std::int64_t written);
    // What is recorded for the file (named relative to the resource folder, e.g.
    // "en/strings-app.xml") when it still has the stamp recorded; null otherwise.
    const Entry* Find(std::string_view name, const Stamp& stamp) const;

    // Spans, when given, one for each id.
    void Add(const std::string& name, const Stamp& stamp, std::vector<unsigned> ids,
             std::vector<Span> spans = {});
    // Written whole (WriteWhole).
    bool Save(const std::filesystem::path& indexFile) const;

private:
    std::map<std::string, Entry, std::less<>> entries_;
    std::int64_t written_ = 0; // the loaded index's own modification time, nanoseconds since 1970
};
