// The xBase engine over any table and index file: the first byte picks how the table is opened
// (by the engine alone with its production index, as the project's point table, or as its
// figure table), the next two give the length of the table's bytes (little-endian); the rest is
// the index file's text.
#include "fuzz/FuzzFolder.h"
#include "outside/pldatabase/Codebase.h"
#include "shared-library/model/CCgPointDB.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/FigureDB.h"
#include "shared-library/model/SegmentRec.h"

#include <algorithm>

namespace {

// Every field of every record, in each order the index gives.
void readTable(Code4& session, const std::string& path) {
    Data4 table;
    if (table.open(session, path.c_str()) != r4success) return;
    for (int more = table.top() == r4success; more; more = table.skip(1) == r4success)
        for (short i = 1; i <= table.numFields(); ++i) {
            Field4 field(table, i);
            field.str();
            field.getDouble();
            double number = 0.0;
            field.readDouble(number);
            if (field.type() == 'W') field.getUnicode();
        }
    table.reindex();
    table.seek("1");
    table.bottom();
    table.close();
}

void readPoints(Code4& session) {
    CCgPointDB points(&session);
    int version = 0;
    CString error;
    if (!points.DBOpen(L"\\t.dbf", &version, &error)) {
        if (version == 1) points.DBUpgrade(L"\\t.dbf");
        return;
    }
    CgPoint point;
    for (int more = points.RecFirst(); more; more = points.RecNext())
        points.RecGet(&point);
    points.RecFind(L"1", nullptr);
    if (points.RelateCreate())
        for (long row = 1; points.RelateGoto(row); ++row)
            for (short f = 1; f <= points.RelateFieldCount(); ++f)
                points.RelateFieldData(f);
    points.DBClose();
}

void readFigures(Code4& session) {
    FigureDB figures(&session);
    int version = 0;
    if (!figures.DBOpen(L"\\t.dbf", &version)) {
        if (version == 1) figures.DBUpgrade(L"\\t.dbf");
        return;
    }
    SegmentRec record;
    for (int more = figures.RecFirst(); more; more = figures.RecNext())
        figures.RecGet(&record);
    figures.RecFind(1, 1);
    figures.DBClose();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const FuzzFolder& folder = FuzzFolder::Get();
    const size_t tableLength = std::min(size - 3, size_t(data[1] | (data[2] << 8)));
    folder.Empty(); // backups an upgrade left
    const auto table = folder.Write("t.dbf", data + 3, tableLength);
    folder.Write("t.cdx", data + 3 + tableLength, size - 3 - tableLength);

    Code4 session;
    session.errOpen = 0;
    switch (data[0] % 3) {
    case 0:
        readTable(session, table.string());
        break;
    case 1:
        readPoints(session);
        break;
    default:
        readFigures(session);
        break;
    }
    session.closeAll();
    return 0;
}
