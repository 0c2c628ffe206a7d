#pragma once
// The choice of the attribute field whose values become the imported points' descriptions.
#include "program/exchange/shapefile/CShapeDBFRecordInfo.h"
#include "program/ui/CComboEx.h"
#include "program/ui/CXGDialog.h"

#include <vector>

class CImportShapeDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3333;
    static constexpr UINT kPrompt = 821;
    static constexpr UINT kFieldList = 2779;

    explicit CImportShapeDlg(CWnd* parent = nullptr);

    void SetFields(const std::vector<CShapeDBFRecordInfo>& fields, const CString& typeName);
    // After OK: the chosen field's index, -1 for the first entry (no field).
    int GetChoice() const { return choice_; }

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CComboEx list_;
    std::vector<CShapeDBFRecordInfo> fields_;
    CString typeName_;
    int choice_ = -1;
};
