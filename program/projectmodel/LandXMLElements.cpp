// What each element of a LandXML file does to the document: which object receives the tag, where
// a new object is attached and under which key, and what completes it at its end tag.
#include "program/projectmodel/LandXML.h"

#include "platform/kits/CProgressWnd.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/Alignments.h"
#include "program/projectmodel/AlignmentsCollectionQV.h"
#include "program/projectmodel/CHexPoint.h"
#include "program/projectmodel/CHexPointCollection.h"
#include "program/projectmodel/CgPointsCollectionQV.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/projectmodel/ChainCollectionQV.h"
#include "program/projectmodel/ChainQV.h"
#include "program/projectmodel/CoordGeomCollectionQV.h"
#include "program/projectmodel/CoordGeomQV.h"
#include "program/projectmodel/CrossSectQV.h"
#include "program/projectmodel/CrossSectSurfQV.h"
#include "program/projectmodel/CrossSectsQV.h"
#include "program/projectmodel/CurveQV.h"
#include "program/projectmodel/GradeModelCollectionQV.h"
#include "program/projectmodel/GradeSurfaceQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/projectmodel/LineQV.h"
#include "program/projectmodel/ParcelQV.h"
#include "program/projectmodel/ParcelsCollectionQV.h"
#include "program/projectmodel/ParcelsQV.h"
#include "program/projectmodel/PlanFeaturesCollectionQV.h"
#include "program/projectmodel/PlanFeaturesQV.h"
#include "program/projectmodel/ProfAlignQV.h"
#include "program/projectmodel/Profile.h"
#include "program/projectmodel/SourceDataQV.h"
#include "program/projectmodel/SpiralQV.h"
#include "program/projectmodel/SurfaceQV.h"
#include "program/projectmodel/SurfacesCollectionQV.h"
#include "program/projectmodel/SurfacesQV.h"
#include "program/projectmodel/ZonesQV.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/Application.h"
#include "shared-library/model/Center.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/CircCurve.h"
#include "shared-library/model/Definition.h"
#include "shared-library/model/End.h"
#include "shared-library/model/FCollection.h"
#include "shared-library/model/Faces.h"
#include "shared-library/model/Imperial.h"
#include "shared-library/model/LXF.h"
#include "shared-library/model/LXP.h"
#include "shared-library/model/LXPnts.h"
#include "shared-library/model/Metric.h"
#include "shared-library/model/POI.h"
#include "shared-library/model/PVI.h"
#include "shared-library/model/ParaCurve.h"
#include "shared-library/model/PntList2D.h"
#include "shared-library/model/ProfSurf.h"
#include "shared-library/model/Roadway.h"
#include "shared-library/model/Roadways.h"
#include "shared-library/model/RoadwaysCollection.h"
#include "shared-library/model/StaEquation.h"
#include "shared-library/model/StaEquationCollection.h"
#include "shared-library/model/Start.h"
#include "shared-library/model/Units.h"
#include "shared-library/model/UnitsCollection.h"
#include "shared-library/model/UnsymParaCurve.h"
#include "shared-library/model/Zone.h"
#include "shared-library/model/ZoneCutFill.h"
#include "shared-library/model/ZoneSlope.h"
#include "shared-library/model/ZoneWidth.h"

#include <cwchar>

// The object of each kind that the next tags go to; none of them owns anything.
struct LandXML::Current {
    // Null means that no such element is open, or that its object was refused; the handlers test
    // for this and pass over a tag whose parent is missing. clearInside sets the pointers back to
    // null, so whatever a raw pointer here refers to must already sit with its parent by the end
    // tag.
    Alignments* alignments = nullptr;
    AlignmentQV* alignment = nullptr;
    CoordGeom* coordGeom = nullptr;
    CoordGeomType* element = nullptr; // the Line, Curve or Spiral being read
    // At most one of line, curve and spiral is set, and it names the same object as element by its
    // own type. The typed pointers are needed because a PI is asked of a spiral or a curve and a
    // Center of a curve, while a Start or End can be asked of element.
    LineQV* line = nullptr;
    CurveQV* curve = nullptr;
    SpiralQV* spiral = nullptr;
    // Serves two parents, a CoordGeom and a surface's SourceData. endChain need not know which one
    // it was, but clearInside has to drop the pointer for both.
    ChainQV* chain = nullptr;
    PointType* point = nullptr; // the Start, End, Center or PI being read
    CgPointsQV* cgPoints = nullptr;
    CgPoint* cgPoint = nullptr;
    // The key under which cgPoint sits in its group's map, kept because the point may report
    // another name at its end tag. It means something only while cgPoint is set; clearInside
    // leaves the old text in place.
    CString cgPointKey;
    SurfacesQV* surfaces = nullptr;
    SurfaceQV* surface = nullptr;
    SourceDataQV* sourceData = nullptr;
    Definition* definition = nullptr;
    Faces* faces = nullptr;
    LXF* face = nullptr;
    LXPnts* pnts = nullptr;
    LXP* p = nullptr;
    CrossSectsQV* crossSects = nullptr;
    CrossSectQV* crossSect = nullptr;
    CrossSectSurfQV* crossSectSurf = nullptr;
    // Shared by the lists of a profile surface and those of a cross section surface, since only
    // one of these is being read at a time.
    PntList2D* pntList = nullptr;
    Profile* profile = nullptr;
    ProfAlignQV* profAlign = nullptr;
    ProfSurf* profSurf = nullptr;
    // Typed as Object because four element classes pass through it; endVerticalElement casts it
    // back to VerticalElement to hand over the text.
    Object* vertical = nullptr; // the PVI or curve being read
    ParcelsQV* parcels = nullptr;
    ParcelQV* parcel = nullptr;
    PlanFeaturesQV* planFeatures = nullptr;
    PlanFeatureQV* planFeature = nullptr;
    Roadways* roadways = nullptr;
    Roadway* roadway = nullptr;
    GradeModelQV* gradeModel = nullptr;
    GradeSurfaceQV* gradeSurface = nullptr;
    ZonesQV* zones = nullptr;
    Zone* zone = nullptr;
    Units* units = nullptr;
    // A HeXML point is the reader's until its end tag hands it to the document.
    std::unique_ptr<CHexPoint> hexPoint;
};

