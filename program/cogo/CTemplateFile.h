#pragma once
// A point and linework template: a small group of points and the figures that join them, kept in a
// ".tpl" text file, put down on a project point with a rotation, previewed in a sketch layer and
// stored as new project points and figures.
//
// The file is 8-bit text (each character its low 8 bits), one record a line, LF line ends:
//   Points_Start
//     Point,<name>,<northing>,<easting>,<elevation>,<code>      (coordinates "%.4f")
//   Points_End
//   <empty line>
//   Figures_Start
//     Figure_Start
//       Node,<point name>,<Tangent|Arc-CW|Arc-CCW|Arc-Pnt|Spline>
//     Figure_End
//   Figures_End
//   <empty line>
// An arc centre is written with the turning sense of its arc; the reader rebuilds minor or major
// from that sense and the vertex after the centre. Reading: fields are split at every comma, an
// empty field (also "{}") is missing, a field in braces loses them; keywords are trimmed and compared without
// regard to case, kind words without regard to case only; point names are compared with case; a
// line is read in pieces of at most 299 bytes and a CR before its LF is dropped; lines that do not
// fit are skipped. Point lines always come before figure lines, so a Node names an earlier Point.
//
// Ownership: a template in mode kOwnsObjects (filled by Read) owns its points and figures; one in
// mode kRefersToProject (filled by AddPoint and AddFigure from picks) only refers to the project's.
// Points are held as records (id, northing, easting, elevation, code), never as project points.
#include "outside/plgraphics/Graphics.h"
#include "platform/framework/CString.h"
#include "shared-library/computation/Pnt.h"

#include <memory>
#include <string>
#include <vector>

class CgPoint;
class FigInfo;
class SegmentPnt;

class CTemplateFile {
public:
    enum Mode { kRefersToProject = 0, kOwnsObjects = 1 };
    // Longest piece of a line the reader takes at once (bytes, its LF included).
    static constexpr std::size_t kLinePiece = 299;

    struct Item {
        enum Kind { kPoint = 0, kFigure = 1 };
        Kind kind = kPoint;
        // Point items: the project point picked (mode 0), else null.
        const CgPoint* source = nullptr;
        // Point items: as the template knows it (mode 1: as read) and where it is placed.
        Pnt templatePnt;
        Pnt placedPnt;
        plg::Key markerKey = 0;
        int base = 0;
        // Set by Store: 1 once the placed point went into the project under its new id.
        int stored = 0;
        // Figure items.
        FigInfo* figure = nullptr;
    };

    explicit CTemplateFile(Mode mode);
    virtual ~CTemplateFile();
    CTemplateFile(const CTemplateFile&) = delete;
    CTemplateFile& operator=(const CTemplateFile&) = delete;

    Mode GetMode() const { return mode_; }
    const std::vector<Item>& Items() const { return items_; }
    bool IsEmpty() const { return items_.empty(); }

    // Empties the template; in mode 1 its figures are freed.
    void Clear();
    // Mode 0: a picked project point, once.
    void AddPoint(const CgPoint& point);
    // Mode 1: a point as read, placed where it was read.
    void AddPoint(const Pnt& point, int base);
    // Once per figure object.
    void AddFigure(FigInfo* figure);
    bool HasFigure(const FigInfo* figure) const;

    // Writes the file through a replacement, so that a failed write keeps the old file whole.
    // False when it could not be written.
    bool Write(const CString& path) const;
    // The file's bytes as Write writes them.
    std::string Text() const;
    // Clears the template and reads the file; false only when it cannot be opened.
    bool Read(const CString& path);
    // The same from the file's bytes.
    void ReadBytes(const std::string& bytes);

    // The field rules on one line (LF and the CR before it already removed); false when missing.
    static bool GetField(const CString& line, int index, CString* text);
    static bool GetFieldDouble(const CString& line, int index, double* value);

    // Every point item whose marker key is the key becomes the base point, every other one not.
    void SetBaseByMarker(plg::Key key);
    // The template coordinates of the first base point; false when there is none.
    bool GetBasePoint(double* northing, double* easting, double* elevation) const;
    // The placed point of the first point item of that name (with case), null when none.
    const Pnt* FindPlacedPoint(const CString& name) const;
    // Fills point from the placed point of the first stored non-base item named like point's id.
    bool GetPlacedPnt(Pnt* point) const;

    // Turns the template about its base point by rotation (decimal degrees, clockwise on a
    // north-up plan) and puts the base point on the target; elevations move by target less base.
    // Without a base point nothing moves.
    void Place(const Pnt& target, double rotation);
    // The preview in the sketch layer: markers "(*)" of size 3 and dashed figures, colour index 3 in
    // mode 1 and 1 in mode 0. The markers' keys become the items' marker keys.
    void Draw(plg::Key sketch);
    // Stores every non-base point under the next point ids (with its SP record) and one new figure
    // per template figure; vertices at the base point join the target point.
    void Store(const Pnt& target);

private:
    // Whether the first point item of the name is the base point.
    bool isBase(const CString& name) const;
    void readLine(const std::wstring& line);
    void readPointLine(const CString& line);
    void readNodeLine(const CString& line);
    void dropOpenFigure();

    Mode mode_;
    std::vector<Item> items_;

    // The reader's state.
    struct ReadState {
        bool inPoints = false;
        bool inFigures = false;
        FigInfo* figure = nullptr;
        SegmentPnt* lastVertex = nullptr;
        bool arcPending = false;
        int arcSense = 0; // 0 clockwise, 1 counter-clockwise
        bool firstPoint = true;
        int lastType = 0;
    } read_;
};
