/*
 * Reads and writes the element's attributes by looping over one table of names that runs parallel
 * to the stored texts.
 */
#include "shared-library/model/Application.h"

#include "shared-library/model/AttributeWriter.h"
#include "shared-library/model/FStream.h"
#include "shared-library/model/StringObject.h"

const wchar_t* const Application::kNames[kCount] = {
    L"name", L"desc", L"manufacturer", L"version", L"manufacturerURL", L"timeStamp"};

void Application::toXml(FStream& stream) const {
    stream.write(L"<Application");
    for (int i = 0; i < kCount; ++i) {
        // Presence decides, not content: a present but empty text is still written, as name="".
        if (!texts_[i].present) continue;
        AttributeWriter::writeText(stream, kNames[i], texts_[i].value);
    }
    stream.write(L"></Application>");
}

void Application::OnStartElement(const wchar_t* const* attrs) {
    for (int i = 0; i < kCount; ++i) {
        // Lowered first, so that a second read keeps no attribute of the earlier tag.
        texts_[i].present = false;
        CString value;
        if (xmlGetAttr(value, kNames[i], attrs)) texts_[i].set(value);
    }
}
