/*
 * Writes a volume group: flagged attributes first, then the nested volumes in their order of
 * adding, then the features.
 */
#include "shared-library/model/SurfVolumes.h"

#include "shared-library/model/ElementAttributes.h"
#include "shared-library/model/SurfVolume.h"

void SurfVolumes::toXml(FStream& stream) const {
    using namespace ElementAttributes;
    stream.write(L"<SurfVolumes");
    if (hasValue_Desc()) writeText(stream, L"desc", getDesc());
    if (hasValue_Name()) writeText(stream, L"name", getName());
    if (hasValue_SurfVolCalcMethod()) writeInteger(stream, L"surfVolCalcMethod", getSurfVolCalcMethod());
    // Ends the start tag, so attributes must be written before this point.
    stream.write(L">");
    volumes_.toXml(stream);
    features_.toXml(stream);
    stream.write(L"</SurfVolumes>");
}
