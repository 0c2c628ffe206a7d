/*
 * Writes one surface volume as an element whose attributes appear only when flagged as present,
 * with the features nested between the tags.
 */
#include "shared-library/model/SurfVolume.h"

#include "shared-library/model/ElementAttributes.h"

void SurfVolume::toXml(FStream& stream) const {
    using namespace ElementAttributes;
    stream.write(L"<SurfVolume");
    // The flag decides, not the number: a volCut of 0.0 flagged as present is written.
    if (hasValue_SurfBase()) writeText(stream, L"surfBase", getSurfBase());
    if (hasValue_SurfCompare()) writeText(stream, L"surfCompare", getSurfCompare());
    if (hasValue_VolCut()) writeDouble(stream, L"volCut", getVolCut());
    if (hasValue_VolFill()) writeDouble(stream, L"volFill", getVolFill());
    if (hasValue_VolTotal()) writeDouble(stream, L"volTotal", getVolTotal());
    if (hasValue_Desc()) writeText(stream, L"desc", getDesc());
    if (hasValue_Name()) writeText(stream, L"name", getName());
    stream.write(L">");
    features_.toXml(stream);
    stream.write(L"</SurfVolume>");
}
