// The resource folder's cache of decoded images, as the build writes it for an icon and an image
// and then damaged by the input: bytes changed where it says and the whole cut short where it
// says. Each file read through it must still be as cairo decodes the file. The input's own bytes
// as a cache are then refused or read, whatever they hold.
#include "fuzz/FuzzFolder.h"
#include "platform/framework/ResourceImage.h"
#include "platform/resources/DecodedImages.h"

#include <cairo.h>
#include <chrono>
#include <cstring>

namespace {

namespace fs = std::filesystem;

constexpr const char* kFiles[] = {"icons/200.png", "images/100.png"};

// A folder of the two files a day old and its cache, made once: the cache records the files'
// stamps, so the files stay as they are from one input to the next.
struct CachedFolder {
    CachedFolder() : root(FuzzFolder::Get().Root() / "cached") {
        for (const char* name : kFiles) {
            fs::create_directories((root / name).parent_path());
            fs::copy_file(fs::path(PL_TEST_DATA) / "resources" / name, root / name,
                          fs::copy_options::overwrite_existing);
            fs::last_write_time(root / name, fs::file_time_type::clock::now() - std::chrono::hours(24));
        }
        if (!ResourceImage::WriteCache(root)) __builtin_trap();
        bytes = FuzzFolder::Read(root / DecodedImages::kFileName);
    }
    fs::path root;
    std::string bytes; // the cache as written
};

template <class T> bool take(const std::uint8_t*& data, std::size_t& size, T& value) {
    if (size < sizeof value) return false;
    std::memcpy(&value, data, sizeof value);
    data += sizeof value, size -= sizeof value;
    return true;
}

// The cache's bytes with the input's changes: a 32-bit length to cut them to, then records of a
// 32-bit offset and a byte to exclusive-or there.
std::string damaged(std::string bytes, const std::uint8_t* data, std::size_t size) {
    std::uint32_t cut = 0xFFFFFFFF, offset = 0;
    std::uint8_t mask = 0;
    take(data, size, cut);
    while (take(data, size, offset) && take(data, size, mask))
        bytes[offset % bytes.size()] = char(bytes[offset % bytes.size()] ^ mask);
    if (cut < bytes.size()) bytes.resize(cut);
    return bytes;
}

bool samePixels(cairo_surface_t* a, cairo_surface_t* b) {
    if (!b) return false;
    const int stride = cairo_image_surface_get_stride(a), height = cairo_image_surface_get_height(a);
    return cairo_image_surface_get_format(a) == cairo_image_surface_get_format(b) &&
           cairo_image_surface_get_width(a) == cairo_image_surface_get_width(b) &&
           cairo_image_surface_get_height(b) == height && cairo_image_surface_get_stride(b) == stride &&
           std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b),
                       std::size_t(stride) * std::size_t(height)) == 0;
}

void destroy(cairo_surface_t* surface) {
    if (surface) cairo_surface_destroy(surface);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CachedFolder folder;
    const std::string cacheName = "cached/" + std::string(DecodedImages::kFileName);
    FuzzFolder::Get().Write(cacheName, damaged(folder.bytes, data, size));
    DecodedImages cache;
    cache.Open(folder.root);
    for (const char* name : kFiles) {
        cairo_surface_t* plain = cairo_image_surface_create_from_png((folder.root / name).c_str());
        if (cairo_surface_status(plain) != CAIRO_STATUS_SUCCESS) __builtin_trap();
        cairo_surface_t* cached = ResourceImage::Decode(folder.root / name, cache);
        if (!samePixels(plain, cached)) __builtin_trap();
        destroy(plain);
        destroy(cached);
    }
    // The input's own bytes, whatever they are, are refused or read.
    FuzzFolder::Get().Write(cacheName, data, size);
    DecodedImages given;
    given.Open(folder.root);
    for (const char* name : kFiles)
        destroy(ResourceImage::Decode(folder.root / name, given));
    return 0;
}
