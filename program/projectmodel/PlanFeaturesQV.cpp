/*
 * Writes plan features and their groups as XML, each as a start tag with shared attributes, then
 * its children and the end tag.
 */
#include "program/projectmodel/PlanFeaturesQV.h"

#include "shared-library/model/AttributeWriter.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/FStream.h"

namespace {
// Also ends the start tag, so it must be called right after the element name and before any child
// is written.
void writeAttributes(FStream& stream, const PlanFeatureBase& feature) {
    using namespace AttributeWriter;
    if (feature.hasValue_Name()) writeText(stream, L"name", feature.getName());
    if (feature.hasValue_Desc()) writeText(stream, L"desc", feature.getDesc());
    if (feature.hasValue_State()) writeEnum<EnumStateType>(stream, L"state", feature.getState());
    stream.write(L">");
}
} // namespace

void PlanFeatureQV::toXml(FStream& stream) const {
    stream.write(L"<PlanFeature");
    writeAttributes(stream, *this);
    geometries_.toXml(stream);
    stream.write(L"</PlanFeature>");
}

void PlanFeaturesQV::toXml(FStream& stream) const {
    stream.write(L"<PlanFeatures");
    writeAttributes(stream, *this);
    features_.toXml(stream);
    stream.write(L"</PlanFeatures>");
}
