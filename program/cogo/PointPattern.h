#pragma once
// A point pattern: an ordered list of plane offsets (X, Y) in the project's length unit, kept in a
// ".pattern" text file, and the placing of one offset about a base point with a rotation.
//
// The file is 8-bit text: the line "Point pattern version=1", then one line "%.3f,%.3f" per
// complete point. The reader skips the first line whatever it holds, reads lines in pieces of at
// most 299 bytes, takes commas, blanks and tabs alike as separators and keeps a line that starts
// with two numbers (anything after them ignored); other lines are skipped.
#include "outside/plgraphics/Graphics.h"
#include "platform/framework/CString.h"

#include <string>
#include <vector>

class Pnt;

struct Pattern {
    double x = 0.0;
    double y = 0.0;
    int hasX = 0;
    int hasY = 0;
    bool IsComplete() const { return hasX == 1 && hasY == 1; }
};

namespace pointpattern {

constexpr std::size_t kLinePiece = 299;

// The points of a file's bytes, every one complete.
std::vector<Pattern> ReadPattern(const std::string& bytes);
// Empty for an empty path or a file that does not open.
std::vector<Pattern> LoadPattern(const CString& path);
// The header and the complete points.
std::string PatternText(const std::vector<Pattern>& points);
// Through a replacement, so that a failed write keeps the old file whole; false when it failed.
bool SavePattern(const CString& path, const std::vector<Pattern>& points);

// The preview of the placed points in the open sketch: the base's marker (colour index 1, size 4)
// and one marker per point (colour index 3, size 2).
void DrawMarkers(plg::Key sketch, const Pnt& base, const std::vector<Pattern>& points, double rotation);

// Where the offset lands about the base: rotation in decimal degrees turns the pattern's Y axis to
// that azimuth (at 0, X points east and Y north); the elevation is the base's.
Pnt Place(const Pnt& base, const Pattern& offset, double rotation);

} // namespace pointpattern
