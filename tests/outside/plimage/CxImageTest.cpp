// Pictures decoded to red, green and blue, rows asked from the bottom, and damaged files refused.
#include "outside/plimage/CxImage.h"
#include "tests/support/PictureFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace {

class CxImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("plimage-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::vector<std::uint8_t> bytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::filesystem::path dir;
};

// The colour at column x, row y from the top.
void expectPixel(const CxImage& image, const std::vector<std::uint8_t>& rgb, int x, int y, int tolerance) {
    const RGBQUAD c = image.GetPixelColor(x, long(image.GetHeight()) - 1 - y);
    const std::uint8_t* p = &rgb[(std::size_t(y) * image.GetWidth() + x) * 3];
    EXPECT_NEAR(c.rgbRed, p[0], tolerance) << x << "," << y;
    EXPECT_NEAR(c.rgbGreen, p[1], tolerance) << x << "," << y;
    EXPECT_NEAR(c.rgbBlue, p[2], tolerance) << x << "," << y;
}

TEST_F(CxImageTest, TiffStripsTilesAndJpegDecodeWithRowsFromTheBottom) {
    const int w = 37, h = 21; // tiles and strips that do not fill the picture's edges
    const auto rgb = pictures::Pattern(w, h);
    struct Case {
        const char* name;
        bool written;
        std::uint32_t type;
        int tolerance;
    } cases[] = {
        {"strips.tif", pictures::WriteTiff(dir / "strips.tif", w, h, rgb), CxImage::kFormatTiff, 0},
        {"tiles.tif", pictures::WriteTiff(dir / "tiles.tif", w, h, rgb, true), CxImage::kFormatTiff, 0},
        {"photo.jpg", pictures::WriteJpeg(dir / "photo.jpg", w, h, rgb), CxImage::kFormatJpeg, 12},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.written) << c.name;
        for (bool fromMemory : {false, true}) {
            CxImage image;
            ASSERT_TRUE(fromMemory ? image.Decode(bytes(dir / c.name)) : image.Load(dir / c.name)) << c.name;
            EXPECT_EQ(image.GetType(), c.type);
            ASSERT_EQ(image.GetWidth(), std::uint32_t(w));
            ASSERT_EQ(image.GetHeight(), std::uint32_t(h));
            for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {20, 17}})
                expectPixel(image, rgb, x, y, c.tolerance);
            // Outside the picture there is nothing to read.
            EXPECT_EQ(image.GetPixelColor(w, 0).rgbRed, 0);
            image.Destroy();
            EXPECT_FALSE(image.IsValid());
        }
    }
}

TEST_F(CxImageTest, PixelsForTheGraphicsAreTheDecodedColoursAsOpaqueWords) {
    const int w = 37, h = 21;
    const auto rgb = pictures::Pattern(w, h);
    ASSERT_TRUE(pictures::WriteTiff(dir / "strips.tif", w, h, rgb));
    ASSERT_TRUE(pictures::WriteTiff(dir / "tiles.tif", w, h, rgb, true));
    ASSERT_TRUE(pictures::WriteJpeg(dir / "photo.jpg", w, h, rgb));
    for (const char* name : {"strips.tif", "tiles.tif", "photo.jpg"}) {
        CxImage decoded, image;
        ASSERT_TRUE(decoded.Load(dir / name)) << name;
        std::vector<std::uint32_t> argb;
        ASSERT_TRUE(image.LoadPixels(dir / name, argb)) << name;
        EXPECT_EQ(image.GetType(), decoded.GetType()) << name;
        ASSERT_EQ(image.GetWidth(), std::uint32_t(w));
        ASSERT_EQ(image.GetHeight(), std::uint32_t(h));
        EXPECT_TRUE(image.GetRgb().empty()) << name;
        const auto bytes = decoded.GetRgb();
        ASSERT_EQ(argb.size(), bytes.size() / 3) << name;
        for (std::size_t i = 0; i < argb.size(); ++i) {
            const std::uint32_t want = 0xFF000000u | std::uint32_t(bytes[3 * i]) << 16 |
                                       std::uint32_t(bytes[3 * i + 1]) << 8 | bytes[3 * i + 2];
            ASSERT_EQ(argb[i], want) << name << " pixel " << i;
        }
    }
    // A damaged file leaves the caller's pixels as they were.
    const auto tiff = bytes(dir / "strips.tif");
    std::ofstream(dir / "cut.tif", std::ios::binary).write(reinterpret_cast<const char*>(tiff.data()), 200);
    std::vector<std::uint32_t> kept(2, 7u);
    CxImage image;
    for (const char* name : {"cut.tif", "missing.jpg"}) {
        EXPECT_FALSE(image.LoadPixels(dir / name, kept)) << name;
        EXPECT_EQ(kept, std::vector<std::uint32_t>(2, 7u)) << name;
    }
}

