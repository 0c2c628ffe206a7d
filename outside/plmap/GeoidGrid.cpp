#include "outside/plmap/GeoidGrid.h"

#include "outside/plmap/DictionaryFile.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace plmap {
namespace {

constexpr std::size_t kBynHeader = 80;
constexpr std::size_t kNgsHeader = 44;
constexpr double kArcSecond = 1.0 / 3600.0;
constexpr float kMissing = std::numeric_limits<float>::quiet_NaN();

template <class T> T readAt(const std::string& bytes, std::size_t offset, bool bigEndian) {
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    if (bigEndian != (std::endian::native == std::endian::big)) {
        auto* b = reinterpret_cast<unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof value / 2; ++i)
            std::swap(b[i], b[sizeof value - 1 - i]);
    }
    return value;
}

// Whether a value in metres is held by the grid's floats (a factor near 0, or a text number of
// hundreds of digits, gives one beyond them).
bool fitsFloat(double metres) {
    return std::abs(metres) <= double(std::numeric_limits<float>::max());
}

std::string upperExtension(const std::filesystem::path& path) {
    return UpperKey(path.extension().string());
}

} // namespace

GeoidGrid::GeoidGrid(double south, double west, double dlat, double dlng, int rows, int cols,
                     std::vector<float> values)
    : south_(south), west_(west), dlat_(dlat), dlng_(dlng), rows_(rows), cols_(cols),
      wraps_(std::abs(dlng * cols - 360.0) < dlng * 0.01 ||
             std::abs(dlng * (cols - 1) - 360.0) < dlng * 0.01),
      values_(std::move(values)) {}

std::unique_ptr<GeoidGrid> GeoidGrid::Make(double south, double west, double dlat, double dlng, long rows,
                                           long cols, std::vector<float> values, std::string& error) {
    const bool sane = std::isfinite(south) && std::isfinite(west) && std::isfinite(dlat) &&
                      std::isfinite(dlng) && dlat > 0 && dlng > 0 && rows >= 2 && cols >= 2 &&
                      south >= -90.0 - dlat && south + dlat * double(rows - 1) <= 90.0 + dlat &&
                      dlng * double(cols - 1) <= 360.0 + dlng;
    if (!sane || double(rows) * double(cols) > double(kMaxNodes) ||
        values.size() != std::size_t(rows * cols)) {
        error = "the grid's size or spacing is not usable";
        return nullptr;
    }
    return std::unique_ptr<GeoidGrid>(
        new GeoidGrid(south, west, dlat, dlng, int(rows), int(cols), std::move(values)));
}

std::unique_ptr<GeoidGrid> GeoidGrid::Open(const std::filesystem::path& path, std::string& error) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes, error)) return nullptr;
    const std::string extension = upperExtension(path);
    std::unique_ptr<GeoidGrid> grid;
    if (extension == ".BYN")
        grid = FromByn(bytes, error);
    else if (extension == ".BIN")
        grid = FromNgsBin(bytes, error);
    else if (extension == ".GEO")
        grid = FromGeoText(bytes, error);
    else
        error = "not a geoid file kind (.byn, .bin, .geo)";
    if (!grid) error = path.filename().string() + ": " + error;
    return grid;
}

std::unique_ptr<GeoidGrid> GeoidGrid::FromByn(const std::string& bytes, std::string& error) {
    if (bytes.size() < kBynHeader) {
        error = "too short for a .byn header";
        return nullptr;
    }
    const double boundScale = readAt<std::int16_t>(bytes, 46, false) == 1 ? kArcSecond / 1000.0 : kArcSecond;
    const double south = readAt<std::int32_t>(bytes, 0, false) * boundScale;
    const double north = readAt<std::int32_t>(bytes, 4, false) * boundScale;
    const double west = readAt<std::int32_t>(bytes, 8, false) * boundScale;
    const double east = readAt<std::int32_t>(bytes, 12, false) * boundScale;
    const double dlat = readAt<std::int16_t>(bytes, 16, false) * kArcSecond;
    const double dlng = readAt<std::int16_t>(bytes, 18, false) * kArcSecond;
    double factor = readAt<double>(bytes, 24, false);
    const int size = readAt<std::int16_t>(bytes, 32, false);
    const bool bigEndian = readAt<std::int16_t>(bytes, 44, false) == 0;
    if (factor == 0) factor = 1;
    if (!(dlat > 0) || !(dlng > 0) || (size != 2 && size != 4) || !std::isfinite(factor) || north <= south ||
        east <= west) {
        error = "the .byn header is not usable";
        return nullptr;
    }
    const long rows = std::lround((north - south) / dlat) + 1;
    const long cols = std::lround((east - west) / dlng) + 1;
    // The bounds may give more nodes than a long holds: the count is checked before it is formed.
    if (double(rows) * double(cols) > double(kMaxNodes) ||
        bytes.size() != kBynHeader + std::size_t(rows * cols * size)) {
        error = "the .byn file's size does not match its header";
        return nullptr;
    }
    std::vector<float> values(std::size_t(rows * cols));
    for (long r = 0; r < rows; ++r) {
        for (long c = 0; c < cols; ++c) {
            const std::size_t at = kBynHeader + std::size_t((r * cols + c) * size);
            const double stored = size == 2 ? readAt<std::int16_t>(bytes, at, bigEndian)
                                            : readAt<std::int32_t>(bytes, at, bigEndian);
            const double metres = stored / factor;
            const bool missing = (size == 2 && stored == 32767) || std::abs(metres - 9999.0) < 0.5;
            if (!missing && !fitsFloat(metres)) {
                error = "a value of the .byn grid is out of range";
                return nullptr;
            }
            values[std::size_t((rows - 1 - r) * cols + c)] = missing ? kMissing : float(metres);
        }
    }
    return Make(south, west, dlat, dlng, rows, cols, std::move(values), error);
}

