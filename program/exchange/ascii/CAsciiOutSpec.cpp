#include "program/exchange/ascii/CAsciiOutSpec.h"

#include "program/exchange/ascii/CAsciiOutFormat.h"
#include "program/settings/CSettingsXML.h"
#include "shared-library/appbase/CLoadStr.h"

#include <cstdlib>
#include <tinyxml2.h>

namespace {

constexpr UINT kTextComma = 21323;
constexpr UINT kTextSpace = 21324;
constexpr UINT kTextDegrees = 23602;
constexpr UINT kTextDegreesMinutesSeconds = 16061;
constexpr UINT kTextAnsi = 16314;
constexpr UINT kTextUnicode = 16315;
constexpr int kTwelveDecimalsCode = 7;

int fail(UINT text, CString* error) {
    if (error) *error = CLoadStr(text);
    return 0;
}

int pass(CString* error) {
    if (error) error->Empty();
    return 1;
}

const wchar_t* trueFalse(int flag) {
    return flag ? L"TRUE" : L"FALSE";
}

} // namespace

CAsciiOutSpec::CAsciiOutSpec(CAsciiOutFormatCollection* formats)
    : CSettingsCollection(nullptr), m_formats(formats) {}

int CAsciiOutSpec::GetDecimals() const {
    if (m_precDef == kTwelveDecimalsCode) return 12;
    return m_precDef >= 1 && m_precDef < kTwelveDecimalsCode ? m_precDef : 0;
}

CAsciiOutFormat* CAsciiOutSpec::FindFormat() const {
    return m_formats ? m_formats->Find(m_outputFormat) : nullptr;
}

void CAsciiOutSpec::CopyValuesFrom(const CAsciiOutSpec& other) {
    CAsciiOutFormatCollection* formats = m_formats;
    *this = other;
    m_formats = formats;
}

RawExportSpec CAsciiOutSpec::ToRawSpec() const {
    RawExportSpec raw;
    raw.precision = GetDecimals();
    raw.angularFormat = m_angularFormat;
    raw.delimType = m_delimType;
    raw.includeAvgMeas = m_includeAvgMeas;
    raw.outputFormat = m_outputFormat;
    return raw;
}

int CAsciiOutSpec::CheckPrecDef(int code, CString* error) {
    return code >= 0 && code < kDecimalsCodes ? pass(error) : fail(kTextDecimals, error);
}

int CAsciiOutSpec::CheckDelimType(int type, CString* error) {
    return type == 0 || type == 1 ? pass(error) : fail(kTextDelimiter, error);
}

int CAsciiOutSpec::CheckAngularFormat(int format, CString* error) {
    return format == 0 || format == 1 ? pass(error) : fail(kTextAngular, error);
}

int CAsciiOutSpec::CheckEncoding(int value, CString* error) {
    return value == 0 || value == 1 ? pass(error) : fail(kTextEncoding, error);
}

int CAsciiOutSpec::CheckOutputFormat(const CString& name, const CAsciiOutFormatCollection* formats,
                                     CString* error) {
    if (name.IsEmpty()) return fail(kTextFormatEmpty, error);
    if (formats && !formats->Find(name)) return fail(kTextFormatUnknown, error);
    return pass(error);
}

int CAsciiOutSpec::SetPrecDef(int code, CString* error) {
    if (!CheckPrecDef(code, error)) return 0;
    m_precDef = code;
    return 1;
}

int CAsciiOutSpec::SetDelimType(int type, CString* error) {
    if (!CheckDelimType(type, error)) return 0;
    m_delimType = type;
    return 1;
}

int CAsciiOutSpec::SetAngularFormat(int format, CString* error) {
    if (!CheckAngularFormat(format, error)) return 0;
    m_angularFormat = format;
    return 1;
}

int CAsciiOutSpec::SetOutputFormat(const CString& name, CString* error) {
    if (!CheckOutputFormat(name, m_formats, error)) return 0;
    m_outputFormat = name;
    return 1;
}

