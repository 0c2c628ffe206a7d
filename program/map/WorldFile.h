#pragma once
// The world file beside a background picture (".jgw" beside ".jpg", ".tfw" beside ".tif"): six
// numbers A, D, B, E, C, F separated by white space, mapping pixel column c and row r (rows from
// the top, (0, 0) the centre of the first pixel) to easting A·c + B·r + C and northing D·c + E·r + F.
#include "platform/framework/CString.h"

#include <string_view>

struct WorldFile {
    static constexpr int kNumbers = 6;
    // Longer files are not world files; only this much is read.
    static constexpr std::size_t kMaxBytes = 4096;

    double a = 1, d = 0, b = 0, e = -1, c = 0, f = 0;

    // The numbers read in order until one does not read as a finite decimal number; kNumbers when
    // the mapping is whole (what follows the sixth is not looked at).
    int Parse(std::string_view text);
    void Map(double column, double row, double& easting, double& northing) const {
        easting = a * column + b * row + c;
        northing = d * column + e * row + f;
    }
    // The picture's path less its last four characters, with ".jgw" for ".jpg" and ".tfw" otherwise.
    static CString PathFor(const CString& picture, const CString& extension);
};