// Current is only declared in the header, so the constructor has to stand here, where the type is
// complete.
LandXML::LandXML() : current_(std::make_unique<Current>()) {}

// Defaulted here and not in the header: the unique_ptr members delete a Current and a
// CProgressWnd, and both types must be complete at that point.
LandXML::~LandXML() = default;

namespace {

// The attribute name "id" in any case, without the library's compare: a surface has hundreds of
// thousands of points with it.
bool isIdName(const char* name) {
    // Setting bit 0x20 turns 'I' (0x49) into 'i' (0x69), so ID, Id, iD and id all match. The tests
    // run left to right and stop at the first mismatch, so a name shorter than two letters fails
    // at its terminating zero and nothing past its end is read.
    return (name[0] | 0x20) == 'i' && (name[1] | 0x20) == 'd' && name[2] == '\0';
}

// The first key of the map's that is not taken, of the text formatted with 1, 2, 3 ...
template <class Map> CString firstFreeKey(const Map& map, unsigned textId) {
    // The text comes from the string resources and serves as a format, with n as its one argument.
    // The map is searched from 1 upwards on each call, so with 1 and 2 taken the result ends in 3,
    // and a gap left at 1 would be filled first.
    CString format{CLoadStr(textId)};
    // A text without its number would give one key for ever.
    if (format.Find(L"%d") < 0) format += L" %d";
    for (int n = 1;; ++n) {
        CString key;
        key.Format(format.GetString(), n);
        if (!map.Find(key)) return key;
    }
}

} // namespace

// Sends a start tag to the handler of its kind; a kind without a case changes nothing in the
// document. startElementPoint takes its kind from element_ and not from index, so element_ must
// already hold the kind of this tag when the call is made.
void LandXML::startElement(int index) {
    switch (index) {
    case kAlignments:
        return startAlignments();
    case kAlignment:
        return startAlignment();
    case kDefinition:
        return startDefinition();
    case kF:
        return startFace();
    case kP:
        return startPoint();
    case kFaces:
        return startFaces();
    case kCgPoint:
        return startCgPoint();
    case kCgPoints:
        return startCgPoints();
    case kSurfaces:
        return startSurfaces();
    case kSurface:
        return startSurface();
    case kPnts:
        return startPnts();
    case kSourceData:
        return startSourceData();
    case kChain:
        return startChain();
    case kStart:
    case kEnd:
    case kCenter:
    case kPI:
        return startElementPoint();
    case kSpiral:
    case kCurve:
    case kLine:
        return startGeometryElement(index);
    case kIrregularLine:
        // An IrregularLine is not stored, and a depth of 1 begins the passing over of its whole
        // subtree. Without it, a Start inside would find no current element, since the line before
        // it has ended, and startElementPoint would write it into the alignment's own Start.
        skipDepth_ = 1;
        return;
    case kCoordGeom:
        return startCoordGeom();
    case kGradeModel:
        return startGradeModel();
    case kGradeSurface:
        return startGradeSurface();
    case kZones:
        return startZones();
    case kZone:
        return startZone();
    case kZoneWidth:
        // The test has to stand here and not in startZoneEntry, because the list passed as the
        // argument is already taken from the zone. The same holds for the two entries below.
        if (current_->zone) startZoneEntry<ZoneWidth>(current_->zone->zonewidth());
        return;
    case kZoneSlope:
        if (current_->zone) startZoneEntry<ZoneSlope>(current_->zone->zoneslope());
        return;
    case kZoneCutFill:
        if (current_->zone) startZoneEntry<ZoneCutFill>(current_->zone->zonecutfill());
        return;
    case kPntList2D:
        return startPntList2D();
    case kPlanFeatures:
        return startPlanFeatures();
    case kPlanFeature:
        return startPlanFeature();
    case kRoadways:
        return startRoadways();
    case kRoadway:
        return startRoadway();
    case kProfile:
        return startProfile();
    case kProfAlign:
        return startProfAlign();
    case kProfSurf:
        return startProfSurf();
    case kPVI:
        return startVerticalElement<PVI>();
    case kParaCurve:
        return startVerticalElement<ParaCurve>();
    case kUnsymParaCurve:
        return startVerticalElement<UnsymParaCurve>();
    case kCircCurve:
        return startVerticalElement<CircCurve>();
    case kCrossSects:
        return startCrossSects();
    case kCrossSect:
        return startCrossSect();
    case kCrossSectSurf:
        return startCrossSectSurf();
    case kParcels:
        return startParcels();
    case kParcel:
        return startParcel();
    case kLandXML:
        return startRoot();
    case kUnits:
        return startUnits();
    case kImperial:
        return startUnitsKind<Imperial>();
    case kMetric:
        return startUnitsKind<Metric>();
    case kApplication:
        return startApplication();
    case kHexagonLandXML:
        // The root of a HeXML file opens a point of its own through startHexPoint. The first Point
        // tag inside reuses that object and sets its uniqueId anew, and the later ones each get a
        // fresh one.
        setProgressText(CString(L"HeXML Point Data"));
        return startHexPoint();
    case kPoint:
        return startHexPoint();
    case kGrid:
        return startHexGrid();
    case kPointCode:
        return startHexPointCode();
    case kStaEquation:
        return startStaEquation();
    default:
        return;
    }
}

