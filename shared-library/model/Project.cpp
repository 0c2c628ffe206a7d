/*
 * Reads the Project start tag into the object and writes the element back, with the features as
 * its only children.
 */
#include "shared-library/model/Project.h"

#include "shared-library/model/AttributeWriter.h"
#include "shared-library/model/ElementAttributes.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/FStream.h"
#include "shared-library/model/StringObject.h"

void Project::toXml(FStream& stream) const {
    stream.write(L"<Project");
    // The flag decides, not the value: a name set to an empty string still goes to the writer.
    if (hasName_) AttributeWriter::writeText(stream, L"name", name_);
    if (hasDesc_) AttributeWriter::writeText(stream, L"desc", desc_);
    if (hasState_) AttributeWriter::writeEnum<EnumStateType>(stream, L"state", state_);
    stream.write(L">");
    features_.toXml(stream);
    stream.write(L"</Project>");
}

void Project::OnStartElement(const wchar_t* const* attrs) {
    ElementAttributes::readNameDescState(*this, attrs);
}
