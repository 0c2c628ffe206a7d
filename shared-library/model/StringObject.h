#pragma once
// Text attribute values: the escaping and writing every element writer uses.
#include "shared-library/model/ValueObject.h"

#include "platform/framework/CString.h"

class FStream;

class StringObject : public ValueObject {
public:
    // Writes nothing for an empty text, else the escaped text.
    static void streamOut(const CString& text, FStream& stream);
    // The text with the XML special characters replaced by entities.
    static CString MakeValid(const CString& text);
};
