/*
 * Keeps a template of points and figures, converts it to and from comma-separated text, places it
 * over a target and stores the result in the project. Figure vertices refer to points by name, so
 * the points have to be read before the figures. Each point item holds its template position
 * beside a placed one: Place computes the placed one from the template, Draw shows it and Store
 * writes it. Place belongs before Store, because Store can give placed points new ids, while
 * vertices are matched by template id.
 */
#include "program/cogo/CTemplateFile.h"

#include "platform/system/DeviceRoot.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/WideText.h"
#include "program/cogo/CTemplateServices.h"
#include "program/cogo/SmallTextFile.h"
#include "program/cogo/TextNumbers.h"
#include "program/points/CFigures.h"
#include "program/points/CPointToolServices.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int kOwnColour = 3;
constexpr int kProjectColour = 1;
constexpr int kMarkerSize = 3;
constexpr int kDegrees = 6;
constexpr int kRadians = 11;

enum class Keyword {
    None,
    PointsStart,
    Point,
    PointsEnd,
    FiguresStart,
    FigureStart,
    Node,
    FigureEnd,
    FiguresEnd
};

// Trims the field first, so the indentation Text() writes before a keyword does not matter, and
// ignores case. Any other text gives None, which readLine skips.
Keyword keywordOf(const CString& field) {
    struct Entry {
        const wchar_t* text;
        Keyword keyword;
    };
    static constexpr Entry kEntries[] = {
        {L"Points_Start", Keyword::PointsStart}, {L"Point", Keyword::Point},
        {L"Points_End", Keyword::PointsEnd},     {L"Figures_Start", Keyword::FiguresStart},
        {L"Figure_Start", Keyword::FigureStart}, {L"Node", Keyword::Node},
        {L"Figure_End", Keyword::FigureEnd},     {L"Figures_End", Keyword::FiguresEnd},
    };
    CString trimmed = field;
    trimmed.Trim();
    for (const Entry& e : kEntries)
        if (pl::sys::EqualNoCase(trimmed.GetString(), e.text)) return e.keyword;
    return Keyword::None;
}

// The vertex type of a kind word (arc centres minor, sense 0 clockwise); false for another word.
bool typeOfKind(const CString& word, int* type, int* sense) {
    struct Entry {
        const wchar_t* text;
        int type;
        int sense;
    };
    static constexpr Entry kEntries[] = {
        {L"Tangent", SegmentPnt::kStraight, -1},      {L"Spline", SegmentPnt::kSmooth, -1},
        {L"Arc-Pnt", SegmentPnt::kPointOnArc, -1},    {L"Arc-CW", SegmentPnt::kArcCentreShort, 0},
        {L"Arc-CCW", SegmentPnt::kArcCentreShort, 1},
    };
    for (const Entry& e : kEntries) {
        if (!pl::sys::EqualNoCase(word.GetString(), e.text)) continue;
        *type = e.type;
        *sense = e.sense;
        return true;
    }
    return false;
}

// The kind word of a vertex: an arc centre by the turning sense of its arc (clockwise when the arc
// has no vertex before or after the centre).
const char* kindWordOf(const SegmentPnt& v) {
    switch (v.nodeType) {
    case SegmentPnt::kSmooth:
        return "Spline";
    case SegmentPnt::kPointOnArc:
        return "Arc-Pnt";
    case SegmentPnt::kArcCentreShort:
    case SegmentPnt::kArcCentreLong: {
        if (!v.prev || !v.next) return "Arc-CW";
        const int major = v.nodeType == SegmentPnt::kArcCentreLong ? 1 : 0;
        return CFigures::GetArcTurn(v.prev->pnt, v.pnt, v.next->pnt, major) == 1 ? "Arc-CCW" : "Arc-CW";
    }
    default:
        return "Tangent";
    }
}

int lineCommandOf(int type) {
    switch (type) {
    case SegmentPnt::kSmooth:
        return CFigures::kSmooth;
    case SegmentPnt::kPointOnArc:
        return CFigures::kPointArc;
    case SegmentPnt::kArcCentreShort:
    case SegmentPnt::kArcCentreLong:
        return CFigures::kCentreArc;
    default:
        return CFigures::kStraight;
    }
}

