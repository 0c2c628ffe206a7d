#pragma once
// The project's automap library: one entry per point code with its record of the automap file
// (at least 32 comma-separated fields) and its drawing values. The file is read and written
// here; a write replaces the old file whole or leaves it as it was.
#include "shared-library/model/AutomapObject.h"
#include "shared-library/model/Object.h"

#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

class AutomapCollectionQV;

class AutomapObjectQV : public AutomapObject {
public:
    static constexpr int kFields = 32;
    static constexpr int kSymbols = 27;

    void toXml(FStream& stream) const override {}

    CString GetRecord() const { return record_; }
    // Trailing line breaks go; the record is padded to 32 fields.
    void SetRecord(const CString& line);
    int FieldCount() const;
    int FieldStart(int field) const;
    CString GetField(int field) const;
    void SetField(int field, const CString& text);
    void SetFieldInt(int field, int value);
    void SetFieldFloat(int field, float value);

    // Drawing values from the record: the numeric fields count by their first 4 characters.
    void ReadValues();
    int ApplySymbol(int symbol);
    int ApplySymbolSize(float size);
    int ApplyMarkerColour(int colour);
    int ApplyLineColour(int colour);

    // Text setters refuse commas and double quotes, which would break the record's fields.
    int SetDescription(const CString& text);
    int SetLineLayer(const CString& text);
    int SetConnect(int on);
    int SetField24Flag(int on);
    int SetSymbol(int symbol);
    int SetSymbolSize(float size);
    int SetMarkerColour(int colour);
    int SetLineColour(int colour);

    int symbol = 2;
    float symbolSize = 0.5f;
    int markerColour = 0;
    int lineColour = 0;

private:
    friend class AutomapCollectionQV;
    int saveLibrary();
    CString record_;
    AutomapCollectionQV* parent_ = nullptr;
};

class AutomapCollectionQV : public Object {
public:
    static const char* const kDefaultHeader;

    AutomapCollectionQV() : Object(nullptr) {}
    ~AutomapCollectionQV() override = default;
    void toXml(FStream& stream) const override {}
    void CacheUnload() override;

    void SetHeader(const CString& header) { header_ = header; }
    CString GetHeader() const { return header_; }
    CString GetFileName() const { return fileName_; }
    // Null for an empty code or one holding a comma or a double quote.
    AutomapObjectQV* GetOrAdd(const CString& code, int* created = nullptr);
    AutomapObjectQV* Lookup(const CString& code) const;
    int GetCount() const { return int(order_.size()); }

    // Reads the file (device path); 1 when read. Lines are cut at 1023 characters.
    int Load(const CString& path);
    // 1 when written; 0 after a message, the old file whole.
    int Save(const wchar_t* path = nullptr);
    // A new file holding only the default header; false after a message.
    static bool WriteDefaultFile(const std::filesystem::path& file);

private:
    AutomapObjectQV* add(const CString& code, const CString& record);

    CString header_;
    CString fileName_;
    std::unordered_map<CString, std::unique_ptr<AutomapObjectQV>> entries_;
    std::vector<AutomapObjectQV*> order_;
};
