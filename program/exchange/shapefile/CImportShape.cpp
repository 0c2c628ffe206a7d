/*
 * Reads a shapefile's main file record by record and stores its vertices as project points, joined
 * into figures for lines and polygons. Import checks the header, lets the user pick an attribute
 * field, loads that field's values, and then runs the record loop with immediate flushing switched
 * off. Each record passes from storeRecord to storePart to storeVertex, carrying one Shape with
 * the record's text and feature. The members hold the state of a single run: the last id used, the
 * counters and the progress position. A failure returns 0 up through the whole chain, while points
 * already stored stay.
 */
#include "program/exchange/shapefile/CImportShape.h"

#include "outside/pldatabase/ShapelibApi.h"
#include "platform/kits/CProgressWnd.h"
#include "platform/system/DeviceRoot.h"
#include "program/exchange/shapefile/CImportShapeDlg.h"
#include "program/exchange/shapefile/DbfCodePage.h"
#include "program/points/CFigureServices.h"
#include "program/points/CFigures.h"
#include "program/points/CStorePointServices.h"
#include "program/projectmodel/AutomapCollectionQV.h"
#include "program/projectmodel/CProjectAppServices.h"
#include "program/projectmodel/CProjectPointStore.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/projectmodel/ProjectServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FigInfo.h"

#include <memory>

