/*
 * Builds and empties the design collections, sets up their graphics segments, finds points and
 * alignments in them and saves the whole as LandXML. lowInit makes the collections and runs again
 * whenever the contents are dropped, so references handed out earlier are stale afterwards.
 * CreateSegments stores a segment key in the document and in its collections, and CacheUnload
 * takes that tree down by the document's key. A save goes from SaveFile through the units and the
 * include switches to toXml, which writes the root tag, then the collections in a fixed order,
 * then the HeXML block.
 */
#include "program/projectmodel/LXDocQV.h"

#include "program/projectmodel/DXFCollectionQV.h"

#include "outside/plgraphics/Graphics.h"
#include "platform/framework/CWinApp.h"
#include "platform/kits/CProgressWnd.h"
#include "platform/system/Files.h"
#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCModel.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/AlignmentsCollectionQV.h"
#include "program/projectmodel/CHexPointCollection.h"
#include "program/projectmodel/CHexSurvey.h"
#include "program/projectmodel/CProjectAppServices.h"
#include "program/projectmodel/CgPointsCollectionQV.h"
#include "program/projectmodel/FiguresCollectionQV.h"
#include "program/projectmodel/GradeModelCollectionQV.h"
#include "program/projectmodel/ParcelsCollectionQV.h"
#include "program/projectmodel/PlanFeaturesCollectionQV.h"
#include "program/projectmodel/ProjectServices.h"
#include "program/projectmodel/SurfacesCollectionQV.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/appbase/CHiDpi.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CQVBaseDoc.h"
#include "shared-library/computation/CSurveyUtilityBase.h"
#include "shared-library/model/Application.h"
#include "shared-library/model/ApplicationCollection.h"
#include "shared-library/model/AttributeWriter.h"
#include "shared-library/model/FStream.h"
#include "shared-library/model/Imperial.h"
#include "shared-library/model/Metric.h"
#include "shared-library/model/ProjectCollection.h"
#include "shared-library/model/RoadwaysCollection.h"
#include "shared-library/model/Units.h"
#include "shared-library/model/UnitsCollection.h"

#include <ctime>
#include <string>

#include "Version.h"

namespace {
// The file is LandXML 1.2 whatever version a file read into the document had: its elements are
// in that namespace, and the reader takes files in either namespace or none.
constexpr const wchar_t* kXmlDeclaration = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
// Written twice: as the default namespace of the root, and bound to the landxml prefix inside the
// HeXML block, where the default namespace is another one.
constexpr const wchar_t* kLandXmlNamespace = L"http://www.landxml.org/schema/LandXML-1.2";
constexpr const wchar_t* kLandXmlVersion = L"1.2";
constexpr const wchar_t* kSchemaInstance = L"http://www.w3.org/2001/XMLSchema-instance";
// The attribute holds pairs, a namespace and then the place of its schema, parted by a blank. The
// first half must stay equal to kLandXmlNamespace.
constexpr const wchar_t* kSchemaLocation =
    L"http://www.landxml.org/schema/LandXML-1.2 http://www.landxml.org/schema/LandXML-1.2/LandXML-1.2.xsd";
constexpr const wchar_t* kHeXmlNamespace = L"http://xml.hexagon.com/schema/HeXML-1.5";
constexpr const wchar_t* kHeXmlSchemaLocation =
    L"http://xml.hexagon.com/schema/HeXML-1.5 http://xml.hexagon.com/schema/HeXML-1.5.xsd";
constexpr UINT kTextWritingLandXml = 27917;
// The progress window's positions: the start, ten collections, survey, figures, HeXML block.
constexpr int kWriteSteps = 14;
// These are compared with what GetUnitLenBase returns. Metres also stand in when there is no
// application object to ask.
constexpr int kBaseMetres = 1;
constexpr int kBaseFeet = 2;
constexpr int kBaseUsSurveyFeet = 4;
// Unit words by the enumerations' values.
constexpr int kHectare = 1, kMeter = 3, kCubicMeter = 1, kMmHg = 3, kDecimalDegrees = 3;
// The same number means different things by kind of unit: 1 is the hectare as an area, the cubic
// metre as a volume and the foot as a length. Each constant fits only the setter of its own kind.
constexpr int kSquareFoot = 2, kFoot = 1, kUsSurveyFoot = 2, kCubicYard = 5, kInHg = 2;

// The segment of one collection: its attributes, and its key and flags in the collection.
struct CollectionSegment {
    const char* name;
    Object* collection;
    DWORD flags;
};

// Metric and Imperial share these setter names, so one template fills both. Angles and directions
// are in decimal degrees either way. The caller gets a bare pointer and has to hand it to a units
// record.
template <class Units> Units* unitsOf(int area, int linear, int volume, int pressure) {
    auto* units = new Units();
    units->setAreaUnit(area);
    units->setLinearUnit(linear);
    units->setVolumeUnit(volume);
    units->setPressureUnit(pressure);
    units->setAngularUnit(kDecimalDegrees);
    units->setDirectionUnit(kDecimalDegrees);
    return units;
}

// Null without an application object or an open project document, so callers must allow for that.
CgPoints* projectPointGroup() {
    CQVBaseApp* app = CQVBaseApp::Current();
    CQVBaseDoc* doc = app ? app->GetProjDoc_Base() : nullptr;
    return doc ? doc->DBFPointsBase() : nullptr;
}

void tellNotWritten(const CString& path) {
    CString text;
    text.Format(L"The file %s could not be written. An earlier file of that name is unchanged.",
                path.GetString());
    CProjectPromptServices::Current().ShowMessage(CLoadStr(kTextWritingLandXml), text);
}
} // namespace

