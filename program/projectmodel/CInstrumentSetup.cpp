/*
 * Writes one set-up as a LandXML InstrumentSetup element. The orientation and the coordinates are
 * optional and appear just when they were set.
 */
#include "program/projectmodel/CInstrumentSetup.h"

#include "shared-library/model/AttributeWriter.h"
#include "shared-library/model/FStream.h"

CString CInstrumentSetup::GetSetupId() const {
    CString id;
    // Number 3 gives "TPSSetupID_3"; set-ups sharing a number would share the id.
    id.Format(L"TPSSetupID_%d", number_);
    return id;
}

void CInstrumentSetup::toXml(FStream& stream) const {
    using namespace AttributeWriter;
    stream.write(L"<InstrumentSetup");
    writeText(stream, L"id", GetSetupId());
    writeText(stream, L"stationName", stationName_);
    writeDouble(stream, L"instrumentHeight", instrumentHeight_);
    if (orientationSet_) writeAngle(stream, L"orientationAzimuth", azimuth_);
    stream.write(L"><InstrumentPoint");
    writeText(stream, L"pntRef", stationName_);
    writeText(stream, L"timeStamp", timeStamp_);
    // Northing and easting are needed together: with one missing, or just an elevation, the point
    // is closed as an empty element that still names the station.
    if (point_.hasValue_Northing() && point_.hasValue_Easting()) {
        stream.write(L">");
        point_.toStream(stream);
        stream.write(L"</InstrumentPoint>");
    } else {
        stream.write(L"/>");
    }
    stream.write(L"</InstrumentSetup>");
}
