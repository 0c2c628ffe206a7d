#pragma once
// A geoid model read whole from a grid file, interpolated bilinearly between the four nodes around
// a point. The kind follows the extension, without regard to case:
//
//   .BYN  NRCan's binary geoid grid: an 80-byte little-endian header (south, north, west, east as
//         32-bit arc seconds at 0, 4, 8, 12, or thousandths of them when the scale flag at 46 is 1;
//         node spacing in latitude and longitude as 16-bit arc seconds at 16 and 18; the factor as
//         a double at 24, values are stored / factor metres, a factor of 0 counts as 1; the value
//         size 2 or 4 bytes as a 16-bit number at 32; the byte order of the values at 44, 0 big
//         and 1 little endian), then the rows from north to south, each from west to east, both
//         boundaries included. 9999 metres (or 32767 for 2-byte values) marks a missing node.
//   .BIN  NGS's geoid grid: south latitude, west longitude (0 to 360 east), latitude and longitude
//         spacing as doubles in degrees, then the row count, column count and kind (1: 4-byte
//         floats) as 32-bit numbers, in either byte order (told by the kind); then the rows from
//         south to north, each from west to east, in metres. -88.8888 marks a missing node.
//   .GEO  our own text grid: a line "GEO 1"; a line with south, west, latitude spacing, longitude
//         spacing (degrees), rows and columns; then rows * columns values in metres separated by
//         white space, rows from south to north, each from west to east; -9999 marks a missing
//         node.
//
// Everything taken from a file is checked before it is used: the sizes must fit the file exactly
// (binary kinds) or be given in full (text), counts and spacings must be positive and the grid at
// most kMaxNodes nodes. A grid that spans the whole globe in longitude wraps around.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace plmap {

class GeoidGrid {
public:
    static constexpr std::size_t kMaxNodes = 64u << 20;

    // Null with the reason when the file cannot be read as a grid of its kind.
    static std::unique_ptr<GeoidGrid> Open(const std::filesystem::path& path, std::string& error);
    static std::unique_ptr<GeoidGrid> FromByn(const std::string& bytes, std::string& error);
    static std::unique_ptr<GeoidGrid> FromNgsBin(const std::string& bytes, std::string& error);
    static std::unique_ptr<GeoidGrid> FromGeoText(const std::string& text, std::string& error);

    // False outside the grid or next to a missing node.
    bool Separation(double lng, double lat, double& separation) const;

private:
    GeoidGrid(double south, double west, double dlat, double dlng, int rows, int cols,
              std::vector<float> values);
    static std::unique_ptr<GeoidGrid> Make(double south, double west, double dlat, double dlng, long rows,
                                           long cols, std::vector<float> values, std::string& error);
    float node(int row, int col) const {
        return values_[std::size_t(row) * std::size_t(cols_) + std::size_t(col)];
    }

    double south_, west_, dlat_, dlng_;
    int rows_, cols_;
    bool wraps_;
    std::vector<float> values_; // rows from south to north; NaN where missing
};

} // namespace plmap
