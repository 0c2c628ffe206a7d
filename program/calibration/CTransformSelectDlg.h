#pragma once
// The choice of the points the total-station calibration re-computes: the points of this job's
// raw file, and the points of a typed range.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

class CTransformSelectDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 435;
    static constexpr UINT kRawFilePoints = 436;
    static constexpr UINT kRangePoints = 437;
    static constexpr UINT kRange = 438;

    explicit CTransformSelectDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

    int UsesRawFilePoints() const { return rawFilePoints_; }
    int UsesRange() const { return rangePoints_; }
    const CString& GetRange() const { return range_; }

private:
    void OnLayout(const CRect& body) override;
    void onRangeChecked();

    CEditEx rangeField_;
    int rawFilePoints_ = 0;
    int rangePoints_ = 0;
    CString range_;
};
