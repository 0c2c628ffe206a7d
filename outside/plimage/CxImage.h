#pragma once
// Raster pictures for the map's background images: a JPEG (through stb_image) or a TIFF (through
// libtiff) decoded whole into red, green and blue bytes. Pixel colours are asked with rows counted
// from the bottom of the picture, as the program's image layers expect. A picture whose sides are 0
// or above kMaxSide (the graphics' own limit) is refused before anything is allocated; a damaged
// file is refused, never read past its end.
#include "platform/framework/GdiTypes.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

class CxImage {
public:
    enum Format : std::uint32_t { kFormatUnknown = 0, kFormatJpeg = 3, kFormatTiff = 7 };
    static constexpr std::uint32_t kMaxSide = 16384;

    explicit CxImage(std::uint32_t type = kFormatUnknown);
    ~CxImage();
    CxImage(const CxImage&) = delete;
    CxImage& operator=(const CxImage&) = delete;

    // Type 0 detects JPEG or TIFF from the file's first bytes. True when the picture was decoded.
    bool Load(const std::filesystem::path& path, std::uint32_t type = kFormatUnknown);
    // The picture's size from its header alone; false when it is not a picture that Load reads.
    static bool ReadSize(const std::filesystem::path& path, std::uint32_t& width, std::uint32_t& height);
    // The picture straight in the graphics' own form, opaque 0xFFRRGGBB words with rows from the
    // top, for a caller that hands them over: a TIFF is decoded into them, so the picture is held
    // once. The size and type are then set; GetRgb stays empty. False leaves argb untouched.
    bool LoadPixels(const std::filesystem::path& path, std::vector<std::uint32_t>& argb,
                    std::uint32_t type = kFormatUnknown);
    // The same from bytes in memory.
    bool Decode(std::span<const std::uint8_t> data, std::uint32_t type = kFormatUnknown);
    void Destroy();
    bool IsValid() const { return pixels_ != nullptr; }

    std::uint32_t GetWidth() const { return width_; }
    std::uint32_t GetHeight() const { return height_; }
    std::uint32_t GetType() const { return type_; }
    // Row y counts from the bottom; outside the picture the colour is black.
    RGBQUAD GetPixelColor(long x, long y, bool getAlpha = true) const {
        RGBQUAD colour;
        if (x < 0 || y < 0 || std::uint32_t(x) >= width_ || std::uint32_t(y) >= height_) return colour;
        const std::uint8_t* p =
            pixels_.get() + (std::size_t(height_ - 1 - std::uint32_t(y)) * width_ + x) * 3;
        colour.rgbRed = p[0];
        colour.rgbGreen = p[1];
        colour.rgbBlue = p[2];
        colour.rgbReserved = getAlpha ? 255 : 0;
        return colour;
    }

    // Red, green and blue bytes of every pixel, rows from the top; empty without a picture.
    std::span<const std::uint8_t> GetRgb() const {
        return pixels_ ? std::span<const std::uint8_t>(pixels_.get(), RgbBytes(width_, height_))
                       : std::span<const std::uint8_t>();
    }
    // Width times height times 3, or 0 when that does not fit the limits.
    static std::size_t RgbBytes(std::uint32_t width, std::uint32_t height);
    static std::uint32_t DetectType(std::span<const std::uint8_t> head);

private:
    struct Free {
        void operator()(std::uint8_t* p) const;
    };
    bool adopt(std::uint8_t* pixels, std::uint32_t width, std::uint32_t height, std::uint32_t type);
    void setSize(std::uint32_t width, std::uint32_t height, std::uint32_t type);

    std::unique_ptr<std::uint8_t, Free> pixels_; // rows from the top, 3 bytes a pixel
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    std::uint32_t type_ = kFormatUnknown;

    friend class CxImageTiff;
};
