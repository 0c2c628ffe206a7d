#pragma once
// The survey attributes a point is stored with (role, DTM attribute, survey type, geometry and
// zone) beside its time stamp. The caller sets the five values before the run and reads them back
// after OK; Cancel leaves them as they were.
#include "program/ui/CComboEx.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

#include <initializer_list>

class CPntEditAdvanced : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2193;
    static constexpr UINT kDtm = 1973;
    static constexpr UINT kZone = 1976;
    static constexpr UINT kRole = 1980;
    static constexpr UINT kSurveyType = 1983;
    static constexpr UINT kGeometry = 1986;
    static constexpr UINT kTimeStamp = 2020;
    static constexpr UINT kRoleLabel = 3234;
    static constexpr UINT kDtmLabel = 825;
    static constexpr UINT kSurveyTypeLabel = 821;
    static constexpr UINT kGeometryLabel = 823;

    explicit CPntEditAdvanced(CWnd* parent = nullptr);

    // The point's time stamp, empty without a point.
    void SetTimeStamp(const CString& stamp) { m_timeStamp = stamp; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    int m_role = 0;
    int m_dtmAttribute = 0;
    int m_surveyType = 0;
    int m_pointGeometry = 0;
    int m_zoneNumber = 0;

protected:
    void OnLayout(const CRect& body) override;

private:
    using CodeText = CString (*)(UINT);
    static void fill(CComboEx& box, std::initializer_list<int> codes, CodeText text, int selected);
    static void readChoice(const CComboEx& box, int& member);

    CComboEx m_roleBox;
    CComboEx m_dtmBox;
    CComboEx m_surveyTypeBox;
    CComboEx m_geometryBox;
    CEditEx m_zoneField;
    CString m_timeStamp;
    CString m_zoneText;
    CString m_labels[4];
};