// A virtual call in a constructor runs the version of the class under construction, so the
// collections are made here and not by the base constructor, which can't reach this override.
LXDocQV::LXDocQV() {
    setLoadFlag(kLoadNDC | kCached);
    lowInit();
}

// The collections were built with this document as parent, so they go while the base part still
// exists. The destructor has to stay in this file: the header only declares the collection
// classes, and unique_ptr needs the full types to delete them.
LXDocQV::~LXDocQV() {
    deleteMembers();
}

// Each assignment deletes the collection held before, if there is one. The application record is
// merely forgotten, since the application collection owns it.
void LXDocQV::lowInit() {
    LXDoc::lowInit();
    alignments_ = std::make_unique<AlignmentsCollectionQV>(this);
    gradeModels_ = std::make_unique<GradeModelCollectionQV>(this);
    surfaces_ = std::make_unique<SurfacesCollectionQV>(this);
    planFeatures_ = std::make_unique<PlanFeaturesCollectionQV>(this);
    parcels_ = std::make_unique<ParcelsCollectionQV>(this);
    pointGroups_ = std::make_unique<CgPointsCollectionQV>(this);
    survey_ = std::make_unique<CHexSurvey>(this);
    hexPoints_ = std::make_unique<CHexPointCollection>(this);
    figures_ = std::make_unique<FiguresCollectionQV>(this);
    application_ = nullptr;
}

// Leaves the pointers null, while the getters dereference them unchecked. Unless the document
// itself is going away, lowInit must follow.
void LXDocQV::deleteMembers() {
    alignments_.reset();
    gradeModels_.reset();
    surfaces_.reset();
    planFeatures_.reset();
    parcels_.reset();
    pointGroups_.reset();
    survey_.reset();
    hexPoints_.reset();
    figures_.reset();
    application_ = nullptr;
}

void LXDocQV::DeleteInternals() {
    deleteMembers();
    LXDoc::DeleteInternals();
    // A document keeps answering after its contents went.
    lowInit();
}

void LXDocQV::CacheUnload() {
    // Key 0 means that no tree was built. The contents go first, then the segment itself; setting
    // the key back to 0 makes a second call skip this block.
    if (getNDCkey() != 0) {
        plg::OpenSegmentByKey(getNDCkey());
        plg::FlushContents(".", "everything");
        plg::CloseSegment();
        plg::DeleteByKey(getNDCkey());
        setNDCkey(0);
        resetNDC();
    }
    // The old collections still carry keys of the segments just deleted; the new ones start
    // without them.
    lowInit();
}

