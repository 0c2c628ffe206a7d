#pragma once
// Pictures for the image tests: a colour pattern whose every pixel tells its column and row,
// written as TIFF (in strips or tiles) through libtiff or as JPEG through stb, and the GDAL tools
// for pictures made by an independent program.
#include <stb_image_write.h>
#include <tiffio.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace pictures {

// Red grows along the row, green down the picture, blue is fixed.
inline std::vector<std::uint8_t> Pattern(int width, int height) {
    std::vector<std::uint8_t> rgb(std::size_t(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgb[(std::size_t(y) * width + x) * 3];
            p[0] = std::uint8_t(x * 255 / std::max(1, width - 1));
            p[1] = std::uint8_t(y * 255 / std::max(1, height - 1));
            p[2] = 90;
        }
    return rgb;
}

inline bool WriteTiff(const std::filesystem::path& path, int width, int height,
                      const std::vector<std::uint8_t>& rgb, bool tiled = false) {
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    if (!tif) return false;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    bool ok = true;
    if (tiled) {
        const int side = 16;
        TIFFSetField(tif, TIFFTAG_TILEWIDTH, side);
        TIFFSetField(tif, TIFFTAG_TILELENGTH, side);
        std::vector<std::uint8_t> tile(side * side * 3);
        for (int y = 0; y < height; y += side)
            for (int x = 0; x < width; x += side) {
                std::fill(tile.begin(), tile.end(), 0);
                for (int r = 0; r < side && y + r < height; ++r)
                    for (int c = 0; c < side && x + c < width; ++c)
                        for (int k = 0; k < 3; ++k)
                            tile[(r * side + c) * 3 + k] =
                                rgb[((std::size_t(y) + r) * width + x + c) * 3 + k];
                ok = ok && TIFFWriteTile(tif, tile.data(), x, y, 0, 0) >= 0;
            }
    } else {
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 3);
        for (int y = 0; y < height; ++y)
            ok = ok && TIFFWriteScanline(tif, const_cast<std::uint8_t*>(&rgb[std::size_t(y) * width * 3]), y,
                                         0) >= 0;
    }
    TIFFClose(tif);
    return ok;
}

inline bool WriteJpeg(const std::filesystem::path& path, int width, int height,
                      const std::vector<std::uint8_t>& rgb) {
    return stbi_write_jpg(path.c_str(), width, height, 3, rgb.data(), 100) != 0;
}

} // namespace pictures
