#pragma once
// Creating, copying or editing one target: its name, type, prism constant and, by the
// instrument's target family, the constant relative to the family's offset or the aperture.
#include "platform/framework/CComboBox.h"
#include "program/totalstation/CTarget.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

class CTargetCollection;

class CNewTargetDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3293;
    static constexpr UINT kTemplateLandscape = 3294;
    static constexpr UINT kName = 744;
    static constexpr UINT kConstant = 747;
    static constexpr UINT kSecond = 772;
    static constexpr UINT kConstantLabel = 825;
    static constexpr UINT kSecondLabel = 3276;
    static constexpr UINT kType = 2779;
    static constexpr UINT kIcon = 2802;
    static constexpr int kNew = 0;
    static constexpr int kEdit = 1;
    static constexpr int kCopy = 2;

    explicit CNewTargetDlg(CWnd* parent = nullptr);

    // mode kNew adds the target to the collection itself; the others leave that to the caller.
    // target may be null (a default target). Returns the footer button.
    virtual int EditTarget(int mode, int family, CTargetCollection* collection, const CTarget* target);
    const CTarget& GetTarget() const { return target_; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    bool relativeFamily() const { return family_ == 1 || family_ == 5 || family_ == 6; }
    bool apertureFamily() const { return family_ == 7; }
    // Millimetres typed in a field; a bad entry is told and counts as 0.
    double parseMillimetres(const CString& text);
    void onConstantLeft();
    void onSecondLeft();
    void showValues();
    void fillLists();

    CTarget target_;
    CString constantText_;
    CString secondText_;
    CString nameText_;
    CComboBox typeList_;
    CComboBox iconList_;
    CEditEx nameField_;
    CEditEx constantField_;
    CEditEx secondField_;
    int mode_ = kNew;
    int family_ = 0;
    CTargetCollection* collection_ = nullptr;
};
