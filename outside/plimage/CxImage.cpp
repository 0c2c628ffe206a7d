#include "outside/plimage/CxImage.h"

#include "outside/plimage/StbApi.h"
#include "outside/plimage/TiffApi.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace {

// libtiff, loaded with the first TIFF; null when it cannot be, and every TIFF is then refused.
// Its own reports would go to standard error; a refused file is answered by the result.
const plimage::TiffApi* libtiff() {
    static const plimage::TiffApi* const api = [] {
        const plimage::TiffApi* loaded = plimage::Tiff();
        if (loaded) {
            loaded->SetErrorHandler(nullptr);
            loaded->SetWarningHandler(nullptr);
        }
        return loaded;
    }();
    return api;
}

// A JPEG's markers, with the stuffed bytes and restart markers of a scan's coded data stepped over.
// False when a scan decodes with a Huffman table no DHT defined before it: the decoder would read
// the table's memory unset and may stop the program on an assertion.
bool huffmanTablesDefined(std::span<const std::uint8_t> data) {
    bool defined[2][4] = {};
    std::size_t at = 2; // after SOI
    while (at + 1 < data.size()) {
        if (data[at] != 0xFF || data[at + 1] == 0xFF || data[at + 1] == 0x00 ||
            (data[at + 1] >= 0xD0 && data[at + 1] <= 0xD7)) {
            ++at; // coded data, fill bytes or a restart marker
            continue;
        }
        const std::uint8_t marker = data[at + 1];
        if (marker == 0xD9) return true; // EOI
        if (at + 3 >= data.size()) return true;
        const std::size_t length = std::size_t(data[at + 2]) << 8 | data[at + 3];
        const std::size_t end = std::min(data.size(), at + 2 + length);
        if (marker == 0xC4) {
            for (std::size_t t = at + 4; t + 17 <= end;) {
                std::size_t count = 0;
                for (std::size_t i = 1; i <= 16; ++i)
                    count += data[t + i];
                if ((data[t] >> 4) < 2 && (data[t] & 15) < 4) defined[data[t] >> 4][data[t] & 15] = true;
                t += 17 + count;
            }
        } else if (marker == 0xDA && at + 4 < end) {
            const std::size_t components = data[at + 4];
            const std::size_t spectrum = at + 5 + 2 * components; // Ss, Se, Ah/Al
            if (spectrum + 2 >= end) return true;                 // the decoder refuses a short scan header
            const bool dc = data[spectrum] == 0 && (data[spectrum + 2] >> 4) == 0;
            const bool ac = data[spectrum + 1] > 0;
            for (std::size_t c = 0; c < components; ++c) {
                const std::uint8_t tables = data[at + 6 + 2 * c];
                if ((dc && !defined[0][(tables >> 4) & 3]) || (ac && !defined[1][tables & 3])) return false;
            }
        }
        at += 2 + length;
    }
    return true;
}

struct MemoryFile {
    std::span<const std::uint8_t> data;
    toff_t at = 0;
};

tmsize_t memRead(thandle_t h, void* buffer, tmsize_t size) {
    auto* f = static_cast<MemoryFile*>(h);
    if (size <= 0 || f->at >= f->data.size()) return 0;
    const std::size_t n = std::min<std::size_t>(std::size_t(size), f->data.size() - f->at);
    std::memcpy(buffer, f->data.data() + f->at, n);
    f->at += n;
    return tmsize_t(n);
}
tmsize_t memWrite(thandle_t, void*, tmsize_t) {
    return 0;
}
toff_t memSeek(thandle_t h, toff_t offset, int whence) {
    auto* f = static_cast<MemoryFile*>(h);
    const toff_t base = whence == SEEK_CUR ? f->at : whence == SEEK_END ? toff_t(f->data.size()) : 0;
    f->at = base + offset;
    return f->at;
}
int memClose(thandle_t) {
    return 0;
}
toff_t memSize(thandle_t h) {
    return static_cast<MemoryFile*>(h)->data.size();
}
// The bytes are read in place, as libtiff reads a mapped file.
int memMap(thandle_t h, void** base, toff_t* size) {
    auto* f = static_cast<MemoryFile*>(h);
    *base = const_cast<std::uint8_t*>(f->data.data());
    *size = f->data.size();
    return 1;
}
void memUnmap(thandle_t, void*, toff_t) {}

