#include "platform/resources/DecodedImages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A resource folder with two image files a day old and a cache of made-up pixels for them,
// written now; the files' content does not matter to the cache, only their stamps.
class DecodedImagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("decoded-images-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "icons");
        fs::create_directories(folder_ / "images");
        icon_ = writeOld("icons/7.png", "icon");
        image_ = writeOld("images/12.png", "an image");
        DecodedImages cache;
        cache.Add("icons/7.png", *ResourceIndex::StampOf(icon_), kIconLayout, iconPixels_);
        cache.Add("images/12.png", *ResourceIndex::StampOf(image_), kImageLayout, imagePixels_);
        ASSERT_TRUE(cache.Save(folder_));
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path writeOld(const std::string& name, const std::string& text) {
        const fs::path file = folder_ / name;
        std::ofstream(file, std::ios::binary) << text;
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(24));
        return file;
    }
    std::string cacheBytes() const {
        std::ifstream in(folder_ / DecodedImages::kFileName, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The cache's bytes replaced, keeping its modification time newer than the files'.
    void rewriteCache(const std::string& bytes) const {
        std::ofstream(folder_ / DecodedImages::kFileName, std::ios::binary | std::ios::trunc) << bytes;
    }
    // The file's pixels read through a cache opened now; empty when it gives none.
    std::string readThroughCache(const fs::path& file) const {
        DecodedImages cache;
        cache.Open(folder_);
        const DecodedImages::Entry* entry = cache.Find(file);
        if (!entry) return {};
        std::string pixels(std::size_t(entry->size), '\0');
        if (!cache.Read(*entry, reinterpret_cast<unsigned char*>(pixels.data()))) return {};
        return pixels;
    }

    // 2×3 pixels of 4 bytes in rows of 12, and 5×1 of 4 bytes in a row of 24.
    static constexpr DecodedImages::Layout kIconLayout{0, 2, 3, 12};
    static constexpr DecodedImages::Layout kImageLayout{1, 5, 1, 24};
    const std::string iconPixels_ = std::string("abcdefghijklmnopqrstuvwxyz0123456789", 36);
    const std::string imagePixels_ = std::string(24, '\x7f');
    fs::path folder_, icon_, image_;
};

TEST_F(DecodedImagesTest, FilesAsRecordedAreReadWithTheirLayoutAndPixels) {
    DecodedImages cache;
    ASSERT_TRUE(cache.Open(folder_));
    const DecodedImages::Entry* icon = cache.Find(icon_);
    const DecodedImages::Entry* image = cache.Find(image_);
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(icon->layout, kIconLayout);
    EXPECT_EQ(image->layout, kImageLayout);
    EXPECT_EQ(readThroughCache(icon_), iconPixels_);
    EXPECT_EQ(readThroughCache(image_), imagePixels_);
    // Only the folder's own files, by folder and name.
    EXPECT_EQ(cache.Find(folder_ / "images/7.png"), nullptr);
    EXPECT_EQ(cache.Find(folder_ / "icons/../icons/7.png"), nullptr);
    EXPECT_EQ(cache.Find("icons/7.png"), nullptr);
}

// A file changed since the cache was written, or in its clock tick, is not the one recorded.
TEST_F(DecodedImagesTest, ChangedFilesAreNotHeld) {
    fs::last_write_time(icon_, fs::last_write_time(icon_) + std::chrono::seconds(1));
    EXPECT_EQ(readThroughCache(icon_), "");
    std::ofstream(image_, std::ios::binary | std::ios::app) << "more";
    EXPECT_EQ(readThroughCache(image_), "");

    SetUp();
    fs::last_write_time(folder_ / DecodedImages::kFileName, fs::last_write_time(icon_));
    EXPECT_EQ(readThroughCache(icon_), "");
    fs::remove(image_);
    EXPECT_EQ(readThroughCache(image_), "");
}

// Any byte changed or the cache cut short anywhere: an image is read as recorded or not at all.
TEST_F(DecodedImagesTest, DamagedOrCutShortCachesGiveNothingElse) {
    const std::string bytes = cacheBytes();
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string changed = bytes;
        changed[at] = char(changed[at] ^ 0x04);
        rewriteCache(changed);
        for (const auto& [file, pixels] : {std::pair{icon_, iconPixels_}, std::pair{image_, imagePixels_}}) {
            const std::string read = readThroughCache(file);
            EXPECT_TRUE(read.empty() || read == pixels) << "byte " << at;
        }
        rewriteCache(bytes.substr(0, at));
        EXPECT_EQ(readThroughCache(icon_) + readThroughCache(image_), "") << "cut at " << at;
    }
    rewriteCache("not a cache at all");
    EXPECT_FALSE(DecodedImages().Open(folder_));
    rewriteCache("PLIMGS1\n" + bytes.substr(8));
    EXPECT_FALSE(DecodedImages().Open(folder_)) << "a cache of the earlier layout is written again";
    fs::remove(folder_ / DecodedImages::kFileName);
    EXPECT_FALSE(DecodedImages().Open(folder_));
}

// Two bytes of the pixels changed, in one image or one in each, among them the top bits of two
// of an image's 8-byte words: the image they lie in is not read, the other one is.
TEST_F(DecodedImagesTest, PixelsWithTwoBytesChangedAreNotRead) {
    const std::string bytes = cacheBytes();
    const std::size_t iconAt = bytes.size() - iconPixels_.size() - imagePixels_.size();
    const std::size_t imageAt = iconAt + iconPixels_.size();
    // Bytes from the pixels' start: the top bytes of the icon's words, its ends, the image's ends
    // and the top byte of one of its words.
    const std::size_t places[] = {0, 7, 15, 23, 35, 36, 43, 59};
    for (const std::size_t a : places)
        for (const std::size_t b : places) {
            if (b <= a) continue;
            std::string changed = bytes;
            changed[iconAt + a] = char(changed[iconAt + a] ^ 0x80);
            changed[iconAt + b] = char(changed[iconAt + b] ^ 0x80);
            rewriteCache(changed);
            EXPECT_EQ(readThroughCache(icon_), iconAt + a < imageAt ? "" : iconPixels_) << a << ", " << b;
            EXPECT_EQ(readThroughCache(image_), iconAt + b < imageAt ? imagePixels_ : "") << a << ", " << b;
        }
}

// The cache cut short while it is open: the pixels it lost are not read.
TEST_F(DecodedImagesTest, PixelsLostAfterOpeningAreNotRead) {
    DecodedImages cache;
    ASSERT_TRUE(cache.Open(folder_));
    const DecodedImages::Entry* image = cache.Find(image_);
    ASSERT_NE(image, nullptr);
    fs::resize_file(folder_ / DecodedImages::kFileName,
                    fs::file_size(folder_ / DecodedImages::kFileName) - 1);
    std::vector<unsigned char> pixels(std::size_t(image->size));
    EXPECT_FALSE(cache.Read(*image, pixels.data()));
}

} // namespace
