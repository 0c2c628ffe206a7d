#pragma once
// The user-defined ASCII export formats: a format names an ordered list of field kinds (0 the
// blank column, 1 to 38, 59 and 60 the ones a user can pick; the raw record gives each kind's
// value), a sort code and a GNSS time code. The collection always starts with the three built-in
// formats "Standard", "Extended" and "CST", which are never edited, deleted or saved; the user
// formats are kept in "Settings.xml" as
//   <AsciiOutputFormats><AsciiOutputFormat FormatName FieldDefines="1,2,3" SortDefine
//   GNSSTimeDefine/></AsciiOutputFormats>
// and a format whose name breaks the name rules is dropped on reading.
#include "platform/framework/CString.h"
#include "program/settings/CSettingsCollection.h"

#include <memory>
#include <vector>

class CAsciiOutFormatCollection;

class CAsciiOutFormat {
public:
    // Sort codes: 1000 keeps the collected order, 1001 and 1002 sort by point id.
    static constexpr int kSortDefault = 1000;
    static constexpr int kSortPointId = 1001;
    static constexpr int kSortMeasurementType = 1002;
    // GNSS time codes for field kinds 32 to 37.
    static constexpr int kGpsTime = 2000;
    static constexpr int kUtcTime = 2001;
    static constexpr int kMaxNameLength = 25;
    static constexpr int kHighestKind = 60;

    // Message texts of the name rules.
    static constexpr UINT kTextNameEmpty = 16062;
    static constexpr UINT kTextNameTooLong = 16063;
    static constexpr UINT kTextNameCharacter = 16064;
    static constexpr UINT kTextNameUsed = 16065;

    CAsciiOutFormat() = default;
    virtual ~CAsciiOutFormat() = default;
    CAsciiOutFormat(const CAsciiOutFormat&) = default;
    CAsciiOutFormat& operator=(const CAsciiOutFormat&) = default;

    // Replaces all five values; 0 (nothing changed) without a field list.
    int Set(const CString& name, const std::vector<int>* fields, int predefined, int sortDefine,
            int gnssTimeDefine);
    CString GetName() const { return m_name; }
    int IsPredefined() const { return m_predefined; }
    int GetFieldCount() const { return int(m_fields.size()); }
    // The kind at the position, -1 out of range.
    int GetField(int index) const;
    const std::vector<int>& GetFields() const { return m_fields; }

    // The header name of a kind; empty for kind 0 and for kinds a user cannot pick.
    static CString GetFieldName(int kind);
    // 1 when the name is valid and, with a collection, not used there (letter case ignored); else
    // 0 with the reason in error when given.
    static int CheckName(const CString& name, const CAsciiOutFormatCollection* formats, CString* error);
    // Writes a user format as an "AsciiOutputFormat" child of parent; the sort and GNSS time codes
    // are those of the same-named format in the stored collection when one is given.
    int SaveXml(tinyxml2::XMLElement* parent, const CAsciiOutFormatCollection* stored) const;

    int m_sortDefine = kSortDefault;
    int m_gnssTimeDefine = kGpsTime;

private:
    CString m_name;
    std::vector<int> m_fields;
    int m_predefined = 0;
};

class CAsciiOutFormatCollection : public CSettingsCollection {
public:
    static constexpr const wchar_t* kStandard = L"Standard";
    static constexpr const wchar_t* kExtended = L"Extended";
    static constexpr const wchar_t* kCst = L"CST";

    // Holds the three built-in formats.
    explicit CAsciiOutFormatCollection(CSettingsXML* owner);
    ~CAsciiOutFormatCollection() override;
    // Copies of the other's formats, in its order.
    CAsciiOutFormatCollection& operator=(const CAsciiOutFormatCollection& other);
    CAsciiOutFormatCollection(const CAsciiOutFormatCollection&) = delete;

    int GetCount() const { return int(formats_.size()); }
    CAsciiOutFormat* GetAt(int index) const;
    // The first format of the name, letter case ignored (so a built-in one before a user one of
    // the same name); index gets its position or -1.
    CAsciiOutFormat* Find(const CString& name, int* index = nullptr) const;
    // Takes the format over when it gives 1; a built-in name is taken as it is, any other name
    // must pass the name rules. 0 (the format is deleted) for a refused name or none.
    int Add(std::unique_ptr<CAsciiOutFormat> format);
    int RemoveAt(int index);
    int GetUserCount() const;

    // 0 (nothing written) when only built-in formats are held.
    int Save(tinyxml2::XMLElement* parent) override;
    int Load(tinyxml2::XMLElement* element, double version) override;
    // The collection whose sort and GNSS time codes a save writes: the settings' own one.
    void SetStoredFormats(const CAsciiOutFormatCollection* stored) { stored_ = stored; }

private:
    void addBuiltIn();

    std::vector<std::unique_ptr<CAsciiOutFormat>> formats_;
    const CAsciiOutFormatCollection* stored_ = nullptr;
};