CgPoint* LXDocQV::ResolvePntRef(const CString& id) {
    CgPoint* point = nullptr;
    // The project's points come as the base type, which the cast narrows to the one with a point
    // map. A null group gives a null cast, and the search goes straight to the design groups.
    if (auto* own = dynamic_cast<CgPointsQV*>(projectPointGroup()))
        if (own->GetPointMap().Lookup(id, point, CgPointCollectionQV::kByIdSettings)) return point;
    // ForEach can't be left early, so the test on point keeps the first hit and makes the
    // remaining groups do nothing.
    pointGroups_->ForEach([&](const CString&, CgPointsQV* group) {
        if (!point) group->GetPointMap().Lookup(id, point, CgPointCollectionQV::kByIdSettings);
    });
    return point;
}

// With the same alignment name in two groups, the group visited first wins; later groups are still
// visited but no longer searched.
AlignmentQV* LXDocQV::FindAlignment(const CString& name) const {
    AlignmentQV* found = nullptr;
    alignments_->ForEach([&](const CString&, Alignments* group) {
        if (!found) found = group->alignments().Lookup(name);
    });
    return found;
}

// Surfaces, grade models, point groups, roadways and figures are not passed to the visitor. The
// pointers remain the property of their groups.
void LXDocQV::ForEachDrawable(const std::function<void(Object*)>& visit) const {
    alignments_->ForEach([&](const CString&, Alignments* group) {
        for (const auto& [name, alignment] : group->alignments().Items())
            visit(alignment);
    });
    parcels_->ForEach([&](const CString&, ParcelsQV* group) {
        group->GetParcels().ForEach([&](const CString&, ParcelQV* parcel) { visit(parcel); });
    });
    planFeatures_->ForEach([&](const CString&, PlanFeaturesQV* group) {
        group->GetFeatures().ForEach([&](const CString&, PlanFeatureQV* feature) { visit(feature); });
    });
}

int LXDocQV::CheckAlignments() {
    // Cleared by the first group whatever it holds: when that group is empty, no alignment is
    // updated, even if the second group has some.
    bool first = true;
    alignments_->ForEach([&](const CString&, Alignments* group) {
        if (!first) return;
        first = false;
        for (const auto& [name, alignment] : group->alignments().Items())
            alignment->UpdateGeometry(1);
    });
    return 1;
}

// Adds a record only to a document without units, so units read from a file stay as they are.
int LXDocQV::EnsureUnits() {
    UnitsCollection* collection = units();
    if (collection->GetUnitsCount() > 0) return int(collection->GetUnitsCount());
    CQVBaseApp* app = CQVBaseApp::Current();
    CSurveyUtilityBase* utility = app ? app->UtilBase() : nullptr;
    const int base = utility ? CSurveyUtilityBase::GetUnitLenBase(utility->GetUnitLen(0)) : kBaseMetres;
    // At most one of the three tests matches. Base 4 gives an Imperial set with square feet, US
    // survey feet and cubic yards; a base of 3 matches none, so 3 is returned and the document
    // stays without units. A nonzero result alone therefore doesn't prove that a record exists.
    Object* kind = nullptr;
    if (base == kBaseMetres) kind = unitsOf<Metric>(kHectare, kMeter, kCubicMeter, kMmHg);
    if (base == kBaseFeet) kind = unitsOf<Imperial>(kSquareFoot, kFoot, kCubicYard, kInHg);
    if (base == kBaseUsSurveyFeet) kind = unitsOf<Imperial>(kSquareFoot, kUsSurveyFoot, kCubicYard, kInHg);
    if (!kind) return base;
    auto* record = new Units(collection);
    // The unit set hangs under its record and the record under the collection, so the parents lead
    // from the set up to the document.
    kind->setParent(record);
    record->setSelectedUnits(kind);
    return collection->AddUnits(record);
}

