/*
 * Finds the cross sections of an alignment by station, gives access to their surfaces and writes
 * them as XML. The station searches scan the whole list because its order need not follow the
 * stations. The access methods taking a base-class section cast it to the project's class first,
 * and CreateSegment sets the colours on the collection's own segment.
 */
#include "program/projectmodel/CrossSectsQV.h"

#include "outside/plgraphics/Graphics.h"
#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCModel.h"
#include "program/projectmodel/AlignmentQV.h"
#include "shared-library/model/AttributeWriter.h"
#include "shared-library/model/BooleanObject.h"
#include "shared-library/model/Enumerations.h"

#include <cmath>

namespace {
// FindNext passes over sections at or above this station.
constexpr double kTopStation = 99999999.0;
// The lower bound has one nine less than the upper one; sections at or below it never count.
constexpr double kBottomStation = -9999999.0;
constexpr int kSectionColour = 251;
constexpr int kDarkMapForeground = 255;
} // namespace

int mapForegroundIndex() {
    NDCModel* model = CMapServices::Current().GetMapModel();
    return model ? model->ForegroundIndex() : kDarkMapForeground;
}

CrossSectsQV& AlignmentQV::CrossSections() {
    // The cast is unchecked: the alignment must hold its sections in a CrossSectsQV.
    return static_cast<CrossSectsQV&>(GetCrossSects());
}

CrossSect* CrossSectsQV::GetSection(int index) const {
    return sections_.GetAt(index);
}

int CrossSectsQV::GetSurfaceCount(const CrossSect& section) const {
    const auto* own = dynamic_cast<const CrossSectQV*>(&section);
    // A section of another class counts as having no surfaces; GetSurface gives null for it in the
    // same way.
    return own ? own->GetSurfaces().GetCount() : 0;
}

CrossSectSurf* CrossSectsQV::GetSurface(const CrossSect& section, int index) const {
    const auto* own = dynamic_cast<const CrossSectQV*>(&section);
    return own ? own->GetSurfaces().GetAt(index) : nullptr;
}

AlignmentQV* CrossSectsQV::GetAlignment() const {
    return dynamic_cast<AlignmentQV*>(getParent());
}

void CrossSectsQV::CreateSegment(const CString& name) {
    Object::CreateNDCSegment(name);
    if (getNDCkey() == 0) return;
    plg::OpenSegmentByKey(getNDCkey());
    plg::SetColorByIndex("lines,edges", kSectionColour);
    // The foreground index is read at this moment, so a later change of it does not reach the
    // segment by itself.
    plg::SetColorByIndex("markers", mapForegroundIndex());
    plg::CloseSegment();
}

CrossSectQV* CrossSectsQV::FindAtStation(double station) const {
    for (int i = 0; i < sections_.GetCount(); ++i) {
        CrossSectQV* section = sections_.GetAt(i);
        // The first match in list order is returned, not the closest: for 100, a section at
        // 100.0004 hides a later one at exactly 100.
        if (section && std::fabs(section->getSta() - station) < kSameStation) return section;
    }
    return nullptr;
}

CrossSectQV* CrossSectsQV::FindNext(double station) const {
    CrossSectQV* best = nullptr;
    for (int i = 0; i < sections_.GetCount(); ++i) {
        CrossSectQV* section = sections_.GetAt(i);
        if (!section) continue;
        const double s = section->getSta();
        // Keeps the smallest station above the given one: with sections at 30, 10, 20 and a start
        // of 10, best is first 30 and then 20. The comparison has no tolerance, so from 10 a
        // section at 10.0005 counts as the next.
        if (s > station && s < kTopStation && (!best || s < best->getSta())) best = section;
    }
    return best;
}

CrossSectQV* CrossSectsQV::FindPrevious(double station) const {
    CrossSectQV* best = nullptr;
    for (int i = 0; i < sections_.GetCount(); ++i) {
        CrossSectQV* section = sections_.GetAt(i);
        if (!section) continue;
        const double s = section->getSta();
        // The mirror of FindNext keeps the largest station below: from 30, the same sections give
        // 10 and then 20. Of equal stations the first in the list stays.
        if (s < station && s > kBottomStation && (!best || s > best->getSta())) best = section;
    }
    return best;
}

void CrossSectsQV::toXml(FStream& stream) const {
    using namespace AttributeWriter;
    stream.write(L"<CrossSects");
    if (hasValue_Desc()) writeText(stream, L"desc", getDesc());
    if (hasValue_Name()) writeText(stream, L"name", getName());
    if (hasValue_State()) writeEnum<EnumStateType>(stream, L"state", getState());
    if (hasValue_CalcMethod()) writeEnum<EnumXsVolCalcMethodType>(stream, L"calcMethod", getCalcMethod());
    if (hasValue_CurveCorrection()) {
        openAttribute(stream, L"curveCorrection");
        BooleanObject::streamOut(getCurveCorrection(), stream);
        // The value is streamed by hand between openAttribute and this closing quote.
        stream.write(L"\"");
    }
    if (hasValue_SwellFactor()) writeDouble(stream, L"swellFactor", getSwellFactor());
    if (hasValue_ShrinkFactor()) writeDouble(stream, L"shrinkFactor", getShrinkFactor());
    stream.write(L">");
    sections_.toXml(stream);
    Feature().toXml(stream);
    stream.write(L"</CrossSects>");
}