TEST_F(CxImageTest, DamagedOrForeignFilesAreRefused) {
    const auto rgb = pictures::Pattern(40, 30);
    ASSERT_TRUE(pictures::WriteJpeg(dir / "a.jpg", 40, 30, rgb));
    ASSERT_TRUE(pictures::WriteTiff(dir / "a.tif", 40, 30, rgb));
    const auto jpeg = bytes(dir / "a.jpg");
    const auto tiff = bytes(dir / "a.tif");
    const std::vector<std::vector<std::uint8_t>> inputs = {
        {},
        {0xFF, 0xD8, 0xFF},
        {'I', 'I', 42, 0},
        {'P', 'N', 'G'},
        std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + 20),
        std::vector<std::uint8_t>(tiff.begin(), tiff.begin() + 16),
    };
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        CxImage image;
        EXPECT_FALSE(image.Decode(inputs[i])) << i;
        EXPECT_FALSE(image.IsValid()) << i;
    }
    CxImage image;
    EXPECT_FALSE(image.Load(dir / "missing.jpg"));
    // Sizes whose bytes do not fit are refused before anything is allocated.
    EXPECT_EQ(CxImage::RgbBytes(0, 10), 0u);
    EXPECT_EQ(CxImage::RgbBytes(CxImage::kMaxSide + 1, 1), 0u);
    EXPECT_EQ(CxImage::RgbBytes(1024, 768), 1024u * 768u * 3u);
}

// A scan that decodes with a Huffman table no DHT defined: the decoder would read the table unset
// (found by the picture target, where that memory was a former input's and an assertion stopped it).
TEST_F(CxImageTest, JpegWhoseScanUsesAnUndefinedHuffmanTableIsRefused) {
    const auto rgb = pictures::Pattern(16, 8);
    ASSERT_TRUE(pictures::WriteJpeg(dir / "a.jpg", 16, 8, rgb));
    const auto jpeg = bytes(dir / "a.jpg");
    // Each table of the DHT segments in turn moves to an unused number (2), leaving its own undefined.
    std::size_t moved = 0;
    for (std::size_t at = 2; at + 4 < jpeg.size(); ++at) {
        if (jpeg[at] != 0xFF || jpeg[at + 1] != 0xC4) continue;
        const std::size_t end = at + 2 + (std::size_t(jpeg[at + 2]) << 8 | jpeg[at + 3]);
        for (std::size_t t = at + 4; t + 17 <= end; ++moved) {
            auto damaged = jpeg;
            damaged[t] = std::uint8_t((jpeg[t] & 0xF0) | 2);
            CxImage image;
            EXPECT_FALSE(image.Decode(damaged)) << "table " << std::hex << int(jpeg[t]);
            std::size_t count = 0;
            for (std::size_t i = 1; i <= 16; ++i)
                count += jpeg[t + i];
            t += 17 + count;
        }
    }
    EXPECT_EQ(moved, 4u); // the DC and AC tables of the brightness and the colours
    CxImage image;
    EXPECT_TRUE(image.Decode(jpeg));
}

} // namespace
