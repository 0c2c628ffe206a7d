/*
 * Writes a TestDoc as one LandXML root element: the attributes whose flags are on, then the
 * collections whose switches are on, in the fixed order units, projects, applications. Tests
 * compare the result byte for byte, so the order of attributes and children here is part of what
 * they expect.
 */
#include "ModelTestSupport.h"

#include "shared-library/model/ApplicationCollection.h"
#include "shared-library/model/AttributeWriter.h"
#include "shared-library/model/BooleanObject.h"
#include "shared-library/model/IntegerObject.h"
#include "shared-library/model/ProjectCollection.h"
#include "shared-library/model/StringObject.h"
#include "shared-library/model/UnitsCollection.h"

namespace {
using AttributeWriter::writeText;
} // namespace

void TestDoc::toXml(FStream& stream) const {
    stream.write(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><LandXML");
    if (hasValue_Date()) writeText(stream, L"date", getDate());
    if (hasValue_Time()) writeText(stream, L"time", getTime());
    if (hasValue_Version()) writeText(stream, L"version", getVersion());
    if (hasValue_Language()) writeText(stream, L"language", getLanguage());
    // Tests the flag and not the value, so an explicit false is written as readOnly="false".
    if (hasValue_ReadOnly()) {
        stream.write(L" readOnly=\"");
        BooleanObject::streamOut(getReadOnly(), stream);
        stream.write(L"\"");
    }
    if (hasValue_LandXMLId()) {
        stream.write(L" LandXMLId=\"");
        IntegerObject::streamOut(getLandXMLId(), stream);
        stream.write(L"\"");
    }
    stream.write(L">");
    if (include(0)) units()->toXml(stream);
    if (include(2)) project().toXml(stream);
    if (include(3)) application().toXml(stream);
    stream.write(L"</LandXML>");
}