// In the handheld's code page, as the reader widens them back.
std::string narrow(const CString& text) {
    return text.narrow();
}

// Rounds to four decimals, so 1234.56789 is written as 1234.5679; a point read back can differ
// from the original beyond that digit.
std::string fixed4(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f", value);
    return buffer;
}

// Deletes the vertices as well as the figure, so no other list may still hold it. Null is
// accepted, which lets dropOpenFigure call this without a check.
void freeFigure(FigInfo* figure) {
    if (!figure) return;
    for (SegmentPnt* v = figure->firstNode; v;) {
        // The link has to be taken before the vertex is deleted, since it lives inside the vertex.
        SegmentPnt* next = v->next;
        delete v;
        v = next;
    }
    delete figure;
}

// Carries over only id, description and coordinates; everything else in the copy, such as a link
// to a project point, stays as a new Pnt has it.
Pnt placedCopy(const Pnt& source) {
    Pnt copy;
    copy.SetIdTxt(source.idTxt, nullptr);
    copy.SetDesc(source.desc, nullptr);
    copy.SetCoords(source.east, source.north, source.elev);
    return copy;
}

} // namespace

CTemplateFile::CTemplateFile(Mode mode) : mode_(mode) {}

CTemplateFile::~CTemplateFile() {
    Clear();
}

// A half-read figure is not yet in items_ and is freed separately in either mode. Listed figures
// are freed only when this object owns them; otherwise just the pointers are dropped.
void CTemplateFile::Clear() {
    dropOpenFigure();
    if (mode_ == kOwnsObjects)
        for (Item& item : items_)
            freeFigure(item.figure);
    items_.clear();
}

void CTemplateFile::AddPoint(const CgPoint& point) {
    // The same point object is added once, compared by address and not by id, so two different
    // points with equal ids both get in.
    for (const Item& item : items_)
        if (item.kind == Item::kPoint && item.source == &point) return;
    Item item;
    item.source = &point;
    point.getPnt(item.templatePnt);
    // Cuts the copy's link to the project point, so the template position stands on its own.
    item.templatePnt.cgPoint = nullptr;
    item.placedPnt = item.templatePnt;
    items_.push_back(item);
}

void CTemplateFile::AddPoint(const Pnt& point, int base) {
    Item item;
    item.templatePnt = placedCopy(point);
    item.placedPnt = item.templatePnt;
    item.base = base;
    items_.push_back(item);
}

void CTemplateFile::AddFigure(FigInfo* figure) {
    // Refusing a figure already listed matters for ownership too: listed twice, it would be freed
    // twice by Clear.
    if (!figure || HasFigure(figure)) return;
    Item item;
    item.kind = Item::kFigure;
    item.figure = figure;
    items_.push_back(item);
}

bool CTemplateFile::HasFigure(const FigInfo* figure) const {
    for (const Item& item : items_)
        if (item.kind == Item::kFigure && item.figure == figure) return true;
    return false;
}

// --- Writing -----------------------------------------------------------------------------------

std::string CTemplateFile::Text() const {
    std::string text = "Points_Start\n";
    for (const Item& item : items_) {
        if (item.kind != Item::kPoint) continue;
        const Pnt& p = item.templatePnt;
        text += "  Point," + narrow(p.idTxt) + "," + fixed4(p.north) + "," + fixed4(p.east) + "," +
                fixed4(p.elev) + "," + narrow(p.desc) + "\n";
    }
    text += "Points_End\n\nFigures_Start\n";
    for (const Item& item : items_) {
        if (item.kind != Item::kFigure) continue;
        text += "  Figure_Start\n";
        for (const SegmentPnt* v = item.figure->firstNode; v; v = v->next)
            text += "    Node," + narrow(v->pnt.idTxt) + "," + kindWordOf(*v) + "\n";
        text += "  Figure_End\n";
    }
    text += "Figures_End\n\n";
    return text;
}

// False when the path has no host counterpart or the replacement fails.
bool CTemplateFile::Write(const CString& path) const {
    const auto host = DeviceRoot::ToHost(path.GetString());
    return host && pl::sys::ReplaceFile(*host, Text());
}

