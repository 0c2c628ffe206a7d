#pragma once
// Conversions between the program's wide texts, 8-bit buffers and the values of xBase fields.
// Character fields hold Windows-1252 text both ways; wide (W) fields hold UTF-16LE.
#include "outside/pldatabase/Field4.h"
#include "platform/framework/CString.h"

#include <string_view>

class DBUtils {
public:
    // What a write into a field lost, as bits; 0 when the text was stored whole.
    static constexpr unsigned kReplaced = 1; // characters the code page lacks became '?'
    static constexpr unsigned kCut = 2;      // text beyond the field width (blanks aside)

    // The leading decimal integer of the text; 0 when there is none.
    static int ConvertInteger(const CString& text);

    // Low byte of each character and a terminating zero, cut to fit a buffer of size bytes.
    static void ConvertString(const CString* text, char* buffer, size_t size);
    // Each byte widened to the character of the same code.
    static void ConvertString(const char* text, CString* out);

    // The bytes' length without their trailing white space (what CString::TrimRight takes off).
    static size_t TrimmedLength(std::string_view bytes);

    // The field's text without trailing white space; nothing happens when either is null.
    static void ConvertString(Field4* field, CString* out);
    // A character field's bytes as its text: Windows-1252, without trailing white space.
    static void ConvertBytes(std::string_view bytes, CString* out);
    // The field's text into a buffer of size bytes, cut to fit, trailing blanks removed.
    static void ConvertString(Field4* field, char* buffer, int size);

    // Texts into the field, blank-padded or cut to its width.
    static unsigned ConvertString(const char* text, Field4* field);
    static unsigned ConvertString(const CString* text, Field4* field);
    static unsigned ConvertString(CString text, Field4* field) { return ConvertString(&text, field); }

private:
    static unsigned Store(const std::string& bytes, Field4* field);
};