// Completes the object of the kind that ends, then clears the current pointers of that kind and of
// what lies inside it. The order matters: the end methods find their object through those
// pointers. Because end tags nest, a parent is completed after its children.
void LandXML::endElement(int index) {
    Current& c = *current_;
    switch (index) {
    case kAlignments:
        if (c.alignments) c.alignments->OnLoaded();
        break;
    case kAlignment:
        endAlignment();
        break;
    case kDefinition:
        if (c.definition) c.definition->OnEndElement();
        break;
    case kF:
        endFace();
        break;
    case kP:
        endPoint();
        break;
    case kCgPoint:
        endCgPoint();
        break;
    case kCgPoints:
        endCgPoints();
        break;
    case kSurfaces:
        if (c.surfaces) c.surfaces->OnEndElement();
        break;
    case kSurface:
        if (c.surface) c.surface->OnEndElement();
        break;
    case kSourceData:
        if (c.sourceData) c.sourceData->OnLoaded();
        break;
    case kChain:
        endChain();
        break;
    case kStart:
    case kEnd:
    case kCenter:
    case kPI:
        endElementPoint();
        break;
    case kSpiral:
    case kCurve:
    case kLine:
        endGeometryElement();
        break;
    case kCoordGeom:
        endCoordGeom();
        break;
    case kGradeModel:
        if (c.gradeModel) c.gradeModel->OnEndElement();
        break;
    case kGradeSurface:
        if (c.gradeSurface) c.gradeSurface->OnEndElement();
        break;
    case kPntList2D:
        // The text is taken at the end tag because the parser may deliver it in several pieces,
        // and it is whole only then.
        if (c.pntList) c.pntList->OnEndElement(text().c_str());
        break;
    case kPlanFeatures:
        if (c.planFeatures) c.planFeatures->OnEndElement(nullptr);
        break;
    case kPlanFeature:
        if (c.planFeature) c.planFeature->OnEndElement(nullptr);
        break;
    case kRoadways:
        if (c.roadways) c.roadways->OnEndElement();
        break;
    case kRoadway:
        if (c.roadway) c.roadway->OnEndElement();
        break;
    case kProfAlign:
        if (c.profAlign) c.profAlign->OnEndElement();
        break;
    case kPVI:
    case kParaCurve:
    case kUnsymParaCurve:
    case kCircCurve:
        endVerticalElement();
        break;
    case kCrossSects:
        if (c.crossSects) c.crossSects->OnEndElement();
        break;
    case kCrossSect:
        if (c.crossSect) c.crossSect->OnLoaded();
        break;
    case kCrossSectSurf:
        if (c.crossSectSurf) c.crossSectSurf->OnEndElement();
        break;
    case kParcels:
        if (c.parcels) c.parcels->OnLoaded();
        break;
    case kParcel:
        if (c.parcel) c.parcel->OnLoaded();
        break;
    case kPoint:
        endHexPoint();
        break;
    // Nothing is left to complete for these kinds, but they leave by break and not by return so
    // that clearInside still runs. Otherwise a tag after the end of a Pnts or Zones would go to an
    // object that is already closed.
    case kHexagonLandXML:
    case kPnts:
    case kFaces:
    case kUnits:
    case kProfile:
    case kProfSurf:
    case kZones:
    case kZone:
        break;
    // Kinds without a current object of their own, such as StaEquation, Grid or ZoneWidth, end
    // here and leave the open parents current.
    default:
        return;
    }
    clearInside(index);
}

// The cases run from the outer kind to the inner ones: a fallthrough goes one level down, and a
// recursive call is used where a kind has several branches inside it. The pointers of the parents
// stay, so after one Alignment ends the next still finds its group. Some start methods call it as
// well, before they set their own pointer, because the kind's own pointer is cleared too.
void LandXML::clearInside(int index) {
    Current& c = *current_;
    switch (index) {
    case kAlignments:
        c.alignments = nullptr;
        [[fallthrough]];
    case kAlignment:
        c.alignment = nullptr;
        // An alignment has three separate branches below it, which a single fallthrough could not
        // follow. Ending it therefore also drops its geometry, its profile and its cross sections,
        // down to the point or list last read.
        clearInside(kCoordGeom);
        clearInside(kProfile);
        clearInside(kCrossSects);
        return;
    case kCoordGeom:
        c.coordGeom = nullptr;
        c.chain = nullptr;
        [[fallthrough]];
    // The end of any one of the three clears the pointers of all three, which is harmless since
    // only one can be set. The point goes too, as it belongs to the element that ends.
    case kLine:
    case kCurve:
    case kSpiral:
        c.element = nullptr;
        c.line = nullptr;
        c.curve = nullptr;
        c.spiral = nullptr;
        c.point = nullptr;
        return;
    case kStart:
    case kEnd:
    case kCenter:
    case kPI:
        c.point = nullptr;
        return;
    case kProfile:
        c.profile = nullptr;
        clearInside(kProfAlign);
        clearInside(kProfSurf);
        return;
    case kProfAlign:
        c.profAlign = nullptr;
        [[fallthrough]];
    case kPVI:
    case kParaCurve:
    case kUnsymParaCurve:
    case kCircCurve:
        c.vertical = nullptr;
        return;
    // pntList is cleared here as well as in the cross section cases, since a profile surface can
    // be the parent of the list.
    case kProfSurf:
        c.profSurf = nullptr;
        c.pntList = nullptr;
        return;
    case kCrossSects:
        c.crossSects = nullptr;
        [[fallthrough]];
    case kCrossSect:
        c.crossSect = nullptr;
        [[fallthrough]];
    case kCrossSectSurf:
        c.crossSectSurf = nullptr;
        [[fallthrough]];
    case kPntList2D:
        c.pntList = nullptr;
        return;
    case kSurfaces:
        c.surfaces = nullptr;
        [[fallthrough]];
    case kSurface:
        // sourceData and chain have to go by hand here, because the fallthrough leads to the
        // Definition branch and not to the SourceData case.
        c.surface = nullptr;
        c.sourceData = nullptr;
        c.chain = nullptr;
        [[fallthrough]];
    case kDefinition:
        c.definition = nullptr;
        clearInside(kPnts);
        clearInside(kFaces);
        return;
    case kSourceData:
        c.sourceData = nullptr;
        c.chain = nullptr;
        return;
    case kChain:
        c.chain = nullptr;
        return;
    case kPnts:
        c.pnts = nullptr;
        [[fallthrough]];
    case kP:
        c.p = nullptr;
        return;
    case kFaces:
        c.faces = nullptr;
        [[fallthrough]];
    case kF:
        c.face = nullptr;
        return;
    case kCgPoints:
        c.cgPoints = nullptr;
        [[fallthrough]];
    case kCgPoint:
        c.cgPoint = nullptr;
        return;
    case kParcels:
        c.parcels = nullptr;
        [[fallthrough]];
    case kParcel:
        c.parcel = nullptr;
        c.point = nullptr;
        clearInside(kCoordGeom);
        return;
    case kPlanFeatures:
        c.planFeatures = nullptr;
        [[fallthrough]];
    case kPlanFeature:
        c.planFeature = nullptr;
        clearInside(kCoordGeom);
        return;
    case kRoadways:
        c.roadways = nullptr;
        [[fallthrough]];
    case kRoadway:
        c.roadway = nullptr;
        return;
    case kGradeModel:
        c.gradeModel = nullptr;
        [[fallthrough]];
    case kGradeSurface:
        c.gradeSurface = nullptr;
        // A grade surface lends its own Start as the current point, so the point must not outlive
        // it.
        c.point = nullptr;
        [[fallthrough]];
    case kZones:
        c.zones = nullptr;
        [[fallthrough]];
    case kZone:
        c.zone = nullptr;
        return;
    case kUnits:
        c.units = nullptr;
        return;
    case kPoint:
    case kHexagonLandXML:
        // After a Point this finds nothing left to free, as endHexPoint has moved the object out.
        // At the end of the root it frees the point the root opened, if no Point tag took it over.
        c.hexPoint.reset();
        return;
    default:
        return;
    }
}