// --- Reading -----------------------------------------------------------------------------------

bool CTemplateFile::GetField(const CString& line, int index, CString* text) {
    const std::wstring_view all(line.GetString());
    size_t start = 0;
    for (int n = 0; n < index; ++n) {
        const size_t comma = all.find(L',', start);
        if (comma == std::wstring_view::npos) return false;
        start = comma + 1;
    }
    // The last field has no comma after it; the minimum turns the "not found" value into the end
    // of the line.
    const size_t end = std::min(all.find(L',', start), all.size());
    std::wstring_view field = all.substr(start, end - start);
    if (field.empty()) return false;
    if (field.size() >= 2 && field.front() == L'{' && field.back() == L'}')
        field = field.substr(1, field.size() - 2);
    // "{}" holds nothing either: a point without a name could not be named by a node.
    if (field.empty()) return false;
    if (text) *text = CString(std::wstring(field).c_str());
    return true;
}

bool CTemplateFile::GetFieldDouble(const CString& line, int index, double* value) {
    CString text;
    if (!GetField(line, index, &text)) return false;
    // A field that is present but does not start with a number counts as 0.0 and still succeeds;
    // only a missing or empty field fails.
    if (value) *value = textnum::LeadingNumber(narrow(text)).value_or(0.0);
    return true;
}

bool CTemplateFile::Read(const CString& path) {
    Clear();
    // The old content is already gone here, so a file that cannot be read leaves the template
    // empty.
    const auto bytes = smallfile::Read(path);
    if (!bytes) return false;
    ReadBytes(*bytes);
    return true;
}

// Cuts the bytes into lines, with or without a final line feed, and passes each to readLine. A
// figure still open at the end of the text is discarded.
void CTemplateFile::ReadBytes(const std::string& bytes) {
    Clear();
    read_ = ReadState{};
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = std::min(bytes.find('\n', at), bytes.size());
        end = std::min(end + 1, bytes.size());
        // A line longer than kLinePiece bytes is cut, and its remainder is read as a line of its
        // own. The line feed counts towards the piece.
        end = std::min(end, at + kLinePiece);
        std::wstring line;
        for (size_t i = at; i < end; ++i)
            if (bytes[i] != '\n') line.push_back(pl::sys::FromCp1252(bytes[i]));
        // A piece that ends a line drops the CR of a PC's line end.
        if (end > at && bytes[end - 1] == '\n' && !line.empty() && line.back() == L'\r') line.pop_back();
        readLine(line);
        at = end;
    }
    dropOpenFigure();
}

// Only for a figure not yet handed to items_. The vertex pointer is reset along with it because it
// points into the freed chain.
void CTemplateFile::dropOpenFigure() {
    freeFigure(read_.figure);
    read_.figure = nullptr;
    read_.lastVertex = nullptr;
    read_.arcPending = false;
}

void CTemplateFile::readLine(const std::wstring& text) {
    const CString line(text.c_str());
    CString keyword;
    if (!GetField(line, 0, &keyword)) return;
    switch (keywordOf(keyword)) {
    case Keyword::PointsStart:
        read_.inPoints = true;
        break;
    case Keyword::PointsEnd:
        read_.inPoints = false;
        break;
    case Keyword::FiguresStart:
        read_.inFigures = true;
        break;
    case Keyword::FiguresEnd:
        read_.inFigures = false;
        break;
    case Keyword::FigureStart:
        // A figure start without a preceding figure end throws the unfinished figure away.
        dropOpenFigure();
        read_.figure = CFigures::NewFigInfo();
        break;
    case Keyword::FigureEnd:
        if (read_.figure) {
            AddFigure(read_.figure);
            // The figure now belongs to the list; left set, the pointer would make dropOpenFigure
            // free it a second time.
            read_.figure = nullptr;
        }
        read_.lastVertex = nullptr;
        read_.arcPending = false;
        break;
    case Keyword::Point:
        readPointLine(line);
        break;
    case Keyword::Node:
        readNodeLine(line);
        break;
    case Keyword::None:
        break;
    }
}