int CAsciiOutSpec::Set(const CString& range, int precDef, int delimType, int angularFormat, int includeHeader,
                       const CString& outputFormat, int includeAvgMeas, CAsciiOutFormatCollection* formats,
                       CString* error) {
    m_range = range;
    m_precDef = precDef;
    m_delimType = delimType;
    m_angularFormat = angularFormat;
    m_includeHeader = includeHeader;
    m_outputFormat = outputFormat;
    m_includeAvgMeas = includeAvgMeas;
    m_formats = formats;
    if (!CheckPrecDef(precDef, error) || !CheckDelimType(delimType, error) ||
        !CheckAngularFormat(angularFormat, error) || !CheckOutputFormat(outputFormat, formats, error))
        return 0;
    return includeAvgMeas == 0 || includeAvgMeas == 1 ? 1 : 0;
}

int CAsciiOutSpec::GetPrecDefText(int code, CString* text, int* decimals) {
    if (!CheckPrecDef(code, nullptr)) return 0;
    const int n = code == kTwelveDecimalsCode ? 12 : code;
    if (text) *text = FormatText(L"%d", n);
    if (decimals) *decimals = n;
    return 1;
}

int CAsciiOutSpec::GetDelimiterText(int type, CString* text, CString* delimiter) {
    if (!CheckDelimType(type, nullptr)) return 0;
    if (text) *text = CLoadStr(type == 0 ? kTextComma : kTextSpace);
    if (delimiter) *delimiter = type == 0 ? L"," : L" ";
    return 1;
}

int CAsciiOutSpec::GetAngularText(int format, CString* text) {
    if (!CheckAngularFormat(format, nullptr)) return 0;
    if (text) *text = CLoadStr(format == 0 ? kTextDegrees : kTextDegreesMinutesSeconds);
    return 1;
}

int CAsciiOutSpec::GetEncodingText(int value, CString* text) {
    if (!CheckEncoding(value, nullptr)) return 0;
    if (text) *text = CLoadStr(value == 0 ? kTextAnsi : kTextUnicode);
    return 1;
}

int CAsciiOutSpec::Save(tinyxml2::XMLElement* parent) {
    if (!parent) return 0;
    tinyxml2::XMLElement* element = parent->GetDocument()->NewElement("AsciiOutputSpec");
    parent->InsertEndChild(element);
    CSettingsXML::SetAttribute(element, L"PrecDef", FormatText(L"%d", m_precDef));
    CSettingsXML::SetAttribute(element, L"DelimType", FormatText(L"%d", m_delimType));
    CSettingsXML::SetAttribute(element, L"AngularFormat", FormatText(L"%d", m_angularFormat));
    CSettingsXML::SetAttribute(element, L"IncludeHeader", trueFalse(m_includeHeader));
    CSettingsXML::SetAttribute(element, L"IncludeAvgMeas", trueFalse(m_includeAvgMeas));
    CSettingsXML::SetAttribute(element, L"OutputFormat", m_outputFormat);
    return 1;
}

int CAsciiOutSpec::Load(tinyxml2::XMLElement* element, double) {
    if (!element) return 0;
    const auto number = [element](const char* name, auto set) {
        if (const char* text = element->Attribute(name)) set(std::atoi(text));
    };
    number("PrecDef", [this](int v) { SetPrecDef(v); });
    number("DelimType", [this](int v) { SetDelimType(v); });
    number("AngularFormat", [this](int v) { SetAngularFormat(v); });
    // Texts are read whole.
    const auto text = [element](const char* name, auto use) {
        if (const char* value = element->Attribute(name)) use(CString::FromUtf8(value));
    };
    text("IncludeHeader",
         [this](const CString& v) { m_includeHeader = v.CompareNoCase(L"true") == 0 ? 1 : 0; });
    text("IncludeAvgMeas",
         [this](const CString& v) { m_includeAvgMeas = v.CompareNoCase(L"true") == 0 ? 1 : 0; });
    text("OutputFormat", [this](const CString& v) { SetOutputFormat(v); });
    return 1;
}
