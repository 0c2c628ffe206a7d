#pragma once
// The sort and GNSS time choices of one export format: "Default", "Point ID" or "Measurement
// Type", and "GPS Time" or "UTC Time". After OK the caller reads the two codes.
#include "program/ui/CComboEx.h"
#include "program/ui/CXGDialog.h"

class CAsciiOutSortDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3447;
    static constexpr UINT kTemplateLandscape = 3448;
    static constexpr UINT kSortLabel = 821;
    static constexpr UINT kSort = 2779;
    static constexpr UINT kGnssTime = 3474;

    CAsciiOutSortDlg(CWnd* parent, int sortDefine, int gnssTimeDefine);

    BOOL OnInitDialog() override;
    void OnOK() override;

    int m_sortDefine;
    int m_gnssTimeDefine;

protected:
    void OnLayout(const CRect& body) override;

private:
    CComboEx sort_;
    CComboEx gnssTime_;
};
