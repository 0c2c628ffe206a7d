/*
 * Writes the survey as LandXML, its name in a header element and then each set-up through its
 * virtual toXml(), in collection order.
 */
#include "program/projectmodel/CSurvey.h"

#include "shared-library/model/AttributeWriter.h"
#include "shared-library/model/FStream.h"

void CSurvey::toXml(FStream& stream) const {
    using namespace AttributeWriter;
    stream.write(L"<Survey><SurveyHeader");
    writeText(stream, L"name", name_);
    stream.write(L"/>");
    for (int i = 0; i < setups_.GetCount(); ++i)
        setups_.GetAt(i)->toXml(stream);
    stream.write(L"</Survey>");
}
