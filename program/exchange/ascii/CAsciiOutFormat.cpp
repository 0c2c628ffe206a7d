/*
 * Keeps an ordered list of export formats, turns field kinds into header names and moves the user
 * formats to and from XML. The built-in formats go straight into the list at construction and at
 * the start of each Load, while formats read from XML pass through Add and its name rules. Save
 * hands each format to SaveXml, which leaves out the predefined ones. The collection owns its
 * formats, so a pointer from GetAt or Find is dead once that format is removed or the collection
 * is assigned to or loaded again.
 */
#include "program/exchange/ascii/CAsciiOutFormat.h"

#include "program/raw/CTDSRaw.h"
#include "program/settings/CSettingsXML.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CLoadStr.h"

#include <cstdlib>
#include <tinyxml2.h>

namespace {

constexpr const wchar_t* kForbidden = L",.*?\\/:;\"'<>|!()&%";
// The logging rate's header text shares its number with a message of the input fields.
constexpr const wchar_t* kLoggingRateName = L"Logging Rate";

// The header text of each kind that has one: 1 and 5 to 38, 59; kinds 2 to 4 are coordinate labels.
UINT headerText(int kind) {
    // Indexed by kind - 1, so kind 5 reads texts[4], 21044. The zeros hold the places of kinds 2
    // to 4; without them every later name would shift.
    static const UINT texts[] = {27551, 0,     0,     0,     21044, 27559, 27603, 27604, 16008, 16035,
                                 16036, 16037, 16009, 16010, 16011, 16012, 16013, 16014, 16015, 16016,
                                 16017, 16018, 16019, 16020, 16021, 16022, 16023, 16024, 16025, 16026,
                                 16027, 16028, 16029, 16030, 16031, 16032, 16033, 16034};
    if (kind >= 1 && kind <= 38) return texts[kind - 1];
    return kind == 59 ? 15306 : 0;
}

int readInt(const CString& text) {
    // atoi gives 0 for text that does not start with a number, so an unreadable kind loads as the
    // blank column.
    return std::atoi(text.narrow().c_str());
}

// The whole attribute text; a missing attribute is empty.
CString attribute(tinyxml2::XMLElement* element, const char* name) {
    const char* text = element->Attribute(name);
    return CString::FromUtf8(text ? text : "");
}

bool isBuiltInName(const CString& name) {
    for (const wchar_t* builtIn : {CAsciiOutFormatCollection::kStandard, CAsciiOutFormatCollection::kExtended,
                                   CAsciiOutFormatCollection::kCst})
        if (name.CompareNoCase(builtIn) == 0) return true;
    return false;
}

} // namespace

int CAsciiOutFormat::Set(const CString& name, const std::vector<int>* fields, int predefined, int sortDefine,
                         int gnssTimeDefine) {
    if (!fields) return 0;
    m_name = name;
    m_fields = *fields;
    m_predefined = predefined;
    m_sortDefine = sortDefine;
    m_gnssTimeDefine = gnssTimeDefine;
    return 1;
}

int CAsciiOutFormat::GetField(int index) const {
    return index >= 0 && index < GetFieldCount() ? m_fields[size_t(index)] : -1;
}

CString CAsciiOutFormat::GetFieldName(int kind) {
    // Kinds 2, 3 and 4 become label indexes 0, 1 and 2. They and kind 60 are handled first because
    // headerText gives 0 for them.
    if (kind >= 2 && kind <= 4) return CTDSRaw::utility().GetCoordLabel(kind - 2, 0, 0, 0, 0);
    if (kind == 60) return kLoggingRateName;
    const UINT text = headerText(kind);
    return text ? CString(CLoadStr(text)) : CString();
}

int CAsciiOutFormat::CheckName(const CString& name, const CAsciiOutFormatCollection* formats,
                               CString* error) {
    if (error) error->Empty();
    UINT reason = 0;
    // The first rule broken gives the reason. A name of 25 characters passes, one of 26 is too
    // long. Without a collection the test for a used name is skipped.
    if (name.IsEmpty())
        reason = kTextNameEmpty;
    else if (name.GetLength() > kMaxNameLength)
        reason = kTextNameTooLong;
    else if (name.FindOneOf(kForbidden) >= 0)
        reason = kTextNameCharacter;
    else if (formats && formats->Find(name))
        reason = kTextNameUsed;
    if (!reason) return 1;
    if (error) *error = CLoadStr(reason);
    return 0;
}

int CAsciiOutFormat::SaveXml(tinyxml2::XMLElement* parent, const CAsciiOutFormatCollection* stored) const {
    if (m_predefined || !parent) return 1;
    tinyxml2::XMLElement* element = parent->GetDocument()->NewElement("AsciiOutputFormat");
    parent->InsertEndChild(element);
    CString kinds;
    for (size_t i = 0; i < m_fields.size(); ++i)
        kinds += FormatText(i ? L",%d" : L"%d", m_fields[i]);
    // Only the two codes come from the stored format; name and fields are this object's own. When
    // no format matches, the default codes are written, not the ones held here.
    const CAsciiOutFormat* same = stored ? stored->Find(m_name) : nullptr;
    CSettingsXML::SetAttribute(element, L"FormatName", m_name);
    CSettingsXML::SetAttribute(element, L"FieldDefines", kinds);
    CSettingsXML::SetAttribute(element, L"SortDefine",
                               FormatText(L"%d", same ? same->m_sortDefine : kSortDefault));
    CSettingsXML::SetAttribute(element, L"GNSSTimeDefine",
                               FormatText(L"%d", same ? same->m_gnssTimeDefine : kGpsTime));
    return 1;
}