// Alignments and their geometry.

void LandXML::startAlignments() {
    setProgressText(kTextProgressAlignments);
    const CString name = nameOr(CString());
    AlignmentsCollectionQV& groups = doc_->GetAlignments();
    // Groups are found by name: a second Alignments element of the same name adds to the first,
    // and its attributes are read into that same object.
    Alignments* group = groups.Find(name);
    if (!group) {
        group = new Alignments(&groups);
        if (!groups.Adopt(name, group)) return;
    }
    // Set only once the collection has the group. After a refusal it stays null, and
    // startAlignment then passes over the alignments inside.
    current_->alignments = group;
    group->OnStartElement(attrs());
}

void LandXML::startAlignment() {
    Alignments* group = current_->alignments;
    if (!group) return;
    const CString name = nameOr(CString());
    AlignmentQV* alignment = group->alignments().Lookup(name);
    if (!alignment) {
        alignment = new AlignmentQV(group);
        alignment->setName(name);
        // A false result means the list did not take the alignment, so it still belongs to this
        // method and is deleted. With no current alignment, the profiles, cross sections and
        // station equations inside the tag are passed over.
        if (!group->alignments().SetAt(name, alignment)) {
            delete alignment;
            return;
        }
    }
    current_->alignment = alignment;
    alignment->OnStartElement(attrs());
}

void LandXML::endAlignment() {
    if (current_->alignment) current_->alignment->OnLoaded();
}

void LandXML::startCoordGeom() {
    Current& c = *current_;
    CoordGeom* geometry = nullptr;
    // An alignment or a plan feature keeps a list, and each CoordGeom tag adds a new entry to it,
    // even when the alignment itself was found by name. Both hand out the same list type, so the
    // steps below serve either one.
    if (c.alignment || c.planFeature) {
        CoordGeomCollectionQV& list =
            c.alignment ? c.alignment->CoordGeoms() : c.planFeature->GetGeometries();
        geometry = new CoordGeomQV(&list);
        list.Add(geometry);
        list.setNDC();
    } else if (c.parcel) {
        // A parcel has a single geometry. A second CoordGeom in it, or in a repeated parcel of the
        // same name, goes on filling the one that is there.
        if (!c.parcel->GetGeometry()) c.parcel->SetGeometry(new CoordGeomQV(c.parcel));
        geometry = c.parcel->GetGeometry();
    }
    if (!geometry) return;
    c.coordGeom = geometry;
    geometry->OnStartElement(attrs());
}

void LandXML::endCoordGeom() {
    if (current_->coordGeom) current_->coordGeom->OnEndElement();
}

void LandXML::startGeometryElement(int index) {
    Current& c = *current_;
    if (!c.coordGeom) return;
    CoordGeomType* element = nullptr;
    // All three are cleared before one is set, because endGeometryElement finishes each pointer
    // that is not null and startElementPoint asks them for a Center or PI.
    c.line = nullptr;
    c.curve = nullptr;
    c.spiral = nullptr;
    if (index == kLine) {
        c.line = new LineQV(c.coordGeom);
        c.line->OnStartElement(attrs());
        element = c.line;
    } else if (index == kCurve) {
        c.curve = new CurveQV(c.coordGeom);
        c.curve->OnStartElement(attrs());
        element = c.curve;
    } else {
        c.spiral = new SpiralQV(c.coordGeom);
        c.spiral->OnStartElement(attrs());
        element = c.spiral;
    }
    // Lines, curves, spirals and the chains of startChain share this one list, so its order is the
    // order of the tags in the file. From here on the geometry owns the element.
    c.coordGeom->GeomList().AddTail(element);
    c.element = element;
}

void LandXML::endGeometryElement() {
    Current& c = *current_;
    if (c.line) c.line->FinishElement();
    if (c.curve) c.curve->FinishElement();
    if (c.spiral) c.spiral->FinishElement();
}

