#pragma once
// Builds a surface's definition from the elements inside its "Surface" element, in document
// order: "Definition", "Pnts" with its "P" points, "Faces" with its "F" faces. The project's
// LandXML reader hands it those elements' callbacks; it owns nothing it builds.
#include "platform/framework/CString.h"
#include "shared-library/model/LandXMLElemType.h"

class Definition;
class Faces;
class LXP;
class LXPnts;
class Surface;

class DefinitionReader {
public:
    explicit DefinitionReader(Surface& surface) : surface_(surface) {}
    DefinitionReader(const DefinitionReader&) = delete;
    DefinitionReader& operator=(const DefinitionReader&) = delete;
    // Deletes a point whose end tag never came; such a face was never kept.
    ~DefinitionReader();

    // 1 when the element belongs to the definition (names without regard to case), else 0.
    int StartElement(const CString& name, const wchar_t* const* attrs) {
        return StartElement(LandXMLElemTypeOf(name.str()), attrs);
    }
    // The element's character data completes a point or a face.
    int EndElement(const CString& name, const wchar_t* text) {
        return EndElement(LandXMLElemTypeOf(name.str()), text);
    }
    // The same for a reader that has looked the element's kind up already.
    int StartElement(LandXMLElemType type, const wchar_t* const* attrs);
    // The same with the attributes in UTF-8, as the reader has them: a surface's point nearly
    // always has its id alone, which needs no decoding; any other attributes are decoded.
    int StartElement(LandXMLElemType type, const char* const* attrs);
    int EndElement(LandXMLElemType type, const wchar_t* text);
    // The same with the element's text in UTF-8, as the reader has it before any conversion: a
    // large surface's text is millions of numbers, read where they stand.
    int EndElement(LandXMLElemType type, const char* text);

private:
    // Lets go of a point whose end never came; the points a new one goes into, if any.
    LXPnts* newPoint();
    void startPoint(const wchar_t* const* attrs);
    template <class Char> int endElement(LandXMLElemType type, const Char* text);

    Surface& surface_;
    Definition* definition_ = nullptr;
    Faces* faces_ = nullptr;
    LXP* point_ = nullptr;
    bool inFace_ = false; // a face began inside faces and has not ended
};
