/*
 * Feeds a whole document to expat in one call and turns its callbacks into startElement and
 * endElement; the reader itself travels as expat's user data.
 */
#include "XmlTestReader.h"

#include <expat.h>

bool XmlTestReader::parse(const std::string& bytes) {
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &XmlTestReader::start, &XmlTestReader::end);
    XML_SetCharacterDataHandler(parser, &XmlTestReader::characters);
    const bool ok = XML_Parse(parser, bytes.data(), int(bytes.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    // A document that breaks off leaves open elements here; clearing them readies the reader for
    // another parse.
    texts_.clear();
    return ok;
}

void XmlTestReader::start(void* self, const char* name, const char** atts) {
    std::vector<CString> texts;
    for (const char** a = atts; *a; ++a)
        texts.push_back(CString::FromUtf8(*a));
    // Points into texts, so it is filled only once that vector has stopped growing, and it lasts
    // only for the startElement call.
    std::vector<const wchar_t*> attrs;
    for (const CString& t : texts)
        attrs.push_back(t);
    attrs.push_back(nullptr);
    auto* reader = static_cast<XmlTestReader*>(self);
    reader->texts_.emplace_back();
    reader->startElement(CString::FromUtf8(name), attrs.data());
}

void XmlTestReader::end(void* self, const char* name) {
    auto* reader = static_cast<XmlTestReader*>(self);
    const CString text = CString::FromUtf8(reader->texts_.back().c_str());
    reader->texts_.pop_back();
    reader->endElement(CString::FromUtf8(name), text);
}

void XmlTestReader::characters(void* self, const char* text, int length) {
    auto* reader = static_cast<XmlTestReader*>(self);
    // Expat may deliver one text in several pieces, hence the append.
    if (!reader->texts_.empty()) reader->texts_.back().append(text, size_t(length));
}
