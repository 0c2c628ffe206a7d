#pragma once
// The surface library's calls by name. Each answers nonzero for success. A surface is known by
// its safe name (see SurfaceRegistry); the library never builds a path from a name. The tz, qs and
// vf families are one library: where two names do one thing, one forwards to the other.
//
// Coordinates are easting (x), northing (y) and elevation (z) in the project's units; only
// vfVolAreaAddVertex takes the northing first.
#include "platform/framework/CString.h"

#include <cstdio>
#include <string>
#include <vector>

// Texts of the resource library that the library's refusals name; each takes the surface name
// as its one argument.
enum SurfaceLibraryText : unsigned {
    kSurfaceTextInvalidName = 16178,
    kSurfaceTextAlreadyHeld = 16179,
};

// Takes in a surface read from LandXML. *errId must be 0 on entry; on a refusal it stays 0 (no
// name was given) or receives the number of the text that explains it.
int tzAddXMLSurface(CString name, unsigned* errId);
// Takes in a surface the program builds itself.
int tzAddUserSurface(CString name);
// Forgets the surface; a name the library does not know is accepted and changes nothing.
int tzClearSurface(const char* name);
inline int vfClearSurface(const char* name) {
    return tzClearSurface(name);
}

// Forgets every surface and any list being built.
void vfClearManager();
inline void qsClearManager() {
    vfClearManager();
}
// Readies the library for a run; the folder is where the program lives (nothing is read from it).
int qsLoadQs(const CString& programFolder);

// Building a surface from a point list: start names the surface (and drops a list not ended),
// end triangulates it with the current settings.
int qsAddListStart(const char* name);
int qsAddListPnt(double x, double y, double z);
int qsAddListEnd();
// Triangulates the surface of the last list again, with the breaklines added to it.
int qsCallTri();

// Breaklines for a surface: a point with newLine 1 starts a breakline. The answer is the newLine
// flag for the next point (0). End adds the breaklines of two or more points and triangulates;
// while the surface's point list is still open they wait for the list's end, so points and
// breaklines are triangulated once. blockSize only says how many points to expect at a time.
int qsAddBrkListStart_multiple(const char* name, int blockSize);
int qsAddBrkListPnt_multiple(int newLine, double x, double y, double z, int blockSize);
int qsAddBrkListEnd_multiple();

// Adds one point to a held surface and triangulates it again.
int qsAddPntToSurface(const char* name, double x, double y, double z);

// The elevation of the surface at (x, y); 0 outside it or for an unknown name.
int qsGetZ(const char* name, double x, double y, double* z);

// The triangulation of the surface of the last list: coordinates per point, the triangles' point
// indices in faceVertices and the end offset of each face in faceEnds (3, 6, 9, ...).
int qsGetPointsCurrentSurface(int* count, std::vector<double>& x, std::vector<double>& y,
                              std::vector<double>& z, std::vector<int>& faceVertices,
                              std::vector<int>& faceEnds);

// The same triangulation as neighbour lists (see TinNeighbours.h): library point j's neighbours
// run from neighbours[ends[j - 1]] to neighbours[ends[j] - 1]; -1 separates fans where the ring is
// open, so two consecutive valid entries always make a triangle with j.
int qsGetNeighboursCurrentSurface(std::vector<int>& neighbours, std::vector<int>& ends);

// Drawing data: qsTinNew chooses the surface; qsGetPoints gives its points (x, y, z in turn,
// full precision: the caller moves them by its origin before it narrows them) and its shell
// face list (3, a, b, c for each triangle); qsGetFaceColorList one colour index per face, from
// blue for the lowest to red for the highest (the drawing's 256-colour indices).
int qsTinNew(const char* name);
int qsGetPoints(int* pointCount, std::vector<double>& points, int* faceListLength,
                std::vector<int>& faceList);
int qsGetFaceColorList(int* count, std::vector<int>& colours);

