#pragma once
// The observations of one averager in a grid: a tap on a row switches the observation in or out
// of the mean, the read-outs show the mean and its deviations, and a point measured only by GNSS
// may use the weighted mean. OK keeps the edits; apply also applies the mean.
#include "platform/framework/CImageList.h"
#include "platform/kits/CGridCtrl.h"
#include "program/ui/CXGDialog.h"

class CCoordAverager;
struct NM_GRIDVIEW;

class CCoordAveragerDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3240;
    static constexpr UINT kGrid = 1150;
    static constexpr UINT kWeighted = 1401;
    static constexpr UINT kReadouts[6] = {821, 823, 825, 3263, 3276, 3301};
    static constexpr UINT kApply = kThirdButton;

    explicit CCoordAveragerDlg(CWnd* parent = nullptr);
    ~CCoordAveragerDlg() override;

    // Before the run: the averager shown (not owned) and its method in effect.
    void SetAverager(CCoordAverager* averager);
    // 0 closed with OK, 1 with apply; the Weighted value goes out when asked.
    int GetResult(int* weighted) const;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    void Refresh();
    CGridCtrl& GetGrid() { return grid_; }
    CString BuildTitle() const;

private:
    void OnLayout(const CRect& body) override;
    void setupGrid();
    void fillRow(int index, const class Pnt& mean, int meanFormed);
    void onGridClick(NMHDR* header);
    void onWeighted();
    void onApply();
    int validateAverage();
    bool bound() const;

    CString readouts_[6];
    CGridCtrl grid_;
    CImageList markers_;
    CCoordAverager* averager_ = nullptr;
    int weighted_ = 0;
    int result_ = 0;
};