void CTemplateFile::readPointLine(const CString& line) {
    if (!read_.inPoints) return;
    CString name, code;
    double north = 0.0, east = 0.0, elev = 0.0;
    // Name and all three coordinates are required, otherwise the line is skipped; the code may be
    // missing. The text gives north before east, while the Pnt constructor takes east first.
    if (!GetField(line, 1, &name) || !GetFieldDouble(line, 2, &north) || !GetFieldDouble(line, 3, &east) ||
        !GetFieldDouble(line, 4, &elev))
        return;
    GetField(line, 5, &code);
    Pnt point(east, north, elev);
    point.SetIdTxt(name, nullptr);
    point.SetDesc(code, nullptr);
    // The first accepted point becomes the base. A skipped line does not use up the flag, so the
    // next good point gets it.
    AddPoint(point, read_.firstPoint ? 1 : 0);
    read_.firstPoint = false;
}

// Appends a vertex to the open figure. A node is ignored outside the figures section, without an
// open figure, or when its name matches no point read so far.
void CTemplateFile::readNodeLine(const CString& line) {
    if (!read_.inFigures || !read_.figure) return;
    CString name, word;
    if (!GetField(line, 1, &name) || !GetField(line, 2, &word)) return;
    const Pnt* placed = FindPlacedPoint(name);
    if (!placed) return;
    const Pnt point = placedCopy(*placed);
    SegmentPnt* centre = read_.lastVertex;
    // Whether an arc is the long one depends on its start, centre and end, so the centre is stored
    // as short first and corrected here, when the vertex after it arrives. A centre that opens the
    // figure has no start and stays short.
    if (read_.arcPending && centre && centre->prev &&
        CFigures::IsMajorArc(centre->prev->pnt, centre->pnt, point, read_.arcSense) == 1)
        centre->nodeType = SegmentPnt::kArcCentreLong;
    read_.arcPending = false;
    int type = read_.lastType, sense = -1;
    if (typeOfKind(word, &type, &sense)) {
        read_.lastType = type;
        read_.arcPending = sense >= 0;
        read_.arcSense = sense;
    }
    SegmentPnt* vertex = CFigures::NewSegmentPnt(read_.figure, point, type, read_.lastVertex);
    if (!vertex) return;
    // Numbers run from 1 along the chain.
    vertex->nodeNum = short(read_.lastVertex ? read_.lastVertex->nodeNum + 1 : 1);
    if (!read_.figure->firstNode) read_.figure->firstNode = vertex;
    ++read_.figure->nodeCount;
    read_.lastVertex = vertex;
}

// --- Base point, placing -----------------------------------------------------------------------

void CTemplateFile::SetBaseByMarker(plg::Key key) {
    for (Item& item : items_)
        if (item.kind == Item::kPoint) item.base = item.markerKey == key ? 1 : 0;
}

bool CTemplateFile::GetBasePoint(double* northing, double* easting, double* elevation) const {
    for (const Item& item : items_) {
        if (item.kind != Item::kPoint || item.base != 1) continue;
        *northing = item.templatePnt.north;
        *easting = item.templatePnt.east;
        *elevation = item.templatePnt.elev;
        return true;
    }
    return false;
}

bool CTemplateFile::isBase(const CString& name) const {
    for (const Item& item : items_)
        if (item.kind == Item::kPoint && item.templatePnt.idTxt == name) return item.base == 1;
    return false;
}

// Searches by the template id yet returns the placed position; with duplicate names the first one
// wins. The pointer reaches into items_ and does not outlive a change to that list.
const Pnt* CTemplateFile::FindPlacedPoint(const CString& name) const {
    for (const Item& item : items_)
        if (item.kind == Item::kPoint && item.templatePnt.idTxt == name) return &item.placedPnt;
    return nullptr;
}

// Finds a stored point other than the base by the template id in point, then overwrites point with
// the placed record, including the id it was stored under.
bool CTemplateFile::GetPlacedPnt(Pnt* point) const {
    for (const Item& item : items_) {
        if (item.kind != Item::kPoint || item.base != 0 || item.stored != 1) continue;
        if (item.templatePnt.idTxt != point->idTxt) continue;
        *point = placedCopy(item.placedPnt);
        return true;
    }
    return false;
}