std::unique_ptr<GeoidGrid> GeoidGrid::FromNgsBin(const std::string& bytes, std::string& error) {
    if (bytes.size() < kNgsHeader) {
        error = "too short for a .bin header";
        return nullptr;
    }
    bool bigEndian = false;
    if (readAt<std::int32_t>(bytes, 40, false) != 1) {
        bigEndian = true;
        if (readAt<std::int32_t>(bytes, 40, true) != 1) {
            error = "the .bin header's kind is not 1";
            return nullptr;
        }
    }
    const double south = readAt<double>(bytes, 0, bigEndian);
    double west = readAt<double>(bytes, 8, bigEndian);
    const double dlat = readAt<double>(bytes, 16, bigEndian);
    const double dlng = readAt<double>(bytes, 24, bigEndian);
    const long rows = readAt<std::int32_t>(bytes, 32, bigEndian);
    const long cols = readAt<std::int32_t>(bytes, 36, bigEndian);
    if (rows < 2 || cols < 2 || double(rows) * double(cols) > double(kMaxNodes) ||
        bytes.size() != kNgsHeader + std::size_t(rows * cols) * 4) {
        error = "the .bin file's size does not match its header";
        return nullptr;
    }
    if (west > 180.0) west -= 360.0;
    std::vector<float> values(std::size_t(rows * cols));
    for (std::size_t i = 0; i < values.size(); ++i) {
        const float value = readAt<float>(bytes, kNgsHeader + i * 4, bigEndian);
        values[i] = (!std::isfinite(value) || std::abs(value + 88.8888f) < 0.001f) ? kMissing : value;
    }
    return Make(south, west, dlat, dlng, rows, cols, std::move(values), error);
}

std::unique_ptr<GeoidGrid> GeoidGrid::FromGeoText(const std::string& text, std::string& error) {
    const char* at = text.data();
    const char* end = at + text.size();
    const auto skipSpace = [&] {
        while (at < end && (*at == ' ' || *at == '\t' || *at == '\r' || *at == '\n'))
            ++at;
    };
    const auto next = [&](double& value) {
        skipSpace();
        auto [ptr, ec] = std::from_chars(at, end, value);
        if (ec != std::errc() || !std::isfinite(value)) return false;
        at = ptr;
        return true;
    };
    skipSpace();
    if (std::string_view(at, std::size_t(end - at)).substr(0, 5) != "GEO 1") {
        error = "not a GEO 1 text grid";
        return nullptr;
    }
    at += 5;
    double south = 0, west = 0, dlat = 0, dlng = 0, rows = 0, cols = 0;
    if (!next(south) || !next(west) || !next(dlat) || !next(dlng) || !next(rows) || !next(cols) || rows < 2 ||
        cols < 2 || rows * cols > double(kMaxNodes) || rows != std::floor(rows) || cols != std::floor(cols)) {
        error = "the .geo header is not usable";
        return nullptr;
    }
    // Each value takes a digit and a separator at least: a header that asks for more than the
    // text can hold is refused before its grid is made.
    if (rows * cols > double(end - at) / 2.0 + 1.0) {
        error = "the .geo file holds fewer values than its header says";
        return nullptr;
    }
    std::vector<float> values(std::size_t(rows * cols));
    for (float& value : values) {
        double number = 0;
        if (!next(number)) {
            error = "the .geo file holds fewer values than its header says";
            return nullptr;
        }
        if (number > -9998.5 && !fitsFloat(number)) {
            error = "a value of the .geo grid is out of range";
            return nullptr;
        }
        value = number <= -9998.5 ? kMissing : float(number);
    }
    return Make(south, west, dlat, dlng, long(rows), long(cols), std::move(values), error);
}

bool GeoidGrid::Separation(double lng, double lat, double& separation) const {
    if (!std::isfinite(lng) || !std::isfinite(lat)) return false;
    double x = (lng - west_) / dlng_;
    if (wraps_) x = std::fmod(std::fmod(x, 360.0 / dlng_) + 360.0 / dlng_, 360.0 / dlng_);
    const double y = (lat - south_) / dlat_;
    const double lastCol = cols_ - 1, lastRow = rows_ - 1;
    if (y < 0 || y > lastRow || x < 0 || (x > lastCol && !wraps_)) return false;
    const int row = std::min(int(y), rows_ - 2);
    int col = int(x);
    const double fy = y - row;
    double fx = x - col;
    int nextCol = col + 1;
    if (col >= cols_ - 1) {
        // Between the last column and the first: only a grid that does not repeat its first column.
        if (!wraps_) {
            col = cols_ - 2, nextCol = cols_ - 1, fx = 1.0;
        } else {
            // The spacing need only come within a hundredth of the globe: the gap may be a little
            // wider than one spacing, and a point in it past the last column's place.
            fx = std::min(x - (cols_ - 1), 1.0);
            col = cols_ - 1, nextCol = 0;
        }
    }
    const double a = node(row, col), b = node(row, nextCol), c = node(row + 1, col),
                 d = node(row + 1, nextCol);
    if (std::isnan(a) || std::isnan(b) || std::isnan(c) || std::isnan(d)) return false;
    separation = a * (1 - fx) * (1 - fy) + b * fx * (1 - fy) + c * (1 - fx) * fy + d * fx * fy;
    return true;
}

} // namespace plmap
