#pragma once
// The project's automap library: one entry per point code, holding the code's line of the automap
// file (at least 32 comma-separated fields), the feature definition it owns and the code's style
// segment, with the file's header line and the writer of the file. The project document owns the
// library; the feature-code library reads the file into it, and the code screens, the imports and
// the drawing export all use it. Every edit of an entry writes the file at once.
#include "shared-library/model/AutomapObject.h"
#include "shared-library/model/Object.h"

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

class AutomapCollectionQV;
class CEdFcfDocBase;
class FeatureControl;

class AutomapObjectQV : public AutomapObject {
public:
    AutomapObjectQV() = default;

    void toXml(FStream&) const override {}

    // The line as read, without its line end and padded to 32 fields.
    void SetRecord(const CString& line);
    const CString& GetRecord() const { return record_; }
    // Fields are numbered from 1. The number of fields; the index where the field begins.
    int FieldCount() const;
    int FieldStart(int field) const;
    // Replaces one field and keeps every other as it was; a comma in the text becomes a blank.
    void SetField(int field, const CString& text);
    void SetFieldInt(int field, int value);
    void SetFieldFloat(int field, float value);
    // Writes the definition's values into the fields the program keeps.
    void LoadFromFeature();
    // Makes the code's style segment from the definition (again in place when it exists), so
    // the map draws the code's points and lines with it; the style number is given on first use.
    void CreateStyleSegment();
    int GetStyleNumber() const { return styleNumber_; }

    // The value on the definition and its style segment: 1, or 0 for a refused value, which
    // changes nothing. A symbol outside the glyph table becomes 10; a size outside 0 to 9.99 and a
    // colour outside 0 to 255 are refused.
    int ApplySymbol(int symbol);
    int ApplySymbolSize(double size);
    int ApplyMarkerColour(int colour);
    int ApplyLineColour(int colour);

    // The definition's value and its field, then the library's file: 1 when written, 0 for a
    // refused value (nothing changes) or after the message of a failed write.
    int SetDescription(const CString& text);
    int SetConnect(bool connect);
    int SetLineLayer(const CString& layer);
    int SetLineColour(int colour);
    int SetSymbol(int symbol);
    int SetSymbolSize(double size);
    int SetMarkerColour(int colour);
    // The flag that keeps the code's points out of surfaces.
    int SetField24Flag(int on);

private:
    friend class AutomapCollectionQV;
    int applyColour(short& slot, int colour);
    // Columns are numbered from 0, as in AutomapLine.h.
    void setColumn(int column, const CString& text);
    // The column, then the library's file.
    int writeColumn(int column, const CString& text);

    CString record_;
    int styleNumber_ = 0;
    AutomapCollectionQV* library_ = nullptr;
};

class AutomapCollectionQV : public Object {
public:
    AutomapCollectionQV();
    AutomapCollectionQV(const AutomapCollectionQV&) = delete;
    AutomapCollectionQV& operator=(const AutomapCollectionQV&) = delete;
    ~AutomapCollectionQV() override;

    void toXml(FStream&) const override {}
    // Deletes every entry with its definition; the next style number is 1 again, so a new read of
    // the file makes the style segments again in place.
    void CacheUnload() override;

    void SetFileName(const CString& name) { fileName_ = name; }
    const CString& GetFileName() const { return fileName_; }
    void SetHeader(const CString& header) { header_ = header; }
    const CString& GetHeader() const { return header_; }

    // A new entry owning the definition, under its code; an entry of the same code is replaced
    // (its definition lives on until the collection is emptied, as the library may still list it).
    AutomapObjectQV* Add(FeatureControl* feature, const CString& line);
    AutomapObjectQV* Find(const CString& code) const;
    // The entry of the code, made with a new library definition and its style segment when there
    // is none (the flag, when given, set to 1); null for an empty code or one holding a comma or a
    // double quote. A new entry reaches the file with the next Save.
    AutomapObjectQV* GetOrAdd(const CString& code, CEdFcfDocBase& library, int* created = nullptr);
    // Takes the entry out; the caller deletes it with its definition.
    std::unique_ptr<AutomapObjectQV> Take(const AutomapObjectQV* entry);
    // In the collection's own order.
    const std::vector<AutomapObjectQV*>& Entries() const { return order_; }

    // The header and every entry's line to the named file, or the library's own when null: 1
    // when written; 0 after a message.
    int Save(const wchar_t* path = nullptr) const;
    // A new file holding only the default header; false after a message.
    static bool WriteDefaultFile(const std::filesystem::path& host);

private:
    friend class AutomapObjectQV;
    // The next entry's style number.
    int takeStyleNumber() { return nextStyle_++; }

    CString fileName_;
    CString header_;
    std::vector<AutomapObjectQV*> order_;
    std::map<CString, std::unique_ptr<AutomapObjectQV>> byCode_;
    std::vector<std::unique_ptr<AutomapObjectQV>> replaced_;
    int nextStyle_ = 1;
};
