#pragma once
#include "program/calibration/CalibrationParameterRows.h"
#include "program/ui/CXGDialog.h"

#include <memory>

class COptionTree;
class COptionTreeItemCheckBox;
class CTransControl;
class CTransSimilarity;

// The total-station similarity fit: its result read-only and whether the scale is fitted; a
// change of that refits from the total-station control points.
class CTransformSettingsRTSDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2890;
    static constexpr UINT kTree = 2578;

    explicit CTransformSettingsRTSDlg(CWnd* parent = nullptr);
    ~CTransformSettingsRTSDlg() override;

    // 3 when either is missing; else the modal result. The similarity is edited in place.
    INT_PTR Run(CTransSimilarity* similarity, CTransControl* pairs);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;
    COptionTreeItemCheckBox* GetScaleCheck() const { return calculateScale_; }
    COptionTree* GetTree() const { return tree_.get(); }

private:
    void OnLayout(const CRect& body) override;

    CTransSimilarity* similarity_ = nullptr;
    CTransControl* pairs_ = nullptr;
    int modified_ = 0;
    std::unique_ptr<COptionTree> tree_;
    std::unique_ptr<calibration::ParameterRows> rows_;
    COptionTreeItemCheckBox* calculateScale_ = nullptr;
};
