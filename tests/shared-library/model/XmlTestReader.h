#pragma once
// The expat driver of the test readers: it hands each start tag over with its attributes as the
// project file reader does (name/value pairs of wide texts, ended by null), and each end tag with
// the element's own text (that of its children left out).
#include "platform/framework/CString.h"

#include <string>
#include <vector>

class XmlTestReader {
public:
    virtual ~XmlTestReader() = default;
    // False when the bytes are not well-formed XML.
    bool parse(const std::string& bytes);

protected:
    virtual void startElement(const CString& name, const wchar_t* const* attrs) = 0;
    virtual void endElement(const CString& name, const CString& text) = 0;

private:
    static void start(void* self, const char* name, const char** atts);
    static void end(void* self, const char* name);
    static void characters(void* self, const char* text, int length);

    // The text of each open element, innermost last.
    std::vector<std::string> texts_;
};