// Does nothing until CreateSegments has made the program's own record. All six values are reset
// but four are set again, so the description and the time stamp are left without a value.
void LXDocQV::FillApplication() {
    if (!application_) return;
    application_->resetValue_Name();
    application_->resetValue_Version();
    application_->resetValue_Desc();
    application_->resetValue_Manufacturer();
    application_->resetValue_ManufacturerURL();
    application_->resetValue_TimeStamp();
    application_->setName(L"Quovale");
    application_->setManufacturer(L"Pellarin Software, Inc.");
    application_->setManufacturerURL(L"www.pellarin.com");
    // The blank and the macro are joined as adjacent literals at compile time, so
    // PL_VERSION_PRODUCT must be a string literal; a variable would not compile here.
    application_->setVersion(CString(L" " PL_VERSION_PRODUCT));
}

void LXDocQV::CreateSegments(int layer, int background) {
    // application_ is pointed at a record nowhere else. If the collection already holds one, for
    // instance from a file that was read, nothing is added and that record keeps its values. This
    // comes before the test for a map model, so the record is made without one too.
    if (application().GetCount() == 0) {
        application_ = new Application();
        application_->setParent(&application());
        application().AddTail(application_);
        FillApplication();
    }
    NDCModel* model = CMapServices::Current().GetMapModel();
    if (!model) return;
    // A background document joins a model that is already in use, so clearing it and setting its
    // selectability and visibility are left to the foreground document.
    if (!background) {
        model->Flush();
        model->Reset();
    }
    plg::OpenSegmentByKey(model->GetModelKey());
    if (!background) {
        plg::SetSelectability("geometry=on");
        plg::SetVisibility("on");
    }
    // A negative layer counts as 0: layers -1 and 0 both give "lxdoc0", layer 3 gives "lxdoc3".
    // The key kept here is the one CacheUnload deletes by.
    const std::string name = "lxdoc" + std::to_string(layer < 0 ? 0 : layer);
    setNDCkey(plg::OpenSegment(name));
    if (!background) {
        CQVBaseApp* app = CQVBaseApp::Current();
        CHiDpi* dpi = app ? app->GetHiDpi() : nullptr;
        plg::SetMarkerSize(float(dpi ? dpi->ScaleY(0.5) : 0.5));
        plg::StyleSegment("?style library/mapfont");
        plg::SetColorByIndex("text", model->ForegroundIndex());
    }
    const DWORD lines = kLinesVisible, edges = kEdgesVisible, faces = kFacesVisible;
    const DWORD markers = kMarkersVisible, text = kTextVisible;
    // Opens a sub-segment and returns the step that closes it. The styles set between the two
    // calls land in that segment, so done() has to run before the next open, or the next segment
    // would nest inside this one. The returned step copies its values because the parameters are
    // gone by the time it runs.
    auto open = [&](const char* segment, Object* collection, DWORD flags) {
        const plg::Key key = plg::OpenSegment(segment);
        return [=] {
            plg::CloseSegment();
            // Without a collection the segment still exists with its styles, but nobody keeps its
            // key.
            if (!collection) return;
            collection->setNDCkey(key);
            // The new flags are added to those the collection already has, so earlier load states
            // survive.
            collection->setLoadFlag(int(collection->loadAny() | kLoadedNDC | flags));
            collection->setVisible();
        };
    };
    {
        auto done = open("CgPoints Collection", pointGroups_.get(), faces | text | lines | markers);
        plg::SetMarkerSymbol("+");
        done();
    }
    {
        auto done = open("Surface Collection", surfaces_.get(), lines | edges | faces);
        plg::SetColorByIndex("lines", 1);
        plg::SetColorByIndex("edges", 8);
        plg::SetColorByIndex("faces", 62);
        plg::SetUserOptions("qstin=on");
        // No pick takes a surface; its contours and faces would hide the points and figures over it.
        plg::SetSelectability("off");
        done();
    }
    {
        auto done = open("Alignment Collection", alignments_.get(), edges | lines);
        plg::SetMarkerSymbol("x");
        plg::SetTextAlignment("<v");
        plg::SetColorByIndex("edges,lines,faces,markers", model->ForegroundIndex());
        done();
    }
    {
        auto done = open("Parcel Collections", parcels_.get(), lines | edges | markers);
        plg::SetColorByIndex("edges,lines,faces", 68);
        done();
    }
    // Both get the same colours. With flags of 0 they are marked as having a segment, but no kind
    // of geometry is marked visible by this call.
    for (auto [segment, collection] :
         {std::pair<const char*, Object*>{"GradeModel Collection", gradeModels_.get()},
          {"Roadway Collection", &roadways()}}) {
        auto done = open(segment, collection, 0);
        plg::SetColorByIndex("lines", 92);
        plg::SetColorByIndex("edges", 92);
        plg::SetColorByIndex("markers", 3);
        done();
    }
    if (!background) {
        // The project document's drawing layers keep their own collection.
        auto done = open("DXF layers", CDxfDocumentServices::Current().GetDXFCollection(), 0);
        plg::SetTextFont("name = tahoma, size = 1oru");
        plg::SetMarkerSymbol("+");
        plg::SetTextAlignment("<v");
        // Opening and closing at once leaves an empty segment "0" under the drawing layers.
        plg::OpenSegment("0");
        plg::CloseSegment();
        done();
    }
    {
        figures_->setType(kFigures);
        auto done = open("Figure Collections", figures_.get(), lines);
        done();
    }
    // The first call closes the "lxdoc" segment, the second the model's segment opened by key.
    // Opens and closes must balance, or later drawing would go into the wrong segment.
    plg::CloseSegment();
    plg::CloseSegment();
    setNDC();
}

