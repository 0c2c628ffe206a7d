#pragma once
// The resource folder's icons and images as the decoder laid out their pixels, kept in one file
// beside them (images.cache) so that a start need not decode every PNG file it shows. An image
// counts only while its file keeps the stamp recorded and is older than the cache (the rule of
// ResourceIndex), and its pixels only when they match their checksum as they are read: a cache
// that is damaged, cut short or stale is, for the images it no longer holds as they are, none.
// Written and read by the same build on the same machine: numbers in its byte order.
#include "platform/resources/ResourceIndex.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

class DecodedImages {
public:
    static constexpr std::string_view kFileName = "images.cache";

    // How an image's pixels lie, as the decoder gave them.
    struct Layout {
        std::int32_t format = 0; // the decoder's pixel format (a cairo_format_t)
        std::int32_t width = 0;  // pixels
        std::int32_t height = 0; // pixels
        std::int32_t stride = 0; // bytes from a row's start to the next one's
        bool operator==(const Layout&) const = default;
    };
    struct Entry {
        ResourceIndex::Stamp stamp;
        Layout layout;
        std::uint64_t offset = 0;   // bytes from the pixels' start
        std::uint64_t size = 0;     // bytes: stride × height
        std::uint64_t checksum = 0; // of the pixels (ResourceIndex::Checksum)
    };

    DecodedImages() = default;
    DecodedImages(const DecodedImages&) = delete;
    DecodedImages& operator=(const DecodedImages&) = delete;
    ~DecodedImages();

    // Opens the cache of the folder and keeps it open to read pixels from; false, holding none,
    // when it is missing or its table is damaged.
    bool Open(const std::filesystem::path& resourceFolder);
    // What is recorded for the file (the folder's, e.g. folder/icons/1.png) as it is now; null
    // when the cache does not hold it so.
    const Entry* Find(const std::filesystem::path& file) const;
    // The entry's pixels (entry.size bytes) read into pixels; false when they cannot be read whole
    // or do not match their checksum.
    bool Read(const Entry& entry, unsigned char* pixels) const;

    // The image of the file named relative to the folder ("icons/1.png").
    void Add(const std::string& name, const ResourceIndex::Stamp& stamp, const Layout& layout,
             std::string_view pixels);
    // Written whole (ResourceIndex::WriteWhole).
    bool Save(const std::filesystem::path& resourceFolder) const;

private:
    std::filesystem::path folder_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::string pixels_;         // while writing: the added images' pixels one after another
    int file_ = -1;              // while reading: the open cache
    std::uint64_t pixelsAt_ = 0; // bytes from the cache's start to the pixels'
    std::int64_t written_ = 0;   // the cache's modification time, nanoseconds since 1970
};