struct TiffCloser {
    void operator()(TIFF* t) const { libtiff()->Close(t); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

std::uint32_t typeOfFile(const std::filesystem::path& path) {
    std::uint8_t head[4] = {};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return CxImage::kFormatUnknown;
    const std::size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return CxImage::DetectType({head, n});
}

} // namespace

// libtiff's packed pixels (red in the low byte) as red, green and blue bytes.
struct RgbBytesOut {
    static constexpr std::size_t kSize = 3;
    std::uint8_t* pixels;
    void Put(std::size_t at, std::uint32_t v) const {
        std::uint8_t* p = pixels + at * 3;
        p[0] = std::uint8_t(TIFFGetR(v));
        p[1] = std::uint8_t(TIFFGetG(v));
        p[2] = std::uint8_t(TIFFGetB(v));
    }
};

// The same as the graphics' own opaque 0xFFRRGGBB words.
struct ArgbWordsOut {
    static constexpr std::size_t kSize = 4;
    std::uint32_t* pixels;
    void Put(std::size_t at, std::uint32_t v) const {
        pixels[at] = 0xFF000000u | (TIFFGetR(v) << 16) | (TIFFGetG(v) << 8) | TIFFGetB(v);
    }
};

// Reads a TIFF of any layout libtiff's RGBA interface accepts, one strip or tile at a time, so
// that the whole picture is held once, in the form the caller asks.
class CxImageTiff {
public:
    static bool Read(CxImage& image, TIFF* tif) {
        std::uint32_t width = 0, height = 0;
        if (!readable(tif, width, height)) return false;
        auto* pixels = static_cast<std::uint8_t*>(std::malloc(CxImage::RgbBytes(width, height)));
        if (!pixels) return false;
        if (!readAll(tif, RgbBytesOut{pixels}, width, height)) {
            std::free(pixels);
            return false;
        }
        return image.adopt(pixels, width, height, CxImage::kFormatTiff);
    }

    static bool Read(CxImage& image, TIFF* tif, std::vector<std::uint32_t>& argb) {
        std::uint32_t width = 0, height = 0;
        if (!readable(tif, width, height)) return false;
        std::vector<std::uint32_t> pixels;
        try {
            pixels.resize(std::size_t(width) * height);
        } catch (const std::bad_alloc&) {
            return false;
        }
        if (!readAll(tif, ArgbWordsOut{pixels.data()}, width, height)) return false;
        argb = std::move(pixels);
        image.setSize(width, height, CxImage::kFormatTiff);
        return true;
    }

private:
    static bool readable(TIFF* tif, std::uint32_t& width, std::uint32_t& height) {
        char message[1024];
        return tif && libtiff()->GetField(tif, TIFFTAG_IMAGEWIDTH, &width) &&
               libtiff()->GetField(tif, TIFFTAG_IMAGELENGTH, &height) && CxImage::RgbBytes(width, height) &&
               libtiff()->RGBAImageOK(tif, message);
    }

    template <class Out>
    static bool readAll(TIFF* tif, const Out& out, std::uint32_t width, std::uint32_t height) {
        return libtiff()->IsTiled(tif) ? readTiles(tif, out, width, height)
                                       : readStrips(tif, out, width, height);
    }

