// The shapefile export of the project's points and figures and of every attribute table.
#include "program/exchange/features/CFeatureDB.h"
#include "shared-library/computation/AngleConstants.h"

#include "outside/pldatabase/Code4.h"
#include "outside/pldatabase/Field4.h"
#include "outside/pldatabase/ShapelibApi.h"
#include "platform/framework/WaitCursor.h"
#include "platform/system/DeviceRoot.h"
#include "platform/system/WideText.h"
#include "program/exchange/features/CFeatureServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/DBUtils.h"
#include "shared-library/computation/c3ptc.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/stacalc.h"
#include "shared-library/model/CCgPointDB.h"
#include "shared-library/model/CFiguresBase.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unordered_map>

namespace {

// The result is a new CString. The arguments are read only during the call, so a pointer from
// GetString() on a temporary, as tellReport passes, stays valid long enough.
template <class... A> CString formatted(const CString& format, const A&... args) {
    return CString(FormatText(std::wstring_view(format.GetString()), args...).c_str());
}

// Gives the spacing of the vertices that replace an arc. An arc of 90 degrees becomes 15 pieces,
// hence 14 vertices between its end nodes.
constexpr double kStepDegrees = 6.0;
// These two names also steer the export: exportTable and exportPointTable compare a table's m_name
// with them to choose the exporter and the columns, so they are more than labels for the report.
constexpr const wchar_t* kPointsName = L"CgPoints";
constexpr const wchar_t* kFiguresName = L"Figures";
constexpr UINT kExportTitle = 21898;
constexpr UINT kExportDone = 21899;
constexpr UINT kExportFailed = 21934;
constexpr UINT kPointsNotWritten = 21935;
// The points a completion message names at most.
constexpr size_t kNamedPoints = 10;

// True for a node that stands on the line itself. Such a node is a vertex and can start or end a
// leg, while an arc node only shapes the curve between its neighbours.
bool joinsNext(short type) {
    return type == SegmentPnt::kStraight || type == SegmentPnt::kSmooth;
}

// The attribute file holds the tables' 8-bit texts as they stand, which are Windows-1252; the code
// page file says so to readers that take the language driver byte for ISO 8859-1.
bool writeCodePage(const std::string& base) {
    std::ofstream out(base + ".cpg", std::ios::binary | std::ios::trunc);
    out << "1252";
    // Closing flushes the buffer, so a write that fails only then, on a full disk for instance,
    // still shows in the fail() test that follows.
    out.close();
    return !out.fail();
}

// The files shapelib writes and closes again whatever happens; none when shapelib is missing.
struct ShapeFiles {
    ShapeFiles(const std::string& base, int shapeType) : api(Shapelib()) {
        if (!api) return;
        shp = api->ShapeCreate(base.c_str(), shapeType);
        dbf = api->Create(base.c_str());
        // The code page file is attempted only once the attribute file exists, and ok() needs all
        // three, so a caller tests ok() before it uses either handle.
        codePage = dbf && writeCodePage(base);
    }
    ~ShapeFiles() {
        // A handle stays null when its creation failed or when there is no shapelib, so api is not
        // touched without a library. Returning early from an exporter is enough to close the
        // files.
        if (shp) api->ShapeClose(shp);
        if (dbf) api->Close(dbf);
    }
    bool ok() const { return shp && dbf && codePage; }
    // The new shape's index, or -1.
    int write(int type, const std::vector<double>& x, const std::vector<double>& y,
              const std::vector<double>& z) {
        SHPObject* shape = api->ShapeCreateSimpleObject(type, int(x.size()), x.data(), y.data(), z.data());
        if (!shape) return -1;
        api->ShapeComputeExtents(shape);
        // Index -1 appends a new shape. The returned index then serves as the record number in the
        // attribute file, which keeps each shape and its row of values together.
        const int index = api->ShapeWriteObject(shp, -1, shape);
        api->ShapeDestroyObject(shape);
        return index;
    }
    const ShapelibApi* api;
    SHPHandle shp = nullptr;
    DBFHandle dbf = nullptr;
    bool codePage = false;
};

// One column from a field of the table: its number in the table and its shapelib type.
struct Column {
    // The table's number has to be kept because left-out fields shift the output's columns. With
    // fields NAME, DESC, NORTH and CODE in point mode, column 0 comes from field 1 and column 1
    // from field 4.
    int field;
    DBFFieldType type;
};

// The columns of the table's fields (point-table fields of the project's own left out in point
// mode); false when a field has a type a shapefile cannot carry.
bool addColumns(Data4& data, ShapeFiles& out, bool pointMode, std::vector<Column>& columns) {
    // Table fields count from 1, shapelib columns from 0. A column's position in the vector is its
    // shapelib number, since AddField and push_back run in the same order.
    for (int j = 1; j <= data.numFields(); ++j) {
        Field4 field(data, j);
        if (pointMode && CFeatureDB::IsPointTableField(field.name())) continue;
        DBFFieldType type;
        switch (field.type()) {
        case 'C':
            type = FTString;
            break;
        case 'L':
            type = FTLogical;
            break;
        case 'N':
            // A numeric field without decimals is carried as an integer, so N 8.0 becomes
            // FTInteger and N 8.2 becomes FTDouble.
            type = field.decimals() > 0 ? FTDouble : FTInteger;
            break;
        case 'W':
            // Fields of this type are dropped and the table is still exported; any type not listed
            // here makes the whole table fail.
            continue;
        default:
            return false;
        }
        if (out.api->AddField(out.dbf, field.name(), type, int(field.len()), field.decimals()) < 0)
            return false;
        columns.push_back({j, type});
    }
    return true;
}

// Fills the row of the given shape from the table's current record, so the caller must not move
// the table between writing the shape and this call. Stops at the first value refused and leaves
// the rest of the row unset.
bool writeValues(Data4& data, ShapeFiles& out, int shape, const std::vector<Column>& columns) {
    for (size_t c = 0; c < columns.size(); ++c) {
        Field4 field(data, columns[c].field);
        const int col = int(c);
        int ok = 0;
        switch (columns[c].type) {
        case FTDouble:
            ok = out.api->WriteDoubleAttribute(out.dbf, shape, col, field.getDouble());
            break;
        case FTInteger:
            ok = out.api->WriteIntegerAttribute(out.dbf, shape, col, field.getInt());
            break;
        case FTLogical: {
            std::string text(field.ptr(), field.len());
            CFeatureDB::TrimSpace(text);
            // A blank logical field is passed on as '?', the xBase mark for a value not set;
            // otherwise the first character left after trimming decides.
            ok = out.api->WriteLogicalAttribute(out.dbf, shape, col, text.empty() ? '?' : text[0]);
            break;
        }
        default: {
            std::string text(field.ptr(), field.len());
            CFeatureDB::TrimSpace(text);
            ok = out.api->WriteStringAttribute(out.dbf, shape, col, text.c_str());
            break;
        }
        }
        if (!ok) return false;
    }
    return true;
}

// A name as an attribute table's key field holds it (CFeatureDB::WriteValues): each character's
// low 8 bits up to the first zero, cut to the field's width, without the blanks that pad it.
std::string keyBytes(std::string bytes, size_t width) {
    // The cut comes before the blanks are stripped because it can expose one: "AB CDEF" in a field
    // of width 3 is cut to "AB " and then becomes "AB". Without a zero byte, find() yields npos
    // and the other two limits decide.
    bytes.resize(std::min({bytes.find('\0'), width, bytes.size()}));
    // For an all-blank key find_last_not_of yields npos, and npos + 1 wraps to 0, so everything is
    // erased and the key is empty.
    bytes.erase(bytes.find_last_not_of(' ') + 1);
    return bytes;
}

// A blank coordinate field is an undefined coordinate, as the point table reads it.
double coordinate(const Field4& field) {
    // Testing the text keeps a stored zero apart from a blank: "0.000" has a length and is read as
    // 0, while blanks or a missing field give UNDEFINED_VALUE.
    return field.isValid() && DBUtils::TrimmedLength(field.bytes()) > 0 ? field.getDouble() : UNDEFINED_VALUE;
}

// Where the point of a table's current record stands. A record of the project's point table is
// its own point, at the coordinates it holds: no name is read back and looked up. A record of an
// attribute table names its point by the key field, matched against each project point's name
// the way the field stores it.
class RecordPoints {
public:
    RecordPoints(Data4& data, bool pointTable) : key_(data, "NAME"), pointTable_(pointTable) {
        if (pointTable) {
            north_.init(data, "NORTH");
            east_.init(data, "EAST");
            elevation_.init(data, "ELEVATION");
            return;
        }
        // The map is built once per table, so each record costs one lookup and not a walk over all
        // points. Two names that agree up to the field's width share a key, and try_emplace keeps
        // the point that came first.
        const size_t width = key_.len();
        CFeatureServices::Current().ForEachPoint([&](const CString& name, const Pnt& point) {
            byKey_.try_emplace(keyBytes(CFeatureDB::ToAnsi(name), width),
                               Pnt(point.east, point.north, point.elev));
        });
    }
    // The current record's point; false when the project has no point of its key.
    bool Find(Pnt& point) const {
        if (pointTable_) {
            point.SetCoords(coordinate(east_), coordinate(north_), coordinate(elevation_));
            return true;
        }
        const auto found = byKey_.find(keyBytes(std::string(key_.bytes()), key_.len()));
        if (found == byKey_.end()) return false;
        point = found->second;
        return true;
    }
    // The current record's key as the attribute tables read it, each byte a character.
    CString Key() const {
        std::wstring text;
        // The cast through unsigned char keeps bytes from 0x80 up in range. Where char is signed,
        // 0xE4 would otherwise be sign-extended and give a quite different character from U+00E4.
        for (const char c : keyBytes(std::string(key_.bytes()), key_.len()))
            text += wchar_t((unsigned char)c);
        return CString(std::move(text));
    }

private:
    Field4 key_, north_, east_, elevation_;
    bool pointTable_;
    std::unordered_map<std::string, Pnt> byKey_;
};

// The first count names, with an ellipsis for the rest.
CString joined(const std::vector<CString>& names, size_t count) {
    CString text;
    for (size_t i = 0; i < names.size() && i < count; ++i)
        text += (i == 0 ? L"" : L", ") + names[i];
    // The ellipsis appears only when names were left out: 12 names with a count of 10 give ten
    // names and ", ...", while a count equal to the size lists them all.
    if (names.size() > count) text += L", ...";
    return text;
}

// Walks the linked list from its start and takes the first figure with the number. Null when there
// is no match or no figure list, so callers must test the result.
FigInfo* findFigure(CFiguresBase* figures, int number) {
    for (FigInfo* f = figures ? figures->GetFirstFigure() : nullptr; f; f = f->next)
        if (f->figNum == number) return f;
    return nullptr;
}

// The code of the assigned feature wins; a figure without one is exported under its description.
CString figureCode(const FigInfo& figure) {
    return figure.feature ? figure.feature->code : figure.desc;
}

} // namespace

