#pragma once
// The choices of an ASCII export before it runs: points, decimals, delimiter, angles, header,
// averaged measurements, the export format and the file encoding, with New, Edit and Delete for
// the user formats of the working collection (Edit and Delete are off for a built-in format).
// The file encoding goes into the application setting as soon as any button reads the controls.
#include "program/ui/CComboEx.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

class CAsciiOutFormatCollection;
class CAsciiOutSpec;

class CAsciiOutSpecDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3415;
    static constexpr UINT kTemplateLandscape = 3416;
    static constexpr UINT kRange = 744;
    static constexpr UINT kDecimals = 2779;
    static constexpr UINT kDelimiter = 2802;
    static constexpr UINT kAngular = 2803;
    static constexpr UINT kHeader = 1401;
    static constexpr UINT kAveraged = 1417;
    static constexpr UINT kFormat = 2804;
    static constexpr UINT kEncoding = 2805;
    static constexpr UINT kNew = 1151;
    static constexpr UINT kEdit = 1157;
    static constexpr UINT kDelete = 1158;
    static constexpr UINT kTextTitle = 16054;

    explicit CAsciiOutSpecDlg(CWnd* parent = nullptr);
    ~CAsciiOutSpecDlg() override;

    void Init(const CAsciiOutSpec& spec, CAsciiOutFormatCollection* formats);
    // The dialog's values into the export choices; 1 when they are all valid.
    int Apply(CAsciiOutSpec* spec, CString* error);

    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnNew();
    void OnEdit();
    void OnDelete();
    void OnFormatChanged();
    const CString& GetFormatName() const { return m_formatName; }

private:
    bool readControls();
    void refresh();

    CEditEx rangeField_;
    CComboEx decimals_, delimiter_, angular_, format_, encoding_;
    CBtn new_, edit_, delete_;
    CString m_range;
    int m_precDef = 3;
    int m_delimType = 0;
    int m_angularFormat = 1;
    int m_includeHeader = 0;
    int m_includeAvgMeas = 0;
    CString m_formatName;
    CAsciiOutFormatCollection* m_formats = nullptr;
};