void LXDocQV::writeRootTag(FStream& stream) const {
    using namespace AttributeWriter;
    // Writing is const, but the moment of the save is also stored in the document, so its date and
    // time change with every write.
    auto* self = const_cast<LXDocQV*>(this);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Ten characters for the date and eight for the time, each with its terminator, fit in 16.
    wchar_t date[16], time[16];
    std::wcsftime(date, 16, L"%Y-%m-%d", &local);
    std::wcsftime(time, 16, L"%H:%M:%S", &local);
    self->setDate(date);
    self->setTime(time);
    stream.write(kXmlDeclaration);
    stream.write(L"<LandXML");
    writeText(stream, L"xmlns", kLandXmlNamespace);
    writeText(stream, L"xmlns:xsi", kSchemaInstance);
    writeText(stream, L"xsi:schemaLocation", kSchemaLocation);
    writeText(stream, L"date", getDate());
    writeText(stream, L"time", getTime());
    writeText(stream, L"version", kLandXmlVersion);
    // Optional attributes appear only if the document has a value for them, so a file read without
    // them is not given invented ones.
    if (hasValue_Language()) writeText(stream, L"language", getLanguage());
    if (hasValue_ReadOnly()) writeText(stream, L"readOnly", getReadOnly() ? L"true" : L"false");
    if (hasValue_LandXMLId()) writeInteger(stream, L"LandXMLId", getLandXMLId());
    if (hasValue_Crc()) writeInteger(stream, L"crc", getCrc());
    stream.write(L">");
}

// Any reference from an earlier GetHexSurvey or NewHexSurvey dangles after this call.
CHexSurvey& LXDocQV::NewHexSurvey() {
    survey_ = std::make_unique<CHexSurvey>(this);
    return *survey_;
}

void LXDocQV::WriteHeXML(FStream& stream) const {
    if (!survey_) return;
    using namespace AttributeWriter;
    stream.write(L"<HexagonLandXML");
    writeText(stream, L"xmlns", kHeXmlNamespace);
    // The xsi prefix is declared on the LandXML root, not here, so this block is well-formed only
    // inside that root.
    writeText(stream, L"xsi:schemaLocation", kHeXmlSchemaLocation);
    writeText(stream, L"xmlns:landxml", kLandXmlNamespace);
    stream.write(L">");
    survey_->WriteHeXML(stream);
    stream.write(L"</HexagonLandXML>");
}