// The comparison is exact and case-sensitive, and a null name gives 0. NAME is not in the list, so
// the key column still reaches the point shapefile.
int CFeatureDB::IsPointTableField(const char* name) {
    static const char* const kNames[] = {"DESC",      "NORTH",   "EAST",       "ELEVATION", "STATE",
                                         "PNTREF",    "PNTGEO",  "DTMATTRIB",  "ROLE",      "ID",
                                         "SURVORDER", "PNTSURV", "ZONENUMBER", "SURVHORD",  "SURVVORD"};
    for (const char* n : kNames)
        if (name && std::strcmp(name, n) == 0) return 1;
    return 0;
}

void CFeatureDB::TrimSpace(std::string& text) {
    const char* blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    // Text of blanks alone has to be handled here, because substr throws when its start is npos.
    // For "  ab " the first and last positions are 2 and 3, and two characters are kept.
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// --- Arcs -------------------------------------------------------------------------------------

int CFeatureDB::GetArcPieceCount(const SegmentPnt* middle, double step) {
    if (!middle || !middle->prev || !middle->next || step <= 0) return 0;
    m_arcStart = middle->prev->pnt;
    m_arcEnd = middle->next->pnt;
    switch (middle->nodeType) {
    case SegmentPnt::kArcCentreShort:
    case SegmentPnt::kArcCentreLong:
        m_centre = middle->pnt;
        stacalc_initWithPnts(1, middle->nodeType == SegmentPnt::kArcCentreLong ? 1 : 0, 0, &m_arcStart,
                             nullptr, &m_centre, nullptr, &m_arcEnd);
        // The direction is that of the curve just set up by stacalc_initWithPnts, so no other use
        // of stacalc may come between the two calls.
        m_arcDir = stacalc_getDir();
        break;
    case SegmentPnt::kPointOnArc:
        // The middle node lies on the curve here, so the centre is computed from three points. It
        // has to run before c3ptc_getCurveInfo, which reads the direction of that curve.
        tsc3ptc_calc3PntCurve(0, &m_arcStart, &middle->pnt, &m_arcEnd, &m_centre);
        m_arcDir = 0;
        c3ptc_getCurveInfo(nullptr, nullptr, &m_arcDir, nullptr);
        break;
    default:
        return 0;
    }
    m_startAzimuth = azm(&m_centre, &m_arcStart);
    m_endAzimuth = azm(&m_centre, &m_arcEnd);
    // With direction 1 the azimuth grows from start to end, with -1 it shrinks; adding 360 carries
    // the sweep across north. From 350 to 22 with direction 1 it is 382 - 350 = 32 degrees. Equal
    // azimuths count as a full turn.
    if (m_arcDir == 1)
        m_sweep = (m_endAzimuth <= m_startAzimuth ? m_endAzimuth + 360 : m_endAzimuth) - m_startAzimuth;
    else if (m_arcDir == -1)
        m_sweep = (m_startAzimuth <= m_endAzimuth ? m_startAzimuth + 360 : m_startAzimuth) - m_endAzimuth;
    else
        m_sweep = 0;
    // Rounding up leaves a shorter last piece: 32 degrees in steps of 6 give 5.33, hence 6 pieces.
    // A sweep of 0 or a result that is not finite gives one straight piece.
    const double pieces = std::ceil(m_sweep * (1 / step));
    return std::isfinite(pieces) ? std::max(int(pieces), 1) : 1;
}

// Advances one leg and returns the node the next leg starts from, or null when the walk ends. The
// last leg still sets count although null is returned, so callers add count before they test the
// node.
const SegmentPnt* CFeatureDB::CountLegPieces(const SegmentPnt* node, double step, int& count) {
    count = 0;
    if (!node || !node->next) return nullptr;
    const SegmentPnt* next = node->next;
    if (joinsNext(node->nodeType) && joinsNext(next->nodeType)) {
        count = 1;
        return next->next ? next : nullptr;
    }
    // An arc leg takes three nodes: a start, the arc node and an end, with both ends standing on
    // the line. Any other sequence ends the walk with a count of 0.
    const SegmentPnt* end = next->next;
    if (!joinsNext(node->nodeType) || !SegmentPnt::IsArcNode(next->nodeType) || !end ||
        !joinsNext(end->nodeType))
        return nullptr;
    count = GetArcPieceCount(next, step);
    return end->next ? end : nullptr;
}

void CFeatureDB::GetArcVertex(const SegmentPnt* middle, int index, double step, double& x, double& y,
                              double& z) {
    // Repeating the count refreshes the arc members for this node, whichever arc was measured
    // before. Index 0 is the first vertex after the start. The end node is not produced here, so
    // for the last piece x, y and z stay as passed in.
    const int pieces = GetArcPieceCount(middle, step);
    if (pieces <= 0 || index >= pieces - 1) return;
    double a = 0;
    if (m_arcDir == 1) {
        a = m_startAzimuth + (index + 1) * step;
        // Brings the azimuth back into one turn: from 350 with direction 1, index 1 and a step of
        // 6 it is 362, which becomes 2.
        if (a >= 360) a -= 360;
    } else if (m_arcDir == -1) {
        a = m_startAzimuth - (index + 1) * step;
        if (a < 0) a += 360;
    }
    const double r = std::hypot(m_arcStart.east - m_centre.east, m_arcStart.north - m_centre.north);
    // Azimuths run clockwise from north, so east takes the sine and north the cosine.
    x = m_centre.east + r * std::sin(a * angles::kCogoRadiansPerDegree);
    y = m_centre.north + r * std::cos(a * angles::kCogoRadiansPerDegree);
    // The elevation rises evenly with the angle: at index 1 on a sweep of 32 degrees it has
    // covered 12/32 of the difference. Two pieces or more imply a sweep above 0, so the division
    // is sound.
    z = m_arcStart.elev + (m_arcEnd.elev - m_arcStart.elev) * ((index + 1) * step / m_sweep);
}

int CFeatureDB::gatherVertices(const SegmentPnt* first, Vertices& out) {
    // One for the first node, plus one vertex per piece. Nodes A, arc, B, C with 6 pieces in the
    // arc give 1 + 6 + 1 = 8: A, five vertices on the arc, B and C.
    int capacity = 1;
    for (const SegmentPnt* node = first; node;) {
        int count = 0;
        node = CountLegPieces(node, kStepDegrees, count);
        capacity += count;
    }
    auto add = [&](double x, double y, double z) {
        // The legs counted above limit the vertices. If the count stopped early at an unsupported
        // sequence of nodes, later nodes exceed the limit and the function returns 0, with the
        // vertices gathered so far left in out.
        if (int(out.x.size()) >= capacity) return false;
        out.x.push_back(x);
        out.y.push_back(y);
        out.z.push_back(z);
        return true;
    };
    for (const SegmentPnt* node = first; node; node = node->next) {
        if (!SegmentPnt::IsArcNode(node->nodeType)) {
            if (!add(node->pnt.east, node->pnt.north, node->pnt.elev)) return 0;
            continue;
        }
        const int pieces = GetArcPieceCount(node, kStepDegrees);
        // The arc node itself, a centre or a point on the curve, is not added as a vertex. Only
        // the inner vertices are added here; the arc's ends come from their own turns in the outer
        // loop.
        for (int j = 0; j + 1 < pieces; ++j) {
            double x = 0, y = 0, z = 0;
            GetArcVertex(node, j, kStepDegrees, x, y, z);
            if (!add(x, y, z)) return 0;
        }
    }
    return 1;
}

// --- Export -----------------------------------------------------------------------------------

// The folder "Shapefile Export" beside the table's file, and the table file's base name in it.
std::string CFeatureDB::outputBase(const CString& tablePath) const {
    const int slash = tablePath.ReverseFind(L'\\');
    const CString folder = slash < 0 ? CString(L"\\") : tablePath.Left(slash + 1);
    CString name = slash < 0 ? tablePath : tablePath.Mid(slash + 1);
    // The extension is sought only after the folder has been split off, so a dot in a folder's
    // name cuts nothing. "\Jobs\Site.dbf" leads to "\Jobs\Shapefile Export\Site".
    const int dot = name.ReverseFind(L'.');
    if (dot >= 0) name = name.Left(dot);
    const CString device = folder + L"Shapefile Export\\" + name;
    const auto host = DeviceRoot::ToHost(device.GetString());
    // An empty result means the path has no host counterpart; exportTable turns it into a failed
    // table.
    if (!host) return std::string();
    std::error_code ec;
    // The error code is not read here: if the folder cannot be made, creating the files in it
    // fails and ShapeFiles::ok() tells.
    std::filesystem::create_directories(host->parent_path(), ec);
    return host->string();
}

// The run without a message (the points') begins the report that the run with one (the figures')
// shows, so that the completion message tells what both left out.
int CFeatureDB::ExportShapefiles(int shapeType, int message) {
    if (shapeType != FeatureTable::kPoint && shapeType != FeatureTable::kLine) return 0;
    CWaitCursor wait;
    // A points run clears the lists and a figures run with message 1 adds to them. If that report
    // has already been shown, a further run with message 1 starts empty as well.
    if (message != 1 || m_reportShown) {
        m_failed.clear();
        m_unwritten.clear();
    }
    m_reportShown = false;
    std::list<FeatureTable>& tables = Tables(shapeType == FeatureTable::kPoint ? kPoints : kFigures);
    // The project's own points or figures join the run as a temporary last entry. It has no
    // attributes, by which exportOne tells it from the attribute tables, and it must still be last
    // when pop_back removes it.
    FeatureTable own;
    own.m_name = shapeType == FeatureTable::kPoint ? kPointsName : kFiguresName;
    own.m_shapeType = (unsigned char)shapeType;
    tables.push_back(std::move(own));
    for (FeatureTable& table : tables)
        if (!exportOne(table, shapeType)) m_failed.push_back(table.m_name);
    tables.pop_back();
    if (message == 1) tellReport();
    // A 1 means that the run took place, not that every table was written; the failures are in
    // m_failed.
    return 1;
}

void CFeatureDB::tellReport() {
    m_reportShown = true;
    CString text = CLoadStr(kExportDone, L"The shapefiles were written to the folder \"Shapefile Export\".");
    if (!m_failed.empty())
        text += L"\r\n\r\n" + formatted(CLoadStr(kExportFailed, L"These could not be written: %s"),
                                        joined(m_failed, m_failed.size()).GetString());
    if (!m_unwritten.empty())
        text += L"\r\n\r\n" + formatted(CLoadStr(kPointsNotWritten), int(m_unwritten.size()),
                                        joined(m_unwritten, kNamedPoints).GetString());
    CFeatureServices::Current().Tell(CLoadStr(kExportTitle, L"Shapefile export"), text,
                                     L"shape_file_export.htm");
}

// One table of the run; 0 when its shapefile could not be written whole.
int CFeatureDB::exportOne(FeatureTable& table, int shapeType) {
    CFeatureServices& project = CFeatureServices::Current();
    const bool own = !table.m_attribs;
    const bool points = shapeType == FeatureTable::kPoint;
    const CString pointTable = project.GetPointTablePath();
    // The last four characters are the extension, so "Site.dbf" leads to "Site_figures.dbf".
    const CString figureTable = pointTable.Left(pointTable.GetLength() - 4) + L"_figures.dbf";
    CFiguresBase* figures = project.GetFigures(own && !points ? 1 : 0);
    m_codebase->errFieldName = 0;
    Data4 data;
    bool opened = false;
    if (own) {
        if (pointTable.IsEmpty()) return 1;
        // A table the engine already holds open under its alias is used as it is. Only one opened
        // here sets opened, and only that one is closed at the end, so other users keep theirs.
        data = m_codebase->data(points ? "Alias" : "_FigureTable_");
        if (!data.isValid()) {
            opened = data.open(*m_codebase, ToAnsi(points ? pointTable : figureTable).c_str()) == r4success;
            if (!opened || !data.isValid()) return 0;
        }
    } else {
        // An attribute table that does not open is passed over without being reported as failed.
        if (!OpenTable(table, nullptr)) return 1;
        data = table.m_data;
    }
    Field4 key;
    int result = 1;
    // A table without its key field, or a project with nothing to draw, produces no files and
    // counts as a success. For points the record count decides, for figures the project's figure
    // list.
    const bool hasKey = key.init(data, points ? "NAME" : "FIG_NUM") == 0 && key.isValid();
    const bool any = points ? data.recCount() > 0 : figures && figures->GetFirstFigure();
    if (hasKey && any) {
        ExportTarget target{
            table, data, outputBase(own ? (points ? pointTable : figureTable) : TablePath(table)), figures};
        result = exportTable(target, shapeType);
    }
    if (opened) data.close();
    if (!own) {
        // Packing works on the open table, so it has to come before the close, and after the
        // export has finished walking the records.
        PackDeleted(table);
        CloseTable(table);
    }
    m_codebase->errFieldName = 1;
    return result;
}

int CFeatureDB::exportTable(ExportTarget& target, int shapeType) {
    const bool own = !target.table.m_attribs;
    if (target.base.empty()) return 0;
    if (shapeType == FeatureTable::kPoint)
        return own || target.table.m_shapeType == FeatureTable::kPoint ? exportPointTable(target) : 1;
    if (!own && target.table.m_shapeType != FeatureTable::kLine) return 1;
    if (target.table.m_name == kFiguresName) return exportAllFigures(target);
    return exportFigureTable(target);
}

int CFeatureDB::exportPointTable(ExportTarget& target) {
    const bool pointMode = target.table.m_name == kPointsName;
    ShapeFiles out(target.base, SHPT_POINTZ);
    if (!out.ok()) return 0;
    std::vector<Column> columns;
    if (!addColumns(target.data, out, pointMode, columns)) return 0;
    CCgPointDB* pointTable = CFeatureServices::Current().GetPointTable();
    // From here to DBIndexOpen the loop must be left by break, not by return, or the point table
    // would stay without its index. The checks that return early therefore stand above this line.
    if (pointTable) pointTable->DBIndexClose();
    const RecordPoints points(target.data, !target.table.m_attribs);
    Pnt point;
    int result = 1;
    for (int rc = target.data.top(); rc == r4success && !target.data.eof(); rc = target.data.skip(1)) {
        // A record marked deleted stays in the file until the table is packed, so it has to be
        // passed over here.
        if (target.data.deleted()) continue;
        if (!points.Find(point)) {
            // A record whose point is missing is reported by key and table but does not fail the
            // table; a shape or value that cannot be written does, and ends the loop.
            m_unwritten.push_back(points.Key() + L" (" + target.table.m_name + L")");
            continue;
        }
        const int shape = out.write(SHPT_POINTZ, {point.east}, {point.north}, {point.elev});
        if (shape < 0 || !writeValues(target.data, out, shape, columns)) {
            result = 0;
            break;
        }
    }
    if (pointTable) pointTable->DBIndexOpen(1);
    return result;
}

int CFeatureDB::exportAllFigures(ExportTarget& target) {
    ShapeFiles out(target.base, SHPT_ARCZ);
    // The order of these two calls fixes the column numbers used below: 0 for FIG_NUM and 1 for
    // CODE.
    if (!out.ok() || out.api->AddField(out.dbf, "FIG_NUM", FTInteger, 16, 0) < 0 ||
        out.api->AddField(out.dbf, "CODE", FTString, 32, 0) < 0)
        return 0;
    int result = 1;
    for (FigInfo* figure = target.figures ? target.figures->GetFirstFigure() : nullptr; figure;
         figure = figure->next) {
        // A figure without nodes has no vertices to write and is left out without counting as a
        // failure.
        if (!figure->firstNode) continue;
        Vertices v;
        if (!gatherVertices(figure->firstNode, v)) result = 0;
        const int shape = out.write(SHPT_ARCZ, v.x, v.y, v.z);
        if (shape < 0) continue;
        if (!out.api->WriteIntegerAttribute(out.dbf, shape, 0, figure->figNum) ||
            !out.api->WriteStringAttribute(out.dbf, shape, 1, ToAnsi(figureCode(*figure)).c_str()))
            result = 0;
        if (!result) break;
    }
    return result;
}

int CFeatureDB::exportFigureTable(ExportTarget& target) {
    ShapeFiles out(target.base, SHPT_ARCZ);
    if (!out.ok()) return 0;
    std::vector<Column> columns;
    if (!addColumns(target.data, out, false, columns)) return 0;
    // The figure number is taken from the table's first field, by position and not by name.
    Field4 key(target.data, 1);
    for (int rc = target.data.top(); rc == r4success && !target.data.eof(); rc = target.data.skip(1)) {
        if (target.data.deleted()) continue;
        FigInfo* figure = findFigure(target.figures, key.getInt());
        if (!figure || !figure->firstNode) continue;
        Vertices v;
        const int gathered = gatherVertices(figure->firstNode, v);
        const int shape = out.write(SHPT_ARCZ, v.x, v.y, v.z);
        // The gathered test comes last, so a figure cut short still gets its shape and values
        // before the table is given up. Returning directly is enough here: the destructor of out
        // closes the files.
        if (shape < 0 || !writeValues(target.data, out, shape, columns) || !gathered) return 0;
    }
    return 1;
}