    // raster: cols x rows entries whose row r holds the block's row rows - 1 - r from its top.
    template <class Out>
    static void copyBlock(const std::vector<std::uint32_t>& raster, std::uint32_t cols, std::uint32_t rows,
                          const Out& out, std::uint32_t width, std::uint32_t height, std::uint32_t x0,
                          std::uint32_t y0) {
        const std::uint32_t useRows = std::min(rows, height - y0);
        const std::uint32_t useCols = std::min(cols, width - x0);
        for (std::uint32_t r = 0; r < useRows; ++r) {
            const std::uint32_t* from = raster.data() + std::size_t(rows - 1 - r) * cols;
            const std::size_t to = std::size_t(y0 + r) * width + x0;
            for (std::uint32_t c = 0; c < useCols; ++c)
                out.Put(to + c, from[c]);
        }
    }

    template <class Out>
    static bool readStrips(TIFF* tif, const Out& out, std::uint32_t width, std::uint32_t height) {
        std::uint32_t rowsPerStrip = height;
        libtiff()->GetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
        rowsPerStrip = std::clamp<std::uint32_t>(rowsPerStrip, 1, height);
        std::vector<std::uint32_t> raster(std::size_t(width) * rowsPerStrip);
        for (std::uint32_t row = 0; row < height; row += rowsPerStrip) {
            if (!libtiff()->ReadRGBAStrip(tif, row, raster.data())) return false;
            const std::uint32_t rows = std::min(rowsPerStrip, height - row);
            copyBlock(raster, width, rows, out, width, height, 0, row);
        }
        return true;
    }