namespace {

constexpr int kDescriptionLength = 65;
constexpr int kFeatureDescriptionLength = 50;
constexpr std::uint64_t kProgressStep = 1000;
constexpr double kNoElevation = -99999999.0;

// Lets unique_ptr close the table on each way out of readAttributes; unique_ptr does not call it
// for a null table, so a failed open needs no extra handling.
struct DbfCloser {
    const ShapelibApi* shapelib;
    void operator()(DBFInfo* table) const { shapelib->Close(table); }
};
using DbfTable = std::unique_ptr<DBFInfo, DbfCloser>;

struct TypeName {
    int code;
    const wchar_t* name;
    bool imported;
};
// Types with imported false are still listed so that Import can refuse them by name, while a code
// absent from the table makes the file count as no shapefile.
constexpr TypeName kTypes[] = {
    {1, L"POINT", true},        {3, L"POLYLINE", true},     {5, L"POLYGON", true},
    {8, L"MULTIPOINT", true},   {11, L"POINTZ", true},      {13, L"POLYLINEZ", true},
    {15, L"POLYGONZ", true},    {18, L"MULTIPOINTZ", true}, {21, L"POINTM", false},
    {23, L"POLYLINEM", false},  {25, L"POLYGONM", false},   {28, L"MULTIPOINTM", false},
    {31, L"MULTIPATCH", false},
};

// The pointer leads into the constant table, so it stays valid and callers do not own it.
const TypeName* findType(int code) {
    for (const auto& type : kTypes)
        if (type.code == code) return &type;
    return nullptr;
}

bool isLine(int type) {
    return type == 3 || type == 13 || type == 5 || type == 15;
}

bool isPolygon(int type) {
    return type == 5 || type == 15;
}

bool isMultipoint(int type) {
    return type == 8 || type == 18;
}

// The comparison is exact and includes z, so a ring whose ends agree in x and y but differ in z
// does not count as closed by a repeated point.
bool samePosition(const ShapeMainFile::Vertex& a, const ShapeMainFile::Vertex& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The attribute table beside the main file: its name up to and including the last ".", then "dbf".
std::string tablePath(const std::filesystem::path& shp) {
    // "/data/plots.shp" gives "/data/plots.dbf". In "/data.v2/plots" the last dot lies before the
    // last slash and belongs to the folder, so a dot is appended instead: "/data.v2/plots.dbf".
    std::string path = shp.string();
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        path += '.';
    else
        path.resize(dot + 1);
    return path + "dbf";
}

// The list keeps the table's field order, because the index chosen from it is later used as the
// table's own field index.
std::vector<CShapeDBFRecordInfo> readFields(const ShapelibApi& shapelib, DBFHandle table) {
    std::vector<CShapeDBFRecordInfo> fields;
    const int count = shapelib.GetFieldCount(table);
    for (int i = 0; i < count; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0, decimals = 0;
        shapelib.GetFieldInfo(table, i, name, &width, &decimals);
        CShapeDBFRecordInfo field;
        field.name = CString(name);
        field.type = CString(wchar_t(shapelib.GetNativeFieldType(table, i)));
        field.length = std::uint8_t(width);
        fields.push_back(field);
    }
    return fields;
}

} // namespace

CString CImportShape::GetShapeTypeName(int code) {
    const TypeName* type = findType(code);
    return type ? CString(type->name) : CString(L"NULL SHAPE");
}

// Returns 0 both for a listed type that is refused, such as 21, and for an unknown code, so it
// cannot tell the two apart; Import calls findType first for that.
int CImportShape::IsImportedType(int code) {
    const TypeName* type = findType(code);
    return type && type->imported ? 1 : 0;
}

// The result is 0 in each case, so a caller can report and leave in one statement. A text with a
// placeholder needs a non-empty argument, since without one it is copied unformatted.
int CImportShape::fail(UINT text, CString* error, const CString& argument) {
    if (!error) return 0;
    if (argument.IsEmpty())
        *error = CLoadStr(text);
    else
        error->Format(CLoadStr(text).GetString(), argument.GetString());
    return 0;
}

int CImportShape::ChooseField(const std::vector<CShapeDBFRecordInfo>& fields, const CString& typeName) {
    CImportShapeDlg dialog;
    dialog.SetFields(fields, typeName);
    if (dialog.DoModal() != IDOK) return kChoiceCancelled;
    return dialog.GetChoice();
}

int CImportShape::Import(const CString& path, CString* result, CString* error, CProgressWnd* progress) {
    // The run's state is cleared first, so that a second import with the same object does not
    // inherit attribute values, counters or the last id from the one before.
    header_ = ShapeMainFile::Header();
    values_.clear();
    shownPosition_ = 0;
    shapes_ = vertices_ = codesCreated_ = 0;
    lastId_.Empty();
    file_ = ShapeMainFile();
    const auto host = DeviceRoot::ToHost(path.GetString());
    if (!host || !file_.Open(*host)) return fail(kTextCannotOpen, error);
    if (progress) {
        progress->SetPos(0);
        // The range counts bytes of the file and is capped at INT32_MAX because the window takes
        // an int; showProgress caps the position in the same way.
        progress->SetRange(0, int(std::min<std::uint64_t>(file_.GetSize(), INT32_MAX)));
        progress->SetText(CLoadStr(kTextProgress));
    }
    // Reading the header also moves the file to its first record, so it has to come before
    // importRecords.
    if (!file_.ReadHeader(header_) || header_.fileCode != ShapeMainFile::kFileCode ||
        header_.version != ShapeMainFile::kVersion || !findType(header_.shapeType))
        return fail(kTextNotShapefile, error);
    const CString typeName = GetShapeTypeName(header_.shapeType);
    if (!IsImportedType(header_.shapeType)) return fail(kTextTypeRefused, error, typeName);
    // Only a cancelled choice, -1, stops the import. With a missing or unreadable table the result
    // is 0, values_ stays empty and the shapes are imported without descriptions.
    if (readAttributes(*host, typeName) < 0) return fail(kTextChoiceCancelled, error);

    CProjectAppServices& project = CProjectAppServices::Current();
    store_ = project.GetPoints();
    // setFlushing and storeVertex use the store and its point group without testing them, so both
    // are checked here before any use.
    if (!store_ || !store_->GetPointGroup()) return fail(kTextShapeFailed, error);
    figures_ = CFigureServices::Current().GetFigures();
    // New codes join the project's automap collection, as the code lists' do, and the file is
    // written once after them all.
    automap_ = CFigureServices::Current().GetAutomapCollection();
    library_ = CFigureServices::Current().GetFeatureLibrary();
    setFlushing(0);
    int cancelled = 0;
    const int imported = importRecords(progress, cancelled);
    // Runs after success, cancellation and failure alike, because importRecords reports all three
    // through its result; an early return above this line would leave immediate flushing off.
    setFlushing(1);
    // Not tied to success: points kept from a broken or cancelled run may already use the new
    // codes.
    if (codesCreated_ && automap_) automap_->Save();
    CFeatureCodeServices::Current().RedrawFigures();
    if (!imported) return fail(kTextShapeFailed, error);
    if (result) {
        const CString note = cancelled ? CString(CLoadStr(kTextImportCancelled)) : CString();
        result->Format(CLoadStr(kTextSummary).GetString(), note.GetString(), shapes_, typeName.GetString(),
                       vertices_);
    }
    return 1;
}

int CImportShape::readAttributes(const std::filesystem::path& shp, const CString& typeName) {
    const ShapelibApi* shapelib = Shapelib();
    if (!shapelib) return 0;
    DbfTable table(shapelib->Open(tablePath(shp).c_str(), "rb"), DbfCloser{shapelib});
    if (!table) return 0;
    // The user is asked before any value is read, so a cancelled choice costs no pass over the
    // table.
    const int field = ChooseField(readFields(*shapelib, table.get()), typeName);
    if (field == kChoiceCancelled) return -1;
    // kNoField ends here as a normal result with values_ empty; the field count guards against an
    // index that an override of ChooseField might give.
    if (field < 0 || field >= shapelib->GetFieldCount(table.get())) return 1;
    DbfCodePage decoder(shapelib->GetCodePage(table.get()));
    const int records = shapelib->GetRecordCount(table.get());
    values_.reserve(std::size_t(records));
    for (int record = 0; record < records; ++record) {
        // A null value becomes an empty text and still takes its place in values_, because the
        // position in that list is the record's index in the main file.
        const char* value = shapelib->ReadStringAttribute(table.get(), record, field);
        CString text = decoder.Decode(value ? value : "");
        text.Trim();
        values_.push_back(text);
    }
    return 1;
}

void CImportShape::setFlushing(int on) {
    store_->GetPointGroup()->SetFlushImmediate(on);
    if (figures_) figures_->dbSetFlushImmediate(on);
}

// Updates only after more than kProgressStep bytes since the last update, so small records do not
// each repaint the window and pump messages. With 28-byte point records that is every 36th record,
// at 1008 bytes.
void CImportShape::showProgress(CProgressWnd* progress) {
    if (!progress || file_.GetPosition() - shownPosition_ <= kProgressStep) return;
    shownPosition_ = file_.GetPosition();
    progress->SetPos(int(std::min<std::uint64_t>(shownPosition_, INT32_MAX)));
    progress->PeekAndPump();
}

// Every record of the main file in turn; the record's place in the file is its attribute row,
// so records without a shape do not shift the descriptions of the later ones.
int CImportShape::importRecords(CProgressWnd* progress, int& cancelled) {
    ShapeMainFile::Record record;
    for (int index = 0;; ++index) {
        showProgress(progress);
        if (progress && progress->Cancelled()) {
            // Cancelling counts as a finished run: the result stays 1 and the flag only adds a
            // note to the summary.
            cancelled = 1;
            return 1;
        }
        const ShapeMainFile::ReadResult read = file_.Next(record);
        if (read == ShapeMainFile::kEnd) return 1;
        if (read == ShapeMainFile::kBroken || !storeRecord(record, index)) return 0;
    }
}

// Called once per record, so all parts of a shape share one text and one feature. The feature
// stays null when the text is empty, holds a comma or a quote, or gets no automap entry; the text
// is still used as description.
CImportShape::Shape CImportShape::prepareShape(int recordIndex) {
    Shape shape;
    // The table may have fewer rows than the main file has records, or no values may have been
    // loaded; such a record gets an empty text.
    if (recordIndex < int(values_.size())) shape.text = values_[std::size_t(recordIndex)];
    if (shape.text.IsEmpty() || shape.text.FindOneOf(L",\"") >= 0) return shape;
    int created = 0;
    AutomapObjectQV* entry =
        automap_ && library_ ? automap_->GetOrAdd(shape.text, *library_, &created) : nullptr;
    if (!entry || !entry->getFeature()) return shape;
    // Only a new entry is filled from its feature; an entry that existed before keeps its own
    // settings.
    if (created) entry->LoadFromFeature();
    // Used as a flag that at least one code was created, not as a count.
    codesCreated_ |= created;
    shape.feature = entry->getFeature();
    // The description is written for existing features too, cut to kFeatureDescriptionLength
    // characters.
    shape.feature->description = shape.text.Left(kFeatureDescriptionLength);
    return shape;
}

int CImportShape::storeRecord(const ShapeMainFile::Record& record, int recordIndex) {
    // A null shape is passed over without being counted, but the caller's index has already moved
    // on, which keeps later attribute rows in step.
    if (record.contentWords <= 0 || !IsImportedType(record.type)) return 1;
    ++shapes_;
    // A shape of an imported type without points is counted but creates neither points nor a
    // feature code.
    if (record.parts.empty()) return 1;
    const Shape shape = prepareShape(recordIndex);
    for (const auto& part : record.parts)
        if (!storePart(part, shape, isPolygon(record.type) ? 1 : 0)) return 0;
    return 1;
}

// A part of a line or polygon is one figure; a polygon ring's repeated first point is not stored.
int CImportShape::storePart(const std::vector<ShapeMainFile::Vertex>& vertices, const Shape& shape,
                            int polygon) {
    // Counts the vertices as the file has them: a square ring with 5 vertices adds 5 here, though
    // only 4 points are stored when the last repeats the first.
    vertices_ += int(vertices.size());
    std::size_t count = vertices.size();
    if (polygon && count > 1 && samePosition(vertices.front(), vertices.back())) --count;
    // Starts as null for each part, so a part does not continue the figure of the one before;
    // storeVertex then updates it with each point.
    FigInfo* figure = nullptr;
    FigInfo** joined = isLine(header_.shapeType) ? &figure : nullptr;
    for (std::size_t i = 0; i < count; ++i)
        if (!storeVertex(vertices[i], shape, joined)) return 0;
    if (polygon && figure && figures_) {
        figure->desc = shape.text;
        // Closing the figure supplies the last side, for which the repeated vertex was dropped.
        figures_->CloseFigure(figure);
    }
    return 1;
}

int CImportShape::storeVertex(const ShapeMainFile::Vertex& vertex, const Shape& shape, FigInfo** figure) {
    const bool withZ = header_.shapeType == 11 || header_.shapeType == 13 || header_.shapeType == 15 ||
                       header_.shapeType == 18;
    // The types with z use the vertex's own value. Of the rest, multipoints of type 8 get
    // kNoElevation, and types 1, 3 and 5 get 0.
    const double elevation = withZ ? vertex.z : isMultipoint(header_.shapeType) ? kNoElevation : 0.0;
    Pnt point(vertex.x, vertex.y, elevation);
    point.desc = shape.text.Left(kDescriptionLength);
    CPointIdServices& ids = CPointIdServices::Current();
    // After the first vertex the next id advances from the one just stored, as the measuring
    // bar's does, without walking the table from its first id again.
    const CString id = lastId_.IsEmpty() ? ids.GetNextPointId(*store_) : store_->GetNextFreeId(lastId_);
    if (id.IsEmpty() || point.SetIdTxt(id, nullptr) != 1) return 0;
    if (store_->StorePoint(&point, {.updateSurface = 0}) != 1) return 0;
    // Set only after the store succeeded, so the next id is sought from a point that is really in
    // the table.
    lastId_ = point.GetIdTxt();
    ids.SetNextPointId(lastId_);
    // Points and multipoints pass a null figure and are finished once stored; the same holds when
    // the project has no figures.
    if (!figure || !figures_) return 1;
    FeatureControl* feature =
        shape.feature ? shape.feature : CStorePointServices::Current().GetCurrentFeature();
    *figure = figures_->AddPoint(point, CFigures::kStraight, feature, *figure, 0);
    return 1;
}