// Turns clockwise from north about the base: with 90 degrees, a point 10 north of the base lands
// 10 east of the target. Results always start from the template position, so repeated calls do not
// add up.
void CTemplateFile::Place(const Pnt& target, double rotation) {
    double nb = 0.0, eb = 0.0, zb = 0.0;
    if (!GetBasePoint(&nb, &eb, &zb)) return;
    const double theta = cogotools::Units().ConvertAng(rotation, kDegrees, kRadians);
    const double c = std::cos(theta), s = std::sin(theta);
    // An undefined elevation is never moved by arithmetic on the undefined value.
    const bool lift = target.elev != UNDEFINED_VALUE && zb != UNDEFINED_VALUE;
    for (Item& item : items_) {
        if (item.kind != Item::kPoint) continue;
        const Pnt& t = item.templatePnt;
        const double n = t.north - nb, e = t.east - eb;
        item.placedPnt.north = target.north + n * c - e * s;
        item.placedPnt.east = target.east + n * s + e * c;
        // Heights shift by the difference between target and base: base 100, target 50 and a point
        // at 102 give 52. If any of the three is undefined, the point keeps its template height.
        item.placedPnt.elev = lift && t.elev != UNDEFINED_VALUE ? t.elev + (target.elev - zb) : t.elev;
    }
    // Needs the loop above finished, since vertices copy the placed points. The copy keeps the
    // template id, so the next call finds the same points again.
    for (Item& item : items_) {
        if (item.kind != Item::kFigure) continue;
        for (SegmentPnt* v = item.figure->firstNode; v; v = v->next)
            if (const Pnt* placed = FindPlacedPoint(v->pnt.idTxt)) v->pnt = placedCopy(*placed);
    }
}

// --- Preview and storing -----------------------------------------------------------------------

void CTemplateFile::Draw(plg::Key sketch) {
    CTemplateServices& map = CTemplateServices::Current();
    const int colour = mode_ == kOwnsObjects ? kOwnColour : kProjectColour;
    // Each call replaces the marker keys that SetBaseByMarker compares with.
    for (Item& item : items_)
        if (item.kind == Item::kPoint)
            item.markerKey = map.InsertMarker(sketch, item.placedPnt, colour, kMarkerSize);
    for (Item& item : items_)
        if (item.kind == Item::kFigure) map.DrawFigure(sketch, *item.figure, colour);
}

// Stores the points first, then builds the figures from them, because a vertex needs the id its
// point was stored under. The base itself is not stored; the target takes its place in figures.
void CTemplateFile::Store(const Pnt& target) {
    CPointToolServices& project = CPointToolServices::Current();
    for (Item& item : items_) {
        if (item.kind != Item::kPoint || item.base != 0) continue;
        Pnt record = placedCopy(item.placedPnt);
        if (cogotools::StoreAtNextId(record) != 1) continue;
        // Only the placed copy takes the id from the stored record; the template id stays as the
        // key by which vertices find their point.
        item.placedPnt.SetIdTxt(record.idTxt, nullptr);
        item.stored = 1;
    }
    CFigures* figures = project.GetFigures();
    // Without figures the points stored above remain in the project.
    if (!figures) return;
    Pnt onTarget = placedCopy(target);
    for (const Item& item : items_) {
        if (item.kind != Item::kFigure) continue;
        // Starts at null for each template figure, so its vertices do not continue the chain of
        // the figure before.
        FigInfo* built = nullptr;
        for (const SegmentPnt* v = item.figure->firstNode; v; v = v->next) {
            Pnt point;
            point.SetIdTxt(v->pnt.idTxt, nullptr);
            if (!GetPlacedPnt(&point)) {
                // A vertex at a point that could not be stored is left out; the base joins the target.
                if (!isBase(v->pnt.idTxt)) continue;
                point = onTarget;
            }
            const int major = v->nodeType == SegmentPnt::kArcCentreLong ? 1 : 0;
            built = figures->AddPoint(point, lineCommandOf(v->nodeType), project.GetCurrentFeature(), built,
                                      major);
        }
    }
}