// Finds the point object that the open parent already has; none is created here. The parents are
// tried from the innermost outwards: a Start inside a Line goes to the Line, and once that Line
// has ended and element is null, a Start directly under the Alignment goes to the alignment.
void LandXML::startElementPoint() {
    Current& c = *current_;
    PointType* point = nullptr;
    switch (element_) {
    case kStart:
        if (c.element)
            point = c.element->getStart();
        else if (c.alignment)
            point = c.alignment->getStart();
        else if (c.gradeSurface)
            point = c.gradeSurface->getStart();
        break;
    case kEnd:
        if (c.element) point = c.element->getEnd();
        break;
    case kCenter:
        if (c.curve)
            point = c.curve->getCenter();
        else if (c.parcel)
            point = c.parcel->getCenter();
        break;
    case kPI:
        if (c.spiral)
            point = c.spiral->getPI();
        else if (c.curve)
            point = c.curve->getPI();
        break;
    default:
        break;
    }
    // Stored even when null. A point tag without a fitting parent would otherwise leave the former
    // point current, and endElementPoint would write this tag's text over it.
    c.point = point;
    if (point) point->OnStartElement(attrs());
}

void LandXML::endElementPoint() {
    if (current_->point) current_->point->OnEndElement(text().c_str());
}

void LandXML::startChain() {
    Current& c = *current_;
    ChainQV* chain = nullptr;
    // Inside a geometry a chain is one more entry of the list, taken in file order and without a
    // key. Inside a surface's SourceData it is filed by name, with "Chain" standing in for a
    // missing one, and a name met again reuses the chain already held.
    if (c.coordGeom) {
        chain = new ChainQV(c.coordGeom);
        chain->OnStartElement(attrs());
        c.coordGeom->GeomList().AddTail(chain);
    } else if (c.sourceData) {
        const CString name = nameOr(CString(L"Chain"));
        ChainCollectionQV& chains = c.sourceData->GetChains();
        chain = chains.Find(name);
        if (!chain) {
            chain = new ChainQV(c.sourceData);
            if (!chains.Adopt(name, chain)) return;
        }
        chain->OnStartElement(attrs());
    }
    c.chain = chain;
}

void LandXML::endChain() {
    if (current_->chain) current_->chain->OnEndElement(text().c_str());
}

void LandXML::startStaEquation() {
    AlignmentQV* alignment = current_->alignment;
    if (!alignment) return;
    CString internal, ahead;
    const int hasInternal = GetAttribute(internal, L"staInternal", attrs());
    const int hasAhead = GetAttribute(ahead, L"staAhead", attrs());
    // An equation needs both stations: a tag with staAhead alone is passed over before anything is
    // created. desc may be missing.
    if (!hasInternal || !hasAhead) return;
    StaEquationCollection* equations = alignment->staequation();
    auto* equation = new StaEquation(equations);
    // The attributes are assigned first, so the collection is offered an equation only when its
    // stations were accepted. If either step fails, nobody has taken the object and it is deleted
    // here.
    if (!equation->AssignFromXML(internal, ahead, attribute(L"desc")) || !equations->AddStaEquation(equation))
        delete equation;
}

// Profiles and cross sections.

void LandXML::startProfile() {
    AlignmentQV* alignment = current_->alignment;
    if (!alignment) return;
    const CString name = nameOr(CString(CLoadStr(kTextProfile)));
    ProfileCollection& profiles = alignment->Profiles();
    Profile* profile = profiles.Find(name);
    if (!profile) {
        profile = new Profile(&profiles);
        if (!profiles.Adopt(name, profile)) return;
    }
    // Drops the ProfAlign and ProfSurf of an earlier profile, so that no vertical element lands in
    // them. It nulls the profile pointer as well and so must come before the assignment below.
    clearInside(kProfile);
    current_->profile = profile;
    profile->OnStartElement(attrs());
}

void LandXML::startProfAlign() {
    Profile* profile = current_->profile;
    if (!profile) return;
    const CString name = nameOr(CString(CLoadStr(kTextProfAlign)));
    ProfAlignCollectionQV& list = profile->ProfAligns();
    // A second ProfAlign of the same name within a profile adds its elements to the first one. Its
    // attributes are not read, unlike those of a repeated Profile.
    if (ProfAlignQV* held = list.Find(name)) {
        current_->profAlign = held;
        return;
    }
    auto* profAlign = new ProfAlignQV(&list);
    profAlign->setName(name);
    profAlign->OnStartElement(attrs());
    if (!list.Adopt(name, profAlign)) return;
    current_->profAlign = profAlign;
}

void LandXML::startProfSurf() {
    Profile* profile = current_->profile;
    if (!profile) return;
    const CString name = nameOr(CString(CLoadStr(kTextProfSurf)));
    ProfSurfCollection& list = profile->ProfSurfs();
    ProfSurf* held = nullptr;
    if (list.Lookup(name, held)) {
        current_->profSurf = held;
        return;
    }
    auto* surface = new ProfSurf(&list);
    surface->OnStartElement(attrs());
    // Set after the attributes are read, so that the surface carries the very name it is filed
    // under, also when that is the fallback text.
    surface->setName(name);
    if (!list.SetAt(name, surface)) {
        delete surface;
        return;
    }
    current_->profSurf = surface;
}

template <class T> void LandXML::startVerticalElement() {
    ProfAlignQV* profAlign = current_->profAlign;
    if (!profAlign) return;
    // T needs a constructor that takes the ProfAlign as parent, and an OnStartElement. PVIs and
    // the three kinds of curve go into one list: a PVI, a ParaCurve and a PVI give three entries
    // in just that order.
    auto* element = new T(profAlign);
    element->OnStartElement(attrs());
    profAlign->PVIElements().AddTail(element);
    current_->vertical = element;
}

