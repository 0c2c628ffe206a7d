// The shapefile export of the project's points and figures and of every attribute table.
#include "program/exchange/CFeatureDB.h"

#include "outside/pldatabase/Code4.h"
#include "outside/pldatabase/Field4.h"
#include "platform/framework/WaitCursor.h"
#include "platform/system/DeviceRoot.h"
#include "platform/system/WideText.h"
#include "program/exchange/CFeatureServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/c3ptc.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/stacalc.h"
#include "shared-library/model/CCgPointDB.h"
#include "shared-library/model/CFiguresBase.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

#include <shapefil.h>

#include <cmath>
#include <cstring>
#include <filesystem>

namespace {

template <class... A> CString formatted(const CString& format, const A&... args) {
    return CString(FormatText(std::wstring_view(format.GetString()), args...).c_str());
}

// Vertex counting and vertex making must use the same step, since the count limits how many
// vertices are taken. A 90 degree arc gives 15 pieces.
constexpr double kStepDegrees = 6.0;
constexpr const wchar_t* kPointsName = L"CgPoints";
constexpr const wchar_t* kFiguresName = L"Figures";
constexpr UINT kExportTitle = 21898;
constexpr UINT kExportDone = 21899;
constexpr UINT kExportFailed = 21934;

// True for the node types that are vertices themselves; an arc's middle node is not one, it only
// shapes the leg between its neighbours.
bool joinsNext(short type) {
    return type == SegmentPnt::kStraight || type == SegmentPnt::kSmooth;
}

// The files shapelib writes and closes again whatever happens.
struct ShapeFiles {
    // Either handle may come back null, so ok() has to be asked before anything is written.
    ShapeFiles(const std::string& base, int shapeType) {
        shp = SHPCreate(base.c_str(), shapeType);
        dbf = DBFCreate(base.c_str());
    }
    ~ShapeFiles() {
        if (shp) SHPClose(shp);
        if (dbf) DBFClose(dbf);
    }
    bool ok() const { return shp && dbf; }
    // The new shape's index, or -1.
    int write(int type, const std::vector<double>& x, const std::vector<double>& y,
              const std::vector<double>& z) {
        // The count is taken from x alone; y and z must be at least as long. Shapelib copies the
        // coordinates into the object, which is destroyed below once written.
        SHPObject* shape = SHPCreateSimpleObject(type, int(x.size()), x.data(), y.data(), z.data());
        if (!shape) return -1;
        SHPComputeExtents(shape);
        // Index -1 tells shapelib to append a new shape, and the number it returns is also used as
        // the record number in the DBF file.
        const int index = SHPWriteObject(shp, -1, shape);
        SHPDestroyObject(shape);
        return index;
    }
    SHPHandle shp = nullptr;
    DBFHandle dbf = nullptr;
};

// One column from a field of the table: its number in the table and its shapelib type.
struct Column {
    // Counted from 1, as the table numbers its fields. The shapelib column is not stored: it is
    // the entry's position in the vector.
    int field;
    DBFFieldType type;
};

// The columns of the table's fields (point-table fields of the project's own left out in point
// mode); false when a field has a type a shapefile cannot carry.
bool addColumns(Data4& data, DBFHandle dbf, bool pointMode, std::vector<Column>& columns) {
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
            type = field.decimals() > 0 ? FTDouble : FTInteger;
            break;
        // Skipped without failing, so the table is still exported, just without this column; a
        // type handled by the default case, such as a date, fails the whole table.
        case 'W':
            continue;
        default:
            return false;
        }
        if (DBFAddField(dbf, field.name(), type, int(field.len()), field.decimals()) < 0) return false;
        // Added in step with DBFAddField, so skipped fields leave no gap and writeValues can use
        // the vector index as the column number.
        columns.push_back({j, type});
    }
    return true;
}

