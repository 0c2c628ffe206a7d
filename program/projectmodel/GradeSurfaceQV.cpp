/*
 * Works out a grade surface at a station from the templates of its two sides, builds and draws it,
 * and writes it and its grade model as XML. Building a cross section and drawing along the
 * alignment both start from GetAlignment and do nothing useful without it. The section extents are
 * kept in the object, so their getters answer for the last station and mode computed.
 */
#include "program/projectmodel/GradeSurfaceQV.h"

#include "outside/plgraphics/Graphics.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/CrossSectsQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "shared-library/model/AttributeWriter.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/PntList2D.h"
#include "shared-library/model/Zone.h"

#include <algorithm>

// The name is resolved again on each call, so nothing is held that could outlive the alignment.
// Outside an LXDocQV document, or with no reference set, the result is null.
AlignmentQV* GradeSurfaceQV::GetAlignment() const {
    auto* doc = dynamic_cast<LXDocQV*>(GetLXDocParent());
    if (!doc || !hasValue_AlignmentRef()) return nullptr;
    return doc->FindAlignment(getAlignmentRef());
}

// The extents start inverted, so the first zone replaces the marks. Offsets are counted outwards
// on both sides and negated on the left: a left zone at 12 and a right one at 9 give -12 and 9. A
// side without zones keeps its mark, so callers must check for kNoExtent before using an offset.
void GradeSurfaceQV::ComputeSectionExtents(double station, int mode) {
    extents_[0] = kNoExtent;
    extents_[1] = -kNoExtent;
    extents_[2] = kNoExtent;
    extents_[3] = -kNoExtent;
    for (int i = 0; i < templates_.GetCount(); ++i) {
        const Zones* templ = templates_.GetAt(i);
        if (!templ) continue;
        const bool left = templ->getSide() == ZonesQV::kLeft;
        for (int j = 0; j < templ->zone().GetCount(); ++j) {
            const Zone* z = templ->zone().GetAt(j);
            if (!z) continue;
            double inner = 0;
            const double o = templ->getZoneOffset(z, station, mode);
            const double v = templ->getZoneVertOffset(z, station, &inner, mode);
            extents_[3] = std::max(extents_[3], v);
            extents_[2] = std::min(extents_[2], v);
            if (left)
                extents_[0] = std::min(extents_[0], -o);
            else
                extents_[1] = std::max(extents_[1], o);
        }
    }
}

// Later templates of the same side are passed over by BuildCrossSection and SetTemplateStations,
// while drawing goes through all of them.
ZonesQV* GradeSurfaceQV::firstTemplateOfSide(int side) const {
    for (int i = 0; i < templates_.GetCount(); ++i) {
        auto* templ = dynamic_cast<ZonesQV*>(templates_.GetAt(i));
        if (templ && templ->getSide() == side) return templ;
    }
    return nullptr;
}

// The design mark set at the end of BuildCrossSection is what is looked for here, so surfaces
// without it are left alone.
CrossSectSurfQV* GradeSurfaceQV::designSurfaceOf(CrossSectQV& section) {
    CrossSectSurfCollectionQV& surfaces = section.GetSurfaces();
    for (int i = 0; i < surfaces.GetCount(); ++i)
        if (auto* surface = dynamic_cast<CrossSectSurfQV*>(surfaces.GetAt(i));
            surface && surface->IsDesignLoaded())
            return surface;
    return nullptr;
}

// When newSection comes back null along with a surface, an existing section was used. When it is
// set, the caller must delete the section only if addToAlignment was 0; otherwise the alignment
// holds it.
CrossSectSurfQV* GradeSurfaceQV::BuildCrossSection(double station, int addToAlignment,
                                                   CrossSectQV** newSection) {
    if (newSection) *newSection = nullptr;
    AlignmentQV* alignment = GetAlignment();
    if (!alignment) return nullptr;
    CrossSectsQV& sections = alignment->CrossSections();
    CrossSectQV* section = sections.FindAtStation(station);
    if (!section) {
        section = new CrossSectQV(&sections);
        section->setSta(station);
        if (addToAlignment)
            sections.GetSections().AddTail(section);
        else if (!newSection) {
            // Nobody would own it.
            delete section;
            return nullptr;
        }
        if (newSection) *newSection = section;
    }
    // A section built from a template before keeps that one surface, built again; stepping the
    // station back and forth must not pile surfaces up in the alignment's sections.
    CrossSectSurfQV* surface = designSurfaceOf(*section);
    if (!surface) {
        surface = new CrossSectSurfQV(section);
        section->GetSurfaces().AddTail(surface);
    }
    // The old points go first, or a rebuilt surface would keep those of the earlier build beside
    // the new ones.
    surface->getPntList2D().DeleteContents();
    surface->SetCutFill(0.0, 0.0);
    auto* list = new PntList2D(surface);
    // The list is attached before the templates run, because they are handed the surface and not
    // the list.
    surface->getPntList2D().AddTail(list);
    for (int side : {ZonesQV::kLeft, ZonesQV::kRight})
        if (ZonesQV* templ = firstTemplateOfSide(side))
            templ->AddSectionPoints(*alignment, *surface, station);
    // Each side adds its points in its own pass, so the list is sorted only after both are done.
    list->Sort();
    // Without this mark the next call for the same station would not find the surface and would
    // add a second one.
    surface->SetDesignLoaded(1);
    return surface;
}