void LandXML::endVerticalElement() {
    // The cast gives null both when no element is current and when the object is not a
    // VerticalElement; in either case the text is dropped.
    if (auto* element = dynamic_cast<VerticalElement*>(current_->vertical))
        element->OnEndElement(text().c_str());
}

void LandXML::startCrossSects() {
    AlignmentQV* alignment = current_->alignment;
    if (!alignment) return;
    // The collection is part of the alignment, so nothing is created or adopted here, and a second
    // CrossSects element goes into the same collection.
    current_->crossSects = &alignment->CrossSections();
    current_->crossSects->OnStartElement(attrs());
}

void LandXML::startCrossSect() {
    CrossSectsQV* sections = current_->crossSects;
    if (!sections) return;
    // No lookup is made by station or name: each CrossSect tag gives a new section at the end of
    // the list.
    auto* section = new CrossSectQV(sections);
    sections->GetSections().AddTail(section);
    current_->crossSect = section;
    section->OnStartElement(attrs());
}

void LandXML::startCrossSectSurf() {
    CrossSectQV* section = current_->crossSect;
    if (!section) return;
    auto* surface = new CrossSectSurfQV(section);
    section->GetSurfaces().AddTail(surface);
    current_->crossSectSurf = surface;
    surface->OnStartElement(attrs());
}

void LandXML::startPntList2D() {
    Current& c = *current_;
    PntList2DCollection* lists = nullptr;
    Object* owner = nullptr;
    if (c.crossSectSurf) {
        lists = &c.crossSectSurf->getPntList2D();
        owner = c.crossSectSurf;
    } else if (c.profSurf) {
        lists = &c.profSurf->getPntList2D();
        owner = c.profSurf;
    }
    if (!lists) return;
    // A surface can hold several lists, so each tag starts a new one. The coordinates reach it as
    // text at the end tag.
    auto* list = new PntList2D(owner);
    lists->AddTail(list);
    c.pntList = list;
}

// Surfaces.

void LandXML::startSurfaces() {
    setProgressText(kTextProgressSurfaces);
    // Every Surfaces element of a file fills the one group.
    const CString key(L"LandXML Surfaces");
    SurfacesCollectionQV& groups = doc_->GetSurfaces();
    auto* group = dynamic_cast<SurfacesQV*>(groups.Find(key));
    if (!group) {
        group = new SurfacesQV(&groups);
        if (!groups.Adopt(key, group)) return;
    }
    current_->surfaces = group;
    group->OnStartElement(attrs());
}

void LandXML::startSurface() {
    setProgressText(kTextProgressSurface);
    SurfacesQV* group = current_->surfaces;
    if (!group) return;
    // The surface library takes no empty name: the figures block of a project without a point
    // group writes one.
    CString name = nameOr(CString());
    if (name.IsEmpty()) name = CLoadStr(kTextSurface);
    SurfaceCollectionQV& surfaces = group->GetSurfaces();
    // Surfaces that share a name share one object, also across several Surfaces elements, as those
    // all fill one group.
    auto* surface = dynamic_cast<SurfaceQV*>(surfaces.Find(name));
    if (!surface) {
        surface = new SurfaceQV(group);
        surface->setName(name);
        if (!surfaces.Adopt(name, surface)) return;
    }
    current_->surface = surface;
    surface->OnStartElement(attrs());
    // Reading the attributes can leave the name empty, as with a name attribute that is present
    // but blank. The key is then put back, so the surface is not left nameless under a key it does
    // not report.
    if (surface->getName().IsEmpty()) surface->setName(name);
}

void LandXML::startSourceData() {
    SurfaceQV* surface = current_->surface;
    if (!surface) return;
    // A surface has one SourceData. A second block makes the held one current again, and its
    // chains join those already there.
    if (SourceDataQV* held = surface->GetSourceData()) {
        current_->sourceData = held;
        return;
    }
    auto* data = new SourceDataQV(surface);
    surface->SetSourceData(data);
    current_->sourceData = data;
}

void LandXML::startDefinition() {
    SurfaceQV* surface = current_->surface;
    if (!surface) return;
    // One Definition per surface as well: a repeated tag goes on with the held one, and its
    // attributes are not read.
    if (Definition* held = surface->getDefinition()) {
        current_->definition = held;
        return;
    }
    auto* definition = new Definition(surface);
    surface->setDefinition(definition);
    current_->definition = definition;
    definition->OnStartElement(attrs());
}

void LandXML::startPnts() {
    Definition* definition = current_->definition;
    if (!definition) return;
    // Made with the first Pnts tag and kept, so several Pnts blocks fill one list and the ids have
    // to tell points apart across the whole definition.
    if (!definition->getPnts()) definition->setPnts(new LXPnts());
    current_->pnts = definition->getPnts();
}

void LandXML::startPoint() {
    Current& c = *current_;
    // Stays null until the list has accepted the point. endPoint then drops the text of a tag
    // without an id, or of a point that AddP refused.
    c.p = nullptr;
    if (!c.pnts) return;
    LXP* point = newPoint(c.pnts);
    // Keyed by the full id: a point of id 70000 and one of 4464 stay apart.
    if (!point || !c.pnts->AddP(point)) return;
    c.p = point;
}

LXP* LandXML::newPoint(LXPnts* pnts) {
    // A surface's point nearly always has its id alone, which needs no decoding.
    const char** raw = rawAttrs_;
    // Names and values alternate up to a null, so raw[2] being null means exactly one attribute.
    // An id of 17 alone gives "id", "17", null and takes this short way. With a second attribute
    // raw[2] is that attribute's name, and the wide texts are used instead.
    if (raw && raw[0] && !raw[2] && isIdName(raw[0])) {
        auto* point = new LXP(pnts);
        point->ReadId(raw[1]);
        return point;
    }
    if (!Object::xmlFindAttr(L"id", attrs())) return nullptr;
    auto* point = new LXP(pnts);
    point->OnStartElement(attrs());
    return point;
}

