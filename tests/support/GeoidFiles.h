#pragma once
// Geoid grids in the three file kinds the program reads, made from PROJ's egm96_15.gtx, for the
// tests and the benchmarks.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace geodesytest {

inline const std::filesystem::path kEgm96 = "/usr/share/proj/egm96_15.gtx";

// PROJ's GTX grid: big-endian header (south, west, dlat, dlon, rows, cols), rows south to north.
struct Grid {
    double south = 0, west = 0, dlat = 0, dlng = 0;
    std::int32_t rows = 0, cols = 0;
    std::vector<float> values;
};

template <class T> T bigEndian(const char* p) {
    T value;
    unsigned char b[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i)
        b[i] = static_cast<unsigned char>(p[sizeof(T) - 1 - i]);
    std::memcpy(&value, b, sizeof(T));
    return value;
}

inline std::optional<Grid> ReadGtx(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 40) return std::nullopt;
    Grid grid;
    grid.south = bigEndian<double>(&bytes[0]);
    grid.west = bigEndian<double>(&bytes[8]);
    grid.dlat = bigEndian<double>(&bytes[16]);
    grid.dlng = bigEndian<double>(&bytes[24]);
    grid.rows = bigEndian<std::int32_t>(&bytes[32]);
    grid.cols = bigEndian<std::int32_t>(&bytes[36]);
    if (bytes.size() != 40 + std::size_t(grid.rows) * std::size_t(grid.cols) * 4) return std::nullopt;
    grid.values.resize(std::size_t(grid.rows) * std::size_t(grid.cols));
    for (std::size_t i = 0; i < grid.values.size(); ++i)
        grid.values[i] = bigEndian<float>(&bytes[40 + i * 4]);
    return grid;
}

// NGS's .bin layout, little-endian.
inline void WriteNgsBin(const Grid& grid, const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary);
    const double west = grid.west < 0 ? grid.west + 360.0 : grid.west;
    const double header[4] = {grid.south, west, grid.dlat, grid.dlng};
    const std::int32_t counts[3] = {grid.rows, grid.cols, 1};
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    out.write(reinterpret_cast<const char*>(counts), sizeof counts);
    out.write(reinterpret_cast<const char*>(grid.values.data()), std::streamsize(grid.values.size() * 4));
}

// Our .geo text layout over a window of rows and columns of the grid.
inline void WriteGeoText(const Grid& grid, int row0, int col0, int rows, int cols,
                         const std::filesystem::path& path) {
    std::ofstream out(path);
    out.precision(9);
    out << "GEO 1\n"
        << grid.south + row0 * grid.dlat << " " << grid.west + col0 * grid.dlng << " " << grid.dlat << " "
        << grid.dlng << " " << rows << " " << cols << "\n";
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c)
            out << grid.values[std::size_t(row0 + r) * grid.cols + col0 + c] << " ";
        out << "\n";
    }
}

} // namespace geodesytest
