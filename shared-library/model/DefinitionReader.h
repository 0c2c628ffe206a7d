#pragma once
// Builds a surface's definition from the elements inside its "Surface" element, in document
// order: "Definition", "Pnts" with its "P" points, "Faces" with its "F" faces. The project's
// LandXML reader hands it those elements' callbacks; it owns nothing it builds.
#include "platform/framework/CString.h"
#include "shared-library/model/LandXMLElemType.h"

class Definition;
class Faces;
class LXF;
class LXP;
class Surface;

class DefinitionReader {
public:
    explicit DefinitionReader(Surface& surface) : surface_(surface) {}
    DefinitionReader(const DefinitionReader&) = delete;
    DefinitionReader& operator=(const DefinitionReader&) = delete;
    // Deletes a point or face whose end tag never came.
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
    int EndElement(LandXMLElemType type, const wchar_t* text);

private:
    void startPoint(const wchar_t* const* attrs);

    Surface& surface_;
    Definition* definition_ = nullptr;
    Faces* faces_ = nullptr;
    LXP* point_ = nullptr;
    LXF* face_ = nullptr;
};
