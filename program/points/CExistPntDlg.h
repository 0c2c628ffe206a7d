#pragma once
// Asks what to do with a new point whose id a stored point already has: store over it, take the
// next free id, average the observation into it (when offered) or go back.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/computation/Pnt.h"

class CExistPntDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3569;
    static constexpr UINT kMessage = 3574;
    static constexpr UINT kDiff1 = 3570;
    static constexpr UINT kDiff2 = 3571;
    static constexpr UINT kDiff3 = 3572;
    static constexpr UINT kAverage = 3573;
    // The results besides IDOK (overwrite) and IDCANCEL (back).
    static constexpr int kNextFree = 2624;
    static constexpr int kAverageResult = 3573;

    explicit CExistPntDlg(CWnd* parent = nullptr);
    ~CExistPntDlg() override;

    void Setup(const CString& pointId, const Pnt& existing, const Pnt& newPoint, const CString& nextFreeId,
               int averagingOffered);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // The label and difference of each line in the coordinate order.
    void FormatDifferences();
    const CString& GetDiffLine(int i) const { return diffLines_[i]; }

private:
    CBtn average_;
    CString averageCaption_;
    CString nextFreeId_;
    CString pointId_;
    Pnt existingPoint_;
    Pnt newPoint_;
    CString diffLines_[3];
    CString message_;
    int averagingOffered_ = 0;
};
