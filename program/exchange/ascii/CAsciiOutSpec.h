#pragma once
// The choices of one ASCII export: the points (a range text, "All" for every point), the decimals
// code (0 to 6 give as many decimals, 7 gives 12), the delimiter (0 ",", 1 " "), the angular
// format (0 decimal degrees, 1 packed degrees-minutes-seconds), the header and averaged
// measurement switches and the export format's name, looked up in a format collection it does
// not own. The stored one is kept in "Settings.xml" as
//   <AsciiOutputSpec PrecDef DelimType AngularFormat IncludeHeader="TRUE|FALSE" IncludeAvgMeas
//   OutputFormat/>
// without the range; an invalid attribute leaves its field as it was.
#include "platform/framework/CString.h"
#include "program/raw/CRawConsumerServices.h"
#include "program/settings/CSettingsCollection.h"

class CAsciiOutFormat;
class CAsciiOutFormatCollection;

class CAsciiOutSpec : public CSettingsCollection {
public:
    static constexpr int kDecimalsCodes = 8;
    static constexpr UINT kTextDecimals = 16056;
    static constexpr UINT kTextDelimiter = 16057;
    static constexpr UINT kTextAngular = 16058;
    static constexpr UINT kTextFormatEmpty = 16059;
    static constexpr UINT kTextFormatUnknown = 16060;
    static constexpr UINT kTextEncoding = 16304;

    explicit CAsciiOutSpec(CAsciiOutFormatCollection* formats);
    CAsciiOutSpec(const CAsciiOutSpec&) = default;
    CAsciiOutSpec& operator=(const CAsciiOutSpec&) = default;
    ~CAsciiOutSpec() override = default;

    const CString& GetRange() const { return m_range; }
    int GetPrecDef() const { return m_precDef; }
    // The number of decimals of the decimals code: 0 to 6, or 12 for code 7.
    int GetDecimals() const;
    int GetDelimType() const { return m_delimType; }
    int GetAngularFormat() const { return m_angularFormat; }
    int GetIncludeHeader() const { return m_includeHeader; }
    const CString& GetOutputFormat() const { return m_outputFormat; }
    int GetIncludeAvgMeas() const { return m_includeAvgMeas; }
    CAsciiOutFormatCollection* GetFormats() const { return m_formats; }
    // The format named by the output format, or null.
    CAsciiOutFormat* FindFormat() const;
    // Every value but the format collection.
    void CopyValuesFrom(const CAsciiOutSpec& other);
    // What a typed raw record reads: decimals, angles, delimiter, averaging and the format.
    RawExportSpec ToRawSpec() const;

    // Validation: 1 when valid, else 0 with error (emptied first) set.
    static int CheckPrecDef(int code, CString* error);
    static int CheckDelimType(int type, CString* error);
    static int CheckAngularFormat(int format, CString* error);
    static int CheckEncoding(int value, CString* error);
    static int CheckOutputFormat(const CString& name, const CAsciiOutFormatCollection* formats,
                                 CString* error);

    // Store the value only when valid.
    int SetPrecDef(int code, CString* error = nullptr);
    int SetDelimType(int type, CString* error = nullptr);
    int SetAngularFormat(int format, CString* error = nullptr);
    int SetOutputFormat(const CString& name, CString* error = nullptr);
    // Stores every value, then gives 1 when all of them are valid.
    int Set(const CString& range, int precDef, int delimType, int angularFormat, int includeHeader,
            const CString& outputFormat, int includeAvgMeas, CAsciiOutFormatCollection* formats,
            CString* error);

    // The texts of the choices; 0 for a value that fails its check.
    static int GetPrecDefText(int code, CString* text, int* decimals);
    static int GetDelimiterText(int type, CString* text, CString* delimiter);
    static int GetAngularText(int format, CString* text);
    static int GetEncodingText(int value, CString* text);

    int Save(tinyxml2::XMLElement* parent) override;
    int Load(tinyxml2::XMLElement* element, double version) override;

private:
    CString m_range = L"All";
    int m_precDef = 3;
    int m_delimType = 0;
    int m_angularFormat = 1;
    int m_includeHeader = 0;
    CString m_outputFormat = L"Standard";
    int m_includeAvgMeas = 0;
    CAsciiOutFormatCollection* m_formats;
};
