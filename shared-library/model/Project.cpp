#include "shared-library/model/Project.h"

#include "shared-library/model/ElementAttributes.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/FStream.h"
#include "shared-library/model/StringObject.h"

namespace {
void writeText(FStream& stream, const wchar_t* name, const CString& value) {
    stream.write(L" ");
    stream.write(name);
    stream.write(L"=\"");
    StringObject::streamOut(value, stream);
    stream.write(L"\"");
}
} // namespace

void Project::toXml(FStream& stream) const {
    stream.write(L"<Project");
    if (hasName_) writeText(stream, L"name", name_);
    if (hasDesc_) writeText(stream, L"desc", desc_);
    if (hasState_) {
        stream.write(L" state=\"");
        EnumStateType::streamOut(state_, stream);
        stream.write(L"\"");
    }
    stream.write(L">");
    features_.toXml(stream);
    stream.write(L"</Project>");
}

void Project::OnStartElement(const wchar_t* const* attrs) {
    ElementAttributes::readNameDescState(*this, attrs);
}