void GradeSurfaceQV::DrawTemplates(int withElevations, int facesOn) {
    if (getNDCkey() == 0) CreateNDCSegment(CString());
    // Making the segment can fail, so the key is checked again before anything is drawn.
    if (getNDCkey() == 0) return;
    AlignmentQV* alignment = GetAlignment();
    if (!alignment) return;
    alignment->GetVerticalProfile();
    for (int i = 0; i < templates_.GetCount(); ++i)
        if (auto* templ = dynamic_cast<ZonesQV*>(templates_.GetAt(i)))
            templ->DrawAlongAlignment(*alignment, withElevations, facesOn);
}

// Drawing also leaves the extents for this station and mode behind, replacing those of any earlier
// computation.
void GradeSurfaceQV::DrawSection(double station, double baseElevation, double verticalScale, int mode) {
    ComputeSectionExtents(station, mode);
    for (int i = 0; i < templates_.GetCount(); ++i)
        if (Zones* templ = templates_.GetAt(i))
            templ->DrawSection(station, baseElevation, verticalScale, mode);
}

void GradeSurfaceQV::EraseZoneGraphics() {
    for (int i = 0; i < templates_.GetCount(); ++i) {
        const Zones* templ = templates_.GetAt(i);
        if (!templ) continue;
        // Zones with key 0 have no segment and are skipped. Only geometry is flushed and the keys
        // are kept, so the zones can be drawn again into the same segments.
        for (int j = 0; j < templ->zone().GetCount(); ++j)
            if (const Zone* z = templ->zone().GetAt(j); z && z->getNDCkey())
                plg::FlushContents(plg::ShowSegmentPath(z->getNDCkey()), "geometry");
    }
}

void GradeSurfaceQV::SetTemplateStations(double startStation, double length) {
    for (int side : {ZonesQV::kLeft, ZonesQV::kRight})
        if (ZonesQV* templ = firstTemplateOfSide(side)) templ->SetStationRange(startStation, length);
}

// An attribute the source lacks is not cleared here: a target with a description keeps it when the
// source has none. The segment key is copied as it stands, so both objects then name the same
// segment. The extents are not copied and have to be computed again on the target.
void GradeSurfaceQV::CopyFrom(const GradeSurfaceQV& source) {
    setNDCkey(source.getNDCkey());
    if (source.hasValue_AlignmentRef()) setAlignmentRef(source.getAlignmentRef());
    if (source.hasValue_Desc()) setDesc(source.getDesc());
    if (source.hasValue_Name()) setName(source.getName());
    if (source.hasValue_State()) setState(source.getState());
    if (source.hasValue_StationAlignmentRef()) setStationAlignmentRef(source.getStationAlignmentRef());
    if (source.hasValue_SurfaceRef()) setSurfaceRef(source.getSurfaceRef());
    if (source.hasValue_SurfaceType()) setSurfaceType(source.getSurfaceType());
    setStart(const_cast<GradeSurfaceQV&>(source).getStart());
    templates_.CopyFrom(source.templates_);
}

// Attributes without a value are left out altogether. They must all be written before the tag is
// closed, and the child elements follow.
void GradeSurfaceQV::toXml(FStream& stream) const {
    using namespace AttributeWriter;
    stream.write(L"<GradeSurface");
    if (hasValue_AlignmentRef()) writeText(stream, L"alignmentRef", getAlignmentRef());
    if (hasValue_StationAlignmentRef()) writeText(stream, L"stationAlignmentRef", getStationAlignmentRef());
    if (hasValue_SurfaceType()) writeEnum<EnumZoneSurfaceType>(stream, L"surfaceType", getSurfaceType());
    if (hasValue_SurfaceRef()) writeText(stream, L"surfaceRef", getSurfaceRef());
    if (hasValue_Name()) writeText(stream, L"name", getName());
    if (hasValue_Desc()) writeText(stream, L"desc", getDesc());
    if (hasValue_State()) writeEnum<EnumStateType>(stream, L"state", getState());
    stream.write(L">");
    const Start* start = const_cast<GradeSurfaceQV*>(this)->getStart();
    // A start point with only one of its two coordinates set is left out.
    if (UnsetValue::isSet(start->getNorthing()) && UnsetValue::isSet(start->getEasting()))
        start->toXml(stream);
    templates_.toXml(stream);
    Feature().toXml(stream);
    stream.write(L"</GradeSurface>");
}

// Follows the same pattern as the grade surface, with the surfaces and then the features nested
// inside the model's element.
void GradeModelQV::toXml(FStream& stream) const {
    using namespace AttributeWriter;
    stream.write(L"<GradeModel");
    if (hasValue_Desc()) writeText(stream, L"desc", getDesc());
    if (hasValue_Name()) writeText(stream, L"name", getName());
    if (hasValue_State()) writeEnum<EnumStateType>(stream, L"state", getState());
    stream.write(L">");
    surfaces_.toXml(stream);
    Feature().toXml(stream);
    stream.write(L"</GradeModel>");
}
