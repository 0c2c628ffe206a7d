#pragma once
// The automap entries of the open project by code, with the file's header line, and the writer
// of the automap file: the project's one collection of codes, which the library's readers, the code
// screens, the imports and the drawing export all use. Every edit writes the file at once.
#include "platform/framework/CString.h"

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

class CAutomapEntry;
class CEdFcfDocBase;
class FeatureControl;

class CAutomapCollection {
public:
    CAutomapCollection();
    CAutomapCollection(const CAutomapCollection&) = delete;
    CAutomapCollection& operator=(const CAutomapCollection&) = delete;
    ~CAutomapCollection();

    void SetFileName(const CString& name) { fileName_ = name; }
    const CString& GetFileName() const { return fileName_; }
    void SetHeader(const CString& header) { header_ = header; }
    const CString& GetHeader() const { return header_; }

    // A new entry owning the definition, under its code; an entry of the same code is replaced
    // (its definition lives on until the collection goes, as the library may still list it).
    CAutomapEntry* Add(FeatureControl* feature, const CString& line);
    CAutomapEntry* Find(const CString& code) const;
    // The entry of the code, made with a new library definition when there is none (the flag, when
    // given, set to 1); null for an empty code or one holding a comma or a double quote.
    CAutomapEntry* GetOrAdd(const CString& code, CEdFcfDocBase& library, int* created = nullptr);
    // Takes the entry out; the caller deletes it with its definition.
    std::unique_ptr<CAutomapEntry> Take(const CAutomapEntry* entry);
    // In the collection's own order.
    const std::vector<CAutomapEntry*>& Entries() const { return order_; }

    // 1 when the header and every entry's line were written; 0 after a message.
    int Save() const;
    // A new file holding only the default header; false after a message.
    static bool WriteDefaultFile(const std::filesystem::path& host);

    // The definition's value and its column, then the file; the symbol and colour setters also
    // give the code's style segment the new look, so the map draws it at once. A size outside 0 to
    // 9.99 and a colour outside 0 to 255 are refused (0, nothing changes); a symbol outside the
    // glyph table becomes 10.
    int SetDescription(CAutomapEntry& entry, const CString& text);
    int SetLineLayer(CAutomapEntry& entry, const CString& layer);
    int SetConnect(CAutomapEntry& entry, bool connect);
    int SetExcludeFromSurface(CAutomapEntry& entry, int exclude);
    int SetSymbol(CAutomapEntry& entry, int symbol);
    int SetSymbolSize(CAutomapEntry& entry, double size);
    int SetSymbolColor(CAutomapEntry& entry, int color);
    int SetLineColor(CAutomapEntry& entry, int color);

private:
    CString fileName_;
    CString header_;
    std::vector<CAutomapEntry*> order_;
    std::map<CString, std::unique_ptr<CAutomapEntry>> byCode_;
    std::vector<std::unique_ptr<CAutomapEntry>> replaced_;
    int nextStyle_ = 1;
};