// Where contours of mode 0 go: one call per polyline, in coordinates relative to the origin
// passed to qsContour. The map installs its own; without one, mode 0 draws nothing.
class ContourSink {
public:
    virtual ~ContourSink() = default;
    virtual void Polyline(double elevation, const std::vector<double>& xyz) = 0;
};
void qsSetContourSink(ContourSink* sink);
// The file and formats of mode 1: the polyline format takes the elevation ("%f" once), the vertex
// format x, y and z ("%f" three times), the end format nothing. Any other conversion is refused.
int qsContourDefineDXF(std::FILE* file, const char* polylineFormat, const char* endFormat,
                       const char* vertexFormat);
// Contours of the surface at the contour interval. Mode 0 goes to the sink relative to the
// origin; mode 1 to the DXF file in project coordinates (the origin only moves graphics).
int qsContour(const char* name, int reserved, double originX, double originY, double originZ, int mode);

// Statistics: extents (min x, y, z, max x, y, z); counts: points, triangles, breaklines;
// values: lowest and steepest slope of a triangle in degrees, plan and surface area, volume
// above the lowest point and below the highest; text: the kind of surface ("TIN" or "Grid");
// last: the number of triangle edges.
int vfGetStats(const char* name, double extents[6], long counts[3], float values[6], char* text, int textSize,
               long* last);
inline int qsGetStats(const char* name, double extents[6], long counts[3], float values[6], char text[256],
                      long* last) {
    return vfGetStats(name, extents, counts, values, text, 256, last);
}

// Surface files: write stores one surface under storedName (a safe name); read takes in every
// surface of the file under its stored name and gives the names in file order. A file that is not
// whole and sound changes nothing.
int vfWriteVFBfile(const char* name, const CString& path, const char* storedName);
int vfReadVfb(const CString& path, std::vector<std::string>& names);
inline int qsReadZuv(const CString& path, std::vector<std::string>& names) {
    return vfReadVfb(path, names);
}

// Volumes of the base surface against the second (an empty second name: the horizontal plane at
// elevation): results are cut (base above), fill (base below), net, the outline length and the
// plan area compared.
int vfVolSurface(const char* baseName, const char* secondName, double elevation, double results[5]);
// The same inside a closed polygon given corner by corner.
int vfVolAreaStart(const char* baseName, const char* secondName, double elevation);
void vfVolAreaResetVertexList();
void vfVolAreaAddVertex(double northing, double easting, double elevation);
int vfVolAreaEnd(double results[5]);

// Settings, global for the run.
double vfGetContourInterval();
void vfSetContourInterval(double value);
double vfGetMinElev();
void vfSetMinElev(double value);
double vfGetMaxElev();
void vfSetMaxElev(double value);
int vfGetFilterElev();
void vfSetFilterElev(int value);
double vfGetGridSize();
void vfSetGridSize(double value);
double vfGetMaxside();
void vfSetMaxside(double value);
int vfGetTinOrTgrid();
void vfSetTinOrTgrid(int value);
inline double qsGetContourInterval() {
    return vfGetContourInterval();
}
inline void qsSetContourInterval(double value) {
    vfSetContourInterval(value);
}
inline double qsGetMinElev() {
    return vfGetMinElev();
}
inline void qsSetMinElev(double value) {
    vfSetMinElev(value);
}
inline double qsGetMaxElev() {
    return vfGetMaxElev();
}
inline void qsSetMaxElev(double value) {
    vfSetMaxElev(value);
}
inline int qsGetFilterElev() {
    return vfGetFilterElev();
}
inline void qsSetFilterElev(int value) {
    vfSetFilterElev(value);
}
inline double qsGetGridSize() {
    return vfGetGridSize();
}
inline void qsSetGridSize(double value) {
    vfSetGridSize(value);
}
inline double qsGetMaxside() {
    return vfGetMaxside();
}
inline void qsSetMaxside(double value) {
    vfSetMaxside(value);
}
inline void qsSetTinOrTgrid(int value) {
    vfSetTinOrTgrid(value);
}
inline int qsGetTinOrTgrid() {
    return vfGetTinOrTgrid();
}