    template <class Out>
    static bool readTiles(TIFF* tif, const Out& out, std::uint32_t width, std::uint32_t height) {
        std::uint32_t tileWidth = 0, tileHeight = 0;
        if (!libtiff()->GetField(tif, TIFFTAG_TILEWIDTH, &tileWidth) ||
            !libtiff()->GetField(tif, TIFFTAG_TILELENGTH, &tileHeight) ||
            !CxImage::RgbBytes(tileWidth, tileHeight))
            return false;
        std::vector<std::uint32_t> raster(std::size_t(tileWidth) * tileHeight);
        for (std::uint32_t y = 0; y < height; y += tileHeight)
            for (std::uint32_t x = 0; x < width; x += tileWidth) {
                if (!libtiff()->ReadRGBATile(tif, x, y, raster.data())) return false;
                copyBlock(raster, tileWidth, tileHeight, out, width, height, x, y);
            }
        return true;
    }
};

void CxImage::Free::operator()(std::uint8_t* p) const {
    std::free(p);
}

CxImage::CxImage(std::uint32_t type) : type_(type) {}

CxImage::~CxImage() = default;

std::size_t CxImage::RgbBytes(std::uint32_t width, std::uint32_t height) {
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return 0;
    const std::size_t pixels = std::size_t(width) * height;
    if (pixels > std::numeric_limits<std::size_t>::max() / 3) return 0;
    return pixels * 3;
}

std::uint32_t CxImage::DetectType(std::span<const std::uint8_t> head) {
    if (head.size() >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return kFormatJpeg;
    if (head.size() >= 4 && ((head[0] == 'I' && head[1] == 'I' && head[2] == 42 && head[3] == 0) ||
                             (head[0] == 'M' && head[1] == 'M' && head[2] == 0 && head[3] == 42)))
        return kFormatTiff;
    return kFormatUnknown;
}

void CxImage::Destroy() {
    pixels_.reset();
    width_ = height_ = 0;
}

bool CxImage::adopt(std::uint8_t* pixels, std::uint32_t width, std::uint32_t height, std::uint32_t type) {
    pixels_.reset(pixels);
    width_ = width;
    height_ = height;
    type_ = type;
    return true;
}

bool CxImage::ReadSize(const std::filesystem::path& path, std::uint32_t& width, std::uint32_t& height) {
    const std::uint32_t type = typeOfFile(path);
    if (type == kFormatJpeg) {
        const plimage::StbApi* stb = plimage::Stb();
        int w = 0, h = 0, n = 0;
        if (!stb || !stb->Info(path.c_str(), &w, &h, &n)) return false;
        width = std::uint32_t(w);
        height = std::uint32_t(h);
        return RgbBytes(width, height) != 0;
    }
    if (type != kFormatTiff) return false;
    if (!libtiff()) return false;
    TiffHandle tif(libtiff()->Open(path.c_str(), "r"));
    return tif && libtiff()->GetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width) &&
           libtiff()->GetField(tif.get(), TIFFTAG_IMAGELENGTH, &height) && RgbBytes(width, height) != 0;
}

bool CxImage::Load(const std::filesystem::path& path, std::uint32_t type) {
    Destroy();
    if (type == kFormatUnknown) type = typeOfFile(path);
    if (type == kFormatJpeg) {
        const plimage::StbApi* stb = plimage::Stb();
        int w = 0, h = 0, n = 0;
        if (!stb || !stb->Info(path.c_str(), &w, &h, &n) || !RgbBytes(std::uint32_t(w), std::uint32_t(h)))
            return false;
        std::uint8_t* pixels = stb->Load(path.c_str(), &w, &h, &n, 3);
        return pixels && adopt(pixels, std::uint32_t(w), std::uint32_t(h), type);
    }
    if (type == kFormatTiff) {
        if (!libtiff()) return false;
        TiffHandle tif(libtiff()->Open(path.c_str(), "r"));
        return CxImageTiff::Read(*this, tif.get());
    }
    return false;
}

bool CxImage::LoadPixels(const std::filesystem::path& path, std::vector<std::uint32_t>& argb,
                         std::uint32_t type) {
    Destroy();
    if (type == kFormatUnknown) type = typeOfFile(path);
    if (type == kFormatTiff) {
        if (!libtiff()) return false;
        TiffHandle tif(libtiff()->Open(path.c_str(), "r"));
        return CxImageTiff::Read(*this, tif.get(), argb);
    }
    // A JPEG is decoded to its bytes first; those go once the words are made.
    if (!Load(path, type)) return false;
    const std::span<const std::uint8_t> rgb = GetRgb();
    try {
        argb.resize(rgb.size() / 3);
    } catch (const std::bad_alloc&) {
        Destroy();
        return false;
    }
    for (std::size_t i = 0; i < argb.size(); ++i)
        argb[i] = 0xFF000000u | (std::uint32_t(rgb[3 * i]) << 16) | (std::uint32_t(rgb[3 * i + 1]) << 8) |
                  rgb[3 * i + 2];
    pixels_.reset();
    return true;
}

void CxImage::setSize(std::uint32_t width, std::uint32_t height, std::uint32_t type) {
    width_ = width;
    height_ = height;
    type_ = type;
}

bool CxImage::Decode(std::span<const std::uint8_t> data, std::uint32_t type) {
    Destroy();
    if (type == kFormatUnknown) type = DetectType(data);
    if (data.size() > std::size_t(std::numeric_limits<int>::max())) return false;
    if (type == kFormatJpeg) {
        const plimage::StbApi* stb = plimage::Stb();
        const int size = int(data.size());
        int w = 0, h = 0, n = 0;
        if (!stb || !stb->InfoFromMemory(data.data(), size, &w, &h, &n) ||
            !RgbBytes(std::uint32_t(w), std::uint32_t(h)) || !huffmanTablesDefined(data))
            return false;
        std::uint8_t* pixels = stb->LoadFromMemory(data.data(), size, &w, &h, &n, 3);
        return pixels && adopt(pixels, std::uint32_t(w), std::uint32_t(h), type);
    }
    if (type == kFormatTiff) {
        if (!libtiff()) return false;
        MemoryFile file{data};
        TiffHandle tif(libtiff()->ClientOpen("memory", "r", &file, memRead, memWrite, memSeek, memClose,
                                             memSize, memMap, memUnmap));
        return CxImageTiff::Read(*this, tif.get());
    }
    return false;
}