void LXDocQV::toXml(FStream& stream) const {
    {
        // The inner block ends the progress window's life before the closing tag is written.
        CProgressWnd progress(AfxGetMainWnd(), CLoadStr(kTextWritingLandXml));
        progress.ShowCancelButton(TRUE);
        progress.SetRange(0, kWriteSteps, 1);
        progress.StepIt();
        writeContents(stream, progress);
    }
    stream.write(L"</LandXML>");
}

void LXDocQV::writeContents(FStream& stream, CProgressWnd& progress) const {
    writeRootTag(stream);
    // The step is taken even when a collection is left out, so the bar reaches its end in each
    // save. One step in toXml, ten calls before the survey, then the survey, the figures and the
    // HeXML block make the 14 of kWriteSteps; another call here needs that number raised.
    auto write = [&](Include which, const Object* collection) {
        if (collection && m_include[which]) collection->toXml(stream);
        progress.StepIt();
    };
    write(kIncUnits, units());
    write(kIncProject, &project());
    write(kIncApplication, &application());
    write(kIncPointGroups, pointGroups_.get());
    // These points belong to the project document, not to this one; without an open project the
    // null is skipped.
    write(kIncProjectPoints, projectPointGroup());
    write(kIncAlignments, alignments_.get());
    write(kIncGradeModels, gradeModels_.get());
    write(kIncParcels, parcels_.get());
    write(kIncPlanFeatures, planFeatures_.get());
    // Roadways share the surfaces' position.
    if (m_include[kIncRoadways]) roadways().toXml(stream);
    write(kIncSurfaces, surfaces_.get());
    // Asked once, so that the survey and its HeXML block are written together or not at all. No
    // include switch governs them.
    const bool survey = survey_ && survey_->HasScans();
    if (survey) survey_->toXml(stream);
    progress.StepIt();
    write(kIncFigures, figures_.get());
    if (survey) WriteHeXML(stream);
    progress.StepIt();
}

void LXDocQV::setSaveIncludes(int alignments, int projectPoints, int figures, int pointGroups,
                              int gradeModels, int parcels) {
    // The project and application parts go into every save. The switch for units is not touched
    // here and keeps the value it had.
    SetInclude(kIncProject, 1);
    SetInclude(kIncApplication, 1);
    SetInclude(kIncPointGroups, pointGroups);
    SetInclude(kIncProjectPoints, projectPoints);
    SetInclude(kIncAlignments, alignments);
    SetInclude(kIncGradeModels, gradeModels);
    SetInclude(kIncParcels, parcels);
    SetInclude(kIncFigures, figures);
    // A save of the design data writes back all of it that was read, so the file loses nothing.
    const int design = alignments || pointGroups || gradeModels || parcels;
    // Project points and figures don't count as design data: a save with only the figures flag set
    // gives 0 here and leaves out plan features, surfaces and roadways.
    SetInclude(kIncPlanFeatures, design);
    SetInclude(kIncSurfaces, design);
    SetInclude(kIncRoadways, design);
}

int LXDocQV::SaveFile(const CString& fileName, int alignments, int projectPoints, int figures,
                      int pointGroups, int gradeModels, int parcels) {
    CString path = fileName;
    bool isNew = false;
    if (path.IsEmpty()) {
        CProjectAppServices& project = CProjectAppServices::Current();
        // Without a file name and without an open project there is nowhere to write: 0 is returned
        // and no message is shown.
        if (!project.IsProjectOpen()) return 0;
        path = project.GetUserXmlPath();
        // Asked before the stream is opened on the path, since afterwards the file might exist
        // because of this very save.
        isNew = GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES;
    }
    FillApplication();
    FStream stream(path);
    // The added record stays in the document after the save, so a later save finds it and adds no
    // second one.
    EnsureUnits();
    setSaveIncludes(alignments, projectPoints, figures, pointGroups, gradeModels, parcels);
    toXml(stream);
    // toXml reports nothing, so the result of Close is the one sign that the file was written.
    if (!stream.Close()) {
        tellNotWritten(path);
        return 0;
    }
    // Comes after the successful Close, so a failed save registers no layer. A file saved under a
    // given name is not registered, because isNew is set only for the project's own path.
    if (isNew) CLayerServices::Current().RegisterProjectLandXML(path);
    return 1;
}