CAsciiOutFormatCollection::CAsciiOutFormatCollection(CSettingsXML* owner) : CSettingsCollection(owner) {
    addBuiltIn();
}

CAsciiOutFormatCollection::~CAsciiOutFormatCollection() = default;

void CAsciiOutFormatCollection::addBuiltIn() {
    const struct {
        const wchar_t* name;
        int last;
    } builtIn[] = {{kStandard, 5}, {kExtended, 12}, {kCst, 4}};
    // Each format gets the kinds 1 to last in order, so "CST" holds 1, 2, 3, 4. The list has to be
    // empty before this runs, so that Find meets the built-in formats first.
    for (const auto& b : builtIn) {
        std::vector<int> fields;
        for (int kind = 1; kind <= b.last; ++kind)
            fields.push_back(kind);
        auto format = std::make_unique<CAsciiOutFormat>();
        format->Set(b.name, &fields, 1, CAsciiOutFormat::kSortDefault, CAsciiOutFormat::kGpsTime);
        formats_.push_back(std::move(format));
    }
}

CAsciiOutFormatCollection& CAsciiOutFormatCollection::operator=(const CAsciiOutFormatCollection& other) {
    // Clearing the list would empty the source as well if both sides were the same object. Only
    // the formats are copied; stored_ keeps its value.
    if (this == &other) return *this;
    formats_.clear();
    for (const auto& format : other.formats_)
        formats_.push_back(std::make_unique<CAsciiOutFormat>(*format));
    return *this;
}

CAsciiOutFormat* CAsciiOutFormatCollection::GetAt(int index) const {
    return index >= 0 && index < GetCount() ? formats_[size_t(index)].get() : nullptr;
}

CAsciiOutFormat* CAsciiOutFormatCollection::Find(const CString& name, int* index) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (formats_[size_t(i)]->GetName().CompareNoCase(name.GetString()) != 0) continue;
        if (index) *index = i;
        return formats_[size_t(i)].get();
    }
    if (index) *index = -1;
    return nullptr;
}

int CAsciiOutFormatCollection::Add(std::unique_ptr<CAsciiOutFormat> format) {
    if (!format) return 0;
    // The check runs without a collection, so a name already in the list is accepted here. A
    // caller that needs unique names has to call CheckName with the collection first.
    if (!isBuiltInName(format->GetName()) && !CAsciiOutFormat::CheckName(format->GetName(), nullptr, nullptr))
        return 0;
    formats_.push_back(std::move(format));
    return 1;
}

int CAsciiOutFormatCollection::RemoveAt(int index) {
    // GetAt gives null for an index out of range, so erase gets a valid position. Later formats
    // move down by one, which makes indexes taken earlier stale.
    if (!GetAt(index)) return 0;
    formats_.erase(formats_.begin() + index);
    return 1;
}

int CAsciiOutFormatCollection::GetUserCount() const {
    int count = 0;
    for (const auto& format : formats_)
        count += format->IsPredefined() ? 0 : 1;
    return count;
}

int CAsciiOutFormatCollection::Save(tinyxml2::XMLElement* parent) {
    if (GetUserCount() == 0 || !parent) return 0;
    tinyxml2::XMLElement* element = parent->GetDocument()->NewElement("AsciiOutputFormats");
    parent->InsertEndChild(element);
    // With no stored collection set, a format is looked up in this list, so with unique names its
    // own codes are written.
    for (const auto& format : formats_)
        format->SaveXml(element, stored_ ? stored_ : this);
    return 1;
}

int CAsciiOutFormatCollection::Load(tinyxml2::XMLElement* element, double) {
    // Formats held before are dropped even when element is null, which leaves just the built-in
    // ones.
    formats_.clear();
    addBuiltIn();
    if (!element) return 1;
    for (tinyxml2::XMLElement* e = element->FirstChildElement("AsciiOutputFormat"); e;
         e = e->NextSiblingElement("AsciiOutputFormat")) {
        std::vector<CString> pieces;
        const CString kinds = attribute(e, "FieldDefines");
        int at = 0;
        // The position is tested after each call, so the result that comes with a negative
        // position is not kept as a piece.
        for (CString piece = kinds.Tokenize(L",", at); at >= 0; piece = kinds.Tokenize(L",", at))
            pieces.push_back(piece);
        std::vector<int> fields;
        for (const CString& piece : pieces)
            fields.push_back(readInt(piece));
        const CString sort = attribute(e, "SortDefine");
        const CString time = attribute(e, "GNSSTimeDefine");
        auto format = std::make_unique<CAsciiOutFormat>();
        // Missing codes are caught before readInt, which would turn them into 0, a value that is
        // neither a sort code nor a time code.
        format->Set(attribute(e, "FormatName"), &fields, 0,
                    sort.IsEmpty() ? CAsciiOutFormat::kSortDefault : readInt(sort),
                    time.IsEmpty() ? CAsciiOutFormat::kGpsTime : readInt(time));
        Add(std::move(format));
    }
    return 1;
}