void LandXML::endPoint() {
    LXP* point = current_->p;
    if (!point) return;
    // The UTF-8 text goes in as it is, where most other elements get the wide form from text().
    // That spares a conversion for each point; endFace does the same.
    point->OnEndElement(text_.c_str());
}

void LandXML::startFaces() {
    Definition* definition = current_->definition;
    if (!definition) return;
    auto* faces = new Faces(definition);
    // Has to come before AddFaces, which files the block by its name: the name must have been read
    // by then.
    faces->OnStartElement(attrs());
    // Keyed by its name; a nameless or repeated one gets the definition's own numbered key.
    definition->AddFaces(faces);
    current_->faces = faces;
}

void LandXML::startFace() {
    Current& c = *current_;
    c.face = nullptr;
    if (!c.faces) return;
    // The face lives inside the list and c.face is just its address. It is used up to this face's
    // end tag and cleared there, before the next face is added.
    c.face = &c.faces->Flist().AddNew(c.faces);
}

void LandXML::endFace() {
    LXF* face = current_->face;
    if (!face) return;
    face->OnEndElement(text_.c_str());
}

// Points.

void LandXML::startCgPoints() {
    setProgressText(kTextProgressPoints);
    const CString name = nameOr(CString(CLoadStr(kTextCgPoints)));
    CgPointsCollectionQV& groups = doc_->GetPointGroups();
    CgPointsQV* group = groups.Find(name);
    if (!group) {
        group = new CgPointsQV(&groups);
        if (!groups.Adopt(name, group)) return;
    }
    current_->cgPoints = group;
    group->OnStartElement(attrs());
    // Starts again with each CgPoints element; endCgPoints hands the result to the group.
    cgPointCount_ = 0;
}

void LandXML::endCgPoints() {
    CgPointsQV* group = current_->cgPoints;
    if (!group) return;
    group->OnEndElement();
    group->setCount(cgPointCount_);
}

void LandXML::abandonCgPoints() {
    // No count is set, unlike in endCgPoints, because the element was not read to its end. Without
    // an open group nothing happens.
    if (current_->cgPoints) current_->cgPoints->OnEndElement();
}

void LandXML::startCgPoint() {
    Current& c = *current_;
    // Raised before the tests, so it counts tags and not entries of the map: a point without a
    // name, or one whose name is repeated, is counted too.
    ++cgPointCount_;
    c.cgPoint = nullptr;
    CString name;
    if (!c.cgPoints || !GetAttribute(name, L"name", attrs())) return;
    CgPointCollectionQV& points = c.cgPoints->GetPointMap();
    CgPoint* point = nullptr;
    // A name given twice reuses the first point rather than leaving it without an owner.
    if (!points.Lookup(name, point, CgPointCollectionQV::kExact)) {
        point = new CgPoint(c.cgPoints);
        points.SetAt(name, point);
    }
    c.cgPoint = point;
    // Kept for endCgPoint, which must know where the point sits in order to move it.
    c.cgPointKey = name;
    point->OnStartElement(attrs());
}

void LandXML::endCgPoint() {
    Current& c = *current_;
    if (!c.cgPoint) return;
    c.cgPoint->OnEndElement(text().c_str());
    // Moved, never copied, to the name it now reports: one point sits under one key.
    const CString name = c.cgPoint->getName();
    // A point filed as 12 that now reports A12 moves from key 12 to A12; one that reports no name
    // stays under 12. cgPoints needs no test of its own, since cgPoint is set only inside a group
    // and both are cleared when the group ends.
    if (!name.IsEmpty()) c.cgPoints->GetPointMap().Rekey(c.cgPointKey, name);
}

// Parcels, plan features and roads.

void LandXML::startParcels() {
    setProgressText(kTextProgressParcels);
    const CString name = nameOr(CString(CLoadStr(kTextParcels)));
    ParcelsCollectionQV& groups = doc_->GetParcels();
    ParcelsQV* group = groups.Find(name);
    if (!group) {
        group = new ParcelsQV(&groups);
        if (!groups.Adopt(name, group)) return;
    }
    current_->parcels = group;
    group->OnStartElement(attrs());
}

void LandXML::startParcel() {
    Current& c = *current_;
    if (!c.parcels) return;
    const CString name = nameOr(CString(CLoadStr(kTextParcel)));
    ParcelCollectionQV& parcels = c.parcels->GetParcels();
    ParcelQV* parcel = parcels.Find(name);
    if (!parcel) {
        parcel = new ParcelQV(c.parcels);
        parcel->setName(name);
        // The Center must exist before a Center tag arrives, because startElementPoint hands out
        // what the parcel already has. Without it the tag would find null and its text would be
        // lost.
        parcel->setCenter(new Center(parcel));
        if (!parcels.Adopt(name, parcel)) return;
        c.point = parcel->getCenter();
    }
    c.parcel = parcel;
    parcel->OnStartElement(attrs());
}

void LandXML::startPlanFeatures() {
    const CString name = nameOr(CString(CLoadStr(kTextPlanFeatures)));
    PlanFeaturesCollectionQV& groups = doc_->GetPlanFeatures();
    PlanFeaturesQV* group = groups.Find(name);
    if (!group) {
        group = new PlanFeaturesQV(doc_);
        if (!groups.Adopt(name, group)) return;
    }
    current_->planFeatures = group;
    group->OnStartElement(attrs());
}

void LandXML::startPlanFeature() {
    PlanFeaturesQV* group = current_->planFeatures;
    if (!group) return;
    const CString name = nameOr(CString(CLoadStr(kTextPlanFeature)));
    PlanFeatureCollectionQV& features = group->GetFeatures();
    PlanFeatureQV* feature = nullptr;
    if (!features.Lookup(name, feature)) {
        feature = new PlanFeatureQV(group);
        feature->setName(name);
        features.SetAt(name, feature);
    }
    // From here a CoordGeom goes to this feature, provided no alignment is current, as
    // startCoordGeom asks for that first.
    current_->planFeature = feature;
    feature->OnStartElement(attrs());
}

