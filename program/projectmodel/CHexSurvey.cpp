/*
 * Writes the survey in its HeXML form and tells whether it holds scans. Both go through
 * forEachHexSetup(), so they agree on which set-ups count.
 */
#include "program/projectmodel/CHexSurvey.h"

#include "program/projectmodel/CHexInstrumentSetup.h"
#include "shared-library/model/AttributeWriter.h"
#include "shared-library/model/FStream.h"

void CHexSurvey::WriteHeXML(FStream& stream) const {
    using namespace AttributeWriter;
    stream.write(L"<Survey");
    writeText(stream, L"name", GetName());
    stream.write(L">");
    // A HeXML set-up without scans is written too; HasScans() is a separate question for the
    // caller to ask first.
    forEachHexSetup([&](const CHexInstrumentSetup& setup) { setup.WriteHeXML(stream); });
    stream.write(L"</Survey>");
}

int CHexSurvey::HasScans() const {
    int found = 0;
    forEachHexSetup([&](const CHexInstrumentSetup& setup) {
        if (setup.GetScans().GetCount() > 0) found = 1;
    });
    return found;
}

void CHexSurvey::forEachHexSetup(const std::function<void(const CHexInstrumentSetup&)>& visit) const {
    const CInstrumentSetupCollection& setups = GetSetups();
    // The cast gives null for a plain set-up, which is passed over.
    for (int i = 0; i < setups.GetCount(); ++i)
        if (const auto* setup = dynamic_cast<const CHexInstrumentSetup*>(setups.GetAt(i))) visit(*setup);
}
