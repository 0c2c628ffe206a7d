#pragma once
// SIMA coordinate files ("*.sim"): comma-separated records in code page 932 (the import also reads
// UTF-8, Windows-1252 and UTF-16 after a byte-order mark), each ended by one line feed. The import
// stores a point per "A01" record (id, description, two coordinates in the project's coordinate
// order, elevation, and the note the export writes after it); the export writes the "G00", "Z00",
// "Z01" header, an "A01" record per point in table order and the "A99", "G99" trailer.
#include "platform/framework/CString.h"

#include <string>
#include <string_view>

class CExportPoints;
class CImportPoints;

class SimaFile {
public:
    SimaFile() = default;
    virtual ~SimaFile() = default;

    // The number of points stored, -1 when the file cannot be opened. Coordinates are taken in
    // coordOrder (1 or 4: northing first). Fields are read as RFC 4180 writes them. An "A01" record
    // without both plan coordinates, or with a coordinate or elevation that is not one number, is
    // not stored: the user is asked, with its line and text, whether to go on. Points whose ids
    // the project holds are overwritten or skipped as the user chooses once for the file.
    int Import(const CString& path, CImportPoints& points, int coordOrder);
    // 1 when written, 0 when the file cannot be created or a write failed (then failure names the
    // file for the one-button box). numbered writes running numbers in place of the ids, for
    // projects whose ids are not all digits. coordSys is the project's system key.
    int Export(const CString& path, const CString& projectFile, const CExportPoints& points, int coordOrder,
               const CString& coordSys, bool numbered, CString* failure = nullptr);

    // Gives every empty field between two commas one blank; two commas at the very start stay.
    static void PadEmptyFields(CString& line);
    // The same into padded, in one pass.
    static void PadEmptyFields(std::wstring_view line, std::wstring& padded);
    // Code page 932 bytes; a character the code page cannot hold becomes '?'.
    static std::string ToCodePage932(const CString& text);
    static CString FromCodePage932(std::string_view bytes);

    static constexpr const wchar_t* kExportTitle = L"SIMA File Export";
    static constexpr const wchar_t* kNumberedMessage =
        L"Point ID must be numerical for SIMA format. Point ID has been converted to numbers only.";

private:
    CString headerCode_ = L"4";
};
