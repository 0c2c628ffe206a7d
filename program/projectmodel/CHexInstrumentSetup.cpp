/*
 * Writes the set-up as a HeXML InstrumentSetup element with its scans nested in index order. Its
 * uniqueID is the text the LandXML form writes as id.
 */
#include "program/projectmodel/CHexInstrumentSetup.h"

#include "shared-library/model/AttributeWriter.h"
#include "shared-library/model/FStream.h"

void CHexInstrumentSetup::WriteHeXML(FStream& stream) const {
    using namespace AttributeWriter;
    stream.write(L"<InstrumentSetup");
    writeText(stream, L"uniqueID", GetSetupId());
    writeText(stream, L"tpsSetupMethod", setupMethod_);
    stream.write(L">");
    for (int i = 0; i < scans_.GetCount(); ++i)
        scans_.GetAt(i)->WriteHeXML(stream);
    stream.write(L"</InstrumentSetup>");
}
