#include "platform/framework/ResourceImage.h"

#include "platform/framework/GdiObjectData.h"
#include "platform/resources/DecodedImages.h"
#include "platform/resources/ResourceLibrary.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// cairo's own decoding of the file, as the program decoded every image before it had a cache.
struct Decoded {
    explicit Decoded(const fs::path& file) : surface(cairo_image_surface_create_from_png(file.c_str())) {}
    explicit Decoded(cairo_surface_t* owned) : surface(owned) {}
    ~Decoded() {
        if (surface) cairo_surface_destroy(surface);
    }
    Decoded(const Decoded&) = delete;
    Decoded& operator=(const Decoded&) = delete;
    cairo_surface_t* surface;
};

// Format, size, row length and every byte of the rows alike.
::testing::AssertionResult SamePixels(cairo_surface_t* expected, cairo_surface_t* actual) {
    if (!actual) return ::testing::AssertionFailure() << "no surface";
    if (cairo_surface_status(expected) != CAIRO_STATUS_SUCCESS)
        return ::testing::AssertionFailure() << "the file does not decode";
    cairo_surface_flush(expected);
    cairo_surface_flush(actual);
    const int stride = cairo_image_surface_get_stride(expected);
    const int height = cairo_image_surface_get_height(expected);
    if (cairo_image_surface_get_format(actual) != cairo_image_surface_get_format(expected) ||
        cairo_image_surface_get_width(actual) != cairo_image_surface_get_width(expected) ||
        cairo_image_surface_get_height(actual) != height || cairo_image_surface_get_stride(actual) != stride)
        return ::testing::AssertionFailure() << "another layout";
    if (std::memcmp(cairo_image_surface_get_data(actual), cairo_image_surface_get_data(expected),
                    std::size_t(stride) * std::size_t(height)) != 0)
        return ::testing::AssertionFailure() << "other pixels";
    return ::testing::AssertionSuccess();
}

std::vector<fs::path> PngFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& item : fs::directory_iterator(folder))
        if (item.path().extension() == ".png") files.push_back(item.path());
    return files;
}

// The build writes the program's cache: it holds every icon and image, and each comes out of it
// as cairo decodes the file.
TEST(ResourceImage, TheProgramsIconsAndImagesFromTheCacheAreThoseDecoded) {
    const fs::path folder = ResourceLibrary::Instance().Folder();
    const auto cache = ResourceLibrary::Instance().Images();
    std::size_t count = 0;
    for (const char* kind : {"icons", "images"})
        for (const fs::path& file : PngFiles(folder / kind)) {
            EXPECT_NE(cache->Find(file), nullptr) << file;
            const Decoded expected(file), actual(ResourceImage::Decode(file));
            EXPECT_TRUE(SamePixels(expected.surface, actual.surface)) << file;
            ++count;
        }
    EXPECT_GT(count, 200u);
}

// A copy painted as cairo paints an unscaled image over a cleared one (white under a bitmap
// without alpha).
cairo_surface_t* PaintedCopy(cairo_surface_t* source, cairo_format_t format) {
    cairo_surface_t* copy = cairo_image_surface_create(format, cairo_image_surface_get_width(source),
                                                       cairo_image_surface_get_height(source));
    cairo_t* cr = cairo_create(copy);
    if (format == CAIRO_FORMAT_RGB24) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
    }
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_destroy(cr);
    return copy;
}

// Copied in its own size, to its own format or the other one, each icon and image is what
// painting it gives.
TEST(ResourceImage, CopiesInTheirOwnSizeAreThosePainted) {
    const fs::path folder = ResourceLibrary::Instance().Folder();
    for (const char* kind : {"icons", "images"})
        for (const fs::path& file : PngFiles(folder / kind)) {
            const Decoded png(file);
            for (const cairo_format_t format : {CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_RGB24}) {
                const Decoded expected(PaintedCopy(png.surface, format));
                const Decoded actual(gdi::CopySurface(png.surface, format));
                EXPECT_TRUE(SamePixels(expected.surface, actual.surface)) << file << " in format " << format;
            }
        }
}

// A folder of two icons a day old cached, and then one replaced by another's file, one removed
// and one added: each is decoded as it is now, and what cannot be decoded is none.
TEST(ResourceImage, FilesNotHeldAsTheyAreAreDecoded) {
    const fs::path own = ResourceLibrary::Instance().Folder() / "icons";
    const fs::path folder = fs::temp_directory_path() / ("resource-image-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "icons");
    fs::create_directories(folder / "images");
    const auto copyOld = [&](const fs::path& from, const std::string& name) {
        fs::copy_file(from, folder / name, fs::copy_options::overwrite_existing);
        fs::last_write_time(folder / name, fs::file_time_type::clock::now() - std::chrono::hours(24));
    };
    const std::vector<fs::path> icons = PngFiles(own);
    ASSERT_GE(icons.size(), 3u);
    ASSERT_FALSE(SamePixels(Decoded(icons[0]).surface, Decoded(icons[2]).surface));
    copyOld(icons[0], "icons/1.png");
    copyOld(icons[1], "icons/2.png");
    copyOld(own.parent_path() / "en" / "strings-app.xml", "images/3.png");
    ASSERT_TRUE(ResourceImage::WriteCache(folder));

    DecodedImages cache;
    ASSERT_TRUE(cache.Open(folder));
    EXPECT_NE(cache.Find(folder / "icons/1.png"), nullptr);
    EXPECT_EQ(cache.Find(folder / "images/3.png"), nullptr); // not a PNG file: left out
    fs::copy_file(icons[2], folder / "icons/1.png", fs::copy_options::overwrite_existing);
    fs::remove(folder / "icons/2.png");
    fs::copy_file(icons[0], folder / "images/4.png");
    EXPECT_TRUE(SamePixels(Decoded(icons[2]).surface,
                           Decoded(ResourceImage::Decode(folder / "icons/1.png", cache)).surface));
    EXPECT_TRUE(SamePixels(Decoded(icons[0]).surface,
                           Decoded(ResourceImage::Decode(folder / "images/4.png", cache)).surface));
    EXPECT_EQ(ResourceImage::Decode(folder / "icons/2.png", cache), nullptr);
    EXPECT_EQ(ResourceImage::Decode(folder / "images/3.png", cache), nullptr);
    fs::remove_all(folder);
}

} // namespace