bool writeValues(Data4& data, DBFHandle dbf, int shape, const std::vector<Column>& columns) {
    for (size_t c = 0; c < columns.size(); ++c) {
        Field4 field(data, columns[c].field);
        const int col = int(c);
        int ok = 0;
        switch (columns[c].type) {
        case FTDouble:
            ok = DBFWriteDoubleAttribute(dbf, shape, col, field.getDouble());
            break;
        case FTInteger:
            ok = DBFWriteIntegerAttribute(dbf, shape, col, field.getInt());
            break;
        case FTLogical: {
            // Built with the field's length because the record buffer has no terminator after each
            // field.
            std::string text(field.ptr(), field.len());
            CFeatureDB::TrimSpace(text);
            // A blank logical field is written as '?', the DBF mark for a value not set, rather
            // than as false.
            ok = DBFWriteLogicalAttribute(dbf, shape, col, text.empty() ? '?' : text[0]);
            break;
        }
        default: {
            std::string text(field.ptr(), field.len());
            CFeatureDB::TrimSpace(text);
            ok = DBFWriteStringAttribute(dbf, shape, col, text.c_str());
            break;
        }
        }
        if (!ok) return false;
    }
    return true;
}

FigInfo* findFigure(CFiguresBase* figures, int number) {
    for (FigInfo* f = figures ? figures->GetFirstFigure() : nullptr; f; f = f->next)
        if (f->figNum == number) return f;
    return nullptr;
}

CString figureCode(const FigInfo& figure) {
    // A figure linked to a feature takes the feature's code; otherwise its own description stands
    // in.
    return figure.feature ? figure.feature->code : figure.desc;
}

} // namespace

int CFeatureDB::IsPointTableField(const char* name) {
    static const char* const kNames[] = {"DESC",      "NORTH",   "EAST",       "ELEVATION", "STATE",
                                         "PNTREF",    "PNTGEO",  "DTMATTRIB",  "ROLE",      "ID",
                                         "SURVORDER", "PNTSURV", "ZONENUMBER", "SURVHORD",  "SURVVORD"};
    // The comparison is exact, capitals included; a null name matches nothing and gives 0.
    for (const char* n : kNames)
        if (name && std::strcmp(name, n) == 0) return 1;
    return 0;
}

