/*
 * Compares features and writes one as an element whose code and source attributes appear only when
 * their flags are set.
 */
#include "shared-library/model/LXFeature.h"

#include "shared-library/model/FStream.h"
#include "shared-library/model/StringObject.h"

bool LXFeature::operator==(const LXFeature& other) const {
    // Flags and texts must both match, so a text left behind by a reset still counts.
    return Object::operator==(other) && hasCode_ == other.hasCode_ && code_ == other.code_ &&
           hasSource_ == other.hasSource_ && source_ == other.source_;
}

void LXFeature::toXml(FStream& stream) const {
    stream.write(L"<Feature");
    if (hasCode_) {
        stream.write(L" code=\"");
        StringObject::streamOut(code_, stream);
        stream.write(L"\"");
    }
    if (hasSource_) {
        stream.write(L" source=\"");
        StringObject::streamOut(source_, stream);
        stream.write(L"\"");
    }
    stream.write(L"></Feature>");
}