void LandXML::startRoadways() {
    const CString name = nameOr(CString(L"Roadways"));
    RoadwaysCollection& groups = doc_->roadways();
    Roadways* group = nullptr;
    if (!groups.Lookup(name, group)) {
        group = new Roadways(&groups);
        groups.SetAt(name, group);
    }
    current_->roadways = group;
    group->OnStartElement(attrs());
}

void LandXML::startRoadway() {
    Roadways* group = current_->roadways;
    if (!group) return;
    const CString name = nameOr(CString(L"Roadway"));
    ::Roadway* road = nullptr;
    if (!group->Roadway().Lookup(name, road)) {
        road = new ::Roadway(group);
        road->setName(name);
        group->Roadway().SetAt(name, road);
    }
    current_->roadway = road;
    road->OnStartElement(attrs());
}

// Grade models and road templates.

void LandXML::startGradeModel() {
    setProgressText(kTextProgressGradeModel);
    GradeModelCollectionQV& models = doc_->GetGradeModels();
    // Models are not looked up by name: each GradeModel tag gives a new entry, and two of the same
    // name stay apart.
    auto* model = new GradeModelQV(&models);
    models.AddTail(model);
    current_->gradeModel = model;
    model->OnStartElement(attrs());
}

void LandXML::startGradeSurface() {
    GradeModelQV* model = current_->gradeModel;
    if (!model) return;
    GradeSurfaceCollectionQV& surfaces = model->GetGradeSurfaces();
    auto* surface = new GradeSurfaceQV(model);
    // Keyed by their order in the model, whatever names they carry.
    if (!surfaces.Adopt(firstFreeKey(surfaces, kTextGradeSurfaceKey), surface)) return;
    // Clears the start point, zones and zone of the surface before. Since it also nulls
    // gradeSurface, it must run before the assignment below.
    clearInside(kGradeSurface);
    current_->gradeSurface = surface;
    surface->OnStartElement(attrs());
}

void LandXML::startZones() {
    GradeSurfaceQV* surface = current_->gradeSurface;
    if (!surface) return;
    auto* zones = new ZonesQV(surface);
    // Each Zones tag adds one more entry to the surface's templates, and the Zone tags that follow
    // go to the newest.
    surface->GetTemplates().AddTail(zones);
    clearInside(kZones);
    current_->zones = zones;
    zones->OnStartElement(attrs());
}

void LandXML::startZone() {
    ZonesQV* zones = current_->zones;
    if (!zones) return;
    auto* zone = new Zone(zones);
    zones->zone().AddTail(zone);
    clearInside(kZone);
    current_->zone = zone;
    zone->OnStartElement(attrs());
}

// A zone's width, slope or cut and fill entry; it has no children, so it is never current.
template <class Entry, class List> void LandXML::startZoneEntry(List& list) {
    auto* entry = new Entry(current_->zone);
    list.AddTail(entry);
    entry->OnStartElement(attrs());
}

// Units, the application record, the root and HeXML points.

void LandXML::startUnits() {
    auto* units = new Units();
    doc_->units()->AddUnits(units);
    current_->units = units;
}

template <class T> void LandXML::startUnitsKind() {
    // The document and the caller's receiver each get an object of their own, filled from the same
    // attributes. A single shared one would have two owners.
    if (Units* units = current_->units) {
        auto* kind = new T(units);
        kind->OnStartElement(attrs());
        units->setSelectedUnits(kind);
    }
    // Null when the caller gave no receiver. With several Units elements in a file, the receiver
    // ends up with the kind read last.
    if (unitsOut_) {
        auto* copy = new T(unitsOut_);
        copy->OnStartElement(attrs());
        unitsOut_->setSelectedUnits(copy);
    }
}

void LandXML::startApplication() {
    // The document's own record is filled; none is created when it has none.
    if (Application* application = doc_->GetApplication()) application->OnStartElement(attrs());
}

void LandXML::startRoot() {
    CString value;
    // GetAttribute leaves value alone when the attribute is missing, so the result must be tested
    // before each setter. Otherwise a missing time would be filled with the date read just before.
    // A value the file does not give stays as the document had it.
    if (GetAttribute(value, L"date", attrs())) doc_->setDate(value);
    if (GetAttribute(value, L"time", attrs())) doc_->setTime(value);
    if (GetAttribute(value, L"version", attrs())) doc_->setVersion(value);
    if (GetAttribute(value, L"language", attrs())) doc_->setLanguage(value);
    if (GetAttribute(value, L"readOnly", attrs()))
        doc_->setReadOnly(value.CompareNoCase(L"true") == 0 || value == L"1");
}

void LandXML::startHexPoint() {
    Current& c = *current_;
    // Reuses the object that the root opened, if it is still waiting; otherwise endHexPoint has
    // emptied the pointer and a new one is made.
    if (!c.hexPoint) c.hexPoint = std::make_unique<CHexPoint>();
    c.hexPoint->uniqueId = attribute(L"uniqueID");
}

void LandXML::endHexPoint() {
    // Ownership passes to the document here. A point that never reaches its end tag is not added
    // and is freed together with the reader.
    if (current_->hexPoint) doc_->GetHexPoints().Add(std::move(current_->hexPoint));
}

void LandXML::startHexGrid() {
    CHexPoint* point = current_->hexPoint.get();
    if (!point) return;
    // The attributes are passed on as written, with no conversion to numbers at this stage.
    // Without an open point the tag has been passed over above.
    point->hghthO = attribute(L"hghthO");
    point->hghtE = attribute(L"hghtE");
    point->n = attribute(L"n");
    point->e = attribute(L"e");
}

void LandXML::startHexPointCode() {
    if (CHexPoint* point = current_->hexPoint.get()) point->code = attribute(L"code");
}