void CFeatureDB::TrimSpace(std::string& text) {
    const char* blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    // For "  A1 " the first non-blank is at 2 and the last at 3, so 3 - 2 + 1 = 2 characters are
    // kept.
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// --- Arcs -------------------------------------------------------------------------------------

int CFeatureDB::GetArcPieceCount(const SegmentPnt* middle, double step) {
    // An arc needs a node on each side for its start and end. The 0 given here means no arc, while
    // a real arc gives at least 1.
    if (!middle || !middle->prev || !middle->next || step <= 0) return 0;
    // Start, end, centre, direction and sweep are left in members, where GetArcVertex reads them;
    // each call overwrites those of the arc before.
    m_arcStart = middle->prev->pnt;
    m_arcEnd = middle->next->pnt;
    switch (middle->nodeType) {
    case SegmentPnt::kArcCentreShort:
    case SegmentPnt::kArcCentreLong:
        m_centre = middle->pnt;
        stacalc_initWithPnts(1, middle->nodeType == SegmentPnt::kArcCentreLong ? 1 : 0, 0, &m_arcStart,
                             nullptr, &m_centre, nullptr, &m_arcEnd);
        m_arcDir = stacalc_getDir();
        break;
    case SegmentPnt::kPointOnArc:
        tsc3ptc_calc3PntCurve(0, &m_arcStart, &middle->pnt, &m_arcEnd, &m_centre);
        m_arcDir = 0;
        c3ptc_getCurveInfo(nullptr, nullptr, &m_arcDir, nullptr);
        break;
    default:
        return 0;
    }
    m_startAzimuth = azm(&m_centre, &m_arcStart);
    m_endAzimuth = azm(&m_centre, &m_arcEnd);
    // The sweep is made positive in the direction of travel. With direction 1, from 350 to 20
    // degrees gives 380 - 350 = 30; with direction -1, from 20 to 350 gives the same 30. Equal
    // azimuths count as a full circle of 360.
    if (m_arcDir == 1)
        m_sweep = (m_endAzimuth <= m_startAzimuth ? m_endAzimuth + 360 : m_endAzimuth) - m_startAzimuth;
    else if (m_arcDir == -1)
        m_sweep = (m_startAzimuth <= m_endAzimuth ? m_startAzimuth + 360 : m_startAzimuth) - m_endAzimuth;
    else
        m_sweep = 0;
    const double pieces = std::ceil(m_sweep * (1 / step));
    // A sweep of 30 at step 6 gives 5 pieces, one of 32 gives 6 with a shorter last one. A sweep
    // of 0 still gives one piece, and a result that is not finite must not reach the int
    // conversion.
    return std::isfinite(pieces) ? std::max(int(pieces), 1) : 1;
}

const SegmentPnt* CFeatureDB::CountLegPieces(const SegmentPnt* node, double step, int& count) {
    // Counts the pieces of the leg that starts at the node and gives the node where the next leg
    // starts. Null ends the walk, either at the end of the figure or, with count 0, at a sequence
    // of nodes that forms no known leg.
    count = 0;
    if (!node || !node->next) return nullptr;
    const SegmentPnt* next = node->next;
    if (joinsNext(node->nodeType) && joinsNext(next->nodeType)) {
        count = 1;
        // A node without a successor starts no leg, so the walk ends here with this leg already
        // counted.
        return next->next ? next : nullptr;
    }
    const SegmentPnt* end = next->next;
    // An arc leg spans three nodes: a vertex, the arc's middle node and another vertex. Two arc
    // nodes in a row, or an arc at the figure's end, do not qualify.
    if (!joinsNext(node->nodeType) || !SegmentPnt::IsArcNode(next->nodeType) || !end ||
        !joinsNext(end->nodeType))
        return nullptr;
    count = GetArcPieceCount(next, step);
    return end->next ? end : nullptr;
}

void CFeatureDB::GetArcVertex(const SegmentPnt* middle, int index, double step, double& x, double& y,
                              double& z) {
    // Called for its side effect as well as its count: it sets the centre, azimuths and sweep used
    // below for this very arc.
    const int pieces = GetArcPieceCount(middle, step);
    // Only the vertices between the pieces are given. The arc's end is the next node's own vertex,
    // so for the last index x, y and z stay as the caller set them.
    if (pieces <= 0 || index >= pieces - 1) return;
    double a = 0;
    if (m_arcDir == 1) {
        // Index 0 is one step past the start, since the start node already has its vertex. From
        // 350 at step 6, index 1 gives 362, brought back to 2.
        a = m_startAzimuth + (index + 1) * step;
        if (a >= 360) a -= 360;
    } else if (m_arcDir == -1) {
        a = m_startAzimuth - (index + 1) * step;
        if (a < 0) a += 360;
    }
    const double r = std::hypot(m_arcStart.east - m_centre.east, m_arcStart.north - m_centre.north);
    // Azimuths run clockwise from north, so east takes the sine and north the cosine.
    x = m_centre.east + r * std::sin(a * DEG_TO_RAD);
    y = m_centre.north + r * std::cos(a * DEG_TO_RAD);
    // Height changes evenly with the angle travelled: at step 6 on a sweep of 30, index 0 has a
    // fifth of the difference in elevation.
    z = m_arcStart.elev + (m_arcEnd.elev - m_arcStart.elev) * ((index + 1) * step / m_sweep);
}

int CFeatureDB::gatherVertices(const SegmentPnt* first, Vertices& out) {
    // Starts at 1 because a line of n pieces has n + 1 vertices. A straight leg followed by an arc
    // of 5 pieces gives 1 + 1 + 5 = 7: three nodes and four vertices on the arc.
    int capacity = 1;
    for (const SegmentPnt* node = first; node;) {
        int count = 0;
        node = CountLegPieces(node, kStepDegrees, count);
        capacity += count;
    }
    // Refuses a vertex beyond the counted capacity. If the counting walk stopped early at nodes it
    // could not follow, the figure runs into this limit and the result is 0, with the vertices
    // gathered so far left in out.
    auto add = [&](double x, double y, double z) {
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
        // One vertex fewer than pieces, matching the indexes GetArcVertex answers; an arc of one
        // piece adds none and becomes a straight line.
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
std::string CFeatureDB::outputBase(const std::string& tablePath) const {
    const size_t slash = tablePath.find_last_of('\\');
    const std::string folder =
        slash == std::string::npos ? std::string("\\") : tablePath.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? tablePath : tablePath.substr(slash + 1);
    // "\Jobs\Site.dbf" becomes "\Jobs\Shapefile Export\Site"; a name without a dot is kept whole.
    name = name.substr(0, name.find_last_of('.'));
    const CString device = CString::FromUtf8(folder + "Shapefile Export\\" + name);
    const auto host = DeviceRoot::ToHost(device.GetString());
    // The empty text makes exportTable give 0, so the table is listed as failed.
    if (!host) return std::string();
    std::error_code ec;
    std::filesystem::create_directories(host->parent_path(), ec);
    return host->string();
}

int CFeatureDB::ExportShapefiles(int shapeType, int message) {
    if (shapeType != FeatureTable::kPoint && shapeType != FeatureTable::kLine) return 0;
    CWaitCursor wait;
    std::list<FeatureTable>& tables = Tables(shapeType == FeatureTable::kPoint ? kPoints : kFigures);
    // The project's own points or figures have no attribute table, so a temporary entry joins the
    // list and runs through the same loop. It must still be the last entry when pop_back removes
    // it.
    FeatureTable own;
    own.m_name = shapeType == FeatureTable::kPoint ? kPointsName : kFiguresName;
    own.m_shapeType = (unsigned char)shapeType;
    tables.push_back(std::move(own));
    m_failed.clear();
    // A table that fails is noted and the run goes on with the next. The return value stays 1, so
    // failures show only in m_failed and in the message.
    for (FeatureTable& table : tables)
        if (!exportOne(table, shapeType)) m_failed.push_back(table.m_name);
    tables.pop_back();
    if (message != 1) return 1;
    CString text = CLoadStr(kExportDone, L"The shapefiles were written to the folder \"Shapefile Export\".");
    if (!m_failed.empty()) {
        CString names;
        for (const CString& name : m_failed)
            names += (names.IsEmpty() ? L"" : L", ") + name;
        text += L"\r\n\r\n" +
                formatted(CLoadStr(kExportFailed, L"These could not be written: %s"), names.GetString());
    }
    CFeatureServices::Current().Tell(CLoadStr(kExportTitle, L"Shapefile export"), text,
                                     L"shape_file_export.htm");
    return 1;
}

// One table of the run; 0 when its shapefile could not be written whole.
int CFeatureDB::exportOne(FeatureTable& table, int shapeType) {
    CFeatureServices& project = CFeatureServices::Current();
    const bool own = !table.m_attribs;
    const bool points = shapeType == FeatureTable::kPoint;
    const CString pointTable = project.GetPointTablePath();
    // Cuts the four characters of the extension: "Site.dbf" gives "Site_figures.dbf".
    const CString figureTable = pointTable.Left(pointTable.GetLength() - 4) + L"_figures.dbf";
    CFiguresBase* figures = project.GetFigures(own && !points ? 1 : 0);
    m_codebase->errFieldName = 0;
    Data4 data;
    bool opened = false;
    if (own) {
        if (pointTable.IsEmpty()) return 1;
        // A table already open under this alias is used as it is; opened then stays false, so the
        // close below leaves it to whoever opened it.
        data = m_codebase->data(points ? "Alias" : "_FigureTable_");
        if (!data.isValid()) {
            opened = data.open(*m_codebase, ToAnsi(points ? pointTable : figureTable).c_str()) == r4success;
            if (!opened || !data.isValid()) return 0;
        }
    } else {
        if (!OpenTable(table, nullptr)) return 1;
        data = table.m_data;
    }
    Field4 key;
    int result = 1;
    // A table without its key column, or with nothing to export, is passed over with result 1 and
    // does not count as failed.
    const bool hasKey = key.init(data, points ? "NAME" : "FIG_NUM") == 0 && key.isValid();
    const bool any = points ? data.recCount() > 0 : figures && figures->GetFirstFigure();
    if (hasKey && any) {
        ExportTarget target{table, data,
                            outputBase(ToAnsi(own ? (points ? pointTable : figureTable) : TablePath(table))),
                            figures};
        result = exportTable(target, shapeType);
    }
    if (opened) data.close();
    if (!own) {
        PackDeleted(table);
        CloseTable(table);
    }
    m_codebase->errFieldName = 1;
    return result;
}

int CFeatureDB::exportTable(ExportTarget& target, int shapeType) {
    const bool own = !target.table.m_attribs;
    if (target.base.empty()) return 0;
    // Attribute tables of another shape type are skipped as a success, since they do not belong to
    // this run.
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
    if (!addColumns(target.data, out.dbf, pointMode, columns)) return 0;
    CFeatureServices& project = CFeatureServices::Current();
    CCgPointDB* pointTable = project.GetPointTable();
    // Closed for the walk over the table and reopened after the loop. This is why a failure inside
    // the loop breaks instead of returning: a return would leave the index closed.
    if (pointTable) pointTable->DBIndexClose();
    Field4 key(target.data, "NAME");
    int result = 1;
    for (int rc = target.data.top(); rc == r4success && !target.data.eof(); rc = target.data.skip(1)) {
        if (target.data.deleted()) continue;
        std::string name(key.ptr(), key.len());
        TrimSpace(name);
        Pnt point;
        // The table holds the name in code page 1252, so it is converted before the lookup. A row
        // whose point is not found is left out without failing the export.
        if (!project.FindPoint(CString(pl::sys::FromCp1252(name).c_str()), point)) continue;
        const int shape = out.write(SHPT_POINTZ, {point.east}, {point.north}, {point.elev});
        // The row's values go to the record with the shape's index. Skipped rows write neither,
        // which keeps shapes and records paired.
        if (shape < 0 || !writeValues(target.data, out.dbf, shape, columns)) {
            result = 0;
            break;
        }
    }
    if (pointTable) pointTable->DBIndexOpen(1);
    return result;
}

int CFeatureDB::exportAllFigures(ExportTarget& target) {
    ShapeFiles out(target.base, SHPT_ARCZ);
    if (!out.ok() || DBFAddField(out.dbf, "FIG_NUM", FTInteger, 16, 0) < 0 ||
        DBFAddField(out.dbf, "CODE", FTString, 32, 0) < 0)
        return 0;
    int result = 1;
    for (FigInfo* figure = target.figures ? target.figures->GetFirstFigure() : nullptr; figure;
         figure = figure->next) {
        if (!figure->firstNode) continue;
        Vertices v;
        // A figure that could not be gathered whole is still written with the vertices it has; the
        // check at the end of the loop then stops the export.
        if (!gatherVertices(figure->firstNode, v)) result = 0;
        const int shape = out.write(SHPT_ARCZ, v.x, v.y, v.z);
        if (shape < 0) continue;
        if (!DBFWriteIntegerAttribute(out.dbf, shape, 0, figure->figNum) ||
            !DBFWriteStringAttribute(out.dbf, shape, 1, ToAnsi(figureCode(*figure)).c_str()))
            result = 0;
        if (!result) break;
    }
    return result;
}

int CFeatureDB::exportFigureTable(ExportTarget& target) {
    ShapeFiles out(target.base, SHPT_ARCZ);
    if (!out.ok()) return 0;
    std::vector<Column> columns;
    if (!addColumns(target.data, out.dbf, false, columns)) return 0;
    Field4 key(target.data, 1);
    for (int rc = target.data.top(); rc == r4success && !target.data.eof(); rc = target.data.skip(1)) {
        if (target.data.deleted()) continue;
        FigInfo* figure = findFigure(target.figures, key.getInt());
        // A row whose figure no longer exists or has no nodes is passed over and is no failure.
        if (!figure || !figure->firstNode) continue;
        Vertices v;
        const int gathered = gatherVertices(figure->firstNode, v);
        const int shape = out.write(SHPT_ARCZ, v.x, v.y, v.z);
        // Returning from inside the loop is fine here, because the destructor of out closes both
        // files and no index was closed beforehand. The gather result is tested last, so a partial
        // figure still gets its shape and record.
        if (shape < 0 || !writeValues(target.data, out.dbf, shape, columns) || !gathered) return 0;
    }
    return 1;
}
