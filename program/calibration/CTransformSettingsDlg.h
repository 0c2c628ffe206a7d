#pragma once
// The site calibration's parameters in a property tree: the type, the similarity with its plane,
// the seven Helmert parameters (millimetres, milliarcseconds, parts per billion) and the scale
// model with its reference position. It works on copies; OK writes them back, saves the
// localization file and, after a change, records the calibration in the raw data file.
#include "program/calibration/CTransHelmert.h"
#include "program/calibration/CTransScale.h"
#include "program/calibration/CTransSimilarity.h"
#include "program/calibration/CalibrationParameterRows.h"
#include "program/ui/CXGDialog.h"

#include <memory>

class COptionTree;
class COptionTreeItem;
class COptionTreeItemCheckBox;
class COptionTreeItemComboBox;
class CTransform;

class CTransformSettingsDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2890;
    static constexpr UINT kTree = 2578;

    explicit CTransformSettingsDlg(CWnd* parent = nullptr);
    ~CTransformSettingsDlg() override;

    // Copies the calibration and runs the dialog; the modal result.
    INT_PTR Run(CTransform* calibration);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;

    COptionTree* GetTree() const { return tree_.get(); }
    COptionTreeItemComboBox* GetTypeChoice() const { return type_; }
    COptionTreeItemComboBox* GetCalculateChoice() const { return calculate_; }
    COptionTreeItemComboBox* GetMethodChoice() const { return method_; }
    COptionTreeItemCheckBox* GetScaleCheck() const { return calculateScale_; }
    COptionTreeItem* GetSimilaritySection() const { return similaritySection_; }
    COptionTreeItem* GetHelmertSection() const { return helmertSection_; }
    COptionTreeItem* GetPointAction() const { return pointAction_; }
    // The edit row of a caption text (or of a literal caption), null when none.
    COptionTreeItem* FindRow(const CString& caption) const;
    const CTransSimilarity& GetSimilarity() const { return similarity_; }
    const CTransHelmert& GetHelmert() const { return helmert_; }
    const CTransScale& GetScale() const { return scale_; }
    int GetType() const { return workingType_; }

private:
    void OnLayout(const CRect& body) override;
    void BuildTree();
    void ReadValues();
    void ShowValues();
    void onItemChanged(COptionTreeItem* item);
    void onItemClicked(COptionTreeItem* item);
    void fit();
    void takeReference(double latitude, double longitude, double height);

    CTransform* calibration_ = nullptr;
    int modified_ = 0;
    int workingType_ = 0;
    CTransSimilarity similarity_;
    CTransHelmert helmert_;
    CTransScale scale_;
    double combined_ = 1.0;
    std::unique_ptr<COptionTree> tree_;
    std::unique_ptr<calibration::ParameterRows> rows_;
    COptionTreeItemComboBox* type_ = nullptr;
    COptionTreeItemComboBox* calculate_ = nullptr;
    COptionTreeItemCheckBox* calculateScale_ = nullptr;
    COptionTreeItemCheckBox* calculateSlope_ = nullptr;
    COptionTreeItem* resetSimilarity_ = nullptr;
    COptionTreeItem* resetHelmert_ = nullptr;
    COptionTreeItem* similaritySection_ = nullptr;
    COptionTreeItem* helmertSection_ = nullptr;
    COptionTreeItemComboBox* method_ = nullptr;
    COptionTreeItem* pointAction_ = nullptr;
    COptionTreeItem* gnssAction_ = nullptr;
};
